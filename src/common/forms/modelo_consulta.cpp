#include "common/forms/modelo_consulta.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/forms/protegido.h"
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
// A value as a field shows it: dates in the short date format, text without trailing blanks. A
// listing described as data says which columns are dates; for one given as SQL text, text that
// looks like an ISO date is taken for one.
QVariant formata(const QVariant& v, std::optional<db::Listagem::Tipo> tipo = std::nullopt)
{
    if (v.isNull()) return QString();
    const QString formato = qtDateFormat(Session::current().formato_data);
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(formato);
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date().toString(formato);
    QString s = v.toString();
    while (s.endsWith(u' ')) s.chop(1);
    if (tipo && *tipo != db::Listagem::Tipo::Data) return s;
    // SQLite hands dates back as ISO text.
    static const QRegularExpression iso(u"^\\d{4}-\\d{2}-\\d{2}([ T]00:00:00(\\.000)?)?$"_s);
    if (s.size() >= 10 && (tipo || iso.match(s).hasMatch())) {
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

namespace {
const auto sem_caixa = QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;

QString sem_qualificador(const QString& expressao) { return expressao.mid(expressao.lastIndexOf(u'.') + 1); }

bool contem_nome(const QStringList& nomes, const QString& nome) { return nomes.contains(nome, Qt::CaseInsensitive); }
}

// Splits "SELECT list FROM tables [WHERE condition] [ORDER BY columns]" and adds the keys of its
// tables to the order, so that every row has one place after which the next page starts. Anything
// else (DISTINCT, grouping, expressions in the order, a table not in the schema) is not paged.
std::optional<ModeloConsulta::Continuacao> ModeloConsulta::continuacao(const QString& sql)
{
    static const QRegularExpression partes(
        uR"(^\s*SELECT\s+(.+?)\s+FROM\s+(.+?)(?:\s+WHERE\s+(.+?))?(?:\s+ORDER\s+BY\s+(.+?))?\s*$)"_s, sem_caixa);
    static const QRegularExpression nome(uR"(^[A-Za-z_][A-Za-z0-9_$]*(\.[A-Za-z_][A-Za-z0-9_$]*)?$)"_s);
    static const QRegularExpression recusadas(uR"(\b(DISTINCT|GROUP|UNION|JOIN|SELECT\s.*SELECT)\b)"_s, sem_caixa);
    const auto m = partes.match(sql);
    if (!m.hasMatch() || recusadas.match(sql).hasMatch()) return std::nullopt;
    QString lista = m.captured(1).trimmed();
    const QString tabelas = m.captured(2).trimmed(), onde = m.captured(3).trimmed();

    Continuacao c;
    const QString ordem = m.captured(4).trimmed();
    for (QString item : ordem.isEmpty() ? QStringList() : ordem.split(u',')) {
        item = item.trimmed();
        if (item.endsWith(u" ASC"_s, Qt::CaseInsensitive)) item.chop(4);
        item = item.trimmed();
        if (!nome.match(item).hasMatch()) return std::nullopt;
        c.expressoes << item;
        c.nomes << sem_qualificador(item);
    }
    QStringList chaves;
    for (const QString& item : tabelas.split(u',')) {
        const QStringList partes_da_tabela = item.simplified().split(u' ');
        if (partes_da_tabela.size() > 2) return std::nullopt;
        const db::TableDef* tabela = db::tabela(partes_da_tabela.first());
        if (!tabela || tabela->primaryKey.isEmpty()) return std::nullopt;
        for (const QString& coluna : tabela->primaryKey) {
            // The same key column name in two tables could not be told apart in the rows read.
            if (contem_nome(chaves, coluna)) return std::nullopt;
            chaves << coluna;
            if (contem_nome(c.nomes, coluna)) continue;
            c.expressoes << partes_da_tabela.last() + u'.' + coluna;
            c.nomes << coluna;
        }
    }
    const bool postgres = db::Database::protocol() == db::Protocol::PostgreSQL;
    QStringList clausula;
    for (int i = 0; i < c.nomes.size(); ++i) {
        const bool anulavel = !contem_nome(chaves, c.nomes[i]);
        c.anulaveis << anulavel;
        // Empty values first on every server (the others put them first already).
        clausula << c.expressoes[i] + (anulavel && postgres ? u" NULLS FIRST"_s : QString());
        // The rows must carry every column the next page continues from.
        if (lista != u"*" && !QRegularExpression(u"\\b%1\\b"_s.arg(c.nomes[i]), sem_caixa).match(lista).hasMatch())
            lista += u", "_s + c.expressoes[i];
    }
    c.select = u"SELECT %1 FROM %2"_s.arg(lista, tabelas);
    c.onde = onde;
    c.ordem = u" ORDER BY "_s + clausula.join(u',');
    return c;
}

// The next page's statement: the rows after the last one read, in the order of the listing.
QString ModeloConsulta::proxima_pagina(QVariantList& parametros) const
{
    const Continuacao& c = *continuacao_;
    parametros = parametros_;
    QStringList condicoes;
    if (!c.onde.isEmpty()) condicoes << u"("_s + c.onde + u")"_s;
    if (!linhas_.isEmpty()) {
        const QVariantList& ultima = linhas_.last();
        QStringList alternativas;
        for (int i = 0; i < c.expressoes.size(); ++i) {
            // Equal on every column before i, and after the last row on column i.
            QStringList termos;
            for (int j = 0; j <= i; ++j) {
                const QVariant v = ultima.value(cabecalho_.indexOf(c.nomes[j]));
                const bool nulo = v.isNull() && c.anulaveis[j];
                if (j < i) termos << c.expressoes[j] + (nulo ? u" IS NULL"_s : u"=?"_s);
                else termos << c.expressoes[j] + (nulo ? u" IS NOT NULL"_s : u">?"_s);
                if (!nulo) parametros << v;
            }
            alternativas << u"("_s + termos.join(u" AND "_s) + u")"_s;
        }
        condicoes << u"("_s + alternativas.join(u" OR "_s) + u")"_s;
    }
    const QString onde = condicoes.isEmpty() ? QString() : u" WHERE "_s + condicoes.join(u" AND "_s);
    return db::Database::dialect().limit(c.select + onde + c.ordem, pagina_);
}

// Reads the rows of one statement whole and finishes it, so no read stays open afterwards.
void ModeloConsulta::le(const QString& sql, const QVariantList& parametros, int limite)
{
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
        if (cabecalho_.isEmpty()) {
            cabecalho_ = registro;
            for (const auto& c : colunas_) campos_ << cabecalho_.indexOf(c.campo);
        }
    }
    completa_ = limite < 0 || novas.size() < limite;
    if (novas.isEmpty()) return;
    beginInsertRows({}, int(linhas_.size()), int(linhas_.size() + novas.size()) - 1);
    linhas_ += novas;
    endInsertRows();
}

void ModeloConsulta::abre(const QString& sql, const QVariantList& parametros)
{
    clear();
    continuacao_ = continuacao(sql);
    parametros_ = parametros;
    if (continuacao_) {
        QVariantList valores;
        const QString pagina = proxima_pagina(valores);
        le(pagina, valores, pagina_);
    } else {
        le(sql, parametros, -1);
    }
}

void ModeloConsulta::abre(const db::Listagem& listagem, const QStringList& ordem)
{
    clear();
    listagem_ = listagem;
    ordem_ = ordem;
    le_pagina_da_listagem();
}

// Continues after the last row read, by the values of its sort and key columns.
void ModeloConsulta::le_pagina_da_listagem()
{
    QVariantMap ultima;
    if (!linhas_.isEmpty())
        for (const QString& nome : listagem_->ordem_completa(ordem_))
            ultima.insert(nome, linhas_.last().value(cabecalho_.indexOf(nome)));
    const auto pagina = listagem_->pagina(ordem_, pagina_, ultima);
    le(pagina.sql, pagina.valores, pagina_);
}

void ModeloConsulta::clear()
{
    beginResetModel();
    linhas_.clear();
    cabecalho_.clear();
    campos_.clear();
    continuacao_.reset();
    listagem_.reset();
    ordem_.clear();
    parametros_.clear();
    completa_ = true;
    endResetModel();
}

int ModeloConsulta::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(linhas_.size()); }

bool ModeloConsulta::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !completa_ && (continuacao_ || listagem_);
}

void ModeloConsulta::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent)) return;
    const bool lida = protegido([&] {
        if (listagem_) return le_pagina_da_listagem();
        QVariantList valores;
        const QString pagina = proxima_pagina(valores);
        le(pagina, valores, pagina_);
    });
    if (!lida) completa_ = true;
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
        return formata(valor(index.row(), campo), tipo(campo));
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
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) return colunas_[section].titulo;
    if (role == Qt::BackgroundRole) return section == ordenada_ ? cor_titulo_ordenado : cor_titulo;
    return {};
}

QString ModeloConsulta::texto_do_campo(int row, const QString& nome) const
{
    const int campo = cabecalho_.indexOf(nome);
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
    estilo->setParent(grade);
    grade->horizontalHeader()->setStyle(estilo);
    grade->horizontalHeader()->setSectionsClickable(true);
    // No empty strip at the right, and the last column (usually a description) uncut.
    grade->horizontalHeader()->setStretchLastSection(true);
}

void ModeloConsulta::mostra_em(QTableView* grade)
{
    grade->setModel(this);
    for (int i = 0; i < colunas_.size(); ++i) grade->setColumnWidth(i, colunas_[i].largura);
}
