/*
 * Drives the entry of one trip map: the departure is identified, its sections and any saved map
 * are loaded, passengers and tickets are counted, and the whole is saved or deleted.
 * conferencia_da_partida() is the gate: it rebuilds the sections and reads the map whenever the
 * date, line, direction or time differ from those already loaded. The counts live in figuras_, and
 * mostra_quadros() redraws both grids from it after a change. A section has the same index in the
 * tabs, the section grid, the section lists and figuras_. Which fields are enabled decides whether
 * passengers are typed or derived from the tickets.
 */
#include "trips/u_dig_mapas2.h"
#include "common/db/db_error.h"
#include "common/fields/tcurrencyedit.h"
#include "common/fields/tdataedit.h"
#include "common/fields/thoraedit.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/campo_codigo.h"
#include "common/forms/controles_de_processo.h"
#include "common/forms/formularios.h"
#include "common/forms/grade_digitacao.h"
#include "common/forms/linhas_de_campos.h"
#include "common/forms/protegido.h"
#include "common/forms/quadro_de_totais.h"
#include "common/message_service.h"
#include "common/session.h"
#include "registry/funcionarios.h"
#include "trips/horarios.h"
#include "trips/parametros.h"
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

using namespace Qt::StringLiterals;
using mapa::Lado;

namespace {

const QString titulo_passageiros = u"Total de passageiros (Agência/Trânsito): "_s;
const QStringList linhas_dos_quadros{u"Passageiros"_s, u"Seguro"_s, u"TUT"_s, u"Pedágio"_s, u"Outros"_s, u"Total"_s};
// Pages of the tickets.
constexpr int pagina_agencia = 0;
constexpr int pagina_transito = 1;
// Pages of `comuta`.
constexpr int pagina_secoes = 0;
constexpr int pagina_resumo = 1;

// The message of a save or deletion the trip map unit refused; nothing when it went through.
std::optional<QString> recusa_de(const std::function<void()>& escrita)
{
    // Only a refusal becomes a return value; other exceptions, such as a DbError, pass through,
    // and grava_inclusao() relies on that to reword a duplicate key.
    try {
        escrita();
    } catch (const mapa::Recusa& r) {
        return r.texto();
    }
    return std::nullopt;
}
}  // namespace

Tdig_mapas2::Tdig_mapas2(QWidget* parent) : TFormDigitacao(u"dig_mapas2"_s, u"Digitação de Mapas de Viagens"_s, parent)
{
    // Fields are created in the order Enter walks through them.
    auto* layout = new QVBoxLayout(corpo());
    layout->setContentsMargins(0, 0, 0, 0);
    LinhasDeCampos cabecalho(corpo());
    monta_identificacao(cabecalho.grupo(u" Identificação "_s, {.nome = u"identificacao"_s, .na_coluna = 0}));
    auto* contagem = new QWidget(corpo());
    monta_contagem(contagem);
    layout->addWidget(contagem, 1);
    auto* bilhetes = new QWidget(corpo());
    monta_taloes(bilhetes);
    layout->addWidget(bilhetes, 1);

    // The order of Enter, whatever the pages did to the order of creation.
    const QList<QWidget*> ordem = {dat, ser, lin->campo(), hor, sen, car->campo(), mot->campo(), intTotalVendido,
                                   sec->campo(), paa, pat, muda_uni, muda_con, bil_a, ser_a, sec_a, ok_a,
                                   ini_e, enc_e, ser_e, sec_e, ok_e, Incluir(), Excluir()};
    // Links each widget to the next, 24 widgets making 23 links. setTabOrder() needs both widgets
    // in the same window, so it runs after the pages are built.
    for (int i = 1; i < ordem.size(); ++i) setTabOrder(ordem[i - 1], ordem[i]);
    // A button has no signal for gaining or losing focus, so eventFilter() watches it to switch
    // between the sections and the summary.
    Incluir()->installEventFilter(this);
    monta_teclas();
    resize(900, 760);
}

// Date, service, line, time and direction on the left; the company, vehicle, driver and total sold
// on the right.
void Tdig_mapas2::monta_identificacao(LinhasDeCampos id)
{
    dat = id.campo<TDataEdit>({.nome = u"dat"_s, .rotulo = u"Data Viagem:"_s, .largura_fixa = 90});
    des_dat = id.painel({.nome = u"des_dat"_s, .largura_minima = 90, .ao_lado = true});
    ser = id.campo<TIntEdit>(
        {.nome = u"ser"_s, .rotulo = u"Serviço:"_s, .caracteres = 6, .largura_fixa = 70, .alinhamento = Qt::AlignLeft});
    // The company is asked inside the lookup, each time it runs, so changing the company takes
    // effect without rebuilding the field. The vehicle lookup works the same way.
    lin = id.codigo({.nome = u"lin"_s, .largura = 3,
                     .procura = [](const QString& c) { return horarios::descricao_da_linha(empresa_atual(), c); },
                     .mensagem = u"Linha não encontrada"_s, .nome_descricao = u"des_lin"_s,
                     .consulta = u"con_linhas"_s, .coisas = u"Linhas"_s, .letra = u"B"_s},
                    {.rotulo = u"Linha:"_s, .numa_celula = true});
    hor = id.campo<THoraEdit>({.nome = u"hor"_s, .rotulo = u"Horário:"_s, .largura_fixa = 60});
    des_hor = id.painel({.nome = u"des_hor"_s, .largura_minima = 70, .ao_lado = true});
    sen = id.campo<TIntEdit>({.nome = u"sen"_s, .rotulo = u"Sentido:"_s, .caracteres = 1,
                              .dica = u"1 - Ida     2 - Volta"_s, .largura_fixa = 30, .alinhamento = Qt::AlignLeft});

    car = id.codigo({.nome = u"car"_s, .largura = 8, .tag = 1, .preenche = false,
                     .procura = [](const QString& v) { return horarios::placa_do_veiculo(empresa_atual(), v); },
                     .mensagem = u"Veículo não encontrado"_s, .nome_descricao = u"des_car"_s,
                     .consulta = u"con_carro"_s, .coisas = u"Veículos"_s, .letra = u"A"_s},
                    {.rotulo = u"Veículo:"_s, .na_linha = 1, .na_coluna = 3, .numa_celula = true});
    // The driver's employee code is unique across the companies.
    mot = id.codigo({.nome = u"mot"_s, .largura = 6, .procura = funcionarios::nome,
                     .mensagem = u"Funcionário não encontrado"_s, .nome_descricao = u"des_mot"_s,
                     .consulta = u"con_funcionarios"_s, .coisas = u"Funcionários"_s, .letra = u"G"_s},
                    {.rotulo = u"Motorista:"_s, .na_linha = 2, .na_coluna = 3, .numa_celula = true});
    intTotalVendido = id.campo<TIntEdit>({.nome = u"intTotalVendido"_s, .rotulo = u"Total Vendido:"_s,
                                          .caracteres = 6, .largura_fixa = 70, .na_linha = 3, .na_coluna = 3});
    situacao = id.painel({.nome = u"situacao"_s, .largura_minima = 30, .ao_lado = true});
    situacao->setAlignment(Qt::AlignCenter);
    lblQtdPassageiros = id.rotulo(titulo_passageiros,
                                  {.nome = u"lblQtdPassageiros"_s, .na_linha = 4, .na_coluna = 2, .colunas = 2});

    // The company list takes focus only by a click and the search button not at all, so neither
    // interrupts the keyboard path through the fields.
    QComboBox* empresas = usa_troca_de_empresa();
    empresas->setFocusPolicy(Qt::ClickFocus);
    id.adiciona(empresas, {.na_linha = 0, .na_coluna = 2, .colunas = 2});
    BitBtn3 = botao_de_processo(u"BitBtn3"_s, u"..."_s, id.area());
    BitBtn3->setFocusPolicy(Qt::NoFocus);
    id.adiciona(BitBtn3, {.dica = u"Consulta Mapas de Viagens"_s, .largura_fixa = 32, .na_linha = 0, .na_coluna = 4});
    id.grade()->setColumnStretch(1, 1);
    id.grade()->setColumnStretch(3, 1);

    connect(dat, &TCampo::saida, this, &Tdig_mapas2::data_saida);
    // The order matters: servico_saida() fills in the line, time and direction that
    // conferencia_da_partida() then reads. The direction of the exit is read once beforehand,
    // because the first call can already move the focus.
    connect(ser, &TCampo::saida, this, [this] {
        const bool adiante = saida_adiante();
        servico_saida(adiante);
        conferencia_da_partida(adiante);
    });
    // After the code's own check, which clears an unknown line.
    connect(lin->campo(), &TCampo::saida, this, [this] { conferencia_da_partida(saida_adiante()); });
    connect(hor, &TCampo::saida, this, [this] { conferencia_da_partida(saida_adiante()); });
    connect(sen, &TCampo::saida, this, [this] { conferencia_da_partida(saida_adiante()); });
}

void Tdig_mapas2::monta_contagem(QWidget* pai)
{
    LinhasDeCampos contagem(pai);
    auto* g = contagem.grade();
    g->setContentsMargins(0, 0, 0, 0);
    // The section and its passengers in one row over the amounts and the units panel.
    contagem.rotulo(u"Seção:"_s, {.na_coluna = 0, .colunas = 2});
    // The lookup searches the sections already loaded for the line, not the database. The index
    // found among the tabs serves as the row in the section grid, so a code is unknown until
    // carrega_secoes() has run.
    sec = contagem.codigo({.nome = u"sec"_s, .largura = 2,
                           .procura = [this](const QString& codigo) -> std::optional<QString> {
                               const int k = indice_da_secao(codigo);
                               if (k < 0) return std::nullopt;
                               return secoes->texto(k, 1);
                           },
                           .mensagem = u"Seção não associada a esta linha"_s, .nome_descricao = u"des_sec"_s},
                          {.ao_lado = true});
    paa = contagem.campo<TIntEdit>(
        {.nome = u"paa"_s, .rotulo = u"Agência:"_s, .caracteres = 3, .largura_fixa = 50, .ao_lado = true});
    pat = contagem.campo<TIntEdit>(
        {.nome = u"pat"_s, .rotulo = u"Trânsito:"_s, .caracteres = 3, .largura_fixa = 50, .ao_lado = true});

    // The section's amounts: agency, transit and both, under their header panels.
    auto* cabecalhos = new QHBoxLayout;
    cabecalhos->setSpacing(0);
    cabecalhos->addSpacing(90);
    for (const QString& t : {u"AGÊNCIA"_s, u"TRÂNSITO"_s, u"TOTAL"_s}) {
        QLabel* c = painel({}, pai);
        c->setText(t);
        c->setAlignment(Qt::AlignCenter);
        // The stretch factors follow the columns beneath: three for agency, three for transit and
        // one for the general total.
        cabecalhos->addWidget(c, t == u"TOTAL"_s ? 1 : 3);
    }
    g->addLayout(cabecalhos, 1, 0);
    // Column 0 holds the row titles, 1 to 3 the agency, 5 to 7 the transit and 8 the general
    // total; the untitled column 4 is hidden. The minimum width therefore counts seven columns: 90
    // + 7 * 62 + 6 = 530. Other methods address the units by these numbers, as columns 1 and 5.
    Lanca = new QuadroDeTotais(u"Lanca"_s,
                               {u"PASSAG"_s, u"PREÇO"_s, u"TOTAL"_s, {}, u"PASSAG"_s, u"PREÇO"_s, u"TOTAL"_s, u"GERAL"_s},
                               linhas_dos_quadros, pai);
    Lanca->setColumnHidden(4, true);
    Lanca->setColumnWidth(0, 90);
    for (int c = 1; c <= 8; ++c) Lanca->setColumnWidth(c, 62);
    Lanca->setMinimumWidth(90 + 7 * 62 + 6);
    g->addWidget(Lanca, 2, 0);
    // One tab per section, and the current tab tells which section Lanca shows. The tab texts are
    // also the list of loaded codes that codigos() and indice_da_secao() read.
    tabela = new QTabBar(pai);
    tabela->setObjectName(u"tabela"_s);
    tabela->setFocusPolicy(Qt::NoFocus);
    tabela->setShape(QTabBar::RoundedSouth);
    tabela->setExpanding(false);
    tabela->setUsesScrollButtons(true);
    g->addWidget(tabela, 3, 0);

    // Units of one kind of amount for one side of the section.
    mudanca = new QFrame(pai);
    mudanca->setObjectName(u"mudanca"_s);
    mudanca->setFrameShape(QFrame::Panel);
    mudanca->setFrameShadow(QFrame::Raised);
    LinhasDeCampos m(mudanca);
    muda1 = m.rotulo({}, {.nome = u"muda1"_s, .na_coluna = 0});
    muda2 = m.rotulo({}, {.nome = u"muda2"_s, .na_linha = LinhasDeCampos::mesma});
    muda_uni = m.campo<TIntEdit>({.nome = u"muda_uni"_s, .rotulo = u"Unidade:"_s, .caracteres = 3, .largura_fixa = 50});
    // Shown, never typed.
    const auto valor = [&m](const QString& nome, const QString& rotulo) {
        auto* v = m.campo<TCurrencyEdit>({.nome = nome, .rotulo = rotulo, .largura_fixa = 80});
        v->setReadOnly(true);
        v->setFocusPolicy(Qt::NoFocus);
        return v;
    };
    muda_tar = valor(u"muda_tar"_s, u"Tarifa:"_s);
    muda_tot = valor(u"muda_tot"_s, u"Total:"_s);
    muda_con = botao_de_processo(u"muda_con"_s, u"Confirmar"_s, mudanca);
    m.adiciona(muda_con, {.na_coluna = 0, .colunas = 2});
    mudanca->hide();
    g->addWidget(mudanca, 2, 1, Qt::AlignTop);

    // Sections of the line, or the whole map's summary while Incluir has the focus.
    comuta = new QTabWidget(pai);
    comuta->setObjectName(u"comuta"_s);
    comuta->tabBar()->setFocusPolicy(Qt::NoFocus);
    secoes = new GradeDigitacao(u"secoes"_s, {{u"SEÇÃO"_s, 50}, {u"DESCRIÇÃO"_s, 220}}, 10, comuta);
    comuta->addTab(secoes, u"Se&ções"_s);
    Lanca2 = new QuadroDeTotais(u"Lanca2"_s, {u"AGÊNCIA"_s, u"TRÂNSITO"_s, u"TOTAL"_s}, linhas_dos_quadros, comuta);
    Lanca2->setColumnWidth(0, 90);
    for (int c = 1; c <= 3; ++c) Lanca2->setColumnWidth(c, 80);
    comuta->addTab(Lanca2, u"&Resumo"_s);
    g->addWidget(comuta, 0, 2, 4, 1);
    g->setColumnStretch(2, 1);

    connect(sec, &CampoCodigo::confirmado, this, [this] { secao_confirmada(saida_adiante()); });
    connect(paa, &TCampo::saida, this, [this] { passageiros_saida(Lado::Agencia, saida_adiante()); });
    connect(pat, &TCampo::saida, this, [this] { passageiros_saida(Lado::Transito, saida_adiante()); });
    connect(tabela, &QTabBar::currentChanged, this, &Tdig_mapas2::mostra_quadros);
    connect(Lanca, &QTableWidget::cellDoubleClicked, this, &Tdig_mapas2::abre_mudanca);
    // A single click on the grid puts the units panel away, so it does not stay open for a cell
    // the user has left.
    connect(Lanca, &QTableWidget::cellClicked, mudanca, &QWidget::hide);
    connect(muda_uni, &TCampo::saida, this, &Tdig_mapas2::unidades_saida);
    connect(muda_con, &QPushButton::clicked, this, &Tdig_mapas2::muda_conClick);
}

void Tdig_mapas2::monta_taloes(QWidget* pai)
{
    auto* l = new QVBoxLayout(pai);
    l->setContentsMargins(0, 0, 0, 0);
    taloes = new QTabWidget(pai);
    taloes->setObjectName(u"taloes"_s);
    taloes->tabBar()->setFocusPolicy(Qt::NoFocus);
    l->addWidget(taloes);

    auto* agencia = new QWidget(taloes);
    agencia->setObjectName(u"pagina_agencia"_s);
    auto* la = new QHBoxLayout(agencia);
    using mapa::BilheteDeAgencia;
    using vinculo::Tipo;
    taloes_a = new GradeDe<BilheteDeAgencia>(u"taloes_a"_s,
                                             {grade::coluna(u"SÉRIE"_s, 50, Tipo::Codigo, &BilheteDeAgencia::serie),
                                              grade::coluna(u"SEÇÃO"_s, 50, Tipo::Codigo, &BilheteDeAgencia::secao),
                                              grade::coluna(u"BILHETE"_s, 90, Tipo::Inteiro, &BilheteDeAgencia::numero)},
                                             12, agencia);
    la->addWidget(taloes_a, 1);
    // The fields beside the grid.
    LinhasDeCampos fa(agencia);
    bil_a = fa.campo<TIntEdit>({.nome = u"bil_a"_s, .rotulo = u"Bilhete:"_s, .caracteres = 7, .largura_fixa = 80});
    ser_a = fa.campo<QComboBox>({.nome = u"ser_a"_s, .rotulo = u"Série:"_s, .largura_minima = 50});
    sec_a = fa.campo<QComboBox>({.nome = u"sec_a"_s, .rotulo = u"Seção:"_s, .largura_minima = 50});
    ok_a = botao_de_processo(u"ok_a"_s, u"Ok"_s, agencia);
    fa.adiciona(ok_a, {});
    fa.grade()->setRowStretch(4, 1);
    taloes->addTab(agencia, u"Talões de &Agência"_s);

    auto* transito = new QWidget(taloes);
    transito->setObjectName(u"pagina_transito"_s);
    auto* lt = new QHBoxLayout(transito);
    // The book size travels with the range, in no column.
    using mapa::Faixa;
    taloes_e = new GradeDe<Faixa>(u"taloes_e"_s,
                                  {grade::coluna(u"SÉRIE"_s, 50, Tipo::Codigo, &Faixa::serie),
                                   grade::coluna(u"SEÇÃO"_s, 50, Tipo::Codigo, &Faixa::secao),
                                   grade::coluna(u"INICIANTE"_s, 90, Tipo::Inteiro, &Faixa::primeiro),
                                   grade::coluna(u"ENCERRANTE"_s, 90, Tipo::Inteiro, &Faixa::ultimo),
                                   grade::calculada(u"QUANT"_s, 60, Tipo::Inteiro, &Faixa::quantidade)},
                                  12, transito);
    lt->addWidget(taloes_e, 1);
    LinhasDeCampos fe(transito);
    ini_e = fe.campo<TIntEdit>({.nome = u"ini_e"_s, .rotulo = u"Iniciante:"_s, .caracteres = 7, .largura_fixa = 80});
    enc_e = fe.campo<TIntEdit>({.nome = u"enc_e"_s, .rotulo = u"Encerrante:"_s, .caracteres = 7, .largura_fixa = 80});
    ser_e = fe.campo<QComboBox>({.nome = u"ser_e"_s, .rotulo = u"Série:"_s, .largura_minima = 50});
    sec_e = fe.campo<QComboBox>({.nome = u"sec_e"_s, .rotulo = u"Seção:"_s, .largura_minima = 50});
    ok_e = botao_de_processo(u"ok_e"_s, u"Ok"_s, transito);
    fe.adiciona(ok_e, {});
    fe.grade()->setRowStretch(5, 1);
    taloes->addTab(transito, u"Talões de &Trânsito"_s);

    vt_vt = new GradeDigitacao(u"vt_vt"_s, {{u"APL"_s, 50}, {u"DESCRIÇÃO"_s, 220}, {u"QTD"_s, 60, false, true}}, 12, taloes);
    taloes->addTab(vt_vt, u"VT"_s);

    // The Ok buttons add a row and a double-click takes one back into the fields; both ways end by
    // recounting the passengers that are not typed.
    connect(ok_a, &QPushButton::clicked, this, &Tdig_mapas2::ok_aClick);
    connect(ok_e, &QPushButton::clicked, this, &Tdig_mapas2::ok_eClick);
    connect(taloes_a, &GradeDigitacao::duplo_clique, this, &Tdig_mapas2::bilhete_devolvido);
    connect(taloes_e, &GradeDigitacao::duplo_clique, this, &Tdig_mapas2::faixa_devolvida);
    connect(enc_e, &TCampo::saida, this, [this] { encerrante_saida(saida_adiante()); });
    // After the codes' own checks (CampoCodigo): what leaving them does beyond.
    connect(car->campo(), &TCampo::saida, vt_vt, &GradeDigitacao::limpa);
    connect(mot->campo(), &TCampo::saida, this, &Tdig_mapas2::faixas_do_motorista);
    connect(BitBtn3, &QPushButton::clicked, this, &Tdig_mapas2::BitBtn3Click);
}

// What the mouse does on the counts, by keyboard too: a clerk keys maps all day.
void Tdig_mapas2::monta_teclas()
{
    // Alt+A and Alt+T (the pages' mnemonics) put the cursor on the page's grid, where Del takes the
    // row back as a double-click does.
    taloes->tabBar()->installEventFilter(this);
    taloes_a->setToolTip(u"Del ou duplo clique: devolve o bilhete ao campo"_s);
    taloes_e->setToolTip(u"Del ou duplo clique: devolve o intervalo aos campos"_s);
    // The two grids are different template types, so the list names their common base for the
    // loop.
    for (GradeDigitacao* g : std::initializer_list<GradeDigitacao*>{taloes_a, taloes_e}) g->installEventFilter(this);
    // Alt+U puts the cursor on the section's units; arrows choose, Enter (or F2) opens the panel.
    Lanca->setSelectionMode(QAbstractItemView::SingleSelection);
    Lanca->setToolTip(u"Alt+U, setas e Enter ou duplo clique: muda as unidades de Seguro, TUT, Pedágio ou Outros"_s);
    Lanca->installEventFilter(this);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_U), this), &QShortcut::activated, this,
            &Tdig_mapas2::vai_as_unidades);
    // "Se&ções" underlines the ç: Alt+C as well, for keyboards without that key; "&Resumo" is Alt+R.
    comuta->setTabToolTip(pagina_secoes, u"Alt+C"_s);
    comuta->setTabToolTip(pagina_resumo, u"Alt+R"_s);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_C), this), &QShortcut::activated, this,
            [this] { comuta->setCurrentIndex(pagina_secoes); });
}

bool Tdig_mapas2::tecla_dos_taloes(QObject* watched, QEvent* event)
{
    // The tab bar would answer its own mnemonic by just changing page. Catching the shortcut event
    // here first allows the focus to be placed on the grid as well.
    if (watched == taloes->tabBar() && event->type() == QEvent::Shortcut) {
        const QKeySequence tecla = static_cast<QShortcutEvent*>(event)->key();
        for (int pagina : {pagina_agencia, pagina_transito}) {
            // The key is derived from the page's own title, so "Talões de &Agência" answers to
            // Alt+A and a changed title brings its key along. The VT page is not in the list, and
            // its shortcuts go on to the tab bar.
            if (QKeySequence::mnemonic(taloes->tabText(pagina)) != tecla) continue;
            taloes->setCurrentIndex(pagina);
            // When the current row is empty or there is none, the last filled row is chosen: with
            // three rows filled that is row 2, and an empty grid gives row 0.
            GradeDigitacao* grade = pagina == pagina_agencia ? static_cast<GradeDigitacao*>(taloes_a) : taloes_e;
            // On the row last added, or the last one typed.
            if (grade->currentRow() < 0 || grade->linha_vazia(grade->currentRow()))
                grade->setCurrentCell(std::max(grade->linhas_preenchidas() - 1, 0), 0);
            grade->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Delete) return false;
    auto* grade = qobject_cast<GradeDigitacao*>(watched);
    // With no row selected, Del is swallowed here, so the handlers below are not called with row
    // -1.
    if (grade && grade->currentRow() < 0) return true;
    if (watched == taloes_a) {
        bilhete_devolvido(taloes_a->currentRow());
        bil_a->setFocus();
        return true;
    }
    if (watched == taloes_e) {
        faixa_devolvida(taloes_e->currentRow());
        ini_e->setFocus();
        return true;
    }
    return false;
}

void Tdig_mapas2::vai_as_unidades()
{
    // Units can be changed only while the map may still be saved and a section is showing, the
    // same condition abre_mudanca() applies.
    if (!Incluir()->isEnabled() || tabela->currentIndex() < 0) return;
    // The first units with a unit value beside them, agency then transit.
    for (int coluna : {1, 5})
        for (int linha = 2; linha <= 5; ++linha)
            if (!Lanca->texto(linha, coluna + 1).isEmpty()) {
                // Rows 2 to 5 are Seguro, TUT, Pedágio and Outros, and the cell to the right of
                // the units holds the unit value. An empty one means that the kind is not charged
                // on that side, and the search goes on.
                Lanca->setCurrentCell(linha, coluna);
                Lanca->setFocus(Qt::ShortcutFocusReason);
                return;
            }
    Lanca->setFocus(Qt::ShortcutFocusReason);
}

// ---- activation and clearing ----

void Tdig_mapas2::ativado()
{
    // A company without parameters leaves the fields enabled as they were. The fare dates are read
    // here once, and data_saida() picks the one in force from this list.
    protegido([&] {
        if (const auto campos = parametros::campos_do_mapa(empresa_atual())) aplica_parametros(*campos);
        datas_ = mapa::datas_de_vigencia();
    });
    dat->setFocus();
}

// Each company decides which counts its maps take.
void Tdig_mapas2::empresa_trocada()
{
    // The fare dates are not asked by company, so only the parameters are read again.
    protegido([&] {
        if (const auto campos = parametros::campos_do_mapa(empresa_atual())) aplica_parametros(*campos);
    });
}

void Tdig_mapas2::aplica_parametros(const parametros::CamposDoMapa& campos)
{
    // These enabled states are more than appearance, as the rest of the form reads them as rules.
    // With `paa` disabled, the agency passengers are counted from the tickets; with `pat`
    // disabled, the transit passengers come from the ranges; valida_inclusao() compares totals
    // only where both sides are typed.
    paa->setEnabled(campos.passageiros_agencia);
    bil_a->setEnabled(campos.bilhetes_agencia);
    ser_a->setEnabled(campos.bilhetes_agencia);
    taloes->setCurrentIndex(campos.bilhetes_agencia ? pagina_agencia : pagina_transito);
    sec_a->setEnabled(campos.secao_agencia);
    pat->setEnabled(campos.passageiros_transito);
    ini_e->setEnabled(campos.faixas_transito);
    enc_e->setEnabled(campos.faixas_transito);
    ser_e->setEnabled(campos.faixas_transito);
    sec_e->setEnabled(campos.secao_transito);
    ser->setEnabled(campos.servico);
}

void Tdig_mapas2::limpa()
{
    // Everything but the date: the next map of the same day starts at the service or the time.
    limpa_mapa();
    // Clearing drops the lock of a saved map, but the enabled states stay, because they belong to
    // the company and not to the map.
    somente_leitura(false);
    situacao_.clear();
    situacao->clear();
    for (TIntEdit* c : {bil_a, ini_e, enc_e, paa, pat, intTotalVendido, sen, ser}) c->setValue(0);
    for (CampoCodigo* c : {sec, mot, car, lin}) {
        c->campo()->clear();
        c->descricao()->clear();
    }
    motorista_das_faixas_.clear();
    // Forgetting the departure lets the same one be loaded again; otherwise
    // conferencia_da_partida() would take it as already on the form.
    partida_identificada_.clear();
    hor->clear();
    des_hor->clear();
    pinta_horario(false);
    vt_vt->limpa();
    lblQtdPassageiros->setText(titulo_passageiros);
    if (ser->isEnabled()) ser->setFocus();
    else hor->setFocus();
}

void Tdig_mapas2::limpa_mapa()
{
    mudanca->hide();
    Lanca->limpa();
    Lanca2->limpa();
    {
        // Removing tabs changes the current one and would call mostra_quadros() for each, while
        // the tabs and figuras_ no longer match.
        const QSignalBlocker bloqueio(tabela);
        while (tabela->count() > 0) tabela->removeTab(0);
    }
    secoes->limpa();
    figuras_.limpa();
    taloes_a->limpa();
    taloes_e->limpa();
    for (QComboBox* l : {ser_a, ser_e, sec_a, sec_e}) l->clear();
}

// ---- identification ----

void Tdig_mapas2::data_saida()
{
    // Read at the start, before a message or a focus change made below can affect it.
    const bool adiante = saida_adiante();
    if (!dat->data().isValid()) return;
    protegido([&] { des_dat->setText(horarios::tipo_do_dia(dat->data())); });
    // carrega_secoes() dereferences vigencia_, so a date with no fare in force must not get as far
    // as loading sections.
    vigencia_ = mapa::vigencia_para(datas_, dat->data());
    if (!vigencia_) {
        mostra_mensagem(u"Não existe tarifa vigente nesta data"_s);
        // Closed once the exit is over, not in the middle of the focus change.
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    servico_saida(adiante);
    conferencia_da_partida(adiante);
}

void Tdig_mapas2::servico_saida(bool adiante)
{
    // A service of zero means the departure will be identified by line, time and direction
    // instead.
    if (ser->Value() <= 0 || !dat->data().isValid()) return;
    std::optional<mapa::PartidaDoQuadro> partida;
    if (!protegido([&] { partida = mapa::partida_pelo_servico(empresa_atual(), dat->data(), ser->Value()); })) return;
    if (partida) {
        hor->setText(partida->hora);
        des_hor->setText(horarios::nome_do_tipo(partida->tipo));
        pinta_horario(false);
        // The field takes 1 for the outward and 2 for the return direction, while the timetable
        // uses its own code.
        sen->setValue(partida->sentido == horarios::ida ? 1 : 2);
        lin->campo()->setText(partida->linha);
        car->campo()->setText(partida->carro);
        mot->campo()->setText(partida->motorista);
    } else {
        mostra_mensagem(u"Serviço não encontrado"_s);
        ser->setValue(0);
        ser->devolveFoco();
    }
    // Codes written by the program have not been through the check made on leaving a field, so
    // each is confirmed here to bring its description up to date.
    lin->confirma();
    veiculo_saida();
    motorista_saida();
    // Going forward, the cursor skips what the timetable supplied and stops at the first gap:
    // vehicle, then driver, then section. Going backward, it is left alone.
    if (!partida || !adiante) return;
    if (car->campo()->vazio()) car->campo()->setFocus();
    else if (mot->campo()->vazio()) mot->campo()->setFocus();
    else if (sec->campo()->vazio()) sec->campo()->setFocus();
}

void Tdig_mapas2::veiculo_saida()
{
    // Does for a vehicle filled in by the program what leaving the field does for a typed one: the
    // code is checked and the VT grid emptied.
    car->confirma();
    vt_vt->limpa();
}

void Tdig_mapas2::motorista_saida()
{
    // The counterpart for the driver. Because faixas_do_motorista() may empty the ranges, this
    // must run before ranges are loaded into the grid.
    mot->confirma();
    faixas_do_motorista();
}

void Tdig_mapas2::faixas_do_motorista()
{
    // The on-board ranges were checked against the books of the driver they were typed for.
    if (mot->campo()->text() == motorista_das_faixas_) return;
    taloes_e->limpa();
    motorista_das_faixas_ = mot->campo()->text();
    transito_pelas_faixas();
}

void Tdig_mapas2::conferencia_da_partida(bool adiante)
{
    // Zero is accepted as not typed yet. A value out of range is reset to zero and the method goes
    // on, so the sections of the former direction are cleared as well.
    if (sen->Value() < 0 || sen->Value() > 2) {
        mostra_mensagem(u"Indique o sentido da viagem corretamente"_s);
        sen->setValue(0);
        sen->devolveFoco();
    }
    const QDate data = dat->data();
    const QString linha = lin->campo()->text();
    const QString sentido = this->sentido();
    // Passing again through the identification of the departure on the form keeps what was typed.
    const QString partida = QStringList{data.toString(Qt::ISODate), linha, sentido, hora()}.join(u'|');
    if (!partida_identificada_.isEmpty() && partida == partida_identificada_) return;
    // Set again only at the very end, after the map has been read. If a step in between fails or a
    // field is still missing, the next exit tries the whole identification again.
    partida_identificada_.clear();
    // Neither saving nor deleting is possible until carrega_mapa_gravado() has found out whether
    // this departure has a map.
    botoes(false, false);
    somente_leitura(false);
    if (data.isValid() && !linha.isEmpty() && !sentido.isEmpty()) {
        std::optional<mapa::PartidaDoQuadro> partida;
        if (!protegido([&] { partida = mapa::partida_pelo_horario(empresa_atual(), data, linha, sentido, hora()); })) return;
        if (partida) {
            // The service depends on the day type shown in `des_dat`, which data_saida() has to
            // fill before calling this method.
            ser->setValue(mapa::servico_do_dia(*partida, des_dat->text()));
            des_hor->setText(horarios::nome_do_tipo(partida->tipo));
            pinta_horario(false);
            car->campo()->setText(partida->carro);
            veiculo_saida();
            mot->campo()->setText(partida->motorista);
            motorista_saida();
        } else {
            // A departure outside the timetable is an extra trip.
            des_hor->setText(horarios::nome_do_tipo(horarios::extra));
            pinta_horario(true);
        }
    }
    // Must come before carrega_secoes(), which appends tabs and list entries without removing the
    // old ones.
    limpa_mapa();
    // A line and a direction are enough to show the sections; the saved map below also needs the
    // date and the time.
    if (linha.isEmpty() || sentido.isEmpty() || !vigencia_) return;
    if (!carrega_secoes(sentido)) return;
    if (data.isValid() && !hor->vazio() && carrega_mapa_gravado(adiante)) partida_identificada_ = partida;
}

bool Tdig_mapas2::carrega_secoes(const QString& sentido)
{
    const QString linha = lin->campo()->text();
    bool excede = false;
    QList<mapa::SecaoDaLinha> lista;
    QList<mapa::SerieDaLinha> series;
    // The limit is tested first. The return inside leaves just the lambda, so an excess counts as
    // a successful read with empty lists and is told below.
    if (!protegido([&] {
            excede = mapa::excede_secoes(linha, *vigencia_);
            if (excede) return;
            lista = mapa::secoes_da_linha(linha, *vigencia_, sentido);
            series = mapa::series_da_linha(linha);
        }))
        return false;
    if (excede) {
        mostra_mensagem(u"Linha com mais de 50 seções nesta vigência"_s);
        lin->campo()->clear();
        lin->descricao()->clear();
        lin->campo()->devolveFoco();
        return false;
    }
    {
        // The first tab added to an empty bar becomes current and would draw a section whose
        // values are not in figuras_ yet. The drawing is done once, after the lists are filled.
        const QSignalBlocker bloqueio(tabela);
        for (int k = 0; k < lista.size(); ++k) {
            const mapa::SecaoDaLinha& s = lista[k];
            // The tab, both list entries, the grid row and the figures all get the index k here.
            // Code elsewhere moves between them by that number, so they must be filled together
            // and in the same order.
            tabela->addTab(s.codigo);
            sec_a->addItem(s.codigo);
            sec_e->addItem(s.codigo);
            secoes->define_texto(k, 0, s.codigo);
            secoes->define_texto(k, 1, s.descricao);
            figuras_.secao(k) = s.valores;
        }
        tabela->setCurrentIndex(lista.isEmpty() ? -1 : 0);
    }
    for (const mapa::SerieDaLinha& s : series) {
        // The book size goes along as the item's data; ok_eClick() takes it from there when it
        // builds a range.
        ser_a->addItem(s.codigo, s.por_talao);
        ser_e->addItem(s.codigo, s.por_talao);
    }
    for (QComboBox* l : {ser_a, ser_e, sec_a, sec_e}) l->setCurrentIndex(l->count() > 0 ? 0 : -1);
    mostra_quadros();
    return true;
}

bool Tdig_mapas2::carrega_mapa_gravado(bool adiante)
{
    std::optional<mapa::MapaGravado> gravado;
    std::optional<int> passageiros;
    // False is returned only when the reading fails. A departure without a saved map is a normal
    // result and leaves the form ready for a new one.
    if (!protegido([&] {
            gravado = mapa::le_mapa(chave());
            passageiros = mapa::passageiros_gravados(chave());
        }))
        return false;
    situacao_ = gravado ? gravado->situacao : u"D"_s;
    situacao->setText(situacao_);
    if (gravado) {
        car->campo()->setText(gravado->carro);
        veiculo_saida();
        mot->campo()->setText(gravado->motorista);
        // Runs before the rows are added, because a change of driver empties the ranges and
        // recounts the transit passengers. It also records this driver as the owner of the ranges,
        // so passing through the field later keeps them.
        motorista_saida();
        intTotalVendido->setValue(gravado->vendido);
        // The saved figures are matched to the sections by code, which is why the sections have to
        // be loaded already.
        mapa::aplica(figuras_, codigos(), *gravado);
        for (const mapa::BilheteDeAgencia& b : gravado->agencia) taloes_a->acrescenta(b);
        for (const mapa::Faixa& f : gravado->transito) taloes_e->acrescenta(f);
        tabela->setCurrentIndex(codigos().isEmpty() ? -1 : 0);
        // Called explicitly because setting the tab that is already current sends no signal.
        mostra_quadros();
    }
    // A saved map with a status other than "I" can only be deleted, and its counts are locked. One
    // with status "I", or a departure without a map, can be saved.
    if (gravado && situacao_ != u"I"_s) {
        botoes(false, true);
        somente_leitura(true);
        if (adiante) Limpar()->setFocus();
    } else {
        botoes(true, false);
    }
    lblQtdPassageiros->setText(titulo_passageiros + (passageiros ? QString::number(*passageiros) : QString()));
    return true;
}

// ---- counts ----

void Tdig_mapas2::secao_confirmada(bool adiante)
{
    // An empty section is how the user says that the passengers are finished. The cursor then goes
    // to the agency tickets if they are taken, else to the ranges when they need no section of
    // their own, else to the save button.
    if (sec->campo()->vazio()) {
        // No more sections: on to the tickets, or to saving.
        if (!pat->isEnabled() || !adiante) return;
        if (bil_a->isEnabled()) {
            taloes->setCurrentIndex(pagina_agencia);
            bil_a->setFocus();
        } else if (!sec_e->isEnabled() && ini_e->isEnabled()) {
            taloes->setCurrentIndex(pagina_transito);
            ini_e->setFocus();
        } else if (Incluir()->isEnabled()) {
            Incluir()->setFocus();
        }
        return;
    }
    const int k = indice_da_secao(sec->campo()->text());
    // The section typed becomes the one on display, and the enabled section lists follow it, so
    // the tickets keyed next are already set to it.
    tabela->setCurrentIndex(k);
    for (QComboBox* l : {sec_a, sec_e})
        if (l->isEnabled()) l->setCurrentIndex(k);
    paa->setValue(figuras_.passageiros(k, Lado::Agencia));
    pat->setValue(figuras_.passageiros(k, Lado::Transito));
}

void Tdig_mapas2::passageiros_saida(Lado lado, bool adiante)
{
    if (documento_gravado()) return;
    // With no section typed there is nowhere to store the number. This is also what stops the
    // cleared fields from overwriting a section later.
    const int k = sec->campo()->vazio() ? -1 : indice_da_secao(sec->campo()->text());
    if (k < 0) return;
    tabela->setCurrentIndex(k);
    figuras_.define_passageiros(k, lado, (lado == Lado::Agencia ? paa : pat)->Value());
    mostra_quadros();
    // The figures are stored by now; only leaving the transit field forward finishes the section.
    if (lado != Lado::Transito || !pat->isEnabled() || !adiante) return;
    // The section is done: the next one, or its on-board ranges first.
    pat->setValue(0);
    // Once the section is empty, leaving either passenger field gives k = -1, so the zero just put
    // in `pat` is not stored as a count.
    sec->campo()->clear();
    sec->descricao()->clear();
    if (sec_e->isEnabled()) {
        taloes->setCurrentIndex(pagina_transito);
        ini_e->setFocus();
    } else {
        sec->campo()->setFocus();
    }
}

void Tdig_mapas2::ok_aClick()
{
    if (documento_gravado()) return;
    const int numero = bil_a->Value();
    if (numero > 0 && ser_a->currentIndex() >= 0 && sec_a->currentIndex() >= 0) {
        // A ticket number is accepted once per map, whatever series or section it was typed with.
        bool digitado = false;
        for (const mapa::BilheteDeAgencia& b : taloes_a->linhas()) digitado = digitado || b.numero == numero;
        if (digitado) {
            mostra_mensagem(u"Bilhete de passagem já digitado"_s);
            bil_a->setValue(0);
        } else {
            taloes_a->acrescenta({ser_a->currentText(), sec_a->currentText(), numero});
            // The next number is proposed, so consecutive tickets need only Ok: after 1200 the
            // field shows 1201.
            bil_a->setValue(numero + 1);
        }
        bil_a->setFocus();
    }
    // Recounts even when nothing was added; it has no effect where the agency passengers are
    // typed.
    conta_bilhetes_de_agencia();
}

void Tdig_mapas2::bilhete_devolvido(int linha)
{
    if (documento_gravado() || taloes_a->linha_vazia(linha)) return;
    // Only the number goes back to the field; the series and section lists stay as they are. The
    // number has to be read before the row is removed.
    bil_a->setValue(taloes_a->linha(linha).numero);
    taloes_a->remove_linha(linha);
    conta_bilhetes_de_agencia();
}

void Tdig_mapas2::conta_bilhetes_de_agencia()
{
    if (paa->isEnabled()) return;
    // The agency passengers are not typed: each section has as many as its tickets in the grid,
    // so that the tickets and the sections' figures agree.
    const QList<mapa::BilheteDeAgencia> bilhetes = taloes_a->linhas();
    // The field shows the tickets of the whole map here, not those of the section on display.
    paa->setValue(int(bilhetes.size()));
    // One counter per loaded section, found by index: with sections 01, 02 and 03 and tickets in
    // 01, 01 and 03, the counts are 2, 0 and 1. A ticket whose section is not loaded is not
    // counted.
    QList<int> por_secao(codigos().size(), 0);
    for (const mapa::BilheteDeAgencia& b : bilhetes)
        if (const int k = indice_da_secao(b.secao); k >= 0) ++por_secao[k];
    // Only a section whose count has changed is written, so the figures of the others are left as
    // they stand.
    for (int k = 0; k < por_secao.size(); ++k)
        if (figuras_.passageiros(k, Lado::Agencia) != por_secao[k]) figuras_.define_passageiros(k, Lado::Agencia, por_secao[k]);
    mostra_quadros();
}

void Tdig_mapas2::ok_eClick()
{
    if (documento_gravado()) return;
    // The range is checked for a particular driver below, so the driver has to be known first.
    if (mot->campo()->vazio()) {
        mostra_mensagem(u"Primeiramente indique o Motorista"_s);
        mot->campo()->setFocus();
        return;
    }
    // When the transit passengers are counted from the ranges, a range must have a section to
    // count for.
    if (!pat->isEnabled() && sec->campo()->vazio()) {
        mostra_mensagem(u"Indique a Seção !"_s);
        sec->campo()->setFocus();
        return;
    }
    const int primeiro = ini_e->Value();
    const int ultimo = enc_e->Value();
    const QString secao_da_faixa = this->secao_da_faixa();
    if (primeiro > 0 && ultimo > 0 && ser_e->currentIndex() >= 0 && !secao_da_faixa.isEmpty()) {
        // Refuses a range and returns to its first number. With `zera` the two numbers are emptied
        // as useless; without it they stay, so the user can correct the driver, the series or a
        // digit.
        const auto recusa = [this](const QString& mensagem, bool zera) {
            mostra_mensagem(mensagem);
            if (zera) {
                ini_e->setValue(0);
                enc_e->setValue(0);
            }
            ini_e->setFocus();
        };
        // Equal numbers are accepted: a range may hold a single ticket.
        if (ultimo < primeiro) return recusa(u"Intervalo de Bilhete de passagem incoerente"_s, true);
        if (mapa::faixa_ja_digitada(faixas(), primeiro, ultimo))
            return recusa(u"Intervalo de Bilhete de passagem já digitado"_s, true);
        const mapa::Faixa faixa{ser_e->currentText(), secao_da_faixa, primeiro, ultimo, ser_e->currentData().toInt()};
        mapa::Conferencia conferencia;
        // If the check cannot be made, the method ends with the numbers still typed and nothing
        // added, so Ok can be pressed again.
        if (!protegido([&] { conferencia = mapa::confere_faixa(empresa_atual(), mot->campo()->text(), faixa); })) return;
        if (!conferencia.ok()) return recusa(conferencia.mensagem(), false);
        taloes_e->acrescenta(faixa);
        // Marks the grid as belonging to this driver; without it, the next exit from the driver
        // field could take the ranges for someone else's and drop them.
        motorista_das_faixas_ = mot->campo()->text();
        ini_e->setValue(0);
        enc_e->setValue(0);
        ini_e->setFocus();
    }
    conta_faixas();
}

void Tdig_mapas2::faixa_devolvida(int linha)
{
    if (documento_gravado() || taloes_e->linha_vazia(linha)) return;
    // The range is held in a local, so its numbers do not depend on the row that is removed below.
    const mapa::Faixa faixa = taloes_e->linha(linha);
    ini_e->setValue(faixa.primeiro);
    enc_e->setValue(faixa.ultimo);
    taloes_e->remove_linha(linha);
    conta_faixas();
}

void Tdig_mapas2::conta_faixas()
{
    // Where the transit passengers are typed, the ranges do not change them; the two are compared
    // in valida_inclusao() instead.
    if (pat->isEnabled()) return;
    transito_pelas_faixas();
    // The ranges carry their own section in this mode, so the cursor returns to the section field
    // for the next one.
    if (sec_e->isEnabled()) sec->campo()->setFocus();
}

void Tdig_mapas2::transito_pelas_faixas()
{
    // Transit passengers not typed are the ranges' tickets, section by section: a range added or
    // taken back changes its own section, whatever section is typed in `sec`.
    if (pat->isEnabled() || documento_gravado()) return;
    // All sections are recounted from the whole grid, so adding, taking back or dropping ranges
    // needs no separate arithmetic. The field then shows only the section the next range would go
    // to, or zero when there is none.
    figuras_.conta_transito_pelas_faixas(codigos(), faixas());
    const int k = indice_da_secao(secao_da_faixa());
    pat->setValue(k >= 0 ? figuras_.passageiros(k, Lado::Transito) : 0);
    if (k >= 0) tabela->setCurrentIndex(k);
    mostra_quadros();
}

QString Tdig_mapas2::secao_da_faixa() const
{
    // Without the list, a range counted for the passengers goes to the section they are counted for.
    if (!sec_e->isEnabled() && !pat->isEnabled() && indice_da_secao(sec->campo()->text()) >= 0)
        return sec->campo()->text();
    // An empty text means that no section can be given, and ok_eClick() then adds nothing.
    return sec_e->currentIndex() >= 0 ? sec_e->currentText() : QString();
}

void Tdig_mapas2::encerrante_saida(bool adiante)
{
    // Leaving the last number forward with both numbers at zero means that there are no more
    // ranges, and the cursor jumps over the lists to the save button. When passengers are typed
    // and ranges have their own section, the normal path is kept.
    if (!adiante || ini_e->Value() != 0 || enc_e->Value() != 0 || !Incluir()->isEnabled()) return;
    if (sec_e->isEnabled() && pat->isEnabled()) return;
    Incluir()->setFocus();
}

void Tdig_mapas2::mostra_quadros()
{
    // Drawing another section closes the units panel, so it cannot stay open over a section it was
    // not opened for.
    mudanca->hide();
    Lanca->clearSelection();  // the cell of the units just changed
    const int k = tabela->currentIndex();
    if (k < 0) {
        Lanca->limpa();
    } else {
        // Row 0 and column 0 are left to the titles, so quadro[r][c] lands one row down and one
        // column right: quadro[1][0], the agency units of Seguro, appears at row 2, column 1.
        // abre_mudanca() reverses this shift.
        const mapa::QuadroDaSecao quadro = figuras_.quadro_da_secao(k);
        for (int r = 0; r < int(quadro.size()); ++r)
            for (int c = 0; c < int(quadro[r].size()); ++c) Lanca->define_texto(r + 1, c + 1, quadro[r][c]);
    }
    // The summary covers the whole map and is redrawn even when no section is selected.
    const mapa::QuadroResumo resumo = figuras_.quadro_resumo();
    for (int r = 0; r < int(resumo.size()); ++r)
        for (int c = 0; c < int(resumo[r].size()); ++c) Lanca2->define_texto(r + 1, c + 1, resumo[r][c]);
}

void Tdig_mapas2::abre_mudanca(int linha, int coluna)
{
    // Rows Seguro to Outros, the units of either side, when that side has a unit value.
    const int k = tabela->currentIndex();
    if (!Incluir()->isEnabled() || k < 0 || linha < 2 || linha > 5 || (coluna != 1 && coluna != 5)
        || Lanca->texto(linha, coluna + 1).isEmpty())
        return;
    // The row less one gives the kind: row 4, column 5 becomes Tipo(3), Pedágio, on the transit
    // side. The choice is remembered because the cell is no longer consulted when the units are
    // confirmed.
    mudanca_ = {k, mapa::Tipo(linha - 1), coluna == 1 ? Lado::Agencia : Lado::Transito};
    const mapa::Figura& figura = figuras_.secao(k).figura(mudanca_.tipo, mudanca_.lado);
    muda1->setText(mudanca_.lado == Lado::Agencia ? u"Agência"_s : u"Trânsito"_s);
    muda2->setText(mapa::nome_do_tipo(mudanca_.tipo));
    muda_uni->setValue(figura.unidades);
    muda_tar->setValue(figura.valor);
    muda_tot->setValue(figura.total());
    mudanca->show();
    muda_uni->setFocus();
}

void Tdig_mapas2::unidades_saida()
{
    // The field can also lose the focus because the panel has just been hidden, and then there is
    // nothing to check.
    if (!mudanca->isVisible()) return;
    if (!figuras_.unidades_permitidas(mudanca_.secao, mudanca_.tipo, mudanca_.lado, muda_uni->Value())) {
        mostra_mensagem(u"Quantidade não pode ser superior ao total de passageiros transportados"_s);
        muda_uni->devolveFoco();
        return;
    }
    // A preview only: 12 units at 2.50 show 30.00, while figuras_ keeps the old units until
    // muda_conClick() stores them.
    muda_tot->setValue(muda_tar->Value() * muda_uni->Value());
}

void Tdig_mapas2::muda_conClick()
{
    // Units refused on leaving `muda_uni` were told there already.
    if (documento_gravado() || !mudanca->isVisible()
        || !figuras_.unidades_permitidas(mudanca_.secao, mudanca_.tipo, mudanca_.lado, muda_uni->Value()))
        return;
    figuras_.define_unidades(mudanca_.secao, mudanca_.tipo, mudanca_.lado, muda_uni->Value());
    // Redrawing also hides the panel, which ends the change before the cursor returns to the
    // section.
    mostra_quadros();
    sec->campo()->setFocus();
}

void Tdig_mapas2::BitBtn3Click()
{
    Session::current().retorno_consulta = u"R"_s;
    // The typed date goes along, and a query form given a valid date lists its departures at once.
    abre_formulario(u"con_horarios"_s, this, dat->data());
}

// ---- saving and deleting ----

bool Tdig_mapas2::valida_inclusao()
{
    const auto recusa = [this](const QString& lado, const QString& detalhe = {}) {
        mostra_mensagem(u"Total de Passageiros digitados em "_s + lado + u"\nnão confere com Bilhetes digitados"_s
                        + detalhe);
        sec->campo()->setFocus();
        return false;
    };
    // Compared only when passengers and tickets are both typed. If the passengers are derived from
    // the tickets, they agree by construction.
    if (paa->isEnabled() && bil_a->isEnabled()
        && figuras_.total_de_passageiros(Lado::Agencia) != taloes_a->linhas_preenchidas())
        return recusa(u"AGÊNCIA"_s);
    if (pat->isEnabled() && ini_e->isEnabled()) {
        // A range stands for many tickets, so the quantities are added up here, where the agency
        // side can simply count its filled rows.
        int bilhetes = 0;
        for (const mapa::Faixa& f : faixas()) bilhetes += f.quantidade();
        if (figuras_.total_de_passageiros(Lado::Transito) != bilhetes) return recusa(u"TRÂNSITO"_s);
    }
    // Counted from the ranges, each section's passengers are its own tickets.
    if (const auto secao = pat->isEnabled() ? std::nullopt : figuras_.transito_sem_faixas(codigos(), faixas())) {
        // Brings up the section at fault, so the user sees its figures behind the message.
        if (const int k = indice_da_secao(*secao); k >= 0) tabela->setCurrentIndex(k);
        return recusa(u"TRÂNSITO"_s, u"\nSeção: "_s + *secao);
    }
    return true;
}

std::optional<QString> Tdig_mapas2::grava_inclusao()
{
    try {
        // An empty result means the map was saved, and a text is the refusal to show. Database
        // errors leave by exception instead, with only the duplicate key given a wording of its
        // own.
        return recusa_de([this] { mapa::grava(documento()); });
    } catch (const db::DbError& e) {
        // The departure's header saved meanwhile by another workstation.
        if (e.falha() != db::Falha::ChaveDuplicada) throw;
        throw db::DbError(u"Mapa de viagem já digitado em outra estação de trabalho"_s, e.statement(), e.falha(),
                          e.servidor());
    }
}

std::optional<QString> Tdig_mapas2::grava_exclusao()
{
    // The ignored books are told after the deletion has gone through; they do not make it fail. A
    // refusal skips that notice and is returned as text.
    return recusa_de([this] {
        if (const QList<mapa::TalaoIgnorado> ignorados = mapa::exclui(documento()); !ignorados.isEmpty())
            mostra_informacao(mapa::aviso_de_taloes_ignorados(ignorados));
    });
}

bool Tdig_mapas2::eventFilter(QObject* watched, QEvent* event)
{
    // The ticket keys are tried first, and a true result ends the handling so that the grid does
    // not act on the same key again.
    if (tecla_dos_taloes(watched, event)) return true;
    if (watched == Lanca && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_F2) {
            // Enter and F2 are taken before the grid sees them, and abre_mudanca() itself ignores
            // a cell that holds no changeable units.
            abre_mudanca(Lanca->currentRow(), Lanca->currentColumn());
            return true;
        }
    }
    // The whole map's summary is shown while Incluir has the focus (its question box included).
    if (watched == Incluir() && event->type() == QEvent::FocusIn) comuta->setCurrentIndex(pagina_resumo);
    // A message box takes the focus by activating another window, which gives
    // ActiveWindowFocusReason; skipping that reason keeps the summary visible behind the question.
    if (watched == Incluir() && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
        comuta->setCurrentIndex(pagina_secoes);
    return TFormDigitacao::eventFilter(watched, event);
}

// ---- helpers ----

void Tdig_mapas2::somente_leitura(bool sim)
{
    // Read-only is used instead of disabling because the enabled states carry the company's rules.
    // Locking a saved map through them would change how its passengers are counted.
    for (TIntEdit* c : {paa, pat, bil_a, ini_e, enc_e}) c->setReadOnly(sim);
}

void Tdig_mapas2::pinta_horario(bool extra)
{
    des_hor->setStyleSheet(extra ? u"color: red"_s : u"color: black"_s);
}

int Tdig_mapas2::indice_da_secao(const QString& codigo) const
{
    // Only the first two characters of the tab are compared, the width of the section field. An
    // empty or unknown code gives -1, which callers must test before using it as an index.
    for (int k = 0; k < tabela->count(); ++k)
        if (tabela->tabText(k).left(2) == codigo) return k;
    return -1;
}

QStringList Tdig_mapas2::codigos() const
{
    QStringList c;
    for (int k = 0; k < tabela->count(); ++k) c << tabela->tabText(k);
    return c;
}

QList<mapa::Faixa> Tdig_mapas2::faixas() const
{
    QList<mapa::Faixa> lista;
    // Rows without a series or a first number are left out, so counts, checks and saving work on
    // complete ranges.
    for (const mapa::Faixa& f : taloes_e->linhas())
        if (!f.serie.isEmpty() && f.primeiro > 0) lista << f;
    return lista;
}

QString Tdig_mapas2::hora() const { return hor->vazio() ? QString() : hor->text(); }

QString Tdig_mapas2::sentido() const { return horarios::sentido_digitado(sen->Value()); }

mapa::Chave Tdig_mapas2::chave() const { return {empresa_atual(), dat->data(), hora(), lin->campo()->text(), sentido()}; }

mapa::Documento Tdig_mapas2::documento() const
{
    // Gathers the map from the fields at the moment of the call. Saving and deleting both go
    // through here, so they act on the same key and contents.
    mapa::Documento d;
    d.chave = chave();
    d.situacao = situacao_;
    d.servico = ser->Value();
    d.carro = car->campo()->text();
    d.motorista = mot->campo()->text();
    // The label doubles as state: the scale is N only when its text is exactly the name of the
    // normal type, and anything else, an empty label included, gives E. It must therefore be
    // written through horarios::nome_do_tipo().
    d.escala = des_hor->text() == horarios::nome_do_tipo(horarios::normal) ? u'N' : u'E';
    d.vendido = intTotalVendido->Value();
    d.codigos = codigos();
    d.figuras = figuras_;
    d.faixas = faixas();
    return d;
}
