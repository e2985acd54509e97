/*
 * Types into the text, date, time, integer and currency fields and checks what they hold once the
 * focus leaves them. init() builds a form with one spare field, cria() puts the field under test
 * above it, digita() enters it and types, and sai() moves the focus to the spare field, which sets
 * off the exit rules. The form has to be shown and active before focus is used, so mostra() comes
 * first. Messages and beeps are collected in msgs_. The function that opens the credits window is
 * replaced by one that notes its argument in notas_, and cleanup() restores it.
 */
#include "common/fields/nota_do_autor.h"
#include "common/fields/tcurrencyedit.h"
#include "common/fields/tdataedit.h"
#include "common/fields/thoraedit.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/session.h"
#include "support/scripted_messages.h"
#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {
// A form with the field under test and a second field that takes the focus when it leaves.
class Formulario : public QWidget {
public:
    // How many times Enter got through from a field to the form.
    int enters = 0;

protected:
    // A key reaches the form only if the field ignored it. Enter is counted and accepted here;
    // other keys follow the normal path.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            ++enters;
            e->accept();
            return;
        }
        QWidget::keyPressEvent(e);
    }
};

// The literal must be a valid amount, since the parse result is dereferenced without a check.
Money dinheiro(const char* texto) { return *Money::parse(QString::fromLatin1(texto)); }
QString hoje(const char* formato) { return QDate::currentDate().toString(QString::fromLatin1(formato)); }
}

class tst_campos : public QObject {
    Q_OBJECT

    std::unique_ptr<Formulario> form_;
    // Owned by form_, so it is gone after form_.reset(); init() sets it again for the next test.
    TTextEdit* outro_ = nullptr;
    std::unique_ptr<ScriptedMessages> msgs_;
    // The opener found at the start of the test. It is shared by the whole program, so it has to
    // be put back.
    std::function<void(QWidget*, int)> abreOriginal_;
    QList<int> notas_;  // scroll length of each credits window opened

    template <class T>
    T* cria()
    {
        // The form owns the field and deletes it. The cast below holds because init() gives the
        // form a QVBoxLayout.
        auto* campo = new T(form_.get());
        static_cast<QVBoxLayout*>(form_->layout())->insertWidget(0, campo);
        return campo;
    }

    bool mostra()
    {
        form_->show();
        // Widgets get real focus only in an active window, so this waits for activation and
        // reports whether it came.
        QApplication::setActiveWindow(form_.get());
        return QTest::qWaitForWindowActive(form_.get());
    }

    // Enters the field, optionally after giving it a text, and types the keys.
    void digita(TCampo* campo, const QString& texto, const QString& teclas)
    {
        // A null text means "leave the field as it is". A given text is set directly, without
        // passing through the key filter, which lets a test plant contents that could not be
        // typed.
        if (!texto.isNull()) campo->setText(texto);
        // Entering selects the whole text, so the first key replaces the old value instead of
        // adding to it.
        campo->setFocus();
        QVERIFY(campo->hasFocus());
        if (!teclas.isEmpty()) QTest::keyClicks(campo, teclas);
    }

    void sai() { outro_->setFocus(); }

private slots:
    void init()
    {
        msgs_ = std::make_unique<ScriptedMessages>();
        form_ = std::make_unique<Formulario>();
        auto* layout = new QVBoxLayout(form_.get());
        outro_ = new TTextEdit(form_.get());
        outro_->setObjectName(QStringLiteral("outro"));
        // A positive Tag lets the spare field take any key and not only digits.
        outro_->setTag(1);
        layout->addWidget(outro_);
        // The date format is shared session state, and dataEditValor changes it, so it is set
        // again before each test.
        Session::current().formato_data = QStringLiteral("dd/mm/yyyy");
        abreOriginal_ = abre_nota_do_autor();
        notas_.clear();
        // Keeps the real credits window from opening and records its scroll length instead.
        abre_nota_do_autor() = [this](QWidget*, int reinicio) { notas_ << reinicio; };
    }

    void cleanup()
    {
        abre_nota_do_autor() = abreOriginal_;
        // The form goes before the message recorder, so its fields are destroyed while the
        // recorder still exists.
        form_.reset();
        msgs_.reset();
    }

    void entrarDestacaESairNormaliza()
    {
        auto* campo = cria<TTextEdit>();
        // The width sets the filling on exit: "123" in a width of 5 becomes "00123".
        campo->setMaxLength(5);
        campo->setText(QStringLiteral("123"));
        QVERIFY(mostra());
        QSignalSpy saida(campo, &TCampo::saida);
        QString textoNaSaida;
        // Takes the text at the moment of the signal. Reading it after sai() would not show
        // whether the filling came before or after the handler.
        connect(campo, &TCampo::saida, this, [&] { textoNaSaida = campo->text(); });

        campo->setFocus();
        QVERIFY(campo->font().bold());
        QCOMPARE(campo->selectedText(), QStringLiteral("123"));

        sai();
        QVERIFY(!campo->font().bold());
        QCOMPARE(saida.count(), 1);
        QCOMPARE(textoNaSaida, QStringLiteral("00123"));  // the handler sees the normalised text
    }

    void outraJanelaNaoESaida()
    {
        auto* campo = cria<TTextEdit>();
        QVERIFY(mostra());
        QSignalSpy saida(campo, &TCampo::saida);
        campo->setFocus();
        // Imitates the user switching to another window: the field loses focus but has not been
        // left, so the handler must not run.
        QFocusEvent fora(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(campo, &fora);
        QCOMPARE(saida.count(), 0);
        sai();
        // The real exit still counts, so the earlier event neither fired the signal nor used it
        // up.
        QCOMPARE(saida.count(), 1);
    }

    void enterVaiParaOFormulario()
    {
        auto* campo = cria<TTextEdit>();
        QVERIFY(mostra());
        digita(campo, QString(), QStringLiteral("12"));
        QTest::keyClick(campo, Qt::Key_Return);
        // Enter is not an exit by itself; the field passes it up and the form decides what to do
        // with it.
        QCOMPARE(form_->enters, 1);
        QCOMPARE(campo->text(), QStringLiteral("12"));
    }

    void maiusculasSemPreenchimento()
    {
        auto* campo = cria<TTextEdit>();
        campo->setTag(1);
        campo->setMaxLength(10);
        // With filling on, a width of 10 would turn this into "00000JOAO1".
        campo->setPreenchimento(false);
        campo->setMaiusculas(true);
        QVERIFY(mostra());
        digita(campo, QString(), QStringLiteral("joao1"));
        sai();
        QCOMPARE(campo->text(), QStringLiteral("JOAO1"));
    }

    void textEdit_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("esperado");
        // Tag 0 drops the "A" as it is typed and fills "12" with zeros on the left up to 6.
        QTest::newRow("só dígitos, zeros à esquerda") << 0 << 6 << "A12" << "000012";
        QTest::newRow("vazio fica vazio") << 0 << 6 << "" << "";
        // Width 0 means no limit and no filling: both digits go in and stay as typed.
        QTest::newRow("sem largura") << 0 << 0 << "12" << "12";
        // A negative Tag fills on the right: "12" in a width of 7 becomes "1200000".
        QTest::newRow("Tag negativa, zeros à direita") << -1 << 7 << "12" << "1200000";
        QTest::newRow("Tag positiva, qualquer tecla") << 1 << 4 << "ab" << "00ab";
        // The blanks are cut before the zeros are counted: " 7 " becomes "7" and then "007".
        // Contents of blanks alone end up empty and are not filled.
        QTest::newRow("brancos cortados antes") << 1 << 3 << " 7 " << "007";
        QTest::newRow("só brancos fica vazio") << 1 << 3 << "  " << "";
    }

    void textEdit()
    {
        QFETCH(int, tag);
        QFETCH(int, largura);
        QFETCH(QString, teclas);
        QFETCH(QString, esperado);
        auto* campo = cria<TTextEdit>();
        campo->setTag(tag);
        campo->setMaxLength(largura);
        QCOMPARE(campo->MaxLength(), largura);
        QVERIFY(mostra());
        QSignalSpy saida(campo, &TCampo::saida);
        digita(campo, QString(), teclas);
        sai();
        QCOMPARE(campo->text(), esperado);
        QCOMPARE(saida.count(), 1);
    }

    void dataEdit_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<bool>("aceita");
        const QString ano = hoje("yyyy");
        // An empty date means today under Tag 0 and is left blank under Tag 1.
        QTest::newRow("Tag 0 vazio vira hoje") << 0 << QString() << "" << hoje("dd/MM/yyyy") << true;
        QTest::newRow("Tag 1 vazio fica vazio") << 1 << QString() << "" << "  /  /    " << true;
        QTest::newRow("data completa") << 1 << QString() << "05032026" << "05/03/2026" << true;
        // Missing parts come from today's date: the month and year here, the year alone in the
        // next row.
        QTest::newRow("só o dia: mês e ano de hoje") << 1 << QString() << "15" << "15/" + hoje("MM/yyyy") << true;
        QTest::newRow("dia e mês: ano de hoje") << 1 << QString() << "1502" << "15/02/" + ano << true;
        QTest::newRow("ano 75 vira 1975") << 1 << QString() << "010275" << "01/02/1975" << true;
        QTest::newRow("ano 26 vira 2026") << 1 << QString() << "010226" << "01/02/2026" << true;
        // Two-digit years split between 50 and 51: 50 is read as 2050 and 51 as 1951.
        QTest::newRow("ano 50 vira 2050") << 1 << QString() << "010250" << "01/02/2050" << true;
        QTest::newRow("ano 51 vira 1951") << 1 << QString() << "010251" << "01/02/1951" << true;
        // Blanks inside a part are ignored, and the part is filled to its full width: "1 " becomes
        // "01".
        QTest::newRow("brancos dentro das partes") << 1 << "1 /2 /2026" << "" << "01/02/2026" << true;
        QTest::newRow("31 de fevereiro") << 0 << QString() << "31022026" << "  /  /    " << false;
        QTest::newRow("mês 13") << 1 << QString() << "0113" << "  /  /    " << false;
        // Only a missing month or year is completed. Without a day the date is refused, even under
        // Tag 0, where a wholly empty field becomes today.
        QTest::newRow("sem o dia") << 0 << "  /12/2026" << "" << "  /  /    " << false;
        QTest::newRow("ano de três dígitos") << 1 << QString() << "0102202" << "  /  /    " << false;
    }

    void dataEdit()
    {
        QFETCH(int, tag);
        QFETCH(QString, texto);
        QFETCH(QString, teclas);
        QFETCH(QString, esperado);
        QFETCH(bool, aceita);
        auto* campo = cria<TDataEdit>();
        campo->setTag(tag);
        QVERIFY(mostra());
        QSignalSpy saida(campo, &TCampo::saida);
        digita(campo, texto, teclas);
        // Watches the spare field from before the exit, because a refused date passes the focus
        // through it on the way back.
        QSignalSpy saidaOutro(outro_, &TCampo::saida);
        sai();
        QCOMPARE(campo->text(), esperado);
        // A refused date doesn't reach the form's handler, unlike a refused time in horaEdit.
        QCOMPARE(saida.count(), aceita ? 1 : 0);
        if (aceita) {
            QVERIFY(msgs_->entries.isEmpty());
            QCOMPARE(msgs_->beeps, 0);
            // The two answers must agree: a valid date exactly when the field is not empty.
            QCOMPARE(campo->data().isValid(), !campo->vazio());
        } else {
            QCOMPARE(msgs_->texts(), QStringList{QStringLiteral("Data informada, incoerente...")});
            QCOMPARE(msgs_->beeps, 1);
            // The focus comes back through the event loop and not inside sai(), so the check has
            // to wait for it.
            QTRY_VERIFY(campo->hasFocus());
            QVERIFY(campo->font().bold());
            QCOMPARE(saidaOutro.count(), 0);  // the field the focus passed through was not left
        }
    }

    void dataEditValor()
    {
        auto* campo = cria<TDataEdit>();
        QCOMPARE(campo->text(), QStringLiteral("  /  /    "));
        QVERIFY(!campo->data().isValid());
        campo->setData(QDate(2026, 3, 5));
        QCOMPARE(campo->text(), QStringLiteral("05/03/2026"));
        QCOMPARE(campo->data(), QDate(2026, 3, 5));
        // An invalid date empties the field back to its mask, as clear() does; the separators stay
        // in place.
        campo->setData(QDate());
        QCOMPARE(campo->text(), QStringLiteral("  /  /    "));
        campo->clear();
        QCOMPARE(campo->text(), QStringLiteral("  /  /    "));
        // The format is consulted at each use, so a field that already exists follows the change.
        // "03/05/2026" is then read back as 5 March and not 3 May.
        Session::current().formato_data = QStringLiteral("mm/dd/yyyy");
        campo->setData(QDate(2026, 3, 5));
        QCOMPARE(campo->text(), QStringLiteral("03/05/2026"));
        QCOMPARE(campo->data(), QDate(2026, 3, 5));
    }

    void dataEditApagar()
    {
        auto* campo = cria<TDataEdit>();
        campo->setTag(1);
        campo->setData(QDate(2026, 3, 5));
        QVERIFY(mostra());
        campo->setFocus();
        // Position 10 is the end of the text. Four backspaces blank the year, and the fifth passes
        // the separator to blank the last digit of the month.
        campo->setCursorPosition(10);
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClick(campo, Qt::Key_Backspace);  // steps over the "/"
        QCOMPARE(campo->text(), QStringLiteral("05/0 /    "));
        // The cursor stayed on the blanked digit, so the "4" completes the month instead of going
        // into the year.
        QTest::keyClicks(campo, QStringLiteral("4"));
        QCOMPARE(campo->text(), QStringLiteral("05/04/    "));
    }

    void horaEdit_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("Tag 0 23:59") << 0 << QString() << "2359" << "23:59" << true;
        // Tag 0 is a time of day and ends at 23:59.
        QTest::newRow("Tag 0 24:00 recusada") << 0 << QString() << "2400" << "  :  " << false;
        QTest::newRow("Tag 0 minuto 60 recusado") << 0 << QString() << "1060" << "  :  " << false;
        QTest::newRow("Tag 0 vazio fica vazio") << 0 << QString() << "" << "  :  " << true;
        // Blanks count as zeros where they stand: "1 :3 " is 10:30 and not 01:03.
        QTest::newRow("Tag 0 brancos valem zero") << 0 << "1 :3 " << "" << "10:30" << true;
        QTest::newRow("Tag 0 7 :3  é 70:30") << 0 << "7 :3 " << "" << "  :  " << false;
        // Tag 1 accepts hours beyond 23, so the 70:30 refused under Tag 0 passes; minutes still
        // stop at 59.
        QTest::newRow("Tag 1 7 :3  é 70:30") << 1 << "7 :3 " << "" << "70:30" << true;
        QTest::newRow("Tag 1 30:15") << 1 << QString() << "3015" << "30:15" << true;
        QTest::newRow("Tag 1 minuto 75 recusado") << 1 << QString() << "3075" << "  :  " << false;
        QTest::newRow("Tag 2 vazio recusado") << 2 << QString() << "" << "  :  " << false;
        // Tag 2 refuses an empty field and accepts 99:99 as a special entry. The next row shows
        // that 98:99 doesn't share the exception.
        QTest::newRow("Tag 2 99:99") << 2 << QString() << "9999" << "99:99" << true;
        QTest::newRow("Tag 2 98:99 recusado") << 2 << QString() << "9899" << "  :  " << false;
        QTest::newRow("Tag 2 07:05") << 2 << QString() << "0705" << "07:05" << true;
    }

    void horaEdit()
    {
        QFETCH(int, tag);
        QFETCH(QString, texto);
        QFETCH(QString, teclas);
        QFETCH(QString, esperado);
        QFETCH(bool, aceita);
        auto* campo = cria<THoraEdit>();
        campo->setTag(tag);
        QVERIFY(mostra());
        QSignalSpy saida(campo, &TCampo::saida);
        digita(campo, texto, teclas);
        sai();
        QCOMPARE(campo->text(), esperado);
        QCOMPARE(saida.count(), 1);  // a refused time still reaches the form's handler, cleared
        QVERIFY(msgs_->entries.isEmpty());
        // A refused time only beeps, with no message, which is the other difference from a date.
        QCOMPARE(msgs_->beeps, aceita ? 0 : 1);
        if (aceita) {
            QVERIFY(outro_->hasFocus());
        } else {
            // The focus returns to the refused field later, through the event loop.
            QTRY_VERIFY(campo->hasFocus());
        }
    }


    // A click anywhere in a fixed-shape field puts the digits typed next where they belong.
    void cliqueEmCampoComMascara_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ponta_direita");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("vazio, clique à direita") << QString() << true << QStringLiteral("1230") << QStringLiteral("12:30");
        QTest::newRow("vazio, clique à esquerda") << QString() << false << QStringLiteral("0745") << QStringLiteral("07:45");
        // The cursor goes to the first blank position, so "15" lands in the minutes and the typed
        // hour is kept.
        QTest::newRow("hora digitada, clique à direita") << QStringLiteral("12:  ") << true << QStringLiteral("15")
                                                         << QStringLiteral("12:15");
    }
    void cliqueEmCampoComMascara()
    {
        QFETCH(QString, texto);
        QFETCH(bool, ponta_direita);
        QFETCH(QString, teclas);
        QFETCH(QString, esperado);
        auto* campo = cria<THoraEdit>();
        if (!texto.isNull()) campo->setText(texto);
        QVERIFY(mostra());
        // Four pixels from the right edge, or three from the left, to click beyond or before the
        // text itself.
        const QPoint ponto(ponta_direita ? campo->width() - 4 : 3, campo->height() / 2);
        QTest::mouseClick(campo, Qt::LeftButton, {}, ponto);
        QVERIFY(campo->hasFocus());
        QTest::keyClicks(campo, teclas);
        QCOMPARE(campo->text(), esperado);
    }
    void intEdit_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<int>("valor");
        QTest::addColumn<int>("bips");
        QTest::newRow("-12") << QString() << "-12" << -12 << 0;
        QTest::newRow("letras descartadas") << QString() << "a1b2" << 12 << 0;
        // Set directly, because the key filter would drop the point. On exit it isn't an integer,
        // so the earlier 7 returns with a beep.
        QTest::newRow("1.5 mantém o anterior") << "1.5" << "" << 7 << 1;
        // Entering selected the text, so a single backspace empties it. Empty is not zero: the
        // earlier value returns.
        QTest::newRow("apagado mantém o anterior") << QString() << "\b" << 7 << 1;
        QTest::newRow("sinal fora do lugar") << QString() << "1-2" << 7 << 1;
        QTest::newRow("só o sinal") << QString() << "-" << 7 << 1;
        // Leaving without a change is not an error, so there is no beep.
        QTest::newRow("sem edição") << QString() << "" << 7 << 0;
    }

    void intEdit()
    {
        QFETCH(QString, texto);
        QFETCH(QString, teclas);
        QFETCH(int, valor);
        QFETCH(int, bips);
        auto* campo = cria<TIntEdit>();
        // The value a failed entry must fall back to.
        campo->setValue(7);
        QCOMPARE(campo->text(), QStringLiteral("7"));
        QVERIFY(mostra());
        QSignalSpy saida(campo, &TCampo::saida);
        digita(campo, texto, teclas);
        sai();
        QCOMPARE(campo->Value(), valor);
        QCOMPARE(campo->text(), QString::number(valor));
        QCOMPARE(msgs_->beeps, bips);
        QCOMPARE(saida.count(), 1);
        // A bad integer doesn't hold the user: the old value is restored and the focus moves on.
        QVERIFY(outro_->hasFocus());
    }

    void currencyEdit_data()
    {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<int>("bips");
        // The section before the semicolon formats positive values and the one after it negatives,
        // here in brackets.
        const QString padrao = QStringLiteral(",0.00;(,0.00)");
        // A typed comma becomes a point, so this turns into "1.234.5", which is no number, and 7
        // is kept.
        QTest::newRow("1,234.5 não converte") << padrao << "7" << "1,234.5" << "1.234.5" << "7" << "7.00" << 1;
        // The displayed brackets are not read back as input: with no edit, the value stays -25
        // without a beep.
        QTest::newRow("(25.00) sem edição") << padrao << "-25" << "" << "(25.00)" << "-25" << "(25.00)" << 0;
        QTest::newRow("12,5") << padrao << "7" << "12,5" << "12.5" << "12.5" << "12.50" << 0;
        QTest::newRow("milhares") << padrao << "0" << "1234.5" << "1234.5" << "1234.5" << "1,234.50" << 0;
        QTest::newRow("menos vira parênteses") << padrao << "0" << "-3" << "-3" << "-3" << "(3.00)" << 0;
        // The minus counts wherever it was typed, so "3-" is -3.
        QTest::newRow("sinal em qualquer lugar") << padrao << "0" << "3-" << "3-" << "-3" << "(3.00)" << 0;
        QTest::newRow("apagado mantém o anterior") << padrao << "7" << "\b" << "" << "7" << "7.00" << 1;
        QTest::newRow("só o ponto") << padrao << "7" << "." << "." << "7" << "7.00" << 1;
        // The mask rounds only what is shown: the field displays 0.13 and still holds 0.125.
        QTest::newRow("valor guarda as casas") << padrao << "0" << "0,125" << "0.125" << "0.125" << "0.13" << 0;
        QTest::newRow("máscara com menos") << ",0.00;-,0.00" << "0" << "-1234.5" << "-1234.5" << "-1234.5"
                                         << "-1,234.50" << 0;
        QTest::newRow("uma casa") << ",0.0;(,0.0)" << "0" << "-2.25" << "-2.25" << "-2.25" << "(2.3)" << 0;
    }

    void currencyEdit()
    {
        QFETCH(QString, mascara);
        QFETCH(QString, anterior);
        QFETCH(QString, teclas);
        QFETCH(QString, digitado);
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        QFETCH(int, bips);
        auto* campo = cria<TCurrencyEdit>();
        campo->setDisplayFormat(mascara);
        campo->setValue(*Money::parse(anterior));
        QVERIFY(mostra());
        QSignalSpy saida(campo, &TCampo::saida);
        digita(campo, QString(), teclas);
        // Checks the text while still editing, before the exit formats it. Rows without keys have
        // nothing typed to compare.
        if (!teclas.isEmpty()) QCOMPARE(campo->text(), digitado);
        sai();
        QCOMPARE(campo->Value(), *Money::parse(valor));
        QCOMPARE(campo->text(), esperado);
        QCOMPARE(msgs_->beeps, bips);
        QCOMPARE(saida.count(), 1);
    }

    void formata_data()
    {
        QTest::addColumn<Money>("valor");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("positivo") << dinheiro("1234.5") << ",0.00;(,0.00)" << "1,234.50";
        QTest::newRow("negativo") << dinheiro("-1234.5") << ",0.00;(,0.00)" << "(1,234.50)";
        QTest::newRow("zero") << Money() << ",0.00;(,0.00)" << "0.00";
        QTest::newRow("milhões, metade para cima") << dinheiro("1234567.895") << ",0.00;(,0.00)" << "1,234,567.90";
        QTest::newRow("negativo arredonda para longe do zero") << dinheiro("-0.005") << ",0.00;(,0.00)" << "(0.01)";
        // The sign is decided after rounding: -0.004 becomes zero and takes no brackets, while
        // -0.005 above rounds away from zero to (0.01).
        QTest::newRow("negativo que arredonda a zero") << dinheiro("-0.004") << ",0.00;(,0.00)" << "0.00";
        QTest::newRow("menos") << dinheiro("-1234.5") << ",0.00;-,0.00" << "-1,234.50";
        QTest::newRow("uma casa") << dinheiro("1234.45") << ",0.0;(,0.0)" << "1,234.5";
        // With a single section, negatives use it with a minus in front.
        QTest::newRow("sem seção negativa") << dinheiro("-2") << "0.00" << "-2.00";
        QTest::newRow("sem milhar") << dinheiro("1234.5") << "0.00" << "1234.50";
        // A third section is used for zero, here a plain dash.
        QTest::newRow("seção do zero") << Money() << ",0.00;(,0.00);-" << "-";
    }

    void formata()
    {
        QFETCH(Money, valor);
        QFETCH(QString, mascara);
        QFETCH(QString, esperado);
        QCOMPARE(TCurrencyEdit::formata(valor, mascara), esperado);
    }

    void executaSaidaSemMudarFoco()
    {
        auto* campo = cria<TTextEdit>();
        campo->setMaxLength(3);
        QVERIFY(mostra());
        outro_->setFocus();
        int saidas = 0;
        bool reentrou = true;
        connect(campo, &TCampo::saida, this, [&] {
            ++saidas;
            // Calls the exit again from inside its own handler. It must return false and not
            // signal once more, or the two would call each other without end.
            reentrou = campo->executaSaida();  // a handler that triggers the exit again
        });
        campo->setText(QStringLiteral("7"));
        // Runs the exit rules on a field that doesn't have the focus: the text is filled to "007",
        // the handler runs once, and the focus stays where it was.
        QVERIFY(campo->executaSaida());
        QCOMPARE(campo->text(), QStringLiteral("007"));
        QCOMPARE(saidas, 1);
        QVERIFY(!reentrou);
        QVERIFY(outro_->hasFocus());
    }

    void notaDoAutor_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QList<int>>("aberturas");
        // V, S and L in upper case, in any order, open the credits once some other key has been
        // typed. Text fields ask for a scroll length of 632, the date and currency fields for 552.
        QTest::newRow("depois de outra tecla") << "texto" << "1VSL" << "1VSL" << QList<int>{632};
        QTest::newRow("qualquer ordem") << "texto" << "xLVS" << "xLVS" << QList<int>{632};
        QTest::newRow("sem tecla antes") << "texto" << "VSL" << "VSL" << QList<int>{};
        // A different key in between breaks the sequence, so the final L finds it incomplete.
        QTest::newRow("outra tecla no meio") << "texto" << "1VSxL" << "1VSxL" << QList<int>{};
        QTest::newRow("minúsculas") << "texto" << "1vsl" << "1vsl" << QList<int>{};
        // The second V starts the sequence again and counts as its first letter, so S and L
        // complete it.
        QTest::newRow("letra repetida recomeça") << "texto" << "1VVSL" << "1VVSL" << QList<int>{632};
        // After one opening the next three letters count straight away, without another key before
        // them.
        QTest::newRow("duas vezes") << "texto" << "1VSLSVL" << "1VSLSVL" << QList<int>{632, 632};
        // The field refuses the letters but still notices them, so the window opens while the text
        // holds only the "1".
        QTest::newRow("data: letras não entram") << "data" << "1LSV" << "1 /  /    " << QList<int>{552};
        QTest::newRow("dinheiro") << "dinheiro" << "5SVL" << "5" << QList<int>{552};
    }

    void notaDoAutor()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, teclas);
        QFETCH(QString, texto);
        QFETCH(QList<int>, aberturas);
        TCampo* campo = nullptr;
        if (tipo == u"texto") {
            auto* t = cria<TTextEdit>();
            // Tag 1 lets the letters into the text; with Tag 0 the field would drop them and the
            // expected text would differ.
            t->setTag(1);
            campo = t;
        } else if (tipo == u"data") {
            campo = cria<TDataEdit>();
        } else {
            campo = cria<TCurrencyEdit>();
        }
        QVERIFY(mostra());
        digita(campo, QString(), teclas);
        QCOMPARE(campo->text(), texto);
        QCOMPARE(notas_, aberturas);
    }

    void janelaDaNota()
    {
        TNota_do_autor nota(552);
        QCOMPARE(nota.windowTitle(), QStringLiteral("Nota do Autor"));
        QCOMPARE(nota.size(), QSize(336, 281));
        // Each step moves 4 pixels: 137 steps make 548, and the next would reach 552, the length
        // given above, where the scroll returns to 0.
        for (int i = 0; i < 137; ++i) nota.avanca();
        QCOMPARE(nota.deslocamento(), 548);
        nota.avanca();
        QCOMPARE(nota.deslocamento(), 0);  // starts over after 552 pixels

        nota.show();
        // The offset is 0 when the window is shown and nothing calls avanca() from here on, so a
        // positive value can only come from the timer.
        QTRY_VERIFY(nota.deslocamento() > 0);  // the timer rolls it
        // A click on the panel closes the window as accepted.
        QTest::mouseClick(nota.painel(), Qt::LeftButton);
        QCOMPARE(nota.result(), int(QDialog::Accepted));
        QVERIFY(!nota.isVisible());
    }
};

QTEST_MAIN(tst_campos)
#include "tst_campos.moc"
