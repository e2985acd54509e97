/*
 * Carries one record from the typed key to the database and back to an empty form.
 * chave_confirmada() reads the record and sets the write buttons, whose enabled state then stands
 * for "found" or "not found" until the next clear. Incluir and Alterar go through escreve(), while
 * Excluir does its own checks; all of them end in grava_em_transacao(), which runs the overridable
 * grava_ step and clears the form only on success. The table, the bindings and chave() must be in
 * place before the first key is confirmed.
 */
#include "common/forms/form_cadastro.h"
#include "common/db/db_error.h"
#include "common/db/transaction.h"
#include "common/fields/campo.h"
#include "common/fields/tcurrencyedit.h"
#include "common/fields/tintedit.h"
#include "common/forms/controles_de_processo.h"
#include "common/forms/fim_da_digitacao.h"
#include "common/forms/form_consulta.h"
#include "common/forms/formularios.h"
#include "common/forms/moldura_de_formulario.h"
#include "common/forms/protegido.h"
#include "common/forms/teclado.h"
#include "common/forms/troca_de_empresa.h"
#include "common/generic.h"
#include "common/message_service.h"
#include "common/session.h"
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <utility>

using namespace Qt::StringLiterals;

TFormCadastro::TFormCadastro(const QString& nome, const QString& titulo, QWidget* parent) : QDialog(parent)
{
    const MolduraDeFormulario moldura = monta_moldura(this, nome, titulo);
    corpo_ = moldura.corpo;
    QHBoxLayout* barra = moldura.barra;
    barra_ = barra;
    const auto botao = [&](const QString& n, const QString& t, bool parada_de_tab) {
        return botao_da_barra(this, barra, n, t, parada_de_tab);
    };
    incluir_ = botao(u"Incluir"_s, u"&Incluir"_s, true);
    excluir_ = botao(u"Excluir"_s, u"&Excluir"_s, true);
    alterar_ = botao(u"Alterar"_s, u"&Alterar"_s, true);
    barra->addStretch();
    limpar_ = botao(u"Limpar"_s, u"&Limpar"_s, false);
    sair_ = botao(u"Sair"_s, u"&Sair"_s, false);

    connect(incluir_, &QPushButton::clicked, this, &TFormCadastro::IncluirClick);
    connect(alterar_, &QPushButton::clicked, this, &TFormCadastro::AlterarClick);
    connect(excluir_, &QPushButton::clicked, this, &TFormCadastro::ExcluirClick);
    connect(limpar_, &QPushButton::clicked, this, &TFormCadastro::LimparClick);
    connect(sair_, &QPushButton::clicked, this, &TFormCadastro::reject);
    // No key has been looked up yet, so no write is offered.
    botoes(false, false, false);
    TecladoFormulario::instala(this);
}

// The tab widget and the layout of corpo_ are created by the first call, so a form that uses pages
// must not give corpo() a layout of its own: Qt refuses a second one. addTab() makes the tab
// widget the owner of `pagina`.
QWidget* TFormCadastro::adiciona_pagina(const QString& nome, const QString& titulo, QWidget* pagina)
{
    if (!paginas_) {
        auto* layout = new QVBoxLayout(corpo_);
        layout->setContentsMargins(0, 0, 0, 0);
        paginas_ = new QTabWidget(corpo_);
        paginas_->setObjectName(u"paginas"_s);
        layout->addWidget(paginas_);
    }
    if (!pagina) pagina = new QWidget(paginas_);
    pagina->setObjectName(nome);
    paginas_->addTab(pagina, titulo);
    return pagina;
}

// A request for Alterar is masked by com_alteracao_, so chave_confirmada() can ask for it without
// knowing whether the form has that operation.
void TFormCadastro::botoes(bool incluir, bool excluir, bool alterar)
{
    incluir_->setEnabled(incluir);
    excluir_->setEnabled(excluir);
    alterar_->setEnabled(alterar && com_alteracao_);
}

void TFormCadastro::sem_alteracao()
{
    com_alteracao_ = false;
    alterar_->setEnabled(false);
    alterar_->hide();
}

// The base never enables this button again; the form must do so itself. Each call inserts right
// after Alterar, so adding A and then B shows Alterar, B, A.
QPushButton* TFormCadastro::botao_extra(const QString& nome, const QString& texto)
{
    QPushButton* b = botao_de_processo(nome, texto, this);
    barra_->insertWidget(barra_->indexOf(alterar_) + 1, b);
    b->setEnabled(false);
    return b;
}

void TFormCadastro::define_ultimo_campo(QWidget* campo)
{
    // The filter sees the focus leave before the field does, so ultimo_adiante_ is already set
    // when the exit signal calls vai_para_acao(). A widget that is neither a TCampo nor a
    // QLineEdit gets no jump.
    ultimo_campo_ = campo;
    campo->installEventFilter(this);
    // The jump runs after the field's own exit (a typed field completes its text first).
    if (auto* tipado = qobject_cast<TCampo*>(campo)) connect(tipado, &TCampo::saida, this, &TFormCadastro::vai_para_acao);
    else if (auto* edit = qobject_cast<QLineEdit*>(campo)) connect(edit, &QLineEdit::editingFinished, this, &TFormCadastro::vai_para_acao);
}

bool TFormCadastro::eventFilter(QObject* watched, QEvent* event)
{
    // Only a move forward (Enter and Tab both leave with the tab reason) is the way to the
    // action button; Up arrow and Shift+Tab leave backwards, a click with the mouse reason.
    if (watched == ultimo_campo_ && event->type() == QEvent::FocusOut)
        ultimo_adiante_ = static_cast<QFocusEvent*>(event)->reason() == Qt::TabFocusReason;
    // The event is only observed; the field still has to receive it to run its exit.
    return QDialog::eventFilter(watched, event);
}

void TFormCadastro::vai_para_acao()
{
    // The flag is used up here, so one forward move gives at most one jump. A QLineEdit also emits
    // editingFinished on Enter while it still has the focus; with the flag false that signal is
    // ignored.
    if (!std::exchange(ultimo_adiante_, false)) return;
    if (incluir_->isEnabled()) incluir_->setFocus();
    else if (alterar_->isEnabled()) alterar_->setFocus();
}

// One blank part makes the whole key blank, and so does a form that names no key columns. A number
// counts as filled even when it is zero, since its text is "0".
bool TFormCadastro::chave_vazia() const
{
    const vinculo::Valores valores = chave();
    for (const auto& par : valores)
        if (par.second.toString().trimmed().isEmpty() && !par.second.toDate().isValid()) return true;
    return valores.isEmpty();
}

// When no row is found the fields stay untouched, so the user can go on to include a record under
// the key just typed.
bool TFormCadastro::le_vinculados()
{
    const auto linha = vinculo::le(tabela_, campos_.colunas(), chave());
    if (!linha) return false;
    campos_.mostra(*linha);
    return true;
}

void TFormCadastro::inclui_vinculados() { vinculo::inclui(tabela_, chave() + campos_.valores() + extras_inclusao()); }

// The values read earlier go along as the condition of the change. A form that calls this from its
// own grava_alteracao() must test for 0 itself, as only the default one turns it into an error.
int TFormCadastro::altera_vinculados()
{
    return vinculo::altera(tabela_, campos_.alterados() + extras_alteracao(), chave(), campos_.lidos());
}

void TFormCadastro::grava_alteracao()
{
    // Throwing skips both the commit and the clearing in grava_em_transacao(), so what the user
    // typed stays on the screen.
    if (altera_vinculados() == 0) throw db::DbError(db::mensagem_registro_alterado());
}

void TFormCadastro::exclui_vinculados() { vinculo::exclui(tabela_, chave()); }

void TFormCadastro::chave_confirmada()
{
    // Switched off first, so that a blank key or a failed read leaves nothing to click.
    botoes(false, false, false);
    if (chave_vazia()) return;
    bool achou = false;
    // A failed read must not pass for "not found": achou would still be false, and Incluir would
    // be offered for a record that may exist.
    if (!protegido([&] { achou = le_registro(); })) return;
    if (achou) botoes(false, true, true);
    else botoes(true, false, false);
}

void TFormCadastro::escreve(QPushButton* botao, const QString& operacao, void (TFormCadastro::*grava)())
{
    // The order matters. Finishing the field may run chave_confirmada() and change the buttons, so
    // the button is tested again afterwards, and valida() then sees the final values.
    if (!termina_digitacao(botao) || !botao->isEnabled() || !valida()) return;
    // An empty `operacao` means that no question is asked.
    if (!operacao.isEmpty() && !confirma(operacao)) return;
    grava_em_transacao(botao, grava);
}

void TFormCadastro::grava_em_transacao(QPushButton* botao, void (TFormCadastro::*grava)())
{
    // A button without an entry yields two empty texts: failures then show through mostra_falha()
    // and success is silent.
    const AvisosDeGravacao avisos = avisos_.value(botao);
    try {
        db::Transaction tx;
        (this->*grava)();
        // Inside the try, so a failure of the commit itself is reported like that of any
        // statement. `tx` is destroyed before the handler runs, so no message is shown within its
        // scope.
        tx.commit();
    } catch (const db::DbError& e) {
        // A refusal of the program's own (no statement) is told in its words.
        if (avisos.falha.isEmpty() || e.statement().isEmpty()) {
            mostra_falha(e);
        } else {
            // The server's own words go to the standard error output, as for the known failures.
            const QString mostrado = e.texto_ou(avisos.falha);
            if (mostrado != e.servidor()) std::fprintf(stderr, "%s\n", qPrintable(e.servidor()));
            mostra_erro(mostrado);
        }
        // The fields and buttons stay as they were, and the user can correct and try again.
        return;
    }
    LimparClick();
    if (!avisos.sucesso.isEmpty()) mostra_mensagem(avisos.sucesso);
}

void TFormCadastro::IncluirClick()
{
    // The handlers are public, so the state of the button is checked here and not left to the
    // click.
    if (incluir_->isEnabled())
        escreve(incluir_, confirma_inclusao_ ? inclusao : QString(), &TFormCadastro::grava_inclusao);
}

void TFormCadastro::AlterarClick()
{
    // A change is written without a question.
    if (alterar_->isEnabled()) escreve(alterar_, QString(), &TFormCadastro::grava_alteracao);
}

void TFormCadastro::ExcluirClick()
{
    // valida() is not run: a badly filled field does not stop a deletion.
    if (!excluir_->isEnabled() || !pode_excluir() || !confirma(exclusao)) return;
    grava_em_transacao(excluir_, &TFormCadastro::grava_exclusao);
}

void TFormCadastro::limpa_campos()
{
    // The search covers all levels below corpo_, pages included. The numeric fields are tried
    // before QLineEdit so that they go to zero instead of blank, and a label is emptied only if
    // its `descricao` property is true, which spares the captions.
    for (QWidget* w : corpo_->findChildren<QWidget*>()) {
        if (auto* i = qobject_cast<TIntEdit*>(w)) i->setValue(0);
        else if (auto* m = qobject_cast<TCurrencyEdit*>(w)) m->setValue(Money());
        else if (auto* e = qobject_cast<QLineEdit*>(w)) e->clear();
        else if (auto* c = qobject_cast<QCheckBox*>(w)) c->setChecked(false);
        else if (auto* cb = qobject_cast<QComboBox*>(w)) cb->setCurrentIndex(-1);
        else if (auto* t = qobject_cast<QTabWidget*>(w)) t->setCurrentIndex(0);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->clear();
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->property("descricao").toBool()) l->clear();
    }
    campos_.limpa();
}

void TFormCadastro::LimparClick()
{
    limpa_campos();
    limpa_extra();
    // The key is gone from the screen, so what the buttons said about it no longer holds.
    botoes(false, false, false);
    if (campo_chave_) campo_chave_->setFocus();
}

// Sair, Escape and the window's close button all end here. The dialog is only hidden by
// QDialog::reject(), so it has to be clean in case it is shown again.
void TFormCadastro::reject()
{
    // Closing is never refused; the form is left clean.
    limpa_campos();
    limpa_extra();
    botoes(false, false, false);
    QDialog::reject();
}

void TFormCadastro::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ativacao(true);
}

void TFormCadastro::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Every activation (back from another form, a look-up, another program) refreshes the lists
    // and the company; the focus goes to the key unless a record is being edited (a look-up that
    // handed a code back has put the focus where the user goes on).
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) ativacao(false);
}

void TFormCadastro::ativacao(bool primeira)
{
    // One opening can bring both a show and an activation, so ativado() must bear being repeated:
    // it refills lists, never appends to them. Its failure does not stop the steps below.
    protegido([&] { ativado(); });
    if (troca_de_empresa_) troca_de_empresa_->atualiza();
    // On the first show the key takes the focus even if it is filled; later, a filled key leaves
    // the focus where it is.
    if (campo_chave_ && (primeira || chave_vazia())) campo_chave_->setFocus();
}

void TFormCadastro::usa_troca_de_empresa()
{
    troca_de_empresa_ = new TrocaDeEmpresa(this, [this] { LimparClick(); });
    // The cast is unchecked: the dialog's main layout has to be a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, troca_de_empresa_->lista());
}

void TFormCadastro::troca_empresa(const QString& codigo)
{
    // Without the switch on the form the service is asked directly; with neither, nothing happens.
    if (troca_de_empresa_) troca_de_empresa_->troca(codigo);
    else if (ServicoEmpresas::atual()) ServicoEmpresas::atual()->troca_empresa(codigo);
}

void TFormCadastro::abre_consulta(const QString& formulario, const QString& letra, const QVariant& argumento)
{
    // Set before opening, because the look-up reads the letter from the session when the row is
    // confirmed.
    Session::current().retorno_consulta = letra;
    abre_formulario(formulario, this, argumento);
}

QString TFormCadastro::escolhe_em_consulta(const QString& formulario)
{
    // With no letter, the look-up's Ok matches no hand-back and merely closes; the code is then
    // read from it below.
    Session::current().retorno_consulta.clear();
    // Guarded because exec() runs an event loop in which the dialog may be destroyed; the cast and
    // the delete then work on null.
    QPointer<QDialog> consulta = cria_formulario(formulario, this);
    if (!consulta) return {};
    consulta->exec();
    auto* lista = qobject_cast<TFormConsulta*>(consulta.data());
    const QString codigo = lista ? lista->codigo_selecionado() : QString();
    delete consulta.data();
    return codigo;
}
