/*
 * Keeps in memory how many tickets of each book are sold, then writes the whole ledger in one
 * pass. Sales ask for a quantity per driver; when his pack runs out he gets the next one in stock,
 * and the count of each book touched is updated. Books go by one global index, from which series,
 * ticket numbers, pack and stock entry are computed. Writing comes after the last sale, since a
 * book's row is inserted once, with its final count.
 */
#include "gera/razao.h"
#include "gera/gera.h"
#include "gera/gravador.h"
#include "common/db/transaction.h"
#include "stock/movimento_bilhetes.h"
#include <algorithm>

using namespace Qt::StringLiterals;

namespace gera {

namespace {
// Books printed under one fiscal authorisation (AIDF), and the days between their arrival in
// stock and the first handover.
constexpr int talaos_por_entrada = 5000;
constexpr int dias_antes_da_entrega = 3;
// Rows of the ledger per transaction.
constexpr int talaos_por_transacao = 100000;
}  // namespace

Razao::Razao(int talaos) : usados_(std::max(talaos, 1), 0) {}

QString Razao::serie_do_talao(int talao) { return u"%1"_s.arg(talao / talaos_por_serie + 1, 2, 10, QChar(u'0')); }
// Numbering restarts with each series: book 21 and book 180021 both start at ticket 1051.
int Razao::primeiro_do_talao(int talao) { return talao % talaos_por_serie * por_talao + 1; }

QStringList Razao::series() const
{
    QStringList s;
    for (int t = 0; t < usados_.size(); t += talaos_por_serie) s << serie_do_talao(t);
    return s;
}

void Razao::entrega(Carteira& c, const QString& motorista, const QDateTime& quando)
{
    const int primeiro = int(pacotes_.size()) * talaos_por_pacote;
    pacotes_.append({motorista, quando});
    // The ledger grows when the drivers need more books than it was given.
    if (usados_.size() < primeiro + talaos_por_pacote) usados_.resize(primeiro + talaos_por_pacote, 0);
    c.talao = primeiro;
    c.proximo = primeiro_do_talao(primeiro);
    // A run of 1000 numbers in one series: 180000 is a multiple of 20, so no pack crosses into the
    // next series.
    c.ultimo = c.proximo + talaos_por_pacote * por_talao - 1;
}

QList<Faixa> Razao::usa(const QString& motorista, int quantidade, const QDateTime& quando)
{
    QList<Faixa> faixas;
    Carteira& c = carteiras_[motorista];
    while (quantidade > 0) {
        // A new driver's wallet starts at 0 with last -1, so this also hands over his first pack.
        if (c.proximo > c.ultimo) entrega(c, motorista, quando);
        const int ultimo = std::min(c.proximo + quantidade - 1, c.ultimo);
        faixas.append({serie_do_talao(c.talao), c.proximo, ultimo});
        quantidade -= ultimo - c.proximo + 1;
        vendidos_ += ultimo - c.proximo + 1;
        // Books of the stretch: every one full up to its end or to the stretch's last ticket.
        for (;;) {
            const int fim_do_talao = primeiro_do_talao(c.talao) + por_talao - 1;
            // Set, not added: the count runs from the book's first ticket. Selling 31 to 70 leaves
            // 50 in the first book and 20 in the second.
            usados_[c.talao] = quint8(std::min(ultimo, fim_do_talao) - primeiro_do_talao(c.talao) + 1);
            if (ultimo < fim_do_talao) break;
            ++c.talao;
            // Stopping exactly at a book's end moves on to the next book but leaves its count
            // alone; after a pack's last book the next handover replaces the index.
            if (ultimo == fim_do_talao) break;
        }
        c.proximo = ultimo + 1;
    }
    return faixas;
}

void Razao::grava(int linhas_por_insert, const QDate& ultima_entrada, const std::function<void(qint64)>& ate_aqui) const
{
    // B_PAS by tickets sold: the first ones "V", the rest as they entered.
    QStringList pas;
    const QString inicial = bilhetes::pas_inicial(por_talao);
    for (int vendidos = 0; vendidos <= por_talao; ++vendidos)
        pas << bilhetes::marca(inicial, 1, 1, vendidos, bilhetes::situacao::vendido);

    const int talaos = int(usados_.size());
    for (int de = 0; de < talaos; de += talaos_por_transacao) {
        db::Transaction tx;
        Gravador talao(u"BILBILHE"_s, linhas_por_insert);
        const int ate = std::min(talaos, de + talaos_por_transacao);
        for (int t = de; t < ate; ++t) {
            // An entry of 5000 books is 250 packs: entry 2 starts at pack 500 and is dated three
            // days before that pack's handover.
            const int entrada = t / talaos_por_entrada;
            const qsizetype pacote = t / talaos_por_pacote;
            const qsizetype primeiro_pacote_da_entrada = qsizetype(entrada) * talaos_por_entrada / talaos_por_pacote;
            const QDate data = primeiro_pacote_da_entrada < pacotes_.size()
                                   ? pacotes_[primeiro_pacote_da_entrada].quando.date().addDays(-dias_antes_da_entrega)
                                   : ultima_entrada;
            const int primeiro = primeiro_do_talao(t);
            talao.set(u"B_EMP"_s, empresa).set(u"B_DOC"_s, u"%1/%2"_s.arg(1415 + entrada).arg(data.year() % 100, 2, 10, QChar(u'0')));
            talao.set(u"B_SER"_s, serie_do_talao(t)).set(u"B_INI"_s, primeiro).set(u"B_FIN"_s, primeiro + por_talao - 1);
            talao.set(u"B_QTD"_s, por_talao).set(u"B_DAT"_s, data).set(u"B_PAS"_s, pas[usados_[t]]);
            if (pacote < pacotes_.size()) {
                const Pacote& p = pacotes_[pacote];
                talao.set(u"B_SIT"_s, u"F"_s).set(u"B_FUN"_s, p.motorista).set(u"B_MOV"_s, p.quando);
            } else {
                talao.set(u"B_SIT"_s, u"E"_s);
            }
            talao.grava();
        }
        talao.descarrega();
        tx.commit();
        // Reached only after the commit, so the rows reported stay even if a later chunk fails.
        if (ate_aqui) ate_aqui(ate);
    }
}

}  // namespace gera
