#include "common/forms/form_processo.h"
#include "common/fields/tdataedit.h"
#include "common/forms/controles_de_processo.h"
#include "common/forms/moldura_de_formulario.h"
#include "common/forms/protegido.h"
#include "common/forms/teclado.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QList>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The form's controls a user could act on, off for the length of a run (all but the one that
// stops it), then back on with the focus where it was. Those the form had turned off stay off.
class ControlesDesligados {
public:
    ControlesDesligados(QWidget* form, QWidget* fica_ligado)
    {
        if (QWidget* foco = QApplication::focusWidget(); foco && form->isAncestorOf(foco)) foco_ = foco;
        // A parent comes before its children: children of a control turned off here are then off
        // through it and come back with it.
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (w == fica_ligado || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus) continue;
            w->setEnabled(false);
            desligados_ << w;
        }
    }
    ~ControlesDesligados()
    {
        for (const QPointer<QWidget>& w : desligados_)
            if (w) w->setEnabled(true);
        if (foco_ && foco_->isEnabled()) foco_->setFocus();
    }
    ControlesDesligados(const ControlesDesligados&) = delete;
    ControlesDesligados& operator=(const ControlesDesligados&) = delete;

private:
    QPointer<QWidget> foco_;
    QList<QPointer<QWidget>> desligados_;
};

}  // namespace

TFormProcesso::TFormProcesso(const QString& nome, const QString& titulo, const Botoes& botoes, QWidget* parent)
    : QDialog(parent), limpa_ao_fechar_(botoes.limpa_ao_fechar)
{
    const MolduraDeFormulario moldura = monta_moldura(this, nome, titulo);
    corpo_ = new QVBoxLayout(moldura.corpo);
    corpo_->setContentsMargins(0, 0, 0, 0);
    barra_ = barra_de_progresso(botoes.barra, this);

    moldura.barra->addStretch();
    processar_ = botao_da_barra(this, moldura.barra, botoes.processar, botoes.texto_processar, true);
    processar_->setEnabled(false);
    if (botoes.limpar) {
        QPushButton* limpar = botao_da_barra(this, moldura.barra, u"Limpar"_s, u"&Limpar"_s, botoes.sair_com_tab);
        connect(limpar, &QPushButton::clicked, this, &TFormProcesso::limpa);
    }
    sair_ = botao_da_barra(this, moldura.barra, botoes.sair, botoes.texto_sair, botoes.sair_com_tab);

    connect(processar_, &QPushButton::clicked, this, &TFormProcesso::processarClick);
    connect(sair_, &QPushButton::clicked, this, &QDialog::reject);
    TecladoFormulario::instala(this);
}

TDataEdit* TFormProcesso::campo_de_data(const QString& nome, int tag)
{
    auto* data = new TDataEdit(this);
    data->setObjectName(nome);
    data->setTag(tag);
    data->setFixedWidth(90);
    return data;
}

void TFormProcesso::processarClick()
{
    if (rodando_ || !processar_->isEnabled()) return;
    processa();
}

void TFormProcesso::atualiza_botao() { processar_->setEnabled(!rodando_ && pronto()); }

void TFormProcesso::confere_ao_sair(TCampo* campo, bool ao_botao)
{
    connect(campo, &TCampo::saida, this, [this, ao_botao] {
        atualiza_botao();
        if (ao_botao && processar_->isEnabled()) processar_->setFocus();
    });
}

void TFormProcesso::interrompe()
{
    if (rodando_) interrompido_ = true;
}

void TFormProcesso::esvazia_barra()
{
    barra_->setRange(0, 1);
    barra_->setValue(0);
}

bool TFormProcesso::executa(const std::function<void(const ProgressoNaBarra& progresso)>& trabalho)
{
    esvazia_barra();
    rodando_ = true;
    interrompido_ = false;
    bool parado = false;
    bool ok = false;
    {
        const ControlesDesligados desligados(this, sair_);
        const ProgressoNaBarra progresso(barra_, [this] { return interrompido_; });
        ok = protegido([&] {
            try {
                trabalho(progresso);
            } catch (const ProcessoInterrompido&) {
                parado = true;
            }
        });
        rodando_ = false;
    }
    atualiza_botao();
    if (ok && !parado) return true;
    // Nothing of the run was kept.
    esvazia_barra();
    return false;
}

void TFormProcesso::limpa()
{
    limpa_campos();
    esvazia_barra();
    atualiza_botao();
    if (primeiro_campo_) primeiro_campo_->setFocus();
}

void TFormProcesso::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Opened, not restored from an icon.
    if (event->spontaneous()) return;
    if (!ao_abrir()) {
        // Closed once shown: the modal loop that shows it has not started yet.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    atualiza_botao();
    if (primeiro_campo_) primeiro_campo_->setFocus();
}

void TFormProcesso::done(int resultado)
{
    // Esc, the exit button or the window's close while a run goes on stop the run, not the form.
    if (rodando_) {
        interrompe();
        return;
    }
    if (limpa_ao_fechar_) limpa();
    QDialog::done(resultado);
}
