#pragma once
#include "common/money.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

// The cash-outflow lines and the occasional-revenue lines of the daily summaries (BILDETALHES),
// listed by account over a period. Accounts are read in the chart of accounts under company "001",
// where every company books, so that the lines of every company find their account.
namespace saida_caixa {

enum class Modo { Saidas = 0, ReceitasEventuais = 1 };

struct DefinicaoDoModo {
    QString legenda;  // the form's caption
    int tipo;         // the line kind (D_TIP)
    QString titulo;   // the report's title
};
const DefinicaoDoModo& definicao(Modo modo);
// The menu's argument: 1 occasional revenue, anything else outflows.
Modo modo_do_argumento(const QVariant& argumento);

// The ticket offices, by code, as "<A_COD>  <A_DES>".
QStringList bilheterias();
// The office code of such an item; empty for "TODAS" or nothing.
QString codigo_da_bilheteria(const QString& item);

struct Filtro {
    QString empresa;
    Modo modo = Modo::Saidas;
    QDate inicio, fim;          // either may be empty: no limit
    QString conta1, conta2;     // either may be empty: no limit
    QString bilheteria;         // empty: every office
};
struct Linha {
    QString conta;
    QString descricao_conta;  // empty when the account is not in the chart
    QDate data;
    int seq = 0;
    QString descricao;
    int quantidade = 0;
    Money valor;
};
// By account, date, sequence and office. The final date takes in the whole day.
QList<Linha> linhas(const Filtro& filtro);

}  // namespace saida_caixa
