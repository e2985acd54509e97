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
    QString titulo;         // grid title
    QString ordem;          // listing given as SQL text: ORDER BY clause for a click on this title; empty: unsorted
    int largura = 100;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    // Owner-drawn cells: a text computed from the row and a background by row.
    std::function<QString(const QSqlRecord&)> texto = {};
    std::function<QColor(const QSqlRecord&)> fundo = {};
};

// A listing as a grid shows it: only the given columns, owner-drawn where asked, titles coloured
// by the sort column. No read stays open between the user's actions: the rows come in pages, each
// read whole by a fresh statement that continues after the last row shown (by the sort columns
// and the key), fetched as the grid scrolls. A listing described as data (db::Listagem) always
// pages so; one given as SQL text pages only when its text is a plain SELECT of tables in the
// schema, and is read whole at once otherwise.
class ModeloConsulta : public QAbstractTableModel {
public:
    static inline const QColor cor_titulo{0xE7, 0xE3, 0xE8};
    static inline const QColor cor_titulo_ordenado{0xC1, 0xC6, 0xEE};
    // Rows read by each statement.
    static constexpr int tamanho_da_pagina = 200;

    ModeloConsulta(const QList<ColunaConsulta>& colunas, QObject* parent);

    // Runs the listing (with its ORDER BY) with its bound values and shows its first rows; throws db::DbError.
    void abre(const QString& sql, const QVariantList& parametros);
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
    // How the next page continues: the columns of the order, keys last, as written in SQL and as
    // named in the rows read.
    struct Continuacao {
        QString select;                  // "SELECT list FROM tables", key columns added to the list
        QString onde;                    // the listing's own condition
        QString ordem;                   // the full ORDER BY clause
        QStringList expressoes, nomes;
        QList<bool> anulaveis;
    };
    static std::optional<Continuacao> continuacao(const QString& sql);
    void le(const QString& sql, const QVariantList& parametros, int limite);
    QString proxima_pagina(QVariantList& parametros) const;
    // The next page of a listing described as data.
    void le_pagina_da_listagem();
    QVariant valor(int row, int campo) const;
    // The kind a listing described as data gives the column; none for SQL text.
    std::optional<db::Listagem::Tipo> tipo(int campo) const;
    QSqlRecord linha(int row) const;

    QList<ColunaConsulta> colunas_;
    QList<int> campos_;
    QSqlRecord cabecalho_;
    QList<QVariantList> linhas_;
    std::optional<Continuacao> continuacao_;
    QVariantList parametros_;
    std::optional<db::Listagem> listagem_;
    QStringList ordem_;
    bool completa_ = true;
    int pagina_ = tamanho_da_pagina;
    int ordenada_ = -1;
};
