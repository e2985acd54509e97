/*
 * Pads codes on exit, using QLineEdit's own length limit as the width, with 0 standing for no
 * limit.
 */
#include "common/fields/ttextedit.h"

namespace {
// QLineEdit's own "no limit".
constexpr int semLimite = 32767;
}

TTextEdit::TTextEdit(QWidget* parent) : TCampo(parent) { resize(80, 23); }

int TTextEdit::MaxLength() const
{
    const int n = QLineEdit::maxLength();
    return n >= semLimite ? 0 : n;
}

void TTextEdit::setMaxLength(int largura) { QLineEdit::setMaxLength(largura > 0 ? largura : semLimite); }

bool TTextEdit::aceitaTecla(QChar c) { return Tag() != 0 || (c >= u'0' && c <= u'9'); }

bool TTextEdit::normaliza()
{
    QString t = text().trimmed();
    const int largura = MaxLength();
    // With width 4, "12" becomes "0012" for Tag 0 and "1200" for Tag -1; an empty field stays
    // empty.
    if (preenchimento_ && !t.isEmpty() && largura > 0)
        t = Tag() >= 0 ? t.rightJustified(largura, u'0') : t.leftJustified(largura, u'0');
    if (t != text()) setText(t);
    return true;
}
