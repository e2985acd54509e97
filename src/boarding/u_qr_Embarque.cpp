/*
 * Lays out the printed boarding report: heading with office line, column titles, one detail band
 * per boarding and a quantity total. The constructor fixes the layout while the list is still
 * empty, and its columns read the current row through a callback. carrega then supplies the texts
 * and rows, so it has to run before the report is produced.
 */
#include "boarding/u_qr_Embarque.h"
#include "common/report/cabecalho_padrao.h"
#include "common/report/colunas.h"
#include "common/session.h"

using namespace Qt::StringLiterals;
using namespace relatorio;

namespace {

const QString titulo_embarque = u"Relatório de Embarque"_s;
constexpr double altura_embarque = 4.5;


// Column order matters: the constructor reaches the destination and quantity columns by position.
// The widths add up to 188.
Colunas colunas_embarque(std::function<const embarque::Linha&()> linha)
{
    Colunas c;
    c.adiciona({.nome = u"carro"_s, .titulo = u"CARRO"_s, .largura = 14, .texto = [linha] { return linha().carro; }});
    c.adiciona({.nome = u"placa"_s, .titulo = u"PLACA"_s, .largura = 20, .texto = [linha] { return linha().placa; }});
    c.adiciona({.nome = u"motorista"_s, .titulo = u"MOTORISTA"_s, .largura = 66, .texto = [linha] {
                    return linha().motorista + u" "_s + linha().nome;
                }});
    c.adiciona({.nome = u"data"_s, .titulo = u"DATA / HORÁRIO"_s, .largura = 30, .texto = [linha] {
                    return linha().data.toString(qtDateFormat(Session::current().formato_data)) + u" "_s + linha().hora;
                }});
    c.adiciona(
        {.nome = u"destino"_s, .titulo = u"DESTINO"_s, .largura = 40, .texto = [linha] { return linha().destino; }});
    // The one column given as a value instead of a text, so that it can be totalled.
    c.adiciona({.nome = u"qtd"_s,
                .titulo = u"QTD"_s,
                .largura = 18,
                .alinhamento = Alinhamento::Direita,
                .valor = [linha] { return Money::fromInt(linha().quantidade); },
                .formato = formato_valor(0)});
    return c;
}

}  // namespace

Tqr_Embarque::Tqr_Embarque() : TLayoutRelatorio(titulo_embarque)
{
    const CabecalhoPadrao cabecalho = cabecalho_padrao(Relat, titulo_embarque, 0);
    titulo_ = cabecalho.titulo;
    Banda& QRBand1 = *cabecalho.banda;
    // The 6 extra units hold the office line: 1 above it, 4 for its height and 1 below.
    QRBand1.altura = cabecalho.altura + 6;
    bilheteria_ = &QRBand1.rotulo(u"bilheteria"_s, {0, cabecalho.altura + 1, 150, 4}, {},
                                  estilo(8, Alinhamento::Esquerda, true));
    bilheteria_->no_cabecalho_exportado = true;

    // The callback captures this object, so the layout must outlive the report's use of its
    // columns.
    const Colunas c = colunas_embarque([this]() -> const embarque::Linha& { return linha(); });
    Banda& titulos = Relat.banda(TipoBanda::CabecalhoColunas, 6);
    titulos.traco(0, 0.3, c.fim(), 0.3);
    // Index 5 is the quantity column, whose title is right-aligned to stand over its figures.
    c.titulos(titulos, 1, 4, estilo(7, Alinhamento::Esquerda, true))[5].estilo.alinhamento =
        Alinhamento::Direita;
    titulos.traco(0, 5.7, c.fim(), 5.7);

    // Cells are 3.5 high and start at 0.5, leaving 0.5 free below them in the 4.5 band.
    c.detalhe(Relat.banda(TipoBanda::Detalhe, altura_embarque), 0.5, altura_embarque - 1, estilo(7));

    Banda& QRBand2 = Relat.banda(TipoBanda::Sumario, 7);
    QRBand2.traco(0, 0.5, c.fim(), 0.5);
    Celulas totais = c.totais(Relat, QRBand2, 2, altura_embarque - 1, estilo(7, Alinhamento::Direita, true));
    // Index 4 is the destination column, which has no total, so its cell carries the label beside
    // the sum.
    totais[4].define(u"Quantidade total:"_s);

    // The count is read through the callback, not fixed here, because the rows arrive later.
    Relat.percorre([this] { return linhas_.size(); });
}

void Tqr_Embarque::carrega(const QString& inicio, const QString& fim, const QString& bilheteria,
                           QList<embarque::Linha> linhas)
{
    // Replaces the plain title with one that carries the period, for example "Relatório de
    // Embarque (01/02/2024 até 29/02/2024)".
    titulo_->define(titulo_embarque + u" ("_s + inicio + u" até "_s + fim + u")"_s);
    bilheteria_->define(u"Bilheteria: "_s + bilheteria);
    linhas_ = std::move(linhas);
}
