#pragma once
#include "common/db/listagem.h"
#include <QColor>
#include <QList>
#include <QAbstractTableModel>
#include <QSqlRecord>
#include <QVariantList>
#include <functional>
#include <optional>

class QTableView;

// One column of a read-only grid over a listing.
struct ColunaConsulta {
    QString campo;          // column of the listing
    QString titulo;         // grid title; the listing says which titles sort
    int largura = 100;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    // Owner-drawn cells: a text computed from the row and a background by row.
    std::function<QString(const QSqlRecord&)> texto = {};
    std::function<QColor(const QSqlRecord&)> fundo = {};
    bool negrito = false;  // the column's figures stand out in bold
};

// A listing as a grid shows it: only the given columns, owner-drawn where asked, titles coloured
// by the sort column. No read stays open between the user's actions: the rows come in pages, each
// read whole by a fresh statement that continues after the last row shown (by the sort columns
// and the key), fetched as the grid scrolls.
class ModeloConsulta : public QAbstractTableModel {
public:
    static inline const QColor cor_titulo{0xE7, 0xE3, 0xE8};
    static inline const QColor cor_titulo_ordenado{0xC1, 0xC6, 0xEE};
    // Rows read by each statement.
    static constexpr int tamanho_da_pagina = 200;

    ModeloConsulta(const QList<ColunaConsulta>& colunas, QObject* parent);

    // Shows the first page of the listing in the order of the sort columns given; throws db::DbError.
    void abre(const db::Listagem& listagem, const QStringList& ordem);
    // Rows read by each statement from now on (tamanho_da_pagina unless changed).
    void define_tamanho_da_pagina(int linhas) { pagina_ = linhas; }
    // Empties the grid.
    void clear();
    void define_ordenada(int coluna) { ordenada_ = coluna; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    // The next page; a statement error is shown through the message service and ends the listing.
    void fetchMore(const QModelIndex& parent) override;

    // A column of a row as a field would show it (dates in the short date format).
    QString texto_do_campo(int row, const QString& nome) const;
    // The listing's columns.
    QSqlRecord record() const { return cabecalho_; }

    // The look of every such grid: read-only, whole-row selection, clickable coloured titles, the
    // last column stretched to the grid's edge.
    static void prepara(QTableView* grade);
    // Puts the model on the grid with the columns' widths.
    void mostra_em(QTableView* grade);

private:
    void le(const QString& sql, const QVariantList& parametros, int limite);
    // The next page of the listing.
    void le_pagina_da_listagem();
    QVariant valor(int row, int campo) const;
    // The kind the listing gives the column.
    std::optional<db::Listagem::Tipo> tipo(int campo) const;
    QSqlRecord linha(int row) const;

    QList<ColunaConsulta> colunas_;
    QList<int> campos_;
    QSqlRecord cabecalho_;
    QList<QVariantList> linhas_;
    std::optional<db::Listagem> listagem_;
    QStringList ordem_;
    bool completa_ = true;
    int pagina_ = tamanho_da_pagina;
    int ordenada_ = -1;
};
