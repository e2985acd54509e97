#pragma once
#include "common/db/database.h"
#include <QString>
#include <functional>

// The look-ups over large tables, as the user pages them: the vehicle look-up over 1,000,000
// vehicles sorted by plate and by chassis (a repeated, sometimes empty column; first page, then
// each next page), and the timetable look-up opening on a day of 2,000 departures with their
// drivers' names. The generated fleet is kept between runs.
namespace bench_consulta {

// Opens the database of `conexao` (created by `recria` and filled first when it lacks the fleet),
// measures, and closes the connection.
void mede(const QString& protocolo, const db::ConnectionSettings& conexao, const std::function<void()>& recria);

}  // namespace bench_consulta
