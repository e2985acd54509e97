#pragma once
#include <QByteArray>
#include <QString>

// Files a test compares with a reference kept in the source tree (tests/fixtures/...).
namespace referencia {

// A reference file of the reports: tests/fixtures/relatorios/<nome> in the source tree.
QString arquivo(const QString& nome);
// The emission date changes every day: reference files hold a mark in its place. The CSV with
// today's emission date in its heading replaced by that mark (a CSV without it stays as it is and
// differs from the reference).
QByteArray com_marca_da_emissao(QByteArray csv);
extern const QByteArray marca_da_emissao;

// The whole file; empty when it cannot be read.
QByteArray conteudo(const QString& caminho);
// The text of a PDF as pdftotext lays it out; fails the running test (and gives "") when the
// reader does not finish.
QString texto_do_pdf(const QString& caminho);
// `obtido` against the reference file; with BIL_ATUALIZA_REFERENCIAS=1 the reference is rewritten
// instead (after a deliberate change, reviewed before it is committed). Fails the running test
// when they differ.
void compara(const QByteArray& obtido, const QString& caminho_da_referencia);

}  // namespace referencia
