/*
 * Checks a typed time on exit: an empty field passes or is refused according to Tag, and other
 * text is completed, range-checked and rewritten.
 */
#include "common/fields/thoraedit.h"
#include "common/message_service.h"

namespace {
const QString hora_vazia = QStringLiteral("  :  ");
}

THoraEdit::THoraEdit(QWidget* parent) : TCampo(parent)
{
    resize(121, 25);
    setMascara(hora_vazia);
}

bool THoraEdit::normaliza()
{
    // The form's exit handler runs in every case, after a bad time with the field cleared.
    auto recusa = [this] {
        setText(hora_vazia);
        MessageService::instance().beep();
        devolveFoco();
        return true;
    };
    if (vazio()) {
        if (Tag() == 2) return recusa();
        return true;
    }
    QString hh = text().mid(0, 2), mm = text().mid(3, 2);
    // With Tag 0, " 7:3 " becomes "07:30", since a blank counts as zero on whichever side it
    // stands.
    hh.replace(u' ', u'0');
    mm.replace(u' ', u'0');
    const int h = hh.toInt(), m = mm.toInt();
    bool valida;
    // "75:30" passes with Tag 1, while Tag 0 refuses "24:00".
    if (Tag() == 2)
        valida = (hh == u"99" && mm == u"99") || (h <= 23 && m < 60);
    else
        valida = m < 60 && (Tag() != 0 || h < 24);
    if (!valida) return recusa();
    setText(hh + u':' + mm);
    return true;
}
