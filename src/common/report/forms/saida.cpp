/*
 * Writes a report to a file in a chosen format and maps formats to extensions and save-dialog
 * filters. PDF is painted here with the page drawing routine; CSV and XLSX go to their own
 * exporters. The one table of filters drives the dialog's list and both lookups, so a new format
 * needs an entry there as well as a case in each switch.
 */
#include "common/report/forms/saida.h"
#include "common/report/forms/desenho.h"
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>

namespace relatorio {

namespace {
struct FiltroDeGravacao {
    Formato formato;
    const char* filtro;
};
// The order here is the order in the dialog, and the texts are also the keys formato_do_filtro()
// compares with.
constexpr FiltroDeGravacao filtros[] = {
    {Formato::Pdf, "Arquivo PDF (*.pdf)"},
    {Formato::Csv, "Arquivo CSV (*.csv)"},
    {Formato::Xlsx, "Planilha Excel (*.xlsx)"},
};
}

bool exporta_pdf(const Documento& documento, const QString& caminho, QString* erro)
{
    auto falha = [&](const QString& motivo) {
        if (erro) *erro = mensagem_erro_gravacao(caminho, motivo);
        return false;
    };
    // QSaveFile writes to a temporary file and replaces the target only at commit(), so a failure
    // before that leaves an existing file as it was.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly)) return falha(motivo_da_falha(caminho));
    {
        // The writer lives in its own block so that it is destroyed, and done with the file,
        // before the commit.
        QPdfWriter pdf(&arquivo);
        pdf.setTitle(documento.titulo);
        pdf.setCreator(QStringLiteral("Sistema de Arrecadação e Bilheteria"));
        pdf.setResolution(600);
        if (!desenha_documento(pdf, documento, pdf.resolution())) return falha(QStringLiteral("erro ao gerar o PDF"));
    }
    if (!arquivo.commit()) return falha(motivo_da_falha(caminho));
    return true;
}

bool exporta(const Documento& documento, Formato formato, const QString& caminho, QString* erro)
{
    switch (formato) {
    case Formato::Pdf: return exporta_pdf(documento, caminho, erro);
    case Formato::Csv: return exporta_csv(documento, caminho, erro);
    case Formato::Xlsx: return exporta_xlsx(documento, caminho, erro);
    }
    return false;
}

QString extensao(Formato formato)
{
    switch (formato) {
    case Formato::Pdf: return QStringLiteral("pdf");
    case Formato::Csv: return QStringLiteral("csv");
    case Formato::Xlsx: return QStringLiteral("xlsx");
    }
    return {};
}

std::optional<Formato> formato_do_caminho(const QString& caminho)
{
    // Only the part after the last dot counts, in lower case: "maio.2.PDF" gives "pdf". A name
    // without an extension matches no format.
    const QString sufixo = QFileInfo(caminho).suffix().toLower();
    for (const auto& f : filtros)
        if (extensao(f.formato) == sufixo) return f.formato;
    return std::nullopt;
}

QString filtros_de_gravacao()
{
    QStringList lista;
    for (const auto& f : filtros) lista << QString::fromUtf8(f.filtro);
    return lista.join(QStringLiteral(";;"));
}

// The text must equal a whole filter, pattern included, as the dialog returns it.
std::optional<Formato> formato_do_filtro(const QString& filtro)
{
    for (const auto& f : filtros)
        if (QString::fromUtf8(f.filtro) == filtro) return f.formato;
    return std::nullopt;
}

}  // namespace relatorio
