/*
 * Connects the fields of the request form to the functions of requerimentos, which read, judge,
 * store and delete the record under the current company. The key is the date plus the requesting
 * employee: leaving either field looks the request up, fills the other fields and sets the
 * buttons. Saving first validates, then gathers the fields into one Requerimento. The total is
 * derived from the first and last numbers and is never typed.
 */
#include "stock/u_cad_requerimento.h"
#include "common/fields/tdataedit.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/campo_codigo.h"
#include "common/forms/linhas_de_campos.h"
#include "common/forms/protegido.h"
#include "common/message_service.h"
#include "common/report/forms/janela_visualizacao.h"
#include "common/session.h"
#include "stock/u_qr_requerimento.h"
#include <QGridLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {
// Shared by the requester and the responsible person, which differ only in object names. The
// company is read inside the lambda, so each look-up uses the one current at that moment.
CampoCodigo::Definicao funcionario(const QString& nome, const QString& descricao)
{
    return {.nome = nome,
            .largura = requerimentos::largura_funcionario,
            .procura = [](const QString& codigo) { return requerimentos::nome_do_funcionario(empresa_atual(), codigo); },
            .mensagem = u"Matrícula não encontrada"_s,
            .nome_descricao = descricao};
}
}  // namespace

Tcad_requerimento::Tcad_requerimento(QWidget* parent)
    : TFormCadastro(u"cad_requerimento"_s, u"Requerimento de Pre-Impresso"_s, parent)
{
    sem_alteracao();
    LinhasDeCampos linhas(corpo());
    // Fields are created in the order Enter walks through them.
    LinhasDeCampos identificacao = linhas.grupo(u" Identificação "_s, {.nome = u"identificacao"_s, .na_coluna = 0});
    dat = identificacao.campo<TDataEdit>({.nome = u"dat"_s, .rotulo = u"Data:"_s, .largura_fixa = 90});
    sol = identificacao.codigo(funcionario(u"sol"_s, u"des_sol"_s), {.rotulo = u"Solicitante:"_s});
    identificacao.grade()->setColumnStretch(3, 1);

    LinhasDeCampos solicitado =
        linhas.grupo(u" Pre-Impresso Solicitado "_s, {.nome = u"solicitado"_s, .na_coluna = 0});
    qtd = solicitado.campo<TIntEdit>({.nome = u"qtd"_s, .rotulo = u"Quantidade:"_s,
                                      .caracteres = requerimentos::digitos, .largura_fixa = 90});
    solicitado.grade()->setColumnStretch(2, 1);

    LinhasDeCampos envio = linhas.grupo(u" Envio "_s, {.nome = u"envio"_s, .na_coluna = 0});
    ini = envio.campo<TIntEdit>({.nome = u"ini"_s, .rotulo = u"Iniciante:"_s, .caracteres = requerimentos::digitos,
                                 .largura_fixa = 90});
    fin = envio.campo<TIntEdit>({.nome = u"fin"_s, .rotulo = u"Encerrante:"_s, .caracteres = requerimentos::digitos,
                                 .largura_fixa = 90});
    tot = envio.campo<TIntEdit>({.nome = u"tot"_s, .rotulo = u"Total:"_s, .caracteres = requerimentos::digitos,
                                 .largura_fixa = 90});
    // Filled by calcula_total or from the stored record, so it refuses typing and stays out of the
    // focus order.
    tot->setReadOnly(true);
    tot->setFocusPolicy(Qt::NoFocus);
    // A request not sent yet has no sending date.
    env = envio.campo<TDataEdit>({.nome = u"env"_s, .rotulo = u"Data de Envio:"_s, .tag = 1, .largura_fixa = 90});
    res = envio.codigo(funcionario(u"res"_s, u"des_res"_s), {.rotulo = u"Responsável:"_s});
    envio.grade()->setColumnStretch(3, 1);

    imprimir = botao_extra(u"imprimir"_s, u"&Imprimir"_s);

    connect(dat, &TCampo::saida, this, &Tcad_requerimento::data_confirmada);
    // After the employee's own check (an unknown code is cleared by then), found or not.
    connect(sol->campo(), &TCampo::saida, this, &Tcad_requerimento::data_confirmada);
    // Either end can change the total, so both recalculate it on exit.
    connect(ini, &TCampo::saida, this, &Tcad_requerimento::calcula_total);
    connect(fin, &TCampo::saida, this, &Tcad_requerimento::calcula_total);
    connect(imprimir, &QPushButton::clicked, this, &Tcad_requerimento::imprimirClick);
    define_campo_chave(dat);
    define_ultimo_campo(res->campo());
}

// The key is complete only with a valid date and a requester; with one of them missing there is
// nothing to look up yet.
bool Tcad_requerimento::chave_vazia() const { return !dat->data().isValid() || sol->campo()->vazio(); }

void Tcad_requerimento::data_confirmada()
{
    // Has to run first: it settles the buttons, and Imprimir then copies the state of Excluir, so
    // that only a stored request can be printed. Confirming the responsible employee comes last
    // because the look-up has just filled in that code, and its name still has to be shown.
    chave_confirmada();
    imprimir->setEnabled(Excluir()->isEnabled());
    res->confirma();
}

void Tcad_requerimento::calcula_total() { tot->setValue(requerimentos::total_enviado(ini->Value(), fin->Value())); }

requerimentos::Requerimento Tcad_requerimento::requerimento() const
{
    // The values are positional and must follow the member order of Requerimento. The total is
    // worked out again from the two ends instead of being read from the field, so it agrees with
    // them even if no exit has run.
    return {dat->data(),
            sol->campo()->text(),
            qtd->Value(),
            env->data(),
            res->campo()->text(),
            ini->Value(),
            fin->Value(),
            requerimentos::total_enviado(ini->Value(), fin->Value())};
}

bool Tcad_requerimento::le_registro()
{
    const auto r = requerimentos::le(empresa_atual(), dat->data(), sol->campo()->text());
    // When there is no such request the fields are left as they are.
    if (!r) return false;
    qtd->setValue(r->quantidade);
    env->setData(r->envio);
    res->campo()->setText(r->responsavel);
    // Comes after setText, once the field holds the stored code; limpa_extra makes the opposite
    // call.
    res->campo()->guardaLido();
    ini->setValue(r->iniciante);
    fin->setValue(r->encerrante);
    // Shows the total as stored; it is recalculated when either end is left or on validation.
    tot->setValue(r->total);
    return true;
}

bool Tcad_requerimento::valida()
{
    // An employee typed but never confirmed (a shortcut pressed in the field) is checked here.
    if (!sol->confirma() || !res->confirma()) return false;
    // A shortcut can start the save while the cursor is still in one of the ends, before its exit
    // has updated the total on screen.
    calcula_total();
    const auto recusa = requerimentos::recusa(requerimento());
    if (!recusa) return true;
    // The refusal names the field at fault: the cursor goes to the last number for "fin" and to
    // the first number for anything else.
    mostra_mensagem(recusa->mensagem);
    (recusa->campo == u"fin"_s ? fin : ini)->setFocus();
    return false;
}

void Tcad_requerimento::grava_inclusao() { requerimentos::inclui(empresa_atual(), requerimento()); }

void Tcad_requerimento::grava_exclusao()
{
    // Date and requester are enough to identify the record, so the other fields play no part.
    requerimentos::exclui(empresa_atual(), dat->data(), sol->campo()->text());
}

void Tcad_requerimento::limpa_extra()
{
    // A cleared form has no stored request behind it, so printing waits until data_confirmada
    // finds one.
    imprimir->setEnabled(false);
    res->campo()->esqueceLido();
}

void Tcad_requerimento::imprimirClick()
{
    // The method is public and can be called without a click, so the button's state is tested here
    // too.
    if (!imprimir->isEnabled()) return;
    // Declared outside the guarded block because the preview's lambda keeps a reference to it;
    // exec returns before the sheet goes out of scope.
    Tqr_requerimento folha(dat->data(), sol->campo()->text());
    protegido([&] {
        JanelaVisualizacao janela([&folha] { return folha.gera(); }, this);
        janela.exec();
    });
}
