#pragma once
#include "common/fields/campo.h"
#include <QDate>

// Date field "99/99/9999" (blanks in the empty positions, so an empty field reads "  /  /    ").
// On exit: Tag 0 fills an empty field with today's date, Tag 1 leaves it empty; a partial date
// is completed from today's month and year; two-digit years become 19xx (51..99) or 20xx;
// a date that does not exist is refused with a message and the focus stays in the field.
class TDataEdit : public TCampo {
    Q_OBJECT
public:
    explicit TDataEdit(QWidget* parent = nullptr);

    // The date shown; invalid when the field is empty or incoherent.
    QDate data() const;
    // Shows `d` in the application's short date format; an invalid date empties the field.
    void setData(const QDate& d);

protected:
    bool normaliza() override;
    bool aceitaTecla(QChar c) override { return c >= u'0' && c <= u'9'; }
};
