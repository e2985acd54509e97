#pragma once
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVector>
#include <functional>

// The generated company's ticket ledger: books of 50 tickets under several series (a series
// numbers at most 9,999,999 tickets). The drivers take packs of books from the stock in order,
// as they need them, and sell their tickets in order; the ledger is written at the end as the
// stock forms and the trip maps would have left it: books handed over held by their driver with
// the tickets sold marked, the others in stock.
namespace gera {

struct Faixa {
    QString serie;
    int primeiro = 0;
    int ultimo = 0;
    int quantidade() const { return ultimo - primeiro + 1; }
};

class Razao {
public:
    static constexpr int por_talao = 50;
    static constexpr int talaos_por_serie = 180000;
    static constexpr int talaos_por_pacote = 20;

    // A ledger of at least `talaos` books.
    explicit Razao(int talaos);

    // The series of the ledger ("01", "02", ...).
    QStringList series() const;
    // The driver's next `quantidade` tickets, as stretches of consecutive numbers (a stretch ends
    // with the driver's pack); a new pack is handed over to him at `quando` when his run out.
    QList<Faixa> usa(const QString& motorista, int quantidade, const QDateTime& quando);

    qint64 talaos() const { return usados_.size(); }
    qint64 vendidos() const { return vendidos_; }

    // Writes every book: `ate_aqui` is called after each chunk of rows (each chunk one
    // transaction) with the rows written so far. `ultima_entrada` dates the books never handed over.
    void grava(int linhas_por_insert, const QDate& ultima_entrada, const std::function<void(qint64)>& ate_aqui) const;

private:
    struct Pacote {
        QString motorista;
        QDateTime quando;
    };
    struct Carteira {
        int talao = 0;    // global index of the book of the next ticket
        int proximo = 0;  // next ticket number, in the book's series
        int ultimo = -1;  // last ticket of the pack
    };
    void entrega(Carteira& c, const QString& motorista, const QDateTime& quando);
    static QString serie_do_talao(int talao);
    static int primeiro_do_talao(int talao);

    QVector<quint8> usados_;    // tickets sold, by global book index
    QList<Pacote> pacotes_;     // packs handed over, in order: pack k holds books 20k to 20k+19
    QHash<QString, Carteira> carteiras_;
    qint64 vendidos_ = 0;
};

}  // namespace gera
