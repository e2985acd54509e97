#pragma once
#include "common/db/listagem.h"
#include "common/money.h"
#include <QVariantMap>
#include "common/registro_vinculado.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// A bus line of a company (RECLINHA) with its itinerary in both directions (RECITINE).
// RECLINHA is shared with the revenue module, which reads far more of its 196 columns than this
// system does: the inclusion writes neutral values into the revenue module's columns, and the
// change touches only the columns kept here.
namespace linhas {

inline constexpr int total_colunas = 196;
inline const QString tabela = QStringLiteral("RECLINHA");

// Widths the text columns are blank-padded to.
inline constexpr int largura_prefixo = 6;
inline constexpr int largura_conta = 4;
inline constexpr int largura_descricao = 40;
inline constexpr int largura_tipo = 50;

// The columns kept here (key excluded), as the form shows them: the one mapping of the line's
// row, which the form binds its fields to and which tools and tests write lines through.
// Flags other than L_GUIA are stored inverted (0 when ticked); L_CFE2 in hundredths of a km.
const QList<vinculo::Campo>& campos();
// The description of one of those columns (the column must be one of them).
const vinculo::Campo& campo(const QString& coluna);

// A line with its itinerary: its columns as the form shows them (by column name; those not given
// are empty) and the itinerary text lines of each direction, as typed (blank lines included).
struct Linha {
    QString empresa{};
    QString codigo{};
    QVariantMap colunas{};
    QStringList ida{};
    QStringList volta{};
};

// The return unproductive distance in hundredths of a km, an exact half going to the even one.
qint64 centesimos(Money km);
// Back from hundredths; a stored value below 1 reads as 0.
Money de_centesimos(qint64 centesimos);

// The columns of the line's row by name (key included), encoded as stored.
vinculo::Valores valores(const Linha& linha);
// What an insertion writes beyond the columns kept here: the revenue module's fixed 'S'.
vinculo::Valores extras_inclusao();

// Itinerary rows of one direction: the position of each non-blank text line counting from 1,
// blank lines counted, and the text as typed.
struct Parada {
    int sequencia;
    QString texto;
};
QList<Parada> numera_itinerario(const QStringList& linhas);
// The text lines back from the rows; the blank lines that the numbering skipped are restored.
QStringList monta_itinerario(const QList<Parada>& paradas);
// Longest itinerary text line the table keeps.
int largura_itinerario();

// Reads the line with its itinerary; nothing when the company has no such line.
std::optional<Linha> le(const QString& empresa, const QString& codigo);
QStringList le_itinerario(const QString& empresa, const QString& codigo, const QString& sentido);
// The writes of one operation; the caller runs them inside its transaction.
void inclui(const Linha& linha);
void exclui(const QString& empresa, const QString& codigo);
// What follows the row's own insertion or change: the parameters row and the itinerary.
void completa_inclusao(const QString& empresa, const QString& codigo, const QStringList& ida,
                       const QStringList& volta);
// `com_chave`: rows that still have the key after the change; 0 throws "Linha não encontrada".
void completa_alteracao(int com_chave, const QString& empresa, const QString& codigo, const QStringList& ida,
                        const QStringList& volta);
// Deletes and rewrites the itinerary of both directions.
void grava_itinerario(const QString& empresa, const QString& codigo, const QStringList& ida,
                      const QStringList& volta);

// The revenue module's parameters row of company "001", created with its defaults when missing.
// Two workstations including their first lines at once create it once: the second waits for the
// first one's transaction and then finds the row.
void garante_parametros_receita();

// Existence checks of the codes a line refers to.
bool ponto_existe(const QString& ponto);
bool conta_existe(const QString& empresa, const QString& conta);

// The lines of a company as list items: code, two blanks, description; ordered by code.
QStringList itens_da_empresa(const QString& empresa);
// The lines of a company for the look-up, sortable by code, prefix and description.
db::Listagem consulta(const QString& empresa);

// The licensing authorities offered: the state authority first, then one item per municipality.
QStringList orgaos_concessores();
// What L_ORG keeps of an item: its first 8 characters.
QString orgao_do_item(const QString& item);
// The item whose first 8 characters, trimmed, equal those of `orgao`, trimmed; -1 when none.
int indice_do_orgao(const QStringList& itens, const QString& orgao);

}  // namespace linhas
