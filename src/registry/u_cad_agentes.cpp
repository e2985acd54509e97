/*
 * Builds the entry form for ticket offices and agencies on two pages and ties its fields to the
 * columns of one table. Leaving the code field confirms the key; le_registro() then reads the
 * bound columns plus the type, sets the radios and looks up the descriptions. The type has no
 * bound control, so it travels through tipo(), mostra_tipo() and the two extras methods. Account
 * and bank codes are checked when the user leaves them, and mudouDesdeLido() tells a typed value
 * from a stored one.
 */
#include "registry/u_cad_agentes.h"
#include "common/db/db_error.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/campo_codigo.h"
#include "common/forms/linhas_de_campos.h"
#include "common/forms/protegido.h"
#include "common/generic.h"
#include "common/message_service.h"
#include "common/session.h"
#include "registry/agentes.h"
#include "registry/funcionarios.h"
#include "registry/plano_de_contas.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> usuario(const QString& codigo)
{
    // An empty string means the user exists but has no description to show; nullopt is what
    // reports the code as not found.
    return agentes::usuario_existe(codigo) ? std::optional<QString>(QString()) : std::nullopt;
}

}  // namespace

Tcad_agentes::Tcad_agentes(QWidget* parent)
    : TFormCadastro(u"cad_agentes"_s, u"Cadastro de Bilheterias e Agências"_s, parent)
{
    define_tabela(agentes::tabela);
    // Created in this order so that Enter walks the fields the way the pages show them.
    monta_cadastro(adiciona_pagina(u"cadastro"_s, u" Cadastro"_s));
    monta_importacao(adiciona_pagina(u"importacao"_s, u"Importação"_s));

    connect(cod->campo(), &TCampo::saida, this, &TFormCadastro::chave_confirmada);
    define_campo_chave(cod->campo());
    // srvp is set by monta_importacao() and cod by monta_cadastro(), so these registrations must
    // stay below the building of the pages.
    define_ultimo_campo(srvp);
}

void Tcad_agentes::monta_cadastro(QWidget* pagina)
{
    LinhasDeCampos cadastro(pagina, &campos());
    LinhasDeCampos id = cadastro.grupo(u" Identificação "_s, {.na_coluna = 0});
    cadastro.grade()->setRowStretch(1, 1);
    cod = id.codigo({.nome = u"cod"_s, .largura = agentes::largura_codigo, .consulta = u"con_agentes"_s,
                     .coisas = u"Bilheterias e Agências"_s, .nome_botao = u"BitBtn3"_s},
                    {.rotulo = u"Código:"_s});
    id.campo<QLineEdit>({.nome = u"nom"_s, .rotulo = u"Nome:"_s, .caracteres = agentes::largura_nome, .colunas = 4},
                        {.coluna = u"A_DES"_s});
    t1 = id.campo<QRadioButton>({.nome = u"t1"_s, .texto = u"Bilheteria"_s});
    t2 = id.campo<QRadioButton>(
        {.nome = u"t2"_s, .texto = u"Agência"_s, .na_linha = LinhasDeCampos::mesma, .na_coluna = 3});
    t1a = id.codigo({.nome = u"t1a"_s, .largura = agentes::largura_codigo, .procura = funcionarios::nome,
                     .mensagem = u"Funcionário não encontrado !"_s, .nome_descricao = u"t1c"_s,
                     .consulta = u"con_funcionarios"_s, .coisas = u"Funcionários"_s, .letra = u"B"_s,
                     .nome_botao = u"t1b"_s},
                    {.rotulo = u"Responsável:"_s, .colunas = 2}, {.coluna = u"A_FUN"_s});
    t2a = id.campo<QLineEdit>(
        {.nome = u"t2a"_s, .rotulo = u"Responsábel:"_s, .caracteres = agentes::largura_nome, .colunas = 4},
        {.coluna = u"A_NOM"_s});
    t2b = id.campo<QLineEdit>(
        {.nome = u"t2b"_s, .rotulo = u"Documento:"_s, .caracteres = agentes::largura_documento, .colunas = 3},
        {.coluna = u"A_DOC"_s});
    id.grade()->setColumnStretch(4, 1);

    // Each type uses its own fields for the person responsible.
    connect(t1, &QRadioButton::toggled, this, [this](bool bilheteria) {
        // Only t1 is watched: the radios exclude each other, so choosing t2 unchecks t1 and
        // arrives here as false. The look-up button follows its field, or a disabled employee code
        // could still be filled through it.
        t1a->campo()->setEnabled(bilheteria);
        t1a->botao()->setEnabled(bilheteria);
        t2a->setEnabled(!bilheteria);
        t2b->setEnabled(!bilheteria);
    });
    // Set after the connect so that the change from unchecked runs the handler; the two lines
    // below set the same state directly.
    t1->setChecked(true);
    t2a->setEnabled(false);
    t2b->setEnabled(false);
}

void Tcad_agentes::adiciona_conta(LinhasDeCampos& contas, const QString& rotulo, const QString& nome,
                                  const QString& botao, const QString& marca)
{
    // Columns P_REC1..P_REC4, P_DES1..P_DES9 and their flags P_SN1..P_SN13 bear the fields' names.
    auto* campo = contas.campo<TTextEdit>(
        {.nome = nome, .rotulo = rotulo, .caracteres = agentes::largura_conta, .largura_fixa = 64},
        {.coluna = u"P_"_s + nome.toUpper()});
    auto* b = contas.campo<QToolButton>({.nome = botao, .texto = u"?"_s, .dica = u"Consulta Contas"_s,
                                         .na_linha = LinhasDeCampos::mesma, .na_coluna = 2});
    // The look-up offers the accounts of this kind of field and hands the choice to it by name.
    connect(b, &QToolButton::clicked, this, [this, nome] { abre_consulta(u"con_contas"_s, u"A"_s, nome); });
    auto* sn = contas.campo<QCheckBox>({.nome = marca, .na_linha = LinhasDeCampos::mesma, .na_coluna = 3},
                                       {.coluna = u"P_"_s + marca.toUpper()});
    // The name prefix decides the kind of account: des9 gives despesa true, rec1 gives false, and
    // confere_conta() passes that on to the chart of accounts. A new field must keep to this
    // naming, as its column is derived from the name too: rec1 is stored in P_REC1.
    const Conta conta{campo, sn, nome.startsWith(u"des"_s)};
    contas_ << conta;
    // The lambda holds its own copy of the three members, because a reference into contas_ would
    // dangle once a later append reallocates the list.
    connect(campo, &TCampo::saida, this, [this, conta] { confere_conta(conta); });
}

void Tcad_agentes::monta_importacao(QWidget* pagina)
{
    LinhasDeCampos importacao(pagina, &campos());
    LinhasDeCampos contas = importacao.grupo(u" Associação de Contas "_s, {.nome = u"contas"_s, .na_coluna = 0});
    struct Linha {
        const char* rotulo;
        const char* campo;
        const char* botao;
        const char* marca;
    };
    // The order here is the order on the page and of the Enter key, so des9 comes right after
    // des1. Labels hold accents and are decoded as UTF-8; the names are plain ASCII.
    const Linha linhas[] = {
        {"Passagem Vendida em Bilheteria:", "rec1", "r1", "sn1"},
        {"Passagem Vendida em Trânsito:", "rec2", "r2", "sn2"},
        {"Passagem Vendida no Talão...:", "rec3", "r3", "sn3"},
        {"Outras Entradas:", "rec4", "r4", "sn4"},
        {"Cartões de Crédito:", "des1", "d1", "sn5"},
        {"Cartões de Débito", "des9", "d9", "sn13"},
        {"Taxa de Embarque CDT:", "des2", "d2", "sn6"},
        {"Vale Transporte:", "des3", "d3", "sn7"},
        {"Cancelamentos e Anulações:", "des4", "d4", "sn8"},
        {"Cancelamentos (Passagem Recolhida):", "des5", "d5", "sn9"},
        {"Requisição:", "des6", "d6", "sn10"},
        {"Pedágio:", "des7", "d7", "sn11"},
        {"Comissão de Motorista:", "des8", "d8", "sn12"},
    };
    for (const Linha& linha : linhas)
        adiciona_conta(contas, QString::fromUtf8(linha.rotulo), QString::fromLatin1(linha.campo),
                       QString::fromLatin1(linha.botao), QString::fromLatin1(linha.marca));
    contas.grade()->setColumnStretch(4, 1);

    LinhasDeCampos associacao = importacao.grupo(u" Associação "_s, {.na_coluna = 0});
    importacao.grade()->setRowStretch(2, 1);
    // No look-up function is passed here, so the description is filled by confere_banco(), which
    // runs on confirmado and after a read.
    banco = associacao.codigo({.nome = u"banco"_s, .largura = agentes::largura_banco, .nome_descricao = u"des_ban"_s},
                              {.rotulo = u"Banco:"_s}, {.coluna = u"P_BANCO"_s});
    // No bank look-up exists: the button is shown, as the users know it, but does nothing.
    auto* consulta_bancos = associacao.campo<QToolButton>(
        {.texto = u"?"_s, .dica = u"Consulta Bancos"_s, .na_linha = LinhasDeCampos::mesma, .na_coluna = 2});
    consulta_bancos->setEnabled(false);
    connect(banco, &CampoCodigo::confirmado, this, &Tcad_agentes::confere_banco);
    // Kept blank-padded like the user codes themselves, so that other forms compare them as they are.
    const auto usuario_guardado = [](const QVariant& v) {
        // Blanks alone become a null string, not a full width of spaces. If the width were 10, a
        // code of three characters would be padded with seven blanks.
        const QString codigo = v.toString();
        return QVariant(codigo.trimmed().isEmpty() ? QString() : completa_brancos(codigo, agentes::largura_usuario));
    };
    CampoCodigo* usu = associacao.codigo({.nome = u"usu"_s, .largura = agentes::largura_usuario, .tag = 1,
                                          .preenche = false, .procura = usuario,
                                          .mensagem = u"Usuário não encontrado"_s},
                                         {.rotulo = u"Usuário:"_s, .colunas = 3, .alinhamento = Qt::AlignLeft},
                                         {.coluna = u"P_USUARIO"_s, .para_banco = usuario_guardado});
    usu->campo()->setMaiusculas(true);
    srvp = associacao.campo<TIntEdit>({.nome = u"srvp"_s, .rotulo = u"Código no SRVP:"_s,
                                       .caracteres = agentes::digitos_srvp, .mascara = u"0"_s, .largura_maxima = 90},
                                      {.coluna = u"A_SRVP"_s});
    associacao.grade()->setColumnStretch(4, 1);
}

vinculo::Valores Tcad_agentes::chave() const { return {{u"A_COD"_s, cod->campo()->text()}}; }

// No control is bound to A_TIP, so a new record gets its type here; without it the insert would
// leave the column out.
vinculo::Valores Tcad_agentes::extras_inclusao() const { return {{u"A_TIP"_s, tipo()}}; }

QString Tcad_agentes::tipo() const { return t1->isChecked() ? agentes::bilheteria : agentes::agencia; }

void Tcad_agentes::mostra_tipo(const QString& tipo) { (tipo == agentes::bilheteria ? t1 : t2)->setChecked(true); }

bool Tcad_agentes::le_registro()
{
    // The type is read with the bound columns; the radios show it.
    QList<vinculo::Coluna> colunas = campos().colunas();
    colunas << vinculo::Coluna{u"A_TIP"_s, vinculo::Tipo::Texto};
    const auto linha = vinculo::le(agentes::tabela, colunas, chave());
    // Leaves before anything on the form is touched, so an unknown code alters neither the fields
    // nor tipo_guardado_.
    if (!linha) return false;
    // Kept raw, before tipo_lido() turns it into a type the radios can show; extras_alteracao()
    // compares against this value.
    tipo_guardado_ = linha->value(u"A_TIP"_s).toString();
    mostra_tipo(agentes::tipo_lido(tipo_guardado_));
    campos().mostra(*linha);
    // Descriptions only: what is stored is shown even when this company would not accept it.
    t1a->confirma();
    // Must follow campos().mostra(): the bank field then holds the value just read and counts as
    // unchanged, so a bank refused for this company loses only its description and is not cleared.
    confere_banco();
    return true;
}

// A stored "B" with t1 still checked gives no extra column; the same record switched to t2 adds
// A_TIP with agentes::agencia.
vinculo::Valores Tcad_agentes::extras_alteracao() const
{
    // A type other than "B" or "A" is written back as the agency it was shown as.
    if (tipo() == tipo_guardado_) return {};
    return {{u"A_TIP"_s, tipo()}};
}

void Tcad_agentes::confere_conta(const Conta& conta)
{
    // An unchanged account is not checked again, so one already stored stays even if the chart of
    // accounts would now refuse it.
    if (conta.campo->vazio() || !conta.campo->mudouDesdeLido()) return;
    QString recusa;
    // A failed query gives no verdict: the typed account stays in the field and nothing is
    // cleared.
    if (!protegido([&] { recusa = plano_de_contas::recusa(conta.campo->text(), conta.despesa); })) return;
    if (recusa.isEmpty()) return;
    mostra_mensagem(recusa);
    conta.campo->clear();
    conta.campo->devolveFoco();
}

void Tcad_agentes::confere_banco()
{
    TTextEdit* campo = banco->campo();
    // Emptied before any return, so an empty field, a failed query or a refused bank never shows
    // the previous bank's name.
    banco->descricao()->clear();
    if (campo->vazio()) return;
    agentes::Verificacao v;
    if (!protegido([&] { v = agentes::verifica_banco(campo->text(), Session::current().cod_empresa); })) return;
    if (v.aceita()) {
        banco->descricao()->setText(v.descricao);
        return;
    }
    // A bank stored for another company stays as it is; only a bank the user typed is refused.
    if (!campo->mudouDesdeLido()) return;
    mostra_mensagem(v.recusa);
    campo->clear();
    campo->devolveFoco();
}
