#pragma once
#include "common/db/listagem.h"
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Transfers of ticket books between holders (stock, ticket offices, agencies, employees,
// cancelled, written off): the lists the transfer form shows, the transfer itself (ledger and
// BILTRANS, one transaction under a numbered receipt), the receipt read back and the look-up of
// the transfers. BILTRANS keeps no origin: each receipt's origin and kept-back range go to
// BILTRANS_ORIGEM, one row per receipt, so that a reprint shows what the first print showed.
namespace transferencias {

// A holder: its kind (B_SIT: B, A, F, E, C, X) and its code (blank for stock, cancelled and
// written off, which are one holder each).
struct Portador {
    QChar tipo;
    QString codigo;
};
// Kinds without a code of their own.
bool sem_codigo(QChar tipo);
// The holder code as stored in B_FUN and T_FUN: six characters, six blanks for kinds without a code.
QString codigo_gravado(const Portador& p);
// The same holder: same kind and, for kinds with a code, the same code.
bool mesmo_portador(const Portador& a, const Portador& b);

// A ticket office, an agency or an employee offered as a holder.
struct Detentor {
    QString codigo;
    QString descricao;  // A_DES, or F_NOM
    QString apelido;    // F_APE
};
enum class Ordem { Codigo, Descricao, Apelido };
// Ticket offices (B) or agencies (A), or employees (F); only the one of `codigo` when it is given.
QList<Detentor> detentores(QChar tipo, const QString& codigo, Ordem ordem);

// One book moved.
struct Livro {
    int primeiro = 0;
    int ultimo = 0;
    int quantidade = 0;
};
// A book of a holder as the lists show it.
struct TalaoDoPortador {
    Livro livro;
    QDate data;
};
QList<TalaoDoPortador> taloes(const QString& empresa, const QString& serie, const Portador& portador);

// The kept-back range is one stretch inside a single book of the transfer.
inline const QString mensagem_retidos_incoerentes = QStringLiteral("Intervalo dos bilhetes incoerentes");
inline const QString mensagem_retidos_fora =
    QStringLiteral("Intervalo dos bilhetes não correspondem aos talões referenciados");
// The message of a kept-back range that is refused; none when it is accepted (or not given: a zero).
std::optional<QString> confere_retidos(int de, int ate, const QList<Livro>& livros);

inline const QString mensagem_mesmo_destino = QStringLiteral("Tentativa de transferir talão para o mesmo destino");

struct Transferencia {
    QString empresa;
    QString serie;
    QDateTime momento;
    Portador origem;
    Portador destino;
    QList<Livro> livros;
    int retido_de = 0;
    int retido_ate = 0;
};
struct Resultado {
    qint64 recibo = 0;
    QString recusa;  // why nothing was written; empty when the transfer was stored
    bool ok() const { return recusa.isEmpty(); }
};
// Moves every book from the origin to the destination in one transaction, under the next receipt
// number of the company and series: all or none. A book no longer with the origin (another
// workstation moved it meanwhile) refuses the whole transfer. Throws DbError on a database failure.
Resultado transfere(const Transferencia& t);

// The rows of a receipt (BILTRANS and its origin), without touching the ledger, inside the
// caller's transaction: the transfer's own writing, also used by the demo for transfers made
// before the demo's ledger was written.
void grava_recibo(const Transferencia& t, qint64 recibo);

// A stored receipt.
struct Recibo {
    QString empresa;
    QString serie;
    qint64 numero = 0;
    QDateTime momento;
    std::optional<Portador> origem;  // none for receipts written before origins were kept
    Portador destino;
    QList<Livro> livros;
    int retido_de = 0;
    int retido_ate = 0;
};
// The receipt of that number, made on `dia` (null: any day); none when it has no rows.
std::optional<Recibo> le_recibo(const QString& empresa, const QString& serie, qint64 numero, const QDate& dia = {});

// The three lines describing a holder on the panel and the receipt: code and kind ("000123 -
// Funcionário", "       - Estoque"), description or name, responsible person.
struct Descricao {
    QString codigo_e_tipo;
    QString nome;
    QString responsavel;
};
// `responsavel_estoque` is the name printed for stock, cancelled and written off.
Descricao descreve(const Portador& p, const QString& responsavel_estoque);
// The person in charge of a ticket office or agency: A_FUN and that employee's name; none when the
// code is not one or names nobody.
std::optional<std::pair<QString, QString>> responsavel_do_agente(const QString& codigo);
// The employee in charge of the company's ticket-book stock (P_RES of the parameters), by name.
QString responsavel_do_estoque(const QString& empresa);

// The labels of the delivery receipt.
struct ConteudoRecibo {
    QString empresa, num, dat;
    QString rem1, rem2, rem3, rem4, rem5;
    QString des1, des2, des3, des4, des5;
    QStringList colunas[4];
    QString ressalva;
};
// A book's line: the series, then the first and last numbers right-aligned in 8.
QString linha_do_livro(const QString& serie, const Livro& l);
ConteudoRecibo conteudo(const Recibo& r, const QString& nome_empresa, const QString& responsavel_estoque);

// The look-up of transfers: the company's transfers of a series made from `de` to `ate` (whole
// days), between two receipt numbers (0: no limit), of one destination kind (null: any).
struct Filtro {
    QString empresa;
    QString serie;
    QDate de, ate;
    qint64 doc_de = 0, doc_ate = 0;
    QChar destino;
};
db::Listagem consulta(const Filtro& f);
// The caption of a destination kind in the look-up and on the reprint.
QString legenda_da_situacao(QChar tipo);

}  // namespace transferencias
