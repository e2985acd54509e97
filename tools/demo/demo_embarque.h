#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

// Demonstration boardings at the ticket offices, and the trips the fleet-tracking system would
// have written for the drivers and vehicles of the first company.
namespace demo {

// Inserts inside the caller's transaction. Needs the demo's ticket offices, vehicles and employees.
void preenche_embarques(const QDate& hoje);

// The tracking system's table (DRH_PontoI) lies outside this program, which never creates it: the
// demo and the tests create it, with the columns the attendance report reads, when it is missing.
// Runs its own transaction (Firebird creates a table only at commit), so call it outside one.
void cria_tabela_rastreamento();
// One trip as the tracking system writes it: driver number, fleet number, line, start and arrival.
void registra_viagem_gps(const QString& motorista, const QString& frota, const QString& linha, const QDateTime& saida,
                         const QDateTime& chegada);
// The table and the trips of the fortnight before `hoje`, each in its own transaction.
void preenche_frequencia_gps(const QDate& hoje);

}  // namespace demo
