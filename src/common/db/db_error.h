#pragma once
#include <QByteArray>
#include <QString>
#include <exception>
#include <functional>

namespace db {

// A statement the server rejected; `text` is the server's own error text shown to the user.
class DbError : public std::exception {
public:
    DbError(QString text, QString statement = {})
        : text_(std::move(text)), statement_(std::move(statement)), what_(text_.toUtf8()) {}
    const QString& text() const { return text_; }
    const QString& statement() const { return statement_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    QString text_;
    QString statement_;
    QByteArray what_;
};

// Runs a handler's database work; a DbError ends it with the server's text in an error box.
// Returns false when it failed. Event handlers call this: exceptions must not cross Qt's event loop.
bool protegido(const std::function<void()>& work);

}  // namespace db
