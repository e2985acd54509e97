#pragma once
#include "common/fields/campo.h"

// Time field "99:99" (an empty field reads "  :  "). Tag 0: a time of day, may stay empty;
// Tag 1: hours up to 99 (a duration), may stay empty; Tag 2: a time of day or "99:99", never
// empty. Blanks read as "0"; a bad time is cleared with a beep and the focus stays in the
// field. The text is "hh:mm" after the exit.
class THoraEdit : public TCampo {
    Q_OBJECT
public:
    explicit THoraEdit(QWidget* parent = nullptr);

protected:
    bool normaliza() override;
    bool aceitaTecla(QChar c) override { return c >= u'0' && c <= u'9'; }
};
