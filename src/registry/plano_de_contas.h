#pragma once
#include "common/db/listagem.h"
#include <QString>

// The chart of accounts of the payables module (CPGCONTA), which every company of this system posts
// to under the company "001", and whose banks (CPGBANCO) are kept under the same company.
namespace plano_de_contas {

inline const QString empresa = QStringLiteral("001");

// Why an account typed in an account field is refused, in the system's words; empty when it is
// accepted. Receipt fields need the account only; expense fields (`despesa`) also need an account
// that takes postings (not a grouping "..00") and moves the bank balance (C_SN "0").
QString recusa(const QString& conta, bool despesa);

// Which accounts of the chart a look-up offers: receipts come below the first expense account.
enum class Contas { Todas, Receitas, Despesas };
inline const QString primeira_despesa = QStringLiteral("5000");
// The accounts of the kind given, for the look-up con_contas.
db::Listagem consulta(Contas contas);

}  // namespace plano_de_contas
