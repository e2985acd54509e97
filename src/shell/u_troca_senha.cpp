/*
 * Lets the session's user replace their password, comparing what is typed in the form that is
 * stored. mostra_usuario reads the user and keeps the code and stored password, which TrocarClick
 * later needs. TrocarClick checks the fields against that copy, then has troca_senha_do_usuario do
 * the change, whose answer can still be a refusal. Refusals of what was typed go through recusa,
 * and success updates the session before the dialog closes.
 */
#include "shell/u_troca_senha.h"
#include "common/fields/ttextedit.h"
#include "common/forms/fim_da_digitacao.h"
#include "common/forms/linhas_de_campos.h"
#include "common/forms/moldura_de_formulario.h"
#include "common/forms/protegido.h"
#include "common/forms/teclado.h"
#include "common/generic.h"
#include "common/message_service.h"
#include "common/session.h"
#include "shell/login.h"
#include "shell/senha_usuario.h"
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Used both when the copy held by the form does not match and when the change itself is refused.
const QString texto_senha_nao_confere = u"Atenção !  Sua senha não Confere."_s;
}

TT_troca_senha::TT_troca_senha(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    const MolduraDeFormulario moldura = monta_moldura(this, u"troca_senha"_s, u"Troca de Senha"_s);
    auto* corpo = new QVBoxLayout(moldura.corpo);
    auto* titulo = new QLabel(u"TROCA  DE  SENHA"_s, moldura.corpo);
    titulo->setObjectName(u"titulo"_s);
    titulo->setAlignment(Qt::AlignCenter);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titulo->setFont(f);
    corpo->addWidget(titulo);

    LinhasDeCampos linhas(moldura.corpo);
    auto texto = [&](const QString& nome, const QString& rotulo) {
        auto* c = linhas.campo<TTextEdit>({.nome = nome, .rotulo = rotulo, .caracteres = 10, .tag = 1, .largura_fixa = 110});
        c->setPreenchimento(false);
        c->setMaiusculas(true);
        return c;
    };
    usu_ = texto(u"usu"_s, u"Usuário:"_s);
    // The logged user's own: shown, never typed.
    usu_->setReadOnly(true);
    usu_->setFocusPolicy(Qt::NoFocus);
    des_usu_ = linhas.painel({.nome = u"des_usu"_s, .largura_minima = 260, .na_linha = LinhasDeCampos::mesma, .na_coluna = 2});
    sen_ = texto(u"sen"_s, u"Senha Atual:"_s);
    sen1_ = texto(u"sen1"_s, u"Nova Senha:"_s);
    sen2_ = texto(u"sen2"_s, u"Confirme a Senha:"_s);
    for (TTextEdit* c : {sen_, sen1_, sen2_}) {
        c->setEchoMode(QLineEdit::Password);
        connect(c, &TTextEdit::saida, this, [this, c] { senhaExit(c); });
    }

    trocar_ = botao_da_barra(this, moldura.barra, u"Trocar"_s, u"&Trocar"_s, true);
    QPushButton* limpar = botao_da_barra(this, moldura.barra, u"Limpar"_s, u"&Limpar"_s, false);
    QPushButton* fim = botao_da_barra(this, moldura.barra, u"Fim"_s, u"&Sair"_s, false);
    connect(trocar_, &QPushButton::clicked, this, &TT_troca_senha::TrocarClick);
    connect(limpar, &QPushButton::clicked, this, &TT_troca_senha::LimparClick);
    connect(fim, &QPushButton::clicked, this, &QDialog::reject);

    TecladoFormulario::instala(this);
    mostra_usuario();
    sen_->setFocus();
}

// Name, stored password and button are reset first, so each early exit leaves Trocar disabled and
// no data of an earlier reading.
void TT_troca_senha::mostra_usuario()
{
    des_usu_->clear();
    senha_usuario_.clear();
    trocar_->setEnabled(false);
    const QString codigo = Session::current().cod_usuario.trimmed();
    // An empty code stays empty instead of becoming ten blanks, or the isEmpty test below would
    // not stop the reading. "ANA" becomes "ANA" and seven blanks.
    codigo_ = codigo.isEmpty() ? QString() : completa_brancos(codigo, 10);
    usu_->setText(codigo_);
    if (codigo_.isEmpty()) return;
    protegido([&] {
        const auto usuario = le_usuario(codigo_);
        // Leaves just the lambda; Trocar stays disabled because it is enabled in the last step
        // alone.
        if (!usuario) return;
        if (!usuario->liberado) {
            mostra_aviso(u"Atenção !  Usuário não encontra-se liberado para acesso"_s);
            return;
        }
        des_usu_->setText(usuario->nome);
        senha_usuario_ = usuario->senha;
        trocar_->setEnabled(true);
    });
}

// Rewrites the field in the stored form when it is left. TrocarClick converts the text again, so
// it relies on a second conversion changing nothing.
void TT_troca_senha::senhaExit(TTextEdit* campo) { campo->setText(senha_na_forma_gravada(campo->text())); }

// The list must not be empty, because its first field receives the focus. Fields left out of it
// keep what was typed.
void TT_troca_senha::recusa(const QString& mensagem, std::initializer_list<TTextEdit*> limpar)
{
    mostra_aviso(mensagem);
    for (TTextEdit* c : limpar) c->clear();
    (*limpar.begin())->setFocus();
}

void TT_troca_senha::TrocarClick()
{
    // This method is public and can be called without the button, so the disabled state is tested
    // here too.
    if (!trocar_->isEnabled() || !termina_digitacao(trocar_)) return;
    // The tests run in order and stop at the first refusal: with a wrong current password and
    // differing new ones, just the current one is cleared and the new ones stay.
    if (senha_na_forma_gravada(sen_->text()) != senha_usuario_) return recusa(texto_senha_nao_confere, {sen_});
    if (senha_na_forma_gravada(sen1_->text()) != senha_na_forma_gravada(sen2_->text()))
        return recusa(u"Atenção !  Confirmação Senha divergente."_s, {sen1_, sen2_});
    if (!senha_nova_aceitavel(sen1_->text()))
        return recusa(u"Atenção !  Informe a nova senha: em branco ou só zeros não é aceita."_s, {sen1_, sen2_});
    TrocaDeSenha resultado{};
    // When protegido returns false the dialog stays open, with the typed text and the session
    // unchanged.
    if (!protegido([&] { resultado = troca_senha_do_usuario(codigo_, sen_->text(), sen1_->text()); })) return;
    if (resultado != TrocaDeSenha::Trocada) {
        // The stored password changed since the form read it (another workstation).
        mostra_usuario();
        return recusa(texto_senha_nao_confere, {sen_});
    }
    // The session keeps the logged user's stored password.
    Session::current().senha_usuario = senha_na_forma_gravada(sen1_->text());
    mostra_informacao(u"Senha alterada com sucesso !"_s);
    accept();
}

// Also reads the user again, so a password or release changed since the form opened is picked up.
void TT_troca_senha::LimparClick()
{
    for (TTextEdit* c : {sen_, sen1_, sen2_}) c->clear();
    mostra_usuario();
    sen_->setFocus();
}
