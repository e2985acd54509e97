#pragma once
#include <QObject>

class QWidget;

// The keyboard rule of every form: Enter moves the focus to the next control (or clicks the
// focused button) and Up arrow to the previous one; the Enter character itself is swallowed.
// Install once per form: the form then sees these keys before its controls.
class TecladoFormulario : public QObject {
    Q_OBJECT
public:
    static void instala(QWidget* form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TecladoFormulario(QObject* parent) : QObject(parent) {}
};
