#pragma once
#include <QColor>
#include <QList>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QVariantList>
#include <functional>

class QTableView;

// One column of a read-only grid over a listing.
struct ColunaConsulta {
    QString campo;          // column of the listing
    QString titulo;         // grid title
    QString ordem;          // ORDER BY clause for a click on this title; empty: unsorted
    int largura = 100;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    // Owner-drawn cells: a text computed from the row and a background by row.
    std::function<QString(const QSqlRecord&)> texto = {};
    std::function<QColor(const QSqlRecord&)> fundo = {};
};

// A listing as a grid shows it: only the given columns, owner-drawn where asked, titles coloured
// by the sort column. Rows are fetched as the grid scrolls.
class ModeloConsulta : public QSqlQueryModel {
public:
    static inline const QColor cor_titulo{0xE7, 0xE3, 0xE8};
    static inline const QColor cor_titulo_ordenado{0xC1, 0xC6, 0xEE};

    ModeloConsulta(const QList<ColunaConsulta>& colunas, QObject* parent);

    // Runs the listing with its bound values and shows its rows; throws db::DbError.
    void abre(const QString& sql, const QVariantList& parametros);
    void define_ordenada(int coluna) { ordenada_ = coluna; }

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // A column of a row as a field would show it (dates in the short date format).
    QString texto_do_campo(int row, const QString& nome) const;

    // The look of every such grid: read-only, whole-row selection, clickable coloured titles.
    static void prepara(QTableView* grade);
    // Puts the model on the grid with the columns' widths.
    void mostra_em(QTableView* grade);

private:
    QVariant valor(int row, int campo) const;
    QSqlRecord linha(int row) const;

    QList<ColunaConsulta> colunas_;
    QList<int> campos_;
    int ordenada_ = -1;
};
