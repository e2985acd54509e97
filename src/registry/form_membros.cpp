/*
 * Edits who belongs to a key by moving rows between two grids. Leaving the key field runs
 * chave_confirmada, which checks the key, reads its members into membros_ and lists both grids,
 * the candidates without those codes. A double-click writes one membership in a transaction and
 * then runs chave_confirmada again, so the grids are rebuilt from the table. A write needs chave_,
 * which is set only once the members have been read. Reads and writes run inside protegido, whose
 * false result means that the step failed.
 */
#include "registry/form_membros.h"
#include "common/db/db_error.h"
#include "common/db/transaction.h"
#include "common/fields/ttextedit.h"
#include "common/forms/formularios.h"
#include "common/forms/protegido.h"
#include "common/forms/teclado.h"
#include "common/message_service.h"
#include "common/session.h"
#include "registry/membros.h"
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Compares with '0' to '9' directly, since QChar::isDigit also accepts the digits of other
// scripts. An empty text passes; chave_confirmada has dealt with a blank key before.
bool so_digitos(const QString& texto)
{
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return false;
    return true;
}
}

TFormMembros::TFormMembros(const QString& nome, const QString& titulo, const Definicao& definicao, QWidget* parent)
    : QDialog(parent), def_(definicao)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* identificacao = new QGroupBox(u" Identificação "_s, this);
    auto* linha = new QHBoxLayout(identificacao);
    agr_ = new TTextEdit(identificacao);
    agr_->setObjectName(def_.nome_chave);
    agr_->setMaxLength(def_.largura_chave);
    agr_->setTag(def_.so_digitos ? 0 : 1);
    agr_->setFixedWidth(12 * def_.largura_chave + 16);
    auto* ajuda = new QToolButton(identificacao);
    ajuda->setObjectName(u"ajuda"_s);
    ajuda->setText(u"?"_s);
    ajuda->setToolTip(def_.dica);
    ajuda->setFocusPolicy(Qt::NoFocus);
    linha->addWidget(new QLabel(def_.rotulo_chave, identificacao));
    linha->addWidget(agr_);
    linha->addWidget(ajuda);
    // With no panel wanted descricao_ stays null, which is why later uses test it.
    if (def_.nome_descricao.isEmpty()) {
        linha->addStretch();
    } else {
        descricao_ = new QLabel(identificacao);
        descricao_->setObjectName(def_.nome_descricao);
        descricao_->setFrameShape(QFrame::Panel);
        descricao_->setFrameShadow(QFrame::Sunken);
        descricao_->setMinimumWidth(320);
        linha->addWidget(descricao_, 1);
    }
    layout->addWidget(identificacao);

    auto* grades = new QHBoxLayout;
    auto cria = [&](Grade& grade, const QString& nome_grade, const QString& rotulo) {
        auto* coluna = new QVBoxLayout;
        grade.view = new QTableView(this);
        grade.view->setObjectName(nome_grade);
        ModeloConsulta::prepara(grade.view);
        grade.modelo = new ModeloConsulta(def_.colunas, this);
        grade.modelo->mostra_em(grade.view);
        coluna->addWidget(new QLabel(rotulo, this));
        coluna->addWidget(grade.view, 1);
        grades->addLayout(coluna);
    };
    cria(disponiveis_, u"disponiveis"_s, def_.titulo_disponiveis);
    cria(agrupadas_, u"agrupadas"_s, def_.titulo_agrupadas);
    layout->addLayout(grades, 1);

    auto* barra = new QHBoxLayout;
    barra->addStretch();
    auto botao = [&](const QString& n, const QString& t) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(n);
        // QDialog lets Enter press an auto-default button; Enter in the key must not clear or
        // close the form.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::ClickFocus);
        barra->addWidget(b);
        return b;
    };
    QPushButton* limpar = botao(u"Limpar"_s, u"&Limpar"_s);
    QPushButton* sair = botao(u"Sair"_s, u"&Sair"_s);
    layout->addLayout(barra);

    connect(agr_, &TCampo::saida, this, &TFormMembros::chave_confirmada);
    connect(ajuda, &QToolButton::clicked, this, [this] {
        Session::current().retorno_consulta = u"A"_s;
        abre_formulario(def_.consulta, this);
    });
    connect(disponiveis_.view->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFormMembros::ordena_disponiveis);
    connect(agrupadas_.view->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFormMembros::ordena_agrupadas);
    connect(disponiveis_.view, &QTableView::doubleClicked, this, &TFormMembros::inclui_membro);
    connect(agrupadas_.view, &QTableView::doubleClicked, this, &TFormMembros::retira_membro);
    connect(limpar, &QPushButton::clicked, this, &TFormMembros::LimparClick);
    connect(sair, &QPushButton::clicked, this, &TFormMembros::reject);
    TecladoFormulario::instala(this);
    resize(760, 480);
}

void TFormMembros::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The flag turns true only on success: if the first read fails, the next show tries again.
    if (!ativado_) ativado_ = protegido([this] { ativado(); });
    agr_->setFocus();
}

void TFormMembros::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Back on the form with no key shown: the key is where the user starts again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() && chave_.isEmpty()
        && agr_->vazio())
        agr_->setFocus();
}

void TFormMembros::fecha(Grade& grade)
{
    grade.modelo->clear();
    grade.modelo->define_ordenada(-1);
    grade.aberta = false;
    grade.view->horizontalHeader()->viewport()->update();
}

// Closes first and marks the grid open last, so a listing that fails leaves it closed and
// codigo_da_linha returns nothing for it. The listing is taken by value because an order is added
// to it for each column.
void TFormMembros::lista(Grade& grade, db::Listagem listagem, int coluna)
{
    fecha(grade);
    for (const ColunaConsulta& c : def_.colunas) listagem.ordem(c.titulo, {c.campo});
    grade.modelo->abre(listagem, listagem.ordem_do_titulo(def_.colunas.value(coluna).titulo));
    grade.modelo->define_ordenada(coluna);
    grade.aberta = true;
    grade.view->horizontalHeader()->viewport()->update();
    if (grade.modelo->rowCount() > 0) grade.view->selectRow(0);
}

bool TFormMembros::aceita_chave(const QString& codigo, QString&)
{
    if (!def_.so_digitos || so_digitos(codigo)) return true;
    mostra_aviso(def_.aviso_chave_invalida);
    return false;
}

// Clears the shown key and members first, so each early return below leaves a state in which
// nothing can be written. Besides the key's exit, grava calls it after a successful write.
void TFormMembros::chave_confirmada()
{
    membros_.clear();
    chave_.clear();
    fecha(agrupadas_);
    if (def_.candidatos_so_com_chave) fecha(disponiveis_);
    if (descricao_) descricao_->clear();
    if (agr_->vazio()) {
        // A blank key empties the members' grid; the candidates keep their last listing unless
        // they too need a key, and then the key is asked for again.
        if (def_.candidatos_so_com_chave) agr_->setFocus();
        return;
    }
    const QString codigo = agr_->text();
    QString descricao;
    bool aceita = false;
    // An error and a refusal differ: after an error the typed code stays in the field, after a
    // refusal it is wiped.
    if (!protegido([&] { aceita = aceita_chave(codigo, descricao); })) return;
    if (!aceita) {
        agr_->clear();
        agr_->setFocus();
        return;
    }
    if (descricao_) descricao_->setText(descricao);
    protegido([&] {
        // Order matters: the candidates leave out membros_ and the members' listing uses chave_.
        // If the read fails, chave_ is still empty and double-clicks write nothing.
        membros_ = membros::le(tabela(), codigo);
        chave_ = codigo;
        lista_disponiveis(0);
        lista_agrupadas(0);
    });
}

void TFormMembros::lista_disponiveis(int coluna)
{
    lista(disponiveis_, membros::candidatos(def_.descricoes, campos(), vigencia(), membros_), coluna);
}

void TFormMembros::lista_agrupadas(int coluna)
{
    lista(agrupadas_, membros::membros_da_chave(tabela(), def_.descricoes, campos(), vigencia(), chave_), coluna);
}

QStringList TFormMembros::campos() const
{
    QStringList nomes;
    for (const ColunaConsulta& c : def_.colunas) nomes << c.campo;
    // codigo_da_linha reads the code by column name, so it must be selected even when the grids do
    // not show it.
    if (!nomes.contains(def_.coluna_codigo)) nomes << def_.coluna_codigo;
    return nomes;
}

void TFormMembros::ordena_disponiveis(int coluna)
{
    // Candidates may be sorted without a key unless the definition ties them to one. membros_ is
    // then empty, so the new listing leaves nobody out.
    if (coluna < 0 || coluna >= def_.colunas.size() || (def_.candidatos_so_com_chave && chave_.isEmpty())) return;
    protegido([&] { lista_disponiveis(coluna); });
}

void TFormMembros::ordena_agrupadas(int coluna)
{
    // Without a key shown there are no members to sort.
    if (coluna >= 0 && coluna < def_.colunas.size() && !chave_.isEmpty())
        protegido([&] { lista_agrupadas(coluna); });
}

// Empty when the grid is closed or the index invalid; both double-click handlers then stop.
QString TFormMembros::codigo_da_linha(const Grade& grade, const QModelIndex& linha) const
{
    if (!grade.aberta || !linha.isValid()) return {};
    return grade.modelo->texto_do_campo(linha.row(), def_.coluna_codigo).trimmed();
}

membros::Tabela TFormMembros::tabela() const { return {def_.tabela, def_.coluna_chave, def_.coluna_membro}; }

void TFormMembros::grava(const std::function<void()>& escrita)
{
    // An exception in escrita skips the commit. The grids, membros_ and chave_ then stay as they
    // were, because the refresh runs only after success.
    const bool gravou = protegido([&] {
        db::Transaction tx;
        escrita();
        tx.commit();
    });
    if (gravou) chave_confirmada();
}

void TFormMembros::inclui_membro(const QModelIndex& linha)
{
    const QString membro = codigo_da_linha(disponiveis_, linha);
    if (membro.isEmpty()) return;
    // The candidates stay listed after the key is blanked: a member needs a key.
    if (chave_.isEmpty()) {
        mostra_aviso(def_.aviso_sem_chave);
        agr_->setFocus();
        return;
    }
    grava([&] { membros::inclui(tabela(), chave_, membro); });
}

void TFormMembros::retira_membro(const QModelIndex& linha)
{
    const QString membro = codigo_da_linha(agrupadas_, linha);
    // No warning as in inclui_membro: wherever chave_ is cleared, this grid is closed too.
    if (membro.isEmpty() || chave_.isEmpty()) return;
    grava([&] { membros::retira(tabela(), chave_, membro); });
}

void TFormMembros::LimparClick()
{
    // Closes the candidates whatever candidatos_so_com_chave says, unlike a blank key.
    fecha(disponiveis_);
    fecha(agrupadas_);
    membros_.clear();
    chave_.clear();
    agr_->clear();
    if (descricao_) descricao_->clear();
    agr_->setFocus();
}

// QDialog brings Escape and the window's close button here, as the Sair button does.
void TFormMembros::reject()
{
    // Closing is never refused; the form is left clean.
    LimparClick();
    QDialog::reject();
}
