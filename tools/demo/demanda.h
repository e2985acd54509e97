#pragma once
#include <QString>

// How full the buses run, shared by the demo's month of maps and the volume generator: per cent
// of a working day's load by the hour of departure and by the kind of day.
namespace demo {

// Rush hours full, the small hours and the evening lighter.
inline int fator_do_horario(int hora)
{
    if (hora < 6) return 70;
    if (hora < 9) return 125;
    if (hora < 16) return 85;
    if (hora < 19) return 130;
    return 65;
}

inline int fator_do_dia(const QString& tipo_do_dia)
{
    if (tipo_do_dia == u"Sábado") return 75;
    if (tipo_do_dia == u"Domingo") return 60;
    if (tipo_do_dia == u"Feriado") return 50;
    return 100;
}

}  // namespace demo
