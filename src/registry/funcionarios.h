#pragma once
#include "common/db/listagem.h"
#include "common/registro_vinculado.h"
#include <QString>
#include <optional>

// Employees of the bus operation (FREFUNCI): one row per code, unique across the companies of
// the database, each row naming the company the employee belongs to. Functions (FOLFUNCA, per
// company) and conditions (FOLCONDI) belong to the payroll module and are only read here; so is
// the fleet (MANCARRO).
namespace funcionarios {

inline const QString tabela = QStringLiteral("FREFUNCI");
inline constexpr int largura_codigo = 6;
inline constexpr int largura_centro_custo = 7;
// Function group of the drivers.
inline constexpr int grupo_motoristas = 2;
// Condition of the vehicles in service.
inline const QString veiculo_ativo = QStringLiteral("A");

// The name of the employee with this code; nothing when there is none.
std::optional<QString> nome(const QString& codigo);
// The company of the employee with this code; nothing when there is none.
std::optional<QString> empresa_do_funcionario(const QString& codigo);
// Description of an employment condition.
std::optional<QString> condicao(const QString& codigo);
// Description of a job function as the given company registers it.
std::optional<QString> funcao(const QString& empresa, const QString& codigo);
// What an inclusion writes beyond the form's fields: the company and the payroll module's fixed values.
vinculo::Valores extras_inclusao(const QString& empresa);

// Employees of every company with the description of their function as their own company
// registers it; only those whose function is of `grupo` when one is given.
db::Listagem consulta(std::optional<int> grupo = std::nullopt);
// The vehicles of a company in a condition, sortable by every column shown.
db::Listagem consulta_veiculos(const QString& empresa, const QString& condicao);

}  // namespace funcionarios
