// The main form's own panels: the status bar from edge to edge, the parameters panel without
// scrolling, and the focus that goes back to the company code while nobody is logged in.
#include "shell/u_MenuPrinc.h"
#include "support/teste_banco.h"
#include "support/test_database.h"
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

class TstMenuPaineis : public TesteBanco {
    Q_OBJECT
    std::unique_ptr<TMenuPrinc> menu_;

    void prepara() override
    {
        Session::current().limpa_login();
        menu_ = std::make_unique<TMenuPrinc>(Configuracao{});
        menu_->resize(1024, 700);
        menu_->show();
        QApplication::setActiveWindow(menu_.get());
        QVERIFY(QTest::qWaitForWindowActive(menu_.get()));
    }

private slots:
    void cleanup() { menu_.reset(); }

    void barra_de_status_sem_faixa_vazia()
    {
        QStatusBar* barra = menu_->statusBar();
        QList<QLabel*> paineis;
        for (int i = 0; i < 4; ++i) paineis << barra->findChild<QLabel*>(u"painel%1"_s.arg(i));
        // Left to right, the first at the left edge and the last reaching the right edge.
        QVERIFY(paineis[0]->geometry().left() < 8);
        for (int i = 1; i < 4; ++i) QVERIFY(paineis[i]->geometry().left() > paineis[i - 1]->geometry().right());
        QVERIFY(paineis[3]->geometry().right() > barra->width() - 8);
        // The company panel gives way to the texts of the fixed panels when the font needs it.
        QVERIFY(paineis[1]->width() <= menu_->width() - 380);
        QVERIFY(paineis[3]->width() >= paineis[3]->fontMetrics().horizontalAdvance(paineis[3]->text()));
    }

    void parametros_mostram_as_17_linhas()
    {
        QTest::mouseDClick(menu_->statusBar()->findChild<QLabel*>(u"painel0"_s), Qt::LeftButton);
        auto* para1 = menu_->findChild<QTableWidget*>(u"para1"_s);
        QVERIFY(para1->isVisible());
        QCOMPARE(para1->rowCount(), 17);
        QVERIFY(para1->viewport()->height() >= para1->verticalHeader()->length());
        QVERIFY(para1->viewport()->width() >= para1->horizontalHeader()->length());
        QVERIFY(!para1->verticalScrollBar()->isVisible());
    }

    void foco_volta_a_empresa_depois_de_um_formulario()
    {
        menu_->findChild<QWidget*>(u"senha2"_s)->setFocus();
        QDialog ajuda(menu_.get());
        ajuda.show();
        QApplication::setActiveWindow(&ajuda);
        QVERIFY(QTest::qWaitForWindowActive(&ajuda));
        ajuda.close();
        QApplication::setActiveWindow(menu_.get());
        QVERIFY(QTest::qWaitForWindowActive(menu_.get()));
        QCOMPARE(QApplication::focusWidget(), menu_->findChild<QWidget*>(u"cod_emp"_s));
    }
};

BIL_DB_TEST_MAIN(TstMenuPaineis)
#include "tst_menu_paineis.moc"
