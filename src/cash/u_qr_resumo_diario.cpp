/*
 * Prints the one-page daily summary of a ticket office as a fixed list of labelled lines, each
 * with an optional count and an optional amount. The constructor builds the bands and hooks;
 * before printing, the report hook fills the title labels and calls RelatBeforePrint, which turns
 * the stored summary and the card sums per brand into linhas_. The detail hook then writes or
 * clears the two numeric cells for each line. Changing which lines appear, or their order, is done
 * in that list alone.
 */
#include "cash/u_qr_resumo_diario.h"
#include "common/report/colunas.h"
#include "common/session.h"

using namespace Qt::StringLiterals;
using namespace relatorio;
using namespace resumo_bilheteria;

Tqr_resumo_diario::Tqr_resumo_diario(Dados dados)
    : TLayoutRelatorio(u"Resumo Diário de Bilheteria"_s), d_(std::move(dados))
{
    Banda& titulo = Relat.banda(TipoBanda::Titulo, 26);
    const Estilo grande{.pontos = 11, .negrito = true, .alinhamento = Alinhamento::Centro};
    // The labels left empty here are found again by name in the report hook, so a name changed
    // here must be changed there too.
    titulo.rotulo(u"empresa"_s, {0, 0, 190, 6}, {}, grande).no_cabecalho_exportado = true;
    titulo.rotulo(u"titulo"_s, {0, 7, 190, 6}, u"RESUMO DIÁRIO DE BILHETERIA"_s, grande).no_cabecalho_exportado = true;
    titulo.rotulo(u"bil"_s, {0, 14, 140, 5}, {}, {.pontos = 9, .negrito = true}).no_cabecalho_exportado = true;
    titulo.rotulo(u"dat"_s, {140, 14, 50, 5}, {}, {.pontos = 9, .negrito = true, .alinhamento = Alinhamento::Direita})
        .no_cabecalho_exportado = true;
    titulo.traco(0, 21, 190, 21);

    const auto linha = [this]() -> const Linha& { return linhas_[Relat.linha()]; };
    Colunas c;
    c.adiciona({.nome = u"origem"_s, .titulo = u"ORIGEM"_s, .largura = 120, .texto = [linha] { return linha().descricao; }});
    // Counts and amounts are filled by the detail's hook: a line may have neither (a number in a
    // spreadsheet when it has one).
    c.adiciona({.nome = u"quant"_s, .titulo = u"QUANT"_s, .largura = 25, .alinhamento = Alinhamento::Direita});
    c.adiciona({.nome = u"receita"_s, .titulo = u"RECEITA"_s, .largura = 45, .alinhamento = Alinhamento::Direita});
    c.titulos(Relat.banda(TipoBanda::CabecalhoColunas, 6), 0, 5, {.pontos = 8, .negrito = true});
    Banda& detalhe = Relat.banda(TipoBanda::Detalhe, 5);
    const Celulas celulas = c.detalhe(detalhe, 0, 4.5, {.pontos = 8});
    // Cells 1 and 2 are the count and the amount, in the order the columns were added. The same
    // cells serve every row, so an absent value must be cleared or the number of the previous row
    // would remain.
    detalhe.antes_de_imprimir = [linha, celulas] {
        const Linha& l = linha();
        // The count goes through Money with no decimals so that it shares the numeric path of the
        // amounts: a count of 3 prints without a decimal part.
        if (l.quantidade) define(celulas[1], Money::fromInt(*l.quantidade), formato_valor(0));
        else celulas[1].limpa();
        if (l.valor) define(celulas[2], *l.valor, formato_valor(2));
        else celulas[2].limpa();
        return true;
    };

    Banda& assinatura = Relat.banda(TipoBanda::Sumario, 25);
    assinatura.traco(60, 18, 150, 18);
    assinatura.rotulo(u"responsavel"_s, {60, 19, 90, 5}, u"Responsável"_s, {.pontos = 8, .alinhamento = Alinhamento::Centro});

    // The rows are built here, before the detail band asks for them; titulo is captured by
    // reference and refers to the band created above.
    Relat.antes_de_imprimir = [this, &titulo] {
        titulo.procura(u"empresa"_s)->define(Session::current().nome_empresa.trimmed());
        titulo.procura(u"bil"_s)->define(d_.nome_bilheteria);
        titulo.procura(u"dat"_s)->define(d_.chave.data.toString(qtDateFormat(Session::current().formato_data)));
        RelatBeforePrint();
    };
    Relat.percorre([this] { return linhas_.size(); });
}

void Tqr_resumo_diario::RelatBeforePrint()
{
    const Resumo& r = d_.resumo;
    // The card sums are worked out from the key at printing time, whereas the other figures come
    // from the Resumo handed to the constructor.
    const QMap<int, Money> credito = somas_por_bandeira(d_.chave, 6);
    const QMap<int, Money> debito = somas_por_bandeira(d_.chave, 7);
    // A line with no count leaves the QUANT cell blank instead of printing a zero.
    const auto so_valor = [](const QString& texto, Money v) { return Linha{texto, std::nullopt, v}; };
    // A brand without entries is missing from the map, and value() then gives a default Money; its
    // line is still printed, with that amount. The leading blanks indent the brand under its card
    // total.
    const auto bandeira = [](const QString& texto, const QMap<int, Money>& somas, int codigo) {
        return Linha{u"      "_s + texto, std::nullopt, somas.value(codigo)};
    };
    // The whole list is replaced, so printing again does not append a second set of rows. The
    // member numbers do not follow the printed order (r_vlr5 comes after d_vlr13, for instance),
    // so match each label with its member when moving lines. The line with blanks to be filled in
    // by hand has neither count nor amount.
    linhas_ = {
        {u"Passagem Vendidas em Bilheteria"_s, r.r_qtd1, r.r_vlr1},
        {u"Passagem Vendidas em Trânsito"_s, r.r_qtd2, r.r_vlr2},
        so_valor(u"PASSAGENS VENDIDAS NO TALÃO"_s, r.r_vlr3),
        {u"      INICIANTE: ______________   ENCERRANTE: ______________"_s, std::nullopt, std::nullopt},
        so_valor(u"TOTAL DA RECEITA"_s, total_receita(r)),
        so_valor(u"Cartão de Crédito"_s, r.d_car1),
        bandeira(u"S-0 - RedeCard"_s, credito, 1),
        bandeira(u"S-3 - Visanet"_s, credito, 3),
        bandeira(u"S-5 - Amex"_s, credito, 4),
        bandeira(u"S-* - Estorno"_s, credito, estorno),
        so_valor(u"Cartão de Débito"_s, r.d_car2),
        bandeira(u"S-2 - RedeShop"_s, debito, 0),
        bandeira(u"S-1 - Visa Electron"_s, debito, 2),
        bandeira(u"S-* - Estorno"_s, debito, estorno),
        so_valor(u"Total de Cartões"_s, r.d_vlr1),
        so_valor(u"Taxa de Embarque CDT"_s, r.d_vlr2),
        so_valor(u"Vale Transporte"_s, r.d_vlr3),
        so_valor(u"Saída de Caixa"_s, r.d_vlr4),
        {u"Cancelamentos e Anulações"_s, r.d_qtd5, r.d_vlr5},
        {u"Cancelamentos (Passagem Recolhida)"_s, r.d_qtd6, r.d_vlr6},
        {u"Requisições"_s, r.d_qtd7, r.d_vlr7},
        so_valor(u"Pedágio"_s, r.d_vlr8),
        so_valor(u"Comissão de Motorista"_s, r.d_vlr9),
        so_valor(u"Pagamento de Funcionários"_s, r.d_vlr10),
        so_valor(u"Recebimentos Futuros"_s, r.d_vlr13),
        so_valor(u"Saldo Anterior"_s, r.r_vlr5),
        so_valor(u"VALOR LÍQUIDO"_s, valor_liquido(r)),
        so_valor(u"Receitas Eventuais"_s, r.r_vlr4),
        so_valor(u"Saldo Retido a Transportar"_s, r.d_vlr12),
        so_valor(u"TOTAL"_s, total(r)),
        so_valor(u"Fundo fixo de troco"_s, r.fundo_troco),
        so_valor(u"Valor enviado a Empresa"_s, r.d_vlr11),
        so_valor(u"Valor do Depósito"_s, deposito_impresso(r)),
    };
}
