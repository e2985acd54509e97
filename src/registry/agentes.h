#pragma once
#include "common/db/listagem.h"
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


// Any stored type other than a ticket office is an agency.
inline QString tipo_lido(const QString& guardado) { return guardado.trimmed() == bilheteria ? bilheteria : agencia; }

// The outcome of checking a code typed into a field: the description to show when accepted, or
// the message that rejects it.
struct Verificacao {
    QString descricao{};
    QString recusa{};
    bool aceita() const { return recusa.isEmpty(); }
};

// A bank (CPGBANCO of the chart's company) that the company `empresa` may use.
Verificacao verifica_banco(const QString& banco, const QString& empresa);
// Whether a user (USUARIOS) has this code; the code is compared blank-padded as it is kept.
bool usuario_existe(const QString& codigo);

// The points of sale of one type ("B" or "A"), for the look-up con_agentes.
db::Listagem consulta(const QString& tipo);

}  // namespace agentes
