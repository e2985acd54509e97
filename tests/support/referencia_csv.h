#pragma once
#include <QByteArray>
#include <QString>

// Files a test compares with a reference kept in the source tree (tests/fixtures/...).
namespace referencia {

// The whole file; empty when it cannot be read.
QByteArray conteudo(const QString& caminho);
// `obtido` against the reference file; with BIL_ATUALIZA_REFERENCIAS=1 the reference is rewritten
// instead (after a deliberate change, reviewed before it is committed). Fails the running test
// when they differ.
void compara(const QByteArray& obtido, const QString& caminho_da_referencia);

}  // namespace referencia
