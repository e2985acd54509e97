#pragma once
#include <QString>
#include <QStringList>

// Settings a manager keeps per company in BILAJUSTES (a table of this program): who may see or
// change what, in place of user numbers and codes written into the forms. Values are lists of
// codes separated by commas or blanks.
namespace ajustes {

// Users who see every ticket office and may remove records entered by others.
inline const QString usuarios_privilegiados = QStringLiteral("usuarios_privilegiados");
// Users who see only the offices of `bilheterias_restritas` in the daily summary.
inline const QString usuarios_restritos = QStringLiteral("usuarios_restritos");
inline const QString bilheterias_restritas = QStringLiteral("bilheterias_restritas");
// Users to whom the field locks of the company's parameters do not apply.
inline const QString usuarios_sem_bloqueio = QStringLiteral("usuarios_sem_bloqueio");

// The stored text of a setting; empty when the company has none.
QString valor(const QString& empresa, const QString& nome);
// The codes of a list setting, trimmed, in the order stored.
QStringList lista(const QString& empresa, const QString& nome);
// True when `codigo` (compared trimmed and without regard to case) is in the list setting.
bool contem(const QString& empresa, const QString& nome, const QString& codigo);
// Stores a setting (creates or replaces it) inside the caller's transaction.
void grava(const QString& empresa, const QString& nome, const QString& valor);

}  // namespace ajustes
