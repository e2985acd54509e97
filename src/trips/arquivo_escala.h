#pragma once
#include "trips/escala.h"
#include <QStringList>

// The timetable import file: one departure per line, fixed positions (1-based):
//   4-13 trip date "dd/mm/yyyy"   14-17 driver   22-26 time "hh:mm"   37-39 line
//   40-47 vehicle field (43-45 the vehicle code)   48 "1" normal, else extra   49 "V" return, else outward
namespace escala {

// What became of one line of the file.
enum class Leitura {
    Partida,             // a departure of the chosen date
    SemVeiculo,          // positions 40-47 blank: not a departure, skipped
    DataIncoerente,      // the date is not a date
    OutraData,           // a departure of another date
    HoraNaoReconhecida,  // the time is not "hh:mm"
};

struct LinhaLida {
    Leitura leitura = Leitura::SemVeiculo;
    Partida partida;  // filled for Leitura::Partida
    QString log;      // the line and its reason, for the rejections the log lists
};

// Reads one line of the file (without its line break) against the date typed in the form.
LinhaLida le_linha_do_arquivo(const QString& linha, const QDate& data_escolhida);

// The lines of the file's text: CR LF, LF or CR end a line; a break at the very end starts no
// further line.
QStringList linhas_do_arquivo(const QString& texto);

}  // namespace escala
