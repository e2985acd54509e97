/*
 * Edits one ticket office's day. Date and office form the key; carrega() reads the row into fields
 * held in maps by name, and figuras() and tipos() drive the copying and locking over those maps. A
 * few figures are typed, while the others come from itemised lines entered in a panel laid over
 * the form. The save button's caption and enabled state double as the row's state, so they are set
 * before aplica_estado() reads them. While a panel is open the rest is disabled; closing it
 * reloads the row and puts the typed figures back.
 */
#include "cash/u_dig_bilheteria.h"
#include "cash/u_qr_bilheteria_detalhe.h"
#include "cash/u_qr_resumo_diario.h"
#include "common/fields/tcurrencyedit.h"
#include "common/fields/tdataedit.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/fim_da_digitacao.h"
#include "common/forms/formularios.h"
#include "common/forms/linhas_de_campos.h"
#include "common/forms/moldura_de_formulario.h"
#include "common/forms/protegido.h"
#include "common/forms/teclado.h"
#include "common/generic.h"
#include "common/message_service.h"
#include "common/report/forms/janela_visualizacao.h"
#include "common/session.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace resumo_bilheteria;

namespace {

using Campo = LinhasDeCampos::Campo;
constexpr int proxima = LinhasDeCampos::proxima;
constexpr int mesma = LinhasDeCampos::mesma;

// The figures a clerk types; every other value changes only through the lines.
const QStringList digitados{u"r_vlr5"_s, u"d_car1"_s, u"d_car2"_s, u"d_vlr13"_s,
                            u"curFundoTroco"_s, u"d_vlr11"_s, u"d_vlr12"_s};

QString legenda_salvar_inclusao() { return u"&Incluir"_s; }
// Also serves as the mark of a stored row: mostra_botao_saldo(), aplica_estado() and
// IncluirClick() compare the button's text with it, so a caption set in any other wording would
// make them treat the row as new.
QString legenda_salvar_alteracao() { return u"&Alterar"_s; }

}  // namespace

Tdig_bilheteria::Tdig_bilheteria(QWidget* parent) : QDialog(parent)
{
    // The widgets and their maps must exist first, since limpa_resumo() writes to each figure's
    // field through them.
    monta();
    TecladoFormulario::instala(this);
    limpa_resumo();
}

void Tdig_bilheteria::monta()
{
    const MolduraDeFormulario moldura = monta_moldura(this, u"dig_bilheteria"_s, u"Resumo Diário de Bilheteria"_s);
    auto* coluna = new QVBoxLayout(moldura.corpo);
    painel_principal = new QWidget(moldura.corpo);
    auto* lados = new QHBoxLayout(painel_principal);
    lados->setContentsMargins(0, 0, 0, 0);
    auto* esquerda = new QVBoxLayout;
    lados->addLayout(esquerda);
    coluna->addWidget(painel_principal);

    // ---- identification ----
    identificacao = new QGroupBox(u" Identificação "_s, moldura.corpo);
    identificacao->setObjectName(u"identificacao"_s);
    LinhasDeCampos id(identificacao);
    dat = id.campo<TDataEdit>({.nome = u"dat"_s, .rotulo = u"Data:"_s, .largura_fixa = 95});
    status = id.painel({.nome = u"status"_s, .largura_fixa = 30, .na_linha = mesma, .na_coluna = 2});
    bil = id.campo<QComboBox>({.nome = u"bil"_s, .rotulo = u"Bilheteria:"_s, .largura_minima = 320, .na_linha = mesma,
                               .na_coluna = 4});
    esquerda->addWidget(identificacao);

    // Adds one row to a group and files its widgets in the maps under their object names. An empty
    // account or count name, or a kind of 0, leaves that cell out: "Saída de Caixa" passes no
    // account and kind 10, so it gets the button bt10 and the field d_vlr4 alone.
    const auto linha_de_valor = [this](LinhasDeCampos& l, const QString& rotulo, const QString& conta, int tipo,
                                       const QString& dica, const QString& quantidade, const QString& valor) {
        // Read once before the label goes in, as adding a cell changes the row count and the other
        // cells must land on the same row.
        const int linha = l.grade()->rowCount();
        l.rotulo(rotulo, {.na_linha = linha, .na_coluna = 0});
        if (!conta.isEmpty())
            contas_[conta] = l.campo<TTextEdit>({.nome = conta, .caracteres = 4, .largura_fixa = 50, .na_linha = linha,
                                                 .na_coluna = 1});
        if (tipo) {
            auto* b = l.campo<QToolButton>({.nome = u"bt%1"_s.arg(tipo), .texto = u"..."_s, .dica = dica,
                                            .na_linha = linha, .na_coluna = 2});
            botoes_[tipo] = b;
            // The kind is captured by value because the connection outlives this call.
            connect(b, &QToolButton::clicked, this, [this, tipo] { abre_detalhe(tipo); });
        }
        if (!quantidade.isEmpty())
            quantidades_[quantidade] = l.campo<TIntEdit>({.nome = quantidade, .largura_fixa = 60, .na_linha = linha,
                                                          .na_coluna = 3});
        auto* v = l.campo<TCurrencyEdit>({.nome = valor, .mascara = u",0.00;(,0.00)"_s, .largura_fixa = 110,
                                          .na_linha = linha, .na_coluna = 4});
        valores_[valor] = v;
        return v;
    };

    // ---- revenue ----
    receita = new QGroupBox(u" Receita "_s, moldura.corpo);
    receita->setObjectName(u"receita"_s);
    LinhasDeCampos rec(receita);
    linha_de_valor(rec, u"Passagem Vendida em Bilheteria"_s, u"rec1"_s, 1, u"Passagem vendida em bilheteria"_s,
                   u"r_qtd1"_s, u"r_vlr1"_s);
    linha_de_valor(rec, u"Passagem Vendida em Trânsito"_s, u"rec2"_s, 2, u"Passagem vendida em trânsito"_s, u"r_qtd2"_s,
                   u"r_vlr2"_s);
    linha_de_valor(rec, u"Passagem Vendida no Talão..."_s, u"rec3"_s, 3, u"Passagem vendida no talão"_s, u"r_qtd3"_s,
                   u"r_vlr3"_s);
    r_vlrt = linha_de_valor(rec, u"TOTAL DA RECEITA"_s, {}, 0, {}, {}, u"r_vlrt"_s);
    // Taken before the balance row is added, so it is that row's number; the button then goes into
    // columns 2 and 3, which the row leaves free.
    const int linha_saldo = rec.grade()->rowCount();
    linha_de_valor(rec, u"Saldo Anterior"_s, {}, 0, {}, {}, u"r_vlr5"_s);
    btnAtualizaSaldo = new QPushButton(u"Atualizar"_s, receita);
    btnAtualizaSaldo->setObjectName(u"btnAtualizaSaldo"_s);
    btnAtualizaSaldo->setFocusPolicy(Qt::NoFocus);
    rec.grade()->addWidget(btnAtualizaSaldo, linha_saldo, 2, 1, 2);
    connect(btnAtualizaSaldo, &QPushButton::clicked, this, &Tdig_bilheteria::atualiza_saldo);
    esquerda->addWidget(receita);

    // ---- deductions ----
    despesas = new QGroupBox(u" Despesas "_s, moldura.corpo);
    despesas->setObjectName(u"despesas"_s);
    LinhasDeCampos d(despesas);
    linha_de_valor(d, u"Cartões de Crédito:"_s, u"des1"_s, 6, u"Cartões de crédito"_s, {}, u"d_car1"_s);
    linha_de_valor(d, u"Cartões de Débito:"_s, u"des9"_s, 7, u"Cartões de débito"_s, {}, u"d_car2"_s);
    linha_de_valor(d, u"Total de Cartões"_s, {}, 0, {}, {}, u"d_vlr1"_s);
    linha_de_valor(d, u"Taxa de Embarque CDT"_s, u"des2"_s, 8, u"Taxa de embarque CTD"_s, {}, u"d_vlr2"_s);
    linha_de_valor(d, u"Vale Transporte"_s, u"des3"_s, 9, u"Vale transporte"_s, {}, u"d_vlr3"_s);
    linha_de_valor(d, u"Saída de Caixa"_s, {}, 10, u"Saída de caixa"_s, {}, u"d_vlr4"_s);
    linha_de_valor(d, u"Cancelamentos e Anulações"_s, u"des4"_s, 11, u"Cancelamentos e anulações"_s, u"d_qtd5"_s,
                   u"d_vlr5"_s);
    linha_de_valor(d, u"Cancelamentos (Troca de Passagem)"_s, u"des5"_s, 12, u"Cancelamentos (passagem recolhida)"_s,
                   u"d_qtd6"_s, u"d_vlr6"_s);
    linha_de_valor(d, u"Requisição"_s, u"des6"_s, 13, u"Requisição"_s, u"d_qtd7"_s, u"d_vlr7"_s);
    linha_de_valor(d, u"Pedágio"_s, u"des7"_s, 14, u"Pedágio"_s, {}, u"d_vlr8"_s);
    linha_de_valor(d, u"Comissão de Motorista"_s, u"des8"_s, 15, u"Comissão de motorista"_s, {}, u"d_vlr9"_s);
    linha_de_valor(d, u"Pagamento de Funcionários"_s, {}, 16, u"Pagamento de funcionarios"_s, {}, u"d_vlr10"_s);
    linha_de_valor(d, u"Recebimentos Futuros"_s, {}, 0, {}, {}, u"d_vlr13"_s);
    d_vlrt = linha_de_valor(d, u"VALOR LÍQUIDO"_s, {}, 0, {}, {}, u"d_vlrt"_s);
    linha_de_valor(d, u"Receitas Eventuais"_s, u"rec4"_s, 4, u"Outras entradas"_s, {}, u"r_vlr4"_s);
    linha_de_valor(d, u"Fundo fixo de troco"_s, {}, 0, {}, {}, u"curFundoTroco"_s);
    linha_de_valor(d, u"Valor enviado a Empresa"_s, {}, 0, {}, {}, u"d_vlr11"_s);
    linha_de_valor(d, u"Saldo Retido a Transportar"_s, {}, 0, {}, {}, u"d_vlr12"_s);
    lados->addWidget(despesas);

    auto* rodape = new QWidget(moldura.corpo);
    rodape->setObjectName(u"rodape"_s);
    LinhasDeCampos t(rodape);
    curTotal = t.campo<TCurrencyEdit>({.nome = u"curTotal"_s, .rotulo = u"TOTAL"_s, .mascara = u",0.00;(,0.00)"_s,
                                       .largura_fixa = 110});
    // The two computed totals are no columns of the row. Out of the map, they are skipped by the
    // loops below and by aplica_estado(), and are reached through r_vlrt and d_vlrt.
    valores_.remove(u"r_vlrt"_s);
    valores_.remove(u"d_vlrt"_s);
    esquerda->addWidget(rodape);
    esquerda->addStretch();

    // Enter walks the fields a clerk types and those of the kinds (keypad plus opens their lines);
    // the computed totals and the counts are only shown.
    for (auto* v : {r_vlrt, d_vlrt, curTotal}) v->setReadOnly(true), v->setFocusPolicy(Qt::ClickFocus);
    // The card total stays in the map because it is a stored figure, but nobody types it: it
    // follows the two card fields, so Enter passes it by.
    valores_[u"d_vlr1"_s]->setFocusPolicy(Qt::ClickFocus);
    for (auto it = valores_.begin(); it != valores_.end(); ++it) {
        it.value()->setReadOnly(!digitados.contains(it.key()));
        it.value()->installEventFilter(this);
        // The field passes itself along, so that totais() knows which one was left and can apply
        // the checks tied to it. It is captured by value, since the iterator moves on.
        connect(it.value(), &TCampo::saida, this, [this, v = it.value()] { totais(v); });
    }
    for (TIntEdit* q : std::as_const(quantidades_)) q->setReadOnly(true), q->setFocusPolicy(Qt::ClickFocus);
    for (TTextEdit* c : std::as_const(contas_)) c->setReadOnly(true), c->setFocusPolicy(Qt::NoFocus);

    // ---- print panel ----
    imp = new QGroupBox(u"IMPRIMIR RESUMO DIÁRIO"_s, moldura.corpo);
    imp->setObjectName(u"imp"_s);
    auto* imp_botoes = new QHBoxLayout(imp);
    auto* imp_cancelar = new QPushButton(u"&Cancelar"_s, imp);
    imp_cancelar->setObjectName(u"imp_cancelar"_s);
    auto* imp_imprimir = new QPushButton(u"&Imprimir"_s, imp);
    imp_imprimir->setObjectName(u"imp_imprimir"_s);
    imp_botoes->addStretch();
    imp_botoes->addWidget(imp_imprimir);
    imp_botoes->addWidget(imp_cancelar);
    connect(imp_cancelar, &QPushButton::clicked, this, &Tdig_bilheteria::cancela_impressao);
    connect(imp_imprimir, &QPushButton::clicked, this, &Tdig_bilheteria::imprime_resumo);
    imp->hide();
    coluna->addWidget(imp);

    // ---- entry panel ----
    entrada = new QGroupBox(moldura.corpo);
    entrada->setObjectName(u"entrada"_s);
    auto* e = new QVBoxLayout(entrada);
    titulo = new QLabel(u"DIGITAÇÃO  DE  DESPESAS"_s, entrada);
    titulo->setObjectName(u"titulo"_s);
    titulo->setAlignment(Qt::AlignCenter);
    e->addWidget(titulo);
    auto* campos_entrada = new QWidget(entrada);
    LinhasDeCampos en(campos_entrada);
    cod = en.campo<TTextEdit>({.nome = u"cod"_s, .rotulo = u"Conta:"_s, .caracteres = 4, .largura_fixa = 60});
    bot_cod = en.campo<QToolButton>({.nome = u"bot_cod"_s, .texto = u"?"_s, .na_linha = mesma, .na_coluna = 2});
    des_cod = en.painel({.nome = u"des_cod"_s, .largura_minima = 250, .na_linha = mesma, .na_coluna = 3});
    des = en.campo<QLineEdit>({.nome = u"des"_s, .rotulo = u"Descrição:"_s, .caracteres = 60, .colunas = 3});
    qtd = en.campo<TIntEdit>({.nome = u"qtd"_s, .rotulo = u"Quantidade:"_s, .largura_fixa = 60});
    vlr = en.campo<TCurrencyEdit>({.nome = u"vlr"_s, .rotulo = u"Valor:"_s, .mascara = u",0.00;(,0.00)"_s,
                                   .largura_fixa = 110});
    ban2 = en.campo<QComboBox>({.nome = u"ban2"_s, .rotulo = u"Bandeira:"_s, .largura_minima = 160});
    // Finds the label in the last row of the grid, so the brand has to remain the last field added
    // to this panel. abre_detalhe() hides the label with the combo and copes with a null one.
    rotulo_ban2 = en.grade()->itemAtPosition(en.grade()->rowCount() - 1, 0)
                      ? qobject_cast<QLabel*>(en.grade()->itemAtPosition(en.grade()->rowCount() - 1, 0)->widget())
                      : nullptr;
    e->addWidget(campos_entrada);
    // The column order is relied on twice more: by the texts lista_linhas() puts in each row and
    // by the section numbers of the header click below.
    DBGrid1 = new QTableWidget(0, 6, entrada);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"CONTA"_s, u"SEQ"_s, u"DESCRIÇÃO"_s, u"QUANT"_s, u"VALOR"_s, u"BANDEIRA"_s});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setMinimumHeight(140);
    // Enter walks from the value (and the brand) straight to "Incluir"; the grid is for the mouse.
    DBGrid1->setFocusPolicy(Qt::ClickFocus);
    DBGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    e->addWidget(DBGrid1);
    auto* botoes_entrada = new QHBoxLayout;
    const auto botao_entrada = [&](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, entrada);
        b->setObjectName(nome);
        botoes_entrada->addWidget(b);
        return b;
    };
    botoes_entrada->addStretch();
    b_inc = botao_entrada(u"b_inc"_s, u"&Incluir"_s);
    auto* btnImprimir = botao_entrada(u"btnImprimir"_s, u"&Imprimir"_s);
    b_lim = botao_entrada(u"b_lim"_s, u"&Limpar"_s);
    auto* b_sai = botao_entrada(u"b_sai"_s, u"&Sair"_s);
    e->addLayout(botoes_entrada);
    // Drawn over the lower part of the summary, which stays in sight (disabled) above it.
    entrada->setAutoFillBackground(true);
    // It is in no layout, so abre_detalhe() gives it its place and size each time it opens.
    entrada->hide();

    connect(b_inc, &QPushButton::clicked, this, &Tdig_bilheteria::b_incClick);
    connect(btnImprimir, &QPushButton::clicked, this, &Tdig_bilheteria::btnImprimirClick);
    connect(b_lim, &QPushButton::clicked, this, &Tdig_bilheteria::b_limClick);
    connect(b_sai, &QPushButton::clicked, this, &Tdig_bilheteria::b_saiClick);
    connect(cod, &TCampo::saida, this, &Tdig_bilheteria::confere_conta);
    connect(bot_cod, &QAbstractButton::clicked, this, [this] {
        // Set before the form opens: "B" is the return entry of con_contas that names this form's
        // fields cod and des as the targets.
        Session::current().retorno_consulta = u"B"_s;
        // con_contas looks at the start of this text: "rec" lists the receipt accounts, "des" the
        // expense accounts. Kinds up to 4 are revenue.
        abre_formulario(u"con_contas"_s, this, tipo_detalhe_ <= 4 ? u"rec4"_s : u"des"_s);
    });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { exclui_linha(linha); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int secao) {
        // Sections 0 and 1 sort by account and sequence, 2 by description; count, value and brand
        // ask for no order. The lines are read again, so that linhas_ keeps matching the grid.
        lista_linhas(secao <= 1 ? Ordem::ContaSeq : secao == 2 ? Ordem::Descricao : Ordem::Nenhuma);
    });

    // ---- the bar ----
    QHBoxLayout* barra = moldura.barra;
    Diferenca = botao_da_barra(this, barra, u"Diferenca"_s, u"Diferença Bilheteiro"_s, true);
    barra->addStretch();
    Incluir = botao_da_barra(this, barra, u"Incluir"_s, u"&Gravar"_s, true);
    imprimir = botao_da_barra(this, barra, u"imprimir"_s, u"&Imprimir"_s, true);
    Limpar = botao_da_barra(this, barra, u"Limpar"_s, u"&Limpar"_s, false);
    Sair = botao_da_barra(this, barra, u"Sair"_s, u"&Sair"_s, false);
    // The save comes first after the last figure; the clerk's difference after the printing.
    QWidget::setTabOrder(Incluir, imprimir);
    QWidget::setTabOrder(imprimir, Diferenca);
    connect(Diferenca, &QPushButton::clicked, this, &Tdig_bilheteria::DiferencaClick);
    connect(Incluir, &QPushButton::clicked, this, &Tdig_bilheteria::IncluirClick);
    connect(imprimir, &QPushButton::clicked, this, &Tdig_bilheteria::imprimirClick);
    connect(Limpar, &QPushButton::clicked, this, &Tdig_bilheteria::LimparClick);
    connect(Sair, &QPushButton::clicked, this, &Tdig_bilheteria::reject);

    connect(dat, &TCampo::saida, this, &Tdig_bilheteria::carrega);
    // The activated signal comes from the user's choice alone, so the index that LimparClick()
    // sets in code does not start a reload.
    connect(bil, &QComboBox::activated, this, &Tdig_bilheteria::troca_bilheteria);
}

// ---- opening ----

void Tdig_bilheteria::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog gets a show event each time it is shown again; the opening work is done for the
    // first one.
    if (ativado_) return;
    ativado_ = true;
    abertura();
}

void Tdig_bilheteria::abertura()
{
    tipo_detalhe_ = 0;
    const QString empresa = empresa_atual();
    const QString usuario = Session::current().cod_usuario;
    protegido([&] {
        sujeito_ = sujeito_a_bloqueios(empresa, usuario);
        bloqueios_ = resumo_bilheteria::bloqueios(empresa);
        if (bil->count() == 0) {
            // The blank first item has no data, which tem_chave() takes as no office chosen. The
            // other items carry the code as their data, and chave() reads it from there.
            bil->addItem(QString());
            for (const Bilheteria& b : bilheterias(empresa, usuario)) bil->addItem(b.item(), b.codigo);
        }
    });
    if (sujeito_ && !bloqueios_) {
        // Every lockable row would stay closed: the form would take nothing.
        mostra_mensagem(u"A empresa não tem parâmetros cadastrados: os campos do resumo ficam bloqueados. "
                        "Cadastre os parâmetros da empresa antes de digitar o resumo."_s);
        // Queued, so that the dialog closes once the show event has been dealt with and not in the
        // middle of it.
        QMetaObject::invokeMethod(this, [this] { QDialog::reject(); }, Qt::QueuedConnection);
        return;
    }
    dat->setFocus();
}

// ---- loading ----

Chave Tdig_bilheteria::chave() const
{
    return {empresa_atual(), dat->data(), bil->currentData().toString()};
}

bool Tdig_bilheteria::tem_chave() const { return dat->data().isValid() && !bil->currentData().toString().isEmpty(); }

void Tdig_bilheteria::troca_bilheteria()
{
    // Emptied first, so that no account of the previous office is left when none is chosen or the
    // reading fails.
    for (TTextEdit* c : std::as_const(contas_)) c->clear();
    contas_da_bilheteria_.clear();
    const QString codigo = bil->currentData().toString();
    if (!codigo.trimmed().isEmpty()) {
        protegido([&] { contas_da_bilheteria_ = contas_da_bilheteria(codigo); });
        for (auto it = contas_.begin(); it != contas_.end(); ++it) {
            // The field's name gives the column: "rec1" becomes P_REC1 and "des9" becomes P_DES9.
            const QString coluna = (it.key().startsWith(u"rec") ? u"P_REC"_s : u"P_DES"_s) + it.key().mid(3);
            it.value()->setText(contas_da_bilheteria_.value(coluna));
        }
    }
    carrega();
}

void Tdig_bilheteria::limpa_resumo()
{
    mostra(Resumo{});
    status->clear();
    // This caption is neither that of a new row nor that of a stored one, so until a key is loaded
    // no state check mistakes the form for a stored row.
    Incluir->setText(u"&Gravar"_s);
    Incluir->setEnabled(false);
    imprimir->setEnabled(false);
    Diferenca->setEnabled(false);
    btnAtualizaSaldo->hide();
    tipos_com_linhas_.clear();
    for (QAbstractButton* b : std::as_const(botoes_)) b->setEnabled(false);
}

void Tdig_bilheteria::carrega()
{
    // The form is emptied before the reading, and lido_ with it. If the reading fails, the early
    // return leaves zero figures and a disabled save, not the previous day's figures under the new
    // key.
    limpa_resumo();
    lido_.reset();
    Diferenca->setEnabled(dat->data().isValid());
    if (tem_chave()) {
        const Chave c = chave();
        std::optional<Resumo> lido;
        if (!protegido([&] {
                lido = le(c);
                saldo_transportado_ = resumo_bilheteria::saldo_transportado(c);
                tipos_com_linhas_ = tipos_com_linhas(c);
            }))
            return;
        // Kept as it was read: IncluirClick() hands it to grava() for comparison, and its absence
        // sends the save through inclui().
        lido_ = lido;
        if (lido) {
            mostra(*lido);
            status->setText(lido->situacao.trimmed());
            Incluir->setText(legenda_salvar_alteracao());
            imprimir->setEnabled(true);
        } else {
            Incluir->setText(legenda_salvar_inclusao());
            // A day without a row starts from the balance carried over from the previous calendar
            // day.
            valores_[u"r_vlr5"_s]->setValue(saldo_transportado_);
        }
        // A new day and an open row can be saved; a locked one cannot. This has to come before
        // aplica_estado(), which judges the line buttons by it.
        Incluir->setEnabled(!lido || lido->aberto());
        totais();
        mostra_botao_saldo();
    }
    aplica_estado();
    // While a panel is shown the rest of the form waits for it, whatever the row's state.
    if (!entrada->isHidden() || !imp->isHidden()) areas(false);
}

void Tdig_bilheteria::mostra_botao_saldo()
{
    const Money r_vlr5 = valores_[u"r_vlr5"_s]->Value();
    // Offered for a stored row alone, since a new one has just been given the carried balance.
    // With 100,00 in the field and 120,00 now carried by the previous day, the button appears and
    // its hint names 120,00.
    const bool difere = tem_chave() && Incluir->text() == legenda_salvar_alteracao() && saldo_transportado_ != r_vlr5;
    btnAtualizaSaldo->setToolTip(u"Clique para atualizar em "_s + mascara_numero(saldo_transportado_, 0, 2) + u"."_s);
    btnAtualizaSaldo->setVisible(difere);
}

void Tdig_bilheteria::aplica_estado()
{
    // Without locks, a line button needs a stored and open row. This is the starting state; the
    // loop over the kinds then narrows or replaces it.
    const bool aberto = Incluir->isEnabled() && Incluir->text() == legenda_salvar_alteracao();
    for (auto it = botoes_.begin(); it != botoes_.end(); ++it) it.value()->setEnabled(aberto);
    for (TCurrencyEdit* v : std::as_const(valores_)) v->setEnabled(true);
    for (const Tipo& t : tipos()) {
        // A card amount can be typed while its kind has no lines. Once it has some, the amount is
        // their sum and typing over it would contradict them.
        if (t.cartao()) valores_[t.campo_valor]->setReadOnly(cartao_com_linhas(t.codigo));
        // Users not subject to the locks, and kinds without a lock position, keep the state set
        // above.
        if (!sujeito_ || t.bloqueio == 0) continue;
        const bool livre = liberado(bloqueios_.value_or(QString()), t.bloqueio);
        valores_[t.campo_valor]->setEnabled(livre);
        if (t.cartao()) valores_[u"d_vlr1"_s]->setEnabled(livre);
        // Here the save button's state is enough and its caption is not asked for, so an unlocked
        // kind can take lines on a new day; inclui_linha() then stores the row along with the
        // first line.
        botoes_[t.codigo]->setEnabled(livre && Incluir->isEnabled());
    }
}

bool Tdig_bilheteria::cartao_com_linhas(int tipo) const { return tipos_com_linhas_.contains(tipo); }

Resumo Tdig_bilheteria::do_formulario() const
{
    Resumo r;
    r.situacao = status->text();
    // A figure has either an amount or a count member, and a null amount pointer marks a count.
    // The lookups are dereferenced unchecked, so each name in figuras() must be a field that
    // monta() filed in the matching map.
    for (const Figura& f : figuras()) {
        if (f.valor) r.*f.valor = valores_.value(f.campo)->Value();
        else r.*f.quantidade = quantidades_.value(f.campo)->Value();
    }
    return r;
}

void Tdig_bilheteria::mostra(const Resumo& r)
{
    for (const Figura& f : figuras()) {
        if (f.valor) valores_.value(f.campo)->setValue(r.*f.valor);
        else quantidades_.value(f.campo)->setValue(r.*f.quantidade);
    }
    // Called without a field, so the totals are worked out with no deposit check and no message
    // while a row is being shown.
    totais();
}

void Tdig_bilheteria::totais(TCampo* deixado)
{
    // The card total is written before the form is read, so that the totals and the deposit check
    // see the new one. Credit of 100,00 and debit of 50,00 put 150,00 in d_vlr1.
    if (deixado == valores_[u"d_car1"_s] || deixado == valores_[u"d_car2"_s])
        valores_[u"d_vlr1"_s]->setValue(total_cartoes(do_formulario()));
    const Resumo r = do_formulario();
    // Checked on leaving the value sent to the company. On a refusal the focus goes back to it and
    // the totals stay as they were.
    if (deixado && deixado == valores_[u"d_vlr11"_s] && !deposito_confere(r)) {
        mostra_mensagem(mensagem_deposito);
        deixado->devolveFoco();
        return;
    }
    r_vlrt->setValue(total_receita(r));
    d_vlrt->setValue(valor_liquido(r));
    curTotal->setValue(total(r));
}

void Tdig_bilheteria::atualiza_saldo()
{
    // Changes the form alone; the stored row gets the new balance when the clerk saves.
    valores_[u"r_vlr5"_s]->setValue(saldo_transportado_);
    btnAtualizaSaldo->hide();
    totais();
}

void Tdig_bilheteria::recarrega_mantendo_digitados()
{
    // Adding or deleting a line changes stored columns, so the row must be read again, and that
    // would wipe what was typed and not yet saved. The form is therefore copied before carrega()
    // clears it.
    const Resumo antes = do_formulario();
    const bool tinha_linhas6 = cartao_com_linhas(6), tinha_linhas7 = cartao_com_linhas(7);
    carrega();
    if (!tem_chave()) return;
    for (const Figura& f : figuras()) {
        if (!f.valor || !digitados.contains(f.campo)) continue;
        // A card amount is put back only if its kind had no lines before and has none now.
        // Otherwise it was or has become a sum: after the deletion of a single line of 80,00 the
        // reload brings 0,00, and restoring the copy would bring the 80,00 back.
        if ((f.campo == u"d_car1" && (tinha_linhas6 || cartao_com_linhas(6)))
            || (f.campo == u"d_car2" && (tinha_linhas7 || cartao_com_linhas(7))))
            continue;
        valores_[f.campo]->setValue(antes.*f.valor);
    }
    // The card total is not among the typed figures, so it is worked out again from the two card
    // fields as they now stand.
    valores_[u"d_vlr1"_s]->setValue(total_cartoes(do_formulario()));
    totais();
    // carrega() judged the button by the stored balance; the typed one may have just replaced it.
    mostra_botao_saldo();
}

// ---- save ----

void Tdig_bilheteria::IncluirClick()
{
    if (!Incluir->isEnabled() || !termina_digitacao(Incluir)) return;
    const Resumo r = do_formulario();
    // Repeated here because totais() checks the deposit when its own field is left, and a figure
    // changed afterwards can make it too high.
    if (!deposito_confere(r)) {
        mostra_mensagem(mensagem_deposito);
        valores_[u"d_vlr11"_s]->setFocus();
        return;
    }
    if (!confirma(u"G"_s)) return;
    // Noted before the save, as carrega() rewrites the caption: a new row reads back as a stored
    // one.
    const bool alteracao = Incluir->text() == legenda_salvar_alteracao();
    std::optional<QString> recusa;
    if (!protegido([&] {
            const QString usuario = Session::current().cod_usuario;
            // A row that was read is changed against that reading. Without one the day was shown
            // as new, and inclui() refuses if another workstation has stored it since.
            recusa = lido_ ? grava(chave(), usuario, r, lido_) : inclui(chave(), usuario, r);
        }))
        return;
    // After a refusal the form is left as it is, with the clerk's figures still in it.
    if (recusa) {
        mostra_mensagem(*recusa);
        return;
    }
    imprimir->setEnabled(true);
    if (alteracao) {
        // A changed row goes on to the print panel. The reload comes first, as it sets the print
        // button that imprimirClick() tests: if the row cannot be read back, the panel stays shut.
        carrega();
        imprimirClick();
    } else {
        carrega();
    }
}

void Tdig_bilheteria::LimparClick()
{
    // The save button is disabled here, so aplica_estado() then switches the line buttons off.
    // Accounts are cleared separately because troca_bilheteria() does not run for an index set in
    // code.
    limpa_resumo();
    aplica_estado();
    dat->clear();
    bil->setCurrentIndex(-1);
    for (TTextEdit* c : std::as_const(contas_)) c->clear();
    dat->setFocus();
}

void Tdig_bilheteria::DiferencaClick()
{
    // The form is dimmed to about 59 per cent (150 of 255) until the call returns, and the other
    // form gets this day as its own.
    setWindowOpacity(150.0 / 255.0);
    abre_formulario(u"cad_dif_bilheteiro"_s, this, dat->data());
    setWindowOpacity(1.0);
}

// ---- panels ----

void Tdig_bilheteria::areas(bool habilitadas)
{
    // Passing true enables the save and print buttons whatever the row's state, so the callers
    // that do so reload the row right afterwards to set them properly.
    for (QWidget* w : std::initializer_list<QWidget*>{identificacao, receita, despesas, curTotal, Diferenca, Incluir,
                                                      imprimir, Limpar, Sair})
        w->setEnabled(habilitadas);
}

void Tdig_bilheteria::imprimirClick()
{
    if (!imprimir->isEnabled()) return;
    areas(false);
    imp->show();
    imp->findChild<QPushButton*>(u"imp_imprimir"_s)->setFocus();
}

void Tdig_bilheteria::cancela_impressao()
{
    // The panel has to be hidden before the reload: carrega() disables the whole form again while
    // it finds a panel open.
    imp->hide();
    areas(true);
    recarrega_mantendo_digitados();
}

void Tdig_bilheteria::imprime_resumo()
{
    // Prints the figures on the form, typed ones included. The name starts at position 8, after a
    // six-character code and two spaces: "000123  Centro" gives "Centro".
    Tqr_resumo_diario layout({chave(), bil->currentText().mid(8).trimmed(), do_formulario()});
    protegido([&] {
        JanelaVisualizacao janela([&layout] { return layout.gera(); }, this);
        janela.exec();
    });
    // Runs after a failed preview too, so the form does not stay disabled.
    cancela_impressao();
}

void Tdig_bilheteria::abre_detalhe(int codigo)
{
    const Tipo* t = tipo(codigo);
    if (!t || !Incluir->isEnabled() || !botoes_[codigo]->isEnabled()) return;
    areas(false);
    const QRect area = painel_principal->geometry();
    // The panel takes its preferred height, at least 400, but no more than the summary has. With a
    // summary 600 high from y 0 and a preferred height of 350 it gets 400 and covers 200 to 599.
    const int altura = std::min(area.height(), std::max(entrada->sizeHint().height(), 400));
    entrada->setGeometry(area.x(), area.bottom() - altura + 1, area.width(), altura);
    entrada->show();
    entrada->raise();
    // Set before lista_linhas() and confere_conta() are called below, as both work on the kind
    // held here.
    tipo_detalhe_ = codigo;
    for (QLineEdit* c : std::initializer_list<QLineEdit*>{cod, des}) c->clear();
    des_cod->clear();
    qtd->setValue(0);
    vlr->setValue(Money());
    titulo->setText(t->titulo);
    qtd->setEnabled(t->tem_quantidade());
    ban2->clear();
    ban2->setVisible(t->cartao());
    if (rotulo_ban2) rotulo_ban2->setVisible(t->cartao());
    if (t->cartao()) {
        const QList<int> oferecidas = bandeiras_oferecidas(codigo);
        // An item's index is the brand's code, so brands not offered still take their place, blank
        // and disabled. If a kind offers 0, 2 and 5, the items 1, 3 and 4 are such gaps; leaving
        // them out would store wrong codes.
        for (int i = 0; i < bandeiras().size(); ++i) ban2->addItem(oferecidas.contains(i) ? bandeiras().at(i) : QString());
        auto* modelo = qobject_cast<QStandardItemModel*>(ban2->model());
        for (int i = 0; i < bandeiras().size(); ++i)
            if (!oferecidas.contains(i) && modelo) modelo->item(i)->setEnabled(false);
        // No brand is proposed: -1 is never among the offered codes, so b_incClick() insists on a
        // choice.
        ban2->setCurrentIndex(-1);
    }
    lista_linhas();
    if (t->conta_digitada()) {
        cod->setReadOnly(false);
        bot_cod->setEnabled(true);
        b_inc->setEnabled(false);
        cod->setFocus();
    } else {
        // The account is fixed by the office's registry. Nobody will leave the field after typing,
        // so the check is called directly; with no account registered it leaves the include button
        // disabled.
        cod->setText(contas_da_bilheteria_.value(t->conta_da_bilheteria));
        cod->setReadOnly(true);
        bot_cod->setEnabled(false);
        confere_conta();
        des->setFocus();
    }
}

void Tdig_bilheteria::confere_conta()
{
    // Disabled first, so that each early return below leaves no way to include a line under an
    // unchecked account.
    b_inc->setEnabled(false);
    des_cod->clear();
    const QString conta = cod->text().trimmed();
    if (conta.isEmpty()) return;
    ContaConferida c;
    if (!protegido([&] { c = resumo_bilheteria::confere_conta(tipo_detalhe_, conta); })) return;
    if (c.resultado != Conta::Aceita) {
        mostra_mensagem(mensagem(c.resultado));
        cod->clear();
        // The focus goes back when the account can be retyped. A fixed one cannot be corrected
        // here, and the include button stays disabled.
        if (!cod->isReadOnly()) cod->devolveFoco();
        return;
    }
    des_cod->setText(c.descricao);
    // The account's name is proposed as the line's description, and the clerk may change it.
    des->setText(c.descricao.trimmed());
    b_inc->setEnabled(true);
}

void Tdig_bilheteria::lista_linhas(Ordem ordem)
{
    // linhas_ and the grid are filled in the same order, since exclui_linha() finds the line by
    // its grid row. Emptied first, they show nothing if the reading fails.
    linhas_.clear();
    if (tipo_detalhe_ && tem_chave()) protegido([&] { linhas_ = linhas(chave(), tipo_detalhe_, ordem); });
    DBGrid1->setRowCount(int(linhas_.size()));
    for (int i = 0; i < linhas_.size(); ++i) {
        const Linha& l = linhas_[i];
        const QStringList textos{l.conta, QString::number(l.seq), l.descricao, QString::number(l.quantidade),
                                 mascara_numero(l.valor, 0, 2), texto_da_bandeira(tipo_detalhe_, l.obs)};
        for (int k = 0; k < textos.size(); ++k) {
            auto* item = new QTableWidgetItem(textos[k]);
            if (k == 1 || k == 3 || k == 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(i, k, item);
        }
    }
    if (!linhas_.isEmpty()) DBGrid1->setCurrentCell(0, 0);
}

void Tdig_bilheteria::b_incClick()
{
    if (!b_inc->isEnabled() || !termina_digitacao(b_inc)) return;
    // Zero alone is refused here; the sign is not looked at.
    if (vlr->Value().isZero()) {
        mostra_mensagem(u"Valor informado é igual a zero"_s);
        vlr->setFocus();
        return;
    }
    const Tipo* t = tipo(tipo_detalhe_);
    if (t->cartao() && !bandeiras_oferecidas(t->codigo).contains(ban2->currentIndex())) {
        mostra_mensagem(u"Indique a bandeira do cartão"_s);
        ban2->setFocus();
        return;
    }
    if (!confirma(u"I"_s)) return;
    // An empty description takes the account's name.
    const QString descricao = des->text().trimmed().isEmpty() ? des_cod->text().trimmed() : des->text().trimmed();
    // The sequence is passed as 0 because inclui_linha() assigns the real one. For a card, the
    // combo's index is stored as the brand code.
    const Linha l{t->codigo, cod->text().trimmed(), 0, descricao, qtd->Value(), vlr->Value(),
                  t->cartao() ? QString::number(ban2->currentIndex()) : QString()};
    // A day without its row gets it with the line, open and with its carried balance only: what
    // was typed stays on the form until it is saved.
    Resumo novo;
    novo.r_vlr5 = saldo_transportado_;
    Inclusao r;
    if (!protegido([&] { r = inclui_linha(chave(), Session::current().cod_usuario, l, novo); })) return;
    // A refused line leaves the entry fields filled, so it can be corrected or tried again.
    if (r.recusa) {
        mostra_mensagem(*r.recusa);
        return;
    }
    depois_da_linha();
}

void Tdig_bilheteria::exclui_linha(int linha_da_grade)
{
    // The row number comes from the grid and is used as an index into linhas_, hence the range
    // check.
    if (linha_da_grade < 0 || linha_da_grade >= linhas_.size() || !entrada->isVisible()) return;
    if (!confirma(u"E"_s)) return;
    std::optional<QString> recusa;
    if (!protegido([&] { recusa = resumo_bilheteria::exclui_linha(chave(), linhas_[linha_da_grade]); })) return;
    // Unlike a refused inclusion, a refused deletion also refreshes everything: the line may be
    // gone already, and the grid should stop showing it.
    if (recusa) mostra_mensagem(*recusa);
    depois_da_linha();
}

void Tdig_bilheteria::depois_da_linha()
{
    // The entry panel is still open here, so the reload updates the sums behind it while carrega()
    // keeps that part disabled.
    recarrega_mantendo_digitados();
    lista_linhas();
    b_limClick();
}

void Tdig_bilheteria::b_limClick()
{
    des->clear();
    qtd->setValue(0);
    vlr->setValue(Money());
    // A typed account is cleared and must be checked again before the next line. A fixed one stays
    // accepted, so the next line starts at the description.
    if (!cod->isReadOnly()) {
        cod->clear();
        des_cod->clear();
        b_inc->setEnabled(false);
        cod->setFocus();
    } else {
        des->setFocus();
    }
}

void Tdig_bilheteria::b_saiClick()
{
    // Remembered before it is reset, to put the focus back on the value field the lines feed. The
    // focus comes last, since a disabled field cannot take it.
    const int tipo_saido = tipo_detalhe_;
    entrada->hide();
    areas(true);
    tipo_detalhe_ = 0;
    recarrega_mantendo_digitados();
    if (const Tipo* t = tipo(tipo_saido)) valores_[t->campo_valor]->setFocus();
}

void Tdig_bilheteria::btnImprimirClick()
{
    const Tipo* t = tipo(tipo_detalhe_);
    if (!t || !tem_chave()) return;
    Tqr_bilheteria_detalhe layout({chave(), t->codigo, bil->currentText(), titulo->text()});
    // The preview runs to its end inside this block, so the layout captured by reference outlives
    // its use.
    protegido([&] {
        JanelaVisualizacao janela([&layout] { return layout.gera(); }, this);
        janela.exec();
    });
}

// ---- keyboard and closing ----

bool Tdig_bilheteria::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        // The plus of the numeric keypad opens the lines of the field it is pressed in; the one on
        // the main keyboard passes through.
        if (tecla->key() == Qt::Key_Plus && (tecla->modifiers() & Qt::KeypadModifier)) {
            for (const Tipo& t : tipos())
                if (valores_.value(t.campo_valor) == watched) {
                    if (botoes_[t.codigo]->isEnabled()) abre_detalhe(t.codigo);
                    // The key is consumed even when the kind's button is disabled, so the plus
                    // does not reach the amount.
                    return true;
                }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tdig_bilheteria::reject()
{
    // Esc arrives here as well as the "Sair" button, and closing now would skip the reload that
    // b_saiClick() does.
    if (!entrada->isHidden()) return;  // the entry panel is left through its own "Sair"
    QDialog::reject();
}
