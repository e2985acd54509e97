/*
 * Lays out the list of cash differences per ticket clerk, with a total at the end. The constructor
 * defines the columns once and derives the headings, detail cells and totals from them, so the
 * three bands stay aligned. Data arrives later: the hook set on Relat asks the parameter form for
 * its filter and loads linhas_, which the column callbacks then read row by row.
 */
#include "cash/u_qr_dif_bilheteiro.h"
#include "cash/u_rel_dif_bilheteiro.h"
#include "common/generic.h"
#include "common/report/cabecalho_padrao.h"
#include "common/report/colunas.h"
#include "common/session.h"

using namespace Qt::StringLiterals;
using namespace relatorio;

namespace {
constexpr double altura_da_diferenca = 4.5;

}  // namespace

Tqr_dif_bilheteiro::Tqr_dif_bilheteiro(const Trel_dif_bilheteiro& parametros)
    : TLayoutRelatorio(u"Diferença de Caixa Apurada por Bilheteiro"_s), parametros_(parametros)
{
    cabecalho_padrao(Relat, u"Diferença de Caixa Apurada por Bilheteiro"_s);
    const auto atual = [this]() -> const dif_bilheteiro::Diferenca& { return linha(); };
    Colunas c;
    c.adiciona({.nome = u"data"_s, .titulo = u"DATA"_s, .largura = 22, .texto = [atual] {
                    return atual().data.toString(qtDateFormat(Session::current().formato_data));
                }});
    c.adiciona({.nome = u"bilheteiro"_s, .titulo = u"BILHETEIRO"_s, .largura = 22,
                .texto = [atual] { return atual().matricula; }});
    c.adiciona({.nome = u"nome"_s, .titulo = u"NOME"_s, .largura = 62, .texto = [atual] { return atual().nome; }});
    c.adiciona({.nome = u"valor"_s, .titulo = u"VALOR"_s, .largura = 24, .alinhamento = Alinhamento::Direita,
                .valor = [atual] { return atual().valor; }});
    // An empty column 4 wide keeps the right-aligned amount from touching the left-aligned remark;
    // it is left out of exports.
    c.adiciona({.nome = u"espaco"_s, .largura = 4, .texto = [] { return QString(); }, .exportada = false});
    c.adiciona({.nome = u"observacao"_s, .titulo = u"OBSERVAÇÃO"_s, .largura = 56,
                .texto = [atual] { return atual().observacao; }});
    const double fim = c.fim();

    Banda& cabecalho = Relat.banda(TipoBanda::CabecalhoColunas, 6);
    const Celulas titulos = c.titulos(cabecalho, 1, 4, estilo(7, Alinhamento::Esquerda, true));
    // The headings share one left-aligned style, so the amount's heading (index 3, counting from
    // 0) is aligned again to stand over its numbers.
    titulos[3].estilo.alinhamento = Alinhamento::Direita;
    cabecalho.traco(0, 5.5, fim, 5.5);

    c.detalhe(Relat.banda(TipoBanda::Detalhe, altura_da_diferenca), 0.5, altura_da_diferenca - 1, estilo(7));

    Banda& sumario = Relat.banda(TipoBanda::Sumario, 7);
    sumario.traco(0, 0.5, fim, 0.5);
    c.totais(Relat, sumario, 1.5, altura_da_diferenca - 1, estilo(7, Alinhamento::Direita, true))[0].define(u"TOTAL:"_s);

    // The form is held by reference and read here, so it must outlive this layout.
    Relat.antes_de_imprimir = [this] { linhas_ = dif_bilheteiro::diferencas(parametros_.filtro()); };
    Relat.percorre([this] { return linhas_.size(); });
}
