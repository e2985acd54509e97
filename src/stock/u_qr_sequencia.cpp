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
    c.adiciona({.nome = u"sit1"_s, .titulo = u"SITUAÇÃO"_s, .largura = largura_da_situacao,
                .texto = [atual] { return atual().utilizacao.linha1; }});
    // Printed under the first line (moved there below); a column of its own in the exported table.
    c.adiciona({.nome = u"sit2"_s, .largura = 0, .texto = [atual] { return atual().utilizacao.linha2; }});
    const qsizetype col_sit1 = c.lista().size() - 2;
    const double x_situacao = c.x(col_sit1);
    const double fim = x_situacao + largura_da_situacao;
    const double celula = largura_da_situacao / bilhetes::bilhetes_por_linha;

    // The column titles, and the situation's ruled heading: one numbered cell per ticket.
    Banda& cabecalho = Relat.banda(TipoBanda::CabecalhoColunas, 10);
    cabecalho.traco(0, 0.3, fim, 0.3);
    const Celulas titulos = c.titulos(cabecalho, 5, 4, estilo(7, Alinhamento::Esquerda, true));
    titulos[col_sit1].caixa = {x_situacao, 0.8, largura_da_situacao, 3.5};
    titulos[col_sit1].estilo = estilo(7, Alinhamento::Centro, true);
    for (int i = 0; i < bilhetes::bilhetes_por_linha; ++i) {
        const double x = x_situacao + i * celula;
        cabecalho.rotulo(u"lbCelula%1"_s.arg(i + 1), {x, 5, celula, 4}, QString::number(i + 1),
                         estilo(4.5, Alinhamento::Centro));
        cabecalho.traco(x, 4.5, x, 9.5);
    }
    cabecalho.traco(fim, 4.5, fim, 9.5);
    cabecalho.traco(x_situacao, 4.5, fim, 4.5);
    cabecalho.traco(0, 9.7, fim, 9.7);

    // A series of more than 50 tickets per book prints its second line under the first.
    const bool duas_linhas = parametros_.por_talao() > bilhetes::bilhetes_por_linha;
    const double altura = altura_de_uma_linha * (duas_linhas ? 2 : 1) + 0.5;
    const Celulas detalhe = c.detalhe(Relat.banda(TipoBanda::Detalhe, altura), 0.5, altura_de_uma_linha - 0.5, estilo(7));
    detalhe[col_sit1].estilo = estilo(6.5);
    Rotulo& sit2 = detalhe[col_sit1 + 1];
    sit2.caixa = {x_situacao, 0.5 + altura_de_uma_linha, largura_da_situacao, altura_de_uma_linha - 0.5};
    sit2.estilo = estilo(6.5);

    Relat.antes_de_imprimir = [this] { leitor_ = std::make_unique<bilhetes::LeitorDeSequencia>(parametros_.filtro_da_sequencia()); };
    Relat.proximo = [this] { return leitor_->proximo(); };
}
