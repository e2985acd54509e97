/*
 * Drives the save and delete cycle of an entry form. carrega_pela_chave() turns the answer of
 * le_documento() into the enabled state of two buttons, and that state then serves as the form's
 * record of what is on it: the handlers test it, and documento_gravado() is read from it. Both
 * writes go through escreve(), reached from the buttons or from the confirm panel, and a write
 * that succeeds ends in depois_da_escrita(), which by default clears the form. The panel keeps a
 * list of the widgets it disabled, so it has to be closed through mostra_painel(false) for them to
 * come back.
 */
#include "common/forms/form_digitacao.h"
#include "common/db/db_error.h"
#include "common/fields/campo.h"
#include "common/forms/controles_de_processo.h"
#include "common/forms/fim_da_digitacao.h"
#include "common/forms/moldura_de_formulario.h"
#include "common/forms/protegido.h"
#include "common/forms/teclado.h"
#include "common/forms/troca_de_empresa.h"
#include "common/generic.h"
#include "common/message_service.h"
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFormDigitacao::TFormDigitacao(const QString& nome, const QString& titulo, QWidget* parent) : QDialog(parent)
{
    const MolduraDeFormulario moldura = monta_moldura(this, nome, titulo);
    corpo_ = moldura.corpo;
    QHBoxLayout* barra = barra_ = moldura.barra;
    const auto botao = [&](const QString& n, const QString& t, bool parada_de_tab) {
        return botao_da_barra(this, barra, n, t, parada_de_tab);
    };
    barra->addStretch();
    incluir_ = botao(u"Incluir"_s, u"&Incluir"_s, true);
    excluir_ = botao(u"Excluir"_s, u"&Excluir"_s, true);
    limpar_ = botao(u"Limpar"_s, u"&Limpar"_s, false);
    sair_ = botao(u"Sair"_s, u"&Sair"_s, false);

    connect(incluir_, &QPushButton::clicked, this, &TFormDigitacao::IncluirClick);
    connect(excluir_, &QPushButton::clicked, this, &TFormDigitacao::ExcluirClick);
    connect(limpar_, &QPushButton::clicked, this, &TFormDigitacao::LimparClick);
    connect(sair_, &QPushButton::clicked, this, &TFormDigitacao::reject);
    // Needs incluir_ and excluir_ already created. The form opens with neither write possible.
    botoes(false, false);
    TecladoFormulario::instala(this);
}

void TFormDigitacao::botoes(bool incluir, bool excluir)
{
    incluir_->setEnabled(incluir);
    excluir_->setEnabled(excluir);
}

QComboBox* TFormDigitacao::usa_troca_de_empresa()
{
    troca_de_empresa_ = new TrocaDeEmpresa(this, [this] {
        // The company's data is re-read before the clearing, so limpa() already works on the new
        // company's lists.
        empresa_trocada();
        LimparClick();
    });
    return troca_de_empresa_->lista();
}

bool TFormDigitacao::documento_gravado() const { return excluir_->isEnabled(); }

bool TFormDigitacao::carrega_pela_chave()
{
    // Both buttons go off and the fields open before the read, so an incomplete key or a failed
    // read leaves no write possible and the key can still be typed. After that, true from
    // le_documento() gives Excluir and a read-only form, false gives Incluir and an open one.
    botoes(false, false);
    somente_leitura(false);
    std::optional<bool> gravado;
    if (!protegido([&] { gravado = le_documento(); }) || !gravado) return false;
    botoes(!*gravado, *gravado);
    somente_leitura(*gravado);
    return true;
}

QLabel* TFormDigitacao::usa_numero(const QString& legenda)
{
    legenda_do_numero_ = legenda;
    numero_ = new QLabel(this);
    numero_->setObjectName(u"numero"_s);
    // Position 0 comes before the stretch added in the constructor, so the number stands at the
    // left end and the buttons stay at the right.
    barra_->insertWidget(0, numero_);
    return numero_;
}

QWidget* TFormDigitacao::usa_painel_de_confirmacao(const QString& nome, const QString& titulo,
                                                   const QString& confirmar, const QString& cancelar)
{
    painel_ = new QGroupBox(titulo, corpo_);
    painel_->setObjectName(nome);
    auto* l = new QVBoxLayout(painel_);
    auto* conteudo = new QWidget(painel_);
    l->addWidget(conteudo, 1);
    auto* pe = new QHBoxLayout;
    botao_t_ = botao_de_processo(u"botao_t"_s, confirmar, painel_);
    botao_c_ = botao_de_processo(u"botao_c"_s, cancelar, painel_);
    pe->addStretch();
    pe->addWidget(botao_t_);
    pe->addWidget(botao_c_);
    l->addLayout(pe);
    painel_->hide();
    // Hidden but still in use: botoes() goes on setting its enabled state, and IncluirClick()
    // tests that state, not visibility.
    incluir_->hide();
    connect(botao_t_, &QPushButton::clicked, this, &TFormDigitacao::ConfirmaPainelClick);
    connect(botao_c_, &QPushButton::clicked, this, &TFormDigitacao::CancelaPainelClick);
    return conteudo;
}

void TFormDigitacao::abre_painel()
{
    if (!painel_ || painel_->isVisible()) return;
    if (!prepara_painel()) return;
    mostra_painel(true);
    botao_t_->setFocus();
}

void TFormDigitacao::ConfirmaPainelClick()
{
    // The field being typed in the panel finishes its exit and checks first.
    if (!painel_ || !painel_->isVisible() || !termina_digitacao(botao_t_)) return;
    // Closed before the write, so the disabled parts are enabled again when depois_da_escrita()
    // clears the form or moves the focus. After a refused write the panel therefore stays closed
    // and has to be opened again.
    mostra_painel(false);
    escreve(&TFormDigitacao::grava_inclusao);
}

void TFormDigitacao::CancelaPainelClick()
{
    if (painel_ && painel_->isVisible()) mostra_painel(false);
}

void TFormDigitacao::mostra_painel(bool sim)
{
    // What the panel disables it gives back as it was: a part the form had disabled stays so.
    if (sim) {
        // Direct children are enough, since disabling a widget also disables what is inside it.
        // For the same reason the loop skips any ancestor of the panel: disabling it would turn
        // off the panel's own buttons.
        QList<QWidget*> partes = corpo_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        if (troca_de_empresa_) partes << troca_de_empresa_->lista();
        for (QWidget* parte : partes) {
            if (parte == painel_ || parte->isAncestorOf(painel_) || !parte->isEnabled()) continue;
            parte->setEnabled(false);
            desativados_pelo_painel_ << parte;
        }
    } else {
        // The entries are QPointers, so a part destroyed while the panel was open reads as null
        // and is skipped.
        for (QWidget* parte : std::as_const(desativados_pelo_painel_))
            if (parte) parte->setEnabled(true);
        desativados_pelo_painel_.clear();
    }
    painel_->setVisible(sim);
}

void TFormDigitacao::IncluirClick()
{
    // The handler can be called without a click, so the button's state is tested here as well.
    if (!incluir_->isEnabled()) return;
    // The field's exit may refuse its value or turn the button off.
    if (!termina_digitacao(incluir_) || !incluir_->isEnabled() || !valida_inclusao() || !confirma(inclusao)) return;
    escreve(&TFormDigitacao::grava_inclusao);
}

void TFormDigitacao::ExcluirClick()
{
    if (!excluir_->isEnabled() || !valida_exclusao() || !confirma(exclusao)) return;
    escreve(&TFormDigitacao::grava_exclusao);
}

// Runs one write and what follows it. The member pointer names a virtual method, so the call
// reaches the concrete form's override. A failure caught by protegido() or a returned refusal
// leaves early, with the form's content and the last number untouched.
void TFormDigitacao::escreve(std::optional<QString> (TFormDigitacao::*grava)())
{
    // Reset so that a number left by an earlier save is not taken for this one's. If the last save
    // took 12 and this one reports none, ultimo_numero_ and the label stay at 12.
    numero_da_gravacao_ = 0;
    std::optional<QString> recusa;
    if (!protegido([&] { recusa = (this->*grava)(); })) return;
    if (recusa) {
        mostra_mensagem(*recusa);
        return;
    }
    if (grava == &TFormDigitacao::grava_inclusao) {
        if (numero_da_gravacao_ > 0) {
            ultimo_numero_ = numero_da_gravacao_;
            if (numero_) numero_->setText(legenda_do_numero_ + QString::number(ultimo_numero_));
        }
        // The document is stored whatever happens to its printing.
        protegido([&] { apos_gravacao(); });
    }
    depois_da_escrita();
}

void TFormDigitacao::LimparClick()
{
    // The panel goes first: limpa() may set the focus, and a widget still disabled by the panel
    // could not take it.
    if (painel_ && painel_->isVisible()) mostra_painel(false);
    botoes(false, false);
    limpa();
}

void TFormDigitacao::reject()
{
    // Closing is never refused; the form is left clean.
    LimparClick();
    // Comes after the clearing because this hides the dialog, and a panel inside a hidden dialog
    // no longer counts as visible: LimparClick() would then skip it and leave its parts disabled.
    QDialog::reject();
}

void TFormDigitacao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (troca_de_empresa_) troca_de_empresa_->atualiza();
    if (ativado_) return;
    // Set once, so reopening the same form does not run ativado() again. Waiting for the first
    // show lets the search below find the fields built by the concrete form's constructor.
    ativado_ = true;
    // Every typed field tells its exit handler which way it is left.
    for (TCampo* campo : findChildren<TCampo*>()) campo->installEventFilter(this);
    ativado();
}

void TFormDigitacao::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Back from another form: the company may have been switched there.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() && troca_de_empresa_)
        troca_de_empresa_->atualiza();
}

bool TFormDigitacao::eventFilter(QObject* watched, QEvent* event)
{
    // Seen before the field's own handling, which runs the exit; an exit the program runs later
    // (a look-up's hand-back) counts as forward.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(event)->reason();
        // Only Shift+Tab's reason and a mouse click count as backward or sideways. Tab, a focus
        // set by the program and a change of window all give true.
        saida_adiante_ = razao != Qt::BacktabFocusReason && razao != Qt::MouseFocusReason;
    } else if (event->type() == QEvent::FocusIn) {
        saida_adiante_ = true;
    }
    return QDialog::eventFilter(watched, event);
}
