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
public:
    // With a model, each test function starts on a copy of its rows instead of the bare schema.
    explicit TesteBanco(TestDatabase::Modelo modelo = {}) : modelo_(std::move(modelo)) {}

protected:
    // The starting rows of every test function (runs after the database is ready).
    virtual void prepara() {}
    ScriptedMessages& mensagens() { return *mensagens_; }
    TestDatabase& banco() { return *banco_; }
    // Replaces this test function's database by a copy of `modelo` (for the functions of a class
    // that do not all start from the same rows).
    void recomeca_de(const TestDatabase::Modelo& modelo)
    {
        banco_.reset();
        banco_ = std::make_unique<TestDatabase>(modelo);
    }

protected slots:
    void init()
    {
        banco_ = modelo_.nome.isEmpty() ? std::make_unique<TestDatabase>() : std::make_unique<TestDatabase>(modelo_);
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
    TestDatabase::Modelo modelo_;
    std::unique_ptr<TestDatabase> banco_;
    std::unique_ptr<ScriptedMessages> mensagens_;
};
