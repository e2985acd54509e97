/*
 * Builds small report layouts in memory, generates them and checks both results: the pages, with
 * texts placed in millimetres, and the exported table with its heading. Most cases start from
 * Exemplo, whose band handlers run during rel.gera() to read the current row, fill the labels and
 * add up the totals that the footers and summary later print. A case therefore sets its rows,
 * filter and groups first and generates afterwards. The remaining cases build a Relatorio directly
 * for growing memos, line wrapping, the exported heading and the standard page header.
 */
#include "common/report/cabecalho_padrao.h"
#include "common/report/relatorio.h"
#include "common/session.h"
#include <QtTest>
#include <functional>

using namespace Qt::StringLiterals;
using namespace relatorio;

namespace {
// A small layout: page header, column header, one detail per row with a running total, a summary
// and a page footer with the page number. Bands are 10 mm high; on portrait A4 with 10 mm margins
// a page holds 23 details (40 mm of headers, 10 mm of footer).
struct Exemplo {
    // The handlers set in the constructor capture this and references to labels owned by rel, so
    // an Exemplo must stay where it was built: a copy or a move would leave them pointing at the
    // old object.
    Relatorio rel{u"Exemplo"_s};
    QList<std::pair<QString, int>> linhas;  // group key, value
    std::function<bool(int)> filtra;         // detail printed only when it returns true
    // Running sums kept by hand: the detail handler adds to all three, each group footer clears
    // its own subtotal, and total lasts until the next generation.
    Money total, subtotal_externo, subtotal_interno;

    Exemplo()
    {
        rel.data_de_emissao = QDate(2026, 3, 5);
        // This label gets no column number, unlike the ones below that end in 0 or 1. The number
        // is what places a label in the exported table, so the page header is printed but never
        // becomes a table row.
        rel.banda(TipoBanda::CabecalhoPagina, 20).rotulo(u"cab"_s, {0, 0, 100, 5}, u"Cabeçalho"_s);
        Banda& colunas = rel.banda(TipoBanda::CabecalhoColunas, 10);
        colunas.rotulo(u"c0"_s, {0, 0, 40, 5}, u"Chave"_s, {}, 0);
        colunas.rotulo(u"c1"_s, {40, 0, 40, 5}, u"Valor"_s, {}, 1);

        Banda& det = rel.banda(TipoBanda::Detalhe, 10);
        Rotulo& chave = det.rotulo(u"chave"_s, {0, 0, 40, 5}, {}, {}, 0);
        Rotulo& valor = det.rotulo(u"valor"_s, {40, 0, 40, 5}, {}, {.alinhamento = Alinhamento::Direita}, 1);
        // The sums grow inside this handler, so it must run once per row, even when the band has
        // to move to a new page; a second run would count the row twice and paginacao would show a
        // wrong total.
        det.antes_de_imprimir = [this, &chave, &valor] {
            const auto& [k, v] = linhas.at(rel.linha());
            // The filter comes before the sums, so a suppressed row adds nothing to any total.
            // Returning false drops the band from both the page and the table.
            if (filtra && !filtra(v)) return false;
            const Money m = Money::fromInt(v);
            chave.define(k);
            // The label takes the text for the page and the number for the export; the table
            // comparisons look at both.
            valor.define(m.toString(2), m);
            total += m;
            subtotal_externo += m;
            subtotal_interno += m;
            return true;
        };

        Banda& sumario = rel.banda(TipoBanda::Sumario, 10);
        sumario.rotulo(u"rot_total"_s, {0, 0, 40, 5}, u"TOTAL"_s, {}, 0);
        Rotulo& tot = sumario.rotulo(u"total"_s, {40, 0, 40, 5}, {}, {.alinhamento = Alinhamento::Direita}, 1);
        sumario.antes_de_imprimir = [this, &tot] {
            tot.define(total.toString(2), total);
            return true;
        };
        rel.banda(TipoBanda::RodapePagina, 10).campo_do_sistema(DadoDoSistema::Pagina, {0, 0, 40, 5}, u"Página: "_s);

        // The row count is read through a lambda because linhas is still empty here; each test
        // fills it after construction.
        rel.percorre([this] { return linhas.size(); });
        // Clears the sums when a generation starts. Without it a second gera() on the same layout
        // would add to the first one's totals.
        rel.antes_de_imprimir = [this] { total = subtotal_externo = subtotal_interno = Money(); };
    }

    // Gives every row the same key, so with groups there is only one group. The values 1 to n make
    // the expected total n(n+1)/2, for example 1275 for 50 rows.
    void linhas_numeradas(int n)
    {
        for (int i = 1; i <= n; ++i) linhas << std::pair(u"K"_s, i);
    }

    // Groups by the first letter of the key (outer) and by the whole key (inner); each footer
    // prints the key that ends and its subtotal, then resets it.
    std::pair<Grupo*, Grupo*> agrupa()
    {
        // Reads the key of whichever row is current when it is called. Both group expressions use
        // copies of it, and the copies stay valid because they hold only the pointer to this
        // object.
        auto chave = [this] { return linhas.at(rel.linha()).first; };
        // The order of declaration sets the nesting: the first group added is the outer one. The
        // reference is still used after the second group is added, so rel must keep its groups at
        // stable addresses.
        Grupo& externo = rel.grupo([chave] { return chave().left(1); }, 5, 5);
        grupo(externo, u"G"_s, subtotal_externo);
        Grupo& interno = rel.grupo(chave, 5, 5);
        grupo(interno, u"g"_s, subtotal_interno);
        return {&externo, &interno};
    }

    // Fills the heading and footer of one group. marca tells the levels apart in the output: "G+A"
    // opens the outer group A and "g-A1" closes the inner group A1.
    void grupo(Grupo& g, const QString& marca, Money& subtotal)
    {
        Rotulo& cab = g.cabecalho.rotulo(u"cab"_s, {0, 0, 40, 5}, {}, {}, 0);
        g.cabecalho.antes_de_imprimir = [&g, &cab, marca] {
            cab.define(marca + u"+"_s + g.chave());
            return true;
        };
        Rotulo& rod = g.rodape.rotulo(u"rod"_s, {0, 0, 40, 5}, {}, {}, 0);
        Rotulo& sub = g.rodape.rotulo(u"sub"_s, {40, 0, 40, 5}, {}, {}, 1);
        // subtotal is captured by reference, so the footer prints and clears the very field the
        // detail handler adds to; marca is copied because it is only a parameter. The reset must
        // follow the print, or each footer would show zero.
        g.rodape.antes_de_imprimir = [&g, &rod, &sub, &subtotal, marca] {
            rod.define(marca + u"-"_s + g.chave());
            sub.define(subtotal.toString(2), subtotal);
            subtotal = Money();
            return true;
        };
    }
};

QStringList primeira_coluna(const Documento& d)
{
    QStringList r;
    // An empty row gives an empty string rather than being skipped, so positions in the result
    // match positions in the table.
    for (const LinhaDaTabela& l : d.tabela) r << (l.isEmpty() ? QString() : l.first().texto);
    return r;
}

// The texts of a page that are values of the detail band's second column.
QStringList valores_da_pagina(const Pagina& p)
{
    QStringList r;
    // 50 is the column's 40 mm plus the 10 mm left margin. The summary's total has the same
    // position and alignment, so the last page returns one value more than its details.
    for (const Texto& t : p.textos)
        if (t.estilo.alinhamento == Alinhamento::Direita && t.caixa.x == 50) r << t.texto;
    return r;
}
}

class tst_relatorio : public QObject {
    Q_OBJECT

private slots:
    // Between the headings and the footer 237 mm are free. With 22 rows, 220 mm plus the 10 mm
    // summary still fit; with 23 rows the summary would need 240 mm and goes alone to a second
    // page.
    void paginacao_data()
    {
        QTest::addColumn<int>("linhas");
        QTest::addColumn<int>("paginas");
        QTest::addColumn<QList<int>>("detalhes_por_pagina");
        QTest::newRow("sem linhas") << 0 << 1 << QList<int>{0};
        QTest::newRow("sumario cabe") << 22 << 1 << QList<int>{22};
        QTest::newRow("sumario passa a pagina seguinte") << 23 << 2 << QList<int>{23, 0};
        QTest::newRow("tres paginas") << 50 << 3 << QList<int>{23, 23, 4};
    }
    void paginacao()
    {
        QFETCH(int, linhas);
        QFETCH(int, paginas);
        QFETCH(QList<int>, detalhes_por_pagina);
        Exemplo e;
        e.linhas_numeradas(linhas);
        const Documento d = e.rel.gera();

        QCOMPARE(d.paginas.size(), paginas);
        QStringList valores;
        for (int p = 0; p < paginas; ++p) {
            const Pagina& pagina = d.paginas.at(p);
            const QStringList textos = pagina.textos_em_ordem();
            QCOMPARE(textos.first(), u"Cabeçalho"_s);
            QCOMPARE(textos.mid(1, 2), (QStringList{u"Chave"_s, u"Valor"_s}));
            const Texto* rodape = pagina.procura(u"Página: %1"_s.arg(p + 1));
            QVERIFY(rodape);
            // The footer band sits at a fixed 277 mm, directly above the bottom margin, even on a
            // last page that is mostly empty.
            QCOMPARE(rodape->caixa.y, 297.0 - 10 - 10);
            QCOMPARE(textos.last(), rodape->texto);
            // Takes the summary's total off the last page's count, since valores_da_pagina returns
            // it along with the details.
            QCOMPARE(valores_da_pagina(pagina).size() - (p == paginas - 1 ? 1 : 0), detalhes_por_pagina.at(p));
            for (const Texto& t : pagina.textos) QVERIFY(t.caixa.y + t.caixa.altura <= 297.0 - 10);
            QCOMPARE(pagina.procura(u"TOTAL"_s) != nullptr, p == paginas - 1);
            valores += valores_da_pagina(pagina);
        }
        QStringList esperados;
        for (int i = 1; i <= linhas; ++i) esperados << Money::fromInt(i).toString(2);
        // With no rows this is still "0.00": the summary prints even when there is no detail.
        esperados << Money::fromInt(linhas * (linhas + 1) / 2).toString(2);
        QCOMPARE(valores, esperados);

        // Column heading once, one row per detail, the summary.
        QCOMPARE(d.tabela.size(), linhas + 2);
        // The headings carry no number, only text, so their second member is empty. Across several
        // pages they are printed each time but exported once.
        QCOMPARE(d.tabela.first(), (LinhaDaTabela{{u"Chave"_s, {}}, {u"Valor"_s, {}}}));
        QCOMPARE(d.tabela.last(), (LinhaDaTabela{{u"TOTAL"_s, {}}, {esperados.last(), Money::fromInt(linhas * (linhas + 1) / 2)}}));
    }

    void cabecalho_da_primeira_e_rodape_da_ultima_pagina()
    {
        Exemplo e;
        e.linhas_numeradas(30);
        e.rel.cabecalho_na_primeira_pagina = false;
        e.rel.rodape_na_ultima_pagina = false;
        const Documento d = e.rel.gera();
        QCOMPARE(d.paginas.size(), 2);
        QVERIFY(!d.paginas.at(0).procura(u"Cabeçalho"_s));
        QVERIFY(d.paginas.at(1).procura(u"Cabeçalho"_s));
        QVERIFY(d.paginas.at(0).procura(u"Página: 1"_s));
        // Removing the 20 mm page header leaves 257 mm for details, hence 25 rows here; the other
        // 5 and the summary go to page two.
        QVERIFY(!d.paginas.at(1).procura(u"Página: 2"_s));
        // Without the page header the first page starts higher and holds two more details.
        QCOMPARE(valores_da_pagina(d.paginas.at(0)).size(), 25);
    }

    // Rows 1, 3 and 5 are suppressed. The kept ones must be 10 mm apart with no gap, and the total
    // is 2 + 4 + 6 = 12.
    void banda_suprimida_nao_ocupa_lugar_nem_linha()
    {
        Exemplo e;
        e.linhas_numeradas(6);
        e.filtra = [](int v) { return v % 2 == 0; };
        const Documento d = e.rel.gera();
        QCOMPARE(valores_da_pagina(d.paginas.at(0)), (QStringList{u"2.00"_s, u"4.00"_s, u"6.00"_s, u"12.00"_s}));
        QCOMPARE(d.paginas.at(0).procura(u"4.00"_s)->caixa.y, d.paginas.at(0).procura(u"2.00"_s)->caixa.y + 10);
        QCOMPARE(d.tabela.size(), 1 + 3 + 1);
    }

    void grupos_aninhados_com_subtotais()
    {
        Exemplo e;
        e.linhas = {{u"A1"_s, 1}, {u"A1"_s, 2}, {u"A2"_s, 4}, {u"B1"_s, 8}};
        e.agrupa();
        const Documento d = e.rel.gera();
        // Headings open from the outside in and footers close from the inside out. When A2 gives
        // way to B1 both keys change, so g-A2 comes before G-A and only then does G+B open.
        QCOMPARE(primeira_coluna(d), (QStringList{u"Chave"_s,
                                                  u"G+A"_s, u"g+A1"_s, u"A1"_s, u"A1"_s, u"g-A1"_s,
                                                  u"g+A2"_s, u"A2"_s, u"g-A2"_s, u"G-A"_s,
                                                  u"G+B"_s, u"g+B1"_s, u"B1"_s, u"g-B1"_s, u"G-B"_s,
                                                  u"TOTAL"_s}));
        // Returns the number in the second column of the first row with that text, or an empty
        // optional when there is none, so a missing footer fails the comparison instead of reading
        // past the table.
        auto subtotal = [&](const QString& rodape) {
            for (const LinhaDaTabela& l : d.tabela)
                if (l.first().texto == rodape) return l.at(1).numero;
            return std::optional<Money>();
        };
        QCOMPARE(subtotal(u"g-A1"_s), Money::fromInt(3));
        QCOMPARE(subtotal(u"g-A2"_s), Money::fromInt(4));
        QCOMPARE(subtotal(u"G-A"_s), Money::fromInt(7));
        QCOMPARE(subtotal(u"G-B"_s), Money::fromInt(8));
        QCOMPARE(subtotal(u"TOTAL"_s), Money::fromInt(15));
    }

    void sem_linhas_imprime_cabecalho_e_sumario_sem_grupos()
    {
        Exemplo e;
        e.agrupa();
        const Documento d = e.rel.gera();
        QCOMPARE(d.paginas.size(), 1);
        QCOMPARE(d.paginas.at(0).textos_em_ordem(),
                 (QStringList{u"Cabeçalho"_s, u"Chave"_s, u"Valor"_s, u"TOTAL"_s, u"0.00"_s, u"Página: 1"_s}));
        QCOMPARE(primeira_coluna(d), (QStringList{u"Chave"_s, u"TOTAL"_s}));
    }

    // Preview and then printing generate twice from the same layout: the totals restart.
    void duas_geracoes_dao_o_mesmo_documento()
    {
        Exemplo e;
        e.linhas_numeradas(40);
        // Rows 1 to 20 become group A and 21 to 40 group B, so the repeated generation crosses
        // both a group change and a page break.
        for (auto& l : e.linhas) l.first = l.second <= 20 ? u"A"_s : u"B"_s;
        e.agrupa();
        const Documento primeira = e.rel.gera();
        const Documento segunda = e.rel.gera();
        // Checked on its own because two equal documents could still share the same wrong total;
        // 40 rows add up to 820.
        QCOMPARE(segunda.tabela.last().at(1).numero, Money::fromInt(40 * 41 / 2));
        QVERIFY(segunda == primeira);
    }

    // Totals declared once read what the hand-kept subtotals read: the printed rows of the group.
    void totais_declarados_por_grupo_sem_linhas_suprimidas()
    {
        Exemplo e;
        e.linhas = {{u"A1"_s, 1}, {u"A1"_s, 2}, {u"A2"_s, 4}, {u"B1"_s, 8}, {u"B1"_s, 16}, {u"C1"_s, 32}};
        // Leaves 1, 4 and 8. Group C loses its only row, yet its footers still run and must read
        // zero.
        e.filtra = [](int v) { return v != 2 && v != 16 && v != 32; };
        const auto [externo, interno] = e.agrupa();
        const Total& soma_interna = e.rel.soma(*e.rel.primeira(TipoBanda::Detalhe)->procura(u"valor"_s), interno);
        const Total& linhas_externas = e.rel.conta(externo);
        // Given no group, this total covers the whole report: 1 + 4 + 8 = 13. Its function reads
        // the current row, so it must not be called for suppressed ones.
        const Total& soma_do_relatorio = e.rel.soma_inteira([&e] { return qint64(e.linhas.at(e.rel.linha()).second); });
        QStringList vistos;
        // agrupa() has already given these footers a handler, and prepara adds a step beside it.
        // The init-capture copies the group pointer into the lambda instead of capturing the
        // structured binding.
        interno->rodape.prepara([&, interno = interno] {
            vistos << interno->chave() + u"="_s + soma_interna.valor().toString(2);
        });
        externo->rodape.prepara([&, externo = externo] {
            vistos << externo->chave() + u":"_s + QString::number(linhas_externas.quantidade());
        });
        e.rel.primeira(TipoBanda::Sumario)->prepara([&] { vistos << QString::number(soma_do_relatorio.quantidade()); });
        const QStringList esperados{u"A1=1.00"_s, u"A2=4.00"_s, u"A:2"_s, u"B1=8.00"_s, u"B:1"_s,
                                    u"C1=0.00"_s, u"C:0"_s, u"13"_s};
        e.rel.gera();
        QCOMPARE(vistos, esperados);
        // A second generation starts them at zero.
        vistos.clear();
        const Documento d = e.rel.gera();
        QCOMPARE(vistos, esperados);
        // This number comes from the summary's own antes_de_imprimir, which shows that adding a
        // step with prepara did not replace it.
        QCOMPARE(d.tabela.last().at(1).numero, Money::fromInt(13));
    }

    void nova_pagina_por_grupo()
    {
        Exemplo e;
        e.linhas = {{u"A1"_s, 1}, {u"B1"_s, 2}, {u"B2"_s, 3}};
        // Only the outer group breaks the page. The first group must not, or a page without rows
        // would come before A and there would be three pages.
        e.agrupa().first->nova_pagina = true;
        const Documento d = e.rel.gera();
        QCOMPARE(d.paginas.size(), 2);
        QVERIFY(d.paginas.at(0).procura(u"G-A"_s));
        QVERIFY(!d.paginas.at(0).procura(u"G+B"_s));
        // Right below the column titles; the inner group's change does not break the page.
        QCOMPARE(d.paginas.at(1).textos_em_ordem().mid(3, 3), (QStringList{u"G+B"_s, u"g+B1"_s, u"B1"_s}));
        QVERIFY(d.paginas.at(1).procura(u"g+B2"_s));
    }

    void cabecalho_do_grupo_repetido_na_pagina_seguinte()
    {
        Exemplo e;
        e.linhas_numeradas(30);
        e.agrupa().first->repete_cabecalho = true;
        const Documento d = e.rel.gera();
        QCOMPARE(d.paginas.size(), 2);
        // Only the outer heading returns at the top of page two. The inner group does not ask for
        // repetition, so the row K follows directly, without g+K.
        QCOMPARE(d.paginas.at(1).textos_em_ordem().mid(1, 4),
                 (QStringList{u"Chave"_s, u"Valor"_s, u"G+K"_s, u"K"_s}));
        // Printed again, not exported again.
        QCOMPARE(primeira_coluna(d).count(u"G+K"_s), 1);
        QCOMPARE(primeira_coluna(d).count(u"g+K"_s), 1);
    }

    void pagina_de_total()
    {
        Exemplo e;
        e.linhas_numeradas(50);
        e.rel.primeira(TipoBanda::CabecalhoPagina)->campo_do_sistema(DadoDoSistema::PaginaDeTotal, {100, 0, 40, 5},
                                                                      u"Página "_s);
        const Documento d = e.rel.gera();
        QCOMPARE(d.paginas.size(), 3);
        // Page one already has to name 3 pages, a count known only after the last page is laid
        // out, so the field cannot be final when its band is placed.
        for (int p = 0; p < 3; ++p) QVERIFY(d.paginas.at(p).procura(u"Página %1 de 3"_s.arg(p + 1)));
    }

    void quebra_linhas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("largura");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("cabe") << u"Uma linha"_s << 100.0 << QStringList{u"Uma linha"_s};
        // Empty text gives one empty line, not an empty list.
        QTest::newRow("vazio") << QString() << 100.0 << QStringList{QString()};
        // "aaaa bbbb" takes 8 x 1.98 + 1.27 = 17.11 mm and fits in 20; adding " cccc" would bring
        // it to 26.30 mm, so that word moves down.
        QTest::newRow("entre palavras") << u"aaaa bbbb cccc"_s << 20.0 << QStringList{u"aaaa bbbb"_s, u"cccc"_s};
        QTest::newRow("brancos repetidos") << u"aaaa   bbbb  cccc"_s << 20.0 << QStringList{u"aaaa bbbb"_s, u"cccc"_s};
        QTest::newRow("quebras do texto") << u"aa\n\nbb"_s << 100.0 << QStringList{u"aa"_s, QString(), u"bb"_s};
        // A word wider than the line is cut by characters: five letters take 9.90 mm and six would
        // take 11.88. It starts on a line of its own instead of filling the space after "x".
        QTest::newRow("palavra longa") << u"x aaaaaaaaaaaaaaaaaaaa"_s << 10.0
                                       << QStringList{u"x"_s, u"aaaaa"_s, u"aaaaa"_s, u"aaaaa"_s, u"aaaaa"_s};
        // Not even one letter fits in 1 mm, so each line takes one character anyway; otherwise the
        // wrapping could never advance.
        QTest::newRow("mais larga que um caractere") << u"WW"_s << 1.0 << QStringList{u"W"_s, u"W"_s};
    }
    void quebra_linhas()
    {
        QFETCH(QString, texto);
        QFETCH(double, largura);
        QFETCH(QStringList, linhas);
        // 8 points: a lowercase letter counts 1.98 mm, a blank 1.27 mm.
        QCOMPARE(relatorio::quebra_linhas(texto, largura, {}), linhas);
    }

    void memo_que_cresce_leva_a_banda()
    {
        Relatorio rel(u"Memo"_s);
        Banda& det = rel.banda(TipoBanda::Detalhe, 6);
        Rotulo& numero = det.rotulo(u"numero"_s, {0, 1, 10, 4});
        Memo& obs = det.memo(u"obs"_s, {20, 1, 60, 4});
        obs.cresce = true;
        const QString longo = u"Ônibus recolhido à garagem com o para-brisa trincado; passageiros transferidos para "
                              "o carro reserva no terminal, com atraso de quarenta minutos na partida"_s;
        QStringList textos{u"curto"_s, longo, u"curto"_s};
        for (int i = 0; i < 35; ++i) textos << u"curto"_s;
        // Row 38, the last one, is a memo of twenty explicit lines. It follows 38 rows numbered
        // from 0, of which only row 1 has the long text.
        textos << QStringList(20, u"linha"_s).join(u'\n');
        // Starts before the first row because proximo increments before comparing; the handler
        // then sees i at 0 for the first row, and textos.at(i) stays in range.
        int i = -1;
        rel.proximo = [&] { return ++i < textos.size(); };
        det.antes_de_imprimir = [&] {
            numero.define(QString::number(i));
            obs.linhas = {textos.at(i)};
            return true;
        };
        const Documento d = rel.gera();
        const Pagina& p = d.paginas.at(0);
        const Texto* memo = p.procura(relatorio::quebra_linhas(longo, 60, {}).join(u'\n'));
        QVERIFY(memo);
        const QStringList linhas = memo->texto.split(u'\n');
        QVERIFY(linhas.size() >= 3);
        for (const QString& l : linhas) QVERIFY(largura_estimada(l, {}) <= 60);
        // Joining the lines with single blanks must give back the original text, so wrapping
        // neither loses nor splits a word.
        QCOMPARE(linhas.join(u' '), longo);
        QCOMPARE(memo->caixa.altura, linhas.size() * altura_da_linha({}));
        // The short row keeps the declared height; the grown one pushes the next row down.
        QCOMPARE(p.procura(u"1"_s)->caixa.y - p.procura(u"0"_s)->caixa.y, 6.0);
        // The band grows by what the memo gained over its declared 4 mm: a memo of height h makes
        // the 6 mm band 6 + h - 4 mm high.
        QCOMPARE(p.procura(u"2"_s)->caixa.y - p.procura(u"1"_s)->caixa.y, 6 + memo->caixa.altura - 4);
        // Twenty lines no longer fit below the short rows: the band goes whole to a new page.
        QCOMPARE(d.paginas.size(), 2);
        QVERIFY(p.procura(u"37"_s));
        QVERIFY(d.paginas.at(1).procura(u"38"_s));
        QVERIFY(d.paginas.at(1).procura(QStringList(20, u"linha"_s).join(u'\n')));
    }

    // Any layout's heading goes before the exported table, not only the standard one: the marked
    // labels, as they stand at the end.
    void cabecalho_exportado_dos_rotulos_marcados()
    {
        Relatorio rel(u"Recibo"_s);
        Banda& titulo = rel.banda(TipoBanda::Titulo, 10);
        Rotulo& numero = titulo.rotulo(u"numero"_s, {0, 0, 100, 5});
        numero.no_cabecalho_exportado = true;
        titulo.rotulo(u"fixo"_s, {0, 5, 100, 5}, u"Só impresso"_s);
        // The label has no text when declared and gets it only when generation starts, so the
        // exported heading has to be read after this handler has run.
        rel.antes_de_imprimir = [&numero] { numero.define(u"Recibo nº 15"_s); };
        QCOMPARE(rel.gera().cabecalho, QStringList{u"Recibo nº 15"_s});
        // Exemplo marks no label, so its exported heading is empty even though its page header has
        // text.
        QVERIFY(Exemplo().rel.gera().cabecalho.isEmpty());
    }

    void banda_maior_que_a_pagina_ocupa_uma_pagina_cada()
    {
        Exemplo e;
        e.linhas_numeradas(2);
        // 300 mm is more than a whole page. Each row is placed on a fresh page anyway rather than
        // being moved on forever, and the summary finds no room left and takes the third page.
        e.rel.primeira(TipoBanda::Detalhe)->altura = 300;
        const Documento d = e.rel.gera();
        QCOMPARE(d.paginas.size(), 3);
        QCOMPARE(valores_da_pagina(d.paginas.at(0)), QStringList{u"1.00"_s});
        QCOMPARE(valores_da_pagina(d.paginas.at(1)), QStringList{u"2.00"_s});
    }

    void cabecalho_padrao_data()
    {
        QTest::addColumn<Orientacao>("orientacao");
        QTest::addColumn<double>("largura");
        QTest::newRow("retrato") << Orientacao::Retrato << 210.0;
        QTest::newRow("paisagem") << Orientacao::Paisagem << 297.0;
    }
    void cabecalho_padrao()
    {
        QFETCH(Orientacao, orientacao);
        QFETCH(double, largura);
        // The name is padded with blanks to 40 characters, while the search below uses it without
        // them, so the heading has to trim it. Session::current() is shared state and keeps this
        // name after the test.
        Session::current().nome_empresa = u"VIAÇÃO EXEMPLO LTDA"_s.leftJustified(40);
        Relatorio rel(u"Relatório"_s, orientacao);
        rel.data_de_emissao = QDate(2026, 3, 5);
        const CabecalhoPadrao cab = relatorio::cabecalho_padrao(rel, u"Resumo"_s);
        rel.antes_de_imprimir = [&] { cab.titulo->define(u"Resumo no período de 01/03/2026 a 31/03/2026"_s); };
        int dias = 0;
        rel.proximo = [&] { return dias++ < 40; };
        // The band has no labels and only takes up space: 40 rows of 10 mm overflow the first page
        // in either orientation, giving a second page on which to check that the heading repeats.
        rel.banda(TipoBanda::Detalhe, 10);

        const Documento d = rel.gera();
        QCOMPARE(d.largura_papel, largura);
        QVERIFY(d.paginas.size() > 1);
        const Pagina& p = d.paginas.at(1);
        for (const QString& texto : {u"VIAÇÃO EXEMPLO LTDA"_s, u"Sistema de Arrecadação e Bilheteria"_s,
                                     u"Resumo no período de 01/03/2026 a 31/03/2026"_s, u"Emissão: 05/03/2026"_s,
                                     u"Página: 2"_s})
            QVERIFY2(p.procura(texto), qPrintable(texto));
        const Texto* vorlani = p.procura(u"VORLANI SOFTWARE"_s);
        QVERIFY(vorlani);
        QVERIFY(vorlani->estilo.negrito);
        QCOMPARE(vorlani->estilo.alinhamento, Alinhamento::Direita);
        // The right edge of the text must meet the right margin for both paper widths, so the
        // heading has to follow the orientation rather than use fixed positions.
        QCOMPARE(vorlani->caixa.x + vorlani->caixa.largura, largura - rel.margem_direita);
        QCOMPARE(p.procura(u"VIAÇÃO EXEMPLO LTDA"_s)->caixa.x, rel.margem_esquerda);
        // Nothing in this layout has a column number, so there is nothing to export as a table.
        QVERIFY(d.tabela.isEmpty());
    }
};

// Runs under QCoreApplication, without a display or fonts. The layout must therefore work from
// estimated text widths, which also keeps the expected line breaks the same on every machine.
QTEST_GUILESS_MAIN(tst_relatorio)
#include "tst_relatorio.moc"
