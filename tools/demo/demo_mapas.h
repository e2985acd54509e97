#pragma once
#include <QDate>

// Demonstration trip maps: the maps of the past month's departures as the drivers handed them in,
// saved through the map's own save, and the on-board ticket books the drivers used.
namespace demo {

// What was written.
struct MapasDoMes {
    int mapas = 0;    // BILMAPAV rows
    int faltam = 0;   // past departures of the timetable without a map
    int bilhetes = 0; // on-board tickets sold through the maps
};

// For every departure of the demo timetables before `hoje`: most have a keyed map ("D"), some an
// imported map still to be keyed ("I", the last days) or completed ("F"), a few none; Sundays
// and holidays add a trip outside the timetable. Passengers vary with the line, the time and the
// day type; on-board tickets come from books of the company's on-board series handed over to
// the drivers as they need them, in order, and are marked sold. Runs in one transaction (the
// caller's, when one is open). Needs every other demo row (preenche_dados_demo).
MapasDoMes preenche_mapas_do_mes(const QDate& hoje);

}  // namespace demo
