#pragma once
#include <QDate>

namespace demo {

// Easter Sunday of a year (Gregorian calendar), from which the moveable holidays follow.
QDate pascoa(int ano);
// Inserts the national holidays of a year (RECFERIA) inside the caller's transaction.
void feriados_nacionais(int ano);
// The national holidays from the year of the demo timetables' first day to the next year, a
// municipal holiday in the timetables' past days when no national one falls in them (the demo's
// maps show a holiday), and the payment types.
void preenche_feriados_e_tipos(const QDate& hoje);
// The holiday added when the month before `hoje` has none.
inline constexpr const char* feriado_municipal = "ANIVERSÁRIO DA CIDADE";

}  // namespace demo
