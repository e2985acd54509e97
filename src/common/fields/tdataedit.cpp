/*
 * Turns date text into a QDate and back, placing day, month and year in the order of the session's
 * date format. Reading and writing share that order and the width of each part. On exit the field
 * fills missing parts from today, then either rewrites the full date or reports it, blanks itself
 * and asks for the focus back.
 */
#include "common/fields/tdataedit.h"
#include "common/message_service.h"
#include "common/session.h"
#include <array>

namespace {
const QString data_vazia = QStringLiteral("  /  /    ");

// Order of day, month and year in the application's short date format ("dmy", "mdy", "ymd").
QString ordem()
{
    // Only the first of each letter counts, so "dd/mm/yyyy" gives "dmy"; a format lacking one of
    // the three falls back to that order.
    QString o;
    for (QChar c : Session::current().formato_data.toLower()) {
        if (c == u'n') continue;
        if ((c == u'd' || c == u'm' || c == u'y') && !o.contains(c)) o += c;
    }
    return o.size() == 3 ? o : QStringLiteral("dmy");
}

std::array<QString, 3> partes(const QString& texto)
{
    const QStringList p = texto.split(u'/');
    return {p.value(0), p.value(1), p.value(2)};
}

int larguraDe(QChar papel) { return papel == u'y' ? 4 : 2; }

// A year of one or two digits is brought into 1951..2050.
int expandeAno(int ano, int digitos)
{
    // 50 gives 2050 and 51 gives 1951, but "0051" has four digits and stays year 51.
    if (digitos > 2) return ano;
    return ano >= 51 ? 1900 + ano : 2000 + ano;
}

QDate converte(const QString& texto)
{
    const QString o = ordem();
    const auto p = partes(texto);
    int d = 0, m = 0, y = 0;
    for (int i = 0; i < 3; ++i) {
        const QString s = p[i].trimmed();
        if (s.isEmpty() || s.size() > larguraDe(o.at(i))) return {};
        for (QChar c : s)
            if (c < u'0' || c > u'9') return {};
        const int n = s.toInt();
        if (o.at(i) == u'd') d = n;
        else if (o.at(i) == u'm') m = n;
        else if (s.size() == 3) return {};  // a three-digit year is a typing slip, not the year 202
        else y = expandeAno(n, int(s.size()));
    }
    // Impossible dates such as 31/02 come out invalid, so callers test isValid().
    return QDate(y, m, d);
}

QString escreve(const QDate& d)
{
    if (!d.isValid()) return data_vazia;
    const QString o = ordem();
    QStringList p;
    for (QChar papel : o) {
        const int n = papel == u'd' ? d.day() : papel == u'm' ? d.month() : d.year();
        p << QString::number(n).rightJustified(larguraDe(papel), u'0');
    }
    return p.join(u'/');
}
}

TDataEdit::TDataEdit(QWidget* parent) : TCampo(parent)
{
    resize(80, 23);
    setMascara(data_vazia);
}

QDate TDataEdit::data() const { return vazio() ? QDate() : converte(text()); }

void TDataEdit::setData(const QDate& d) { setText(escreve(d)); }

bool TDataEdit::normaliza()
{
    if (vazio()) {
        if (Tag() == 0) setData(QDate::currentDate());
        else setText(data_vazia);
        return true;
    }
    // Completion from today's date: a missing year, or a missing month and year.
    const QString o = ordem();
    const QDate hoje = QDate::currentDate();
    // Indexes are positions, not roles: in "dmy" a lone 5 takes today's month and year, while in
    // "mdy" it is the month and takes today's day and year. Other gaps stay empty and converte
    // refuses them.
    auto p = partes(text());
    auto digitado = [&](int i) { return !p[i].trimmed().isEmpty(); };
    auto deHoje = [&](int i) {
        const QChar papel = o.at(i);
        const int n = papel == u'd' ? hoje.day() : papel == u'm' ? hoje.month() : hoje.year();
        return QString::number(n).rightJustified(larguraDe(papel), u'0');
    };
    if (digitado(0) && digitado(1) && !digitado(2)) {
        p[2] = deHoje(2);
    } else if (digitado(0) && !digitado(1) && !digitado(2)) {
        p[1] = deHoje(1);
        p[2] = deHoje(2);
    }
    const QDate d = converte(p[0] + u'/' + p[1] + u'/' + p[2]);
    if (!d.isValid()) {
        mostra_mensagem(QStringLiteral("Data informada, incoerente..."));
        // The next exit meets an empty field, so with Tag 0 leaving it again puts in today's date.
        setText(data_vazia);
        MessageService::instance().beep();
        devolveFoco();
        return false;
    }
    // Rewriting pads each part and shows a short year in full: 5/3/24 becomes 05/03/2024.
    setData(d);
    return true;
}
