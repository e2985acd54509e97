/*
 * Builds the employee form and binds its fields to one table, while the code itself goes through
 * chave(). Leaving the code runs codigo_confirmado(), which first finds out the employee's company
 * and switches the session if the user agrees, and only then lets chave_confirmada() carry on to
 * the read. That order matters because function codes are looked up in the session's company.
 * Condition and function are confirmed after a read, for their descriptions, and again in
 * valida().
 */
#include "registry/u_cad_funcionarios.h"
#include "common/db/db_error.h"
#include "common/fields/ttextedit.h"
#include "common/forms/campo_codigo.h"
#include "common/forms/protegido.h"
#include "common/message_service.h"
#include "common/session.h"
#include "registry/funcionarios.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Tcad_funcionarios::Tcad_funcionarios(QWidget* parent)
    : TFormCadastro(u"cad_funcionarios"_s, u"Cadastro de Funcionários"_s, parent)
{
    usa_troca_de_empresa();
    auto* layout = new QVBoxLayout(corpo());
    auto* identificacao = new QGroupBox(u" Identificação "_s, corpo());
    layout->addWidget(identificacao);
    auto* g = new QGridLayout(identificacao);

    // Fields are created in the order Enter walks through them.
    cod = new CampoCodigo({.nome = u"cod"_s, .largura = funcionarios::largura_codigo, .consulta = u"con_funcionarios"_s,
                           .coisas = u"Funcionários"_s},
                          identificacao);
    nom = new QLineEdit(identificacao);
    nom->setObjectName(u"nom"_s);
    nom->setMaxLength(40);
    nom->setMinimumWidth(320);
    ape = new QLineEdit(identificacao);
    ape->setObjectName(u"ape"_s);
    ape->setMaxLength(20);
    ape->setMinimumWidth(170);
    con = new CampoCodigo({.nome = u"con"_s, .largura = 2, .procura = funcionarios::condicao,
                           .mensagem = u"Condição não encontrada"_s, .nome_descricao = u"des_con"_s},
                          identificacao);
    // The function as the employee's company registers it: after following an employee of
    // another company the session is on that company.
    fun = new CampoCodigo({.nome = u"fun"_s, .largura = 3,
                           .procura = [](const QString& codigo) {
                               return funcionarios::funcao(Session::current().cod_empresa, codigo);
                           },
                           .mensagem = u"Função não encontrada"_s, .nome_descricao = u"des_fun"_s},
                          identificacao);
    cen = new TTextEdit(identificacao);
    cen->setObjectName(u"cen"_s);
    cen->setTag(-1);  // any character, zeros on the right
    cen->setMaxLength(funcionarios::largura_centro_custo);
    cen->setFixedWidth(12 * funcionarios::largura_centro_custo + 16);

    // Placing the widgets is separate from creating them, so the grid can be rearranged without
    // changing the path of the Enter key.
    auto* linha_codigo = new QHBoxLayout;
    linha_codigo->addWidget(cod->campo());
    linha_codigo->addWidget(cod->botao());
    linha_codigo->addStretch();
    const auto rotulo = [&](const QString& texto, int linha) { g->addWidget(new QLabel(texto, identificacao), linha, 0); };
    rotulo(u"Código:"_s, 0);
    g->addLayout(linha_codigo, 0, 1, 1, 2);
    rotulo(u"Nome:"_s, 1);
    g->addWidget(nom, 1, 1, 1, 2);
    rotulo(u"Apelido:"_s, 2);
    g->addWidget(ape, 2, 1, 1, 2, Qt::AlignLeft);
    rotulo(u"Condição:"_s, 3);
    g->addWidget(con->campo(), 3, 1);
    g->addWidget(con->descricao(), 3, 2);
    rotulo(u"Função:"_s, 4);
    g->addWidget(fun->campo(), 4, 1);
    g->addWidget(fun->descricao(), 4, 2);
    rotulo(u"Centro Custo:"_s, 5);
    g->addWidget(cen, 5, 1);
    layout->addStretch();

    define_tabela(funcionarios::tabela);
    vincula(nom, u"F_NOM"_s, vinculo::Tipo::Texto);
    vincula(ape, u"F_APE"_s, vinculo::Tipo::Texto);
    vincula(con->campo(), u"F_CON"_s, vinculo::Tipo::Codigo);
    vincula(fun->campo(), u"F_FUN"_s, vinculo::Tipo::Codigo);
    vincula(cen, u"F_CCU"_s, vinculo::Tipo::Codigo);

    connect(cod->campo(), &TCampo::saida, this, &Tcad_funcionarios::codigo_confirmado);
    define_campo_chave(cod->campo());
    define_ultimo_campo(cen);
}

// The code alone: it is unique across the companies, and a change or deletion never looks at
// the company.
vinculo::Valores Tcad_funcionarios::chave() const { return {{u"F_COD"_s, cod->campo()->text()}}; }

vinculo::Valores Tcad_funcionarios::extras_inclusao() const
{
    // Taken from the session when the extras are asked for, so a new employee belongs to the
    // company the session is on then, even after a switch.
    return funcionarios::extras_inclusao(Session::current().cod_empresa);
}

void Tcad_funcionarios::codigo_confirmado()
{
    // Switched off first so that both early returns below, after a failed query or a refused
    // switch, leave no action available for an unconfirmed code.
    botoes(false, false, false);
    std::optional<QString> empresa;
    // An empty code skips the query and goes on to chave_confirmada() with no company to compare.
    if (!cod->campo()->vazio() && !protegido([&] { empresa = funcionarios::empresa_do_funcionario(cod->campo()->text()); }))
        return;
    // No value means no company was found for the code, so it goes on in the current one. With the
    // session on company 01, an employee of 02 brings up the question and one of 01 does not.
    if (empresa && *empresa != Session::current().cod_empresa) {
        const QString pergunta = u"Funcionário pertence a empresa "_s + *empresa + u" Confirme !"_s;
        if (!MessageService::instance().ask(MessageService::Kind::Warning, pergunta)) {
            cod->campo()->clear();
            cod->campo()->devolveFoco();
            return;
        }
        // Done before the record is read, or the function would be looked up in the company being
        // left.
        troca_empresa(*empresa);
    }
    chave_confirmada();
}

bool Tcad_funcionarios::le_registro()
{
    if (!le_vinculados()) return false;
    // Called for the descriptions; the results are ignored so that a stored code that is no longer
    // found does not keep the record from showing.
    con->confirma();
    fun->confirma();
    return true;
}

// Stops at the first code refused, so fun is not checked until con is accepted.
bool Tcad_funcionarios::valida()
{
    // A code typed but never confirmed (a shortcut pressed in the field) is checked here.
    return con->confirma() && fun->confirma();
}
