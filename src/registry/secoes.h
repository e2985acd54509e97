#pragma once
#include <QDate>
#include <QList>
#include <QStringList>

// Fare sections are kept once per tariff validity date (S_DAT of BILSECAO); these are the reads
// that several forms share.
namespace secoes {

// The 18 price columns of BILSECAO in table order: agency outbound and return, then in transit.
const QStringList& colunas_de_preco();

// The latest validity date, the one in force from now on; invalid when no section exists.
QDate ultima_vigencia();
// Every validity date, oldest first.
QList<QDate> vigencias();

}  // namespace secoes
