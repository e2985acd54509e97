#pragma once
#include "stock/transferencias.h"
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// The rows of the printed stock reports: the books entered into stock with their current holder,
// and the transfers between holders. Holder names come from the ticket offices and agencies
// (BILAGENT) or the employees (FREFUNCI), by the holder's kind.
namespace relatorios_estoque {

// Kinds whose holders have a code and a name of their own (ticket offices, agencies, employees).
bool tem_nome(QChar tipo);

// ---- Entries: the books of a series by entry date and AIDF ----
enum class OrdemEntradas { Data, Aidf };
struct FiltroEntradas {
    QString empresa;
    QString serie;
    QDate de, ate;               // entry dates, both included
    QString aidf_de, aidf_ate;  // empty: no limit
    OrdemEntradas ordem = OrdemEntradas::Data;
};
struct Entrada {
    QDate data;
    QString aidf;
    QString serie;
    int inicial = 0, final = 0, quantidade = 0;
    QChar portador;
    QString codigo_portador;
    QString nome_portador;  // empty for kinds without a name
    QDateTime desde;        // B_MOV: when the book came to its holder
    // The kind's caption and the name: "Funcionário JOÃO DA SILVA", "Estoque".
    QString situacao() const;
};
QList<Entrada> entradas(const FiltroEntradas& f);

// ---- Transfers: the records of BILTRANS by date, receipt or destination ----
enum class OrdemTransferencias { Data, Documento, Destino };
struct FiltroTransferencias {
    transferencias::Filtro filtro;  // the look-up's own filter: whole days, receipts, destination kind
    OrdemTransferencias ordem = OrdemTransferencias::Data;
};
struct Transferencia {
    QDateTime data;
    qint64 documento = 0;
    QChar destino;
    QString codigo;  // blank for kinds without a code
    QString nome;
    int inicial = 0, final = 0, quantidade = 0;
};
QList<Transferencia> transferencias_feitas(const FiltroTransferencias& f);

}  // namespace relatorios_estoque
