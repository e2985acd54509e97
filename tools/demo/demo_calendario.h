#pragma once
#include <QDate>

namespace demo {

// Easter Sunday of a year (Gregorian calendar), from which the moveable holidays follow.
QDate pascoa(int ano);
// The national holidays of the current and the next year, and the payment types.
void preenche_feriados_e_tipos();

}  // namespace demo
