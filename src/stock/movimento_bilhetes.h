#pragma once
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The ticket movement ledger (BILBILHE): one row per ticket book, the situation of each ticket
// kept as one character of B_PAS. Every form that reads or changes a ticket's situation goes
// through here; none of them touches the B_PAS text itself.
namespace bilhetes {

// Only the first 100 tickets of a book have a situation.
constexpr int posicoes_no_talao = 100;

// Holder kinds of a book (B_SIT), in the order of the forms' drop-down lists.
struct Portador {
    QChar codigo;
    QString legenda;
};
const QList<Portador>& portadores();
// The holder kind of a list index, or a null QChar when the index is outside the list.
QChar codigo_do_portador(int indice);
// The list index of a holder kind code, or -1.
int indice_do_portador(QChar codigo);

// Situations of a single ticket (characters of B_PAS).
namespace situacao {
constexpr QChar disponivel = u'E';
constexpr QChar vendido = u'V';
constexpr QChar cancelado = u'C';
constexpr QChar baixado = u'B';
constexpr QChar suspenso = u'S';
}
struct SituacaoBilhete {
    QChar codigo;
    QString legenda;
    unsigned cor;  // 0xRRGGBB painted by the write-off form
};
const QList<SituacaoBilhete>& situacoes();

// First ticket number of the book holding ticket `numero`, for books of `por_talao` tickets.
int primeiro_do_talao(int numero, int por_talao);
// True when `numero` opens a book.
bool abre_talao(int numero, int por_talao);
// 1-based position of ticket `numero` in the B_PAS of the book starting at `primeiro`.
int posicao(int numero, int primeiro);
// B_PAS of a book just entered into stock: every ticket available.
QString pas_inicial(int por_talao);
// The situation of ticket `numero`, or a null QChar for a ticket without one (beyond the 100th
// or beyond the stored text).
QChar situacao_do_bilhete(const QString& pas, int primeiro, int numero);
// B_PAS with tickets `de` to `ate` of the book starting at `primeiro` set to `nova`; tickets
// beyond the 100th are left out. A text shorter than a marked position is filled with blanks
// (no situation) up to it.
QString marca(const QString& pas, int primeiro, int de, int ate, QChar nova);

struct Contagem {
    int vendidos = 0;
    int cancelados = 0;
    int saldo = 0;
};
// Sold and cancelled among the first `por_talao` positions; the balance is what is left of `quantidade`.
Contagem conta(const QString& pas, int por_talao, int quantidade);

// One row of BILBILHE.
struct Talao {
    QString empresa;
    QString documento;
    QString serie;
    int primeiro = 0;
    int ultimo = 0;
    int quantidade = 0;
    QDate data;
    QChar portador;
    QString codigo_portador;
    QDateTime movimento;
    QString pas;
};

// Reads the book (company, series, first number); empty when there is none.
std::optional<Talao> le_talao(const QString& empresa, const QString& serie, int primeiro);

// A change of situation of tickets `de` to `ate`, all in one book.
struct Marcacao {
    QString empresa;
    QString serie;
    int por_talao = 0;
    int de = 0;
    int ate = 0;
    QChar nova;
    // The situations the tickets must have now (e.g. only available ones may be sold); empty: any.
    QString exigidas;
    // The holder the book must be with (kind and code); a null kind: any holder.
    QChar portador;
    QString codigo_portador;
};

// Why a marking was refused.
enum class Motivo { Nenhum, FaixaInvalida, TalaoAusente, OutroPortador, SituacaoDiferente };
struct Resultado {
    Motivo motivo = Motivo::Nenhum;
    int numero = 0;  // the first ticket found in another situation (SituacaoDiferente)
    QChar situacao;  // its situation
    bool ok() const { return motivo == Motivo::Nenhum; }
};

// Writes the marking inside the caller's db::Transaction. The book's row is locked while it is
// read, and the text is written back only over the text that was read, so another
// workstation's marks in the same book are never lost; a ticket that another workstation sold
// meanwhile is seen as SituacaoDiferente. Throws DbError on a database failure.
Resultado marca_no_razao(const Marcacao& m);

// Tickets `de` to `ate` of a book.
struct Trecho {
    int de = 0;
    int ate = 0;
};
// Several stretches of one book changed at once: the book is read and written once however many
// stretches fall in it (a trip map's ranges, a range crossing into the next book).
struct MarcacaoDoTalao {
    QString empresa;
    QString serie;
    int por_talao = 0;
    QList<Trecho> trechos;  // all in the same book; any order
    QChar nova;
    QString exigidas;
    QChar portador;
    QString codigo_portador;
};
// As marca_no_razao, for every stretch: either all are marked or none. A refusal names the
// lowest ticket concerned (the first stretch's first ticket for a missing book or another
// holder). FaixaInvalida when there is no stretch, a stretch is reversed or leaves the book.
Resultado marca_talao_no_razao(const MarcacaoDoTalao& m);

// ---- Stock entries: books brought into stock under one AIDF, and taken out again as a whole ----

// Whole books of `por_talao` tickets from ticket `primeiro` to ticket `ultimo`, entered into stock
// under the AIDF `documento` on `data`.
struct EntradaEmEstoque {
    QString empresa;
    QString documento;
    QString serie;
    QDate data;
    int primeiro = 0;
    int ultimo = 0;
    int por_talao = 0;
};
// Writes one row per book (in stock, no holder, every ticket available) with multi-row inserts
// prepared once, inside the caller's db::Transaction; returns the books written. A book already
// stored makes the server refuse the key and the DbError ends the caller's operation: all or
// nothing. Throws DbError.
int insere_entrada(const EntradaEmEstoque& e);

// The books of the entry (company, AIDF, series) by first number; empty when there is none.
QList<Talao> taloes_da_entrada(const QString& empresa, const QString& documento, const QString& serie);

// The stored book of the series with the lowest first number among those sharing a ticket with
// `de` to `ate`, whatever number it starts at; empty when the range is free.
std::optional<Talao> talao_na_faixa(const QString& empresa, const QString& serie, int de, int ate);

// A book that nothing has used yet: in stock and every ticket that has a situation available.
bool intacto(const Talao& t);

enum class Remocao { Removida, Ausente, Usada };
// Deletes every book of the entry inside the caller's db::Transaction, only when every one is
// intact; its rows are locked while they are read, so that a transfer or a sale of another
// workstation either comes first (Usada) or waits. Throws DbError.
Remocao remove_entrada(const QString& empresa, const QString& documento, const QString& serie);

}  // namespace bilhetes
