#pragma once
#include "common/db/listagem.h"
#include "stock/movimento_bilhetes.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// Stock entries: the books of one printing (AIDF) of a series brought into stock by range, shown
// again by their key (company, AIDF, series) and deleted as a whole while nothing of them is used.
// The ledger rows are written and removed by the ledger unit; here are the entry's rules.
namespace entradas {

struct Chave {
    QString empresa;
    QString documento;  // AIDF number, upper case
    QString serie;
};

// A book as the entry's grid shows it.
struct Livro {
    int primeiro = 0;
    int ultimo = 0;
    int quantidade = 0;
    QDate data;
    QString situacao;  // "    Estoque" while the book is in stock, else empty
};
inline const QString em_estoque = QStringLiteral("    Estoque");

inline const QString mensagem_intervalo = QStringLiteral("Intervalo dos Talões incoerente !");
QString mensagem_grupos(int por_talao);
// A range that does not start a book: its books would lie across the books the ledger finds for
// a ticket number (first ticket (n - 1) / q * q + 1).
QString mensagem_inicio(int inicio, int por_talao);
QString mensagem_sobreposta(const QString& documento);
inline const QString mensagem_fora_do_estoque = QStringLiteral("Numeração Total ou Parcial não encontra-se em Estoque");

// The books of a new entry from ticket `inicio` to ticket `fim`, or the message that refuses the range.
struct Divisao {
    QList<Livro> livros;
    QString recusa;
};
Divisao divide(int inicio, int fim, int por_talao, const QDate& data);

// The books of the stored entry, by first number; empty when the key has none.
QList<Livro> le(const Chave& chave);

// The refusal of a new entry over a range some stored book of the series holds, however its
// books are numbered; nothing when the range is free.
std::optional<QString> sobreposicao(const Chave& chave, int inicio, int fim);

// Brings the books into stock in one transaction (range and overlap checked again inside it);
// the refusal when it wrote nothing. Throws db::DbError.
std::optional<QString> inclui(const Chave& chave, const QDate& data, int inicio, int fim, int por_talao);

// Why the stored entry may not be deleted (a book out of stock, a ticket used); nothing when it may.
std::optional<QString> recusa_da_exclusao(const Chave& chave);

// Deletes the entry in one transaction when every book is in stock and every ticket available;
// the refusal when it deleted nothing. Throws db::DbError.
std::optional<QString> exclui(const Chave& chave);

// One line per entry (AIDF, series, date) of the company: first and last ticket, books.
db::Listagem consulta(const QString& empresa);

}  // namespace entradas
