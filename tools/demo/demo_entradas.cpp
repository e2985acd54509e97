/*
 * Enters two consecutive printings of on-board ticket books for each of the two companies,
 * stopping with a DbError at the first entry that is refused.
 */
#include "demo/demo_entradas.h"
#include "common/db/db_error.h"
#include "demo/demo_taloes.h"
#include "stock/entradas.h"
#include "stock/taloes.h"

using namespace Qt::StringLiterals;

namespace demo {

namespace {
// The first AIDF of each company's ticket-office printings, and the books each printing holds.
constexpr int primeira_aidf = 2710;
constexpr int taloes_por_impressao = 100;
// Days before today of the two printings.
constexpr int dias_da_primeira = 60;
constexpr int dias_da_segunda = 20;
}  // namespace

void preenche_entradas(const QDate& hoje)
{
    QHash<QString, int> por_talao;
    for (const taloes::Serie& s : taloes::series()) por_talao.insert(s.codigo, s.por_talao);
    for (const QString& empresa : {u"001"_s, u"002"_s}) {
        const QString serie = serie_de_bordo(empresa);
        const int q = por_talao.value(serie);
        // Company "001" starts at 2810 and "002" at 2910; the second printing takes the next
        // number. A 2025 printing gives "2810/25".
        int aidf = primeira_aidf + empresa.toInt() * 100;
        int primeiro = 1;
        for (const int dias : {dias_da_primeira, dias_da_segunda}) {
            const QDate data = hoje.addDays(-dias);
            const QString documento = u"%1/%2"_s.arg(aidf++).arg(data.year() % 100, 2, 10, QChar(u'0'));
            // Both ends are included: with 50 tickets a book, the first printing runs from 1 to
            // 5000 and the second starts at 5001.
            const int ultimo = primeiro + taloes_por_impressao * q - 1;
            if (const auto recusa = entradas::inclui({empresa, documento, serie}, data, primeiro, ultimo, q))
                throw db::DbError(*recusa, u"entrada de demonstração"_s);
            primeiro = ultimo + 1;
        }
    }
}

}  // namespace demo
