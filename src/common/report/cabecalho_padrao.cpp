/*
 * Lays out the standard page header on a report and returns pointers to the parts a form may
 * adjust. It takes the report's page header band, or creates one, then places the labels, the
 * system fields and a rule across the usable width. The company name stays blank until the report
 * starts.
 */
#include "common/report/cabecalho_padrao.h"
#include "common/session.h"
#include <algorithm>

namespace relatorio {

namespace {
constexpr double altura_do_cabecalho = 17;
constexpr double largura_direita = 45;  // column of "VORLANI SOFTWARE", the date and the page
}

CabecalhoPadrao cabecalho_padrao(Relatorio& relatorio, const QString& titulo, double altura_banda)
{
    Banda* banda = relatorio.primeira(TipoBanda::CabecalhoPagina);
    // An existing band is reused and can only grow, so a taller one keeps its height.
    if (!banda) banda = &relatorio.banda(TipoBanda::CabecalhoPagina, std::max(altura_banda, altura_do_cabecalho));
    banda->altura = std::max(banda->altura, altura_do_cabecalho);

    const double w = relatorio.largura_util();
    // The left column takes what remains: a usable width of 190 gives it 145.
    const double esquerda = w - largura_direita;
    const Estilo normal{.pontos = 8};
    const Estilo direita{.pontos = 8, .alinhamento = Alinhamento::Direita};

    CabecalhoPadrao c;
    c.banda = banda;
    c.altura = altura_do_cabecalho;
    c.empresa = &banda->rotulo(QStringLiteral("empresa"), {0, 0, esquerda, 5}, {}, {.pontos = 10, .negrito = true});
    banda->rotulo(QStringLiteral("vorlani"), {esquerda, 0, largura_direita, 5}, QStringLiteral("VORLANI SOFTWARE"),
                  {.pontos = 9, .negrito = true, .alinhamento = Alinhamento::Direita});
    banda->rotulo(QStringLiteral("sistema"), {0, 5, esquerda, 4.5},
                  QStringLiteral("Sistema de Arrecadação e Bilheteria"), normal);
    banda->campo_do_sistema(DadoDoSistema::Data, {esquerda, 5, largura_direita, 4.5}, QStringLiteral("Emissão: "),
                            direita);
    c.titulo = &banda->rotulo(QStringLiteral("titulo"), {0, 9.5, esquerda, 6}, titulo, {.pontos = 10, .negrito = true});
    banda->campo_do_sistema(DadoDoSistema::Pagina, {esquerda, 9.5, largura_direita, 6}, QStringLiteral("Página: "),
                            direita);
    banda->traco(0, 16, w, 16, 0.3);

    c.empresa->no_cabecalho_exportado = c.titulo->no_cabecalho_exportado = true;
    Rotulo* empresa = c.empresa;
    // The name is read from the session at each start, not at layout time. The lambda copies the
    // label's pointer because `c` is local, so the label must still exist when the report starts.
    relatorio.ao_iniciar([empresa] { empresa->define(Session::current().nome_empresa.trimmed()); });
    return c;
}

}  // namespace relatorio
