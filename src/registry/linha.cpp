/*
 * Reads and writes a line: its RECLINHA row and its itinerary in RECITINE, one list of texts for
 * each direction. campos() is the one mapping between the row's columns and the values kept in
 * Linha; reading and writing both go through it. An inclusion writes the row, then
 * completa_inclusao adds the revenue parameters and the itinerary; an alteration ends in
 * completa_alteracao. Apart from garante_parametros_receita this code opens no transaction, so the
 * caller must hold one for the writes to stand or fall together.
 */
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

// The parameters row is kept under this code, whichever company the line belongs to.
const QString empresa_parametros = u"001"_s;

}  // namespace

qint64 centesimos(Money km) { return km.rounded(2, true).units() / (Money::Scale / 100); }

Money de_centesimos(qint64 centesimos)
{
    // Zero and negative counts both read as zero; 1234 gives back 12.34.
    if (centesimos < 1) return {};
    return Money::fromUnits(centesimos * (Money::Scale / 100));
}

const QList<vinculo::Campo>& campos()
{
    using T = vinculo::Tipo;
    const QVariant marcado = 0, desmarcado = 1;  // the inverted flags
    // A ticked box stores 0 and an unticked one 1. L_GUIA below is also a Marca but keeps the
    // type's own values.
    const auto invertida = [&](const QString& coluna) {
        return vinculo::Campo{.coluna = coluna, .tipo = T::Marca, .sim = marcado, .nao = desmarcado};
    };
    // Static, because campo() returns references into it. Company and code are absent: valores
    // adds them as the key. L_CFE2 alone changes its unit: the form works in Money and the column
    // holds whole hundredths, so 1.50 is stored as 150.
    static const QList<vinculo::Campo> lista{
        {.coluna = u"L_PRE"_s, .tipo = T::Texto, .largura = largura_prefixo},
        {.coluna = u"L_OFI"_s, .tipo = T::Codigo, .largura = largura_conta},
        {.coluna = u"L_DES"_s, .tipo = T::Texto, .largura = largura_descricao},
        {.coluna = u"L_TIP"_s, .tipo = T::Texto, .largura = largura_tipo},
        {.coluna = u"L_INI"_s, .tipo = T::Data},
        {.coluna = u"L_ORG"_s, .tipo = T::Lista},
        {.coluna = u"L_VIA"_s, .tipo = T::Inteiro},
        invertida(u"L_LIS"_s),
        {.coluna = u"L_KMO"_s, .tipo = T::Dinheiro},
        {.coluna = u"L_KMR"_s, .tipo = T::Dinheiro},
        {.coluna = u"L_KMI"_s, .tipo = T::Dinheiro},
        {.coluna = u"L_CFE2"_s,
         .tipo = T::Inteiro,
         .para_banco = [](const QVariant& km) { return QVariant(centesimos(km.value<Money>())); },
         .do_banco = [](const QVariant& c) { return QVariant::fromValue(de_centesimos(c.toLongLong())); }},
        {.coluna = u"L_PMA"_s, .tipo = T::Dinheiro},
        {.coluna = u"L_OFE"_s, .tipo = T::Inteiro},
        {.coluna = u"L_CDU1"_s, .tipo = T::Inteiro},
        {.coluna = u"L_CSA1"_s, .tipo = T::Inteiro},
        {.coluna = u"L_CDO1"_s, .tipo = T::Inteiro},
        invertida(u"L_CFE1"_s),
        {.coluna = u"L_CDU2"_s, .tipo = T::Inteiro},
        {.coluna = u"L_CSA2"_s, .tipo = T::Inteiro},
        {.coluna = u"L_CDO2"_s, .tipo = T::Inteiro},
        invertida(u"L_VFE1"_s),
        invertida(u"L_VFE2"_s),
        {.coluna = u"L_VDO2"_s, .tipo = T::Inteiro},
        {.coluna = u"L_CPI"_s, .tipo = T::Codigo},
        {.coluna = u"L_CFC"_s, .tipo = T::Dinheiro},
        {.coluna = u"L_AGRUP"_s, .tipo = T::Inteiro},
        {.coluna = u"L_KMA"_s, .tipo = T::Dinheiro},
        {.coluna = u"L_KMB"_s, .tipo = T::Dinheiro},
        {.coluna = u"L_TEMPO"_s, .tipo = T::Hora},
        {.coluna = u"L_GUIA"_s, .tipo = T::Marca},
        {.coluna = u"LP_DUT"_s, .tipo = T::Texto},
    };
    return lista;
}

const vinculo::Campo& campo(const QString& coluna)
{
    for (const vinculo::Campo& c : campos())
        if (c.coluna == coluna) return c;
    // Ends the program: an unmapped column is a coding mistake, not something a user can enter.
    qFatal("RECLINHA: column %s is not mapped", qPrintable(coluna));
}

vinculo::Valores valores(const Linha& l)
{
    return vinculo::Valores{{u"L_EMP"_s, l.empresa}, {u"L_COD"_s, l.codigo}} + vinculo::guardados(campos(), l.colunas);
}

// The column is found by position, counted from zero, so the schema's column order matters: a
// column added before it would shift the flag to a neighbour.
vinculo::Valores extras_inclusao()
{
    // Position 195 is a flag of the revenue module that every line carries as 'S'.
    static const QString coluna = db::tabela(tabela)->columns.at(194).name;
    return {{coluna, u"S"_s}};
}

// Numbers each text by its place in the list and drops blank ones without closing the gap: "A",
// "", "B" gives 1 A and 3 B.
QList<Parada> numera_itinerario(const QStringList& linhas)
{
    QList<Parada> paradas;
    for (int i = 0; i < linhas.size(); ++i)
        if (!linhas.at(i).trimmed().isEmpty()) paradas << Parada{i + 1, linhas.at(i)};
    return paradas;
}

// Undoes numera_itinerario: sequences 1 and 3 come back as three lines, the second empty. Needs
// ascending sequences, since it only pads forward. Blank lines after the last text are not stored
// and so do not return.
QStringList monta_itinerario(const QList<Parada>& paradas)
{
    QStringList linhas;
    for (const Parada& p : paradas) {
        while (linhas.size() < p.sequencia - 1) linhas << QString();
        linhas << p.texto;
    }
    return linhas;
}

// Zero when the schema does not know the table or the column, so a caller must not take it as a
// real width.
int largura_itinerario()
{
    const db::TableDef* t = db::tabela(u"RECITINE"_s);
    const db::ColumnDef* descricao = t ? t->column(u"I_DES"_s) : nullptr;
    return descricao ? descricao->length : 0;
}

QStringList le_itinerario(const QString& empresa, const QString& codigo, const QString& sentido)
{
    // monta_itinerario relies on this ORDER BY to rebuild the gaps.
    db::Query q(u"SELECT I_SEQ, I_DES FROM RECITINE WHERE I_EMP=? AND I_LIN=? AND I_SEN=? ORDER BY I_SEQ"_s);
    q.add(empresa).add(codigo).add(sentido).exec();
    QList<Parada> paradas;
    // The text as typed, trailing blanks included.
    while (q.next()) paradas << Parada{q.integer(u"I_SEQ"_s), q.value(u"I_DES"_s).toString()};
    return monta_itinerario(paradas);
}

// Replaces both directions at once: the old rows go first, so texts removed or renumbered leave
// nothing behind. Two empty lists simply erase the itinerary.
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
    const auto colunas = vinculo::le_mostrados(tabela, campos(), {{u"L_EMP"_s, empresa}, {u"L_COD"_s, codigo}});
    if (!colunas) return std::nullopt;
    return Linha{empresa, codigo, *colunas, le_itinerario(empresa, codigo, u"I"_s), le_itinerario(empresa, codigo, u"V"_s)};
}

// For a caller holding a whole Linha. One that has written the RECLINHA row itself calls
// completa_inclusao alone.
void inclui(const Linha& linha)
{
    vinculo::inclui(tabela, valores(linha) + extras_inclusao());
    completa_inclusao(linha.empresa, linha.codigo, linha.ida, linha.volta);
}

void completa_inclusao(const QString& empresa, const QString& codigo, const QStringList& ida, const QStringList& volta)
{
    garante_parametros_receita();
    grava_itinerario(empresa, codigo, ida, volta);
}

// Runs after the caller's update of the row. A zero com_chave throws before grava_itinerario, so
// the stored itinerary is not deleted either.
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

// Adds the parameters row with the first inclusion that finds none; while it exists, a call
// changes nothing.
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
    // No row yields an invalid QVariant, whose text is empty, so one test covers it. A blank
    // stored code also counts as not found. conta_existe works the same way.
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
        // A code 1234567 becomes "12-34567 - " and the name. The code part is 8 characters, the
        // length at which orgao_do_item and indice_do_orgao cut.
        itens << codigo.left(2) + u'-' + codigo.mid(2, 5) + u" - "_s + q.text(u"M_DES"_s);
    }
    return itens;
}

// For the fixed first item this gives "Estado (", which indice_do_orgao finds again.
QString orgao_do_item(const QString& item) { return item.left(8); }

QStringList itens_da_empresa(const QString& empresa)
{
    db::Query q(u"SELECT L_COD, L_DES FROM RECLINHA WHERE L_EMP=? ORDER BY L_EMP,L_COD"_s);
    q.add(empresa).exec();
    QStringList itens;
    while (q.next()) itens << q.text(u"L_COD"_s) + u"  "_s + q.text(u"L_DES"_s);
    return itens;
}

db::Listagem consulta(const QString& empresa)
{
    // L_COD can serve as the key because the condition fixes the company.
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
    // A blank value must not match a blank item, so it stops before the search. Otherwise the
    // first match wins, and -1 means no item.
    if (procurado.isEmpty()) return -1;
    for (int i = 0; i < itens.size(); ++i)
        if (itens.at(i).left(8).trimmed() == procurado) return i;
    return -1;
}

}  // namespace linhas
