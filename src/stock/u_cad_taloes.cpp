/*
 * Edits the types of ticket book through the table binding of the base form: each field is tied to
 * a column, and the series code serves as the key. What is added here are the checks before saving
 * and deleting. Both ask the ledger whether the series already has books, and a failed query
 * blocks the operation just as a refusal does.
 */
#include "stock/u_cad_taloes.h"
#include "common/db/db_error.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/campo_codigo.h"
#include "common/forms/protegido.h"
#include "common/message_service.h"
#include "stock/taloes.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

Tcad_taloes::Tcad_taloes(QWidget* parent)
    : TFormCadastro(u"cad_taloes"_s, u"Cadastro de Talões de Passagem"_s, parent)
{
    QWidget* c = corpo();
    // Unlike the two group fields it has no look-up function or not-found message: the code is
    // this form's own key and may be a new one.
    tal = new CampoCodigo({.nome = u"tal"_s, .largura = 2, .consulta = u"con_taloes"_s, .coisas = u"Talões de Passagem"_s}, c);
    tal->botao()->setObjectName(u"BitBtn3"_s);
    des = new QLineEdit(c);
    des->setObjectName(u"des"_s);
    des->setMaxLength(20);
    des->setMinimumWidth(180);
    agl = new CampoCodigo({.nome = u"agl"_s, .largura = 2, .procura = taloes::agrupador_de_linhas,
                           .mensagem = u"Agrupador de Linha não encontrado"_s, .consulta = u"con_ag_linhas"_s,
                           .coisas = u"Agrupadores de Linhas"_s, .letra = u"B"_s}, c);
    agl->botao()->setObjectName(u"SpeedButton1"_s);
    ags = new CampoCodigo({.nome = u"ags"_s, .largura = 2, .procura = taloes::agrupador_de_secoes,
                           .mensagem = u"Agrupador de Seção não encontrado"_s, .consulta = u"con_ag_secoes"_s,
                           .coisas = u"Agrupadores de Seções"_s, .letra = u"B"_s}, c);
    ags->botao()->setObjectName(u"SpeedButton2"_s);
    qtd = new TIntEdit(c);
    qtd->setObjectName(u"qtd"_s);
    qtd->setFixedWidth(70);

    auto* grade = new QGridLayout(c);
    // Puts caption, field and optional search button in the first three grid columns; the stretch
    // on column 3 keeps them together on the left.
    const auto linha = [&](int r, const QString& legenda, QWidget* campo, QWidget* botao = nullptr) {
        grade->addWidget(new QLabel(legenda, c), r, 0);
        grade->addWidget(campo, r, 1, Qt::AlignLeft);
        if (botao) grade->addWidget(botao, r, 2, Qt::AlignLeft);
    };
    linha(0, u"Código:"_s, tal->campo(), tal->botao());
    linha(1, u"Descrição:"_s, des);
    linha(2, u"Agrupador de Linha:"_s, agl->campo(), agl->botao());
    linha(3, u"Agrupador de Seção:"_s, ags->campo(), ags->botao());
    linha(4, u"Bilhetes por talão:"_s, qtd);
    grade->setColumnStretch(3, 1);

    define_tabela(taloes::tabela);
    // T_COD is not bound here because it reaches the base form through chave().
    vincula(des, u"T_DES"_s, vinculo::Tipo::Texto);
    vincula(agl->campo(), u"T_AGL"_s, vinculo::Tipo::Codigo);
    vincula(ags->campo(), u"T_AGS"_s, vinculo::Tipo::Codigo);
    vincula(qtd, u"T_QTD"_s, vinculo::Tipo::Inteiro);
    connect(tal->campo(), &TCampo::saida, this, &TFormCadastro::chave_confirmada);
    define_campo_chave(tal->campo());
    define_ultimo_campo(qtd);
}

vinculo::Valores Tcad_taloes::chave() const { return {{u"T_COD"_s, tal->campo()->text()}}; }

bool Tcad_taloes::valida()
{
    // The same limit on inclusion and change: the ledger follows 100 tickets per book.
    if (!taloes::quantidade_valida(qtd->Value())) {
        mostra_mensagem(taloes::mensagem_quantidade);
        qtd->setFocus();
        return false;
    }
    // Evaluation stops at the first failure, so the ledger is queried only after both groups have
    // been confirmed.
    return agl->confirma() && ags->confirma() && quantidade_pode_mudar();
}

bool Tcad_taloes::quantidade_pode_mudar()
{
    // An enabled Alterar button is taken as the sign that a stored record is being changed; on
    // inclusion the quantity is free within its limit.
    const bool alteracao = Alterar()->isEnabled();
    bool muda = false;
    // Only a change to T_QTD matters: a new description or group is accepted even when the series
    // has books.
    for (const auto& [coluna, valor] : campos().alterados()) muda = muda || coluna == u"T_QTD";
    if (!alteracao || !muda) return true;
    bool com_estoque = false;
    // If the query fails, com_estoque still holds its initial false, which would read as no books.
    // The result of protegido is therefore tested first and the save is refused.
    if (!protegido([&] { com_estoque = taloes::tem_talao_no_razao(tal->campo()->text()); })) return false;
    if (!com_estoque) return true;
    mostra_mensagem(taloes::mensagem_quantidade_com_estoque);
    qtd->setFocus();
    return false;
}

bool Tcad_taloes::pode_excluir()
{
    bool com_estoque = false;
    // As in quantidade_pode_mudar, a failed query refuses the deletion instead of passing for a
    // series without books.
    if (!protegido([&] { com_estoque = taloes::tem_talao_no_razao(tal->campo()->text()); })) return false;
    if (com_estoque) mostra_mensagem(taloes::mensagem_com_estoque);
    return !com_estoque;
}
