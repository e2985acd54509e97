#pragma once
#include "common/db/listagem.h"
#include <QDate>
#include <QList>
#include <QStringList>
#include <optional>

// Fare sections are kept once per tariff validity date (S_DAT of BILSECAO); these are the reads
// that several forms share.
namespace secoes {

// The 18 price columns of BILSECAO in table order: agency outbound and return, then in transit.
const QStringList& colunas_de_preco();

// The latest validity date, the one in force from now on; invalid when no section exists.
QDate ultima_vigencia();
// Every validity date, oldest first.
QList<QDate> vigencias();

inline const QString tabela = QStringLiteral("BILSECAO");

// The allocation line and the free-fare mark belong to the section in every validity.
void leva_alocacao(const QString& codigo, const QString& linha, const QString& gratuidade);

// The name of a locality (RECLOCAL); nothing when there is no such code.
std::optional<QString> localidade(const QString& codigo);

// The sections of a validity (none when the date is empty), for the look-up con_secoes.
db::Listagem consulta(const QDate& vigencia);

}  // namespace secoes
