#pragma once
#include "common/db/database.h"
#include <QString>
#include <QVariantList>

// Another workstation on the test's database: a second connection of its own, opened as the
// program opens its connection. Create, use and destroy it in one thread (a connection belongs
// to the thread that opened it). Every call answers the server's error text, empty when it ran.
class OutraEstacao {
public:
    explicit OutraEstacao(const db::ConnectionSettings& settings);
    ~OutraEstacao();
    OutraEstacao(const OutraEstacao&) = delete;
    OutraEstacao& operator=(const OutraEstacao&) = delete;

    QString erro_ao_abrir() const { return erro_; }
    // A write transaction, queued behind other writers as the program's are.
    QString inicia();
    QString executa(const QString& sql, const QVariantList& parametros = {});
    QString confirma();
    // The same lock db::serializa takes for `nome` (the row that makes workstations queue).
    QString serializa(const QString& nome);

    // One statement run and committed at once by another workstation, from the calling thread.
    static QString executa_e_confirma(const db::ConnectionSettings& settings, const QString& sql,
                                      const QVariantList& parametros = {});

private:
    QString nome_;
    db::Protocol protocolo_ = db::Protocol::SQLite;
    QString erro_;
};
