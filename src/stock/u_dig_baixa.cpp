/*
 * Gives a new situation to a range of tickets inside one book. The series sets por_talao, the
 * first number loads the book into talao and paints its cells, and the range is checked against
 * that number and size. Choosing another series or leaving the first number drops the loaded book,
 * and pronto() asks for one, so a movement can't go ahead without a book read. processa repeats
 * the checks, asks for confirmation and writes through baixa_bilhetes::grava; if that refuses, the
 * cells are repainted from the book it returns.
 */
#include "stock/u_dig_baixa.h"
#include "common/fields/tdataedit.h"
#include "common/fields/tintedit.h"
#include "common/forms/fim_da_digitacao.h"
#include "common/forms/linhas_de_campos.h"
#include "common/forms/protegido.h"
#include "common/forms/troca_de_empresa.h"
#include "common/generic.h"
#include "common/message_service.h"
#include "common/session.h"
#include "stock/baixa_bilhetes.h"
#include "stock/taloes.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int por_fileira = 50;
constexpr int largura_da_celula = 15;
constexpr int altura_da_celula = 20;
constexpr unsigned celula_branca = 0xFFFFFF;
// A cell past the last ticket of a shorter book.
constexpr unsigned celula_sem_bilhete = 0xC0C0C0;

// One row of ticket cells; column 0 is left unused so that column n is the n-th ticket of the row.
QTableWidget* fileira_de_bilhetes(const QString& nome, QWidget* pai)
{
    auto* grade = new QTableWidget(1, por_fileira + 1, pai);
    grade->setObjectName(nome);
    grade->horizontalHeader()->hide();
    grade->verticalHeader()->hide();
    // The style's own minimum may be wider than these narrow cells, so it is lowered before the
    // width is set.
    grade->horizontalHeader()->setMinimumSectionSize(1);
    grade->horizontalHeader()->setDefaultSectionSize(largura_da_celula);
    grade->verticalHeader()->setDefaultSectionSize(altura_da_celula);
    grade->setColumnHidden(0, true);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionMode(QAbstractItemView::NoSelection);
    grade->setFocusPolicy(Qt::NoFocus);
    grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grade->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int moldura = 2 * grade->frameWidth();
    // Fifty cells of 15 pixels make 750, plus the frame on both sides. With the scroll bars off, a
    // smaller grid would leave tickets out of reach.
    grade->setFixedSize(por_fileira * largura_da_celula + moldura, altura_da_celula + moldura);
    // QTableWidget returns null for a cell that was never given an item, and pinta_celula uses the
    // item without testing it. Columns 1 to 50 are therefore filled here; column 0 has no item and
    // must not be painted.
    for (int c = 1; c <= por_fileira; ++c) grade->setItem(0, c, new QTableWidgetItem);
    return grade;
}

// The tooltip is replaced along with the colour, so a call without dica also removes the number
// left by the book shown before.
void pinta_celula(QTableWidget* grade, int coluna, unsigned cor, const QString& dica = {})
{
    QTableWidgetItem* celula = grade->item(0, coluna);
    celula->setBackground(QColor::fromRgb(cor));
    celula->setToolTip(dica);
}

// Searches the same table that feeds the legend, so cells and legend agree on the colours.
unsigned cor_da_situacao(QChar codigo)
{
    for (const bilhetes::SituacaoBilhete& s : bilhetes::situacoes())
        if (s.codigo == codigo) return s.cor;
    return celula_branca;  // a position without a situation
}

QLabel* rotulo_de_numero(const QString& nome, QWidget* pai)
{
    auto* rotulo = new QLabel(pai);
    rotulo->setObjectName(nome);
    rotulo->setMinimumWidth(60);
    rotulo->setAlignment(Qt::AlignCenter);
    return rotulo;
}

// The colour boxes and captions of the situations.
QWidget* legenda_das_situacoes(QWidget* pai)
{
    auto* area = new QWidget(pai);
    auto* linha = new QHBoxLayout(area);
    linha->setContentsMargins(0, 0, 0, 0);
    for (const bilhetes::SituacaoBilhete& s : bilhetes::situacoes()) {
        auto* caixa = new QLabel(area);
        caixa->setFixedSize(largura_da_celula, largura_da_celula);
        // The colour is padded to six hexadecimal digits: 0x00FF00 becomes 00ff00, where unpadded
        // it would be ff00 and no longer the same colour.
        caixa->setStyleSheet(u"background-color: #%1; border: 1px solid black;"_s.arg(s.cor, 6, 16, QChar(u'0')));
        linha->addWidget(caixa);
        linha->addWidget(new QLabel(s.legenda, area));
        linha->addSpacing(12);
    }
    linha->addStretch();
    return area;
}

}  // namespace

Tdig_baixa::Tdig_baixa(QWidget* parent)
    : TFormProcesso(u"dig_baixa"_s, u"Digitação de Movimentação de Bilhetes de Passagem"_s,
                    {.processar = u"processar"_s,
                     .texto_processar = u"&Transferir"_s,
                     .limpar = true,
                     .limpa_ao_fechar = true},
                    parent)
{
    barra()->hide();  // a movement is one short write
    // The callback clears the form, since le_talao and grava work on the session's company and a
    // book read for one must not stay on screen for another.
    empresas = new TrocaDeEmpresa(this, [this] { limpa(); });
    corpo()->addWidget(empresas->lista());

    auto* campos = new QWidget(this);
    corpo()->addWidget(campos);
    LinhasDeCampos linhas(campos);
    dat = linhas.campo<TDataEdit>({.nome = u"dat"_s, .rotulo = u"Data:"_s, .largura_fixa = 90});
    ser = linhas.campo<QComboBox>({.nome = u"ser"_s, .rotulo = u"Série do Talão:"_s, .largura_fixa = 90});
    ini = linhas.campo<TIntEdit>({.nome = u"ini"_s, .rotulo = u"Iniciante:"_s,
                                  .caracteres = baixa_bilhetes::digitos, .largura_fixa = 90});
    portador = linhas.painel({.nome = u"portador"_s, .largura_minima = 260, .ao_lado = true});
    LinhasDeCampos intervalo =
        linhas.grupo(u" Intervalo do Talão "_s, {.nome = u"intervalo"_s, .na_coluna = 0, .colunas = 3});
    int1 = intervalo.campo<TIntEdit>({.nome = u"int1"_s, .rotulo = u"Início:"_s,
                                      .caracteres = baixa_bilhetes::digitos, .largura_fixa = 90});
    int2 = intervalo.campo<TIntEdit>({.nome = u"int2"_s, .rotulo = u"Final:"_s, .caracteres = baixa_bilhetes::digitos,
                                      .largura_fixa = 90, .na_linha = LinhasDeCampos::mesma, .na_coluna = 3});
    intervalo.grade()->setColumnStretch(4, 1);
    QStringList destinos;
    // The captions keep the order of situacoes(), because processa uses the chosen index to fetch
    // the code from that table.
    for (const bilhetes::SituacaoBilhete& s : bilhetes::situacoes()) destinos << s.legenda;
    des = linhas.campo<QComboBox>({.nome = u"des"_s, .rotulo = u"Destino:"_s, .itens = destinos, .largura_minima = 200});
    // A box created with items may already have one selected; -1 makes the user choose, as
    // pronto() refuses a negative index.
    des->setCurrentIndex(-1);
    linhas.grade()->setColumnStretch(2, 1);

    auto* situacao = new QGroupBox(u" Situação"_s, this);
    situacao->setObjectName(u"situacao"_s);
    auto* grades = new QGridLayout(situacao);
    bil1 = fileira_de_bilhetes(u"bil1"_s, situacao);
    bil2 = fileira_de_bilhetes(u"bil2"_s, situacao);
    ini_b1 = rotulo_de_numero(u"ini_b1"_s, situacao);
    fin_b1 = rotulo_de_numero(u"fin_b1"_s, situacao);
    ini_b2 = rotulo_de_numero(u"ini_b2"_s, situacao);
    fin_b2 = rotulo_de_numero(u"fin_b2"_s, situacao);
    grades->addWidget(ini_b1, 0, 0);
    grades->addWidget(bil1, 0, 1);
    grades->addWidget(fin_b1, 0, 2);
    // The second row of cells, shown for books of more than fifty tickets.
    segunda_fileira = new QWidget(situacao);
    auto* segunda = new QHBoxLayout(segunda_fileira);
    segunda->setContentsMargins(0, 0, 0, 0);
    segunda->addWidget(ini_b2);
    segunda->addWidget(bil2);
    segunda->addWidget(fin_b2);
    grades->addWidget(segunda_fileira, 1, 0, 1, 3);
    grades->addWidget(legenda_das_situacoes(situacao), 2, 0, 1, 3);
    corpo()->addWidget(situacao);

    define_primeiro_campo(dat);
    connect(dat, &TCampo::saida, this, &Tdig_baixa::atualiza_botao);
    connect(ser, &QComboBox::currentIndexChanged, this, &Tdig_baixa::serie_escolhida);
    connect(ini, &TCampo::saida, this, &Tdig_baixa::iniciante_confirmado);
    connect(int1, &TCampo::saida, this, &Tdig_baixa::intervalo_confirmado);
    connect(int2, &TCampo::saida, this, &Tdig_baixa::intervalo_confirmado);
    connect(des, &QComboBox::currentIndexChanged, this, &Tdig_baixa::atualiza_botao);
    // Enter on the destination lands on the button when the movement is complete.
    setTabOrder(des, botao_processar());
    esquece_talao();
}

bool Tdig_baixa::ao_abrir()
{
    empresas->atualiza();
    QList<taloes::Serie> series;
    // Read into a local list first, so a failed read leaves the box and its current series as they
    // were.
    if (!protegido([&] { series = taloes::series(); })) return false;
    {
        // Clearing and refilling would fire currentIndexChanged on the way and run serie_escolhida
        // with a half-filled list. It is called once afterwards instead, which also refreshes
        // por_talao when the index ends up the same.
        const QSignalBlocker bloqueio(ser);
        ser->clear();
        for (const taloes::Serie& s : series) ser->addItem(s.codigo, s.por_talao);
        ser->setCurrentIndex(ser->count() > 0 ? 0 : -1);
    }
    serie_escolhida();
    return true;
}

QString Tdig_baixa::serie() const { return ser->currentIndex() < 0 ? QString() : ser->currentText(); }

void Tdig_baixa::serie_escolhida()
{
    // Without a series the size is 0, and iniciante_confirmado then stops before reading a book.
    por_talao = ser->currentIndex() < 0 ? 0 : ser->currentData().toInt();
    segunda_fileira->setVisible(por_talao > por_fileira);
    // The book read belongs to the series chosen before.
    esquece_talao();
    atualiza_botao();
}

// The numbers typed stay in their fields. With talao empty, pronto() is false until a book is read
// again.
void Tdig_baixa::esquece_talao()
{
    talao.reset();
    for (QTableWidget* grade : {bil1, bil2})
        for (int c = 1; c <= por_fileira; ++c) pinta_celula(grade, c, celula_branca);
    for (QLabel* rotulo : {ini_b1, fin_b1, ini_b2, fin_b2, portador}) rotulo->clear();
}

void Tdig_baixa::mostra_talao(const bilhetes::Talao& lido)
{
    talao = lido;
    // The size shown is limited to the positions a book record holds, even if the series declares
    // more.
    const int tamanho = std::min(por_talao, bilhetes::posicoes_no_talao);
    for (int p = 1; p <= 2 * por_fileira; ++p) {
        QTableWidget* grade = p <= por_fileira ? bil1 : bil2;
        // Positions count from 1 and restart in the second row: position 51 gives (51 - 1) % 50 +
        // 1 = 1, the first cell of bil2. In a book starting at 1001 that is ticket 1001 + 51 - 1 =
        // 1051.
        const int coluna = (p - 1) % por_fileira + 1;
        const int numero = lido.primeiro + p - 1;
        if (p > tamanho) pinta_celula(grade, coluna, celula_sem_bilhete);
        else pinta_celula(grade, coluna, cor_da_situacao(bilhetes::situacao_do_bilhete(lido.pas, lido.primeiro, numero)),
                   QString::number(numero));
    }
    ini_b1->setNum(lido.primeiro);
    // With 100 tickets from 1001, the first row ends at 1001 + 50 - 1 = 1050 and the second runs
    // from 1051 to 1100. With 25 tickets, the first row ends at 1025.
    fin_b1->setNum(lido.primeiro + std::min(tamanho, por_fileira) - 1);
    if (tamanho > por_fileira) {
        ini_b2->setNum(lido.primeiro + por_fileira);
        fin_b2->setNum(lido.primeiro + tamanho - 1);
    }
    portador->setText(u"Portador: "_s + baixa_bilhetes::portador(lido));
}

void Tdig_baixa::iniciante_confirmado()
{
    // Forgotten before the checks, so each early return below leaves no earlier book behind.
    esquece_talao();
    if (por_talao <= 0 || ini->Value() <= 0) {
        atualiza_botao();
        return;
    }
    if (!bilhetes::abre_talao(ini->Value(), por_talao)) {
        // Another book's tickets must not be shown under this number: the number is typed again.
        mostra_mensagem(baixa_bilhetes::mensagem_iniciante);
        ini->devolveFoco();
        atualiza_botao();
        return;
    }
    std::optional<bilhetes::Talao> lido;
    if (!protegido([&] { lido = bilhetes::le_talao(Session::current().cod_empresa, serie(), ini->Value()); })) return;
    if (!lido) {
        mostra_mensagem(baixa_bilhetes::mensagem_sem_talao);
        // Here the number is wiped too, whereas the one refused above stays in the field to be
        // corrected.
        ini->setValue(0);
        ini->devolveFoco();
        atualiza_botao();
        return;
    }
    mostra_talao(*lido);
    atualiza_botao();
}

void Tdig_baixa::intervalo_confirmado()
{
    // Leaving either end runs this check, which waits until both are filled; zero counts as not
    // typed. A refusal clears both ends, as the fault lies in the pair, and goes back to the
    // first.
    if (int1->Value() > 0 && int2->Value() > 0) {
        const QString recusa =
            baixa_bilhetes::recusa_da_faixa(ini->Value(), por_talao, int1->Value(), int2->Value());
        if (!recusa.isEmpty()) {
            mostra_mensagem(recusa);
            int1->setValue(0);
            int2->setValue(0);
            int1->devolveFoco();
        }
    }
    atualiza_botao();
}

// Zero stands for an empty number field. Asking for talao as well stops a first number for which
// no book was loaded.
bool Tdig_baixa::pronto() const
{
    return dat->data().isValid() && ser->currentIndex() >= 0 && ini->Value() > 0 && int1->Value() > 0
           && int2->Value() > 0 && des->currentIndex() >= 0 && talao.has_value();
}

void Tdig_baixa::processa()
{
    // The field still being typed is finished first, because that may change the values or the
    // loaded book; pronto() then judges the final state.
    if (!termina_digitacao(botao_processar()) || !pronto()) return;
    // The first number may have changed after the range was typed.
    if (const QString recusa = baixa_bilhetes::recusa_da_faixa(ini->Value(), por_talao, int1->Value(), int2->Value());
        !recusa.isEmpty()) {
        mostra_mensagem(recusa);
        int1->setValue(0);
        int2->setValue(0);
        int1->setFocus();
        atualiza_botao();
        return;
    }
    // Asked after the checks, so the user never confirms a range that was already refused here.
    if (!confirma(u"M"_s)) return;
    // The date is the one typed, while the time is the workstation's at the moment of writing. The
    // destination index can't be negative here, as pronto() has checked it.
    const baixa_bilhetes::Movimento movimento{Session::current().cod_empresa,
                                              dat->data(),
                                              QTime::currentTime(),
                                              serie(),
                                              por_talao,
                                              ini->Value(),
                                              int1->Value(),
                                              int2->Value(),
                                              bilhetes::situacoes()[des->currentIndex()].codigo};
    baixa_bilhetes::Gravacao gravacao;
    // When the write fails, what was typed stays on the form for another try.
    if (!protegido([&] { gravacao = baixa_bilhetes::grava(movimento); })) return;
    // A refusal is an ordinary result of grava, apart from the failure handled above, and may
    // carry the book that caused it.
    if (!gravacao.ok()) {
        mostra_aviso(baixa_bilhetes::mensagem_de_recusa(movimento, gravacao));
        // The book as it is now (another workstation may have changed it).
        if (gravacao.talao) mostra_talao(*gravacao.talao);
        else esquece_talao();
        // The range is kept this time, so it can be compared with the repainted cells and
        // corrected.
        int1->setFocus();
        atualiza_botao();
        return;
    }
    limpa();
}

// The series stays chosen, and por_talao with it, so the next movement can begin with the date and
// the first number.
void Tdig_baixa::limpa_campos()
{
    esquece_talao();
    dat->setData(QDate());
    ini->setValue(0);
    int1->setValue(0);
    int2->setValue(0);
    // If a destination was chosen, this fires currentIndexChanged and so atualiza_botao, which by
    // then finds the other fields emptied.
    des->setCurrentIndex(-1);
}
