// Stock entries as the clerk keys them: a range split into books and written as ledger rows in
// stock, the ranges refused (too short, not whole books, not starting a book, over stored books),
// an entry shown again by its key and deleted while nothing of it is used, a failed write that
// stores nothing and keeps the form, and the look-up that brings an entry back to the form.
#include "common/db/database.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "common/fields/tdataedit.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/formularios.h"
#include "common/forms/grade_digitacao.h"
#include "common/session.h"
#include "stock/entradas.h"
#include "stock/formularios_estoque.h"
#include "stock/u_con_entradas.h"
#include "stock/u_dig_entradas.h"
#include "support/fixtures.h"
#include "support/form_driver.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace driver;

namespace {

const QDate entrada(2026, 12, 15);

// A book stored as any writer of the ledger may have left it.
void talao(const QString& empresa, const QString& aidf, const QString& serie, int de, int ate,
           const QString& situacao = u"E"_s, const QString& pas = {})
{
    fixture::insere(u"BILBILHE"_s, {{u"B_EMP"_s, empresa}, {u"B_DOC"_s, aidf}, {u"B_SER"_s, serie}, {u"B_INI"_s, de},
                                    {u"B_FIN"_s, ate}, {u"B_QTD"_s, ate - de + 1}, {u"B_DAT"_s, QDate(2026, 11, 3)},
                                    {u"B_SIT"_s, situacao}, {u"B_PAS"_s, pas.isEmpty() ? QString(ate - de + 1, u'E') : pas}});
}

// The ledger rows of the company's series, one text per book.
QStringList razao(const QString& serie = u"01"_s)
{
    db::Query q(u"SELECT B_DOC, B_INI, B_FIN, B_QTD, B_DAT, B_SIT, B_FUN, B_MOV, B_PAS FROM BILBILHE "
                "WHERE B_EMP='001' AND B_SER=? ORDER BY B_INI"_s);
    q.add(serie).exec();
    QStringList linhas;
    while (q.next())
        linhas << u"%1 %2-%3 %4 %5 %6 [%7] %8 %9"_s.arg(q.text(u"B_DOC"_s))
                      .arg(q.integer(u"B_INI"_s)).arg(q.integer(u"B_FIN"_s)).arg(q.integer(u"B_QTD"_s))
                      .arg(q.date(u"B_DAT"_s).toString(Qt::ISODate), q.text(u"B_SIT"_s), q.text(u"B_FUN"_s),
                           q.isNull(u"B_MOV"_s) ? u"-"_s : u"MOV"_s, q.value(u"B_PAS"_s).toString());
    return linhas;
}

// The server refuses the book starting at ticket `inicio` (a trigger of the test), with its own text.
const QString texto_do_servidor = u"talao recusado pelo servidor"_s;
void servidor_recusa(int inicio)
{
    const QString n = QString::number(inicio);
    switch (db::Database::protocol()) {
    case db::Protocol::PostgreSQL:
        db::executa(u"CREATE FUNCTION recusa_teste() RETURNS trigger AS $$ BEGIN IF NEW.b_ini = "_s + n
                    + u" THEN RAISE EXCEPTION '"_s + texto_do_servidor + u"'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"_s);
        db::executa(u"CREATE TRIGGER tg_recusa_teste BEFORE INSERT ON BILBILHE FOR EACH ROW EXECUTE FUNCTION recusa_teste()"_s);
        break;
    case db::Protocol::Firebird:
        db::executa(u"CREATE EXCEPTION EX_RECUSA_TESTE '"_s + texto_do_servidor + u"'"_s);
        db::executa(u"CREATE TRIGGER TG_RECUSA_TESTE FOR BILBILHE BEFORE INSERT AS BEGIN IF (NEW.B_INI = "_s + n
                    + u") THEN EXCEPTION EX_RECUSA_TESTE; END"_s);
        break;
    default:
        db::executa(u"CREATE TRIGGER TG_RECUSA_TESTE BEFORE INSERT ON BILBILHE WHEN NEW.B_INI = "_s + n
                    + u" BEGIN SELECT RAISE(ABORT, '"_s + texto_do_servidor + u"'); END"_s);
    }
}

}  // namespace

class TstDigEntradas : public TesteBanco {
    Q_OBJECT

    std::unique_ptr<Tdig_entradas> form;

    void prepara() override
    {
        fixture::insere(u"BILTALAO"_s, {{u"T_COD"_s, u"01"_s}, {u"T_DES"_s, u"RODOVIÁRIO 50"_s}, {u"T_QTD"_s, 50}});
        fixture::insere(u"BILTALAO"_s, {{u"T_COD"_s, u"02"_s}, {u"T_DES"_s, u"SERRA 100"_s}, {u"T_QTD"_s, 100}});
        form.reset();
        form = std::make_unique<Tdig_entradas>();
        mostra(form.get());
    }

    template <typename T = QWidget>
    T* c(const QString& nome) { return campo<T>(form.get(), nome); }
    GradeDigitacao* lanca() { return c<GradeDigitacao>(u"lanca"_s); }
    QStringList iniciantes() { return coluna(lanca(), 0).mid(0, lanca()->linhas_preenchidas()); }

    // The identification typed field by field, the series picked from the list.
    void identifica(const QString& aidf, int serie, int de, int ate)
    {
        redigita(c(u"dat"_s), u"15/12/2026"_s);
        redigita(c(u"aid"_s), aidf);
        c<QComboBox>(u"ser"_s)->setCurrentIndex(serie);
        emit c<QComboBox>(u"ser"_s)->activated(serie);
        redigita(c(u"ini"_s), QString::number(de));
        redigita(c(u"fin"_s), QString::number(ate));
    }
    void entra(const QString& aidf, int serie, int de, int ate)
    {
        identifica(aidf, serie, de, ate);
        c<QPushButton>(u"processar"_s)->click();
        form->IncluirClick();
    }

private slots:
    void initTestCase() { registra_formularios_estoque(); }

    void inclui_pelo_teclado()
    {
        QVERIFY(c(u"dat"_s)->hasFocus());
        QCOMPARE(c<QComboBox>(u"ser"_s)->currentText(), u"01 RODOVIÁRIO 50"_s);
        QVERIFY(!c(u"processar"_s)->isEnabled());
        // Date, AIDF (in capitals), the series list, first and last ticket: Enter after each.
        for (const QString& texto : {u"15122026"_s, u"ab-7"_s, QString(), u"1"_s, u"500"_s}) {
            QTest::keyClicks(QApplication::focusWidget(), texto);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCOMPARE(QApplication::focusWidget(), c(u"processar"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(iniciantes(), (QStringList{u"1"_s, u"51"_s, u"101"_s, u"151"_s, u"201"_s, u"251"_s, u"301"_s,
                                            u"351"_s, u"401"_s, u"451"_s}));
        QCOMPARE(lanca()->texto(9, 1), u"500"_s);
        QCOMPARE(lanca()->texto(9, 2), u"50"_s);
        QCOMPARE(lanca()->texto(9, 4), u"    Estoque"_s);
        QCOMPARE(QApplication::focusWidget(), form->Incluir());
        QVERIFY(razao().isEmpty());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // confirmed "I" by the script
        QCOMPARE(mensagens().entries.size(), 1);
        QVERIFY(mensagens().entries.first().question);
        const QStringList livros = razao();
        QCOMPARE(livros.size(), 10);
        const QString cinquenta(50, u'E');
        QCOMPARE(livros.first(), u"AB-7 1-50 50 2026-12-15 E [] - "_s + cinquenta);
        QCOMPARE(livros.last(), u"AB-7 451-500 50 2026-12-15 E [] - "_s + cinquenta);
        QCOMPARE(db::valor_unico(u"SELECT COUNT(*) FROM BILBILHE WHERE B_FUN IS NULL"_s).toInt(), 0);
        QCOMPARE(lanca()->linhas_preenchidas(), 0);  // cleared for the next entry
        QCOMPARE(c<TTextEdit>(u"aid"_s)->text(), QString());
        QVERIFY(c(u"dat"_s)->hasFocus());
    }

    // Alt+I while a field is being typed: the field's exit runs first; unchanged, it keeps the
    // books processed and the entry is written; changed, it sends the clerk back to Processar.
    void atalho_grava_durante_a_digitacao()
    {
        identifica(u"A1"_s, 0, 1, 100);
        c<QPushButton>(u"processar"_s)->click();
        c(u"fin"_s)->setFocus();
        QTest::keyClick(form.get(), Qt::Key_I, Qt::AltModifier);
        QTRY_COMPARE(razao().size(), 2);

        identifica(u"A2"_s, 0, 101, 200);
        c<QPushButton>(u"processar"_s)->click();
        redigita(c(u"fin"_s), u"300"_s, false);
        QTest::keyClick(form.get(), Qt::Key_I, Qt::AltModifier);
        QTRY_VERIFY(!form->Incluir()->isEnabled());
        QCOMPARE(razao().size(), 2);
        QVERIFY(!form->Incluir()->isEnabled());
        QVERIFY(c(u"processar"_s)->isEnabled());
    }

    void intervalo_recusado_data()
    {
        QTest::addColumn<int>("de");
        QTest::addColumn<int>("ate");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("menos de um talão") << 1 << 49 << entradas::mensagem_intervalo;
        QTest::newRow("talões incompletos") << 1 << 120 << u"Intervalo incoerente para formação de grupos de 50 passagens"_s;
        QTest::newRow("fora do início de um talão") << 26 << 125 << entradas::mensagem_inicio(26, 50);
        QTest::newRow("encerrante antes do iniciante") << 500 << 1 << entradas::mensagem_intervalo;
    }
    void intervalo_recusado()
    {
        QFETCH(int, de);
        QFETCH(int, ate);
        identifica(u"A1"_s, 0, de, ate);
        c<QPushButton>(u"processar"_s)->click();
        QCOMPARE(mensagens().entries.size(), 1);
        QTEST(mensagens().last(), "mensagem");
        QCOMPARE(c<TIntEdit>(u"ini"_s)->Value(), 0);
        QCOMPARE(c<TIntEdit>(u"fin"_s)->Value(), 0);
        QVERIFY(c(u"ini"_s)->hasFocus());
        QVERIFY(!form->Incluir()->isEnabled());
        QCOMPARE(lanca()->linhas_preenchidas(), 0);
    }

    void inicio_incoerente_explicado()
    {
        QCOMPARE(entradas::mensagem_inicio(26, 50),
                 u"Iniciante incoerente: os talões de 50 passagens começam em 1, 51, 101, ... "
                 "(o bilhete 26 pertence ao talão 1 a 50)"_s);
    }

    // A stored book anywhere in the new range refuses it, whatever number it starts at; the
    // same numbers of another series or company do not.
    void sobreposicao_data()
    {
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<int>("de");
        QTest::addColumn<int>("ate");
        QTest::addColumn<bool>("recusada");
        QTest::newRow("mesmo iniciante") << u"01"_s << u"001"_s << 1 << 50 << true;
        QTest::newRow("talão antigo no meio de um novo") << u"01"_s << u"001"_s << 51 << 100 << true;
        QTest::newRow("fim sobre o primeiro guardado") << u"01"_s << u"001"_s << 1001 << 1100 << true;
        QTest::newRow("logo depois") << u"01"_s << u"001"_s << 101 << 200 << false;
        QTest::newRow("logo antes") << u"01"_s << u"001"_s << 951 << 1050 << false;
        QTest::newRow("outra série") << u"02"_s << u"001"_s << 1 << 50 << false;
        QTest::newRow("outra empresa") << u"01"_s << u"002"_s << 1 << 50 << false;
    }
    void sobreposicao()
    {
        QFETCH(QString, serie);
        QFETCH(QString, empresa);
        QFETCH(int, de);
        QFETCH(int, ate);
        QFETCH(bool, recusada);
        // Carried over from an older system: books 26-75 and 76-100 out of the series' pattern.
        talao(empresa, u"ANTIGA"_s, serie, 26, 75);
        talao(empresa, u"ANTIGA"_s, serie, 76, 100);
        talao(empresa, u"AIDF9"_s, serie, 1051, 1100);
        const QStringList antes = razao();
        entra(u"NOVA"_s, 0, de, ate);
        if (recusada) {
            QVERIFY2(mensagens().last().startsWith(u"Numeração Total ou Parcial pertencente a AIDF Nº "_s),
                     qPrintable(mensagens().texts().join(u'|')));
            QCOMPARE(razao(), antes);
            QCOMPARE(c<TIntEdit>(u"ini"_s)->Value(), 0);  // cleared
        } else {
            QCOMPARE(razao().size(), antes.size() + (ate - de + 1) / 50);
        }
    }

    void sobreposicao_nomeia_a_aidf()
    {
        talao(u"001"_s, u"ANTIGA"_s, u"01"_s, 26, 75);
        entra(u"NOVA"_s, 0, 51, 150);
        QCOMPARE(mensagens().last(), u"Numeração Total ou Parcial pertencente a AIDF Nº ANTIGA"_s);
    }

    // The same AIDF and series retyped shows the stored books, not new ones; deleting removes that
    // entry only.
    void entrada_gravada_mostrada_e_excluida()
    {
        entra(u"A1"_s, 0, 1, 150);
        entra(u"A2"_s, 0, 151, 250);
        entra(u"A1"_s, 1, 1, 100);  // the same AIDF in another series
        QCOMPARE(razao().size(), 5);
        mensagens().clear();
        identifica(u"a1"_s, 0, 901, 1000);
        c<QPushButton>(u"processar"_s)->click();
        QCOMPARE(iniciantes(), (QStringList{u"1"_s, u"51"_s, u"101"_s}));
        QCOMPARE(c<TIntEdit>(u"ini"_s)->Value(), 1);
        QCOMPARE(c<TIntEdit>(u"fin"_s)->Value(), 150);
        QCOMPARE(c<TDataEdit>(u"dat"_s)->data(), entrada);
        QVERIFY(form->Excluir()->isEnabled());
        QVERIFY(!form->Incluir()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), form->Excluir());

        mensagens().answer({false});
        form->ExcluirClick();
        QCOMPARE(razao().size(), 5);
        form->ExcluirClick();
        QCOMPARE(mensagens().entries.size(), 2);  // the two confirmations "E"
        const QStringList restantes = razao();
        QCOMPARE(restantes.size(), 2);
        QVERIFY(restantes.first().startsWith(u"A2 151-200"_s));
        QCOMPARE(razao(u"02"_s).size(), 1);
        QCOMPARE(lanca()->linhas_preenchidas(), 0);
    }

    // An entry is deleted whole or not at all: a book that left stock, or a ticket of a book in
    // stock that was sold or written off, keeps every book of it.
    void exclusao_recusada_data()
    {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("pas");
        QTest::newRow("talão com um funcionário") << u"F"_s << QString();
        QTest::newRow("talão cancelado") << u"C"_s << QString();
        QTest::newRow("bilhete vendido no estoque") << u"E"_s << (QString(49, u'E') + u'V');
        QTest::newRow("bilhete baixado no estoque") << u"E"_s << (u'B' + QString(49, u'E'));
    }
    void exclusao_recusada()
    {
        QFETCH(QString, situacao);
        QFETCH(QString, pas);
        talao(u"001"_s, u"A1"_s, u"01"_s, 1, 50);
        talao(u"001"_s, u"A1"_s, u"01"_s, 51, 100, situacao, pas);
        const QStringList antes = razao();
        identifica(u"A1"_s, 0, 1, 100);
        c<QPushButton>(u"processar"_s)->click();
        QVERIFY(form->Excluir()->isEnabled());
        form->ExcluirClick();
        QCOMPARE(mensagens().texts(), QStringList{u"Numeração Total ou Parcial não encontra-se em Estoque"_s});
        QCOMPARE(razao(), antes);
        QCOMPARE(lanca()->linhas_preenchidas(), 0);
        // Nor through the data unit, should the book leave stock after the form's check.
        QCOMPARE(entradas::exclui({u"001"_s, u"A1"_s, u"01"_s}), std::optional(entradas::mensagem_fora_do_estoque));
        QCOMPARE(razao(), antes);
    }

    // The server refuses the 501st book of 600 (in a later statement than the first 500): nothing
    // of the entry is stored, its text is shown and the form keeps what was typed for another try.
    void falha_do_servidor_nao_grava_nada()
    {
        servidor_recusa(25001);
        identifica(u"A1"_s, 0, 1, 30000);
        c<QPushButton>(u"processar"_s)->click();
        QCOMPARE(lanca()->linhas_preenchidas(), 600);
        form->IncluirClick();
        QVERIFY2(mensagens().last().contains(texto_do_servidor), qPrintable(mensagens().last()));
        QVERIFY(!db::Transaction::active());
        banco().reopen();
        QVERIFY(razao().isEmpty());
        QCOMPARE(c<TTextEdit>(u"aid"_s)->text(), u"A1"_s);
        QCOMPARE(c<TIntEdit>(u"fin"_s)->Value(), 30000);
        QCOMPARE(lanca()->linhas_preenchidas(), 600);
        QVERIFY(form->Incluir()->isEnabled());
    }

    // The look-up lists one line per entry of the company in the order of the title clicked, and
    // the chosen entry comes back to the form ready to be shown.
    void consulta_e_retorno()
    {
        talao(u"001"_s, u"B7"_s, u"01"_s, 101, 150);
        talao(u"001"_s, u"B7"_s, u"01"_s, 151, 200);
        talao(u"001"_s, u"A9"_s, u"02"_s, 1, 100);
        talao(u"001"_s, u"C1"_s, u"01"_s, 1, 50);
        talao(u"002"_s, u"A0"_s, u"01"_s, 1, 50);
        quando_abrir(u"con_entradas"_s, [](QDialog* d) {
            auto* consulta = static_cast<Tcon_entradas*>(d);
            QTableView* grade = consulta->consulta();
            QCOMPARE(coluna(grade, 0), (QStringList{u"A9"_s, u"B7"_s, u"C1"_s}));
            QCOMPARE(coluna(grade, 3), (QStringList{u"1"_s, u"101"_s, u"1"_s}));
            QCOMPARE(coluna(grade, 4), (QStringList{u"100"_s, u"200"_s, u"50"_s}));
            QCOMPARE(coluna(grade, 5), (QStringList{u"1"_s, u"2"_s, u"1"_s}));
            consulta->ordena(1);
            QCOMPARE(coluna(grade, 0), (QStringList{u"B7"_s, u"C1"_s, u"A9"_s}));
            consulta->ordena(4);  // not a sorting title
            QCOMPARE(coluna(grade, 0), (QStringList{u"B7"_s, u"C1"_s, u"A9"_s}));
            grade->setFocus();
            QTest::keyClick(grade, Qt::Key_Return);  // the first line: B7
        });
        c<QPushButton>(u"BitBtn3"_s)->click();
        QCOMPARE(c<TTextEdit>(u"aid"_s)->text(), u"B7"_s);
        QCOMPARE(c<QComboBox>(u"ser"_s)->currentIndex(), 0);
        QCOMPARE(c<TDataEdit>(u"dat"_s)->data(), QDate(2026, 11, 3));
        QCOMPARE(c<TIntEdit>(u"ini"_s)->Value(), 101);
        QCOMPARE(c<TIntEdit>(u"fin"_s)->Value(), 200);
        QCOMPARE(form->focusWidget(), c(u"processar"_s));  // when the form is active again
        c<QPushButton>(u"processar"_s)->click();
        QCOMPARE(iniciantes(), (QStringList{u"101"_s, u"151"_s}));
        QVERIFY(form->Excluir()->isEnabled());
    }
};

BIL_DB_TEST_MAIN(TstDigEntradas)
#include "tst_dig_entradas.moc"
