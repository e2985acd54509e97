#include "stock/baixa_bilhetes.h"
#include "common/db/insercao.h"
#include "common/db/transaction.h"

using namespace Qt::StringLiterals;

namespace baixa_bilhetes {

QString portador(const bilhetes::Talao& talao)
{
    const int indice = bilhetes::indice_do_portador(talao.portador);
    QString texto = indice < 0 ? QString(talao.portador) : bilhetes::portadores()[indice].legenda.trimmed();
    if (!talao.codigo_portador.trimmed().isEmpty()) texto += u' ' + talao.codigo_portador.trimmed();
    return texto;
}

QString recusa_da_faixa(int primeiro, int por_talao, int de, int ate)
{
    if (ate < de) return mensagem_incoerente;
    if (de < primeiro || ate > primeiro + por_talao - 1) return mensagem_fora_do_talao;
    return {};
}

namespace {
// Written off, cancelled and suspended tickets must not have been sold; back to available (a map
// undone by hand) or sold may come from any situation.
QString exigidas_para(QChar nova)
{
    using namespace bilhetes::situacao;
    if (nova == disponivel || nova == vendido) return {};
    return QString{disponivel} + cancelado + baixado + suspenso;
}
}

Gravacao grava(const Movimento& m)
{
    Gravacao g;
    // Only tickets of the book named: the ledger would otherwise mark the book the range falls in.
    if (!bilhetes::abre_talao(m.talao, m.por_talao) || !recusa_da_faixa(m.talao, m.por_talao, m.de, m.ate).isEmpty()) {
        g.razao = {bilhetes::Motivo::FaixaInvalida, m.de, {}};
        return g;
    }
    db::Transaction tx;
    g.razao = bilhetes::marca_no_razao(
        {m.empresa, m.serie, m.por_talao, m.de, m.ate, m.nova, exigidas_para(m.nova), {}, {}});
    if (g.ok()) {
        db::Insercao movimento(tabela);
        movimento.set(u"BX_EMP"_s, m.empresa).set(u"BX_DAT"_s, m.data).set(u"BX_HOR"_s, m.hora.toString(u"hh:mm"_s));
        movimento.set(u"BX_SER"_s, m.serie).set(u"BX_TAL"_s, m.talao).set(u"BX_INI"_s, m.de).set(u"BX_FIN"_s, m.ate);
        movimento.set(u"BX_SIT"_s, QString(m.nova));
        movimento.insere();
    } else {
        // Whose book it is, for the message.
        g.talao = bilhetes::le_talao(m.empresa, m.serie, m.talao);
    }
    // A refusal wrote nothing; ending the transaction normally leaves a caller's own going on.
    tx.commit();
    return g;
}

QString mensagem_de_recusa(const Movimento& m, const Gravacao& g)
{
    using bilhetes::Motivo;
    switch (g.razao.motivo) {
    case Motivo::Nenhum:
        return {};
    case Motivo::TalaoAusente:
        return mensagem_sem_talao;
    case Motivo::FaixaInvalida:
    case Motivo::OutroPortador:
        return mensagem_fora_do_talao;
    case Motivo::SituacaoDiferente:
        break;
    }
    const QString dono = g.talao ? portador(*g.talao) : QString();
    if (g.razao.situacao == bilhetes::situacao::vendido)
        return u"O bilhete %1 já foi vendido. Portador do talão %2: %3."_s.arg(g.razao.numero).arg(m.talao).arg(dono);
    return u"O bilhete %1 não tem situação. Portador do talão %2: %3."_s.arg(g.razao.numero).arg(m.talao).arg(dono);
}

}  // namespace baixa_bilhetes
