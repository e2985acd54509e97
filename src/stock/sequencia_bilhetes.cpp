/*
 * Walks the ticket books of a filter one row at a time and works out, for each, the printable
 * state of its tickets and whether a used one follows an available one. The constructor runs the
 * query, and proximo advances it and fills the current row, so atual() describes a book only after
 * proximo has returned true.
 */
#include "stock/sequencia_bilhetes.h"
#include "common/db/query.h"
#include "stock/movimento_bilhetes.h"
#include <algorithm>

using namespace Qt::StringLiterals;

namespace bilhetes {

// Comparing each ticket with the one just before it is enough: if an available ticket has a used
// one anywhere after it, some neighbouring pair must go from available to used. Used, blank, used
// fails at ticket 3; used, used, blank does not fail.
Utilizacao utilizacao(const QString& pas, int quantidade)
{
    const int q = std::clamp(quantidade, 0, posicoes_no_talao);
    Utilizacao u;
    bool anterior_disponivel = false;
    for (int p = 1; p <= q; ++p) {
        const QChar lida = situacao_do_bilhete(pas, 1, p);
        const bool disponivel = lida.isNull() || lida == situacao::disponivel;
        if (p > 1 && anterior_disponivel && !disponivel) u.falha = true;
        anterior_disponivel = disponivel;
        QString& linha = p <= bilhetes_por_linha ? u.linha1 : u.linha2;
        // An available ticket still adds a blank, so the line is non-empty from its first ticket
        // on and bars fall only between tickets.
        if (!linha.isEmpty()) linha += u'|';
        linha += disponivel ? QChar(u' ') : lida;
    }
    return u;
}

struct LeitorDeSequencia::Consulta {
    db::Query q;
};

LeitorDeSequencia::LeitorDeSequencia(const FiltroSequencia& f)
    : consulta_(std::make_unique<Consulta>()), somente_com_falhas_(f.somente_com_falhas)
{
    QString sql = u"SELECT B_SIT,B_FUN,B_MOV,B_INI,B_FIN,B_QTD,B_PAS FROM BILBILHE"
                  u" WHERE B_EMP=? AND B_SER=? AND B_SIT=?"_s;
    // The optional conditions here and the bindings below repeat the same tests in the same order;
    // change both together, or values land on the wrong markers.
    if (!f.codigo_portador.trimmed().isEmpty()) sql += u" AND B_FUN=?"_s;
    // A book is in the range when it holds any ticket of it.
    if (f.iniciante > 0) sql += u" AND B_FIN>=?"_s;
    if (f.encerrante > 0) sql += u" AND B_INI<=?"_s;
    sql += u" ORDER BY B_EMP,B_SER,B_INI"_s;
    db::Query& q = consulta_->q;
    q.prepare(sql);
    q.add(f.empresa).add(f.serie).add(QString(f.portador));
    if (!f.codigo_portador.trimmed().isEmpty()) q.add(f.codigo_portador.trimmed());
    if (f.iniciante > 0) q.add(f.iniciante);
    if (f.encerrante > 0) q.add(f.encerrante);
    q.exec();
}

// Defined here because unique_ptr needs the complete Consulta type to delete it.
LeitorDeSequencia::~LeitorDeSequencia() = default;

bool LeitorDeSequencia::proximo()
{
    db::Query& q = consulta_->q;
    while (q.next()) {
        LinhaSequencia l;
        l.quantidade = q.integer(u"B_QTD"_s);
        // Blanks inside the text are positions without a situation: read it exactly.
        l.utilizacao = utilizacao(q.value(u"B_PAS"_s).toString(), l.quantidade);
        // Books without a failure are passed over inside the loop, so one call may read many rows.
        if (somente_com_falhas_ && !l.utilizacao.falha) continue;
        const QString sit = q.text(u"B_SIT"_s);
        l.portador = sit.isEmpty() ? QChar() : sit.at(0);
        l.codigo_portador = q.text(u"B_FUN"_s);
        l.movimento = q.value(u"B_MOV"_s).toDateTime();
        l.primeiro = q.integer(u"B_INI"_s);
        l.ultimo = q.integer(u"B_FIN"_s);
        atual_ = std::move(l);
        return true;
    }
    return false;
}

}  // namespace bilhetes
