/*
 * Computes the sold, cancelled and remaining figures of a book, turns them into short cell texts,
 * and describes the listings that the look-ups show. Each listing is assembled from columns,
 * source, conditions, key and named orders, and returned for the caller to use. The situation and
 * permanence listings share their columns and filter through two helpers, so a change there
 * reaches both.
 */
#include "stock/situacao_taloes.h"
#include "common/db/query.h"
#include "common/generic.h"
#include "stock/movimento_bilhetes.h"

using namespace Qt::StringLiterals;

namespace situacao_taloes {

namespace {
// The widest text a computed cell draws.
constexpr int largura_da_celula = 5;

// Callers treat every other kind as an employee and take the name from FREFUNCI.
bool de_agente(QChar portador) { return portador == u'B' || portador == u'A'; }

void filtra(db::Listagem& l, const Filtro& f)
{
    l.onde(u"B_EMP=?"_s, {f.empresa}).onde(u"B_SER=?"_s, {f.serie}).onde(u"B_SIT=?"_s, {QString(f.portador)});
    if (!f.codigo_portador.trimmed().isEmpty()) l.onde(u"B_FUN=?"_s, {f.codigo_portador});
}

db::Listagem& colunas_do_talao(db::Listagem& l)
{
    using T = db::Listagem::Tipo;
    return l.coluna(u"B_FUN"_s).coluna(u"B_MOV"_s, T::Data).coluna(u"B_INI"_s, T::Numero)
        .coluna(u"B_FIN"_s, T::Numero).coluna(u"B_QTD"_s, T::Numero).coluna(u"B_PAS"_s);
}
}  // namespace

Figuras figuras(const QString& pas, int quantidade)
{
    const bilhetes::Contagem c = bilhetes::conta(pas, quantidade, quantidade);
    Figuras f{c.vendidos, c.cancelados, c.saldo, {}};
    // Exact: whole ten-thousandths of a percent, the rest cut off.
    if (quantidade > 0)
        f.percentual = Money::fromUnits(qint64(c.vendidos + c.cancelados) * 100 * Money::Scale / quantidade);
    return f;
}

QString texto_contagem(int n) { return n < 1 ? u" "_s : QString::number(n).left(largura_da_celula); }

QString texto_percentual(const Figuras& f)
{
    // The test is on the counts, so the cell is blank exactly when no ticket was sold or
    // cancelled.
    if (f.vendidos + f.cancelados == 0) return u" "_s;
    return mascara_numero(f.percentual, 0, 1).trimmed().left(largura_da_celula);
}

std::optional<int> dias_desde(const QDateTime& movimento, const QDate& hoje)
{
    if (!movimento.isValid()) return std::nullopt;
    // Only the dates count, not the hours: a book moved at 23:50 yesterday already has 1 day at
    // 00:10 today.
    return int(movimento.date().daysTo(hoje));
}

QString texto_dias(const QDateTime& movimento, const QDate& hoje)
{
    const auto dias = dias_desde(movimento, hoje);
    return dias ? QString::number(*dias) : QString();
}

db::Listagem situacoes(const Filtro& f)
{
    db::Listagem l;
    colunas_do_talao(l).de(u"BILBILHE"_s);
    filtra(l, f);
    return l.chave({u"B_INI"_s})
        .ordem(u"PORTADOR"_s, {u"B_FUN"_s, u"B_MOV"_s})
        .ordem(u"DESDE"_s, {u"B_MOV"_s, u"B_FUN"_s})
        .ordem(u"INICIANTE"_s, {u"B_INI"_s})
        .ordem(u"ENCERRANTE"_s, {u"B_FIN"_s});
}

// The limit agrees with dias_desde. With today at 10 June and 3 days asked, the bound is midnight
// at the start of 8 June: a book moved on 7 June at 23:00 has 3 days and stays, one moved on 8
// June has 2 and is left out. With 0 or less no condition is added, so books without a B_MOV are
// listed too.
db::Listagem permanencia(const Filtro& f, int dias, const QDate& hoje)
{
    db::Listagem l;
    colunas_do_talao(l);
    // The name comes with the row, from the registry of the holder kind.
    if (de_agente(f.portador))
        l.coluna(u"NOME"_s, u"A_DES"_s).de(u"BILBILHE LEFT JOIN BILAGENT ON A_COD=B_FUN"_s);
    else
        l.coluna(u"NOME"_s, u"F_NOM"_s).de(u"BILBILHE LEFT JOIN FREFUNCI ON F_COD=B_FUN"_s);
    filtra(l, f);
    // Held at least `dias` whole days: last moved on or before that many days ago. A book never
    // moved has no B_MOV and fails the comparison.
    if (dias > 0) l.onde(u"B_MOV<?"_s, {QDateTime(hoje.addDays(1 - dias), QTime(0, 0))});
    return l.chave({u"B_INI"_s})
        .ordem(u"CÓDIGO"_s, {u"B_FUN"_s, u"B_MOV"_s})
        .ordem(u"INICIANTE"_s, {u"B_INI"_s})
        .ordem(u"ENCERRANTE"_s, {u"B_FIN"_s})
        // Most days first: the days grow as the last move goes back in time.
        .ordem(u"DIAS"_s, {u"B_MOV"_s});
}

// A range must lie wholly inside the book: for tickets 101 to 200, the range 150 to 180 is listed
// and 190 to 210 is not. The join is LEFT, so a range whose line is not registered still appears,
// without a description.
db::Listagem passagens_vendidas(const Talao& t)
{
    using T = db::Listagem::Tipo;
    db::Listagem l;
    l.coluna(u"T_DAT"_s, T::Data).coluna(u"T_LIN"_s).coluna(u"L_DES"_s).coluna(u"T_HOR"_s).coluna(u"T_SEN"_s)
        .coluna(u"T_INI"_s, T::Numero).coluna(u"T_ENC"_s, T::Numero)
        .de(u"BILMAPAT LEFT JOIN RECLINHA ON L_EMP=T_EMP AND L_COD=T_LIN"_s)
        .onde(u"T_EMP=?"_s, {t.empresa})
        .onde(u"T_LOC=?"_s, {QString(t.portador)})
        .onde(u"T_FUN=?"_s, {t.codigo_portador})
        .onde(u"T_SER=?"_s, {t.serie})
        .onde(u"T_INI>=?"_s, {t.primeiro})
        .onde(u"T_ENC<=?"_s, {t.ultimo});
    return l.chave({u"T_DAT"_s, u"T_HOR"_s, u"T_LIN"_s, u"T_SEN"_s, u"T_INI"_s}).ordem(u"DATA"_s, {u"T_DAT"_s, u"T_INI"_s});
}

// Offices and agencies are matched by code and kind together, so an agency's code asked for as an
// office finds nothing. Employees are matched by code alone, which is why the second value is
// bound only for agents.
std::optional<QString> nome_do_portador(QChar portador, const QString& codigo)
{
    const bool agente = de_agente(portador);
    db::Query q(agente ? u"SELECT A_DES FROM BILAGENT WHERE A_COD=? AND A_TIP=?"_s
                       : u"SELECT F_NOM FROM FREFUNCI WHERE F_COD=?"_s);
    q.add(codigo);
    if (agente) q.add(QString(portador));
    q.exec();
    if (!q.next()) return std::nullopt;
    return q.value(0).toString().trimmed();
}

}  // namespace situacao_taloes
