/*
 * Fills a grid from the listing a concrete form describes and hands the chosen row's code to the
 * form that asked for it. Showing the form, clicking a title and leaving a filter all lead to
 * lista_por(), which asks for the description again each time, so current filter values count.
 * aberta_ says whether the rows may be used, and ordenada_ keeps the column for the next
 * relisting. The columns must be defined before the first listing, as the model takes them once.
 */
#include "common/forms/form_consulta.h"
#include "common/db/db_error.h"
#include "common/fields/campo.h"
#include "common/forms/formularios.h"
#include "common/forms/protegido.h"
#include "common/forms/teclado.h"
#include "common/session.h"
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFormConsulta::TFormConsulta(const QString& nome, const QString& titulo, QWidget* parent) : QDialog(parent)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    filtros_ = new QGridLayout;
    filtros_->setColumnStretch(1, 1);
    layout->addLayout(filtros_);
    grade_ = new QTableView(this);
    grade_->setObjectName(u"consulta"_s);
    ModeloConsulta::prepara(grade_);
    layout->addWidget(grade_, 1);

    auto* barra = new QHBoxLayout;
    barra->addStretch();
    ok_ = new QPushButton(u"&Ok"_s, this);
    ok_->setObjectName(u"BitBtn1"_s);
    retorna_ = new QPushButton(u"&Retorna"_s, this);
    retorna_->setObjectName(u"BitBtn2"_s);
    for (QPushButton* b : {ok_, retorna_}) {
        // Buttons in a dialog are auto-default unless told otherwise, and Enter in a filter field
        // would press one of them.
        b->setFocusPolicy(Qt::ClickFocus);
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    layout->addLayout(barra);

    connect(ok_, &QPushButton::clicked, this, &TFormConsulta::BitBtn1Click);
    connect(retorna_, &QPushButton::clicked, this, &TFormConsulta::BitBtn2Click);
    connect(grade_, &QTableView::doubleClicked, this, &TFormConsulta::BitBtn1Click);
    grade_->installEventFilter(this);
    // The grid's pop-up menu is built from the actions that adiciona_comando() adds to it.
    grade_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFormConsulta::ordena);
    TecladoFormulario::instala(this);
    resize(640, 420);
}

TFormConsulta::~TFormConsulta() = default;

void TFormConsulta::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only while no listing is open: a form shown again after Ok keeps its rows and order, while
    // one left by "&Retorna" lists afresh.
    if (!aberta_) ordena(0);
    grade_->setFocus();
}

bool TFormConsulta::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grade_ && event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        // The keypad's Enter carries KeypadModifier and is accepted; Shift+Enter or Ctrl+Enter
        // goes on to the grid.
        if (enter && !(tecla->modifiers() & ~Qt::KeypadModifier)) {
            BitBtn1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The model is emptied but kept for the next listing. With aberta_ false, the selection methods
// return empty text.
void TFormConsulta::fecha_listagem()
{
    if (modelo_) modelo_->clear();
    aberta_ = false;
}

void TFormConsulta::adiciona_filtro(const QString& rotulo, const QList<QWidget*>& widgets)
{
    // Taken once, before the label is added: asked again afterwards, the count would have grown
    // and the fields would land one row below their label.
    const int linha = filtros_->rowCount();
    if (!rotulo.isEmpty()) filtros_->addWidget(new QLabel(rotulo, this), linha, 0);
    auto* campos = new QHBoxLayout;
    for (QWidget* w : widgets) campos->addWidget(w);
    campos->addStretch();
    filtros_->addLayout(campos, linha, 1);
}

// Qt runs slots in the order they were connected, so call this after connecting the field's own
// handlers. activated and clicked come from the user's action only; setting a list or a check box
// from code does not relist.
void TFormConsulta::relista_apos(QWidget* campo)
{
    if (auto* digitado = qobject_cast<TCampo*>(campo))
        connect(digitado, &TCampo::saida, this, &TFormConsulta::relista);
    else if (auto* lista = qobject_cast<QComboBox*>(campo))
        connect(lista, &QComboBox::activated, this, &TFormConsulta::relista);
    else if (auto* escolha = qobject_cast<QAbstractButton*>(campo))
        connect(escolha, &QAbstractButton::clicked, this, &TFormConsulta::relista);
}

QAction* TFormConsulta::adiciona_comando(const QString& nome, const QString& texto, const std::function<void()>& acao)
{
    auto* comando = new QAction(texto, grade_);
    comando->setObjectName(nome);
    connect(comando, &QAction::triggered, this, [this, acao] {
        // The menu can be opened over an empty grid, so the row is checked when the command runs,
        // and `acao` may rely on a current one.
        if (aberta_ && modelo_ && grade_->currentIndex().isValid()) acao();
    });
    grade_->addAction(comando);
    return comando;
}

// Before any listing ordenada_ is -1, which becomes column 0. Going past ordena() lets the rows be
// refreshed even when that column's title does not sort.
void TFormConsulta::relista() { lista_por(std::max(ordenada_, 0)); }

ModeloConsulta* TFormConsulta::modelo()
{
    if (!modelo_) {
        // The columns are handed over here only, so a later define_colunas() does not reach an
        // existing model; the page size is passed on at every call.
        modelo_ = new ModeloConsulta(colunas_, this);
        modelo_->mostra_em(grade_);
    }
    modelo_->define_tamanho_da_pagina(tamanho_da_pagina_);
    return modelo_;
}

void TFormConsulta::abre_listagem(const db::Listagem& listagem, const QStringList& ordem)
{
    // Closed first and marked open last: if abre() throws, the form counts as having no listing
    // and no code can be taken from it.
    fecha_listagem();
    modelo()->abre(listagem, ordem);
    aberta_ = true;
}

void TFormConsulta::ordena(int coluna)
{
    if (coluna < 0 || coluna >= colunas_.size()) return;
    // A title that does not sort leaves the grid as it is.
    if (aberta_ && !ordenavel(coluna)) return;
    lista_por(coluna);
}

bool TFormConsulta::ordenavel(int coluna) const
{
    const std::optional<db::Listagem> descrita = listagem_descrita();
    return descrita && !descrita->ordem_do_titulo(colunas_[coluna].titulo).isEmpty();
}

// Opens the listing in the order of the column's title (of the key when the title does not sort).
void TFormConsulta::lista_por(int coluna)
{
    // Also covers a form without columns, where relista() arrives with 0 and the size is 0.
    if (coluna >= colunas_.size()) return;
    protegido([&] {
        const std::optional<db::Listagem> descrita = listagem_descrita();
        // Kept before the listing is opened, so that after a failure relista() tries the same
        // column again.
        ordenada_ = coluna;
        // No title stays marked as sorted while the new order is not yet in place.
        if (modelo_) modelo_->define_ordenada(-1);
        if (!descrita) return;
        abre_listagem(*descrita, descrita->ordem_do_titulo(colunas_[coluna].titulo));
        modelo_->define_ordenada(coluna);
        grade_->horizontalHeader()->viewport()->update();
        // Gives Ok and the pop-up commands a current row from the start.
        if (modelo_->rowCount() > 0) grade_->selectRow(0);
        listagem_aberta();
    });
}

QString TFormConsulta::codigo_selecionado() const
{
    if (!aberta_ || !modelo_) return {};
    // Without a current row the first one is taken, unlike texto_selecionado(), which then returns
    // empty. In an empty listing row 0 is not below the count of 0, so the result is empty too.
    const int row = grade_->currentIndex().isValid() ? grade_->currentIndex().row() : 0;
    if (row >= modelo_->rowCount()) return {};
    return modelo_->texto_do_campo(row, campo_codigo_);
}

QString TFormConsulta::texto_selecionado(const QString& campo) const
{
    if (!aberta_ || !modelo_ || !grade_->currentIndex().isValid()) return {};
    return modelo_->texto_do_campo(grade_->currentIndex().row(), campo);
}

void TFormConsulta::BitBtn1Click()
{
    const QString letra = Session::current().retorno_consulta;
    for (const Retorno& r : retornos_) {
        // An empty letter means the opener reads the code itself after the dialog closes.
        // Otherwise the first entry with the letter is the only one served, since each path below
        // leaves the loop.
        if (letra.isEmpty() || r.letra != letra) continue;
        QWidget* opener = formulario_aberto(r.formulario);
        // The form may first hand back the whole row, but only when there is a code; if it
        // declines, the single field is used.
        if (opener && codigo_selecionado().size() > 0 && devolve_linha(r, opener)) break;
        const QString campo = campo_de_retorno(r);
        TCampo* alvo = opener && !campo.isEmpty() ? opener->findChild<TCampo*>(campo) : nullptr;
        if (alvo) {
            alvo->setText(codigo_selecionado());
            // Setting the text alone would not make the opener look the code up; its exit handler
            // does. The focus is moved afterwards, so `foco` has the last word over any move made
            // by that handler.
            alvo->executaSaida();
            if (!r.foco.isEmpty())
                if (QWidget* proximo = opener->findChild<QWidget*>(r.foco)) proximo->setFocus();
        }
        break;
    }
    // The form closes even when the opener or its field was not found.
    accept();
}

void TFormConsulta::BitBtn2Click()
{
    // Closed before leaving, so that an opener asking for codigo_selecionado() afterwards gets
    // empty text.
    fecha_listagem();
    reject();
}
