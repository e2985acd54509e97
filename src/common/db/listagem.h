#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace db {

// A read-only listing described as data: its columns, its source (joins included), its
// conditions with their values, the columns that tell its rows apart and the order each grid
// title sorts by. The statements are generated from it with every value bound, so a page can
// always continue after (or before) a row by the sort columns plus the key: for a join, a
// DISTINCT or a computed column alike.
//
// The order of every listing is total: the sort columns, then the key columns not among them,
// all ascending, empty values first on every server. Rows equal on the sort columns follow the
// key, so pages never skip or repeat a row.
class Listagem {
public:
    enum class Tipo { Texto, Data, Numero };
    struct Coluna {
        QString nome;       // name in the rows read
        QString expressao;  // SQL over the source
        Tipo tipo = Tipo::Texto;
    };
    // A statement with the values of its "?", in order.
    struct Comando {
        QString sql;
        QVariantList valores;
    };
    enum class Sentido { Depois, Antes };

    // A column of the rows read; the expression defaults to the name (a column of the source).
    Listagem& coluna(const QString& nome, const QString& expressao = {}, Tipo tipo = Tipo::Texto);
    Listagem& coluna(const QString& nome, Tipo tipo) { return coluna(nome, {}, tipo); }
    // The FROM source: a table, or tables with their joins.
    Listagem& de(const QString& origem);
    // A condition (ANDed with the others) and the values of its "?".
    Listagem& onde(const QString& condicao, const QVariantList& valores = {});
    // Repeated rows listed once.
    Listagem& distinta();
    // The declared columns that, together, tell the listing's rows apart; never empty values.
    Listagem& chave(const QStringList& nomes);
    // The declared columns a grid title sorts by.
    Listagem& ordem(const QString& titulo, const QStringList& nomes);

    const QList<Coluna>& colunas() const { return colunas_; }
    const Coluna* coluna_chamada(const QString& nome) const;
    // The sort columns of a title; empty when the title does not sort.
    QStringList ordem_do_titulo(const QString& titulo) const;
    // The sort columns followed by the key columns not among them: the order rows come in.
    QStringList ordem_completa(const QStringList& ordem) const;

    // Every row, in the order of the sort columns given.
    Comando todas(const QStringList& ordem) const;
    // Up to `limite` rows in that order: the first ones when `referencia` is empty; else the
    // ones right after the row whose values (by column name, every column of ordem_completa) are
    // given, or, going back, the ones right before it, nearest first.
    Comando pagina(const QStringList& ordem, int limite, const QVariantMap& referencia = {},
                   Sentido sentido = Sentido::Depois) const;

private:
    QString select() const;
    QString clausula_de_ordem(const QStringList& completa, Sentido sentido) const;
    // The condition "after (or before) the reference row" with its values.
    Comando continuacao(const QStringList& completa, const QVariantMap& referencia, Sentido sentido) const;
    QString expressao(const QString& nome) const;
    bool anulavel(const QString& nome) const;

    QList<Coluna> colunas_;
    QString origem_;
    QStringList condicoes_;
    QVariantList valores_;
    QStringList chave_;
    QList<std::pair<QString, QStringList>> ordens_;
    bool distinta_ = false;
};

}  // namespace db
