#include "registry/linha.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/insercao.h"
#include "common/db/numeracao.h"
#include "common/db/schema.h"
#include "common/db/transaction.h"
#include "common/generic.h"

using namespace Qt::StringLiterals;

namespace linhas {

namespace {

const QString empresa_parametros = u"001"_s;

QString texto(const QString& s) { return s.isNull() ? u""_s : s; }

QVariant dinheiro(const Money& m) { return QVariant::fromValue(m); }

}  // namespace

qint64 centesimos(Money km) { return km.rounded(2, true).units() / (Money::Scale / 100); }

Money de_centesimos(qint64 centesimos)
{
    if (centesimos < 1) return {};
    return Money::fromUnits(centesimos * (Money::Scale / 100));
}

vinculo::Valores valores(const Linha& l)
{
    return {
        {u"L_EMP"_s, texto(l.empresa)},
        {u"L_COD"_s, texto(l.codigo)},
        {u"L_PRE"_s, completa_brancos(l.prefixo, largura_prefixo)},
        {u"L_OFI"_s, completa_brancos(l.conta, largura_conta)},
        {u"L_DES"_s, completa_brancos(l.descricao, largura_descricao)},
        {u"L_TIP"_s, completa_brancos(l.tipo, largura_tipo)},
        {u"L_INI"_s, l.inicio},
        {u"L_ORG"_s, texto(l.orgao)},
        {u"L_VIA"_s, l.viagem_maxima},
        {u"L_LIS"_s, flag_invertida(l.emitir_listagem)},
        {u"L_KMO"_s, dinheiro(l.km_oficial_ida)},
        {u"L_KMR"_s, dinheiro(l.km_real_ida)},
        {u"L_KMI"_s, dinheiro(l.km_improdutiva_ida)},
        {u"L_PMA"_s, dinheiro(l.indice_passageiro)},
        {u"L_OFE"_s, l.oferta},
        {u"L_CDU1"_s, l.uteis_turno1},
        {u"L_CSA1"_s, l.sabado_turno1},
        {u"L_CDO1"_s, l.domingo_turno1},
        {u"L_CFE1"_s, flag_invertida(l.especial)},
        {u"L_CDU2"_s, l.uteis_turno2},
        {u"L_CSA2"_s, l.sabado_turno2},
        {u"L_CDO2"_s, l.domingo_turno2},
        {u"L_CFE2"_s, centesimos(l.km_improdutiva_volta)},
        {u"L_VFE1"_s, flag_invertida(l.importar_folgas)},
        {u"L_VDO2"_s, l.coordenador},
        {u"L_VFE2"_s, flag_invertida(l.pagar_dobra_folga)},
        {u"L_CPI"_s, texto(l.ponto_inicial)},
        {u"L_CFC"_s, dinheiro(l.coeficiente)},
        {u"L_AGRUP"_s, l.agrupamento},
        {u"L_KMA"_s, dinheiro(l.km_oficial_volta)},
        {u"L_KMB"_s, dinheiro(l.km_real_volta)},
        {u"L_TEMPO"_s, texto(l.tempo_medio)},
        {u"L_GUIA"_s, l.imprimir_guias ? u"S"_s : u"N"_s},
        // The typed external code is kept from the start, not only after a first change.
        {u"LP_DUT"_s, texto(l.codigo_externo)},
    };
}

vinculo::Valores extras_inclusao()
{
    // Position 195 is a flag of the revenue module that every line carries as 'S'.
    static const QString coluna = db::tabela(tabela)->columns.at(194).name;
    return {{coluna, u"S"_s}};
}

QList<Parada> numera_itinerario(const QStringList& linhas)
{
    QList<Parada> paradas;
    for (int i = 0; i < linhas.size(); ++i)
        if (!linhas.at(i).trimmed().isEmpty()) paradas << Parada{i + 1, linhas.at(i)};
    return paradas;
}

QStringList monta_itinerario(const QList<Parada>& paradas)
{
    QStringList linhas;
    for (const Parada& p : paradas) {
        while (linhas.size() < p.sequencia - 1) linhas << QString();
        linhas << p.texto;
    }
    return linhas;
}

int largura_itinerario()
{
    const db::TableDef* t = db::tabela(u"RECITINE"_s);
    const db::ColumnDef* descricao = t ? t->column(u"I_DES"_s) : nullptr;
    return descricao ? descricao->length : 0;
}

QStringList le_itinerario(const QString& empresa, const QString& codigo, const QString& sentido)
{
    db::Query q(u"SELECT I_SEQ, I_DES FROM RECITINE WHERE I_EMP=? AND I_LIN=? AND I_SEN=? ORDER BY I_SEQ"_s);
    q.add(empresa).add(codigo).add(sentido).exec();
    QList<Parada> paradas;
    // The text as typed, trailing blanks included.
    while (q.next()) paradas << Parada{q.integer(u"I_SEQ"_s), q.value(u"I_DES"_s).toString()};
    return monta_itinerario(paradas);
}

void grava_itinerario(const QString& empresa, const QString& codigo, const QStringList& ida, const QStringList& volta)
{
    db::executa(u"DELETE FROM RECITINE WHERE I_EMP=? AND I_LIN=?"_s, {empresa, codigo});
    db::Insercao linha(u"RECITINE"_s);
    const std::pair<QString, const QStringList*> sentidos[] = {{u"I"_s, &ida}, {u"V"_s, &volta}};
    for (const auto& [sentido, textos] : sentidos) {
        for (const Parada& p : numera_itinerario(*textos)) {
            linha.set(u"I_EMP"_s, empresa).set(u"I_LIN"_s, codigo).set(u"I_SEN"_s, sentido);
            linha.set(u"I_SEQ"_s, p.sequencia).set(u"I_DES"_s, p.texto);
            linha.insere();
        }
    }
}

std::optional<Linha> le(const QString& empresa, const QString& codigo)
{
    // Only the columns kept here: the revenue module's are none of this form's business.
    db::Query q(u"SELECT L_COD, L_PRE, L_OFI, L_DES, L_TIP, L_INI, L_ORG, L_VIA, L_LIS, L_KMO, L_KMR, L_KMI, L_PMA, "
                "L_OFE, L_CDU1, L_CSA1, L_CDO1, L_CFE1, L_CDU2, L_CSA2, L_CDO2, L_CFE2, L_VFE1, L_VDO2, L_VFE2, "
                "L_CPI, L_CFC, L_AGRUP, L_KMA, L_KMB, L_TEMPO, L_GUIA, LP_DUT FROM RECLINHA "
                "WHERE L_EMP=? AND L_COD=?"_s);
    q.add(empresa).add(codigo).exec();
    if (!q.next() || q.text(u"L_COD"_s).isEmpty()) return std::nullopt;
    Linha l;
    l.empresa = empresa;
    l.codigo = q.text(u"L_COD"_s);
    l.prefixo = q.text(u"L_PRE"_s);
    l.conta = q.text(u"L_OFI"_s);
    l.descricao = q.text(u"L_DES"_s);
    l.tipo = q.text(u"L_TIP"_s);
    l.inicio = q.date(u"L_INI"_s);
    l.orgao = q.text(u"L_ORG"_s);
    l.viagem_maxima = q.integer(u"L_VIA"_s);
    l.emitir_listagem = de_flag_invertida(q.integer64(u"L_LIS"_s));
    l.km_oficial_ida = q.money(u"L_KMO"_s);
    l.km_real_ida = q.money(u"L_KMR"_s);
    l.km_improdutiva_ida = q.money(u"L_KMI"_s);
    l.indice_passageiro = q.money(u"L_PMA"_s);
    l.oferta = q.integer(u"L_OFE"_s);
    l.uteis_turno1 = q.integer(u"L_CDU1"_s);
    l.sabado_turno1 = q.integer(u"L_CSA1"_s);
    l.domingo_turno1 = q.integer(u"L_CDO1"_s);
    l.especial = de_flag_invertida(q.integer64(u"L_CFE1"_s));
    l.uteis_turno2 = q.integer(u"L_CDU2"_s);
    l.sabado_turno2 = q.integer(u"L_CSA2"_s);
    l.domingo_turno2 = q.integer(u"L_CDO2"_s);
    l.km_improdutiva_volta = de_centesimos(q.integer64(u"L_CFE2"_s));
    l.importar_folgas = de_flag_invertida(q.integer64(u"L_VFE1"_s));
    l.coordenador = q.integer(u"L_VDO2"_s);
    l.pagar_dobra_folga = de_flag_invertida(q.integer64(u"L_VFE2"_s));
    l.ponto_inicial = q.text(u"L_CPI"_s);
    l.coeficiente = q.money(u"L_CFC"_s);
    l.agrupamento = q.integer(u"L_AGRUP"_s);
    l.km_oficial_volta = q.money(u"L_KMA"_s);
    l.km_real_volta = q.money(u"L_KMB"_s);
    l.tempo_medio = q.text(u"L_TEMPO"_s);
    l.imprimir_guias = q.text(u"L_GUIA"_s) == u"S";
    l.codigo_externo = q.text(u"LP_DUT"_s);
    q.close();
    l.ida = le_itinerario(empresa, l.codigo, u"I"_s);
    l.volta = le_itinerario(empresa, l.codigo, u"V"_s);
    return l;
}

void inclui(const Linha& linha)
{
    vinculo::inclui(tabela, valores(linha) + extras_inclusao());
    completa_inclusao(linha.empresa, linha.codigo, linha.ida, linha.volta);
}

void altera(const Linha& linha)
{
    vinculo::Valores colunas = valores(linha);
    const vinculo::Valores chave = colunas.mid(0, 2);
    colunas.remove(0, 2);
    completa_alteracao(vinculo::altera(tabela, colunas, chave), linha.empresa, linha.codigo, linha.ida, linha.volta);
}

void completa_inclusao(const QString& empresa, const QString& codigo, const QStringList& ida, const QStringList& volta)
{
    garante_parametros_receita();
    grava_itinerario(empresa, codigo, ida, volta);
}

void completa_alteracao(int com_chave, const QString& empresa, const QString& codigo, const QStringList& ida,
                        const QStringList& volta)
{
    // Deleted or changed by another workstation since it was read: its itinerary must not come
    // back alone, nor overwrite the other's.
    if (com_chave == 0) throw db::DbError(db::mensagem_registro_alterado());
    grava_itinerario(empresa, codigo, ida, volta);
}

void exclui(const QString& empresa, const QString& codigo)
{
    db::executa(u"DELETE FROM RECITINE WHERE I_EMP=? AND I_LIN=?"_s, {empresa, codigo});
    db::executa(u"DELETE FROM RECLINHA WHERE L_EMP=? AND L_COD=?"_s, {empresa, codigo});
}

void garante_parametros_receita()
{
    db::Transaction tx;  // joins the caller's operation
    // Check and insert are one step for every workstation: the second one waits here.
    db::serializa(u"RECPARAM"_s);
    // Defaults of the revenue module; the other columns are zeros and empty texts.
    if (!db::valor_unico(u"SELECT P_EMP FROM RECPARAM WHERE P_EMP=?"_s, {empresa_parametros}).isValid())
        vinculo::inclui(u"RECPARAM"_s, {{u"P_EMP"_s, empresa_parametros}, {u"P_R05"_s, 1}, {u"P_R07"_s, 1}, {u"P_R08"_s, 48}});
    // Committed even when the row was there: an abandoned inner transaction would doom the caller's.
    tx.commit();
}

bool ponto_existe(const QString& ponto)
{
    return !db::valor_unico(u"SELECT P_COD FROM RECPONTO WHERE P_COD=?"_s, {ponto}).toString().trimmed().isEmpty();
}

bool conta_existe(const QString& empresa, const QString& conta)
{
    return !db::valor_unico(u"SELECT C_CO FROM CPGCONTA WHERE C_EM=? AND C_CO=?"_s, {empresa, conta})
                .toString()
                .trimmed()
                .isEmpty();
}

QStringList orgaos_concessores()
{
    QStringList itens{u"Estado (DETRO)"_s};
    db::Query q(u"SELECT M_COD, M_DES FROM RECMUNIC ORDER BY M_COD"_s);
    q.exec();
    while (q.next()) {
        const QString codigo = q.text(u"M_COD"_s);
        itens << codigo.left(2) + u'-' + codigo.mid(2, 5) + u" - "_s + q.text(u"M_DES"_s);
    }
    return itens;
}

QString orgao_do_item(const QString& item) { return item.left(8); }

QStringList itens_da_empresa(const QString& empresa)
{
    db::Query q(u"SELECT L_COD, L_DES FROM RECLINHA WHERE L_EMP=? ORDER BY L_EMP,L_COD"_s);
    q.add(empresa).exec();
    QStringList itens;
    while (q.next()) itens << q.text(u"L_COD"_s) + u"  "_s + q.text(u"L_DES"_s);
    return itens;
}

QString listagem_consulta() { return u"SELECT L_COD, L_PRE, L_DES FROM RECLINHA WHERE L_EMP=?"_s; }

db::Listagem consulta(const QString& empresa)
{
    return db::Listagem()
        .coluna(u"L_COD"_s).coluna(u"L_PRE"_s).coluna(u"L_DES"_s)
        .de(u"RECLINHA"_s)
        .onde(u"L_EMP=?"_s, {empresa})
        .chave({u"L_COD"_s})
        .ordem(u"CÓDIGO"_s, {u"L_COD"_s})
        .ordem(u"PREFIXO"_s, {u"L_PRE"_s})
        .ordem(u"DESCRIÇÃO"_s, {u"L_DES"_s});
}

int indice_do_orgao(const QStringList& itens, const QString& orgao)
{
    const QString procurado = orgao.left(8).trimmed();
    if (procurado.isEmpty()) return -1;
    for (int i = 0; i < itens.size(); ++i)
        if (itens.at(i).left(8).trimmed() == procurado) return i;
    return -1;
}

}  // namespace linhas
