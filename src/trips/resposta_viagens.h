#pragma once
#include "trips/escala.h"
#include <QStringList>
#include <optional>

// The reply of the fleet-tracking service's ViagensRealizadasCSV: a run of fields, each ended by
// ";", 16 fields per trip record, the first record a header. Double quotes inside fields are
// ignored and each field is read up to 19 characters, the remark up to 30.
// Fields used (1-based in a record): 2 date and time "dd/mm/yyyy hh:mm...", 3 line number,
// 4 vehicle (characters 2-4 are the code), 5 direction ("1" outward, else return), 13 driver's
// six-character code, 16 remark.
namespace escala {

constexpr int campos_por_registro = 16;
constexpr int largura_do_campo = 19;
constexpr int largura_da_observacao = 30;

struct RespostaLida {
    // Every record after the header, its fields joined by ";" with no ";" at the end. Records
    // with every field empty are left out; text after the last ";" ends no field and is not read.
    QStringList linhas;
    // The fields of a last record cut short (fewer than 16), joined the same way: not a record,
    // so neither shown nor read; empty when the reply ends with a whole record.
    QString incompleto;
};
RespostaLida le_resposta(const QString& resposta);

// The lines shown for the reply (RespostaLida::linhas).
QStringList linhas_da_resposta(const QString& resposta);

// The departure of one of those lines (kind "1", normal); nothing when the line does not hold
// 16 fields or its date, time, line number or driver's code cannot be read.
std::optional<Partida> le_linha_da_resposta(const QString& linha);

}  // namespace escala
