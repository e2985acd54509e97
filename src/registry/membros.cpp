/*
 * Serves membership tables of two code columns through one set of functions, with table and column
 * names coming from the Tabela and Descricoes passed in. The listing functions assemble a query
 * over the described table and finish in com_chave(), which sets the row key; the others read or
 * write the membership table directly. Names are spliced into the SQL text, while codes and dates
 * are bound as values.
 */
#include "registry/membros.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/schema.h"

using namespace Qt::StringLiterals;

namespace membros {

namespace {
// The key of a listing of descriptions: the given columns, then the described table's own key
// (a line's description is kept once per company, a section's once per validity).
db::Listagem& com_chave(db::Listagem& listagem, const Descricoes& d, QStringList chave)
{
    const db::TableDef* tabela = db::tabela(d.tabela);
    // A table the schema doesn't know falls back to its code column as the whole key.
    for (const QString& coluna : tabela ? tabela->primaryKey : QStringList{d.coluna_codigo}) {
        // Key columns the caller didn't ask for are added to the selection, dates with their own
        // type.
        if (!listagem.coluna_chamada(coluna)) {
            const db::ColumnDef* definicao = tabela ? tabela->column(coluna) : nullptr;
            const bool data = definicao && definicao->type == db::ColumnType::Date;
            listagem.coluna(coluna, data ? db::Listagem::Tipo::Data : db::Listagem::Tipo::Texto);
        }
        if (!chave.contains(coluna)) chave << coluna;
    }
    return listagem.chave(chave);
}

db::Listagem& da_vigencia(db::Listagem& listagem, const Descricoes& d, const QDate& vigencia)
{
    // An empty column name means the descriptions have no validity, so the date is ignored.
    if (!d.vigencia.isEmpty()) listagem.onde(d.vigencia + u"=?"_s, {db::Query::dateOrNull(vigencia)});
    return listagem;
}
}

db::Listagem candidatos(const Descricoes& d, const QStringList& colunas, const QDate& vigencia, const QStringList& fora)
{
    db::Listagem listagem;
    for (const QString& coluna : colunas) listagem.coluna(coluna);
    listagem.de(d.tabela);
    da_vigencia(listagem, d, vigencia);
    // Each excluded code adds its own condition and bound value; an empty list excludes nothing.
    for (const QString& membro : fora) listagem.onde(d.coluna_codigo + u"<>?"_s, {membro});
    return com_chave(listagem, d, {});
}

db::Listagem membros_da_chave(const Tabela& t, const Descricoes& d, const QStringList& colunas, const QDate& vigencia,
                              const QString& chave)
{
    db::Listagem listagem;
    for (const QString& coluna : colunas) listagem.coluna(coluna);
    listagem.de(u"%1 JOIN %2 ON %3=%4"_s.arg(d.tabela, t.nome, t.coluna_membro, d.coluna_codigo));
    da_vigencia(listagem, d, vigencia).onde(t.coluna_chave + u"=?"_s, {chave});
    return com_chave(listagem, d, {});
}

// No validity is applied here: a section described under three dates gives three rows per
// membership, told apart by the key columns com_chave() appends.
db::Listagem consulta(const Tabela& t, const Descricoes& d, const QString& descricao)
{
    db::Listagem listagem;
    listagem.coluna(t.coluna_chave).coluna(t.coluna_membro).coluna(descricao)
        .de(u"%1 JOIN %2 ON %3=%4"_s.arg(t.nome, d.tabela, d.coluna_codigo, t.coluna_membro));
    return com_chave(listagem, d, {t.coluna_chave, t.coluna_membro});
}

// Reads the membership table alone, so it also returns members without a description, which the
// joins above leave out; the order is unspecified.
QStringList le(const Tabela& t, const QString& chave)
{
    db::Query q(u"SELECT %1 FROM %2 WHERE %3=?"_s.arg(t.coluna_membro, t.nome, t.coluna_chave));
    q.add(chave).exec();
    QStringList codigos;
    while (q.next()) codigos << q.text(t.coluna_membro);
    return codigos;
}

void inclui(const Tabela& t, const QString& chave, const QString& membro)
{
    db::Insercao linha(t.nome);
    linha.set(t.coluna_chave, chave).set(t.coluna_membro, membro);
    linha.insere();
}

void retira(const Tabela& t, const QString& chave, const QString& membro)
{
    db::executa(u"DELETE FROM %1 WHERE %2=? AND %3=?"_s.arg(t.nome, t.coluna_chave, t.coluna_membro), {chave, membro});
}

}  // namespace membros
