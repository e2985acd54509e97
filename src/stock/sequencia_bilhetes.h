#pragma once
#include <QChar>
#include <QDateTime>
#include <QString>
#include <memory>

// The utilisation of each ticket of a book and its sequence failures: a ticket used while an
// earlier one of the same book is still available, the sign of a lost or stolen ticket.
namespace bilhetes {

// Tickets printed on each line of the utilisation report.
constexpr int bilhetes_por_linha = 50;

struct Utilizacao {
    // Tickets 1 to 50 and 51 to 100: the situation of each, an available one as a blank, separated
    // by bars. The second line is empty for a book of up to 50 tickets.
    QString linha1;
    QString linha2;
    bool falha = false;
};

// Over the book's own `quantidade` tickets (up to the 100th). A position without a situation
// (beyond the stored text, or blank) counts as available.
Utilizacao utilizacao(const QString& pas, int quantidade);

// Which books the report reads: one series, one holder kind (the six of the ledger and "S"),
// optionally one holder, and the books that hold any ticket between `iniciante` and `encerrante`
// (0: no limit on that side).
struct FiltroSequencia {
    QString empresa;
    QString serie;
    QChar portador;
    QString codigo_portador;  // blank: any holder of the kind
    int iniciante = 0;
    int encerrante = 0;
    bool somente_com_falhas = false;
};

struct LinhaSequencia {
    QChar portador;
    QString codigo_portador;
    QDateTime movimento;
    int primeiro = 0;
    int ultimo = 0;
    int quantidade = 0;
    Utilizacao utilizacao;
};

// The books of the filter in ticket order, read one at a time (a series may hold a million books).
class LeitorDeSequencia {
public:
    explicit LeitorDeSequencia(const FiltroSequencia& filtro);
    ~LeitorDeSequencia();
    // Moves to the next book to print (with the filter's failures rule); false after the last.
    // Throws DbError on a database failure.
    bool proximo();
    const LinhaSequencia& atual() const { return atual_; }

private:
    struct Consulta;
    std::unique_ptr<Consulta> consulta_;
    bool somente_com_falhas_;
    LinhaSequencia atual_;
};

}  // namespace bilhetes
