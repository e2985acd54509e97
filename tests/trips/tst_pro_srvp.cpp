// The sales-movement form: it opens only for a company whose parameters name an existing series,
// runs a file for the typed competence, shows the counters, the log and the list, and writes nothing.
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/fields/tdataedit.h"
#include "trips/parametros.h"
#include "trips/u_pro_srvp.h"
#include "support/form_driver.h"
#include "support/test_database.h"
#include "common/forms/escolha_de_arquivo.h"
#include "support/teste_banco.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QStringListModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace driver;

namespace {

// Stores one parameter row for a company, always with the flags S, N, S; the tests that expect op1
// and op3 on and op2 off rely on this. Only the company and the series vary.
void parametros_da_empresa(const QString& empresa, const QString& serie)
{
    db::Insercao p(parametros::tabela);
    p.set(u"P_EMP"_s, empresa).set(u"P_OP1"_s, u"S"_s).set(u"P_OP2"_s, u"N"_s).set(u"P_OP3"_s, u"S"_s);
    p.set(u"P_SER_A"_s, serie).set(u"P_BLOQ"_s, parametros::bloqueios({}));
    p.insere();
}

QString fixture(const char* nome)
{
    // QFINDTESTDATA answers an empty string when the file is not there. Aborting here keeps a
    // missing fixture from passing for a case the form has to handle.
    const QString caminho = QFINDTESTDATA(u"../fixtures/vendas/"_s + QString::fromLatin1(nome));
    if (caminho.isEmpty()) qFatal("fixture %s não encontrada", nome);
    return caminho;
}

QStringList linhas(QWidget* f, const QString& lista)
{
    // The cast is not checked at run time, so `lista` must name a view whose model is a
    // QStringListModel.
    return static_cast<QStringListModel*>(campo<QListView>(f, lista)->model())->stringList();
}

// Reads the labels r1 to r5 in that order, so index 0 of the result is r1 and index 4 is r5.
QStringList contadores(QWidget* f)
{
    QStringList r;
    for (int i = 1; i <= 5; ++i) r << campo<QLabel>(f, u"r%1"_s.arg(i))->text();
    return r;
}

// Every row of the tables the form could touch, as text, to show that it writes nothing.
QStringList estado_do_banco()
{
    QStringList linhas;
    for (const QString& tabela : {u"BILPARAM"_s, u"BILTALAO"_s, u"BILBILHE"_s, u"BILMAPAV"_s, u"BILMAPAS"_s}) {
        // A table name cannot be a bound parameter, so it goes into the text; it comes only from
        // the fixed list above.
        db::Query q(u"SELECT * FROM %1"_s.arg(tabela));
        q.exec();
        while (q.next()) {
            QStringList valores;
            // The columns are counted from the record itself, so one added to a table is compared
            // without a change here.
            for (int i = 0; i < q.raw().record().count(); ++i) valores << q.text(i);
            linhas << tabela + u": "_s + valores.join(u'|');
        }
    }
    return linhas;
}

}  // namespace

// Drives the form through its widgets, found by object name, against the test database. The file
// dialog is replaced by a function that records the filter it is given and answers `escolhido_`,
// so a test picks a file by setting that member before it clicks procura.
class TstProSrvp : public TesteBanco {
    Q_OBJECT

    QString filtro_visto_;
    // What the replaced dialog answers; an empty text stands for a dialog the user cancelled.
    QString escolhido_;

protected:
    // Series 01 and 02 are the ones stored here, which is why the tests take 07 and 09 as series
    // that do not exist.
    void prepara() override
    {
        for (const char* s : {"01", "02"})
            db::insere(u"BILTALAO"_s, {{u"T_COD"_s, s}, {u"T_DES"_s, u"SÉRIE"_s}, {u"T_QTD"_s, 50}});
        filtro_visto_.clear();
        escolhido_.clear();
        // The function keeps `this`, so it must not outlive the test object; cleanupTestCase takes
        // it out.
        define_escolha_de_arquivo([this](QWidget*, const QString&, const QString& filtro) {
            filtro_visto_ = filtro;
            return escolhido_;
        });
    }

    // Types the competence and picks the file through the form's button.
    void prepara_execucao(Tpro_srvp* f, const QString& data, const QString& arquivo)
    {
        // The chosen path has to be set before the click, because the replaced dialog reads it
        // while the click is being handled.
        digita(campo(f, u"dat1"_s), data);
        escolhido_ = arquivo;
        QTest::mouseClick(campo<QPushButton>(f, u"procura"_s), Qt::LeftButton);
    }

private slots:
    // Qt Test calls this after the last test, while the object that the installed function points
    // to still exists.
    void cleanupTestCase() { define_escolha_de_arquivo({}); }

    void sem_serie_valida_nao_abre_data()
    {
        QTest::addColumn<QString>("serie");  // empty: the company has no parameter row
        QTest::newRow("sem parâmetros") << QString();
        QTest::newRow("série que não existe") << u"09"_s;
        // Two blanks are not an empty text, so this case does store a parameter row, with a blank
        // series, unlike the first case.
        QTest::newRow("série em branco") << u"  "_s;
    }

    void sem_serie_valida_nao_abre()
    {
        QFETCH(QString, serie);
        // Another company's valid row must not serve the logged one.
        parametros_da_empresa(u"002"_s, u"01"_s);
        if (!serie.isEmpty()) parametros_da_empresa(u"001"_s, serie);
        Tpro_srvp f;
        // Opened as the menu opens it. Should it stay open (or hide without leaving its modal loop),
        // the guard ends the wait with 99.
        QTimer::singleShot(5000, &f, [&f] {
            f.show();
            // Rejected is 0, so a form closed by the guard with 99 fails the comparison instead of
            // passing for a refusal. The timer is tied to the form and dies with it when exec()
            // returns in time.
            f.done(99);
        });
        QCOMPARE(f.exec(), int(QDialog::Rejected));
        QCOMPARE(mensagens().texts(), QStringList{u"Defina no cadastro de Parâmetros a Série do Talão utilizado"_s});
    }

    // The statement behind the check, read directly: the flags as stored, the series trimmed.
    void opcoes_da_importacao()
    {
        parametros_da_empresa(u"001"_s, u"02"_s);
        parametros_da_empresa(u"002"_s, u"07"_s);
        const auto opcoes = parametros::opcoes_importacao(u"001"_s);
        QVERIFY(opcoes);
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of the macro's arguments.
        QCOMPARE((QList<bool>{opcoes->op1, opcoes->op2, opcoes->op3}), (QList<bool>{true, false, true}));
        QCOMPARE(opcoes->serie, u"02"_s);
        // Company 002 has a row, but its series 07 is not stored; company 003 has no row. Both
        // must give no options.
        QVERIFY(!parametros::opcoes_importacao(u"002"_s));
        QVERIFY(!parametros::opcoes_importacao(u"003"_s));
    }

    void mostra_as_opcoes_da_empresa()
    {
        parametros_da_empresa(u"001"_s, u"02"_s);
        Tpro_srvp f;
        mostra(&f);
        QVERIFY(mensagens().texts().isEmpty());
        QCOMPARE(campo<QLabel>(&f, u"ser_a"_s)->text(), u"02"_s);
        QVERIFY(campo<QCheckBox>(&f, u"op1"_s)->isChecked());
        QVERIFY(!campo<QCheckBox>(&f, u"op2"_s)->isChecked());
        QVERIFY(campo<QCheckBox>(&f, u"op3"_s)->isChecked());
        QCOMPARE(QApplication::focusWidget(), campo(&f, u"dat1"_s));
        // Neither the date nor the file is filled in yet, so the button starts off.
        QVERIFY(!campo<QPushButton>(&f, u"processar"_s)->isEnabled());
    }

    // Processar waits for both the date and the file; the file's name is kept as chosen.
    void processar_pede_data_e_arquivo()
    {
        parametros_da_empresa(u"001"_s, u"01"_s);
        Tpro_srvp f;
        mostra(&f);
        auto* processar = campo<QPushButton>(&f, u"processar"_s);
        auto* procura = campo<QPushButton>(&f, u"procura"_s);
        // The test creates no file here: choosing one only has to show its name. The capital in
        // Movimento would reveal a change of case.
        escolhido_ = u"/tmp/Movimento/vendas_0503.txt"_s;
        QTest::mouseClick(procura, Qt::LeftButton);
        QCOMPARE(campo<QLineEdit>(&f, u"arquivo"_s)->text(), u"/tmp/Movimento/vendas_0503.txt"_s);
        QVERIFY(filtro_visto_.startsWith(u"Arquivo Texto (*.TXT)"_s));
        QVERIFY(filtro_visto_.contains(u"(*)"_s));
        QVERIFY(!processar->isEnabled());

        digita(campo(&f, u"dat1"_s), u"05032025"_s);
        QVERIFY(processar->isEnabled());
        // Completing the date moves the focus to the file button even though a file was already
        // chosen.
        QCOMPARE(QApplication::focusWidget(), procura);
        // A cancelled dialog keeps the file chosen before.
        escolhido_.clear();
        QTest::mouseClick(procura, Qt::LeftButton);
        QCOMPARE(campo<QLineEdit>(&f, u"arquivo"_s)->text(), u"/tmp/Movimento/vendas_0503.txt"_s);
        QVERIFY(processar->isEnabled());
        // Emptying the date turns it off again.
        redigita(campo(&f, u"dat1"_s), QString());
        QVERIFY(!processar->isEnabled());
    }

    void processa_o_arquivo()
    {
        parametros_da_empresa(u"001"_s, u"01"_s);
        // Taken before the form is built, so the comparison at the end covers opening it as well
        // as both runs.
        const QStringList antes = estado_do_banco();
        Tpro_srvp f;
        mostra(&f);
        // The options may be toggled; nothing is written either way.
        QTest::mouseClick(campo<QCheckBox>(&f, u"op2"_s), Qt::LeftButton);
        QVERIFY(campo<QCheckBox>(&f, u"op2"_s)->isChecked());
        auto* paginas = campo<QTabWidget>(&f, u"paginas"_s);
        QCOMPARE(paginas->tabText(0), u"Registros Rejeitados"_s);
        QCOMPARE(paginas->tabText(1), u"Movimento Lido"_s);
        // Leaves the second page in front, so that finding page 0 after the run shows that the run
        // itself brought the rejected records forward.
        paginas->setCurrentIndex(1);

        prepara_execucao(&f, u"05032025"_s, fixture("canceladas.txt"));
        QTest::mouseClick(campo<QPushButton>(&f, u"processar"_s), Qt::LeftButton);
        QCOMPARE(mensagens().texts(), QStringList{u"Fim do Processamento"_s});
        // The first counter is the sum of the other four: 5 = 1 + 1 + 2 + 1. It also matches the
        // maximum of the progress bar checked below.
        QCOMPARE(contadores(&f), (QStringList{u"5"_s, u"1"_s, u"1"_s, u"2"_s, u"1"_s}));
        QCOMPARE(paginas->currentIndex(), 0);
        QCOMPARE(linhas(&f, u"rejeitados"_s), QStringList{u"<Reg 3> Hora da Viagem incoerente (25:75)"_s});
        QCOMPARE(linhas(&f, u"movimento"_s),
                 QStringList{u"05/03/2025  14:30  001  1001    45.90    4.50    1.20    0.00    0.00"_s});
        QVERIFY(campo<QLabel>(&f, u"cabecalho"_s)->text().startsWith(u"DATA        HORA"_s));
        auto* progresso = campo<QProgressBar>(&f, u"progresso"_s);
        QCOMPARE(progresso->maximum(), 5);
        QCOMPARE(progresso->value(), 5);

        // A second run starts from nothing: another competence, another file.
        mensagens().clear();
        redigita(campo(&f, u"dat1"_s), u"04032025"_s);
        escolhido_ = fixture("hora_2575.txt");
        QTest::mouseClick(campo<QPushButton>(&f, u"procura"_s), Qt::LeftButton);
        QTest::mouseClick(campo<QPushButton>(&f, u"processar"_s), Qt::LeftButton);
        QCOMPARE(mensagens().texts(), QStringList{u"Fim do Processamento"_s});
        // Every record falls to the fifth counter, 4 = 0 + 0 + 0 + 4, and both lists are empty, so
        // neither the counts nor the lines of the first run were carried over.
        QCOMPARE(contadores(&f), (QStringList{u"4"_s, u"0"_s, u"0"_s, u"0"_s, u"4"_s}));
        QVERIFY(linhas(&f, u"rejeitados"_s).isEmpty());
        QVERIFY(linhas(&f, u"movimento"_s).isEmpty());
        QCOMPARE(estado_do_banco(), antes);
    }

    void arquivo_que_sumiu()
    {
        parametros_da_empresa(u"001"_s, u"01"_s);
        // The file is removed later on, so the test works on a copy in a temporary folder and
        // leaves the fixture alone.
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(u"vendas.txt"_s);
        QVERIFY(QFile::copy(fixture("tres_linhas.txt"), caminho));
        Tpro_srvp f;
        mostra(&f);
        prepara_execucao(&f, u"05032025"_s, caminho);
        // Removed after it was chosen but before the run, so the button is already on and the
        // failure comes from reading the file.
        QVERIFY(QFile::remove(caminho));
        QTest::mouseClick(campo<QPushButton>(&f, u"processar"_s), Qt::LeftButton);
        // The error is the only message: the usual end-of-run message must not follow it.
        QCOMPARE(mensagens().texts(), QStringList{u"Erro lendo arquivo (ROTINA 1)\n"_s + caminho});
        QCOMPARE(mensagens().entries.last().kind, MessageService::Kind::Error);
        QCOMPARE(contadores(&f), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    }
};

QTEST_MAIN(TstProSrvp)
#include "tst_pro_srvp.moc"
