/*
 * Lays out the list of transfers made, with the movement, the destination and the book range under
 * grouped headings. The constructor sets up bands and columns only; when a run starts, the rows
 * are fetched into linhas_ with the form's current filter. The engine then goes through them by
 * index, and the column lambdas read the current one through linha().
 */
#include "stock/u_qr_transferencias.h"
#include "common/generic.h"
#include "common/report/cabecalho_padrao.h"
#include "common/report/colunas.h"
#include "common/session.h"
#include "stock/u_rel_transferencias.h"

using namespace Qt::StringLiterals;
using namespace relatorio;

namespace {
constexpr double altura_da_transferencia = 4.5;
}  // namespace

Tqr_transferencias::Tqr_transferencias(const Trel_transferencias& parametros)
    : TLayoutRelatorio(u"Transferência de Talões de Passagem"_s), parametros_(parametros)
{
    cabecalho_padrao(Relat, u"Transferência de Talões de Passagem"_s);
    const auto atual = [this]() -> const relatorios_estoque::Transferencia& { return linha(); };
    // Accepts pointers to int members only and returns a lambda that reads that member of
    // whichever row is current when the text is asked for.
    const auto numero = [atual](int relatorios_estoque::Transferencia::*campo) {
        return [atual, campo] { return QString::number(atual().*campo); };
    };
    const auto direita = Alinhamento::Direita;
    Colunas c;
    c.adiciona({.nome = u"data"_s, .titulo = u"DATA"_s, .largura = 26, .texto = [atual] {
                    return atual().data.toString(qtDateFormat(Session::current().formato_data) + u" hh:mm"_s);
                }});
    // Converts the number itself instead of going through numero.
    c.adiciona({.nome = u"documento"_s, .titulo = u"DOCUMENTO"_s, .largura = 20, .alinhamento = direita,
                .texto = [atual] { return QString::number(atual().documento); }});
    // Separates the right-aligned document from the left-aligned destination. It has no title and
    // is not exported, but it still takes position 2 in the column order.
    c.adiciona({.nome = u"espaco"_s, .largura = 4, .texto = [] { return QString(); }, .exportada = false});
    // The row holds the kind of holder; the printed caption comes from the function the transfers
    // share.
    c.adiciona({.nome = u"destino"_s, .titulo = u"DESTINO"_s, .largura = 22,
                .texto = [atual] { return transferencias::legenda_da_situacao(atual().destino); }});
    c.adiciona({.nome = u"codigo"_s, .titulo = u"CÓDIGO"_s, .largura = 14, .texto = [atual] { return atual().codigo; }});
    c.adiciona({.nome = u"nome"_s, .titulo = u"NOME"_s, .largura = 52, .texto = [atual] { return atual().nome; }});
    c.adiciona({.nome = u"inicial"_s, .titulo = u"INICIAL"_s, .largura = 18, .alinhamento = direita,
                .texto = numero(&relatorios_estoque::Transferencia::inicial)});
    c.adiciona({.nome = u"final"_s, .titulo = u"FINAL"_s, .largura = 18, .alinhamento = direita,
                .texto = numero(&relatorios_estoque::Transferencia::final)});
    c.adiciona({.nome = u"quant"_s, .titulo = u"QUANT"_s, .largura = 14, .alinhamento = direita,
                .texto = numero(&relatorios_estoque::Transferencia::quantidade)});

    Banda& cabecalho = Relat.banda(TipoBanda::CabecalhoColunas, 11);
    const Estilo grupo = estilo(7, Alinhamento::Centro, true);
    // The pairs are first and last column positions: 0 to 1 for the movement, 3 to 5 for the
    // destination, 6 to 8 for the book. The spacer at 2 belongs to no group. Inserting or moving a
    // column means renumbering them.
    c.titulo_sobre(cabecalho, u"lbMovimento"_s, 0, 1, 0.5, 4, u"MOVIMENTO"_s, grupo);
    c.titulo_sobre(cabecalho, u"lbDestinoGrupo"_s, 3, 5, 0.5, 4, u"DESTINO"_s, grupo);
    c.titulo_sobre(cabecalho, u"lbTalao"_s, 6, 8, 0.5, 4, u"TALÃO"_s, grupo);
    // The titles start at 6, below the group captions that end at 4.5, and the rule at 10.5 closes
    // the 11 mm band.
    c.titulos(cabecalho, 6, 4, estilo(7, Alinhamento::Esquerda, true));
    cabecalho.traco(0, 10.5, c.fim(), 10.5);

    c.detalhe(Relat.banda(TipoBanda::Detalhe, altura_da_transferencia), 0.5, altura_da_transferencia - 1, estilo(7));

    // Running the query here lets each run see the form's present values; the form is held by
    // reference and must outlive the layout.
    Relat.antes_de_imprimir = [this] {
        linhas_ = relatorios_estoque::transferencias_feitas(parametros_.filtro_das_transferencias());
    };
    // A lambda, because the rows are not there yet when the constructor runs.
    Relat.percorre([this] { return linhas_.size(); });
}
