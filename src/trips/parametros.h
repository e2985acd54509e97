#pragma once
#include "common/cofre.h"
#include <QList>
#include <QString>
#include <optional>

// The company's parameter row (BILPARAM, one row per company): the rules of its checks and the
// statements beyond the fields bound to the form.
namespace parametros {

inline const QString tabela = QStringLiteral("BILPARAM");

// P_BLOQ: one character per lockable account row of the daily ticket-office summary ("S" locked),
// then "N" up to the column's width.
constexpr int contas_bloqueaveis = 12;
constexpr int tamanho_bloqueios = 20;
QString bloqueios(const QList<bool>& marcados);
bool bloqueado(const QString& p_bloq, int posicao);  // 1-based
// The stored P_BLOQ of the company, empty when it has no row.
QString le_bloqueios(const QString& empresa);
void grava_bloqueios(const QString& empresa, const QString& p_bloq);

// The options of the sales-movement import: the flags P_OP1..P_OP3 and the ticket-office series
// P_SER_A, read only when that series exists in BILTALAO (nothing otherwise: the import refuses).
struct OpcoesImportacao {
    bool op1 = false, op2 = false, op3 = false;
    QString serie;
};
std::optional<OpcoesImportacao> opcoes_importacao(const QString& empresa);

// The count fields the trip map entry offers: P_D01..P_D07 of the company's row, each "S" or not;
// nothing when the company has no row (the form then keeps every field as designed).
struct CamposDoMapa {
    bool passageiros_agencia = true;   // P_D01: `paa`
    bool bilhetes_agencia = true;      // P_D02: `bil_a`, `ser_a`; the agency tickets' page first
    bool secao_agencia = true;         // P_D03: `sec_a`
    bool passageiros_transito = true;  // P_D04: `pat`
    bool faixas_transito = true;       // P_D05: `ini_e`, `enc_e`, `ser_e`
    bool secao_transito = true;        // P_D06: `sec_e`
    bool servico = true;               // P_D07: `ser`
};
std::optional<CamposDoMapa> campos_do_mapa(const QString& empresa);

// The safe of the mail password: the key file named by the configuration ([Seguranca] Chave),
// by default bilheteria.key beside the configuration file.
Cofre cofre();

}  // namespace parametros

