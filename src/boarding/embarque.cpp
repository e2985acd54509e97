/*
 * Reads and guards the boarding register together with the owner table kept beside it. A register
 * row is reached by a key holding just three office digits, so situacao joins the owner row to
 * tell whose boarding it is, and confirma_propria turns that answer into an exception ahead of a
 * write. Callers pair registra_dono and exclui_dono with their own change to the register. The
 * report applies the same ownership rule in SQL, with final_unico deciding about rows that have no
 * owner.
 */
#include "boarding/embarque.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/generic.h"
#include "registry/agentes.h"

using namespace Qt::StringLiterals;

namespace embarque {

namespace {

// The register's key columns, as conditions on BILEMBARQUE (alias EM), and their values.
const QString condicao_da_chave = u"EM.EM_EMP=? AND EM.EM_CODCARRO=? AND EM.EM_DATA=? AND EM.EM_HORA=?"_s;
// The owner row of a register's row (alias EA).
const QString junta_dono =
    u"LEFT JOIN BILEMBAGENT EA ON (EA.EA_EMP=EM.EM_EMP AND EA.EA_CODCARRO=EM.EM_CODCARRO"
    u" AND EA.EA_DATA=EM.EM_DATA AND EA.EA_HORA=EM.EM_HORA)"_s;

QVariantList valores_da_chave(const Chave& c)
{
    // Same order as the question marks in condicao_da_chave.
    return {codigo_no_registro(c.bilheteria), c.carro, db::Query::dateOrNull(c.data), c.hora};
}

}  // namespace

QList<Bilheteria> bilheterias()
{
    db::Query q(u"SELECT A_COD, A_DES FROM BILAGENT WHERE A_TIP=? ORDER BY A_COD"_s);
    q.add(agentes::bilheteria).exec();
    QList<Bilheteria> lista;
    while (q.next()) lista << Bilheteria{q.text(u"A_COD"_s), q.text(u"A_DES"_s)};
    return lista;
}

QString codigo_do_item(const QString& item)
{
    // Relies on codes of exactly six characters: "000035  Centro" gives "000035". An empty item
    // gives an empty code.
    return item.left(largura_bilheteria).trimmed();
}

QString codigo_no_registro(const QString& bilheteria)
{
    // Trimming comes first, or trailing blanks would count among the three characters: "001035 "
    // gives "035". A shorter code comes back whole.
    return bilheteria.trimmed().right(digitos_no_registro);
}

vinculo::Valores colunas_da_chave(const Chave& chave)
{
    return {{u"EM_EMP"_s, codigo_no_registro(chave.bilheteria)},
            {u"EM_CODCARRO"_s, chave.carro},
            {u"EM_DATA"_s, chave.data},
            {u"EM_HORA"_s, chave.hora}};
}

Situacao situacao(const Chave& chave)
{
    // The left join keeps a register row that has no owner, so it stays distinct from finding no
    // row at all (Livre).
    db::Query q(u"SELECT EM.EM_EMP, EA.EA_EMPRESA, EA.EA_BIL FROM BILEMBARQUE EM "_s + junta_dono + u" WHERE "_s +
                condicao_da_chave);
    for (const QVariant& v : valores_da_chave(chave)) q.add(v);
    q.exec();
    if (!q.next()) return {};
    const Dono dono{q.text(u"EA_EMPRESA"_s), q.text(u"EA_BIL"_s)};
    // Without an owner the digits are the only evidence: with 000035 and 001035 both listed, a row
    // under "035" is Incerta.
    if (dono.bilheteria.isEmpty()) return {final_unico(chave.bilheteria) ? Ocupacao::Propria : Ocupacao::Incerta, dono};
    if (dono.empresa == chave.empresa && dono.bilheteria == chave.bilheteria.trimmed())
        return {Ocupacao::Propria, dono};
    return {Ocupacao::DeOutra, dono};
}

bool final_unico(const QString& bilheteria)
{
    const QString final = codigo_no_registro(bilheteria);
    int mesmo_final = 0;
    for (const Bilheteria& b : bilheterias())
        if (codigo_no_registro(b.codigo) == final) ++mesmo_final;
    // A listed office matches itself, so one match still counts as unique.
    return mesmo_final <= 1;
}

QString mensagem_incerta(const QString& bilheteria)
{
    return u"Este veículo já tem embarque nesta data e horário gravado sem a bilheteria completa, e mais de uma "
           u"bilheteria termina em %1: não se sabe de qual delas ele é."_s.arg(codigo_no_registro(bilheteria));
}

QString mensagem_de_outra(const Dono& dono)
{
    return u"Este veículo já tem embarque nesta data e horário registrado pela bilheteria %1 da empresa %2. "
           u"O registro de embarque guarda só os três últimos dígitos da bilheteria e não admite outro."_s.arg(
               dono.bilheteria, dono.empresa);
}

// Belongs right before the write, since the row may have changed after the form's look-up. An
// inclusion passes true; a change or removal passes false, because there a missing row means the
// record was altered meanwhile.
void confirma_propria(const Chave& chave, bool livre_basta)
{
    const Situacao s = situacao(chave);
    if (s.ocupacao == Ocupacao::DeOutra) throw db::DbError(mensagem_de_outra(s.dono));
    if (s.ocupacao == Ocupacao::Incerta) throw db::DbError(mensagem_incerta(chave.bilheteria));
    if (s.ocupacao == Ocupacao::Livre && !livre_basta) throw db::DbError(db::mensagem_registro_alterado());
}

void registra_dono(const Chave& chave)
{
    // The whole code is stored trimmed because situacao and relatorio compare it with a trimmed
    // one: for 001035, EA_EMP holds "035" and EA_BIL "001035".
    vinculo::inclui(tabela_donos, {{u"EA_EMP"_s, codigo_no_registro(chave.bilheteria)},
                                   {u"EA_CODCARRO"_s, chave.carro},
                                   {u"EA_DATA"_s, chave.data},
                                   {u"EA_HORA"_s, chave.hora},
                                   {u"EA_EMPRESA"_s, chave.empresa},
                                   {u"EA_BIL"_s, chave.bilheteria.trimmed()}});
}

void exclui_dono(const Chave& chave)
{
    // Matches on the register's key alone, so ownership has to be confirmed before this call.
    vinculo::exclui(tabela_donos, {{u"EA_EMP"_s, codigo_no_registro(chave.bilheteria)},
                                   {u"EA_CODCARRO"_s, chave.carro},
                                   {u"EA_DATA"_s, chave.data},
                                   {u"EA_HORA"_s, chave.hora}});
}

QList<Linha> relatorio(const Filtro& f)
{
    // The inner joins drop a boarding whose driver or vehicle is not found in the filter's
    // company.
    QString sql =
        u"SELECT EM.EM_CODCARRO, C.C_PLA, EM.EM_CODFUNCI, F.F_NOM, EM.EM_DATA, EM.EM_HORA, EM.EM_DESTINO, "
        u"EM.EM_QTD FROM BILEMBARQUE EM "
        u"INNER JOIN FREFUNCI F ON (F.F_EMP=? AND F.F_COD=EM.EM_CODFUNCI) "
        u"INNER JOIN MANCARRO C ON (C.C_EMP=? AND C.C_COD=EM.EM_CODCARRO) "_s +
        junta_dono +
        u" WHERE EM.EM_EMP=? AND ((EA.EA_EMPRESA=? AND EA.EA_BIL=?)"_s
        // A row without its owner is the office's only when no other office ends in its digits.
        + (final_unico(f.bilheteria) ? u" OR EA.EA_BIL IS NULL)"_s : u")"_s);
    // Follows the order of the question marks above: company for the employee, company for the
    // vehicle, office digits, then the owner's company and whole code.
    QVariantList parametros{f.empresa, f.empresa, codigo_no_registro(f.bilheteria), f.empresa, f.bilheteria.trimmed()};
    // Adds a condition and its value together, so the optional limits cannot put the parameters
    // out of step with the SQL. Both ends of a range are included.
    const auto limite = [&](bool preenchido, const QString& condicao, const QVariant& valor) {
        if (!preenchido) return;
        sql += u" AND "_s + condicao;
        parametros << valor;
    };
    limite(f.data1.isValid(), u"EM.EM_DATA>=?"_s, f.data1);
    limite(f.data2.isValid(), u"EM.EM_DATA<=?"_s, f.data2);
    limite(!f.carro1.isEmpty(), u"EM.EM_CODCARRO>=?"_s, f.carro1);
    limite(!f.carro2.isEmpty(), u"EM.EM_CODCARRO<=?"_s, f.carro2);
    limite(!f.motorista1.isEmpty(), u"EM.EM_CODFUNCI>=?"_s, f.motorista1);
    limite(!f.motorista2.isEmpty(), u"EM.EM_CODFUNCI<=?"_s, f.motorista2);
    sql += u" ORDER BY EM.EM_DATA, EM.EM_HORA, EM.EM_CODCARRO"_s;

    db::Query q(sql);
    for (const QVariant& p : std::as_const(parametros)) q.add(p);
    q.exec();
    QList<Linha> linhas;
    while (q.next())
        linhas << Linha{q.text(u"EM_CODCARRO"_s), q.text(u"C_PLA"_s),    q.text(u"EM_CODFUNCI"_s),
                        q.text(u"F_NOM"_s),       q.date(u"EM_DATA"_s),  q.text(u"EM_HORA"_s),
                        q.text(u"EM_DESTINO"_s),  q.integer(u"EM_QTD"_s)};
    return linhas;
}

}  // namespace embarque
