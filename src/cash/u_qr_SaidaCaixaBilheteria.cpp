/*
 * Lays out a printed list of cash-out lines grouped by account, with a total at the end. The
 * constructor builds the bands and columns once, before there is any data. Cell texts are lambdas
 * that read the current line when called, while the heading texts and the lines themselves are
 * filled in by the hook that runs before printing.
 */
#include "cash/u_qr_SaidaCaixaBilheteria.h"
#include "cash/u_rec_SaidaCaixaBilheteria.h"
#include "common/generic.h"
#include "common/report/cabecalho_padrao.h"
#include "common/report/colunas.h"
#include "common/session.h"

using namespace Qt::StringLiterals;
using namespace relatorio;

namespace {
// Less 1, this gives 3.5 for the text of both the detail rows and the total, so the two keep the
// same size.
constexpr double altura_da_saida = 4.5;

}  // namespace

Tqr_SaidaCaixaBilheteria::Tqr_SaidaCaixaBilheteria(const Trec_SaidaCaixaBilheteria& parametros)
    : TLayoutRelatorio(saida_caixa::definicao(parametros.modo()).titulo), parametros_(parametros)
{
    const CabecalhoPadrao cabecalho = cabecalho_padrao(Relat, saida_caixa::definicao(parametros.modo()).titulo, 24);
    Rotulo& qrlBilheteria = cabecalho.banda->rotulo(u"qrlBilheteria"_s, {0, cabecalho.altura + 1, 150, 5}, {},
                                                    estilo(9, Alinhamento::Esquerda, true));
    qrlBilheteria.no_cabecalho_exportado = true;

    // A lambda rather than a stored reference, because the current line changes as the report
    // advances. The cells copy it, so they stay usable after the constructor returns.
    const auto atual = [this]() -> const saida_caixa::Linha& { return linha(); };
    Colunas c;
    c.adiciona({.nome = u"data"_s, .titulo = u"DATA"_s, .largura = 22, .texto = [atual] {
                    return atual().data.toString(qtDateFormat(Session::current().formato_data));
                }});
    c.adiciona({.nome = u"seq"_s, .titulo = u"SEQ"_s, .largura = 14, .alinhamento = Alinhamento::Direita,
                .texto = [atual] { return QString::number(atual().seq); }});
    // A blank gap between the right-aligned number and the left-aligned description. It still
    // takes index 2 among the columns.
    c.adiciona({.nome = u"espaco"_s, .largura = 3, .texto = [] { return QString(); }, .exportada = false});
    c.adiciona({.nome = u"descricao"_s, .titulo = u"DESCRIÇÃO"_s, .largura = 97,
                .texto = [atual] { return atual().descricao; }});
    c.adiciona({.nome = u"quantidade"_s, .titulo = u"QUANTIDADE"_s, .largura = 22, .alinhamento = Alinhamento::Direita,
                .texto = [atual] { return QString::number(atual().quantidade); }});
    c.adiciona({.nome = u"valor"_s, .titulo = u"VALOR"_s, .largura = 28, .alinhamento = Alinhamento::Direita,
                .valor = [atual] { return atual().valor; }});
    // Taken after the last column is added, so that both rules span the full table.
    const double fim = c.fim();

    // Two groups on the account: the first prints (and exports) the account, the second the
    // column heads under it; both come back at the top of a page the account goes on to.
    const auto chave = [atual] { return atual().conta; };
    Grupo& conta = Relat.grupo(chave, 6, 0);
    conta.repete_cabecalho = true;
    conta.cabecalho.rotulo(u"lbConta"_s, {0, 1, 14, 4.5}, u"Conta:"_s, estilo(8, Alinhamento::Esquerda, true), 0);
    Rotulo& conta_e_nome =
        conta.cabecalho.rotulo(u"qrdConta"_s, {14, 1, 150, 4.5}, {}, estilo(8, Alinhamento::Esquerda, true), 1);
    // Set from the current line because the account changes from group to group. The label is
    // captured by reference and must live as long as the report.
    conta.cabecalho.antes_de_imprimir = [atual, &conta_e_nome] {
        conta_e_nome.define(atual().conta + u"  "_s + atual().descricao_conta);
        return true;
    };
    Grupo& colunas = Relat.grupo(chave, 5, 0);
    colunas.repete_cabecalho = true;
    const Celulas titulos = c.titulos(colunas.cabecalho, 0, 4, estilo(7, Alinhamento::Esquerda, true));
    // Indexes follow the order of the columns, gap included: 1 is SEQ, 4 QUANTIDADE and 5 VALOR.
    // Adding or moving a column means changing them.
    titulos[1].estilo.alinhamento = titulos[4].estilo.alinhamento = titulos[5].estilo.alinhamento = Alinhamento::Direita;
    colunas.cabecalho.traco(0, 4.5, fim, 4.5);

    c.detalhe(Relat.banda(TipoBanda::Detalhe, altura_da_saida), 0.5, altura_da_saida - 1, estilo(7));

    Banda& sumario = Relat.banda(TipoBanda::Sumario, 7);
    sumario.traco(0, 0.5, fim, 0.5);
    c.totais(Relat, sumario, 1.5, altura_da_saida - 1, estilo(7, Alinhamento::Direita, true))[0].define(u"TOTAL:"_s);

    Rotulo* titulo = cabecalho.titulo;
    // Replaces the title given at construction, which depends on the mode alone, and reads the
    // lines afresh. The pointer is captured by copy because the local variable ends with the
    // constructor.
    Relat.antes_de_imprimir = [this, titulo, &qrlBilheteria] {
        titulo->define(parametros_.titulo());
        qrlBilheteria.define(parametros_.bilheteria());
        linhas_ = saida_caixa::linhas(parametros_.filtro());
    };
    // The count is asked for through a lambda since linhas_ is not loaded yet at this point.
    Relat.percorre([this] { return linhas_.size(); });
}
