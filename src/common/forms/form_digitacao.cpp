#include "common/forms/form_digitacao.h"
#include "common/db/db_error.h"
#include "common/fields/campo.h"
#include "common/forms/fim_da_digitacao.h"
#include "common/forms/moldura_de_formulario.h"
#include "common/forms/protegido.h"
#include "common/forms/teclado.h"
#include "common/forms/troca_de_empresa.h"
#include "common/generic.h"
#include "common/message_service.h"
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFormDigitacao::TFormDigitacao(const QString& nome, const QString& titulo, QWidget* parent) : QDialog(parent)
{
    const MolduraDeFormulario moldura = monta_moldura(this, nome, titulo);
    corpo_ = moldura.corpo;
    QHBoxLayout* barra = moldura.barra;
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
        empresa_trocada();
        LimparClick();
    });
    return troca_de_empresa_->lista();
}

void TFormDigitacao::IncluirClick()
{
    if (!incluir_->isEnabled()) return;
    // The field's exit may refuse its value or turn the button off.
    if (!termina_digitacao(incluir_) || !incluir_->isEnabled() || !valida_inclusao() || !confirma(inclusao)) return;
    escreve(&TFormDigitacao::grava_inclusao);
}

void TFormDigitacao::ExcluirClick()
{
    if (!excluir_->isEnabled() || !confirma(exclusao)) return;
    escreve(&TFormDigitacao::grava_exclusao);
}

void TFormDigitacao::escreve(std::optional<QString> (TFormDigitacao::*grava)())
{
    std::optional<QString> recusa;
    if (!protegido([&] { recusa = (this->*grava)(); })) return;
    if (recusa) {
        mostra_mensagem(*recusa);
        return;
    }
    LimparClick();
}

void TFormDigitacao::LimparClick()
{
    botoes(false, false);
    limpa();
}

void TFormDigitacao::reject()
{
    // Closing is never refused; the form is left clean.
    LimparClick();
    QDialog::reject();
}

void TFormDigitacao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (troca_de_empresa_) troca_de_empresa_->atualiza();
    if (ativado_) return;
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
        saida_adiante_ = razao != Qt::BacktabFocusReason && razao != Qt::MouseFocusReason;
    } else if (event->type() == QEvent::FocusIn) {
        saida_adiante_ = true;
    }
    return QDialog::eventFilter(watched, event);
}
