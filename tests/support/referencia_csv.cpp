#include "support/referencia_csv.h"
#include <QFile>
#include <QtTest>

namespace referencia {

QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void compara(const QByteArray& obtido, const QString& caminho_da_referencia)
{
    if (qEnvironmentVariableIsSet("BIL_ATUALIZA_REFERENCIAS")) {
        QFile f(caminho_da_referencia);
        QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(caminho_da_referencia));
        f.write(obtido);
    }
    QCOMPARE(obtido, conteudo(caminho_da_referencia));
}

}  // namespace referencia
