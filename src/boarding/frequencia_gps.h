#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// Drivers' and vehicles' attendance from the trips the fleet-tracking system detects. That system
// writes them into DRH_PontoI, a table outside this program (never created by it): the fleet
// number, the driver's number, the line, the start and the real arrival. The records are read
// with one plain statement on every server; their numbers are turned into this system's codes
// here and the company's vehicles, employees and lines looked up once per code.
namespace frequencia_gps {

inline const QString tabela = QStringLiteral("DRH_PontoI");

// The vehicle code of a fleet number: without trailing blanks and its first character ("9123" ->
// "123").
QString codigo_do_carro(const QString& frota);
// The employee code of a driver number, compared as a whole number (" 123" -> "000123"); empty
// when it is not one.
QString codigo_do_motorista(const QString& numero);
// The line code of a tracking line: "0" before it ("12" -> "012").
QString codigo_da_linha(const QString& linha);
// The time between two instants, whichever is earlier, as hours (as many as it takes), minutes
// and seconds: 1 day and 2 hours is "26:00:00". Empty when either is missing.
QString carga_horaria(const QDateTime& saida, const QDateTime& chegada);

struct Filtro {
    QString empresa;
    QDate data1, data2;                              // of the start; null: no limit
    QString carro1, carro2, motorista1, motorista2;  // codes; empty: no limit
};

struct Registro {
    QString linha, descricao;  // empty when the line is not the company's
    QString carro, placa;      // empty when no vehicle in service of the company has the code
    QString motorista, nome;   // empty when no employee of the company has the number
    int numero_motorista = 0;  // as the tracking system wrote it (the order within a line)
    QDateTime saida, chegada;
};

// True when the tracking system's table exists in the database.
bool tabela_existe();
// The message of a database without it.
QString mensagem_tabela_ausente();
// The records in the filter, by line description (a record of no known line first), driver
// number and start.
QList<Registro> registros(const Filtro& filtro);

}  // namespace frequencia_gps
