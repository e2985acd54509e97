/*
 * Edits the single parameter row of the current company on four tabs, with one button that
 * includes the row or changes it. ativado() loads everything once per opening; on saving, valida()
 * checks the codes and protects a newly typed password, grava_alteracao() writes, and
 * limpa_extra() forgets what was read. Most fields are bound to columns and travel with the base
 * form's read and write. The account locks and the ticket-office access settings are not: they are
 * read and written separately, and compared with the values kept from the reading so that only
 * changes are written. The mail password is bound, but through conversions that depend on the
 * state valida() leaves behind.
 */
#include "trips/u_cad_parametros.h"
#include "common/db/db_error.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/campo_codigo.h"
#include "common/forms/linhas_de_campos.h"
#include "common/forms/protegido.h"
#include "common/generic.h"
#include "common/message_service.h"
#include "common/session.h"
#include "stock/taloes.h"
#include "registry/ajustes_empresa.h"
#include "registry/funcionarios.h"
#include "registry/plano_de_contas.h"
#include "trips/parametros.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// A line of text as wide as the characters it takes, within reason.
LinhasDeCampos::Campo texto(const QString& nome, const QString& rotulo, int caracteres)
{
    // Six pixels per character up to 360: 30 characters give 180, 50 give 300, and both 100 and
    // 400 stop at 360.
    return {.nome = nome, .rotulo = rotulo, .caracteres = caracteres, .largura_minima = std::min(6 * caracteres, 360)};
}

// The company's settings of who sees which ticket office, each a list of codes separated by commas.
struct CampoDeAjuste {
    QString nome;  // the setting, also the field's name
    QString rotulo;
};
const QList<CampoDeAjuste>& campos_de_ajuste()
{
    // Built once, at the first call. `ajustes_` and `ajustes_lidos_` run parallel to this list by
    // index, so its order has to stay the same while a form is open.
    static const QList<CampoDeAjuste> campos{
        {ajustes::usuarios_privilegiados, u"Usuários com acesso a todas as bilheterias:"_s},
        {ajustes::usuarios_restritos, u"Usuários restritos:"_s},
        {ajustes::bilheterias_restritas, u"Bilheterias dos usuários restritos:"_s},
        {ajustes::usuarios_sem_bloqueio, u"Usuários sem bloqueio:"_s},
    };
    return campos;
}
constexpr int largura_de_ajuste = 400;  // BILAJUSTES.AJ_VALOR
}

Tcad_parametros::Tcad_parametros(QWidget* parent) : TFormCadastro(u"cad_parametros"_s, u"Cadastro de Parâmetros"_s, parent)
{
    define_tabela(parametros::tabela);
    adiciona_pagina(u"mapa"_s, u"Mapa de Viagem"_s, pagina_mapa());
    adiciona_pagina(u"contas"_s, u"Contas"_s, pagina_contas());
    // Kept so that valida() can bring this tab forward when the responsible is refused.
    outros = adiciona_pagina(u"outros"_s, u"Outros"_s, pagina_outros());
    adiciona_pagina(u"email"_s, u"Email"_s, pagina_email());

    // One button: it includes or changes the row, then the form closes.
    Incluir()->hide();
    Excluir()->hide();
    // Found by object name; a base form without such a button is tolerated.
    if (auto* limpar = findChild<QPushButton*>(u"Limpar"_s)) limpar->hide();
    // Qt calls directly connected slots in the order of connection, so the write must have been
    // connected before this one for the button's state to tell its result. After a refused or
    // failed save the button is still on and the form stays open.
    connect(Alterar(), &QPushButton::clicked, this, [this] {
        // A successful write clears the form, which leaves the button off.
        if (!Alterar()->isEnabled()) accept();
    });
    // `end_email` is only assigned by pagina_email(), so this has to come after the pages are
    // built.
    define_ultimo_campo(end_email);
}

QWidget* Tcad_parametros::pagina_mapa()
{
    auto* p = new QWidget;
    LinhasDeCampos mapa(p, &campos());
    // Columns P_D01..P_D07 bear the boxes' names.
    const auto grupo = [&](const QString& titulo, int de, const QStringList& legendas) {
        // Each call numbers its boxes from `de`. With de = 4, the second caption (i = 1) gives the
        // name "d05" and so the column P_D05.
        LinhasDeCampos g = mapa.grupo(titulo, {.na_coluna = 0});
        for (int i = 0; i < legendas.size(); ++i) {
            const QString nome = u"d%1"_s.arg(de + i, 2, 10, QChar(u'0'));
            g.campo<QCheckBox>({.nome = nome, .texto = legendas[i]}, {.coluna = u"P_"_s + nome.toUpper()});
        }
    };
    // The same three captions serve both groups: from 1 they become d01 to d03 for the agencies,
    // from 4 they become d04 to d06 for the road.
    const QStringList fechamento = {u"Digita quantidade de passagens vendidas"_s, u"Digita encerrantes de talão de passagem"_s,
                                    u"Os encerrantes serão digitados por seção"_s};
    grupo(u" Fechamento de Agências "_s, 1, fechamento);
    grupo(u" Fechamento de Estrada "_s, 4, fechamento);
    grupo(u" Quanto a digitação do Mapa... "_s, 7, {u"Informa número do Serviço"_s});
    // The empty row below the three groups takes the spare height.
    mapa.grade()->setRowStretch(3, 1);
    return p;
}

QWidget* Tcad_parametros::pagina_contas()
{
    auto* p = new QWidget;
    LinhasDeCampos contas = LinhasDeCampos(p, &campos()).grupo(u" Associação de Contas "_s, {.na_coluna = 0});
    const QStringList receitas = {u"Passagem Vendida em Bilheteria:"_s, u"Passagem Vendida em Trânsito:"_s,
                                  u"Passagem Vendida no Talão...:"_s, u"Outras Entradas:"_s};
    const QStringList despesas = {u"Cartões de Crédito:"_s, u"Taxa de Embarque CDT:"_s, u"Vale Transporte:"_s,
                                  u"Cancelamentos e Anulações:"_s, u"Cancelamentos (Passagem Recolhida):"_s,
                                  u"Requisição:"_s, u"Pedágio:"_s, u"Comissão de Motorista:"_s};
    // Columns P_REC1..P_REC4 and P_DES1..P_DES8 bear the fields' names.
    const auto conta = [&](const QString& nome, const QString& legenda, bool despesa) {
        auto* c = contas.campo<TTextEdit>({.nome = nome, .rotulo = legenda, .caracteres = 4, .largura_fixa = 64},
                                          {.coluna = u"P_"_s + nome.toUpper()});
        // The field and its kind are captured by value: both are locals of this lambda, gone by
        // the time the exit runs.
        connect(c, &TCampo::saida, this, [this, c, despesa] { confirma_conta(c, despesa); });
        // The account buttons have no action.
        contas.campo<QToolButton>({.texto = u"?"_s, .na_linha = LinhasDeCampos::mesma, .na_coluna = 2});
        // The lock boxes are numbered on through both lists: b1 to b4 belong to the receipts, b5
        // to b12 to the expenses, so des1 has b5. They have no column of their own; their place in
        // `b` is the account's position in P_BLOQ.
        b << contas.campo<QCheckBox>({.nome = u"b%1"_s.arg(b.size() + 1), .texto = u"Bloqueado"_s,
                                      .na_linha = LinhasDeCampos::mesma, .na_coluna = 3});
        return c;
    };
    // The receipts must come first. Another order, or an account put in the middle, would change
    // which account each stored P_BLOQ character locks.
    for (int i = 0; i < receitas.size(); ++i) rec << conta(u"rec%1"_s.arg(i + 1), receitas[i], false);
    for (int i = 0; i < despesas.size(); ++i) des << conta(u"des%1"_s.arg(i + 1), despesas[i], true);
    contas.grade()->setColumnStretch(4, 1);
    return p;
}

QWidget* Tcad_parametros::pagina_outros()
{
    auto* p = new QWidget;
    LinhasDeCampos pagina(p, &campos());
    LinhasDeCampos estoque = pagina.grupo(u" Responsável pelo Estoque de Talões "_s, {.na_coluna = 0});
    res = estoque.codigo({.nome = u"res"_s, .largura = 6, .procura = funcionarios::nome,
                          .mensagem = u"Responsável não encontrado !"_s, .nome_descricao = u"des_res"_s,
                          .consulta = u"con_funcionarios"_s, .coisas = u"Funcionários"_s, .letra = u"H"_s,
                          .nome_botao = u"t1b"_s},
                         {.rotulo = u"Responsável:"_s}, {.coluna = u"P_RES"_s});
    estoque.grade()->setColumnStretch(3, 1);

    LinhasDeCampos srvp = pagina.grupo(u" Importação SRVP (Movimento de Vendas) "_s, {.na_coluna = 0});
    srvp.campo<QCheckBox>({.nome = u"op1"_s, .texto = u"Rejeitar registro quando Nº do Veículo não encontrado"_s,
                           .na_coluna = 0, .colunas = 2},
                          {.coluna = u"P_OP1"_s});
    srvp.campo<QCheckBox>(
        {.nome = u"op2"_s, .texto = u"Rejeitar registro quando Nº do Bilhete de Passagem não encontrado"_s,
         .na_coluna = 0, .colunas = 2},
        {.coluna = u"P_OP2"_s});
    // Checked on a new row.
    op3 = srvp.campo<QCheckBox>({.nome = u"op3"_s, .texto = u"Gravar Importação"_s, .na_coluna = 0, .colunas = 2},
                                {.coluna = u"P_OP3"_s, .inicial = true});
    op3->setChecked(true);
    // Created without items; preenche_series() fills it at each opening.
    ser_a = srvp.campo<QComboBox>(
        {.nome = u"ser_a"_s, .rotulo = u"Série utilizada na venda de Passagem de Bilheteria:"_s,
         .alinhamento = Qt::AlignLeft},
        {.coluna = u"P_SER_A"_s});
    LinhasDeCampos acesso = pagina.grupo(u" Acesso às Bilheterias "_s, {.na_coluna = 0});
    // No column is given, so these fields stay out of the bound read and write. ativado() loads
    // them and grava_ajustes() saves them.
    for (const CampoDeAjuste& a : campos_de_ajuste())
        ajustes_ << acesso.campo<QLineEdit>(texto(a.nome, a.rotulo, largura_de_ajuste));
    pagina.grade()->setRowStretch(3, 1);
    return p;
}

QWidget* Tcad_parametros::pagina_email()
{
    auto* p = new QWidget;
    LinhasDeCampos pagina(p, &campos());
    LinhasDeCampos servidor = pagina.grupo(u" Configurações do Servidor de Email "_s, {.na_coluna = 0});
    // The port goes on the row of the field added last, so each call must directly follow the one
    // that adds its server.
    const auto porta = [&servidor](const QString& nome, const QString& coluna) {
        return servidor.campo<TIntEdit>(
            {.nome = nome, .rotulo = u"Porta:"_s, .caracteres = 3, .largura_fixa = 50,
             .na_linha = LinhasDeCampos::mesma, .na_coluna = 3},
            {.coluna = coluna});
    };
    servidor.campo<QLineEdit>(texto(u"ser1"_s, u"Email de saída (SMTP):"_s, 50), {.coluna = u"E_SER1"_s});
    porta(u"porta1"_s, u"E_PORTA1"_s);
    servidor.campo<QLineEdit>(texto(u"ser6"_s, u"Email de Entrada (POP3):"_s, 50), {.coluna = u"E_SER6"_s});
    porta(u"porta2"_s, u"E_PORTA2"_s);
    servidor.campo<QLineEdit>(texto(u"ser2"_s, u"Conta de email:"_s, 50), {.coluna = u"E_SER2"_s});
    servidor.campo<QLineEdit>(texto(u"ser3"_s, u"Nome do Usuário:"_s, 30), {.coluna = u"E_SER3"_s});
    LinhasDeCampos::Campo senha = texto(u"ser4"_s, u"Senha:"_s, 20);
    senha.alinhamento = Qt::AlignLeft;
    // The password is kept protected and never shown: a stored one shows as the marker, which
    // keeps it while untouched; a typed one replaces it (protected in valida()).
    ser4 = servidor.campo<QLineEdit>(senha, {.coluna = u"E_SER4"_s,
                                             .para_banco = [this](const QVariant& v) -> QVariant {
                                                 // Three outcomes: an empty field writes an empty
                                                 // password, the untouched marker writes back the
                                                 // stored protected text, and anything else writes
                                                 // what valida() has protected.
                                                 const QString mostrado = v.toString();
                                                 if (mostrado.isEmpty()) return QString();
                                                 // The marker only stands for a stored password when
                                                 // there is one. With none stored, the same text
                                                 // counts as typed, and valida() makes the same
                                                 // distinction.
                                                 if (mostrado == marcador_senha && !senha_guardada_.isEmpty())
                                                     return senha_guardada_;
                                                 // Filled by valida() alone, which therefore has to
                                                 // run before the write. The typed text itself is
                                                 // never handed to the column.
                                                 return senha_nova_;
                                             },
                                             .do_banco = [this](const QVariant& v) -> QVariant {
                                                 // The protected text is kept here for the way back
                                                 // to the database, while the field receives only the
                                                 // marker, or nothing when the column is blank.
                                                 senha_guardada_ = v.toString().trimmed();
                                                 return senha_guardada_.isEmpty() ? QString() : marcador_senha;
                                             }});
    ser4->setEchoMode(QLineEdit::Password);
    servidor.campo<QCheckBox>({.nome = u"ser5"_s, .texto = u"Servidor requer autenticação"_s},
                              {.coluna = u"E_SER5"_s});

    LinhasDeCampos mensagem = pagina.grupo(u" Corpo da Mensagem "_s, {.na_coluna = 0});
    // The eight message lines go to C_MSG1 to C_MSG8, the field's number being the column's.
    for (int i = 1; i <= 8; ++i)
        mensagem.campo<QLineEdit>(texto(u"msg%1"_s.arg(i), {}, 100), {.coluna = u"C_MSG%1"_s.arg(i)});

    LinhasDeCampos empresa = pagina.grupo(u" E-mail da Empresa "_s, {.na_coluna = 0});
    end_email = empresa.campo<QLineEdit>(texto(u"end_email"_s, u"Endereço:"_s, 100), {.coluna = u"E_MAIL"_s});
    return p;
}

vinculo::Valores Tcad_parametros::chave() const { return {{u"P_EMP"_s, Session::current().cod_empresa}}; }

// P_BLOQ is not bound to a field, so a new row gets it from here. On an existing row
// grava_alteracao() writes it apart.
vinculo::Valores Tcad_parametros::extras_inclusao() const { return {{u"P_BLOQ"_s, bloqueios()}}; }

QString Tcad_parametros::bloqueios() const
{
    // Collected in the order of `b`, which is the order of the positions in P_BLOQ.
    QList<bool> marcados;
    for (const QCheckBox* c : b) marcados << c->isChecked();
    return parametros::bloqueios(marcados);
}

void Tcad_parametros::preenche_series()
{
    ser_a->clear();
    for (const taloes::Serie& s : taloes::series()) ser_a->addItem(s.codigo);
    // The first series is preselected; with no series at all, -1 leaves the box without a choice.
    ser_a->setCurrentIndex(ser_a->count() > 0 ? 0 : -1);
}

void Tcad_parametros::ativado()
{
    // Read once per opening: coming back from a look-up or a message keeps what is being typed.
    if (lido_) return;
    // Before the row is read: the series must be among the items for the stored one to be
    // selected.
    preenche_series();
    existe_ = le_vinculados();
    if (existe_) {
        // Kept as read, so that grava_alteracao() can tell whether a lock changed.
        bloqueios_lidos_ = parametros::le_bloqueios(Session::current().cod_empresa);
        // Positions in P_BLOQ count from 1 and the boxes from 0, so b[0] shows position 1 and
        // b[11] position 12.
        for (int i = 0; i < b.size(); ++i) b[i]->setChecked(parametros::bloqueado(bloqueios_lidos_, i + 1));
        // The name of the responsible, without a message.
        const QString codigo = res->campo()->text().trimmed();
        res->descricao()->setText(codigo.isEmpty() ? QString() : funcionarios::nome(codigo).value_or(QString()));
    }
    // Kept in a table of their own, whether or not the company has its parameters row.
    ajustes_lidos_.clear();
    for (int i = 0; i < ajustes_.size(); ++i) {
        // Appended in the order of the fields, so index i is the same setting in both lists when
        // grava_ajustes() compares them.
        ajustes_lidos_ << ajustes::valor(Session::current().cod_empresa, campos_de_ajuste()[i].nome);
        ajustes_[i]->setText(ajustes_lidos_.last());
    }
    Alterar()->setText(existe_ ? u"&Alterar"_s : u"&Incluir"_s);
    botoes(false, false, true);
    // Set last: if a read above throws, the form does not count as loaded and the next activation
    // tries again.
    lido_ = true;
}

// Returns whether the saving may go on; an empty account is accepted. It serves both the exit of
// the field and valida(), so a code already checked is simply checked again.
bool Tcad_parametros::confirma_conta(TTextEdit* campo, bool despesa)
{
    if (campo->vazio()) return true;
    // The code is brought to four characters with zeros before the look-up, and the field keeps
    // that form, which is also the one saved.
    campo->setText(completa_zeros(campo->text().trimmed(), 4));
    QString recusa;
    // A look-up that fails says nothing about the code, so the typed text stays. Only a real
    // refusal, below, clears the field and takes the focus back.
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
    // The flag tells the chart of accounts which kind is expected: false for the receipts above,
    // true for the expenses here.
    for (TTextEdit* c : des)
        if (!confirma_conta(c, true)) return false;
    if (!res->confirma()) {
        // The refused field may be on a hidden tab, so its tab is brought forward.
        paginas()->setCurrentWidget(outros);
        return false;
    }
    // Drops the result of an earlier attempt whose save did not go through, so that it cannot be
    // written in place of what is typed now.
    senha_nova_.clear();
    const QString senha = ser4->text();
    // Nothing to protect: the field is empty or still shows the marker of a stored password. These
    // cases must match those of the field's conversion to the database, which would otherwise
    // write the empty `senha_nova_`.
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
        // Protected during the check and not in the column's conversion, so that a failure can be
        // reported and refuses the save with the focus on the password.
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
    grava_ajustes();
    // A row deleted meanwhile by another workstation is written again.
    if (!existe_ || altera_vinculados() == 0) {
        // The new row already takes P_BLOQ from extras_inclusao(), hence the return before the
        // separate write of the locks.
        inclui_vinculados();
        return;
    }
    const QString p_bloq = bloqueios();
    // The bound update does not cover P_BLOQ. An empty stored value differs from the full-width
    // one built here, so it is replaced even with no box ticked.
    if (p_bloq != bloqueios_lidos_) parametros::grava_bloqueios(Session::current().cod_empresa, p_bloq);
}

// Only the settings the user changed, in the transaction of the parameters.
void Tcad_parametros::grava_ajustes()
{
    for (int i = 0; i < ajustes_.size(); ++i) {
        const QString valor = ajustes_[i]->text().trimmed();
        // value() gives an empty string for an index out of range, so a setting with no value read
        // counts as empty. Clearing a field that held something is a change too, and writes the
        // empty value.
        if (valor != ajustes_lidos_.value(i))
            ajustes::grava(Session::current().cod_empresa, campos_de_ajuste()[i].nome, valor);
    }
}

void Tcad_parametros::limpa_extra()
{
    // Lets the next ativado() read the row, the locks, the settings and the series again.
    lido_ = false;
    existe_ = false;
    bloqueios_lidos_.clear();
    ajustes_lidos_.clear();
    // Neither protected text outlives the clearing, so a stored password cannot be carried into a
    // later opening before the row is read again.
    senha_guardada_.clear();
    senha_nova_.clear();
}
