/*
 * Operates widgets through simulated key and mouse events, so the forms' own handlers run.
 * quando_abrir has to come before the call that opens the dialog, since its timer fires inside
 * that dialog's event loop.
 */
#include "support/form_driver.h"
#include <QLineEdit>
#include <QTableView>

namespace driver {

void digita(QWidget* campo, const QString& texto, bool enter)
{
    campo->setFocus();
    for (QChar c : texto) {
        // Characters outside ASCII, such as 'ç' (231), have no simple key code here and are sent
        // as an unknown key carrying the text.
        if (c.unicode() < 128) QTest::keyClicks(campo, QString(c));
        else QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    if (enter) QTest::keyClick(campo, Qt::Key_Return);
}

void redigita(QWidget* campo, const QString& texto, bool enter)
{
    campo->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(campo)) e->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    digita(campo, texto, enter);
}

void mostra(QWidget* form)
{
    form->show();
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
}

void quando_abrir(const QString& nome, std::function<void(QDialog*)> acao)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, nome, acao] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != nome) return;
        // The timer stops before `acao`, which may run an event loop of its own; a further tick
        // there could run the action twice.
        timer->stop();
        timer->deleteLater();
        acao(dialog);
    });
    timer->start();
}

QStringList coluna(QTableView* grade, int k)
{
    QStringList textos;
    for (int i = 0; i < grade->model()->rowCount(); ++i) textos << grade->model()->index(i, k).data().toString();
    return textos;
}

void duplo_clique(QTableView* grade, int linha)
{
    const QModelIndex i = grade->model()->index(linha, 0);
    // Scrolling comes first because visualRect is in viewport coordinates, and the clicks must
    // land inside the visible area.
    grade->scrollTo(i);
    const QPoint ponto = grade->visualRect(i).center();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
}

void duplo_clique(QTableView* grade, const QString& codigo)
{
    const int linha = int(coluna(grade).indexOf(codigo));
    QVERIFY2(linha >= 0, qPrintable(codigo));
    duplo_clique(grade, linha);
}

}  // namespace driver
