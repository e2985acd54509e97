#include "common/forms/campo_codigo.h"
#include "common/db/db_error.h"
#include "common/fields/ttextedit.h"
#include "common/forms/form_consulta.h"
#include "common/forms/formularios.h"
#include "common/forms/protegido.h"
#include "common/generic.h"
#include "common/message_service.h"
#include "common/session.h"
#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <QLabel>
#include <QToolButton>

using namespace Qt::StringLiterals;

CampoCodigo::CampoCodigo(const Definicao& definicao, QWidget* pai) : QObject(pai), def_(definicao)
{
    campo_ = new TTextEdit(pai);
    campo_->setObjectName(def_.nome);
    campo_->setTag(def_.tag);
    campo_->setMaxLength(def_.largura);
    campo_->setPreenchimento(def_.preenche);
    campo_->setFixedWidth(12 * def_.largura + 16);
    if (!def_.consulta.isEmpty()) {
        botao_ = new QToolButton(pai);
        botao_->setObjectName(def_.nome_botao);
        botao_->setText(u"?"_s);
        botao_->setToolTip(u"Consulta "_s + def_.coisas);
        botao_->setFocusPolicy(Qt::NoFocus);
        connect(botao_, &QToolButton::clicked, this, [this] {
            if (def_.letra.isEmpty()) return escolhe_na_consulta();
            Session::current().retorno_consulta = def_.letra;
            abre_formulario(def_.consulta, campo_->window());
        });
    }
    if (!def_.nome_descricao.isEmpty()) {
        descricao_ = new QLabel(pai);
        descricao_->setObjectName(def_.nome_descricao);
        descricao_->setProperty("descricao", true);  // emptied with the form
        descricao_->setFrameShape(QFrame::Panel);
        descricao_->setFrameShadow(QFrame::Sunken);
        descricao_->setMinimumWidth(170);
    }
    connect(campo_, &TCampo::saida, this, [this] {
        if (confirma()) emit confirmado();
    });
}

void CampoCodigo::escolhe_na_consulta()
{
    Session::current().retorno_consulta.clear();
    QPointer<QDialog> consulta = cria_formulario(def_.consulta, campo_->window());
    if (!consulta) return;
    consulta->exec();
    auto* lista = qobject_cast<TFormConsulta*>(consulta.data());
    const QString codigo = lista ? lista->codigo_selecionado().trimmed() : QString();
    delete consulta.data();
    if (codigo.size() > def_.largura) {
        mostra_mensagem(
            u"O código %1 tem mais de %2 caracteres e não cabe neste campo."_s.arg(codigo).arg(def_.largura));
        campo_->devolveFoco();
        return;
    }
    campo_->setText(codigo);
    campo_->esqueceLido();
    // On to the next control, as Enter would: leaving a field being typed runs its exit; a field
    // without the focus runs it first (and keeps the focus away when it refused the code).
    const auto adiante = [this] {
        for (QWidget* w = campo_->nextInFocusChain(); w && w != campo_; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(campo_->window())) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    };
    if (codigo.isEmpty()) {
        campo_->executaSaida();
    } else if (campo_->hasFocus()) {
        adiante();
    } else {
        campo_->executaSaida();
        if (!campo_->vazio()) adiante();
    }
}

bool CampoCodigo::confirma()
{
    if (descricao_) descricao_->clear();
    if (campo_->vazio() || !def_.procura) return true;
    // Also called on saving for a code typed and never left: complete it as the exit would (a
    // stored code is left as it was read).
    if (def_.preenche && def_.tag >= 0 && campo_->mudouDesdeLido())
        campo_->setText(completa_zeros(campo_->text().trimmed(), def_.largura));
    std::optional<QString> achada;
    if (!protegido([&] { achada = def_.procura(campo_->text()); })) return false;
    if (achada) {
        if (descricao_) descricao_->setText(*achada);
        return true;
    }
    // A stored code is shown as it is, even one no longer found: only a code the user typed is judged.
    if (!campo_->mudouDesdeLido()) return true;
    if (def_.aviso) mostra_aviso(def_.mensagem);
    else mostra_mensagem(def_.mensagem);
    campo_->clear();
    campo_->devolveFoco();
    return false;
}
