/*
 * Builds and runs the parameterised query behind the outflow and occasional-revenue lists. The
 * screen's raw inputs are first reduced to filter values: the menu argument to a mode, the office
 * item to its code. linhas() then turns the mode into a line kind and adds one condition for each
 * limit that is set. Nothing but the fixed mode definitions is kept between calls.
 */
#include "cash/saida_caixa.h"
#include "common/db/query.h"
#include "registry/agentes.h"
#include "registry/plano_de_contas.h"

using namespace Qt::StringLiterals;

namespace saida_caixa {

const DefinicaoDoModo& definicao(Modo modo)
{
    static const DefinicaoDoModo saidas{u"Saídas de Caixa (Bilheteria)"_s, 10, u"Relatório de Saída Caixa (Bilheteria)"_s};
    static const DefinicaoDoModo receitas{u"Receitas Eventuais (Bilheteria)"_s, 4,
                                          u"Relatório de Receitas Eventuais (Bilheteria)"_s};
    return modo == Modo::ReceitasEventuais ? receitas : saidas;
}

Modo modo_do_argumento(const QVariant& argumento)
{
    // toInt() gives 0 for a missing or non-numeric argument, so that case opens the outflows.
    return argumento.toInt() == 1 ? Modo::ReceitasEventuais : Modo::Saidas;
}

QStringList bilheterias()
{
    db::Query q(u"SELECT A_COD,A_DES FROM BILAGENT WHERE A_TIP=? ORDER BY A_COD"_s);
    q.add(agentes::bilheteria).exec();
    QStringList itens;
    while (q.next()) itens << q.text(u"A_COD"_s) + u"  "_s + q.text(u"A_DES"_s);
    return itens;
}

QString codigo_da_bilheteria(const QString& item)
{
    // The code fills the first six characters of an item, ahead of its two spaces: "000123
    // Centro" gives "000123".
    const QString codigo = item.left(6).trimmed();
    return codigo == u"TODAS"_s ? QString() : codigo;
}

QList<Linha> linhas(const Filtro& filtro)
{
    // A line whose account is missing from the chart is still listed (without its name).
    QString sql = u"SELECT D_CON,D_DAT,D_SEQ,D_DES,D_QTD,D_VLR,C_DE FROM BILDETALHES"
                  " LEFT JOIN CPGCONTA ON C_EM=? AND C_CO=D_CON WHERE D_EMP=? AND D_TIP=?"_s;
    // The chart's company comes first because its placeholder stands in the JOIN, ahead of the
    // WHERE.
    QVariantList valores{plano_de_contas::empresa, filtro.empresa, definicao(filtro.modo).tipo};
    // Text and value are added together, as the placeholders are filled by position: a condition
    // without its value would shift those after it.
    const auto condicao = [&](bool usa, const QString& texto, const QVariant& valor) {
        if (!usa) return;
        sql += texto;
        valores << valor;
    };
    condicao(filtro.inicio.isValid(), u" AND D_DAT>=?"_s, filtro.inicio);
    // Before the next day: a line stored with a time on the final day is in.
    condicao(filtro.fim.isValid(), u" AND D_DAT<?"_s, filtro.fim.addDays(1));
    condicao(!filtro.conta1.isEmpty(), u" AND D_CON>=?"_s, filtro.conta1);
    condicao(!filtro.conta2.isEmpty(), u" AND D_CON<=?"_s, filtro.conta2);
    condicao(!filtro.bilheteria.isEmpty(), u" AND D_BIL=?"_s, filtro.bilheteria);
    sql += u" ORDER BY D_CON,D_DAT,D_SEQ,D_BIL"_s;
    db::Query q(sql);
    for (const QVariant& v : valores) q.add(v);
    q.exec();
    QList<Linha> resultado;
    while (q.next())
        resultado.append({q.text(u"D_CON"_s), q.text(u"C_DE"_s), q.date(u"D_DAT"_s), q.integer(u"D_SEQ"_s),
                          q.text(u"D_DES"_s), q.integer(u"D_QTD"_s), q.money(u"D_VLR"_s)});
    return resultado;
}

}  // namespace saida_caixa
