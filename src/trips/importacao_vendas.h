#pragma once
#include "trips/movimento_vendas.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

// The check of a whole sales-movement file for one sales date: every line judged, counted and
// either listed (accepted) or logged (rejected). Reads the file only; writes nothing anywhere.
namespace vendas {

struct Contadores {
    int lidos = 0;
    int aceitos = 0;
    int rejeitados = 0;
    int canceladas = 0;
    int outras_datas = 0;
};

struct Resultado {
    Contadores contadores;
    QStringList movimento;   // the accepted sales as list lines, by trip date, then by text
    QStringList rejeitados;  // "<Reg n> " and the reason, n being the line's number in the file
    QString erro;            // why the file could not be read through; empty when it was
};

// Told once with nothing read when the number of lines is known, then after every line.
using Progresso = std::function<void(const Contadores& ate_agora, int total)>;

// Counts the lines first (the progress maximum), then judges them one by one. A file that cannot
// be opened or read ends the run with "Erro lendo arquivo (ROTINA 1)" (counting) or "(ROTINA 2)"
// (judging) and its name, keeping what was judged so far.
Resultado processa_arquivo(const QString& caminho, const QDate& competencia, const Progresso& progresso = {});

// An accepted sale as the list shows it: trip date, time, line, the agency left-justified in five,
// then the five amounts right-aligned in six with two decimals, two blanks between each.
QString linha_do_movimento(const Venda& venda);
// The headings over those columns, in the same fixed pitch.
QString cabecalho_do_movimento();

}  // namespace vendas
