#pragma once
#include <QString>
#include <optional>

// Points of sale (BILAGENT): ticket offices and agencies, shared by every company of the
// database. These are the reads behind the checks of their registry and the look-up listing.
namespace agentes {

inline const QString tabela = QStringLiteral("BILAGENT");
inline const QString bilheteria = QStringLiteral("B");
inline const QString agencia = QStringLiteral("A");

inline constexpr int largura_codigo = 6;
inline constexpr int largura_nome = 40;
inline constexpr int largura_documento = 20;
inline constexpr int largura_conta = 4;
inline constexpr int largura_banco = 3;
inline constexpr int largura_usuario = 10;
inline constexpr int digitos_srvp = 7;

// The chart of accounts and the banks of the payables module are read under this company.
inline const QString empresa_do_plano = QStringLiteral("001");

// Any stored type other than a ticket office is an agency.
inline QString tipo_lido(const QString& guardado) { return guardado.trimmed() == bilheteria ? bilheteria : agencia; }

// The outcome of checking a code typed into a field: the description to show when accepted, or
// the message that rejects it.
struct Verificacao {
    QString descricao{};
    QString recusa{};
    bool aceita() const { return recusa.isEmpty(); }
};

// An account (four digits, CPGCONTA of the chart's company) for a receipt field or, with
// `despesa`, for an expense field: an expense is booked only on an account that takes entries
// (not a heading ending in "00") and moves the bank balance.
Verificacao verifica_conta(const QString& conta, bool despesa);
// A bank (CPGBANCO of the chart's company) that the company `empresa` may use.
Verificacao verifica_banco(const QString& banco, const QString& empresa);
// The name of the employee (FREFUNCI); nothing when there is no such code.
std::optional<QString> funcionario(const QString& codigo);
// Whether a user (USUARIOS) has this code; the code is compared blank-padded as it is kept.
bool usuario_existe(const QString& codigo);

// Listing of the look-up con_agentes; its one parameter is the type ("B" or "A").
QString listagem_consulta();

}  // namespace agentes
