#pragma once
#include "common/report/relatorio.h"

// A tabular layout as a list of columns: the column titles, the detail cells, the cells of the
// totals and the columns of the CSV/XLSX table all come from the same list, side by side from the
// left in the order they were added.
namespace relatorio {

// How an amount prints; an empty text leaves the cell blank (and without a number in a spreadsheet).
using FormatoDoValor = std::function<QString(Money)>;
// Thousands separators and `casas` decimals ("1,234.56"); with `so_acima_de_zero`, blank when the
// amount is not above zero.
FormatoDoValor formato_valor(int casas, bool so_acima_de_zero = false);

// A cell set to an amount in a format (blank when the format gives no text).
void define(Rotulo& celula, Money valor, const FormatoDoValor& formato);

struct Coluna {
    QString nome{};  // the cells' names; the title's is "lb" and the name capitalized ("lbTotal")
    QString titulo{};
    double largura = 0;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    // The detail row's content: a text, or an amount printed with `formato` and summed by the
    // totals. A column with neither is filled by the band's own hook.
    std::function<QString()> texto{};
    std::function<Money()> valor{};
    FormatoDoValor formato = formato_valor(2);
    bool exportada = true;  // a column of the CSV/XLSX table
};

// The labels a band got from the columns, one per column in order.
class Celulas {
public:
    Rotulo& operator[](qsizetype coluna) const { return *rotulos_.at(coluna); }
    qsizetype size() const { return rotulos_.size(); }

private:
    friend class Colunas;
    QList<Rotulo*> rotulos_;
};

class Colunas {
public:
    // `x`: left edge of the first column, mm from the band's left.
    explicit Colunas(double x = 0) : x_(x) {}

    Colunas& adiciona(Coluna coluna);
    const QList<Coluna>& lista() const { return colunas_; }
    // Left edge of a column and right edge of the last one, mm from the band's left.
    double x(qsizetype coluna) const;
    double fim() const { return x(colunas_.size()); }

    // One label per column from y to y + altura of the band, in the column's box and alignment
    // (the rest of the style from `estilo`), at the column's place in the exported table.
    // The titles, printed as they are (a layout may still change one).
    Celulas titulos(Banda& banda, double y, double altura, const Estilo& estilo) const;
    // The detail cells, filled from each column's text or amount at every printing of the band.
    Celulas detalhe(Banda& banda, double y, double altura, const Estilo& estilo) const;
    // The sums of the amount columns over the printed detail rows, reset per `grupo` (per report
    // without one), in the columns' formats; the other cells are left to the layout.
    Celulas totais(Relatorio& relatorio, Banda& banda, double y, double altura, const Estilo& estilo,
                   Grupo* grupo = nullptr) const;
    // A heading over columns `de` to `ate` (both included), centred, with a rule under it that
    // stops short of the next column: the common title of a few titles ("CONDIÇÃO ATUAL").
    Rotulo& titulo_sobre(Banda& banda, const QString& nome, qsizetype de, qsizetype ate, double y, double altura,
                         const QString& texto, Estilo estilo) const;

private:
    Celulas celulas(Banda& banda, double y, double altura, const Estilo& estilo, bool titulos) const;

    double x_;
    QList<Coluna> colunas_;
};

}  // namespace relatorio
