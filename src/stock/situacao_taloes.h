#pragma once
#include "common/db/listagem.h"
#include "common/money.h"
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// What the books of the ledger show in the situation and permanence look-ups: the counts of each
// book, the days it has been with its holder, and the listings those look-ups read.
namespace situacao_taloes {

// Figures of one book, over its own quantity of tickets (B_QTD): a book keeps the quantity it was
// entered with even when its series later changes its tickets per book.
struct Figuras {
    int vendidos = 0;
    int cancelados = 0;
    int saldo = 0;
    // (sold + cancelled) / quantity x 100, cut at four decimals; zero for a book of no tickets.
    Money percentual;
};
Figuras figuras(const QString& pas, int quantidade);

// The drawn cells: at most five characters; a count below 1 is one blank; the percentage with
// one decimal, blank while nothing of the book was used.
QString texto_contagem(int n);
QString texto_percentual(const Figuras& f);

// Whole calendar days from the last transfer to `hoje`; empty for a book never transferred.
// Every day count of these look-ups comes from one clock, the workstation's (the caller passes
// its date), so that the figures do not depend on which server is behind.
std::optional<int> dias_desde(const QDateTime& movimento, const QDate& hoje);
// The day count as the grid draws it (blank when there is none).
QString texto_dias(const QDateTime& movimento, const QDate& hoje);

// The books of one series and holder kind, optionally of one holder.
struct Filtro {
    QString empresa;
    QString serie;
    QChar portador;
    QString codigo_portador;  // blank: every holder of the kind
};
// con_situacoes: sorted by "PORTADOR", "DESDE", "INICIANTE" or "ENCERRANTE".
db::Listagem situacoes(const Filtro& f);
// con_tempo: with the holder's name (NOME); `dias` above 0 keeps only books held at least that
// many whole days on `hoje` (a book never transferred is left out).
db::Listagem permanencia(const Filtro& f, int dias, const QDate& hoje);

// The trip-map ranges that sold tickets of a book: same series, same holder, inside its numbers.
struct Talao {
    QString empresa;
    QString serie;
    QChar portador;
    QString codigo_portador;
    int primeiro = 0;
    int ultimo = 0;
};
db::Listagem passagens_vendidas(const Talao& t);

// Name of the holder of the kind and code (ticket office, agency or employee); empty when unknown.
std::optional<QString> nome_do_portador(QChar portador, const QString& codigo);

}  // namespace situacao_taloes
