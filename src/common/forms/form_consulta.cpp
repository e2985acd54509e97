#include "common/forms/form_consulta.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/fields/campo.h"
#include "common/forms/formularios.h"
#include "common/forms/teclado.h"
#include "common/session.h"
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStyleFactory>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The listing as the grid shows it: only the form's columns, owner-drawn where asked, titles
// coloured by the sort column. Rows are fetched as the grid scrolls.
class ModeloConsulta : public QSqlQueryModel {
public:
    ModeloConsulta(const QList<TFormConsulta::Coluna>& colunas, QObject* parent)
        : QSqlQueryModel(parent), colunas_(colunas) {}

    void abre(QSqlQuery&& query)
    {
        setQuery(std::move(query));
        campos_.clear();
        for (const auto& c : colunas_) campos_ << record().indexOf(c.campo);
    }
    void define_ordenada(int coluna) { ordenada_ = coluna; }

    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(colunas_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.column() >= colunas_.size()) return {};
        const auto& coluna = colunas_[index.column()];
        switch (role) {
        case Qt::DisplayRole: {
            if (coluna.texto) return coluna.texto(record(index.row()));
            return formata(valor(index.row(), index.column()));
        }
        case Qt::BackgroundRole:
            if (coluna.fundo) return coluna.fundo(record(index.row()));
            return {};
        case Qt::TextAlignmentRole:
            return int(coluna.alinhamento);
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section >= colunas_.size()) return QSqlQueryModel::headerData(section, orientation, role);
        if (role == Qt::DisplayRole) return colunas_[section].titulo;
        if (role == Qt::BackgroundRole)
            return section == ordenada_ ? TFormConsulta::cor_titulo_ordenado : TFormConsulta::cor_titulo;
        return {};
    }

    QVariant valor(int row, int coluna) const
    {
        const int campo = campos_.value(coluna, -1);
        if (campo < 0) return {};
        return QSqlQueryModel::data(QSqlQueryModel::index(row, campo), Qt::DisplayRole);
    }

    // A column as a field would show it (dates in the short date format).
    QString texto_do_campo(int row, const QString& nome) const
    {
        const int campo = record().indexOf(nome);
        if (campo < 0 || row < 0) return {};
        return formata(QSqlQueryModel::data(QSqlQueryModel::index(row, campo), Qt::DisplayRole)).toString();
    }

private:
    static QVariant formata(const QVariant& v)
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

    QList<TFormConsulta::Coluna> colunas_;
    QList<int> campos_;
    int ordenada_ = -1;
};

TFormConsulta::TFormConsulta(const QString& nome, const QString& titulo, QWidget* parent) : QDialog(parent)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    grade_ = new QTableView(this);
    grade_->setObjectName(u"consulta"_s);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->verticalHeader()->setDefaultSectionSize(20);
    grade_->verticalHeader()->hide();
    // Title colours need a style that paints the model's header background.
    grade_->horizontalHeader()->setStyle(QStyleFactory::create(u"Fusion"_s));
    grade_->horizontalHeader()->setSectionsClickable(true);
    layout->addWidget(grade_, 1);

    auto* barra = new QHBoxLayout;
    barra->addStretch();
    ok_ = new QPushButton(u"&Ok"_s, this);
    ok_->setObjectName(u"BitBtn1"_s);
    retorna_ = new QPushButton(u"&Retorna"_s, this);
    retorna_->setObjectName(u"BitBtn2"_s);
    for (QPushButton* b : {ok_, retorna_}) {
        b->setFocusPolicy(Qt::ClickFocus);
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    layout->addLayout(barra);

    connect(ok_, &QPushButton::clicked, this, &TFormConsulta::BitBtn1Click);
    connect(retorna_, &QPushButton::clicked, this, &TFormConsulta::BitBtn2Click);
    connect(grade_, &QTableView::doubleClicked, this, &TFormConsulta::BitBtn1Click);
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFormConsulta::ordena);
    TecladoFormulario::instala(this);
    resize(640, 420);
}

TFormConsulta::~TFormConsulta() = default;

QVariantList TFormConsulta::parametros() const { return {Session::current().cod_empresa}; }

void TFormConsulta::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!aberta_) ordena(0);
    grade_->setFocus();
}

void TFormConsulta::fecha_listagem()
{
    if (modelo_) modelo_->clear();
    aberta_ = false;
}

void TFormConsulta::abre_listagem(const QString& ordem)
{
    if (!modelo_) {
        modelo_ = new ModeloConsulta(colunas_, this);
        grade_->setModel(modelo_);
        for (int i = 0; i < colunas_.size(); ++i) grade_->setColumnWidth(i, colunas_[i].largura);
    }
    fecha_listagem();
    QSqlQuery q(db::Database::handle());
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    const QString sql = listagem() + ordem;
    if (!q.prepare(sql)) throw db::DbError(q.lastError().text(), sql);
    for (const QVariant& p : parametros()) q.addBindValue(p);
    if (!q.exec()) throw db::DbError(q.lastError().text(), sql);
    modelo_->abre(std::move(q));
    aberta_ = true;
}

void TFormConsulta::ordena(int coluna)
{
    if (coluna < 0 || coluna >= colunas_.size()) return;
    db::protegido([&] {
        ordenada_ = coluna;
        if (modelo_) modelo_->define_ordenada(-1);
        abre_listagem(colunas_[coluna].ordem);
        modelo_->define_ordenada(coluna);
        grade_->horizontalHeader()->viewport()->update();
        if (modelo_->rowCount() > 0) grade_->selectRow(0);
    });
}

QString TFormConsulta::codigo_selecionado() const
{
    if (!aberta_ || !modelo_) return {};
    const int row = grade_->currentIndex().isValid() ? grade_->currentIndex().row() : 0;
    if (row >= modelo_->rowCount()) return {};
    return modelo_->texto_do_campo(row, campo_codigo_);
}

void TFormConsulta::BitBtn1Click()
{
    const QString letra = Session::current().retorno_consulta;
    for (const Retorno& r : retornos_) {
        if (letra.isEmpty() || r.letra != letra) continue;
        QWidget* opener = formulario_aberto(r.formulario);
        TCampo* alvo = opener ? opener->findChild<TCampo*>(r.campo) : nullptr;
        if (alvo) {
            alvo->setText(codigo_selecionado());
            alvo->executaSaida();
            if (!r.foco.isEmpty())
                if (QWidget* proximo = opener->findChild<QWidget*>(r.foco)) proximo->setFocus();
        }
        break;
    }
    accept();
}

void TFormConsulta::BitBtn2Click()
{
    fecha_listagem();
    reject();
}
