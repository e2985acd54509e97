/*
 * Builds the queries behind the two printed stock reports and copies their rows into plain value
 * lists. Both start from a fixed SELECT joined to the two name registries, add one condition and
 * one value for each optional limit that is set, and close with an ORDER BY picked from an enum.
 * Markers are bound by position, so each value must be appended in the same step as its condition.
 * The whole result is held in memory before it is returned.
 */
#include "stock/relatorios_estoque.h"
#include "common/db/query.h"

using namespace Qt::StringLiterals;

namespace relatorios_estoque {

namespace {

// Both registries are joined on the holder code; the holder's kind says which name is its own.
// Their keys are the code, so each row is read once.
const QString nomes_dos_portadores = u" LEFT JOIN BILAGENT ON A_COD=%1 LEFT JOIN FREFUNCI ON F_COD=%1"_s;

// The same code may have a row in both registries, so the kind decides which joined name counts.
// Kinds outside B, A and F get an empty text even when a join found a row.
QString nome_do_portador(QChar tipo, const db::Query& q)
{
    if (tipo == u'B' || tipo == u'A') return q.text(u"A_DES"_s).trimmed();
    if (tipo == u'F') return q.text(u"F_NOM"_s).trimmed();
    return {};
}

// A blank column gives a null QChar, which tem_nome then rejects.
QChar tipo(const QString& codigo)
{
    const QString t = codigo.trimmed();
    return t.isEmpty() ? QChar() : t.at(0);
}

void executa(db::Query& q, const QVariantList& valores)
{
    for (const QVariant& v : valores) q.add(v);
    q.exec();
}

}  // namespace

// These kinds must match the branches of nome_do_portador, or a transfer would carry a code with
// no name.
bool tem_nome(QChar tipo) { return tipo == u'B' || tipo == u'A' || tipo == u'F'; }

QString Entrada::situacao() const
{
    // Trimming removes the joining space when the holder has no name.
    return (transferencias::legenda_da_situacao(portador) + u' ' + nome_portador).trimmed();
}

QList<Entrada> entradas(const FiltroEntradas& f)
{
    // arg() replaces both %1 markers of the join text with the one holder column. The joins are
    // LEFT, so a book whose holder is in neither registry is still listed, without a name.
    QString sql = u"SELECT B_DAT, B_DOC, B_SER, B_INI, B_FIN, B_QTD, B_SIT, B_FUN, B_MOV, A_DES, F_NOM FROM BILBILHE"_s
                  + nomes_dos_portadores.arg(u"B_FUN"_s) + u" WHERE B_EMP=? AND B_SER=?"_s;
    QVariantList valores{f.empresa, f.serie};
    // An invalid date leaves its side of the period open.
    if (f.de.isValid()) {
        sql += u" AND B_DAT>=?"_s;
        valores << db::Query::dateOrNull(f.de);
    }
    if (f.ate.isValid()) {
        sql += u" AND B_DAT<=?"_s;
        valores << db::Query::dateOrNull(f.ate);
    }
    if (!f.aidf_de.isEmpty()) {
        sql += u" AND B_DOC>=?"_s;
        valores << f.aidf_de;
    }
    if (!f.aidf_ate.isEmpty()) {
        sql += u" AND B_DOC<=?"_s;
        valores << f.aidf_ate;
    }
    // The books of one entry share date and AIDF: by their first ticket within it.
    sql += f.ordem == OrdemEntradas::Data ? u" ORDER BY B_EMP, B_SER, B_DAT, B_DOC, B_INI"_s
                                          : u" ORDER BY B_EMP, B_DOC, B_SER, B_DAT, B_INI"_s;
    db::Query q(sql);
    executa(q, valores);
    QList<Entrada> linhas;
    while (q.next()) {
        Entrada e;
        e.data = q.date(u"B_DAT"_s);
        e.aidf = q.text(u"B_DOC"_s).trimmed();
        e.serie = q.text(u"B_SER"_s).trimmed();
        e.inicial = q.value(u"B_INI"_s).toInt();
        e.final = q.value(u"B_FIN"_s).toInt();
        e.quantidade = q.value(u"B_QTD"_s).toInt();
        e.portador = tipo(q.text(u"B_SIT"_s));
        e.codigo_portador = q.text(u"B_FUN"_s).trimmed();
        e.nome_portador = nome_do_portador(e.portador, q);
        e.desde = q.value(u"B_MOV"_s).toDateTime();
        linhas << e;
    }
    return linhas;
}

QList<Transferencia> transferencias_feitas(const FiltroTransferencias& filtro)
{
    const transferencias::Filtro& f = filtro.filtro;
    // T_DAT holds the time of the transfer: from the first day's start to the end of the last.
    QString sql = u"SELECT T_DAT, T_DOC, T_SIT, T_FUN, T_INI, T_FIN, T_QTD, A_DES, F_NOM FROM BILTRANS"_s
                  + nomes_dos_portadores.arg(u"T_FUN"_s) + u" WHERE T_EMP=? AND T_SER=? AND T_DAT>=? AND T_DAT<?"_s;
    // The end bound is exclusive: with a last day of 31 March it is 1 April, so a transfer at
    // 18:40 on 31 March is kept. Unlike the entry dates, both days are bound unconditionally, so
    // the caller must supply valid ones.
    QVariantList valores{f.empresa, f.serie, f.de, f.ate.addDays(1)};
    // Zero means no limit on that side of the receipt numbers.
    if (f.doc_de != 0) {
        sql += u" AND T_DOC>=?"_s;
        valores << f.doc_de;
    }
    if (f.doc_ate != 0) {
        sql += u" AND T_DOC<=?"_s;
        valores << f.doc_ate;
    }
    if (!f.destino.isNull()) {
        sql += u" AND T_SIT=?"_s;
        valores << QString(f.destino);
    }
    switch (filtro.ordem) {
    case OrdemTransferencias::Data: sql += u" ORDER BY T_EMP, T_SER, T_DAT, T_INI"_s; break;
    case OrdemTransferencias::Documento: sql += u" ORDER BY T_EMP, T_SER, T_DOC, T_INI"_s; break;
    // Several books go to one holder: by time and first ticket within it.
    case OrdemTransferencias::Destino: sql += u" ORDER BY T_EMP, T_SER, T_SIT, T_FUN, T_DAT, T_INI"_s; break;
    }
    db::Query q(sql);
    executa(q, valores);
    QList<Transferencia> linhas;
    while (q.next()) {
        Transferencia t;
        t.data = q.value(u"T_DAT"_s).toDateTime();
        t.documento = q.value(u"T_DOC"_s).toLongLong();
        t.destino = tipo(q.text(u"T_SIT"_s));
        // For kinds without a name the code stays empty, whatever T_FUN holds; entradas, by
        // contrast, keeps the code for every kind.
        if (tem_nome(t.destino)) {
            t.codigo = q.text(u"T_FUN"_s).trimmed();
            t.nome = nome_do_portador(t.destino, q);
        }
        t.inicial = q.value(u"T_INI"_s).toInt();
        t.final = q.value(u"T_FIN"_s).toInt();
        t.quantidade = q.value(u"T_QTD"_s).toInt();
        linhas << t;
    }
    return linhas;
}

}  // namespace relatorios_estoque
