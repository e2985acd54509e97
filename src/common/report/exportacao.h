#pragma once
#include "common/report/documento.h"
#include <QByteArray>
#include <QString>

// Spreadsheet exports of a report's table (widget-free). Each returns false and fills `erro` (when
// given) with a text for the user when the file cannot be written.
namespace relatorio {

// Both start with the report's heading when it has one: a row per heading line (company, title
// with the period), "Emissão:" with the date, a blank row; then the table. Files are written whole
// or not at all.

// ";"-separated UTF-8 without BOM, "\n" line ends; a cell holding ";", '"' or a line break is
// quoted with '"' (inner quotes doubled). Texts exactly as printed.
QByteArray texto_csv(const Documento& documento);
bool exporta_csv(const Documento& documento, const QString& caminho, QString* erro = nullptr);

// One sheet named after the title, the column headings frozen in sight. Amounts are numbers
// rounded to the decimals they were printed with (format "#,##0.00" for two), printed dates are
// dates ("dd/mm/yyyy"), the rest strings. The spreadsheet library's own messages stay off
// standard error: a failure comes back in `erro`.
bool exporta_xlsx(const Documento& documento, const QString& caminho, QString* erro = nullptr);
// The sheet name for a title: forbidden characters []:*?/\ and edge apostrophes removed, at most
// 31 characters.
QString nome_da_planilha(const QString& titulo);

// The message of a file that could not be written.
QString mensagem_erro_gravacao(const QString& caminho, const QString& motivo);
// Why `caminho` could not be written, in the user's words (missing folder, no permission, a
// failing disk), from what the file system shows now.
QString motivo_da_falha(const QString& caminho);

}  // namespace relatorio
