#pragma once
#include "common/money.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

// The generated company's network, built in memory before anything is written: its lines, their
// fare sections with the prices of every tariff validity, and the drivers and buses of each line.
namespace gera {

// Prices of a section for one direction under one validity. TUT is charged on agency tickets only.
struct Precos {
    Money tarifa, seguro, tut, pedagio;
};

struct Secao {
    QString codigo;     // two characters: "01".."99", then a letter and a digit or letter
    QString descricao;
    QString de, ate;    // localities
    int km = 0;
    QString linha;      // allocation line
    bool gratuidade = false;
    // By validity (the order of Rede::vigencias): outward ("I") and return ("V").
    QList<Precos> ida, volta;
    const Precos& precos(int vigencia, bool de_ida) const { return de_ida ? ida[vigencia] : volta[vigencia]; }
};

// How a line runs on a working day: round trips from `primeira`, one every `intervalo` minutes,
// each return leaving `duracao` plus a stop later, and how full its buses are.
struct Linha {
    QString codigo;
    QString descricao;
    bool listada = true;  // L_LIS = 0: the revenue summary gives it a column
    int km = 0;
    int viagens = 0;      // round trips on a working day
    QTime primeira;
    int intervalo = 0;    // minutes
    int duracao = 0;      // minutes
    int lotacao = 0;      // passengers of an average working-day trip
    int agencia = 0;      // per cent of them with tickets bought in advance
    // Indexes into Rede::secoes and how the passengers split among them (weights).
    QList<int> secoes;
    QList<int> pesos;
    QStringList carros;      // one per round trip of the day, in turn
    QStringList motoristas;  // the drivers of the line, two shifts per bus
};

struct Localidade {
    QString codigo, nome;
    bool rodoviaria = false;  // a bus terminal: TUT and boarding fee
};

struct Rede {
    QList<Localidade> localidades;
    QList<Linha> linhas;
    QList<Secao> secoes;
    QList<QDate> vigencias;  // ascending
    // The validity in force on a date: the latest not after it (the first one before them all).
    int vigencia(const QDate& data) const;
};

// The network for `linhas` lines (two sections each) and timetables from `inicio` to `fim`.
Rede monta_rede(int linhas, const QDate& inicio, const QDate& fim);

// Section code number n (1-based).
QString codigo_da_secao(int n);

}  // namespace gera
