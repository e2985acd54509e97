#include "common/forms/teclado.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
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

// The page of a tab widget that holds `w` while another page is shown: the fields of the next
// page are reached by Enter like those of the page shown, the page turning to them.
struct PaginaEscondida {
    QTabWidget* abas = nullptr;
    QWidget* pagina = nullptr;
};

PaginaEscondida paginaEscondida(QWidget* w)
{
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
        // A page's parent is the tab widget's stack of pages.
        auto* abas = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr);
        if (!abas || abas->indexOf(p) < 0) continue;
        if (abas->currentWidget() != p && abas->isVisible() && abas->isEnabled()) return {abas, p};
        return {};
    }
    return {};
}

bool alcancavel(QWidget* w, QWidget* janela)
{
    if (w->window() != janela || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
        return false;
    if (w->isVisible()) return true;
    const PaginaEscondida escondida = paginaEscondida(w);
    return escondida.pagina && w->isVisibleTo(escondida.pagina);
}

// The next (or previous) control of the form that the Tab key would reach.
QWidget* moveFoco(QWidget* atual, bool adiante)
{
    QWidget* janela = atual->window();
    QWidget* w = atual;
    do {
        w = adiante ? w->nextInFocusChain() : w->previousInFocusChain();
        if (alcancavel(w, janela)) {
            if (const PaginaEscondida escondida = paginaEscondida(w); escondida.abas)
                escondida.abas->setCurrentWidget(escondida.pagina);
            w->setFocus(adiante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return w;
        }
    } while (w != atual);
    return nullptr;
}

// Radio buttons and check boxes take no text: a digit or letter typed there belongs to the next
// field (the clerk typing on after Enter), so the focus moves on and the key is typed there.
bool passaTextoAdiante(QWidget* widget, QKeyEvent* key)
{
    auto* botao = qobject_cast<QAbstractButton*>(widget);
    if (!botao || !botao->isCheckable() || key->text().isEmpty() || !key->text().at(0).isLetterOrNumber()) return false;
    QWidget* proximo = moveFoco(widget, true);
    if (!proximo || proximo == widget) return false;
    QKeyEvent repetida(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
    QApplication::sendEvent(proximo, &repetida);
    return true;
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
    if (!enter && !up) return event->type() == QEvent::KeyPress && passaTextoAdiante(widget, key);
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
