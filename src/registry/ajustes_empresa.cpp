/*
 * Reads and writes the per-company settings in BILAJUSTES. The list functions build on valor(), so
 * each call queries the table again and sees the value stored at that moment.
 */
#include "registry/ajustes_empresa.h"
#include "common/db/query.h"
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace ajustes {

QString valor(const QString& empresa, const QString& nome)
{
    db::Query q(u"SELECT AJ_VALOR FROM BILAJUSTES WHERE AJ_EMP=? AND AJ_NOME=?"_s);
    q.add(empresa).add(nome).exec();
    // A missing row and an empty stored value look the same to the caller.
    return q.next() ? q.text(u"AJ_VALOR"_s) : QString();
}

QStringList lista(const QString& empresa, const QString& nome)
{
    // A run of separators counts as one: "12, 7;ana" gives "12", "7" and "ana".
    static const QRegularExpression separadores(u"[,;\\s]+"_s);
    return valor(empresa, nome).split(separadores, Qt::SkipEmptyParts);
}

bool contem(const QString& empresa, const QString& nome, const QString& codigo)
{
    const QString procurado = codigo.trimmed();
    if (procurado.isEmpty()) return false;
    return lista(empresa, nome).contains(procurado, Qt::CaseInsensitive);
}

void grava(const QString& empresa, const QString& nome, const QString& valor)
{
    db::Query atualiza(u"UPDATE BILAJUSTES SET AJ_VALOR=? WHERE AJ_EMP=? AND AJ_NOME=?"_s);
    atualiza.add(valor.trimmed()).add(empresa).add(nome).exec();
    // The insert runs only when the update touched no row, that is, when the company lacks this
    // setting.
    if (atualiza.rowsAffected() > 0) return;
    db::Query(u"INSERT INTO BILAJUSTES (AJ_EMP, AJ_NOME, AJ_VALOR) VALUES (?,?,?)"_s)
        .add(empresa).add(nome).add(valor.trimmed()).exec();
}

}  // namespace ajustes
