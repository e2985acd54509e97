#include "registry/u_cad_agentes.h"
#include "common/db/db_error.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/campo_codigo.h"
#include "common/forms/protegido.h"
#include "common/generic.h"
#include "common/message_service.h"
#include "common/session.h"
#include "registry/agentes.h"
#include "registry/funcionarios.h"
#include "registry/plano_de_contas.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLabel* rotulo(const QString& texto, QWidget* pai) { return new QLabel(texto, pai); }

QLineEdit* texto(const QString& nome, int largura, QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMaxLength(largura);
    return e;
}

std::optional<QString> usuario(const QString& codigo)
{
    return agentes::usuario_existe(codigo) ? std::optional<QString>(QString()) : std::nullopt;
}

}  // namespace

Tcad_agentes::Tcad_agentes(QWidget* parent)
    : TFormCadastro(u"cad_agentes"_s, u"Cadastro de Bilheterias e Agências"_s, parent)
{
    // Created in this order so that Enter walks the fields the way the pages show them.
    monta_cadastro(adiciona_pagina(u"cadastro"_s, u" Cadastro"_s));
    monta_importacao(adiciona_pagina(u"importacao"_s, u"Importação"_s));

    connect(cod->campo(), &TCampo::saida, this, &TFormCadastro::chave_confirmada);
    define_campo_chave(cod->campo());
    define_ultimo_campo(srvp);
    vincula_campos();
}

void Tcad_agentes::monta_cadastro(QWidget* pagina)
{
    auto* l = new QVBoxLayout(pagina);
    auto* identificacao = new QGroupBox(u" Identificação "_s, pagina);
    auto* g = new QGridLayout(identificacao);
    cod = new CampoCodigo({.nome = u"cod"_s, .largura = agentes::largura_codigo, .consulta = u"con_agentes"_s,
                           .coisas = u"Bilheterias e Agências"_s},
                          identificacao);
    cod->botao()->setObjectName(u"BitBtn3"_s);
    nom = texto(u"nom"_s, agentes::largura_nome, identificacao);
    t1 = new QRadioButton(u"Bilheteria"_s, identificacao);
    t1->setObjectName(u"t1"_s);
    t2 = new QRadioButton(u"Agência"_s, identificacao);
    t2->setObjectName(u"t2"_s);
    t1a = new CampoCodigo({.nome = u"t1a"_s, .largura = agentes::largura_codigo, .procura = funcionarios::nome,
                           .mensagem = u"Funcionário não encontrado !"_s, .nome_descricao = u"t1c"_s,
                           .consulta = u"con_funcionarios"_s, .coisas = u"Funcionários"_s, .letra = u"B"_s},
                          identificacao);
    t1a->botao()->setObjectName(u"t1b"_s);
    t2a = texto(u"t2a"_s, agentes::largura_nome, identificacao);
    t2b = texto(u"t2b"_s, agentes::largura_documento, identificacao);

    g->addWidget(rotulo(u"Código:"_s, identificacao), 0, 0);
    g->addWidget(cod->campo(), 0, 1);
    g->addWidget(cod->botao(), 0, 2, Qt::AlignLeft);
    g->addWidget(rotulo(u"Nome:"_s, identificacao), 1, 0);
    g->addWidget(nom, 1, 1, 1, 4);
    g->addWidget(t1, 2, 1);
    g->addWidget(t2, 2, 3);
    g->addWidget(rotulo(u"Responsável:"_s, identificacao), 3, 0);
    g->addWidget(t1a->campo(), 3, 1);
    g->addWidget(t1a->botao(), 3, 2, Qt::AlignLeft);
    g->addWidget(t1a->descricao(), 3, 3, 1, 2);
    g->addWidget(rotulo(u"Responsábel:"_s, identificacao), 4, 0);
    g->addWidget(t2a, 4, 1, 1, 4);
    g->addWidget(rotulo(u"Documento:"_s, identificacao), 5, 0);
    g->addWidget(t2b, 5, 1, 1, 3);
    g->setColumnStretch(4, 1);
    l->addWidget(identificacao);
    l->addStretch();

    // Each type uses its own fields for the person responsible.
    connect(t1, &QRadioButton::toggled, this, [this](bool bilheteria) {
        t1a->campo()->setEnabled(bilheteria);
        t1a->botao()->setEnabled(bilheteria);
        t2a->setEnabled(!bilheteria);
        t2b->setEnabled(!bilheteria);
    });
    t1->setChecked(true);
    t2a->setEnabled(false);
    t2b->setEnabled(false);
}

void Tcad_agentes::adiciona_conta(const QString& texto_rotulo, const QString& nome, const QString& botao,
                                  const QString& marca, bool despesa)
{
    auto* grupo = paginas()->findChild<QGroupBox*>(u"contas"_s);
    auto* g = static_cast<QGridLayout*>(grupo->layout());
    auto* campo = new TTextEdit(grupo);
    campo->setObjectName(nome);
    campo->setMaxLength(agentes::largura_conta);
    campo->setFixedWidth(64);
    auto* b = new QToolButton(grupo);
    b->setObjectName(botao);
    b->setText(u"?"_s);
    b->setToolTip(u"Consulta Contas"_s);
    b->setFocusPolicy(Qt::NoFocus);
    // The look-up offers the accounts of this kind of field and hands the choice to it by name.
    connect(b, &QToolButton::clicked, this, [this, nome] { abre_consulta(u"con_contas"_s, u"A"_s, nome); });
    auto* sn = new QCheckBox(grupo);
    sn->setObjectName(marca);
    const int linha = g->rowCount();
    g->addWidget(rotulo(texto_rotulo, grupo), linha, 0);
    g->addWidget(campo, linha, 1);
    g->addWidget(b, linha, 2);
    g->addWidget(sn, linha, 3);
    const Conta conta{campo, sn, despesa};
    contas_ << conta;
    connect(campo, &TCampo::saida, this, [this, conta] { confere_conta(conta); });
}

void Tcad_agentes::monta_importacao(QWidget* pagina)
{
    auto* l = new QVBoxLayout(pagina);
    auto* contas = new QGroupBox(u" Associação de Contas "_s, pagina);
    contas->setObjectName(u"contas"_s);
    auto* gc = new QGridLayout(contas);
    struct Linha {
        const char* rotulo;
        const char* campo;
        const char* botao;
        const char* marca;
    };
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
    l->addWidget(contas);
    for (const Linha& linha : linhas) {
        const QString campo = QString::fromLatin1(linha.campo);
        adiciona_conta(QString::fromUtf8(linha.rotulo), campo, QString::fromLatin1(linha.botao), QString::fromLatin1(linha.marca), campo.startsWith(u"des"_s));
    }
    gc->setColumnStretch(4, 1);

    auto* associacao = new QGroupBox(u" Associação "_s, pagina);
    auto* ga = new QGridLayout(associacao);
    banco = new CampoCodigo({.nome = u"banco"_s, .largura = agentes::largura_banco, .nome_descricao = u"des_ban"_s},
                            associacao);
    // No bank look-up exists: the button is shown, as the users know it, but does nothing.
    auto* consulta_bancos = new QToolButton(associacao);
    consulta_bancos->setText(u"?"_s);
    consulta_bancos->setToolTip(u"Consulta Bancos"_s);
    consulta_bancos->setFocusPolicy(Qt::NoFocus);
    consulta_bancos->setEnabled(false);
    connect(banco, &CampoCodigo::confirmado, this, &Tcad_agentes::confere_banco);
    usu = new CampoCodigo({.nome = u"usu"_s, .largura = agentes::largura_usuario, .tag = 1, .preenche = false,
                           .procura = usuario, .mensagem = u"Usuário não encontrado"_s},
                          associacao);
    usu->campo()->setMaiusculas(true);
    srvp = new TIntEdit(associacao);
    srvp->setObjectName(u"srvp"_s);
    srvp->setMaxLength(agentes::digitos_srvp);
    srvp->setDisplayFormat(u"0"_s);
    srvp->setMaximumWidth(90);
    ga->addWidget(rotulo(u"Banco:"_s, associacao), 0, 0);
    ga->addWidget(banco->campo(), 0, 1);
    ga->addWidget(consulta_bancos, 0, 2);
    ga->addWidget(banco->descricao(), 0, 3);
    ga->addWidget(rotulo(u"Usuário:"_s, associacao), 1, 0);
    ga->addWidget(usu->campo(), 1, 1, 1, 3, Qt::AlignLeft);
    ga->addWidget(rotulo(u"Código no SRVP:"_s, associacao), 2, 0);
    ga->addWidget(srvp, 2, 1);
    ga->setColumnStretch(4, 1);
    l->addWidget(associacao);
    l->addStretch();
}

void Tcad_agentes::vincula_campos()
{
    using T = vinculo::Tipo;
    define_tabela(agentes::tabela);
    vincula(nom, u"A_DES"_s, T::Texto);
    vincula(t1a->campo(), u"A_FUN"_s, T::Codigo);
    vincula(t2a, u"A_NOM"_s, T::Texto);
    vincula(t2b, u"A_DOC"_s, T::Texto);
    // Columns P_REC1..P_REC4, P_DES1..P_DES9 and their flags P_SN1..P_SN13 bear the fields' names.
    for (const Conta& c : std::as_const(contas_)) {
        vincula(c.campo, u"P_"_s + c.campo->objectName().toUpper(), T::Codigo);
        vincula(c.marca, u"P_"_s + c.marca->objectName().toUpper(), T::Marca);
    }
    vincula(banco->campo(), u"P_BANCO"_s, T::Codigo);
    // Kept blank-padded like the user codes themselves, so that other forms compare them as they are.
    vincula(usu->campo(), u"P_USUARIO"_s, T::Texto, {.para_banco = [](const QVariant& v) {
                return QVariant(v.toString().trimmed().isEmpty() ? QString()
                                                                 : completa_brancos(v.toString(), agentes::largura_usuario));
            }});
    vincula(srvp, u"A_SRVP"_s, T::Inteiro);
}

vinculo::Valores Tcad_agentes::chave() const { return {{u"A_COD"_s, cod->campo()->text()}}; }

vinculo::Valores Tcad_agentes::extras_inclusao() const { return {{u"A_TIP"_s, tipo()}}; }

QString Tcad_agentes::tipo() const { return t1->isChecked() ? agentes::bilheteria : agentes::agencia; }

void Tcad_agentes::mostra_tipo(const QString& tipo) { (tipo == agentes::bilheteria ? t1 : t2)->setChecked(true); }

bool Tcad_agentes::le_registro()
{
    // The type is read with the bound columns; the radios show it.
    QList<vinculo::Coluna> colunas = campos().colunas();
    colunas << vinculo::Coluna{u"A_TIP"_s, vinculo::Tipo::Texto};
    const auto linha = vinculo::le(agentes::tabela, colunas, chave());
    if (!linha) return false;
    tipo_guardado_ = linha->value(u"A_TIP"_s).toString();
    mostra_tipo(agentes::tipo_lido(tipo_guardado_));
    campos().mostra(*linha);
    // Descriptions only: what is stored is shown even when this company would not accept it.
    t1a->confirma();
    confere_banco();
    return true;
}

vinculo::Valores Tcad_agentes::extras_alteracao() const
{
    // A type other than "B" or "A" is written back as the agency it was shown as.
    if (tipo() == tipo_guardado_) return {};
    return {{u"A_TIP"_s, tipo()}};
}

void Tcad_agentes::confere_conta(const Conta& conta)
{
    if (conta.campo->vazio() || !conta.campo->mudouDesdeLido()) return;
    QString recusa;
    if (!protegido([&] { recusa = plano_de_contas::recusa(conta.campo->text(), conta.despesa); })) return;
    if (recusa.isEmpty()) return;
    mostra_mensagem(recusa);
    conta.campo->clear();
    conta.campo->devolveFoco();
}

void Tcad_agentes::confere_banco()
{
    TTextEdit* campo = banco->campo();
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
