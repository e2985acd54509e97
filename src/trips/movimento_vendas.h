#pragma once
#include "common/money.h"
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <optional>

// One line of the sales-movement file exported by the ticket-sales system: fixed positions, one
// sale per line. Judging a line needs nothing but the line and the sales date being imported
// (no database), so the reader can be fed any text on its own.
namespace vendas {

// A sale that passed every check.
struct Venda {
    int servico = 0;
    QDate data_viagem;
    QString hora;    // "hh:mm"
    QString linha;   // as written, three characters
    int agencia = 0;
    int bilhete = 0;
    Money tarifa, taxa, seguro, pedagio, outros;
    QString carro;   // trimmed
};

enum class Situacao {
    Aceita,
    Rejeitada,   // `motivo` tells why
    Cancelada,   // "C" at position 77, sold on the competence date
    OutraData,   // sold on another date than the competence: skipped
};

struct Registro {
    Situacao situacao = Situacao::Rejeitada;
    QString motivo;  // the log text of a rejection, without the record number
    Venda venda;     // filled when accepted
};

// Judges one line (a trailing CR or LF is ignored; a line shorter than a field reads as blanks
// there). The checks run in this order, the first failing one deciding: sale date valid; sale
// date equal to `competencia` (else OutraData); trip date valid; trip time valid; cancelled;
// service number; then the agency, the ticket number and the five amounts.
Registro le_registro(const QString& linha, const QDate& competencia);

}  // namespace vendas
