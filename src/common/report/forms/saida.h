#pragma once
#include "common/report/documento.h"
#include "common/report/exportacao.h"
#include <QString>
#include <optional>

// Writing a report to a file in the formats of the preview's save command.
namespace relatorio {

enum class Formato { Pdf, Csv, Xlsx };

// The pages as a PDF (A4 of the document's orientation, DejaVu Sans embedded).
bool exporta_pdf(const Documento& documento, const QString& caminho, QString* erro = nullptr);
bool exporta(const Documento& documento, Formato formato, const QString& caminho, QString* erro = nullptr);

// The format named by a file's extension (.pdf, .csv, .xlsx, any case); none for others.
std::optional<Formato> formato_do_caminho(const QString& caminho);
QString extensao(Formato formato);  // "pdf", "csv", "xlsx"
// Filters of the save dialog, in Qt's form, PDF first.
QString filtros_de_gravacao();
// The format of one of those filters (the one the user picked); none for another text.
std::optional<Formato> formato_do_filtro(const QString& filtro);

}  // namespace relatorio
