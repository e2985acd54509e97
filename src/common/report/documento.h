#pragma once
#include "common/money.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The page model every report output consumes: the preview, the printer, PDF, CSV, XLSX and the
// tests. Positions and sizes are in millimetres from the paper's top-left corner; nothing here
// measures text, so a text that does not fit its box is cut when it is drawn.
namespace relatorio {

enum class Alinhamento { Esquerda, Centro, Direita };
enum class Orientacao { Retrato, Paisagem };

// A4 in millimetres.
inline constexpr double largura_a4 = 210.0;
inline constexpr double altura_a4 = 297.0;

struct Caixa {
    double x = 0, y = 0, largura = 0, altura = 0;
    bool operator==(const Caixa&) const = default;
};

struct Estilo {
    double pontos = 8;  // font size in points
    bool negrito = false;
    bool italico = false;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    bool operator==(const Estilo&) const = default;
};
// The style most layouts write: a size, an alignment, bold or not.
inline Estilo estilo(double pontos, Alinhamento alinhamento = Alinhamento::Esquerda, bool negrito = false)
{
    return {.pontos = pontos, .negrito = negrito, .alinhamento = alinhamento};
}

// A text in its box; "\n" separates the lines of a memo (drawn from the top of the box).
struct Texto {
    Caixa caixa;
    QString texto;
    Estilo estilo;
    bool operator==(const Texto&) const = default;
};

struct Traco {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double espessura = 0.2;  // mm
    bool operator==(const Traco&) const = default;
};

// A rectangle's outline.
struct Moldura {
    Caixa caixa;
    double espessura = 0.2;  // mm
    bool operator==(const Moldura&) const = default;
};

struct Pagina {
    QList<Texto> textos;
    QList<Traco> tracos;
    QList<Moldura> molduras;
    bool operator==(const Pagina&) const = default;

    // The texts of the page in reading order (top to bottom, then left to right), for tests and
    // look-ups.
    QStringList textos_em_ordem() const;
    // The first text item whose text is exactly `texto`; null when none.
    const Texto* procura(const QString& texto) const;
};

// One cell of the exported table: the text as printed and, for amounts, the exact value that a
// spreadsheet receives as a number.
struct Celula {
    QString texto;
    std::optional<Money> numero;
    bool operator==(const Celula&) const = default;
};
using LinhaDaTabela = QList<Celula>;

struct Documento {
    QString titulo;
    Orientacao orientacao = Orientacao::Retrato;
    double largura_papel = largura_a4;  // mm, already turned for landscape
    double altura_papel = altura_a4;
    QList<Pagina> paginas;
    // The rows for CSV and XLSX: the column heading once, then one row per printed band that has
    // exported labels (details, group headers and footers, summaries), cells in column order.
    QList<LinhaDaTabela> tabela;
    // What CSV and XLSX put before the table so that the file says what it is: the heading's lines
    // (company, title with the period: the labels marked Rotulo::no_cabecalho_exportado, which the
    // standard heading marks) and the emission date. Empty for a report with no marked label.
    QStringList cabecalho;
    QDate emissao;
    bool operator==(const Documento&) const = default;
};

}  // namespace relatorio
