#pragma once
#include "common/money.h"
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Rows for a test's starting data, written by column name.
namespace fixture {

// A row with the given columns; every other column gets an empty text, zero or a null date.
// Money goes in as dinheiro(...), so that it reaches the server as the program binds it.
void insere(const QString& tabela, const QVariantMap& valores);
QVariant dinheiro(const Money& valor);
QVariant dinheiro(const char* texto);  // "12.5"

// A line of a company (RECLINHA) and a section of a tariff validity (BILSECAO), the rest neutral.
void linha(const QString& empresa, const QString& codigo, const QString& descricao);
void secao(const QDate& vigencia, const QString& codigo, const QString& descricao);

}  // namespace fixture
