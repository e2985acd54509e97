#include "trips/u_cad_parametros.h"
#include "common/db/db_error.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/campo_codigo.h"
#include "common/forms/protegido.h"
#include "common/generic.h"
#include "common/message_service.h"
#include "common/session.h"
#include "stock/taloes.h"
#include "registry/funcionarios.h"
#include "registry/plano_de_contas.h"
#include "trips/parametros.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
QLineEdit* texto(QWidget* pai, const QString& nome, int largura)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMaxLength(largura);
    e->setMinimumWidth(std::min(6 * largura, 360));
    return e;
}

TIntEdit* porta(QWidget* pai, const QString& nome)
{
    auto* p = new TIntEdit(pai);
    p->setObjectName(nome);
    p->setMaxLength(3);
    p->setFixedWidth(50);
    return p;
}
}

Tcad_parametros::Tcad_parametros(QWidget* parent) : TFormCadastro(u"cad_parametros"_s, u"Cadastro de Parâmetros"_s, parent)
{
    adiciona_pagina(u"mapa"_s, u"Mapa de Viagem"_s, pagina_mapa());
    adiciona_pagina(u"contas"_s, u"Contas"_s, pagina_contas());
    outros = adiciona_pagina(u"outros"_s, u"Outros"_s, pagina_outros());
    adiciona_pagina(u"email"_s, u"Email"_s, pagina_email());

    define_tabela(parametros::tabela);
    for (int i = 0; i < d.size(); ++i) vincula(d[i], u"P_D%1"_s.arg(i + 1, 2, 10, QChar(u'0')), vinculo::Tipo::Marca);
    vincula(res->campo(), u"P_RES"_s, vinculo::Tipo::Codigo);
    vincula(op1, u"P_OP1"_s, vinculo::Tipo::Marca);
    vincula(op2, u"P_OP2"_s, vinculo::Tipo::Marca);
    // Checked on a new row.
    vincula(op3, u"P_OP3"_s, vinculo::Tipo::Marca, {.inicial = true});
    vincula(ser_a, u"P_SER_A"_s, vinculo::Tipo::Lista);
    for (int i = 0; i < rec.size(); ++i) vincula(rec[i], u"P_REC%1"_s.arg(i + 1), vinculo::Tipo::Codigo);
    for (int i = 0; i < des.size(); ++i) vincula(des[i], u"P_DES%1"_s.arg(i + 1), vinculo::Tipo::Codigo);
    vincula(ser1, u"E_SER1"_s, vinculo::Tipo::Texto);
    vincula(porta1, u"E_PORTA1"_s, vinculo::Tipo::Inteiro);
    vincula(ser6, u"E_SER6"_s, vinculo::Tipo::Texto);
    vincula(porta2, u"E_PORTA2"_s, vinculo::Tipo::Inteiro);
    vincula(ser2, u"E_SER2"_s, vinculo::Tipo::Texto);
    vincula(ser3, u"E_SER3"_s, vinculo::Tipo::Texto);
    // The password is kept protected and never shown: a stored one shows as the marker, which
    // keeps it while untouched; a typed one replaces it (protected in valida()).
    vincula(ser4, u"E_SER4"_s, vinculo::Tipo::Texto,
            {.para_banco = [this](const QVariant& v) -> QVariant {
                 const QString mostrado = v.toString();
                 if (mostrado.isEmpty()) return QString();
                 if (mostrado == marcador_senha && !senha_guardada_.isEmpty()) return senha_guardada_;
                 return senha_nova_;
             },
             .do_banco = [this](const QVariant& v) -> QVariant {
                 senha_guardada_ = v.toString().trimmed();
                 return senha_guardada_.isEmpty() ? QString() : marcador_senha;
             }});
    vincula(ser5, u"E_SER5"_s, vinculo::Tipo::Marca);
    for (int i = 0; i < msg.size(); ++i) vincula(msg[i], u"C_MSG%1"_s.arg(i + 1), vinculo::Tipo::Texto);
    vincula(end_email, u"E_MAIL"_s, vinculo::Tipo::Texto);

    // One button: it includes or changes the row, then the form closes.
    Incluir()->hide();
    Excluir()->hide();
    if (auto* limpar = findChild<QPushButton*>(u"Limpar"_s)) limpar->hide();
    connect(Alterar(), &QPushButton::clicked, this, [this] {
        // A successful write clears the form, which leaves the button off.
        if (!Alterar()->isEnabled()) accept();
    });
    define_ultimo_campo(end_email);
}

QCheckBox* Tcad_parametros::marca(QWidget* pai, const QString& nome, const QString& legenda)
{
    auto* c = new QCheckBox(legenda, pai);
    c->setObjectName(nome);
    return c;
}

QWidget* Tcad_parametros::pagina_mapa()
{
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    const auto grupo = [&](const QString& titulo, int de, const QStringList& legendas) {
        auto* g = new QGroupBox(titulo, p);
        auto* l = new QVBoxLayout(g);
        for (int i = 0; i < legendas.size(); ++i) {
            d << marca(g, u"d%1"_s.arg(de + i, 2, 10, QChar(u'0')), legendas[i]);
            l->addWidget(d.last());
        }
        v->addWidget(g);
    };
    const QStringList fechamento = {u"Digita quantidade de passagens vendidas"_s, u"Digita encerrantes de talão de passagem"_s,
                                    u"Os encerrantes serão digitados por seção"_s};
    grupo(u" Fechamento de Agências "_s, 1, fechamento);
    grupo(u" Fechamento de Estrada "_s, 4, fechamento);
    grupo(u" Quanto a digitação do Mapa... "_s, 7, {u"Informa número do Serviço"_s});
    v->addStretch();
    return p;
}

QWidget* Tcad_parametros::pagina_contas()
{
    auto* p = new QWidget;
    auto* g = new QGroupBox(u" Associação de Contas "_s, p);
    (new QVBoxLayout(p))->addWidget(g);
    auto* grade = new QGridLayout(g);
    const QStringList receitas = {u"Passagem Vendida em Bilheteria:"_s, u"Passagem Vendida em Trânsito:"_s,
                                  u"Passagem Vendida no Talão...:"_s, u"Outras Entradas:"_s};
    const QStringList despesas = {u"Cartões de Crédito:"_s, u"Taxa de Embarque CDT:"_s, u"Vale Transporte:"_s,
                                  u"Cancelamentos e Anulações:"_s, u"Cancelamentos (Passagem Recolhida):"_s,
                                  u"Requisição:"_s, u"Pedágio:"_s, u"Comissão de Motorista:"_s};
    const auto conta = [&](const QString& nome, const QString& legenda, bool despesa) {
        auto* c = new TTextEdit(g);
        c->setObjectName(nome);
        c->setMaxLength(4);
        c->setFixedWidth(64);
        connect(c, &TCampo::saida, this, [this, c, despesa] { confirma_conta(c, despesa); });
        // The account buttons have no action.
        auto* ajuda = new QToolButton(g);
        ajuda->setText(u"?"_s);
        ajuda->setFocusPolicy(Qt::NoFocus);
        b << marca(g, u"b%1"_s.arg(b.size() + 1), u"Bloqueado"_s);
        const int r = b.size() - 1;
        grade->addWidget(new QLabel(legenda, g), r, 0);
        grade->addWidget(c, r, 1);
        grade->addWidget(ajuda, r, 2);
        grade->addWidget(b.last(), r, 3);
        return c;
    };
    for (int i = 0; i < receitas.size(); ++i) rec << conta(u"rec%1"_s.arg(i + 1), receitas[i], false);
    for (int i = 0; i < despesas.size(); ++i) des << conta(u"des%1"_s.arg(i + 1), despesas[i], true);
    grade->setColumnStretch(4, 1);
    return p;
}

QWidget* Tcad_parametros::pagina_outros()
{
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    auto* gr = new QGroupBox(u" Responsável pelo Estoque de Talões "_s, p);
    auto* lr = new QGridLayout(gr);
    res = new CampoCodigo({.nome = u"res"_s, .largura = 6, .procura = funcionarios::nome,
                           .mensagem = u"Responsável não encontrado !"_s, .nome_descricao = u"des_res"_s,
                           .consulta = u"con_funcionarios"_s, .coisas = u"Funcionários"_s, .letra = u"H"_s},
                          gr);
    res->botao()->setObjectName(u"t1b"_s);
    lr->addWidget(new QLabel(u"Responsável:"_s, gr), 0, 0);
    lr->addWidget(res->campo(), 0, 1);
    lr->addWidget(res->botao(), 0, 2);
    lr->addWidget(res->descricao(), 0, 3);
    lr->setColumnStretch(3, 1);
    v->addWidget(gr);

    auto* gi = new QGroupBox(u" Importação SRVP (Movimento de Vendas) "_s, p);
    auto* li = new QGridLayout(gi);
    op1 = marca(gi, u"op1"_s, u"Rejeitar registro quando Nº do Veículo não encontrado"_s);
    op2 = marca(gi, u"op2"_s, u"Rejeitar registro quando Nº do Bilhete de Passagem não encontrado"_s);
    op3 = marca(gi, u"op3"_s, u"Gravar Importação"_s);
    op3->setChecked(true);
    ser_a = new QComboBox(gi);
    ser_a->setObjectName(u"ser_a"_s);
    li->addWidget(op1, 0, 0, 1, 2);
    li->addWidget(op2, 1, 0, 1, 2);
    li->addWidget(op3, 2, 0, 1, 2);
    li->addWidget(new QLabel(u"Série utilizada na venda de Passagem de Bilheteria:"_s, gi), 3, 0);
    li->addWidget(ser_a, 3, 1, Qt::AlignLeft);
    v->addWidget(gi);
    v->addStretch();
    return p;
}

QWidget* Tcad_parametros::pagina_email()
{
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    auto* gs = new QGroupBox(u" Configurações do Servidor de Email "_s, p);
    auto* ls = new QGridLayout(gs);
    ser1 = texto(gs, u"ser1"_s, 50);
    porta1 = porta(gs, u"porta1"_s);
    ser6 = texto(gs, u"ser6"_s, 50);
    porta2 = porta(gs, u"porta2"_s);
    ser2 = texto(gs, u"ser2"_s, 50);
    ser3 = texto(gs, u"ser3"_s, 30);
    ser4 = texto(gs, u"ser4"_s, 20);
    ser4->setEchoMode(QLineEdit::Password);
    ser5 = marca(gs, u"ser5"_s, u"Servidor requer autenticação"_s);
    ls->addWidget(new QLabel(u"Email de saída (SMTP):"_s, gs), 0, 0);
    ls->addWidget(ser1, 0, 1);
    ls->addWidget(new QLabel(u"Porta:"_s, gs), 0, 2);
    ls->addWidget(porta1, 0, 3);
    ls->addWidget(new QLabel(u"Email de Entrada (POP3):"_s, gs), 1, 0);
    ls->addWidget(ser6, 1, 1);
    ls->addWidget(new QLabel(u"Porta:"_s, gs), 1, 2);
    ls->addWidget(porta2, 1, 3);
    ls->addWidget(new QLabel(u"Conta de email:"_s, gs), 2, 0);
    ls->addWidget(ser2, 2, 1);
    ls->addWidget(new QLabel(u"Nome do Usuário:"_s, gs), 3, 0);
    ls->addWidget(ser3, 3, 1);
    ls->addWidget(new QLabel(u"Senha:"_s, gs), 4, 0);
    ls->addWidget(ser4, 4, 1, Qt::AlignLeft);
    ls->addWidget(ser5, 5, 1);
    v->addWidget(gs);

    auto* gm = new QGroupBox(u" Corpo da Mensagem "_s, p);
    auto* lm = new QVBoxLayout(gm);
    for (int i = 1; i <= 8; ++i) {
        msg << texto(gm, u"msg%1"_s.arg(i), 100);
        lm->addWidget(msg.last());
    }
    v->addWidget(gm);

    auto* ge = new QGroupBox(u" E-mail da Empresa "_s, p);
    auto* le = new QGridLayout(ge);
    end_email = texto(ge, u"end_email"_s, 100);
    le->addWidget(new QLabel(u"Endereço:"_s, ge), 0, 0);
    le->addWidget(end_email, 0, 1);
    v->addWidget(ge);
    return p;
}

vinculo::Valores Tcad_parametros::chave() const { return {{u"P_EMP"_s, Session::current().cod_empresa}}; }

vinculo::Valores Tcad_parametros::extras_inclusao() const { return {{u"P_BLOQ"_s, bloqueios()}}; }

QString Tcad_parametros::bloqueios() const
{
    QList<bool> marcados;
    for (const QCheckBox* c : b) marcados << c->isChecked();
    return parametros::bloqueios(marcados);
}

void Tcad_parametros::preenche_series()
{
    ser_a->clear();
    for (const taloes::Serie& s : taloes::series()) ser_a->addItem(s.codigo);
    ser_a->setCurrentIndex(ser_a->count() > 0 ? 0 : -1);
}

void Tcad_parametros::ativado()
{
    // Read once per opening: coming back from a look-up or a message keeps what is being typed.
    if (lido_) return;
    preenche_series();
    existe_ = le_vinculados();
    if (existe_) {
        bloqueios_lidos_ = parametros::le_bloqueios(Session::current().cod_empresa);
        for (int i = 0; i < b.size(); ++i) b[i]->setChecked(parametros::bloqueado(bloqueios_lidos_, i + 1));
        // The name of the responsible, without a message.
        const QString codigo = res->campo()->text().trimmed();
        res->descricao()->setText(codigo.isEmpty() ? QString() : funcionarios::nome(codigo).value_or(QString()));
    }
    Alterar()->setText(existe_ ? u"&Alterar"_s : u"&Incluir"_s);
    botoes(false, false, true);
    lido_ = true;
}

bool Tcad_parametros::confirma_conta(TTextEdit* campo, bool despesa)
{
    if (campo->vazio()) return true;
    campo->setText(completa_zeros(campo->text().trimmed(), 4));
    QString recusa;
    if (!protegido([&] { recusa = plano_de_contas::recusa(campo->text(), despesa); })) return false;
    if (recusa.isEmpty()) return true;
    mostra_mensagem(recusa);
    campo->clear();
    campo->devolveFoco();
    return false;
}

bool Tcad_parametros::valida()
{
    // Codes typed and never left get the check of their exit.
    for (TTextEdit* c : rec)
        if (!confirma_conta(c, false)) return false;
    for (TTextEdit* c : des)
        if (!confirma_conta(c, true)) return false;
    if (!res->confirma()) {
        paginas()->setCurrentWidget(outros);
        return false;
    }
    senha_nova_.clear();
    const QString senha = ser4->text();
    if (senha.isEmpty() || (senha == marcador_senha && !senha_guardada_.isEmpty())) return true;
    const Cofre cofre = parametros::cofre();
    // A key made here is unknown to the other workstations: the user decides before it is written.
    if (!cofre.tem_chave()
        && !MessageService::instance().ask(MessageService::Kind::Warning,
                                           cofre.aviso_de_chave_nova() + u"\nVocê confirma ?"_s)) {
        ser4->setFocus();
        return false;
    }
    try {
        senha_nova_ = cofre.protege(senha);
    } catch (const Cofre::Erro& e) {
        mostra_mensagem(u"Não foi possível proteger a senha do email.\n"_s + e.texto());
        ser4->setFocus();
        return false;
    }
    return true;
}

void Tcad_parametros::grava_alteracao()
{
    // A row deleted meanwhile by another workstation is written again.
    if (!existe_ || altera_vinculados() == 0) {
        inclui_vinculados();
        return;
    }
    const QString p_bloq = bloqueios();
    if (p_bloq != bloqueios_lidos_) parametros::grava_bloqueios(Session::current().cod_empresa, p_bloq);
}

void Tcad_parametros::limpa_extra()
{
    lido_ = false;
    existe_ = false;
    bloqueios_lidos_.clear();
    senha_guardada_.clear();
    senha_nova_.clear();
}
