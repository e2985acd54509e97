#pragma once
#include "common/db/listagem.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// Sections associated with lines (BILASSOL), by line and section code only: an association holds
// for every company that has the line and for every tariff validity.
namespace linha_secao {

// The sections of a validity: parameter the date (the form leaves out the associated ones).
QString secoes_da_vigencia();
// The sections associated with a line under a validity: parameters the date and the line.
QString secoes_associadas();
// The same, by section code (the "Tarifas" grid of cad_linhas).
QString secoes_associadas_por_codigo();
// Every association under a validity with the line's and the section's names, the line's as
// the company `empresa` registers it, for the look-up con_ass_linha_secao.
db::Listagem consulta_associacoes(const QString& empresa, const QDate& vigencia);

// The description of a line of any company, the given company's when it has the line; nothing
// when no company has it.
std::optional<QString> descricao_linha(const QString& codigo, const QString& empresa_preferida);

}  // namespace linha_secao
