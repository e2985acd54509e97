/*
 * Keeps an integer and its text in step: the exit parses the text, then rewrites it from value_
 * whether or not the parsing worked.
 */
#include "common/fields/tintedit.h"
#include "common/message_service.h"

TIntEdit::TIntEdit(QWidget* parent) : TCampo(parent)
{
    resize(50, 23);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(QStringLiteral("0"));
}

void TIntEdit::setValue(int v)
{
    value_ = v;
    setText(QString::number(v));
}

bool TIntEdit::normaliza()
{
    QString numero;
    for (QChar c : text())
        if ((c >= u'0' && c <= u'9') || c == u'-' || c == u'.') numero += c;
    bool ok = false;
    const int v = numero.toInt(&ok);
    if (ok) value_ = v;
    else MessageService::instance().beep();
    setText(QString::number(value_));
    return true;
}
