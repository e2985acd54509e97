/*
 * Checks a sales file for one date from the screen. The constructor builds the controls, ao_abrir
 * fills in the company's series and options, and processa passes the chosen file and date to
 * vendas::processa_arquivo, then shows the counts and lists it returns. A run needs both a valid
 * date and a file name, which is what pronto tells. Two string models carry the result lists to
 * their views, while the counter labels are reached by position in r, so the legends, the labels
 * and mostra_contadores must keep one order.
 */
#include "trips/u_pro_srvp.h"
#include "common/forms/controles_de_processo.h"
#include "common/forms/escolha_de_arquivo.h"
#include "common/db/db_error.h"
#include "common/fields/tdataedit.h"
#include "common/forms/protegido.h"
#include "common/message_service.h"
#include "common/session.h"
#include "trips/importacao_vendas.h"
#include "trips/parametros.h"
#include <QCheckBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QStringListModel>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QCheckBox* opcao(const QString& nome, const QString& legenda, QWidget* pai)
{
    auto* c = new QCheckBox(legenda, pai);
    c->setObjectName(nome);
    return c;
}

// A read-only list in the fixed pitch its lines are aligned for.
QListView* lista(const QString& nome, QStringListModel* modelo, QWidget* pai)
{
    auto* v = new QListView(pai);
    v->setObjectName(nome);
    // A view does not take ownership of its model: the model belongs to its own parent, here the
    // form, and may be refilled while the view stays as it is.
    v->setModel(modelo);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setUniformItemSizes(true);  // long files: no measuring of every row
    v->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return v;
}

}  // namespace


Tpro_srvp::Tpro_srvp(QWidget* parent)
    : TFormProcesso(u"pro_srvp"_s, u"Importação SRVP (Movimento de Vendas)"_s,
                    {.processar = u"processar"_s, .sair = u"Cancelar"_s, .texto_sair = u"&Cancelar"_s,
                     .barra = u"progresso"_s},
                    parent)
{
    dat1 = campo_de_data(u"dat1"_s, 1);
    auto* competencia = new QHBoxLayout;
    competencia->addWidget(new QLabel(u"Competência:"_s, this));
    competencia->addWidget(dat1);
    competencia->addStretch();

    auto* grupo_arquivo = new QGroupBox(u" Nome do Arquivo "_s, this);
    arquivo = new QLineEdit(grupo_arquivo);
    arquivo->setObjectName(u"arquivo"_s);
    arquivo->setReadOnly(true);
    // Chosen through the button: Enter on the date goes straight to it.
    arquivo->setFocusPolicy(Qt::ClickFocus);
    arquivo->setMinimumWidth(320);
    procura = new QPushButton(u"..."_s, grupo_arquivo);
    procura->setObjectName(u"procura"_s);
    procura->setToolTip(u"Escolher o arquivo"_s);
    // Push buttons in a dialog are auto-default, so without this an Enter pressed in another field
    // could click this one and open the file dialog.
    procura->setAutoDefault(false);
    procura->setFixedWidth(32);
    auto* la = new QHBoxLayout(grupo_arquivo);
    la->addWidget(arquivo);
    la->addWidget(procura);

    auto* grupo_registros = new QGroupBox(u" Registros "_s, this);
    auto* lr = new QFormLayout(grupo_registros);
    const QString legendas[] = {u"Lidos:"_s, u"Aceitos:"_s, u"Rejeitados:"_s, u"Vendas Canceladas:"_s,
                                u"Outras datas de Venda:"_s};
    // Labels are named from 1 but indexed from 0: i = 2 makes "r3", sits beside "Rejeitados:" and
    // is r[2] in mostra_contadores. A new counter needs a legend, this bound and the array there
    // changed together.
    for (int i = 0; i < 5; ++i) {
        auto* contador = new QLabel(u"0"_s, grupo_registros);
        contador->setObjectName(u"r%1"_s.arg(i + 1));
        contador->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        contador->setMinimumWidth(70);
        r << contador;
        lr->addRow(legendas[i], contador);
    }

    auto* grupo_opcoes = new QGroupBox(u" Rejeitar Importação quando... "_s, this);
    ser_a = new QLabel(grupo_opcoes);
    ser_a->setObjectName(u"ser_a"_s);
    op1 = opcao(u"op1"_s, u"Nº do Veículo não encontrado"_s, grupo_opcoes);
    op2 = opcao(u"op2"_s, u"Nº do Bilhete de Passagem não encontrado"_s, grupo_opcoes);
    op3 = opcao(u"op3"_s, u"Gravar Importação"_s, grupo_opcoes);
    auto* lo = new QVBoxLayout(grupo_opcoes);
    auto* serie = new QHBoxLayout;
    serie->addWidget(new QLabel(u"Série utilizada na venda de Passagem de Bilheteria:"_s, grupo_opcoes));
    serie->addWidget(ser_a);
    serie->addStretch();
    lo->addLayout(serie);
    for (QCheckBox* c : {op1, op2, op3}) lo->addWidget(c);
    lo->addStretch();

    // Created before the pages because lista attaches them to its views. processa writes to these
    // models and the views follow by themselves.
    rejeitados = new QStringListModel(this);
    movimento = new QStringListModel(this);
    paginas = new QTabWidget(this);
    paginas->setObjectName(u"paginas"_s);
    paginas->addTab(lista(u"rejeitados"_s, rejeitados, paginas), u"Registros Rejeitados"_s);
    auto* pagina_movimento = new QWidget(paginas);
    // The column titles are a label above the list, in the same fixed pitch as its lines, so that
    // the titles stand over their columns.
    auto* cabecalho = new QLabel(vendas::cabecalho_do_movimento(), pagina_movimento);
    cabecalho->setObjectName(u"cabecalho"_s);
    cabecalho->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // In line with the list's text, past the list's frame and margin.
    cabecalho->setContentsMargins(4, 0, 0, 0);
    auto* lm = new QVBoxLayout(pagina_movimento);
    lm->setContentsMargins(0, 4, 0, 0);
    lm->setSpacing(2);
    lm->addWidget(cabecalho);
    lm->addWidget(lista(u"movimento"_s, movimento, pagina_movimento));
    paginas->addTab(pagina_movimento, u"Movimento Lido"_s);

    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(competencia);
    esquerda->addWidget(grupo_arquivo);
    esquerda->addWidget(grupo_registros);
    auto* topo = new QHBoxLayout;
    topo->addLayout(esquerda);
    topo->addWidget(grupo_opcoes, 1);
    corpo()->addLayout(topo);
    corpo()->addWidget(barra());
    // The stretch of 1 gives the extra height to the pages, so enlarging the window lengthens the
    // lists and not the groups above.
    corpo()->addWidget(paginas, 1);
    resize(760, 560);
    define_primeiro_campo(dat1);

    confere_ao_sair(dat1);
    connect(procura, &QPushButton::clicked, this, &Tpro_srvp::escolhe_arquivo);
}

// Refuses to open in two cases: when protegido reports that the look-up failed, and when the
// look-up worked but found no options for the company, which gets its own notice.
bool Tpro_srvp::ao_abrir()
{
    std::optional<parametros::OpcoesImportacao> opcoes;
    if (!protegido([&] { opcoes = parametros::opcoes_importacao(Session::current().cod_empresa); })) return false;
    if (!opcoes) {
        mostra_aviso(u"Defina no cadastro de Parâmetros a Série do Talão utilizado"_s);
        return false;
    }
    op1->setChecked(opcoes->op1);
    op2->setChecked(opcoes->op2);
    op3->setChecked(opcoes->op3);
    ser_a->setText(opcoes->serie);
    return true;
}

void Tpro_srvp::escolhe_arquivo()
{
    const QString filtro = u"Arquivo Texto (*.TXT);;Todos os arquivos (*)"_s;
    // The leading :: picks the global function. Without it the name would resolve to this member,
    // which takes no arguments.
    const QString escolhido = ::escolhe_arquivo(this, u"Abrir"_s, filtro);
    // A cancelled dialog keeps the file chosen before.
    if (!escolhido.isEmpty()) arquivo->setText(escolhido);
    // The name was put in by the program, so the button is refreshed before its state is read.
    // With no valid date yet it stays disabled and the focus does not move to it.
    atualiza_botao();
    if (botao_processar()->isEnabled()) botao_processar()->setFocus();
}

// The file name only has to be filled in here; a file that cannot be processed shows up later, as
// the result's erro.
bool Tpro_srvp::pronto() const { return dat1->data().isValid() && !arquivo->text().isEmpty(); }

void Tpro_srvp::mostra_contadores(const vendas::Contadores& c)
{
    // Same order as the legends in the constructor: valores[1] is aceitos and lands beside
    // "Aceitos:".
    const int valores[] = {c.lidos, c.aceitos, c.rejeitados, c.canceladas, c.outras_datas};
    for (int i = 0; i < 5; ++i) r[i]->setText(QString::number(valores[i]));
}

void Tpro_srvp::processa()
{
    // The earlier run is wiped first, so its lines cannot be mistaken for this run's while the
    // file is being read.
    rejeitados->setStringList({});
    movimento->setStringList({});
    mostra_contadores({});
    paginas->setCurrentIndex(0);

    vendas::Resultado resultado;
    const bool lido = executa([&](const ProgressoNaBarra& progresso) {
        resultado = vendas::processa_arquivo(arquivo->text(), dat1->data(), [&](const vendas::Contadores& c, int total) {
            progresso(c.lidos, total);
            // The counters are painted with the bar, when it shows this line.
            if (barra()->value() != c.lidos) return;
            // Reached only when the bar stands at this very record: with the bar still at 200 and
            // lidos at 203 the callback has already returned, and the labels wait for the next
            // value the bar shows.
            mostra_contadores(c);
            // setText alone only schedules a paint for the event loop; repaint draws at once, in
            // the middle of the run.
            for (QLabel* contador : r) contador->repaint();
        });
    });
    if (!lido) {
        // Stopped: nothing of the run is shown.
        mostra_contadores({});
        return;
    }
    // Set again from the result, because the callback may have skipped the last records and left
    // the labels behind the final counts.
    mostra_contadores(resultado.contadores);
    rejeitados->setStringList(resultado.rejeitados);
    movimento->setStringList(resultado.movimento);
    // An error that comes back in the result keeps the counts and lists just shown on the screen;
    // only the closing message is withheld.
    if (!resultado.erro.isEmpty()) {
        mostra_erro(resultado.erro);
        return;
    }
    mostra_informacao(u"Fim do Processamento"_s);
}
