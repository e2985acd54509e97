#include "common/fields/campo.h"
#include "common/fields/nota_do_autor.h"
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

QPointer<TCampo> TCampo::retomando_;
QPointer<TCampo> TCampo::emSaida_;

namespace {
// The three capitals that open the credits window, in any order.
const QString letrasNota = QStringLiteral("VSL");

bool soModificador(int key)
{
    switch (key) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr:
    case Qt::Key_Meta: case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

void negrito(QWidget* w, bool on)
{
    QFont f = w->font();
    if (f.bold() == on) return;
    f.setBold(on);
    w->setFont(f);
}
}

TCampo::TCampo(QWidget* parent) : QLineEdit(parent) {}

void TCampo::setMascara(const QString& vazia)
{
    const bool primeira = mascara_.isEmpty();
    mascara_ = vazia;
    if (primeira) {
        connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (conformando_ || mascara_.isEmpty()) return;
            const QString c = conforma(t);
            if (c != t) reescreveMascara(c, std::min<int>(cursorPosition(), c.size()));
        });
    }
    reescreveMascara(conforma(text()), 0);
}

bool TCampo::literal(int pos) const { return mascara_.at(pos) != u' '; }

// Any text brought into the shape of the mask: kept when it already has it, otherwise split at
// the literals and each piece put, left-justified, into its group of positions.
QString TCampo::conforma(const QString& texto) const
{
    const int len = mascara_.size();
    bool forma = texto.size() == len;
    for (int i = 0; forma && i < len; ++i)
        if (literal(i) && texto.at(i) != mascara_.at(i)) forma = false;
    if (forma) return texto;

    QStringList pedacos;
    QString atual;
    for (QChar c : texto) {
        if (c != u' ' && mascara_.contains(c)) { pedacos << atual; atual.clear(); }
        else atual += c;
    }
    pedacos << atual;

    QString r = mascara_;
    int grupo = 0;
    for (int i = 0; i < len && grupo < pedacos.size();) {
        if (literal(i)) { ++i; continue; }
        int fim = i;
        while (fim < len && !literal(fim)) ++fim;
        const QString p = pedacos.at(grupo++).left(fim - i);
        for (int k = 0; k < p.size(); ++k) r[i + k] = p.at(k);
        i = fim;
    }
    return r;
}

void TCampo::reescreveMascara(const QString& texto, int cursor)
{
    conformando_ = true;
    if (texto != text()) setText(texto);
    setCursorPosition(cursor);
    conformando_ = false;
}

// Overwrite editing of a fixed-shape text: `c` null means Backspace or Delete.
bool TCampo::editaMascara(QKeyEvent* event, QChar c)
{
    QString t = text();
    const int len = t.size();
    int pos = cursorPosition();
    const bool selecao = hasSelectedText();
    if (selecao) {
        const int ini = selectionStart();
        for (int i = ini; i < ini + selectionLength() && i < len; ++i)
            if (!literal(i)) t[i] = u' ';
        pos = ini;
    }
    if (c.isNull()) {
        if (!selecao && event->key() == Qt::Key_Backspace) {
            int p = pos - 1;
            while (p >= 0 && literal(p)) --p;
            if (p >= 0) { t[p] = u' '; pos = p; }
        } else if (!selecao) {
            int p = pos;
            while (p < len && literal(p)) ++p;
            if (p < len) t[p] = u' ';
        }
    } else {
        int p = pos;
        while (p < len && literal(p)) ++p;
        if (p < len) {
            t[p] = c;
            pos = p + 1;
            while (pos < len && literal(pos)) ++pos;
        }
    }
    reescreveMascara(t, pos);
    event->accept();
    return true;
}

bool TCampo::vazio() const
{
    const QString t = text();
    for (int i = 0; i < t.size(); ++i) {
        if (t.at(i) == u' ') continue;
        if (!mascara_.isEmpty() && i < mascara_.size() && literal(i) && t.at(i) == mascara_.at(i)) continue;
        return false;
    }
    return true;
}

void TCampo::registraTecla(QKeyEvent* event)
{
    const QString t = event->text();
    const QChar c = t.size() == 1 ? t.at(0) : QChar();
    const bool letra = !c.isNull() && letrasNota.contains(c);
    if (letra && !sequencia_.contains(c) && (!sequencia_.isEmpty() || teclas_ > 0))
        sequencia_ += c;
    else if (letra && teclas_ > 0)
        sequencia_ = c;  // a repeated letter starts a new run, the earlier keys count as the other key
    else
        sequencia_.clear();
    ++teclas_;
}

void TCampo::keyPressEvent(QKeyEvent* event)
{
    if (soModificador(event->key())) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!dentro_ && hasFocus() && !(retomando_ && retomando_ != this)) {
        // Focus reached the field without an entry we saw (window activation): typing enters it.
        dentro_ = true;
        negrito(this, true);
    }
    registraTecla(event);
    const bool abreNota = sequencia_.size() == letrasNota.size();
    if (abreNota) sequencia_.clear();

    const int key = event->key();
    const bool atalho = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Never part of the text: the form moves the focus on Enter.
        QLineEdit::keyPressEvent(event);
        event->ignore();
    } else if (!atalho && !event->text().isEmpty() && event->text().at(0).isPrint()) {
        QString aceitos;
        for (QChar c : event->text()) {
            if (maiusculas_) c = c.toUpper();
            if (aceitaTecla(c)) aceitos += converteTecla(c);
        }
        if (!mascara_.isEmpty()) {
            for (QChar c : aceitos) editaMascara(event, c);
            event->accept();
        } else if (aceitos.isEmpty()) {
            event->accept();
        } else if (aceitos != event->text()) {
            QKeyEvent troca(event->type(), key, event->modifiers(), aceitos, event->isAutoRepeat(), event->count());
            QLineEdit::keyPressEvent(&troca);
            event->setAccepted(troca.isAccepted());
        } else {
            QLineEdit::keyPressEvent(event);
        }
    } else if (!mascara_.isEmpty() && !atalho && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
        editaMascara(event, QChar());
    } else {
        QLineEdit::keyPressEvent(event);
    }

    if (abreNota) abre_nota_do_autor()(this, reinicioNota());
}

void TCampo::entra()
{
    dentro_ = true;
    sequencia_.clear();
    negrito(this, true);
    selectAll();
}

void TCampo::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (retomando_ && retomando_ != this) return;
    // A message box shown by an exit hands the focus back to its window when it closes: that
    // is not an entry into the field the focus was passing to.
    if (event->reason() == Qt::ActiveWindowFocusReason && emSaida_ && emSaida_ != this
        && emSaida_->window() == window())
        return;
    if (dentro_) return;  // back from another window or a menu: not a new entry
    entra();
}

// A click past what was typed in a fixed-shape field (anywhere in "  :  ", say) puts the cursor
// on the first blank position, where the next digit goes, instead of after the last one.
void TCampo::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (mascara_.isEmpty() || hasSelectedText()) return;
    const QString t = text();
    for (int i = 0; i < t.size() && i < mascara_.size(); ++i) {
        if (literal(i) || t.at(i) != u' ') continue;
        if (cursorPosition() > i) setCursorPosition(i);
        return;
    }
}

void TCampo::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Another window or a menu taking the focus for a while is not leaving the field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    if (!dentro_) return;
    dentro_ = false;
    sequencia_.clear();
    negrito(this, false);
    processaSaida();
}

bool TCampo::executaSaida()
{
    // A code put in by a program (a look-up's hand-back) ends the entry as leaving would: the
    // field loses its bold look; if the focus comes back to it, that is a new entry.
    if (dentro_ && !hasFocus()) {
        dentro_ = false;
        sequencia_.clear();
        negrito(this, false);
    }
    return processaSaida();
}

bool TCampo::processaSaida()
{
    // A message box or a refocus during the exit must not run it a second time.
    if (saindo_) return false;
    saindo_ = true;
    QPointer<TCampo> vivo(this);
    QPointer<TCampo> externa = emSaida_;
    emSaida_ = this;
    const bool ok = normaliza();
    if (ok) emit saida();
    emSaida_ = externa;
    if (vivo) saindo_ = false;
    return ok;
}

void TCampo::devolveFoco()
{
    retomando_ = this;
    QTimer::singleShot(0, this, [this] {
        if (retomando_ == this) retomando_ = nullptr;
        setFocus(Qt::OtherFocusReason);
        if (hasFocus()) {
            if (!dentro_) entra();
        } else if (auto* atual = qobject_cast<TCampo*>(QApplication::focusWidget()); atual && !atual->dentro_) {
            atual->entra();  // this field could not take the focus: the one that has it is entered after all
        }
    });
}
