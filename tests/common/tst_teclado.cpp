// The forms' keyboard rule where the mouse used to be needed: Enter walks on into the next page
// of a tab widget, and digits typed on a radio button reach the next field instead of vanishing.
#include "common/fields/ttextedit.h"
#include "common/forms/teclado.h"
#include "support/form_driver.h"
#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {
struct Formulario {
    std::unique_ptr<QWidget> janela = std::make_unique<QWidget>();
    TTextEdit* nome = nullptr;
    QRadioButton* normal = nullptr;
    QRadioButton* extra = nullptr;
    TTextEdit* codigo = nullptr;   // last field of the first page
    TTextEdit* conta = nullptr;    // first field of the second page
    QTabWidget* abas = nullptr;

    Formulario()
    {
        auto* layout = new QVBoxLayout(janela.get());
        abas = new QTabWidget(janela.get());
        layout->addWidget(abas);
        auto* cadastro = new QWidget;
        auto* lc = new QVBoxLayout(cadastro);
        nome = campo(u"nome", cadastro, lc);
        normal = new QRadioButton(QStringLiteral("Normal"), cadastro);
        normal->setChecked(true);
        extra = new QRadioButton(QStringLiteral("Extra"), cadastro);
        lc->addWidget(normal);
        lc->addWidget(extra);
        codigo = campo(u"codigo", cadastro, lc);
        abas->addTab(cadastro, QStringLiteral(" Cadastro"));
        auto* importacao = new QWidget;
        auto* li = new QVBoxLayout(importacao);
        conta = campo(u"conta", importacao, li);
        abas->addTab(importacao, QStringLiteral("Importação"));
        TecladoFormulario::instala(janela.get());
    }

    static TTextEdit* campo(QStringView nome, QWidget* pai, QVBoxLayout* layout)
    {
        auto* c = new TTextEdit(pai);
        c->setObjectName(nome.toString());
        c->setTag(1);
        layout->addWidget(c);
        return c;
    }
};
}  // namespace

class TstTeclado : public QObject {
    Q_OBJECT

private slots:
    void enter_passa_para_a_proxima_pagina_e_volta()
    {
        Formulario f;
        driver::mostra(f.janela.get());
        f.codigo->setFocus();
        QTest::keyClick(f.codigo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.conta);
        QCOMPARE(f.abas->currentIndex(), 1);
        QTest::keyClick(f.conta, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), f.codigo);
        QCOMPARE(f.abas->currentIndex(), 0);
    }

    void digitos_num_botao_de_opcao_vao_para_o_proximo_campo()
    {
        Formulario f;
        driver::mostra(f.janela.get());
        f.nome->setFocus();
        QTest::keyClick(f.nome, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.normal);
        // Each key goes where the focus is at the time, as the keyboard sends it.
        for (char tecla : {'1', '2'}) QTest::keyClick(QApplication::focusWidget(), tecla);
        QCOMPARE(QApplication::focusWidget(), f.codigo);
        QCOMPARE(f.codigo->text(), QStringLiteral("12"));
        QVERIFY(f.normal->isChecked());
        // The radio's own key still chooses.
        f.extra->setFocus();
        QTest::keyClick(f.extra, Qt::Key_Space);
        QVERIFY(f.extra->isChecked());
        QCOMPARE(QApplication::focusWidget(), f.extra);
    }
};

QTEST_MAIN(TstTeclado)
#include "tst_teclado.moc"
