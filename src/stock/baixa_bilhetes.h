#pragma once
#include "stock/movimento_bilhetes.h"
#include <QChar>
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

// Changes of situation of single tickets inside one book (write-off, cancelling, suspension, or
// back to available), each recorded in BILBAIXA. The book's holder never changes here.
namespace baixa_bilhetes {

inline const QString tabela = QStringLiteral("BILBAIXA");
inline constexpr int digitos = 7;

inline const QString mensagem_iniciante = QStringLiteral("Indique o Iniciante do talão corretamente");
inline const QString mensagem_sem_talao = QStringLiteral("Talão de Passagem não existe !");
inline const QString mensagem_incoerente = QStringLiteral("Intervalo dos bilhetes incoerentes");
inline const QString mensagem_fora_do_talao =
    QStringLiteral("Intervalo dos bilhetes não correspondem ao talão referenciado");

// Whose book it is, as the forms say it: the holder kind's caption and, for a person or an
// office, its code ("Funcionário 000123", "Estoque").
QString portador(const bilhetes::Talao& talao);

// Checks the range typed for the book of `por_talao` tickets starting at `primeiro`: the
// message that refuses it, or an empty text.
QString recusa_da_faixa(int primeiro, int por_talao, int de, int ate);

// A movement of tickets `de` to `ate` of the book starting at `talao` to the situation `nova`.
struct Movimento {
    QString empresa;
    QDate data;
    QTime hora;  // clock time of the save, stored as "hh:mm"
    QString serie;
    int por_talao = 0;
    int talao = 0;
    int de = 0;
    int ate = 0;
    QChar nova;
};

// What the save did.
struct Gravacao {
    bilhetes::Resultado razao;
    std::optional<bilhetes::Talao> talao;  // the book as stored after the attempt (to name its holder)
    bool ok() const { return razao.ok(); }
};

// Marks the tickets in the ledger and records the movement, in one transaction (nested in the
// caller's when there is one). A sold ticket is never written off, cancelled or suspended: the
// movement is then refused and nothing is stored. Throws DbError on a database failure.
Gravacao grava(const Movimento& m);

// The refusal of a save in the form's words (empty when it was stored).
QString mensagem_de_recusa(const Movimento& m, const Gravacao& g);

}  // namespace baixa_bilhetes
