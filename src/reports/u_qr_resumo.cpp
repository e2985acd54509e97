#include "reports/u_qr_resumo.h"
#include "common/generic.h"
#include "common/report/cabecalho_padrao.h"
#include "common/session.h"
#include "reports/u_rel_resumo.h"

using namespace Qt::StringLiterals;
using namespace relatorio;

namespace {

// Columns across the printable width of landscape A4 (277 mm): the date, ten lines, insurance,
// terminal fee and the net total.
constexpr double largura_data = 20;
constexpr double largura_linha = 19;
constexpr double largura_outro = 20;
constexpr double largura_total = 25;
constexpr double x_linhas = largura_data;
constexpr double x_seguro = x_linhas + resumo_mensal::colunas_de_linhas * largura_linha;
constexpr double x_tut = x_seguro + largura_outro;
constexpr double x_total = x_tut + largura_outro;
constexpr double fim = x_total + largura_total;

constexpr int coluna_seguro = 1 + resumo_mensal::colunas_de_linhas;
constexpr int coluna_tut = coluna_seguro + 1;
constexpr int coluna_total = coluna_tut + 1;

constexpr double altura_detalhe = 4.5;

double x_da_linha(int i) { return x_linhas + i * largura_linha; }

Estilo estilo(double pontos, Alinhamento alinhamento, bool negrito = false)
{
    return {.pontos = pontos, .negrito = negrito, .alinhamento = alinhamento};
}

// Amounts with two decimals and thousands separators; blank when not above zero.
void valor_ou_branco(Rotulo& r, Money v)
{
    if (v > Money()) r.define(mascara_numero(v, 0, 2), v);
    else r.limpa();
}

}  // namespace

Tqr_resumo::Tqr_resumo(const Trel_resumo& parametros)
    : TLayoutRelatorio(u"Resumo Mensal da Receita"_s, Orientacao::Paisagem), parametros_(parametros)
{
    titulo_ = cabecalho_padrao(Relat, u"Resumo Mensal da Receita"_s).titulo;
    monta_cabecalho_das_colunas();

    Banda& detalhes = Relat.banda(TipoBanda::Detalhe, altura_detalhe);
    detalhes_ = monta_linha_de_valores(detalhes, estilo(7, Alinhamento::Direita));
    detalhes.antes_de_imprimir = [this] {
        const resumo_mensal::Dia& dia = resumo_.dias[Relat.linha()];
        detalhes_.rotulo->define(dia.data.toString(qtDateFormat(Session::current().formato_data)));
        escreve(detalhes_, dia.linhas, dia.seguro, dia.tut, dia.total());
        return true;
    };

    Banda& QRBand2 = Relat.banda(TipoBanda::Sumario, 7);
    QRBand2.traco(0, 0.5, fim, 0.5);
    totais_ = monta_linha_de_valores(QRBand2, estilo(7, Alinhamento::Direita, true));
    totais_.rotulo->define(u"TOTAL"_s);
    QRBand2.antes_de_imprimir = [this] {
        escreve(totais_, resumo_.total_linhas, resumo_.total_seguro, resumo_.total_tut, resumo_.total());
        return true;
    };

    Relat.antes_de_imprimir = [this] { RelatBeforePrint(); };
    Relat.percorre([this] { return resumo_.dias.size(); });
}

void Tqr_resumo::RelatBeforePrint()
{
    titulo_->define(u"Resumo Mensal da Receita no período de "_s + parametros_.periodo_inicial() + u" a "_s
                    + parametros_.periodo_final());
    resumo_ = resumo_mensal::calcula(parametros_.filtro_do_resumo(), parametros_.lanca());
    for (int i = 0; i < resumo_mensal::colunas_de_linhas; ++i)
        nomes_das_linhas_[std::size_t(i)]->define(i < resumo_.colunas.size() ? resumo_.colunas[i].descricao.left(15)
                                                                            : u" "_s);
}

void Tqr_resumo::monta_cabecalho_das_colunas()
{
    Banda& b = Relat.banda(TipoBanda::CabecalhoColunas, 12);
    const Estilo grupo = estilo(7, Alinhamento::Centro, true);
    b.traco(0, 0.3, fim, 0.3);
    b.rotulo(u"lbLinhas"_s, {x_linhas, 1, x_seguro - x_linhas, 3.5}, u"LINHAS"_s, grupo);
    b.rotulo(u"lbOutros"_s, {x_seguro, 1, x_total - x_seguro, 3.5}, u"OUTROS"_s, grupo);
    b.traco(x_linhas, 5, x_seguro - 1, 5);
    b.traco(x_seguro, 5, x_total - 1, 5);
    const Estilo titulo = estilo(6, Alinhamento::Direita, true);
    // Fifteen characters of a line's name fit its column only in a lighter, smaller type.
    const Estilo nome_da_linha = estilo(5.5, Alinhamento::Direita);
    b.rotulo(u"lbData"_s, {0, 6.5, largura_data, 4}, u"DATA"_s, estilo(6, Alinhamento::Esquerda, true), 0);
    for (int i = 0; i < resumo_mensal::colunas_de_linhas; ++i)
        nomes_das_linhas_[std::size_t(i)] =
            &b.rotulo(u"lbLinha%1"_s.arg(i + 1), {x_da_linha(i), 6.5, largura_linha, 4}, {}, nome_da_linha, 1 + i);
    b.rotulo(u"lbSeguro"_s, {x_seguro, 6.5, largura_outro, 4}, u"SEGURO"_s, titulo, coluna_seguro);
    b.rotulo(u"lbTut"_s, {x_tut, 6.5, largura_outro, 4}, u"TUT"_s, titulo, coluna_tut);
    b.rotulo(u"lbTotal"_s, {x_total, 6.5, largura_total, 4}, u"TOTAL"_s, titulo, coluna_total);
    b.traco(0, 11.5, fim, 11.5);
}

Tqr_resumo::Valores Tqr_resumo::monta_linha_de_valores(Banda& banda, const Estilo& e)
{
    const double y = banda.altura - altura_detalhe + 0.5;
    const double h = altura_detalhe - 1;
    Valores v;
    Estilo esquerda = e;
    esquerda.alinhamento = Alinhamento::Esquerda;
    v.rotulo = &banda.rotulo(u"data"_s, {0, y, largura_data, h}, {}, esquerda, 0);
    for (int i = 0; i < resumo_mensal::colunas_de_linhas; ++i)
        v.linhas[std::size_t(i)] = &banda.rotulo(u"linha%1"_s.arg(i + 1), {x_da_linha(i), y, largura_linha, h}, {}, e, 1 + i);
    v.seguro = &banda.rotulo(u"seguro"_s, {x_seguro, y, largura_outro, h}, {}, e, coluna_seguro);
    v.tut = &banda.rotulo(u"tut"_s, {x_tut, y, largura_outro, h}, {}, e, coluna_tut);
    v.total = &banda.rotulo(u"total"_s, {x_total, y, largura_total, h}, {}, e, coluna_total);
    return v;
}

void Tqr_resumo::escreve(const Valores& v, const resumo_mensal::PorLinha& linhas, Money seguro, Money tut, Money total)
{
    for (int i = 0; i < resumo_mensal::colunas_de_linhas; ++i)
        valor_ou_branco(*v.linhas[std::size_t(i)], linhas[std::size_t(i)]);
    valor_ou_branco(*v.seguro, seguro);
    valor_ou_branco(*v.tut, tut);
    // The net total prints always, a negative one with its sign.
    v.total->define(mascara_numero(total, 0, 2), total);
}
