#include "common/forms/teclado.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {
const char* marca = "bil_teclado_formulario";

// The form that owns the focused widget when it has the keyboard rule installed.
QWidget* formularioCom(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (p->property(marca).toBool()) return p;
        if (p->isWindow()) return nullptr;
    }
    return nullptr;
}

// A cell editor: a control inside a grid's viewport.
bool dentroDeGrade(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p)) return true;
    return false;
}

// The next (or previous) control of the form that the Tab key would reach.
void moveFoco(QWidget* atual, bool adiante)
{
    QWidget* janela = atual->window();
    QWidget* w = atual;
    do {
        w = adiante ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w->window() == janela && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy()) {
            w->setFocus(adiante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    } while (w != atual);
}
}

void TecladoFormulario::instala(QWidget* form)
{
    form->setProperty(marca, true);
    static TecladoFormulario* filtro = nullptr;
    if (!filtro) {
        filtro = new TecladoFormulario(qApp);
        qApp->installEventFilter(filtro);
    }
}

bool TecladoFormulario::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget != QApplication::focusWidget()) return false;
    QWidget* form = formularioCom(widget);
    if (!form) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool up = key->key() == Qt::Key_Up;
    if (!enter && !up) return false;
    // Grids, lists and memos keep their own arrows, and so does a grid's cell being typed in; an
    // open drop-down keeps Enter and arrows.
    if (qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QPlainTextEdit*>(widget)
        || qobject_cast<QTextEdit*>(widget) || dentroDeGrade(widget))
        return false;
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && (up || combo->view()->isVisible())) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();  // keep default-button and shortcut handling away from these keys
        return true;
    }
    if (enter) {
        // Enter clicks a push button; on a check box it moves on like on any field.
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !button->isCheckable()) {
            button->click();
            return true;
        }
        moveFoco(widget, true);
    } else {
        moveFoco(widget, false);
    }
    return true;
}
