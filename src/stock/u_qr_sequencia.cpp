/*
 * Lays out the use of ticket books, one row per book with a ruled cell for each ticket. The
 * constructor fixes the geometry, including whether a row has one or two lines of cells. At the
 * start of a run a reader is opened on the form's filter; each step moves it to the next book, the
 * columns read that book, and the detail band's hook spreads its situation text over the cells.
 * The export takes the same situation as two plain text columns instead.
 */
#include "stock/u_qr_sequencia.h"
#include "common/generic.h"
#include "common/report/cabecalho_padrao.h"
#include "common/report/colunas.h"
#include "common/session.h"
#include "stock/u_rel_sequencia.h"

using namespace Qt::StringLiterals;
using namespace relatorio;

namespace {
constexpr double altura_de_uma_linha = 4;
constexpr double largura_da_situacao = 187;  // what is left of landscape A4's 277 mm
}  // namespace

Tqr_sequencia::Tqr_sequencia(const Trel_sequencia& parametros)
    : TLayoutRelatorio(u"Demonstrativo de Utilização de Talões de Passagem"_s, Orientacao::Paisagem),
      parametros_(parametros)
{
    const QString titulo = u"Demonstrativo de Utilização de Talões de Passagem"_s;
    cabecalho_padrao(Relat, titulo);
    const auto atual = [this]() -> const bilhetes::LinhaSequencia& { return linha(); };
    // Zero or negative numbers print as blanks, not as 0.
    const auto numero = [](int n) { return n > 0 ? QString::number(n) : QString(); };
    Colunas c;
    c.adiciona({.nome = u"sit"_s, .titulo = u"SIT"_s, .largura = 8, .texto = [atual] { return QString(atual().portador); }});
    c.adiciona({.nome = u"codigo"_s, .titulo = u"CÓDIGO"_s, .largura = 14, .texto = [atual] { return atual().codigo_portador; }});
    c.adiciona({.nome = u"desde"_s, .titulo = u"DESDE"_s, .largura = 26, .texto = [atual] {
                    return atual().movimento.toString(qtDateFormat(Session::current().formato_data) + u" hh:mm"_s);
                }});
    c.adiciona({.nome = u"inicial"_s, .titulo = u"INICIAL"_s, .largura = 16, .alinhamento = Alinhamento::Direita,
                .texto = [atual, numero] { return numero(atual().primeiro); }});
    c.adiciona({.nome = u"final"_s, .titulo = u"FINAL"_s, .largura = 16, .alinhamento = Alinhamento::Direita,
                .texto = [atual, numero] { return numero(atual().ultimo); }});
    c.adiciona({.nome = u"quant"_s, .titulo = u"QUANT"_s, .largura = 10, .alinhamento = Alinhamento::Direita,
                .texto = [atual, numero] { return numero(atual().quantidade); }});
    c.adiciona({.nome = u"espaco"_s, .largura = 2, .texto = [] { return QString(); }, .exportada = false});
    // The page shows each ticket in its cell of the ruled heading (drawn below); the exported
    // table has the two lines as printed text, in columns of no width on the page.
    c.adiciona({.nome = u"celulas"_s, .largura = largura_da_situacao, .texto = [] { return QString(); },
                .exportada = false});
    c.adiciona({.nome = u"sit1"_s, .titulo = u"SITUAÇÃO"_s, .texto = [atual] { return atual().utilizacao.linha1; }});
    c.adiciona({.nome = u"sit2"_s, .texto = [atual] { return atual().utilizacao.linha2; }});
    // Finds the celulas column by counting from the end: ten columns, so 10 - 3 = 7, with sit1 and
    // sit2 after it. A column added behind it changes the 3.
    const double x_situacao = c.x(c.lista().size() - 3);
    const double fim = x_situacao + largura_da_situacao;
    // With 50 tickets to a line each cell is 187 / 50 = 3.74 mm wide.
    const double celula = largura_da_situacao / bilhetes::bilhetes_por_linha;

    // The column titles, and the situation's ruled heading: one numbered cell per ticket.
    Banda& cabecalho = Relat.banda(TipoBanda::CabecalhoColunas, 10);
    cabecalho.traco(0, 0.3, fim, 0.3);
    const Celulas titulos = c.titulos(cabecalho, 5, 4, estilo(7, Alinhamento::Esquerda, true));
    // Positions 3 to 5 are inicial, final and quant. All titles were created left-aligned, so
    // these are turned right to stand over their right-aligned figures.
    for (qsizetype i = 3; i <= 5; ++i) titulos[i].estilo.alinhamento = Alinhamento::Direita;  // the numbers
    cabecalho.rotulo(u"lbSituacao"_s, {x_situacao, 0.8, largura_da_situacao, 3.5}, u"SITUAÇÃO"_s,
                     estilo(7, Alinhamento::Centro, true));
    for (int i = 0; i < bilhetes::bilhetes_por_linha; ++i) {
        const double x = x_situacao + i * celula;
        cabecalho.rotulo(u"lbCelula%1"_s.arg(i + 1), {x, 5, celula, 4}, QString::number(i + 1),
                         estilo(4.5, Alinhamento::Centro));
        // Draws the left edge of each cell; the stroke at fim after the loop closes the last one.
        cabecalho.traco(x, 4.5, x, 9.5);
    }
    cabecalho.traco(fim, 4.5, fim, 9.5);
    cabecalho.traco(x_situacao, 4.5, fim, 4.5);
    cabecalho.traco(0, 9.7, fim, 9.7);

    // A series of more than 50 tickets per book prints its second line under the first.
    const int linhas = parametros_.por_talao() > bilhetes::bilhetes_por_linha ? 2 : 1;
    // 4.5 mm for one line of cells, 8.5 for two. The number of lines is settled here, while the
    // filter is read when the run starts, so a change to a series with another book size needs a
    // new layout.
    const double altura = altura_de_uma_linha * linhas + 0.5;
    Banda& detalhe = Relat.banda(TipoBanda::Detalhe, altura);
    // The ordinary columns take the height of one line, so in a two-line row they stand beside the
    // first line of cells.
    c.detalhe(detalhe, 0.5, altura_de_uma_linha - 0.5, estilo(7));
    QList<Rotulo*> celulas_dos_bilhetes;
    for (int p = 0; p < linhas * bilhetes::bilhetes_por_linha; ++p) {
        const int linha = p / bilhetes::bilhetes_por_linha, coluna = p % bilhetes::bilhetes_por_linha;
        celulas_dos_bilhetes << &detalhe.rotulo(u"sit%1_%2"_s.arg(linha + 1).arg(coluna + 1),
                                    {x_situacao + coluna * celula, 0.5 + linha * altura_de_uma_linha, celula,
                                     altura_de_uma_linha - 0.5},
                                    QString(), estilo(6.5, Alinhamento::Centro));
    }
    // The list of pointers is captured by copy, as the local one ends with the constructor.
    detalhe.antes_de_imprimir = [this, celulas_dos_bilhetes] {
        // Each line holds a ticket's character every other place, bars between them.
        const bilhetes::Utilizacao& u = linha().utilizacao;
        for (qsizetype p = 0; p < celulas_dos_bilhetes.size(); ++p) {
            const QString& texto = p < bilhetes::bilhetes_por_linha ? u.linha1 : u.linha2;
            // Skips the bars. For position 53 this is 2 * 3 = 6, the seventh character of linha2.
            // A text too short for the cell leaves it blank, which also clears what the previous
            // book printed there.
            const qsizetype i = 2 * (p % bilhetes::bilhetes_por_linha);
            celulas_dos_bilhetes[p]->define(i < texto.size() ? texto.mid(i, 1).trimmed() : QString());
        }
        return true;
    };

    // A new reader for each run makes a second print start again from the first book. linha()
    // dereferences leitor_, so it may be called only once this has run.
    Relat.antes_de_imprimir = [this] { leitor_ = std::make_unique<bilhetes::LeitorDeSequencia>(parametros_.filtro_da_sequencia()); };
    // Rows come one at a time from the reader, without a list or a count known beforehand.
    Relat.proximo = [this] { return leitor_->proximo(); };
}
