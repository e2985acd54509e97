// A tabular report declared as columns and a group, its totals declared once: "Receita por
// Linha" over a small fixture of trips, its CSV compared with the reference file kept beside the
// tests. The detail band is tall so that the first line's trips run onto a second page.
#include "common/report/cabecalho_padrao.h"
#include "common/report/colunas.h"
#include "common/report/exportacao.h"
#include "common/report/layout_relatorio.h"
#include "common/session.h"
#include <QFile>
#include "support/referencia_csv.h"
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace relatorio;

namespace {

// The fare is kept as text and parsed only when a cell asks for it. The pointer is not owned, so
// it must point to something that outlives the list, as the string literals here do.
struct Viagem {
    QString linha;
    QString motorista;
    int passageiros = 0;
    const char* receita = "0";
    bool cancelada = false;  // listed by the source but not printed: counts nowhere
};

QList<Viagem> viagens_do_mes()
{
    QList<Viagem> v;
    for (int i = 1; i <= 11; ++i)
        v << Viagem{u"101"_s, u"MOTORISTA %1"_s.arg(i, 2, 10, QChar(u'0')), 10 + i, i % 2 ? "125.50" : "98.25"};
    v[4].cancelada = true;
    // The accent, the semicolon and the quotes make the CSV comparison cover encoding and quoting
    // as well as sums.
    v << Viagem{u"102"_s, u"JOÃO DA SILVA"_s, 40, "1000.00"} << Viagem{u"102"_s, u"ANA; \"SOUZA\""_s, 2, "24.10"};
    return v;
}

class Tqr_receita_por_linha : public TLayoutRelatorio {
public:
    // The bands only store lambdas here; they read the trips later, when gera() runs. They capture
    // this, so a layout must stay at its address once built.
    explicit Tqr_receita_por_linha(QList<Viagem> viagens)
        : TLayoutRelatorio(u"Receita por Linha"_s), viagens_(std::move(viagens))
    {
        // A fixed date keeps the output equal to the reference file on whatever day the test runs.
        Relat.data_de_emissao = QDate(2026, 3, 31);
        cabecalho_padrao(Relat, u"Receita por Linha no período de 01/03/2026 a 31/03/2026"_s);
        const Estilo negrito{.negrito = true};
        Colunas c;
        // This column gives a text and no value, so it has nothing to sum; its cell in the total
        // bands is free to carry the caption.
        c.adiciona({.nome = u"motorista"_s, .titulo = u"MOTORISTA"_s, .largura = 80,
                    .texto = [this] { return viagem().motorista; }})
            .adiciona({.nome = u"passageiros"_s, .titulo = u"PASSAGEIROS"_s, .largura = 30,
                       .alinhamento = Alinhamento::Direita,
                       .valor = [this] { return Money::fromInt(viagem().passageiros); }, .formato = formato_valor(0)})
            .adiciona({.nome = u"receita"_s, .titulo = u"RECEITA"_s, .largura = 30, .alinhamento = Alinhamento::Direita,
                       .valor = [this] { return *Money::parse(QString::fromLatin1(viagem().receita)); }});
        c.titulos(Relat.banda(TipoBanda::CabecalhoColunas, 6), 0, 5, negrito);

        Grupo& linha = Relat.grupo([this] { return viagem().linha; }, 6, 6);
        linha.repete_cabecalho = true;
        Rotulo& titulo_da_linha = linha.cabecalho.rotulo(u"linha"_s, {0, 0, 80, 5}, {}, negrito, 0);
        // Both captures refer to objects that belong to the report, not to this constructor's
        // locals, so they still hold when the band prints.
        linha.cabecalho.antes_de_imprimir = [&titulo_da_linha, &linha] {
            titulo_da_linha.define(u"Linha: "_s + linha.chave());
            return true;
        };

        Banda& detalhe = Relat.banda(TipoBanda::Detalhe, 25);
        c.detalhe(detalhe, 0, 5, {});
        // Returning false leaves the band out for this row; MOTORISTA 05 goes this way.
        detalhe.antes_de_imprimir = [this] { return !viagem().cancelada; };

        // Passing the group makes these totals start again with each line; the summary below
        // passes none and sums the whole report.
        const Celulas da_linha = c.totais(Relat, linha.rodape, 0, 5, negrito, &linha);
        const Total& viagens_da_linha = Relat.conta(&linha);
        // The cells are captured by copy because the local goes away when the constructor ends.
        // The text for the first line reads "Total da linha 101: 10 viagens".
        linha.rodape.antes_de_imprimir = [da_linha, &viagens_da_linha, &linha] {
            da_linha[0].define(u"Total da linha %1: %2 viagens"_s.arg(linha.chave()).arg(viagens_da_linha.quantidade()));
            return true;
        };

        Banda& sumario = Relat.banda(TipoBanda::Sumario, 6);
        const Celulas do_mes = c.totais(Relat, sumario, 0, 5, negrito);
        // Inside this constructor the name hides the free function that builds the fixture.
        const Total& viagens_do_mes = Relat.conta();
        sumario.antes_de_imprimir = [do_mes, &viagens_do_mes] {
            do_mes[0].define(u"TOTAL: %1 viagens"_s.arg(viagens_do_mes.quantidade()));
            return true;
        };

        Relat.banda(TipoBanda::RodapePagina, 6)
            .campo_do_sistema(DadoDoSistema::PaginaDeTotal, {0, 0, 190, 5}, u"Página "_s, {.alinhamento = Alinhamento::Direita});
        Relat.percorre([this] { return viagens_.size(); });
    }

private:
    // Valid only while the report is on a row: the index comes from the report, whose row count is
    // the size of this same list.
    const Viagem& viagem() const { return viagens_.at(Relat.linha()); }
    QList<Viagem> viagens_;
};

}  // namespace

class tst_totais_relatorio : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Session::current().nome_empresa = u"VIAÇÃO SERRA AZUL LTDA"_s; }

    void csvDeReferencia()
    {
        Tqr_receita_por_linha layout(viagens_do_mes());
        referencia::compara(texto_csv(layout.gera()), referencia::arquivo(u"receita_por_linha.csv"_s));
    }

    void cabecalhoDoGrupoRepetidoEPaginaDeTotal()
    {
        Tqr_receita_por_linha layout(viagens_do_mes());
        const Documento d = layout.gera();
        QCOMPARE(d.paginas.size(), 2);
        // The second page goes on with line 101: its header again below the column titles.
        const QStringList segunda = d.paginas.at(1).textos_em_ordem();
        // Above zero rather than merely found: the page header must come before the column titles.
        const qsizetype titulos = segunda.indexOf(u"RECEITA"_s);
        QVERIFY(titulos > 0);
        QCOMPARE(segunda.at(titulos + 1), u"Linha: 101"_s);
        QVERIFY(segunda.at(titulos + 2).startsWith(u"MOTORISTA"_s));
        QCOMPARE(segunda.count(u"Linha: 101"_s), 1);
        QCOMPARE(segunda.count(u"Linha: 102"_s), 1);
        QCOMPARE(d.paginas.at(0).textos_em_ordem().last(), u"Página 1 de 2"_s);
        QCOMPARE(segunda.last(), u"Página 2 de 2"_s);
        // The cancelled trip is not printed.
        for (const Pagina& p : d.paginas) QVERIFY(!p.procura(u"MOTORISTA 05"_s));
    }

    void cadaGeracaoRecomecaOsTotais()
    {
        Tqr_receita_por_linha layout(viagens_do_mes());
        const Documento primeira = layout.gera();
        QVERIFY(layout.gera() == primeira);
    }
};

QTEST_GUILESS_MAIN(tst_totais_relatorio)
#include "tst_totais_relatorio.moc"
