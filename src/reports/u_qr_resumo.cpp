/*
 * Builds the page of the monthly summary once, in the constructor, and fills it when the report
 * starts. The columns do not hold data: they hold functions that ask for the current day, so the
 * layout exists before any figure is calculated. Before printing, the filter and the insurance
 * table are taken from the parameters form, the summary is calculated into `resumo_`, and the line
 * names are written into header labels whose pointers were kept. The row count and the cells then
 * read that same summary.
 */
#include "reports/u_qr_resumo.h"
#include "common/report/cabecalho_padrao.h"
#include "common/report/colunas.h"
#include "common/session.h"
#include "reports/u_rel_resumo.h"

using namespace Qt::StringLiterals;
using namespace relatorio;

namespace {

constexpr double altura_detalhe = 4.5;

Estilo estilo_a_direita(double pontos, Alinhamento alinhamento = Alinhamento::Direita, bool negrito = false)
{
    return {.pontos = pontos, .negrito = negrito, .alinhamento = alinhamento};
}

// Across the printable width of landscape A4 (277 mm): the date, ten lines, insurance, terminal
// fee and the net total. Line, insurance and fee amounts are blank when not above zero; the net
// total prints always, a negative one with its sign.
Colunas colunas(std::function<const resumo_mensal::Dia&()> dia)
{
    // The widths add up to 275 mm: 20 for the date, 10 x 19 for the lines, 20 + 20 for insurance
    // and fee, 25 for the total. A wider column has to take its space from another one.
    Colunas c;
    c.adiciona({.nome = u"data"_s, .titulo = u"DATA"_s, .largura = 20, .texto = [dia] {
                    return dia().data.toString(qtDateFormat(Session::current().formato_data));
                }});
    const FormatoDoValor acima_de_zero = formato_valor(2, true);
    // The index is captured by value, so each column keeps its own line. These columns get no
    // title here because the names are known only once the summary is calculated.
    for (int i = 0; i < resumo_mensal::colunas_de_linhas; ++i)
        c.adiciona({.nome = u"linha%1"_s.arg(i + 1), .largura = 19, .alinhamento = Alinhamento::Direita,
                    .valor = [dia, i] { return dia().linhas[std::size_t(i)]; }, .formato = acima_de_zero});
    c.adiciona({.nome = u"seguro"_s, .titulo = u"SEGURO"_s, .largura = 20, .alinhamento = Alinhamento::Direita,
                .valor = [dia] { return dia().seguro; }, .formato = acima_de_zero});
    c.adiciona({.nome = u"tut"_s, .titulo = u"TUT"_s, .largura = 20, .alinhamento = Alinhamento::Direita,
                .valor = [dia] { return dia().tut; }, .formato = acima_de_zero});
    c.adiciona({.nome = u"total"_s, .titulo = u"TOTAL"_s, .largura = 25, .alinhamento = Alinhamento::Direita,
                .valor = [dia] { return dia().total(); }});
    return c;
}

}  // namespace

Tqr_resumo::Tqr_resumo(const Trel_resumo& parametros)
    : TLayoutRelatorio(u"Resumo Mensal da Receita"_s, Orientacao::Paisagem), parametros_(parametros)
{
    titulo_ = cabecalho_padrao(Relat, u"Resumo Mensal da Receita"_s).titulo;
    const Colunas c = colunas([this]() -> const resumo_mensal::Dia& { return dia(); });
    // Column 0 is the date, 1 to 10 the lines, 11 the insurance, 12 the fee and 13 the net total.
    // The group titles and their rules take their edges from these positions, so a column inserted
    // among them shifts the indexes used here.
    const double x_linhas = c.x(1), x_seguro = c.x(1 + resumo_mensal::colunas_de_linhas), fim = c.fim();
    const double x_total = c.x(c.lista().size() - 1);

    Banda& cabecalho = Relat.banda(TipoBanda::CabecalhoColunas, 12);
    cabecalho.traco(0, 0.3, fim, 0.3);
    cabecalho.rotulo(u"lbLinhas"_s, {x_linhas, 1, x_seguro - x_linhas, 3.5}, u"LINHAS"_s, estilo_a_direita(7, Alinhamento::Centro, true));
    cabecalho.rotulo(u"lbOutros"_s, {x_seguro, 1, x_total - x_seguro, 3.5}, u"OUTROS"_s, estilo_a_direita(7, Alinhamento::Centro, true));
    cabecalho.traco(x_linhas, 5, x_seguro - 1, 5);
    cabecalho.traco(x_seguro, 5, x_total - 1, 5);
    const Celulas titulos = c.titulos(cabecalho, 6.5, 4, estilo_a_direita(6, Alinhamento::Direita, true));
    // Fifteen characters of a line's name fit its column only in a lighter, smaller type.
    for (int i = 0; i < resumo_mensal::colunas_de_linhas; ++i) {
        // The pointer outlives `titulos`: RelatBeforePrint writes the line's name through it. The
        // 1 skips the date column.
        nomes_das_linhas_[std::size_t(i)] = &titulos[1 + i];
        titulos[1 + i].estilo = estilo_a_direita(5.5);
    }
    cabecalho.traco(0, 11.5, fim, 11.5);

    c.detalhe(Relat.banda(TipoBanda::Detalhe, altura_detalhe), 0.5, altura_detalhe - 1, estilo_a_direita(7));

    Banda& QRBand2 = Relat.banda(TipoBanda::Sumario, 7);
    QRBand2.traco(0, 0.5, fim, 0.5);
    // The totals start at 7 - 4.5 + 0.5 = 3 mm and are 3.5 mm high, ending at 6.5 inside the 7 mm
    // band. The first cell, under the date, takes the word TOTAL.
    c.totais(Relat, QRBand2, 7 - altura_detalhe + 0.5, altura_detalhe - 1, estilo_a_direita(7, Alinhamento::Direita, true))[0]
        .define(u"TOTAL"_s);

    Relat.antes_de_imprimir = [this] { RelatBeforePrint(); };
    // The count is a function because `resumo_` is still empty here; it has to be asked for after
    // RelatBeforePrint has run.
    Relat.percorre([this] { return resumo_.dias.size(); });
}

void Tqr_resumo::RelatBeforePrint()
{
    titulo_->define(u"Resumo Mensal da Receita no período de "_s + parametros_.periodo_inicial() + u" a "_s
                    + parametros_.periodo_final());
    // Must come before the names below, which are read from the new result. The form is read at
    // this moment, not when the layout was built.
    resumo_ = resumo_mensal::calcula(parametros_.filtro_do_resumo(), parametros_.lanca());
    // With three lines listed, columns 4 to 10 get a single blank as their name.
    for (int i = 0; i < resumo_mensal::colunas_de_linhas; ++i)
        nomes_das_linhas_[std::size_t(i)]->define(i < resumo_.colunas.size() ? resumo_.colunas[i].descricao.left(15)
                                                                            : u" "_s);
}
