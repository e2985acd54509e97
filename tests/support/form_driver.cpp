#include "support/form_driver.h"
#include <QLineEdit>

namespace driver {

void digita(QWidget* campo, const QString& texto, bool enter)
{
    campo->setFocus();
    for (QChar c : texto) {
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
        timer->stop();
        timer->deleteLater();
        acao(dialog);
    });
    timer->start();
}

}  // namespace driver
