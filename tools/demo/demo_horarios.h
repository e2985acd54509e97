#pragma once
#include <QDate>

// Demonstration timetables: the departures of every line of both demo companies for one week
// around a date, with a few extra departures.
namespace demo {

// First and last date of the week the demo timetables cover: three days before and after `hoje`.
QDate primeiro_dia_dos_horarios(const QDate& hoje);
QDate ultimo_dia_dos_horarios(const QDate& hoje);

// Inserts the timetables inside the caller's transaction. Needs the lines, the employees with
// their functions, the fleet and the holidays.
void preenche_horarios(const QDate& hoje);

}  // namespace demo
