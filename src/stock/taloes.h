#pragma once
#include "common/db/listagem.h"
#include <QList>
#include <QString>
#include <optional>

// Ticket-book types (series, BILTALAO): shared by every company. The statements of their registry
// and look-up, and the series list that other forms offer.
namespace taloes {

inline const QString tabela = QStringLiteral("BILTALAO");

// The ledger keeps the situation of the first 100 tickets of a book only: a series of larger
// books would have tickets nothing can sell or count, so no series may have more.
constexpr int maximo_por_talao = 100;
bool quantidade_valida(int por_talao);
inline const QString mensagem_quantidade = QStringLiteral("Indique a Quantidade de Bilhetes por Talão. Máximo 100");
inline const QString mensagem_com_estoque =
    QStringLiteral("Existem talões desta série no estoque. Exclusão não permitida.");
// The books in the ledger were cut at the size of their series: it cannot change under them.
inline const QString mensagem_quantidade_com_estoque =
    QStringLiteral("Existem talões desta série no estoque. Alteração de Bilhetes por talão não permitida.");

// The groups a series is valid for: an empty text when the group exists (groups have no
// description), nothing when it does not.
std::optional<QString> agrupador_de_linhas(const QString& codigo);
std::optional<QString> agrupador_de_secoes(const QString& codigo);

// True when some book of the series is in the ledger, in any company.
bool tem_talao_no_razao(const QString& serie);

struct Serie {
    QString codigo;
    QString descricao;
    int por_talao = 0;
};
// Every series, ordered by code.
QList<Serie> series();

// Every ticket-book type (shared by every company), for the look-up con_taloes.
db::Listagem consulta();

}  // namespace taloes
