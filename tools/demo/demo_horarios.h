#pragma once
#include <QDate>

// Demonstration timetables: the departures of every line of both demo companies for the month up
// to a date and a few days after it, with a few extra departures.
namespace demo {

// First and last date the demo timetables cover: thirty days before `hoje` and three days after.
QDate primeiro_dia_dos_horarios(const QDate& hoje);
QDate ultimo_dia_dos_horarios(const QDate& hoje);

// Inserts the timetables inside the caller's transaction. Needs the lines, the employees with
// their functions, the fleet and the holidays.
void preenche_horarios(const QDate& hoje);

}  // namespace demo
