#pragma once
#include "common/db/listagem.h"
#include "registry/membros.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// Sections associated with lines (BILASSOL), by line and section code only: an association holds
// for every company that has the line and for every tariff validity.
namespace linha_secao {

// The associations (line, section) and where the sections are described, per validity.
inline const membros::Tabela associacoes{QStringLiteral("BILASSOL"), QStringLiteral("AL_LIN"), QStringLiteral("AL_SEC")};
inline const membros::Descricoes descricoes_das_secoes{QStringLiteral("BILSECAO"), QStringLiteral("S_COD"),
                                                       QStringLiteral("S_DAT")};
// The code and description of the sections associated with a line under a validity, by code
// (the "Tarifas" grid of cad_linhas).
db::Listagem secoes_associadas(const QString& linha, const QDate& vigencia);
// Every association under a validity with the line's and the section's names, the line's as
// the company `empresa` registers it, for the look-up con_ass_linha_secao.
db::Listagem consulta_associacoes(const QString& empresa, const QDate& vigencia);

// The description of a line of any company, the given company's when it has the line; nothing
// when no company has it.
std::optional<QString> descricao_linha(const QString& codigo, const QString& empresa_preferida);

}  // namespace linha_secao
