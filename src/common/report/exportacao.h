#pragma once
#include "common/report/documento.h"
#include <QByteArray>
#include <QString>

// Spreadsheet exports of a report's table (widget-free). Each returns false and fills `erro` (when
// given) with a text for the user when the file cannot be written.
namespace relatorio {

// ";"-separated UTF-8 without BOM, "\n" line ends; a cell holding ";", '"' or a line break is
// quoted with '"' (inner quotes doubled). Texts exactly as printed.
QByteArray texto_csv(const Documento& documento);
bool exporta_csv(const Documento& documento, const QString& caminho, QString* erro = nullptr);

// One sheet named after the title; cells with a value are numbers formatted "#,##0.00", the
// others strings.
bool exporta_xlsx(const Documento& documento, const QString& caminho, QString* erro = nullptr);
// The sheet name for a title: forbidden characters []:*?/\ and edge apostrophes removed, at most
// 31 characters.
QString nome_da_planilha(const QString& titulo);

// The message of a file that could not be written.
QString mensagem_erro_gravacao(const QString& caminho, const QString& motivo);

}  // namespace relatorio
