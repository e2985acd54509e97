#pragma once
#include "common/db/database.h"
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// A second workstation on the same database: its own connection, opened in the thread that
// creates the object (a connection may only be used by that thread). Statements return the
// server's error text, empty on success, so a test can run it from another thread and compare.
class OutraEstacao {
public:
    OutraEstacao(const db::ConnectionSettings& settings, const QString& nome);
    ~OutraEstacao();

    QString inicia();  // starts a write transaction
    QString executa(const QString& sql, const QVariantList& parametros = {});
    QString confirma();  // commits
    QString desfaz();    // rolls back
    // The first column of the first row (invalid when there is none or on an error).
    QVariant valor(const QString& sql, const QVariantList& parametros = {});
    QString erro_de_abertura() const { return erro_; }

private:
    QString nome_;
    QString protocolo_;
    QString erro_;
};
