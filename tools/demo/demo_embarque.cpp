/*
 * Writes two separate sets of demo rows for the fourteen days before a given date, with none for
 * the date itself. preenche_embarques() adds boardings under the caller's transaction, while
 * preenche_frequencia_gps() first makes sure the tracking table exists and then commits the trips
 * in a transaction of its own. Both draw on the same driver list, but boardings keep the codes'
 * leading zeros and trips drop them.
 */
#include "demo/demo_embarque.h"
#include "boarding/embarque.h"
#include "boarding/frequencia_gps.h"
#include "common/db/database.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/db/transaction.h"
#include "demo/sorteio.h"

using namespace Qt::StringLiterals;

namespace demo {

namespace {

const QString empresa_dos_embarques = u"001"_s;
// Drivers of the first company and the lines they drive (the line's tracking number).
const char* const motoristas_da_demo[] = {"000101", "000102", "000104", "000110", "000111"};
// Paired by position with motoristas_da_demo: driver m drives line m, so both lists need their
// five entries in matching order.
const char* const linhas_gps[] = {"01", "02", "03", "07", "12"};
const char* const destinos_dos_embarques[] = {"SETE LAGOAS", "OURO PRETO", "BELO HORIZONTE",
                                              "CONTAGEM",    "BETIM",      "ITABIRITO"};

// Serves both the CREATE statements and the inserts of registra_viagem_gps(), so a column renamed
// here must be renamed there too.
db::TableDef tabela_rastreamento()
{
    using T = db::ColumnType;
    return {frequencia_gps::tabela,
            {{u"MOTORISTA"_s, T::Varchar, 10},
             {u"Frota"_s, T::Varchar, 10},
             {u"Linha"_s, T::Varchar, 5},
             {u"Saida"_s, T::Timestamp},
             {u"DataChegadaReal"_s, T::Timestamp}},
            {},
            {},
            false};
}

}  // namespace

void preenche_embarques(const QDate& hoje)
{
    db::Insercao registro(embarque::tabela, db::Preparo::Guardado);
    // The three ticket offices, the last fortnight: a few of the day's departures.
    for (int dia = 14; dia >= 1; --dia) {
        const QDate data = hoje.addDays(-dia);
        for (const char* bilheteria : {"000001", "000002", "000003"}) {
            Sorteio s(data.toString(Qt::ISODate) + QString::fromLatin1(bilheteria));
            for (const char* hora : {"06:15", "07:40", "12:10", "17:30"}) {
                if (!s.chance(70)) continue;
                const int carro = s.entre(101, 111);
                const embarque::Chave chave{empresa_dos_embarques, QString::fromLatin1(bilheteria),
                                            QString::number(carro), data, QString::fromLatin1(hora)};
                for (const auto& [coluna, valor] : embarque::colunas_da_chave(chave)) registro.set(coluna, valor);
                // The bounds 5 and 6 are the lengths of the two arrays, written by hand: shorten
                // an array without them and the index can run past its end.
                registro.set(u"EM_CODFUNCI"_s, QString::fromLatin1(motoristas_da_demo[s.ate(5)]))
                    .set(u"EM_DESTINO"_s, QString::fromUtf8(destinos_dos_embarques[s.ate(6)]))
                    .set(u"EM_QTD"_s, s.entre(3, 42))
                    .insere();
                embarque::registra_dono(chave);
            }
        }
    }
}

void cria_tabela_rastreamento()
{
    // A table that is already there is left as it is, so a second call does nothing.
    if (frequencia_gps::tabela_existe()) return;
    db::Transaction tx;
    for (const QString& sql : db::createStatements(tabela_rastreamento(), db::Database::dialect())) db::executa(sql);
    tx.commit();
}

void registra_viagem_gps(const QString& motorista, const QString& frota, const QString& linha, const QDateTime& saida,
                         const QDateTime& chegada)
{
    db::Insercao(tabela_rastreamento())
        .set(u"MOTORISTA"_s, motorista)
        .set(u"Frota"_s, frota)
        .set(u"Linha"_s, linha)
        .set(u"Saida"_s, saida)
        .set(u"DataChegadaReal"_s, chegada)
        .insere();
}

void preenche_frequencia_gps(const QDate& hoje)
{
    cria_tabela_rastreamento();
    db::Transaction tx;
    // Each driver on his line, two trips a working day in a bus of his own; a tracking number the
    // company does not know (driver 999, fleet 9999) as the tracking system sometimes writes.
    for (int dia = 14; dia >= 1; --dia) {
        const QDate data = hoje.addDays(-dia);
        // Fourteen consecutive days hold two Sundays, which leaves twelve days of eleven trips:
        // 132 rows.
        if (data.dayOfWeek() == Qt::Sunday) continue;
        for (int m = 0; m < 5; ++m) {
            Sorteio s(data.toString(Qt::ISODate) + QString::number(m));
            // The round trip through int drops the leading zeros: "000101" becomes "101".
            const QString numero = QString::number(QString::fromLatin1(motoristas_da_demo[m]).toInt());
            // Gives "9101" for the first driver, "9103" for the second and "9109" for the last.
            const QString frota = u"9%1"_s.arg(101 + m * 2);
            QDateTime saida(data, QTime(5 + m, s.entre(0, 11) * 5));
            for (int viagem = 0; viagem < 2; ++viagem) {
                // The next departure counts from this arrival, so a driver's trips never overlap.
                // Even the last driver, leaving at 09:55 with the longest draws, is back before
                // 18:00.
                const QDateTime chegada = saida.addSecs(s.entre(80, 200) * 60 + s.entre(0, 59));
                registra_viagem_gps(numero, frota, QString::fromLatin1(linhas_gps[m]), saida, chegada);
                saida = chegada.addSecs(s.entre(20, 60) * 60);
            }
        }
        registra_viagem_gps(u"999"_s, u"9999"_s, u"01"_s, QDateTime(data, QTime(22, 0)),
                            QDateTime(data, QTime(23, 10)));
    }
    tx.commit();
}

}  // namespace demo
