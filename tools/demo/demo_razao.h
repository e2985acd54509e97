#pragma once
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

// The demo's on-board ticket books. Each driver uses the tickets of his company's on-board series
// in order, book after book, and takes a new pack of books from the stock when his run out. The
// ledger is then written as the stock forms would have left it: the books entered into stock a
// few days before their first handover, each pack transferred to its driver under a receipt
// (BILTRANS), the books not handed over still in stock, every ticket available.
namespace demo {

// Consecutive tickets of one book.
struct Bilhetes {
    int primeiro = 0;
    int ultimo = 0;
    int quantidade() const { return ultimo - primeiro + 1; }
};

class Razao {
public:
    // The series the company's drivers carry on board, its tickets per book and the first ticket
    // of its first book.
    void define_serie(const QString& empresa, const QString& serie, int por_talao, int primeiro_bilhete);
    QString serie(const QString& empresa) const { return series_.value(empresa).serie; }
    int por_talao(const QString& empresa) const { return series_.value(empresa).por_talao; }

    // The driver's next `quantidade` tickets, one stretch per book; a pack is handed over to him
    // at `quando` whenever his books run out.
    QList<Bilhetes> usa(const QString& empresa, const QString& motorista, int quantidade, const QDateTime& quando);
    // Hands a new pack at `quando` to every driver left with less than half a pack, so that the
    // days ahead can be keyed.
    void completa_reservas(const QDateTime& quando);

    // Writes the entries, the ledger rows and the transfers, inside the caller's transaction.
    void grava() const;

private:
    struct Serie {
        QString serie;
        int por_talao = 0;
        int primeiro_bilhete = 0;
        int proximo_talao = 0;  // first ticket of the next book still in stock
        int recibos = 0;        // last transfer receipt
    };
    // A pack of consecutive books handed over to one driver.
    struct Entrega {
        QString empresa, motorista;
        QDateTime quando;
        int primeiro = 0;  // first ticket of the first book
        int talaos = 0;
        int recibo = 0;
    };
    // The tickets a driver has not used yet, in the order he uses them: the rest of his packs.
    using Carteira = QList<Bilhetes>;

    int talaos_por_pacote(const QString& empresa) const;
    void entrega(const QString& empresa, const QString& motorista, const QDateTime& quando);
    int restantes(const Carteira& carteira) const;
    void grava_taloes(const QString& empresa, const Serie& s) const;
    void grava_transferencias() const;

    QMap<QString, Serie> series_;  // by company
    QMap<std::pair<QString, QString>, Carteira> carteiras_;  // by company and driver
    QList<Entrega> entregas_;
};

}  // namespace demo
