#pragma once
#include "common/db/listagem.h"
#include "common/money.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The cash shortfall or surplus found for a ticket clerk on a day (BIL_DIF_BILHETEIRO), kept
// against the clerk's payroll registration (FOLFUNCI). A difference stays listed and printed when
// its registration later leaves the payroll: the money was counted, so it is shown without a name.
namespace dif_bilheteiro {

inline const QString tabela = QStringLiteral("BIL_DIF_BILHETEIRO");
inline constexpr int largura_matricula = 6;

// The clerk's name on the payroll; nothing when the registration is not there.
std::optional<QString> nome_na_folha(const QString& matricula);
// The clerk of the entry form: the payroll name; a registration gone from the payroll that still
// has a difference stored for that company and day is accepted with an empty name, so that the
// stored amount can be corrected or removed; nothing otherwise.
std::optional<QString> bilheteiro(const QString& empresa, const QDate& data, const QString& matricula);

// The day's differences for the entry form's grid: DB_BIL, FP_NOM, DB_VLR, DB_OBS by registration.
db::Listagem consulta_do_dia(const QString& empresa, const QDate& data);

// The report's rows: a period, and registrations from/to when given.
struct Filtro {
    QString empresa;
    QDate inicio, fim;
    QString bil1, bil2;
};
struct Diferenca {
    QDate data;
    QString matricula;
    QString nome;  // empty when the registration left the payroll
    Money valor;
    QString observacao;
};
// By registration, then date.
QList<Diferenca> diferencas(const Filtro& filtro);

}  // namespace dif_bilheteiro
