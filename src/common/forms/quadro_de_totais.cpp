/*
 * Puts an item in every cell once, in the constructor; afterwards only the texts of the figure
 * cells change. Row 0 and column 0 hold the titles, so the figures start at 1 and the other
 * methods find their items already there.
 */
#include "common/forms/quadro_de_totais.h"
#include <QHeaderView>

namespace {
QTableWidgetItem* titulo(const QString& texto)
{
    auto* celula = new QTableWidgetItem(texto);
    // Enabled alone leaves out the selectable and editable flags, while the text keeps its normal
    // colours.
    celula->setFlags(Qt::ItemIsEnabled);
    celula->setBackground(QPalette().button());
    QFont negrito = celula->font();
    negrito.setBold(true);
    celula->setFont(negrito);
    return celula;
}
}  // namespace

// One row and one column more than the titles given: 3 column titles and 2 row captions make a
// table of 3 rows by 4 columns.
QuadroDeTotais::QuadroDeTotais(const QString& nome, const QStringList& titulos_das_colunas,
                               const QStringList& titulos_das_linhas, QWidget* pai)
    : QTableWidget(int(titulos_das_linhas.size()) + 1, int(titulos_das_colunas.size()) + 1, pai)
{
    setObjectName(nome);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setItem(0, 0, titulo({}));
    for (int c = 0; c < titulos_das_colunas.size(); ++c) {
        QTableWidgetItem* celula = titulo(titulos_das_colunas[c]);
        celula->setTextAlignment(Qt::AlignCenter);
        setItem(0, c + 1, celula);
    }
    for (int r = 0; r < titulos_das_linhas.size(); ++r) {
        setItem(r + 1, 0, titulo(titulos_das_linhas[r]));
        for (int c = 0; c < titulos_das_colunas.size(); ++c) {
            auto* celula = new QTableWidgetItem;
            celula->setFlags(Qt::ItemIsEnabled);
            celula->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(r + 1, c + 1, celula);
        }
    }
}

QString QuadroDeTotais::texto(int linha, int coluna) const
{
    const QTableWidgetItem* celula = item(linha, coluna);
    return celula ? celula->text() : QString();
}

void QuadroDeTotais::define_texto(int linha, int coluna, const QString& texto)
{
    // Positions among the titles or outside the table are ignored, which also keeps item() from
    // returning null below.
    if (linha < 1 || coluna < 1 || linha >= rowCount() || coluna >= columnCount()) return;
    item(linha, coluna)->setText(texto.trimmed());
}

void QuadroDeTotais::limpa()
{
    for (int r = 1; r < rowCount(); ++r)
        for (int c = 1; c < columnCount(); ++c) item(r, c)->setText({});
}
