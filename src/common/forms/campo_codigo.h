#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QToolButton;
class QWidget;
class TTextEdit;

// A code that refers to another table: the code field, optionally its look-up button (hint
// "Consulta <coisas>", handing the choice back through a letter) and a panel with the
// description read from that table. On exit an unknown code shows the form's message, is
// cleared and keeps the focus.
class CampoCodigo : public QObject {
    Q_OBJECT
public:
    struct Definicao {
        QString nome{};         // object name of the code field
        int largura = 0;        // characters, zero-padded
        int tag = 0;            // TTextEdit's Tag: 0 digits only, > 0 any character
        bool preenche = true;   // zeros added on the left; off: the code as typed
        // The description of a code, nothing when it does not exist (a data unit's look-up).
        // Without it every code is accepted.
        std::function<std::optional<QString>(const QString& codigo)> procura{};
        QString mensagem{};     // shown when the code does not exist
        bool aviso = false;     // the message with the warning icon
        QString nome_descricao{}; // object name of the description panel; empty: none
        QString consulta{};       // look-up form opened by the button; empty: no button
        QString coisas{};         // "Linhas": the button's hint is "Consulta Linhas"
        // Hand-back letter of the look-up. Empty: the field asks the look-up for the chosen code
        // when it closes, puts it in, runs its exit and moves on (a code longer than the field is
        // refused, never cut).
        QString letra = QStringLiteral("A");
        QString nome_botao = QStringLiteral("ajuda");  // object name of the button
    };

    CampoCodigo(const Definicao& definicao, QWidget* pai);

    TTextEdit* campo() const { return campo_; }
    QToolButton* botao() const { return botao_; }
    QLabel* descricao() const { return descricao_; }

    // The check of the exit: true when the code is empty or exists (its description shown), or
    // is the stored one the form read (shown as it is even when no longer found); false after
    // the message, with the field cleared and the focus coming back to it. A database error
    // keeps the code for a retry and also answers false.
    bool confirma();

private:
    // The look-up opened with an empty letter: its choice goes into the field.
    void escolhe_na_consulta();

signals:
    // The code was confirmed and exists (or is empty): the form's own rule may follow.
    void confirmado();

private:
    Definicao def_;
    TTextEdit* campo_ = nullptr;
    QToolButton* botao_ = nullptr;
    QLabel* descricao_ = nullptr;
};
