/*
 * Checks the engine's text measurements against real font metrics, then drives the preview window
 * through page turning, zoom, printing and saving. The window tests share a small report that
 * counts its generations and can be told to fail once. Those counts show that printing runs the
 * generator again while saving writes the document already on display. Messages and printed
 * documents are recorded, so the tests compare what the user would have been told or handed. In
 * the window tests the report is declared before the window, since the window's generator points
 * back into it.
 */
#include "common/db/db_error.h"
#include "common/forms/escolha_de_arquivo.h"
#include "common/report/forms/impressao.h"
#include "common/report/forms/janela_visualizacao.h"
#include "common/report/forms/saida.h"
#include "common/report/relatorio.h"
#include "support/form_driver.h"
#include "support/impressoes_gravadas.h"
#include "support/scripted_messages.h"
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace relatorio;

namespace {
// Fifty rows over three pages and a running total in the summary, reset at each generation.
struct Exemplo {
    Relatorio rel{u"Exemplo"_s};
    // Shared by the two band hooks: the detail adds to it row by row and the summary prints it.
    Money total;
    // Counts attempts, so a generation that throws is included.
    int geracoes = 0;
    bool falha_na_proxima = false;

    // The hooks capture this and references to the labels, so an Exemplo must not be copied or
    // moved after construction.
    Exemplo()
    {
        Banda& det = rel.banda(TipoBanda::Detalhe, 5);
        Rotulo& valor = det.rotulo(u"valor"_s, {0, 0, 40, 5}, {}, {}, 0);
        // Row 0 prints 1.00 and row 119 prints 120.00. The label gets both the text and the
        // number, and the print test reads the number back from the table.
        det.antes_de_imprimir = [this, &valor] {
            const Money m = Money::fromInt(rel.linha() + 1);
            valor.define(m.toString(2), m);
            total += m;
            return true;
        };
        Banda& sumario = rel.banda(TipoBanda::Sumario, 5);
        Rotulo& tot = sumario.rotulo(u"total"_s, {0, 0, 40, 5}, {}, {}, 0);
        sumario.antes_de_imprimir = [this, &tot] {
            tot.define(total.toString(2), total);
            return true;
        };
        rel.percorre([] { return 120; });
        // Runs at the start of a generation. The exchange clears the switch before throwing, so
        // just one generation fails. Resetting the total here, not after the summary, also
        // discards what an interrupted run left behind.
        rel.antes_de_imprimir = [this] {
            ++geracoes;
            if (std::exchange(falha_na_proxima, false)) throw db::DbError(u"conexão perdida"_s);
            total = Money();
        };
    }
    // The generator holds a pointer to this object, which must outlive the window that keeps it.
    JanelaVisualizacao::Gerador gerador() { return [this] { return rel.gera(); }; }
};

QString posicao(JanelaVisualizacao& j) { return driver::campo<QLabel>(&j, u"posicao"_s)->text(); }
void clica(QWidget* janela, const char* nome) { driver::campo<QPushButton>(janela, QString::fromLatin1(nome))->click(); }
}

class tst_visualizacao : public QObject {
    Q_OBJECT

private slots:
    // A memo that grows wraps by the engine's estimate: each character it counts must be at least
    // as wide as DejaVu Sans draws it (on paper and on a screen, regular and bold), so that the
    // lines it makes fit their box; the line height it counts must hold a drawn line.
    void estimativaDeLarguraNaoFicaAquemDaFonte_data()
    {
        QTest::addColumn<double>("dpi");
        // The values are written as doubles because Qt Test requires the type of the data to match
        // the column's.
        QTest::newRow("impressão") << 600.0;
        QTest::newRow("tela") << 96.0;
    }
    void estimativaDeLarguraNaoFicaAquemDaFonte()
    {
        QFETCH(double, dpi);
        QImage imagem(10, 10, QImage::Format_RGB32);
        // QImage keeps its resolution as whole dots per metre: 600 dpi becomes 23622 and 96 dpi
        // becomes 3780. It must be set before the metrics are built, since they take the
        // resolution from the image.
        imagem.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        imagem.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        QString caracteres;
        // The printable ASCII characters, from the space to the tilde; 0x7f is a control character
        // and stays out.
        for (char16_t c = 0x20; c < 0x7f; ++c) caracteres += QChar(c);
        caracteres += u"ÁÂÃÀÇÉÊÍÓÔÕÚÜáâãàçéêíóôõúü°ºª—…"_s;
        const QStringList frases{u"Ônibus recolhido à garagem; passageiros transferidos"_s,
                                 u"VIAÇÃO SERRA AZUL LTDA - TERMINAL RODOVIÁRIO"_s, u"1.234.567,89 0123456789"_s};
        for (double pontos : {5.5, 8.0, 10.0})
            for (bool negrito : {false, true}) {
                const Estilo estilo{.pontos = pontos, .negrito = negrito};
                QFont fonte(u"DejaVu Sans"_s);
                fonte.setPointSizeF(pontos);
                fonte.setBold(negrito);
                const QFontMetricsF medida(fonte, &imagem);
                // Turns image dots into millimetres: 300 dots at 600 dpi are half an inch, 12.7
                // mm.
                const auto mm = [&](qreal pontos_da_imagem) { return pontos_da_imagem / dpi * 25.4; };
                QVERIFY(mm(medida.lineSpacing()) <= altura_da_linha(estilo));
                for (QChar c : caracteres)
                    QVERIFY2(mm(medida.horizontalAdvance(c)) <= largura_estimada(c, estilo),
                             qPrintable(u"\"%1\" (%2 pontos)"_s.arg(c).arg(pontos)));
                // Whole phrases are measured too, as kerning can make a phrase's width differ from
                // the sum of its characters.
                for (const QString& t : frases)
                    QVERIFY2(mm(medida.horizontalAdvance(t)) <= largura_estimada(t, estilo), qPrintable(t));
            }
    }

    void navegacao_e_zoom()
    {
        Exemplo e;
        JanelaVisualizacao j(e.gerador());
        driver::mostra(&j);
        QCOMPARE(e.geracoes, 1);
        QCOMPARE(j.documento().paginas.size(), 3);
        QCOMPARE(posicao(j), u"Página 1 de 3"_s);
        QVERIFY(!driver::campo<QPushButton>(&j, u"anterior"_s)->isEnabled());
        clica(&j, "proxima");
        QCOMPARE(posicao(j), u"Página 2 de 3"_s);
        clica(&j, "ultima");
        QCOMPARE(posicao(j), u"Página 3 de 3"_s);
        QVERIFY(!driver::campo<QPushButton>(&j, u"proxima"_s)->isEnabled());
        clica(&j, "anterior");
        QCOMPARE(posicao(j), u"Página 2 de 3"_s);
        clica(&j, "primeira");
        // pagina() counts from 0, while the label on the window counts from 1.
        QCOMPARE(j.pagina(), 0);

        auto* folha = driver::campo<QLabel>(&j, u"folha"_s);
        // Width of the sheet as first shown, the reference for the zoom steps. It must fill more
        // than three quarters of the window without passing its width.
        const int ajustada = folha->pixmap().width();
        QVERIFY(ajustada <= j.width());
        QVERIFY(ajustada > j.width() * 3 / 4);
        clica(&j, "aumenta");
        QVERIFY(folha->pixmap().width() > ajustada);
        // Two steps down after one up must end below the fitted width, not just back at it.
        clica(&j, "diminui");
        clica(&j, "diminui");
        QVERIFY(folha->pixmap().width() < ajustada);
        clica(&j, "ajusta");
        QCOMPARE(folha->pixmap().width(), ajustada);
    }

    // Printing from the preview generates again: the totals start over and match the preview's.
    void imprimir_da_visualizacao_gera_de_novo()
    {
        ScriptedMessages mensagens;
        ImpressoesGravadas impressoes;
        Exemplo e;
        JanelaVisualizacao j(e.gerador());
        clica(&j, "imprimir");
        QCOMPARE(e.geracoes, 2);
        QCOMPARE(impressoes.documentos.size(), 1);
        // The last table row is the summary: 120 × 121 / 2 = 7260. A total not reset between the
        // two generations would give 14520.
        QCOMPARE(impressoes.documentos.first().tabela.last().first().numero, Money::fromInt(120 * 121 / 2));
        QVERIFY(impressoes.documentos.first() == j.documento());

        // A generation that fails must print nothing: the count of documents stays at 1 and the
        // error's text is the single message.
        e.falha_na_proxima = true;
        QVERIFY(!j.imprime());
        QCOMPARE(impressoes.documentos.size(), 1);
        QCOMPARE(mensagens.texts(), QStringList{u"conexão perdida"_s});
    }

    void sem_impressora_avisa()
    {
        // With a default printer the call below could really print, so the test runs only where
        // there is none.
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a default printer");
        ScriptedMessages mensagens;
        Exemplo e;
        QVERIFY(!ImpressoraPadrao().imprime(e.rel.gera()));
        QCOMPARE(mensagens.texts(), QStringList{u"Nenhuma impressora instalada."_s});
    }

    void salvar_data()
    {
        QTest::addColumn<QString>("escolhido");
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<QByteArray>("inicio");
        // The expected bytes are the first two rows of the report, with no title line before them.
        QTest::newRow("csv") << u"saida.csv"_s << u"saida.csv"_s << QByteArray("1.00\n2.00\n");
        // An upper-case extension still selects the format and the name is kept as typed. "PK"
        // opens a ZIP file, which is what an xlsx is.
        QTest::newRow("xlsx maiusculo") << u"SAIDA.XLSX"_s << u"SAIDA.XLSX"_s << QByteArray("PK");
        QTest::newRow("sem extensao vira pdf") << u"saida"_s << u"saida.pdf"_s << QByteArray("%PDF");
    }
    void salvar()
    {
        QFETCH(QString, escolhido);
        QFETCH(QString, gravado);
        QFETCH(QByteArray, inicio);
        ScriptedMessages mensagens;
        QTemporaryDir dir;
        QString filtros;
        // Replaces the file dialog for the whole process and returns the previous chooser. The
        // lambda refers to locals of this test, so it must not stay installed after it.
        const auto anterior = define_escolha_de_arquivo([&](QWidget*, const QString&, const QString& f) {
            filtros = f;
            return dir.filePath(escolhido);
        });
        Exemplo e;
        JanelaVisualizacao j(e.gerador());
        clica(&j, "salvar");
        // Restored before the checks, because a failing QCOMPARE returns from the function at
        // once.
        define_escolha_de_arquivo(anterior);
        QCOMPARE(filtros, filtros_de_gravacao());
        QFile f(dir.filePath(gravado));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(gravado));
        const QByteArray dados = f.readAll();
        QVERIFY(dados.startsWith(inicio));
        // For CSV the whole file is compared, not just its beginning.
        if (gravado.endsWith(u".csv"_s)) QCOMPARE(dados, texto_csv(j.documento()));
        QVERIFY(mensagens.texts().isEmpty());
        QCOMPARE(e.geracoes, 1);
    }

    void salvar_em_pasta_inexistente_avisa()
    {
        ScriptedMessages mensagens;
        QTemporaryDir dir;
        // The folder "falta" is never created, so opening the file for writing fails.
        const QString caminho = dir.filePath(u"falta/saida.csv"_s);
        const auto anterior = define_escolha_de_arquivo([&](QWidget*, const QString&, const QString&) { return caminho; });
        Exemplo e;
        JanelaVisualizacao j(e.gerador());
        QVERIFY(!j.salva());
        define_escolha_de_arquivo(anterior);
        QCOMPARE(mensagens.entries.size(), 1);
        QVERIFY(mensagens.last().startsWith(u"Não foi possível gravar o arquivo "_s + caminho));
    }
};

// Widgets and fonts need a full QApplication, which this main creates.
QTEST_MAIN(tst_visualizacao)
#include "tst_visualizacao.moc"
