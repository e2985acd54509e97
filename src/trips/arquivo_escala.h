#pragma once
#include "trips/escala.h"
#include <QIODevice>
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
    LongaDemais,         // more than maximo_da_linha characters: not a line of this file
};

// Every field lies within the first 49 characters: a line longer than this is refused, and no more
// of it than this is read or shown.
constexpr int maximo_da_linha = 4096;

struct LinhaLida {
    Leitura leitura = Leitura::SemVeiculo;
    Partida partida;  // filled for Leitura::Partida
    QString log;      // the line and its reason, for the rejections the log lists
};

// Reads one line of the file (without its line break) against the date typed in the form.
LinhaLida le_linha_do_arquivo(const QString& linha, const QDate& data_escolhida);

struct ArquivoLido {
    QStringList linhas;
    bool erro = false;  // the file could not be read through
};

// The lines of the file, read once: CR LF, LF or CR end a line; a break at the very end starts no
// further line. Each line is decoded on its own (escala::decodifica); one longer than
// maximo_da_linha characters keeps only its first maximo_da_linha + 1, enough to be refused.
ArquivoLido le_arquivo(QIODevice& arquivo);

}  // namespace escala
