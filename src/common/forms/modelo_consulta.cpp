/*
 * Feeds a table view with the rows of a listing, one page at a time. abre reads the first page,
 * and the view asks for the others through canFetchMore and fetchMore until a page comes back
 * short. Rows are kept as raw values in the order of the statement's fields; the fields of the
 * first read fix that order, and each shown column is mapped to its position there. Formatting
 * happens only when a cell is asked for.
 */
#include "common/forms/modelo_consulta.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/forms/protegido.h"
#include "common/session.h"
#include <QDate>
#include <QFont>
#include <QHeaderView>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {
// A value as a field shows it: dates in the short date format, text without trailing blanks. The
// listing says which columns are dates.
QVariant formata(const QVariant& v, std::optional<db::Listagem::Tipo> tipo)
{
    if (v.isNull()) return QString();
    const QString formato = qtDateFormat(Session::current().formato_data);
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(formato);
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date().toString(formato);
    QString s = v.toString();
    while (s.endsWith(u' ')) s.chop(1);
    // A missing kind also differs from Data, so text that no listing describes is shown as it
    // stands, even if it looks like a date.
    if (tipo != db::Listagem::Tipo::Data) return s;
    // SQLite hands dates back as ISO text.
    if (s.size() >= 10) {
        // Only the first ten characters are parsed, which drops a time behind the date; text that
        // is no valid date is shown whole.
        const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        if (d.isValid()) return d.toString(formato);
    }
    return s;
}
}

ModeloConsulta::ModeloConsulta(const QList<ColunaConsulta>& colunas, QObject* parent)
    : QAbstractTableModel(parent), colunas_(colunas)
{
}

// Reads the rows of one statement whole and finishes it, so no read stays open afterwards.
void ModeloConsulta::le(const QString& sql, const QVariantList& parametros, int limite)
{
    // Rows are gathered apart, so an exception while reading leaves the model's rows as they were,
    // and the view is told of them in one insertion after the statement is closed.
    QList<QVariantList> novas;
    {
        db::Query q(sql);
        for (const QVariant& p : parametros) q.add(p);
        q.exec();
        const QSqlRecord registro = q.raw().record();
        while (q.next()) {
            QVariantList valores;
            valores.reserve(registro.count());
            for (int i = 0; i < registro.count(); ++i) valores << q.value(i);
            novas << valores;
        }
        q.close();
        // Done once after each clear(). Later pages must bring the same fields in the same order,
        // because cells are found by position. A shown column the statement lacks gets -1 and
        // stays blank.
        if (cabecalho_.isEmpty()) {
            cabecalho_ = registro;
            for (const auto& c : colunas_) campos_ << cabecalho_.indexOf(c.campo);
        }
    }
    // With a limit of 50, 49 rows mean the end, while 50 may have more behind them; if there are
    // none, one further empty read settles it. A negative limit means everything was read. This is
    // set before the insertion, since a view may ask canFetchMore in answer to it.
    completa_ = limite < 0 || novas.size() < limite;
    // beginInsertRows needs a last row not before the first, which an empty page cannot give.
    if (novas.isEmpty()) return;
    // Both ends are inclusive: 50 new rows after 50 old ones are 50 to 99.
    beginInsertRows({}, int(linhas_.size()), int(linhas_.size() + novas.size()) - 1);
    linhas_ += novas;
    endInsertRows();
}

void ModeloConsulta::abre(const db::Listagem& listagem, const QStringList& ordem)
{
    // Must come first, because it also drops the listing and the order stored below.
    clear();
    listagem_ = listagem;
    ordem_ = ordem;
    le_pagina_da_listagem();
}

// Continues after the last row read, by the values of its sort and key columns.
void ModeloConsulta::le_pagina_da_listagem()
{
    // Stays empty for the first page. For the others, the statement must return every column of
    // the full order, or the value to continue from would be missing.
    QVariantMap ultima;
    if (!linhas_.isEmpty())
        for (const QString& nome : listagem_->ordem_completa(ordem_))
            ultima.insert(nome, linhas_.last().value(cabecalho_.indexOf(nome)));
    const auto pagina = listagem_->pagina(ordem_, pagina_, ultima);
    // The page size is also the limit, so that le can tell a short page from a full one.
    le(pagina.sql, pagina.valores, pagina_);
}

void ModeloConsulta::clear()
{
    beginResetModel();
    linhas_.clear();
    cabecalho_.clear();
    campos_.clear();
    listagem_.reset();
    ordem_.clear();
    // Nothing is left to fetch until abre reads a page, so a view reacting to the reset starts no
    // read.
    completa_ = true;
    endResetModel();
}

int ModeloConsulta::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(linhas_.size()); }

bool ModeloConsulta::canFetchMore(const QModelIndex& parent) const
{
    // Rows that came from a plain statement have no listing to continue from.
    return !parent.isValid() && !completa_ && listagem_;
}

void ModeloConsulta::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent)) return;
    const bool lida = protegido([&] { le_pagina_da_listagem(); });
    // After a failed read the rows already shown stay, but fetching stops; otherwise the view
    // would ask again, and fail again, as it scrolls.
    if (!lida) completa_ = true;
}

int ModeloConsulta::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(colunas_.size()); }

QVariant ModeloConsulta::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= colunas_.size()) return {};
    const auto& coluna = colunas_[index.column()];
    switch (role) {
    case Qt::DisplayRole: {
        // A column with its own text function gets the whole raw row, and its field name is not
        // used.
        if (coluna.texto) return coluna.texto(linha(index.row()));
        const int campo = campos_.value(index.column(), -1);
        if (campo < 0) return {};
        return formata(valor(index.row(), campo), tipo(campo));
    }
    case Qt::BackgroundRole:
        if (coluna.fundo) return coluna.fundo(linha(index.row()));
        return {};
    case Qt::TextAlignmentRole:
        return int(coluna.alinhamento);
    case Qt::FontRole: {
        if (!coluna.negrito) return {};
        QFont negrito;
        negrito.setBold(true);
        return negrito;
    }
    default:
        return {};
    }
}

QVariant ModeloConsulta::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row titles and sections past the last column get Qt's default answer.
    if (orientation != Qt::Horizontal || section >= colunas_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) return colunas_[section].titulo;
    if (role == Qt::BackgroundRole) return section == ordenada_ ? cor_titulo_ordenado : cor_titulo;
    return {};
}

QString ModeloConsulta::texto_do_campo(int row, const QString& nome) const
{
    const int campo = cabecalho_.indexOf(nome);
    // Any field of the statement may be asked for, shown or not; an unknown name or a row out of
    // range gives an empty text.
    if (campo < 0 || row < 0 || row >= linhas_.size()) return {};
    return formata(valor(row, campo), tipo(campo)).toString();
}

std::optional<db::Listagem::Tipo> ModeloConsulta::tipo(int campo) const
{
    if (!listagem_) return std::nullopt;
    const auto* coluna = listagem_->coluna_chamada(cabecalho_.fieldName(campo));
    return coluna ? std::optional(coluna->tipo) : std::nullopt;
}

// A cell of the listing, of any of its columns (the grid shows fewer).
QVariant ModeloConsulta::valor(int row, int campo) const { return linhas_.value(row).value(campo); }

// A whole row of the listing, for the owner-drawn columns.
QSqlRecord ModeloConsulta::linha(int row) const
{
    // The copied header brings the field names, and the values are filled in by position,
    // unformatted and with their trailing blanks.
    QSqlRecord r = cabecalho_;
    for (int i = 0; i < r.count(); ++i) r.setValue(i, valor(row, i));
    return r;
}

void ModeloConsulta::prepara(QTableView* grade)
{
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->setDefaultSectionSize(20);
    grade->verticalHeader()->hide();
    // Title colours need a style that paints the model's header background.
    QStyle* estilo = QStyleFactory::create(u"Fusion"_s);
    // setStyle does not take ownership, so the view is made the parent and the style lives as long
    // as it does.
    estilo->setParent(grade);
    grade->horizontalHeader()->setStyle(estilo);
    grade->horizontalHeader()->setSectionsClickable(true);
    // No empty strip at the right, and the last column (usually a description) uncut.
    grade->horizontalHeader()->setStretchLastSection(true);
}

void ModeloConsulta::mostra_em(QTableView* grade)
{
    // The header has no sections to size until the model is set. Where the last section stretches,
    // as prepara asks, its width here gives way to the space left.
    grade->setModel(this);
    for (int i = 0; i < colunas_.size(); ++i) grade->setColumnWidth(i, colunas_[i].largura);
}
