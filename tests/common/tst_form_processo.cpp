// The processing form base: Enter walks to the process button, a run turns the form's controls off
// and cannot be started twice, and a run stopped by the user (exit button, Esc, closing the
// window) or failed by the server leaves nothing of what it wrote.
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "common/fields/tdataedit.h"
#include "common/forms/form_processo.h"
#include "support/form_driver.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QCloseEvent>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

using namespace Qt::StringLiterals;
using namespace driver;

namespace {

int feriados() { return db::valor_unico(u"SELECT COUNT(*) FROM RECFERIA"_s).toInt(); }

// Writes one holiday per step between two dates, in one transaction, the progress told per step.
// `no_passo` runs after each row is written, before the step's progress is told.
class FormDeTeste : public TFormProcesso {
public:
    FormDeTeste() : TFormProcesso(u"teste"_s, u"Teste"_s, {.limpar = true})
    {
        inicio = campo_de_data(u"inicio"_s, 1);
        fim = campo_de_data(u"fim"_s, 1);
        corpo()->addWidget(inicio);
        corpo()->addWidget(fim);
        corpo()->addWidget(barra());
        define_primeiro_campo(inicio);
        confere_ao_sair(inicio);
        confere_ao_sair(fim, true);
    }

    TDataEdit* inicio;
    TDataEdit* fim;
    std::function<void(int passo)> no_passo = [](int) {};
    int execucoes = 0;
    int passos = 0;
    bool gravou = false;

protected:
    bool pronto() const override { return inicio->data().isValid() && fim->data().isValid(); }
    void limpa_campos() override
    {
        inicio->clear();
        fim->clear();
    }
    void processa() override
    {
        ++execucoes;
        gravou = executa([this](const ProgressoNaBarra& progresso) {
            const int total = int(inicio->data().daysTo(fim->data())) + 1;
            db::Transaction tx;
            for (passos = 0; passos < total;) {
                db::insere(u"RECFERIA"_s, {{u"F_DA"_s, inicio->data().addDays(passos)}, {u"F_FE"_s, u"TESTE"_s}});
                ++passos;
                no_passo(passos);
                progresso(passos, total);
            }
            tx.commit();
        });
    }
};

// How a test stops the run, called from its second step.
using Interrupcao = std::function<void(FormDeTeste&)>;

}  // namespace

Q_DECLARE_METATYPE(Interrupcao)

class TstFormProcesso : public TesteBanco {
    Q_OBJECT

    // Types both dates as a user does: 01/01/2026 to 05/01/2026.
    static void digita_as_datas(FormDeTeste& f)
    {
        mostra(&f);
        digita(f.inicio, u"01012026"_s);
        digita(f.fim, u"05012026"_s);
    }

private slots:
    void enter_leva_ao_botao_e_processa()
    {
        FormDeTeste f;
        mostra(&f);
        QCOMPARE(QApplication::focusWidget(), f.inicio);
        digita(f.inicio, u"01012026"_s);
        QCOMPARE(QApplication::focusWidget(), f.fim);
        QVERIFY(!f.botao_processar()->isEnabled());
        digita(f.fim, u"05012026"_s);
        QVERIFY(f.botao_processar()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f.botao_processar());
        QTest::keyClick(f.botao_processar(), Qt::Key_Return);
        QVERIFY(f.gravou);
        QCOMPARE(feriados(), 5);
        QCOMPARE(f.barra()->maximum(), 5);
        QCOMPARE(f.barra()->value(), 5);

        // Limpar: fields and bar empty, the button off, the focus on the first field.
        campo<QPushButton>(&f, u"Limpar"_s)->click();
        QVERIFY(f.inicio->vazio() && f.fim->vazio());
        QCOMPARE(f.barra()->value(), 0);
        QVERIFY(!f.botao_processar()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f.inicio);
    }

    void controles_desligados_durante_a_execucao()
    {
        FormDeTeste f;
        digita_as_datas(f);
        auto* limpar = campo<QPushButton>(&f, u"Limpar"_s);
        QList<bool> durante;
        f.no_passo = [&](int passo) {
            if (passo != 2) return;
            durante = {f.inicio->isEnabled(), f.fim->isEnabled(), f.botao_processar()->isEnabled(), limpar->isEnabled(),
                       f.botao_sair()->isEnabled()};
            // A second start while running does nothing.
            f.processarClick();
        };
        f.processarClick();
        QCOMPARE(durante, (QList<bool>{false, false, false, false, true}));
        QCOMPARE(f.execucoes, 1);
        QVERIFY(f.gravou);
        QCOMPARE(feriados(), 5);
        // Everything back on, the focus where it was.
        QVERIFY(f.inicio->isEnabled() && f.fim->isEnabled() && f.botao_processar()->isEnabled() && limpar->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f.botao_processar());
        QVERIFY(f.isVisible());
    }

    void interrompida_nao_deixa_nada_data()
    {
        QTest::addColumn<Interrupcao>("interrompe");
        QTest::addColumn<int>("ate_o_passo");  // the step it stops at, at the latest
        // Called from the run itself: the very next step stops.
        QTest::newRow("pelo programa") << Interrupcao([](FormDeTeste& f) { f.interrompe(); }) << 2;
        // The user's events reach the form when the bar is painted next: the last step at the latest.
        QTest::newRow("botão Sair") << Interrupcao([](FormDeTeste& f) {
            QMetaObject::invokeMethod(f.botao_sair(), &QPushButton::click, Qt::QueuedConnection);
        }) << 5;
        QTest::newRow("Esc") << Interrupcao([](FormDeTeste& f) {
            QCoreApplication::postEvent(&f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        }) << 5;
        QTest::newRow("fechando a janela") << Interrupcao([](FormDeTeste& f) {
            QCoreApplication::postEvent(&f, new QCloseEvent);
        }) << 5;
    }

    void interrompida_nao_deixa_nada()
    {
        QFETCH(Interrupcao, interrompe);
        QFETCH(int, ate_o_passo);
        FormDeTeste f;
        digita_as_datas(f);
        f.no_passo = [&](int passo) {
            if (passo == 2) interrompe(f);
        };
        f.processarClick();
        QVERIFY(!f.gravou);
        QVERIFY2(f.passos >= 2 && f.passos <= ate_o_passo, qPrintable(QString::number(f.passos)));
        QCOMPARE(feriados(), 0);
        QVERIFY(!db::Transaction::active());
        // Stopped, not closed; nothing told; the bar empty and the form ready for another run.
        QVERIFY(f.isVisible());
        QVERIFY(mensagens().texts().isEmpty());
        QCOMPARE(f.barra()->value(), 0);
        QVERIFY(f.botao_processar()->isEnabled() && f.inicio->isEnabled());

        f.no_passo = [](int) {};
        f.processarClick();
        QVERIFY(f.gravou);
        QCOMPARE(feriados(), 5);
        // The exit button closes again once nothing runs.
        f.botao_sair()->click();
        QVERIFY(!f.isVisible());
    }

    void falha_do_servidor_nao_deixa_nada()
    {
        db::insere(u"RECFERIA"_s, {{u"F_DA"_s, QDate(2026, 1, 3)}, {u"F_FE"_s, u"JÁ GRAVADO"_s}});
        FormDeTeste f;
        digita_as_datas(f);
        f.processarClick();
        QVERIFY(!f.gravou);
        // The duplicate key of the third day, told once; the two days before it undone.
        QCOMPARE(f.passos, 2);
        QCOMPARE(mensagens().texts().size(), 1);
        QCOMPARE(feriados(), 1);
        QCOMPARE(f.barra()->value(), 0);
        QVERIFY(f.isVisible() && f.botao_processar()->isEnabled());
    }
};

BIL_DB_TEST_MAIN(TstFormProcesso)
#include "tst_form_processo.moc"
