// The entry grid typed as a user types it: cell by cell with Enter and Up arrow, the form's check
// of each value, rows added and removed, and the way out of the grid to the fields around it.
#include "common/forms/grade_digitacao.h"
#include "common/forms/teclado.h"
#include "common/money.h"
#include "support/form_driver.h"
#include "support/scripted_messages.h"
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Code (typed, 3 characters), description (the form's), quantity (typed): at least 3 rows.
constexpr int codigo = 0, descricao = 1, quantidade = 2;
const QString mensagem_quantidade = u"Quantidade deve ser maior que zero"_s;

struct Faixa {
    QString serie;
    int primeiro = 0, ultimo = 0;
    int por_talao = 0;  // shown in no column
    Money tarifa;
    QDate data;
    int quantidade() const { return ultimo - primeiro + 1; }
};
}

class tst_grade_digitacao : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> form;
    QLineEdit* antes = nullptr;
    GradeDigitacao* grade = nullptr;
    QLineEdit* depois = nullptr;
    std::unique_ptr<ScriptedMessages> mensagens;

    // The cell being typed in: its editor has the focus.
    QLineEdit* editor() const
    {
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return e && grade->isAncestorOf(e) ? e : nullptr;
    }
    QPoint celula() const { return {grade->currentRow(), grade->currentColumn()}; }
    static void tecla(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    static void digita(const QString& texto, Qt::Key fim = Qt::Key_Return)
    {
        QTest::keyClicks(QApplication::focusWidget(), texto);
        tecla(fim);
    }
    // Into the grid from the field before it, as Enter does.
    void entra()
    {
        antes->setFocus();
        tecla(Qt::Key_Return);
        QVERIFY(editor());
    }

private slots:
    void init()
    {
        mensagens = std::make_unique<ScriptedMessages>();
        form = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(form.get());
        antes = new QLineEdit(form.get());
        grade = new GradeDigitacao(u"grade"_s,
                                   {{u"CÓDIGO"_s, 60, true, false, 3}, {u"DESCRIÇÃO"_s, 120}, {u"QUANT"_s, 60, true, true}},
                                   3, form.get());
        depois = new QLineEdit(form.get());
        for (QWidget* w : {static_cast<QWidget*>(antes), static_cast<QWidget*>(grade), static_cast<QWidget*>(depois)})
            l->addWidget(w);
        grade->define_conferencia([](int, int coluna, const QString& texto) {
            return coluna == quantidade && texto.toInt() <= 0 ? mensagem_quantidade : QString();
        });
        TecladoFormulario::instala(form.get());
        driver::mostra(form.get());
    }

    void cleanup()
    {
        form.reset();
        mensagens.reset();
    }

    void enter_segue_de_celula_editavel_em_celula_editavel()
    {
        QSignalSpy digitados(grade, &GradeDigitacao::valor_digitado);
        entra();
        QCOMPARE(celula(), QPoint(0, codigo));
        digita(u"12"_s);
        // The description is the form's: the cursor skips it.
        QCOMPARE(celula(), QPoint(0, quantidade));
        digita(u"5"_s);
        QCOMPARE(celula(), QPoint(1, codigo));
        QVERIFY(editor());
        digita(u"7"_s);
        QCOMPARE(grade->linhas(), (QList<QStringList>{{u"12"_s, {}, u"5"_s}, {u"7"_s, {}, {}}}));
        QCOMPARE(digitados.size(), 3);
        QCOMPARE(digitados.last(), (QVariantList{1, codigo}));
        // Up arrow: the same column of the row above, still typing.
        tecla(Qt::Key_Up);
        QCOMPARE(celula(), QPoint(0, quantidade));
        QVERIFY(editor());
        QCOMPARE(editor()->text(), u"5"_s);
        QVERIFY(mensagens->texts().isEmpty());
    }

    void valor_recusado_fica_na_celula_data()
    {
        QTest::addColumn<Qt::Key>("saida");
        QTest::newRow("Enter") << Qt::Key_Return;
        QTest::newRow("seta acima") << Qt::Key_Up;
        QTest::newRow("Tab") << Qt::Key_Tab;
    }

    void valor_recusado_fica_na_celula()
    {
        QFETCH(Qt::Key, saida);
        entra();
        digita(u"1"_s);
        digita(u"0"_s, saida);
        QCOMPARE(mensagens->texts(), QStringList{mensagem_quantidade});
        // The editor stays with what was typed; the cell keeps its value (empty).
        QCOMPARE(celula(), QPoint(0, quantidade));
        QVERIFY(editor());
        QCOMPARE(editor()->text(), u"0"_s);
        QCOMPARE(grade->texto(0, quantidade), QString());
        digita(u"4"_s);
        QCOMPARE(grade->texto(0, quantidade), u"4"_s);
        QCOMPARE(mensagens->texts().size(), 1);
    }

    void celula_deixada_com_o_mouse_tambem_confere()
    {
        entra();
        digita(u"1"_s);
        QTest::keyClicks(editor(), u"0"_s);
        QTest::mouseClick(depois, Qt::LeftButton);
        QCOMPARE(mensagens->texts(), QStringList{mensagem_quantidade});
        QCOMPARE(grade->texto(0, quantidade), QString());
    }

    void cresce_quando_preciso()
    {
        entra();
        for (const char* c : {"1", "2", "3"}) {
            digita(QString::fromLatin1(c));
            digita(u"1"_s);
        }
        // Past the last row of the minimum: one more row to type in.
        QCOMPARE(grade->rowCount(), 4);
        QCOMPARE(celula(), QPoint(3, codigo));
        QCOMPARE(grade->primeira_linha_vazia(), 3);
        QCOMPARE(grade->linhas_preenchidas(), 3);

        // Rows written by the form go into the first empty row, a new one when none is.
        QCOMPARE(grade->acrescenta({u"4"_s, u"QUARTO"_s, u"1"_s}), 3);
        QCOMPARE(grade->primeira_linha_vazia(), -1);
        QCOMPARE(grade->acrescenta({u"5"_s}), 4);
        QCOMPARE(grade->rowCount(), 5);
        QCOMPARE(grade->currentRow(), 4);
    }

    void remove_linha_sobe_as_de_baixo()
    {
        for (const QString& c : {u"A"_s, u"B"_s, u"C"_s, u"D"_s}) grade->acrescenta({c, c.toLower(), u"1"_s});
        grade->remove_linha(1);
        QCOMPARE(driver::coluna(grade, codigo), (QStringList{u"A"_s, u"C"_s, u"D"_s}));
        // A row removed below the minimum comes back empty at the end.
        grade->remove_linha(0);
        grade->remove_linha(0);
        QCOMPARE(grade->rowCount(), 3);
        QCOMPARE(driver::coluna(grade, codigo), (QStringList{u"D"_s, {}, {}}));
        grade->acrescenta({u"E"_s});
        grade->acrescenta({u"F"_s});
        grade->acrescenta({u"G"_s});
        grade->limpa();
        QCOMPARE(grade->rowCount(), 3);
        QVERIFY(grade->linhas().isEmpty());
    }

    void sai_da_grade_como_de_um_campo()
    {
        entra();
        digita(u"1"_s);
        digita(u"2"_s);
        // Nothing typed on a new row: on to the next field.
        tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), depois);
        QCOMPARE(grade->linhas_preenchidas(), 1);
        // Up arrow on the first row: back to the field before.
        grade->edita(0, quantidade);
        tecla(Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), antes);
        QCOMPARE(grade->texto(0, quantidade), u"2"_s);
    }

    void duplo_clique_da_o_numero_da_linha()
    {
        QSignalSpy cliques(grade, &GradeDigitacao::duplo_clique);
        grade->acrescenta({u"A"_s, u"a"_s, u"1"_s});
        grade->acrescenta({u"B"_s, u"b"_s, u"2"_s});
        driver::duplo_clique(grade, 1);
        QCOMPARE(cliques.size(), 1);
        QCOMPARE(cliques.first().first().toInt(), 1);
        // A double-click does not open the cell: it is the form's.
        QVERIFY(!editor());
    }

    void grade_sem_colunas_digitadas_fica_fora_do_enter()
    {
        auto* lista = new GradeDigitacao(u"lista"_s, {{u"SÉRIE"_s, 50}, {u"BILHETE"_s, 80}}, 12, form.get());
        form->layout()->addWidget(lista);
        QCOMPARE(lista->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(lista->rowCount(), 12);
        QVERIFY(!(lista->item(0, 0)->flags() & Qt::ItemIsEditable));
    }

    void linhas_tipadas_de_ida_e_volta()
    {
        // A row type with a member no column shows, a money, a date and a computed column; the
        // last number is typed in place.
        using vinculo::Tipo;
        GradeDe<Faixa> faixas(u"faixas"_s,
                              {grade::coluna(u"SÉRIE"_s, 40, Tipo::Codigo, &Faixa::serie),
                               grade::coluna(u"INICIANTE"_s, 60, Tipo::Inteiro, &Faixa::primeiro),
                               grade::coluna(u"ENCERRANTE"_s, 60, Tipo::Inteiro, &Faixa::ultimo, true),
                               grade::coluna(u"TARIFA"_s, 60, Tipo::Dinheiro, &Faixa::tarifa),
                               grade::coluna(u"DATA"_s, 80, Tipo::Data, &Faixa::data),
                               grade::calculada(u"QUANT"_s, 40, Tipo::Inteiro, &Faixa::quantidade)},
                              2);
        const Faixa a{u"01"_s, 1001, 1050, 50, *Money::parse(u"12.5"_s), QDate(2026, 12, 15)};
        const Faixa b{u"02"_s, 7, 9, 25, Money(), QDate()};
        QCOMPARE(faixas.acrescenta(a), 0);
        QCOMPARE(faixas.acrescenta(b), 1);
        QCOMPARE(faixas.acrescenta(a), 2);  // past the minimum
        QCOMPARE((QStringList{faixas.texto(0, 0), faixas.texto(0, 1), faixas.texto(0, 3), faixas.texto(0, 4), faixas.texto(0, 5)}),
                 (QStringList{u"01"_s, u"1001"_s, u"12.50"_s, u"15/12/2026"_s, u"50"_s}));
        QCOMPARE(faixas.valor(0, 3).value<Money>(), *Money::parse(u"12.5"_s));

        // A row removed: the others move up with their own values, the unshown ones too.
        faixas.remove_linha(0);
        QList<Faixa> lidas = faixas.linhas();
        QCOMPARE(lidas.size(), 2);
        QCOMPARE(lidas[0].serie, u"02"_s);
        QCOMPARE(lidas[0].por_talao, 25);
        QCOMPARE(lidas[1].por_talao, 50);
        QCOMPARE(lidas[1].tarifa, *Money::parse(u"12.5"_s));
        QCOMPARE(lidas[1].data, QDate(2026, 12, 15));

        // A typed cell changes its member, and the computed column follows.
        driver::mostra(&faixas);
        faixas.edita(0, 2);
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(e);
        e->selectAll();
        QTest::keyClicks(e, u"2x0"_s);  // a number column takes digits only
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(faixas.linha(0).ultimo, 20);
        QCOMPARE(faixas.linha(0).por_talao, 25);
        QCOMPARE(faixas.texto(0, 5), u"14"_s);

        faixas.limpa();
        QVERIFY(faixas.linhas().isEmpty());
        QCOMPARE(faixas.linha(0).por_talao, 0);
    }
};

QTEST_MAIN(tst_grade_digitacao)
#include "tst_grade_digitacao.moc"
