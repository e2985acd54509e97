/*
 * Moves ticket books of one series from one holder to another, with a confirmation panel between
 * choosing and writing. The origin and destination groups each work as a chain: the kind in sit
 * decides which holder grid is shown, and the chosen holder and the series decide which books are
 * listed. prepara_painel checks the choice and freezes it in em_curso_, grava_inclusao adds the
 * time and the retained tickets and writes it, and apos_gravacao prints the receipt from that same
 * value. The panel therefore has to be prepared before the other two run.
 */
#include "stock/u_dig_transferencias.h"
#include "common/fields/tdataedit.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/controles_de_processo.h"
#include "common/forms/linhas_de_campos.h"
#include "common/forms/protegido.h"
#include "common/generic.h"
#include "common/message_service.h"
#include "common/report/forms/impressao.h"
#include "common/session.h"
#include "stock/movimento_bilhetes.h"
#include "stock/taloes.h"
#include "stock/u_qr_recibo.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using transferencias::Detentor;
using transferencias::Livro;
using transferencias::Portador;

namespace {
// Holder kinds 0 to 5 of the lists: ticket office, agency, employee, stock, cancelled, written off.
constexpr int tipos_oferecidos = 6;
// Kinds 0 to 2 need a holder picked from a grid; from 3 on the kind alone identifies the holder.
// The cases of grade_de_detentores draw the same border and must change together with this value.
constexpr int primeiro_sem_codigo = 3;
// Receipts are offered up to stock: not for cancelling or writing off.
constexpr int primeiro_sem_recibo = 4;
constexpr int intervalo_do_relogio_ms = 10'000;

QTableWidget* grade_somente_leitura(const QString& nome, const QStringList& titulos, QWidget* pai)
{
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The rows of a grid; the first `numeros` columns are numbers, right-aligned.
void preenche(QTableWidget* g, const QList<QStringList>& linhas, int numeros = 0)
{
    // An empty list leaves the grid with no rows, which is how the callers clear it.
    g->clearContents();
    g->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < linhas[r].size(); ++c) {
            auto* item = new QTableWidgetItem(linhas[r][c]);
            // With numeros = 3, as for the books, columns 0 to 2 are right-aligned and the date in
            // column 3 keeps the default alignment.
            if (c < numeros) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The grid takes ownership of the item and deletes it when the cell is cleared or
            // replaced.
            g->setItem(r, c, item);
        }
}

// The legends keep the order of portadores(), so a combo index is also the holder kind that tipo()
// and grade_de_detentores() work with.
QStringList legendas_dos_tipos()
{
    QStringList l;
    for (int i = 0; i < tipos_oferecidos; ++i) l << bilhetes::portadores()[i].legenda;
    return l;
}
}  // namespace

// ---- one side ----

LadoTransferencia::LadoTransferencia(const QString& titulo, const QString& prefixo, const QString& paginas_nome,
                                     QWidget* pai)
    : QGroupBox(titulo, pai)
{
    // The group is named after its page set, which keeps the name the lists use.
    setObjectName(u"grupo_"_s + paginas_nome);
    auto* l = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    sit = new QComboBox(this);
    sit->setObjectName(u"sit_"_s + prefixo);
    sit->addItems(legendas_dos_tipos());
    cod = new TTextEdit(this);
    cod->setObjectName(u"cod_"_s + prefixo);
    // Six characters is a complete holder code: lista_detentores filters by the code only at this
    // length.
    cod->setMaxLength(6);
    cod->setPreenchimento(false);
    cod->setFixedWidth(70);
    topo->addWidget(sit);
    topo->addWidget(cod);
    topo->addStretch();
    l->addLayout(topo);

    paginas = new QStackedWidget(this);
    paginas->setObjectName(paginas_nome);
    const QStringList agente{u"CÓDIGO"_s, u"DESCRIÇÃO"_s};
    agencia = grade_somente_leitura(prefixo + u"_agencia"_s, agente, this);
    revendedor = grade_somente_leitura(prefixo + u"_revendedor"_s, agente, this);
    funcionario = grade_somente_leitura(prefixo + u"_funcionario"_s, {u"CÓDIGO"_s, u"NOME"_s, u"APELIDO"_s}, this);
    // The nickname column starts hidden; mostra_apelido swaps it with the name, so one of the two
    // is visible at a time.
    funcionario->setColumnHidden(2, true);
    for (const auto& [pagina, conteudo] : QList<std::pair<QString, QWidget*>>{
             {u"Agencia"_s, agencia}, {u"Revendedor"_s, revendedor}, {u"Funcionario"_s, funcionario},
             {u"Estoque"_s, nullptr}, {u"Cancelado"_s, nullptr}}) {
        // Pages are added in the order of the kinds, because atualiza selects them by combo index.
        // The last two stay empty, as those kinds have no holders to list.
        auto* p = new QWidget(paginas);
        p->setObjectName(pagina);
        auto* pl = new QVBoxLayout(p);
        pl->setContentsMargins(0, 0, 0, 0);
        if (conteudo) pl->addWidget(conteudo);
        paginas->addWidget(p);
    }
    l->addWidget(paginas, 1);
    // selecionados reads columns 0 to 2 back by position, so their order matters beyond display.
    // Several books can be selected on the origin side, recognised by its prefix; the
    // destination's list keeps single selection.
    taloes = grade_somente_leitura(prefixo + u"_taloes"_s, {u"INICIANTE"_s, u"ENCERRANTE"_s, u"QUANT"_s, u"DATA"_s}, this);
    l->addWidget(taloes, 1);
    if (prefixo == u"o") taloes->setSelectionMode(QAbstractItemView::ExtendedSelection);

    for (QTableWidget* g : {agencia, revendedor, funcionario})
        connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
            // The section number selects the order of a new read. Sorting the grid itself would
            // break the match between its rows and detentores_.
            protegido([&] { lista_detentores(c); });
        });
}

QChar LadoTransferencia::tipo() const { return bilhetes::codigo_do_portador(sit->currentIndex()); }

QString LadoTransferencia::legenda() const { return sit->currentText(); }

// Returns null for the kinds without a code and for no kind at all; callers use that to tell
// whether a holder has to be picked.
QTableWidget* LadoTransferencia::grade_de_detentores() const
{
    switch (sit->currentIndex()) {
    case 0: return agencia;
    case 1: return revendedor;
    case 2: return funcionario;
    default: return nullptr;
    }
}

std::optional<Detentor> LadoTransferencia::detentor() const
{
    QTableWidget* g = grade_de_detentores();
    // Row r of the grid shows detentores_[r]. The current row is -1 until the user picks a holder,
    // since lista_detentores leaves none selected.
    if (!g || g->currentRow() < 0 || g->currentRow() >= detentores_.size()) return std::nullopt;
    return detentores_[g->currentRow()];
}

std::optional<Portador> LadoTransferencia::portador() const
{
    if (sit->currentIndex() < 0) return std::nullopt;
    // Stock, cancelled and written off are complete without a code. For the other kinds an empty
    // result means that no holder has been picked yet.
    if (!grade_de_detentores()) return Portador{tipo(), {}};
    const std::optional<Detentor> d = detentor();
    if (!d) return std::nullopt;
    return Portador{tipo(), d->codigo};
}

// Rebuilds the side after a change of kind or series. A coded kind gets its holders listed and
// waits for one to be picked before showing books; the others list their books at once.
void LadoTransferencia::atualiza(const QString& serie)
{
    const int i = sit->currentIndex();
    const bool com_codigo = i >= 0 && i < primeiro_sem_codigo;
    cod->setVisible(com_codigo);
    if (!com_codigo) cod->clear();
    preenche(taloes, {});
    // There are six kinds but five pages, so index 5 is held to page 4, and -1 to page 0. Neither
    // shows, as the page set is hidden for both.
    paginas->setCurrentIndex(std::clamp(i, 0, paginas->count() - 1));
    // Without holders the books take the whole height of the group.
    paginas->setVisible(com_codigo);
    if (com_codigo) {
        lista_detentores(0);
        return;
    }
    lista_taloes(serie);
}

void LadoTransferencia::lista_detentores(int coluna)
{
    QTableWidget* g = grade_de_detentores();
    if (!g) return;
    const bool funcionarios = g == funcionario;
    // Column 0 orders by code, 1 by description and 2 by nickname, a column that only the employee
    // grid has.
    transferencias::Ordem ordem = transferencias::Ordem::Codigo;
    if (coluna == 1) ordem = transferencias::Ordem::Descricao;
    if (coluna == 2) ordem = transferencias::Ordem::Apelido;
    const QString codigo = cod->text().trimmed();
    // A partly typed code is not used as a filter: "00012" has five characters and passes an empty
    // string, while "000123" is passed as it is.
    detentores_ = transferencias::detentores(tipo(), codigo.size() == 6 ? codigo : QString(), ordem);
    QList<QStringList> linhas;
    for (const Detentor& d : detentores_)
        linhas << (funcionarios ? QStringList{d.codigo, d.descricao, d.apelido} : QStringList{d.codigo, d.descricao});
    // A change of the current cell in this grid triggers lista_taloes through the form. Blocking
    // the signal keeps the refill from starting reads of books for rows that are being replaced.
    const QSignalBlocker silencio(g);
    preenche(g, linhas);
    g->setCurrentCell(-1, -1);
    // With the signal blocked nothing else clears the books of the previous holder, so it is done
    // here.
    preenche(taloes, {});
}

void LadoTransferencia::lista_taloes(const QString& serie)
{
    // No holder or no series means an empty list and no read.
    const std::optional<Portador> p = portador();
    if (!p || serie.isEmpty()) {
        preenche(taloes, {});
        return;
    }
    QList<QStringList> linhas;
    for (const transferencias::TalaoDoPortador& t : transferencias::taloes(empresa_atual(), serie, *p))
        linhas << QStringList{QString::number(t.livro.primeiro), QString::number(t.livro.ultimo),
                              QString::number(t.livro.quantidade), t.data.toString(u"dd/MM/yyyy"_s)};
    preenche(taloes, linhas, 3);
}

// The grid cells are the source of the book numbers: lista_taloes writes them as plain digits so
// that toInt can read them back. A thousands separator there would turn the value into 0. The
// books come in the order the selection model gives, not sorted.
QList<Livro> LadoTransferencia::selecionados() const
{
    QList<Livro> livros;
    for (const QModelIndex& i : taloes->selectionModel()->selectedRows()) {
        const int r = i.row();
        livros.append({taloes->item(r, 0)->text().toInt(), taloes->item(r, 1)->text().toInt(),
                       taloes->item(r, 2)->text().toInt()});
    }
    return livros;
}

void LadoTransferencia::mostra_apelido(bool apelido)
{
    funcionario->setColumnHidden(1, apelido);
    funcionario->setColumnHidden(2, !apelido);
}

// ---- the form ----

Tdig_transferencias::Tdig_transferencias(QWidget* parent)
    : TFormDigitacao(u"dig_transferencias"_s, u"Transferência de Talões de Passagem"_s, parent)
{
    auto* layout = new QVBoxLayout(corpo());
    todas_as_empresas = usa_troca_de_empresa();
    todas_as_empresas->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(todas_as_empresas);

    identificacao = new QGroupBox(corpo());
    identificacao->setObjectName(u"identificacao"_s);
    LinhasDeCampos id(identificacao);
    dat = id.campo<TDataEdit>({.nome = u"dat"_s, .rotulo = u"Data da Transferência:"_s, .tag = 1, .largura_fixa = 100});
    hor1 = id.campo<QLineEdit>({.nome = u"hor1"_s, .largura_fixa = 70, .ao_lado = true});
    hor1->setReadOnly(true);
    hor1->setFocusPolicy(Qt::NoFocus);
    ser = id.campo<QComboBox>({.nome = u"ser"_s, .rotulo = u"Série do Talão:"_s, .largura_fixa = 70,
                               .na_linha = LinhasDeCampos::mesma, .na_coluna = 3});
    id.grade()->setColumnStretch(4, 1);
    layout->addWidget(identificacao);

    auto* lados = new QHBoxLayout;
    origem = new LadoTransferencia(u" Origem "_s, u"o"_s, u"origem"_s, corpo());
    destino = new LadoTransferencia(u" Destino "_s, u"d"_s, u"destino"_s, corpo());
    lados->addWidget(origem);
    lados->addWidget(destino);
    layout->addLayout(lados, 1);

    processar = botao_de_processo(u"processar"_s, u"&Transferir"_s, corpo());
    layout->addWidget(processar, 0, Qt::AlignRight);

    QWidget* painel = usa_painel_de_confirmacao(u"transferir"_s, u"Transferência"_s);
    auto* pl = new QGridLayout(painel);
    t0 = new QGroupBox(painel);
    t0->setObjectName(u"t0"_s);
    lanca = grade_somente_leitura(u"lanca"_s, {u"INICIANTE"_s, u"ENCERRANT"_s, u" QUANT"_s}, t0);
    lanca->setFocusPolicy(Qt::NoFocus);
    (new QVBoxLayout(t0))->addWidget(lanca);
    t1 = new QGroupBox(painel);
    t1->setObjectName(u"t1"_s);
    auto* tl = new QVBoxLayout(t1);
    // The loop goes through the addresses of the members, so each new label is stored in t1a, t1b
    // or t1c; prepara_painel fills them with the destination's description.
    for (QLabel** rotulo : {&t1a, &t1b, &t1c}) {
        *rotulo = new QLabel(t1);
        tl->addWidget(*rotulo);
    }
    t1a->setObjectName(u"t1a"_s);
    t1b->setObjectName(u"t1b"_s);
    t1c->setObjectName(u"t1c"_s);
    tl->addStretch();
    // Row 1 of column 1 is the gap between the destination box in row 0 and the receipt check box
    // in row 2; the origin box spans all three rows on the left.
    LinhasDeCampos retidos = LinhasDeCampos(painel).grupo(u" Bilhetes Retidos"_s, {.nome = u"retidos"_s, .na_linha = 1, .na_coluna = 1});
    int1 = retidos.campo<TIntEdit>({.nome = u"int1"_s, .rotulo = u"Iniciante:"_s, .caracteres = 7});
    int2 = retidos.campo<TIntEdit>({.nome = u"int2"_s, .rotulo = u"Encerr:"_s, .caracteres = 7,
                                    .na_linha = LinhasDeCampos::mesma, .na_coluna = 3});
    imprime = new QCheckBox(u"Imprime Recibo de Entrega"_s, painel);
    imprime->setObjectName(u"imprime"_s);
    pl->addWidget(t0, 0, 0, 3, 1);
    pl->addWidget(t1, 0, 1);
    pl->addWidget(imprime, 2, 1);
    layout->addWidget(painel_de_confirmacao());
    usa_numero(u"Recibo Nº "_s);
    Excluir()->hide();  // a transfer is undone by another transfer

    relogio = new QTimer(this);
    relogio->setInterval(intervalo_do_relogio_ms);
    connect(relogio, &QTimer::timeout, this, &Tdig_transferencias::atualiza_hora);

    // activated fires only on a choice by the user, so filling or presetting the combo in code
    // does not reload the sides; limpa calls serie_escolhida itself for that reason.
    connect(ser, &QComboBox::activated, this, [this] { serie_escolhida(); });
    for (LadoTransferencia* lado : {origem, destino}) {
        connect(lado->sit, &QComboBox::activated, this, [this, lado] { protegido([&] { lado->atualiza(serie()); }); });
        connect(lado->cod, &QLineEdit::textEdited, this, [lado](const QString& texto) {
            const QString codigo = texto.trimmed();
            // The holders are read again when the code is complete or has been emptied; the
            // lengths in between leave the list as it is.
            if (codigo.size() == 6 || codigo.isEmpty()) protegido([&] { lado->lista_detentores(0); });
        });
        for (QTableWidget* g : {lado->agencia, lado->revendedor, lado->funcionario}) {
            // This is the link from holder to books: moving through the grid by mouse or keyboard
            // lists the books of the row reached.
            connect(g, &QTableWidget::currentCellChanged, this, [this, lado] { protegido([&] { lado->lista_taloes(serie()); }); });
            g->installEventFilter(this);
            // Name or nickname, for both employee grids at once.
            if (g != lado->funcionario) continue;
            g->setContextMenuPolicy(Qt::ActionsContextMenu);
            for (const auto& [texto, apelido] : {std::pair{u"Nome"_s, false}, std::pair{u"Apelido"_s, true}}) {
                auto* a = new QAction(texto, g);
                connect(a, &QAction::triggered, this, [this, apelido] {
                    origem->mostra_apelido(apelido);
                    destino->mostra_apelido(apelido);
                });
                g->addAction(a);
            }
        }
    }
    origem->taloes->installEventFilter(this);
    destino->taloes->installEventFilter(this);
    // A double click opens the same panel as the button, so it passes through the same checks.
    connect(origem->taloes, &QTableWidget::cellDoubleClicked, this, &TFormDigitacao::abre_painel);
    connect(processar, &QPushButton::clicked, this, &TFormDigitacao::abre_painel);
    connect(int1, &TCampo::saida, this, &Tdig_transferencias::confere_retidos);
    connect(int2, &TCampo::saida, this, &Tdig_transferencias::confere_retidos);
    resize(900, 640);
}

QString Tdig_transferencias::serie() const { return ser->currentIndex() < 0 ? QString() : ser->currentText(); }

QDateTime Tdig_transferencias::momento() const
{
    // The format must match the one atualiza_hora writes: "14:05:30" is read back as that time.
    // The clock text is renewed every ten seconds, so the moment can lag the real time by about
    // that much.
    return QDateTime(dat->data(), QTime::fromString(hor1->text(), u"hh:mm:ss"_s));
}

void Tdig_transferencias::atualiza_hora() { hor1->setText(QTime::currentTime().toString(u"hh:mm:ss"_s)); }

void Tdig_transferencias::ativado()
{
    relogio->start();
    protegido([&] {
        ser->clear();
        for (const taloes::Serie& s : taloes::series()) ser->addItem(s.codigo);
        // Kept for the panel and the receipt, which both show the person responsible for stock;
        // empresa_trocada reads it again when the company changes.
        responsavel_estoque_ = transferencias::responsavel_do_estoque(empresa_atual());
    });
    limpa();
}

void Tdig_transferencias::empresa_trocada()
{
    protegido([&] { responsavel_estoque_ = transferencias::responsavel_do_estoque(empresa_atual()); });
}

void Tdig_transferencias::limpa()
{
    dat->setData(QDate::currentDate());
    atualiza_hora();
    // A series already chosen is kept when the form is cleared; the first one is taken just when
    // none is selected.
    if (ser->count() > 0 && ser->currentIndex() < 0) ser->setCurrentIndex(0);
    preenche(lanca, {});
    int1->setValue(0);
    int2->setValue(0);
    serie_escolhida();
    dat->setFocus();
}

// Both sides are rebuilt, so for coded kinds the holder picked before is dropped along with its
// books.
void Tdig_transferencias::serie_escolhida()
{
    protegido([&] {
        origem->atualiza(serie());
        destino->atualiza(serie());
    });
}

// Runs the checks in order and stops at the first that fails, returning false so that nothing is
// prepared. Only after the last one are em_curso_ and the panel filled.
bool Tdig_transferencias::prepara_painel()
{
    const int d = destino->sit->currentIndex();
    // Kinds 0 to 3 start with the receipt ticked, and the user may untick it. For 4 and 5 it is
    // unticked and disabled, so apos_gravacao prints nothing.
    imprime->setChecked(d >= 0 && d < primeiro_sem_recibo);
    imprime->setEnabled(imprime->isChecked());
    if (!dat->data().isValid()) {
        mostra_mensagem(u"Informe a data da Transferência"_s);
        dat->setFocus();
        return false;
    }
    if (serie().isEmpty()) {
        mostra_mensagem(u"Informe a Série do Talão"_s);
        ser->setFocus();
        return false;
    }
    const std::optional<Portador> de = origem->portador();
    // This has to come before the comparison below, which dereferences de.
    if (!de || origem->taloes->rowCount() == 0) return false;
    const std::optional<Portador> para = destino->portador();
    if (para && transferencias::mesmo_portador(*de, *para)) {
        mostra_mensagem(transferencias::mensagem_mesmo_destino);
        return false;
    }
    // A destination can be missing here with a kind chosen only for kinds 0 to 2, so d indexes the
    // three messages directly. With no kind chosen, d is -1 and the later check on para answers.
    if (!para && d >= 0) {
        static const QStringList falta{u"Selecione uma Agência (Ponto de Venda)"_s, u"Selecione um Revendedor (Agente)"_s,
                                       u"Selecione um Funcionário"_s};
        mostra_mensagem(falta.value(d));
        return false;
    }
    const QList<Livro> livros = origem->selecionados();
    if (livros.isEmpty()) {
        mostra_mensagem(u"Nenhum talão selecionado !"_s);
        return false;
    }
    if (!para) {
        mostra_mensagem(u"Selecione o destino do(s) talão(ões)"_s);
        return false;
    }
    // The writing works from this copy and not from the lists. The empty moment and the two zeros,
    // the retained range, are filled in by grava_inclusao.
    em_curso_ = {empresa_atual(), serie(), {}, *de, *para, livros, 0, 0};
    QList<QStringList> linhas;
    for (const Livro& l : livros)
        linhas << QStringList{mascara_numero(double(l.primeiro), 8, 0), mascara_numero(double(l.ultimo), 8, 0),
                              mascara_numero(double(l.quantidade), 5, 0)};
    preenche(lanca, linhas, 3);
    t0->setTitle(u" Origem ("_s + origem->legenda() + u") "_s);
    t1->setTitle(u" Destino ("_s + destino->legenda() + u") "_s);
    const transferencias::Descricao descricao = transferencias::descreve(*para, responsavel_estoque_);
    t1a->setText(descricao.codigo_e_tipo);
    t1b->setText(descricao.nome);
    t1c->setText(descricao.responsavel);
    // A retained range typed for an earlier transfer must not carry over to this one.
    int1->setValue(0);
    int2->setValue(0);
    return true;
}

void Tdig_transferencias::confere_retidos()
{
    // Runs on leaving either field and checks against the books frozen in em_curso_. A refusal
    // resets both ends to 0, which grava_inclusao takes as no retained tickets.
    const std::optional<QString> recusa = transferencias::confere_retidos(int1->Value(), int2->Value(), em_curso_.livros);
    if (!recusa) return;
    mostra_mensagem(*recusa);
    int1->setValue(0);
    int2->setValue(0);
    int1->setFocus();
}

std::optional<QString> Tdig_transferencias::grava_inclusao()
{
    em_curso_.momento = momento();
    // The range counts only when both ends are above 0: 120 with 0 is sent as 0 and 0.
    const bool retidos = int1->Value() > 0 && int2->Value() > 0;
    em_curso_.retido_de = retidos ? int1->Value() : 0;
    em_curso_.retido_ate = retidos ? int2->Value() : 0;
    const transferencias::Resultado r = transferencias::transfere(em_curso_);
    // The reason goes back to the caller, and recibo_ keeps its earlier value because no receipt
    // number was taken over.
    if (!r.ok()) return r.recusa;
    recibo_ = r.recibo;
    numero_gravado(r.recibo);
    return std::nullopt;
}

void Tdig_transferencias::apos_gravacao()
{
    if (!imprime->isChecked()) return;
    const transferencias::Transferencia& t = em_curso_;
    // Built from em_curso_ and recibo_, so the paper shows what was written, whatever the lists on
    // screen hold by now.
    const transferencias::Recibo recibo{t.empresa, t.serie,  recibo_,     t.momento,    t.origem,
                                        t.destino, t.livros, t.retido_de, t.retido_ate};
    Tqr_recibo layout(transferencias::conteudo(recibo, Session::current().nome_empresa, responsavel_estoque_));
    imprime_direto(layout);
}

void Tdig_transferencias::depois_da_escrita()
{
    // The moved books leave the origin's list and join the destination's.
    preenche(lanca, {});
    int1->setValue(0);
    int2->setValue(0);
    protegido([&] {
        // Only the books are read again; the chosen holders stay, so another batch between the
        // same two can follow.
        origem->lista_taloes(serie());
        destino->lista_taloes(serie());
    });
    origem->taloes->setFocus();
}

// Makes Enter walk the transfer in order: origin holder, its books, destination kind, destination
// holder or books, then the button. Returning true consumes the key, so neither the grid nor the
// base form acts on it.
bool Tdig_transferencias::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        // Enter after selecting the books: on to the destination (a double click transfers at once).
        if (enter && watched == origem->taloes) {
            destino->sit->setFocus();
            return true;
        }
        // Enter on a holder: on to its books (the origin's, to select them), or to the button.
        if (enter && watched == origem->grade_de_detentores()) {
            origem->taloes->setFocus();
            return true;
        }
        // For a kind without holders grade_de_detentores returns null, which never equals watched,
        // so the books grid is what leads to the button.
        if (enter && (watched == destino->grade_de_detentores() || watched == destino->taloes)) {
            processar->setFocus();
            return true;
        }
    }
    return TFormDigitacao::eventFilter(watched, event);
}
