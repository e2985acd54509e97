#pragma once
#include "common/money.h"
#include "reports/seguros.h"
#include <QDate>
#include <QList>
#include <QString>
#include <array>

// The monthly revenue summary: per day with trip maps, the revenue of each of the company's first
// ten listed lines, the insurance and terminal-fee parts, and the net total; the period's totals.
namespace resumo_mensal {

inline constexpr int colunas_de_linhas = 10;
using PorLinha = std::array<Money, colunas_de_linhas>;

struct Filtro {
    QString empresa;
    QDate inicio, fim;
    QString linha_inicial, linha_final;  // blank: no limit
};

// A line column of the report: the line's code and description.
struct Coluna {
    QString codigo;
    QString descricao;
};

struct Dia {
    QDate data;
    PorLinha linhas{};  // revenue of the line in each column (agency and in transit)
    Money seguro;
    Money tut;
    // The lines' revenue less insurance and terminal fee.
    Money total() const;
};

struct Resumo {
    QList<Coluna> colunas;  // at most colunas_de_linhas
    QList<Dia> dias;        // every day of the period with maps, of any line
    PorLinha total_linhas{};
    Money total_seguro;
    Money total_tut;
    Money total() const;
};

// The first ten listed lines of the company within the filter's range, by code.
QList<Coluna> colunas(const Filtro& filtro);

// The whole summary. With an insurance table in use (two lines or more) the insurance comes from
// it (value per passenger of the map row's section and direction); otherwise from the maps.
Resumo calcula(const Filtro& filtro, const seguros::Tabela& tabela);

}  // namespace resumo_mensal
