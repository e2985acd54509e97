#pragma once
#include "common/session.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include <QObject>
#include <memory>

// Base of a test class that works on a database: before each test function a fresh database with
// the schema, the scripted message service and the session on company "001"; after it, all gone.
// A derived class puts its starting rows in prepara() and reads the messages through mensagens().
class TesteBanco : public QObject {
    Q_OBJECT
protected:
    // The starting rows of every test function (runs after the database is ready).
    virtual void prepara() {}
    ScriptedMessages& mensagens() { return *mensagens_; }
    TestDatabase& banco() { return *banco_; }

protected slots:
    void init()
    {
        banco_ = std::make_unique<TestDatabase>();
        mensagens_ = std::make_unique<ScriptedMessages>();
        Session::current().cod_empresa = QStringLiteral("001");
        Session::current().retorno_consulta.clear();
        prepara();
    }
    void cleanup()
    {
        mensagens_.reset();
        banco_.reset();
    }

private:
    std::unique_ptr<TestDatabase> banco_;
    std::unique_ptr<ScriptedMessages> mensagens_;
};
