#include "common/forms/modelo_consulta.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/session.h"
#include <QDate>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {
QVariant formata(const QVariant& v)
{
    if (v.isNull()) return QString();
    const QString formato = qtDateFormat(Session::current().formato_data);
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(formato);
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date().toString(formato);
    QString s = v.toString();
    while (s.endsWith(u' ')) s.chop(1);
    // SQLite hands dates back as ISO text.
    static const QRegularExpression iso(u"^\\d{4}-\\d{2}-\\d{2}([ T]00:00:00(\\.000)?)?$"_s);
    if (s.size() >= 10 && iso.match(s).hasMatch()) {
        const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        if (d.isValid()) return d.toString(formato);
    }
    return s;
}
}

ModeloConsulta::ModeloConsulta(const QList<ColunaConsulta>& colunas, QObject* parent)
    : QSqlQueryModel(parent), colunas_(colunas)
{
}

void ModeloConsulta::abre(const QString& sql, const QVariantList& parametros)
{
    QSqlQuery q(db::Database::handle());
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(sql)) throw db::DbError(q.lastError().text(), sql);
    for (const QVariant& p : parametros) q.addBindValue(p);
    if (!q.exec()) throw db::DbError(q.lastError().text(), sql);
    setQuery(std::move(q));
    campos_.clear();
    for (const auto& c : colunas_) campos_ << record().indexOf(c.campo);
}

int ModeloConsulta::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(colunas_.size()); }

QVariant ModeloConsulta::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= colunas_.size()) return {};
    const auto& coluna = colunas_[index.column()];
    switch (role) {
    case Qt::DisplayRole: {
        if (coluna.texto) return coluna.texto(linha(index.row()));
        const int campo = campos_.value(index.column(), -1);
        if (campo < 0) return {};
        return formata(valor(index.row(), campo));
    }
    case Qt::BackgroundRole:
        if (coluna.fundo) return coluna.fundo(linha(index.row()));
        return {};
    case Qt::TextAlignmentRole:
        return int(coluna.alinhamento);
    default:
        return {};
    }
}

QVariant ModeloConsulta::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section >= colunas_.size())
        return QSqlQueryModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) return colunas_[section].titulo;
    if (role == Qt::BackgroundRole) return section == ordenada_ ? cor_titulo_ordenado : cor_titulo;
    return {};
}

QString ModeloConsulta::texto_do_campo(int row, const QString& nome) const
{
    const int campo = record().indexOf(nome);
    if (campo < 0 || row < 0) return {};
    return formata(valor(row, campo)).toString();
}

// The listing's own cell: the grid shows fewer columns than the listing has, so the index is
// made here rather than through index(), which only knows the grid's columns.
QVariant ModeloConsulta::valor(int row, int campo) const
{
    return QSqlQueryModel::data(createIndex(row, campo), Qt::DisplayRole);
}

// A whole row of the listing (QSqlQueryModel::record(row) reads through data(), which here
// answers for the grid's columns only).
QSqlRecord ModeloConsulta::linha(int row) const
{
    QSqlRecord r = record();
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
    estilo->setParent(grade);
    grade->horizontalHeader()->setStyle(estilo);
    grade->horizontalHeader()->setSectionsClickable(true);
}

void ModeloConsulta::mostra_em(QTableView* grade)
{
    grade->setModel(this);
    for (int i = 0; i < colunas_.size(); ++i) grade->setColumnWidth(i, colunas_[i].largura);
}
