/*
 * Builds the printed list of one kind of entry for one ticket office and day. The constructor only
 * lays out bands, columns and callbacks; the rows are loaded by the hook set on Relat, using the
 * key and kind kept in d_. The column callbacks read the row that Relat currently points at, so
 * linhas_ must be filled before the detail lines are drawn.
 */
#include "cash/u_qr_bilheteria_detalhe.h"
#include "common/generic.h"
#include "common/report/cabecalho_padrao.h"
#include "common/report/colunas.h"
#include "common/session.h"

using namespace Qt::StringLiterals;
using namespace relatorio;
using namespace resumo_bilheteria;

Tqr_bilheteria_detalhe::Tqr_bilheteria_detalhe(Dados dados)
    : TLayoutRelatorio(u"Resumo Diário de Bilheteria"_s), d_(std::move(dados))
{
    const CabecalhoPadrao cabecalho = cabecalho_padrao(Relat, {}, 0);
    Rotulo* titulo = cabecalho.titulo;
    Rotulo& titulo2 = cabecalho.banda->rotulo(u"titulo2"_s, {0, cabecalho.altura, 190, 5}, {},
                                              {.pontos = 9, .negrito = true, .alinhamento = Alinhamento::Centro});
    titulo2.no_cabecalho_exportado = true;
    // The second title starts where the standard heading ends and is 5 high, so the band needs
    // that height plus 6; std::max keeps a band that is already taller.
    cabecalho.banda->altura = std::max(cabecalho.banda->altura, cabecalho.altura + 6);

    const auto linha = [this]() -> const Linha& { return linhas_[Relat.linha()]; };
    const int tipo = d_.tipo;
    Colunas c;
    c.adiciona({.nome = u"conta"_s, .titulo = u"CONTA"_s, .largura = 18, .texto = [linha] { return linha().conta; }});
    c.adiciona({.nome = u"seq"_s, .titulo = u"SEQ"_s, .largura = 12, .alinhamento = Alinhamento::Centro,
                .texto = [linha] { return QString::number(linha().seq); }});
    c.adiciona({.nome = u"bandeira"_s, .titulo = u"BANDEIRA"_s, .largura = 32,
                .texto = [linha, tipo] { return texto_da_bandeira(tipo, linha().obs); }});
    c.adiciona({.nome = u"descricao"_s, .titulo = u"DESCRIÇÃO"_s, .largura = 83, .texto = [linha] { return linha().descricao; }});
    c.adiciona({.nome = u"quant"_s, .titulo = u"QUANT."_s, .largura = 15, .alinhamento = Alinhamento::Direita,
                .texto = [linha] { return QString::number(linha().quantidade); }});
    c.adiciona({.nome = u"valor"_s, .titulo = u"VALOR"_s, .largura = 30, .alinhamento = Alinhamento::Direita,
                .valor = [linha] { return linha().valor; }});
    c.titulos(Relat.banda(TipoBanda::CabecalhoColunas, 6), 0, 5, {.pontos = 8, .negrito = true});
    c.detalhe(Relat.banda(TipoBanda::Detalhe, 5), 0, 4.5, {.pontos = 8});
    // Index 3 is the description column, counting from 0 in the order of the adiciona calls; a
    // column inserted before it would move the word TOTAL.
    c.totais(Relat, Relat.banda(TipoBanda::Sumario, 6), 1, 4.5, {.pontos = 8, .negrito = true})[3].define(u"TOTAL"_s);

    Relat.antes_de_imprimir = [this, titulo, &titulo2] {
        titulo->define(d_.item_bilheteria.trimmed() + u" - "_s
                       + d_.chave.data.toString(qtDateFormat(Session::current().formato_data)));
        titulo2.define(d_.titulo);
        linhas_ = resumo_bilheteria::linhas(d_.chave, d_.tipo, Ordem::ContaSeq);
    };
    // The row count is a callback because linhas_ is still empty while the constructor runs.
    Relat.percorre([this] { return linhas_.size(); });
}
