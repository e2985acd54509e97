#pragma once
#include <QString>
#include <QStringList>
#include <QTableWidget>

// A read-only panel of figures: the column titles in its first row, the row captions in its first
// column, the figures (right aligned) in the cells between them. Cells are addressed as the panel
// shows them: row 1 is the first row of figures, column 1 the first column of figures.
class QuadroDeTotais : public QTableWidget {
    Q_OBJECT
public:
    QuadroDeTotais(const QString& nome, const QStringList& titulos_das_colunas, const QStringList& titulos_das_linhas,
                   QWidget* pai = nullptr);

    QString texto(int linha, int coluna) const;
    void define_texto(int linha, int coluna, const QString& texto);
    // Every figure emptied; the titles and captions stay.
    void limpa();
};
