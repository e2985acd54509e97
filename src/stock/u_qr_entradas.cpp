/*
 * Lays out the list of books entered into stock, for the page and for export. The constructor
 * describes bands and columns without reading a row; the query comes at the start of a run, with
 * the filter the parameter form holds at that moment. For each row the column lambdas then fetch
 * their text from the current book through linha().
 */
#include "stock/u_qr_entradas.h"
#include "common/generic.h"
#include "common/report/cabecalho_padrao.h"
#include "common/report/colunas.h"
#include "common/session.h"
#include "stock/u_rel_entradas.h"

using namespace Qt::StringLiterals;
using namespace relatorio;

namespace {
constexpr double altura_do_talao = 4.5;
}  // namespace

Tqr_entradas::Tqr_entradas(const Trel_entradas& parametros)
    : TLayoutRelatorio(u"Entradas de Talões em Estoque"_s), parametros_(parametros)
{
    cabecalho_padrao(Relat, u"Entradas de Talões em Estoque"_s);
    const auto atual = [this]() -> const relatorios_estoque::Entrada& { return linha(); };
    // Turns a pointer to an int member into a column's text source, so the three number columns
    // share one conversion. It captures by copy because the texts are asked for after the
    // constructor has returned and its locals are gone.
    const auto numero = [atual](int relatorios_estoque::Entrada::*campo) {
        return [atual, campo] { return QString::number(atual().*campo); };
    };
    Colunas c;
    c.adiciona({.nome = u"data"_s, .titulo = u"DATA"_s, .largura = 20, .texto = [atual] {
                    return atual().data.toString(qtDateFormat(Session::current().formato_data));
                }});
    c.adiciona({.nome = u"aidf"_s, .titulo = u"AIDF"_s, .largura = 22, .texto = [atual] { return atual().aidf; }});
    c.adiciona({.nome = u"serie"_s, .titulo = u"SÉRIE"_s, .largura = 12, .alinhamento = Alinhamento::Centro,
                .texto = [atual] { return atual().serie; }});
    c.adiciona({.nome = u"inicial"_s, .titulo = u"INICIAL"_s, .largura = 20, .alinhamento = Alinhamento::Direita,
                .texto = numero(&relatorios_estoque::Entrada::inicial)});
    c.adiciona({.nome = u"final"_s, .titulo = u"FINAL"_s, .largura = 20, .alinhamento = Alinhamento::Direita,
                .texto = numero(&relatorios_estoque::Entrada::final)});
    c.adiciona({.nome = u"quant"_s, .titulo = u"QUANT"_s, .largura = 14, .alinhamento = Alinhamento::Direita,
                .texto = numero(&relatorios_estoque::Entrada::quantidade)});
    // Keeps the left-aligned situation 4 mm away from the right-aligned quantity; the export
    // leaves it out.
    c.adiciona({.nome = u"espaco"_s, .largura = 4, .texto = [] { return QString(); }, .exportada = false});
    c.adiciona({.nome = u"situacao"_s, .titulo = u"SITUAÇÃO"_s, .largura = 52,
                .texto = [atual] { return atual().situacao(); }});
    c.adiciona({.nome = u"desde"_s, .titulo = u"DESDE"_s, .largura = 26, .texto = [atual] {
                    return atual().desde.toString(qtDateFormat(Session::current().formato_data) + u" hh:mm"_s);
                }});

    Banda& cabecalho = Relat.banda(TipoBanda::CabecalhoColunas, 11);
    // 7 and 8 are positions in the order of adiciona, spacer included: situacao and desde. A
    // column added before them shifts both.
    c.titulo_sobre(cabecalho, u"lbCondicao"_s, 7, 8, 0.5, 4, u"CONDIÇÃO ATUAL"_s, estilo(7, Alinhamento::Centro, true));
    c.titulos(cabecalho, 6, 4, estilo(7, Alinhamento::Esquerda, true));
    cabecalho.traco(0, 10.5, c.fim(), 10.5);

    c.detalhe(Relat.banda(TipoBanda::Detalhe, altura_do_talao), 0.5, altura_do_talao - 1, estilo(7));

    // parametros_ is a reference to the form, so the form must outlive the layout.
    Relat.antes_de_imprimir = [this] { linhas_ = relatorios_estoque::entradas(parametros_.filtro_das_entradas()); };
    // The count is asked for through a lambda because linhas_ is still empty here.
    Relat.percorre([this] { return linhas_.size(); });
}
