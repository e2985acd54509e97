// Two workstations entering overlapping ranges of one series at the same moment, the second as a
// separate process of this program on the same database: each round ends with one entry stored
// whole and the other refused or failed, never both stored nor part of either.
#include "common/db/db_error.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "stock/entradas.h"
#include "support/estacao_processo.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
constexpr int rodadas = 6;
constexpr int por_talao = 50;
constexpr int taloes_por_entrada = 100;
const QDate data(2026, 12, 15);

// Round k: this workstation enters from ticket 1 of its block, the other from the middle of the
// first's range, both of the same size.
int inicio(int rodada, bool outra)
{
    return rodada * 100000 + 1 + (outra ? taloes_por_entrada / 2 * por_talao : 0);
}

// One entry: "S" stored, "R" refused (the overlap seen), "E <text>" a database failure.
QString entra(int rodada, bool outra)
{
    const int de = inicio(rodada, outra);
    try {
        const auto recusa = entradas::inclui({u"001"_s, (outra ? u"OUTRA%1"_s : u"ESTA%1"_s).arg(rodada), u"01"_s}, data,
                                             de, de + taloes_por_entrada * por_talao - 1, por_talao);
        return recusa ? u"R"_s : u"S"_s;
    } catch (const db::DbError& e) {
        return u"E "_s + e.text();
    }
}

int papel(const QStringList& papel, const std::function<void(const QString&)>& escreve)
{
    if (papel.value(0) != u"entradas") return 3;
    escreve(u"pronta"_s);
    for (int r = 0; r < rodadas; ++r) escreve(entra(r, true));
    return 0;
}
}  // namespace

class TstEntradas : public TesteBanco {
    Q_OBJECT

    void prepara() override
    {
        db::insere(u"BILTALAO"_s, {{u"T_COD"_s, u"01"_s}, {u"T_DES"_s, u"RODOVIÁRIO 50"_s}, {u"T_QTD"_s, por_talao}});
    }

    int taloes(const QString& aidf)
    {
        return db::valor_unico(u"SELECT COUNT(*) FROM BILBILHE WHERE B_EMP='001' AND B_DOC=?"_s, {aidf}).toInt();
    }

private slots:
    void duas_estacoes_na_mesma_faixa()
    {
        EstacaoProcesso outra(banco(), {u"entradas"_s});
        QCOMPARE(outra.proximaLinha(), u"pronta"_s);
        QStringList desta;
        for (int r = 0; r < rodadas; ++r) desta << entra(r, false);
        const QStringList daquela = outra.termina();
        QCOMPARE(daquela.size(), rodadas);
        int ambas_falharam = 0;
        for (int r = 0; r < rodadas; ++r) {
            const int esta = taloes(u"ESTA%1"_s.arg(r)), aquela = taloes(u"OUTRA%1"_s.arg(r));
            const QString rodada = u"rodada %1: %2 / %3"_s.arg(r).arg(desta[r], daquela[r]);
            QVERIFY2(esta == 0 || esta == taloes_por_entrada, qPrintable(rodada));
            QVERIFY2(aquela == 0 || aquela == taloes_por_entrada, qPrintable(rodada));
            QVERIFY2(esta == 0 || aquela == 0, qPrintable(rodada));
            QCOMPARE(esta > 0, desta[r] == u"S");
            QCOMPARE(aquela > 0, daquela[r] == u"S");
            // Both may fail only where the server broke a deadlock by refusing one and the other
            // then ran out of its lock wait; never silently.
            if (esta == 0 && aquela == 0) {
                ++ambas_falharam;
                QVERIFY2(desta[r].startsWith(u"E ") || daquela[r].startsWith(u"E "), qPrintable(rodada));
            }
        }
        qInfo("%d rodadas, %d sem nenhuma entrada gravada; esta: %s; outra: %s", rodadas, ambas_falharam,
              qPrintable(desta.join(u',')), qPrintable(daquela.join(u',')));
    }
};

BIL_DB_TEST_MAIN_ESTACAO(TstEntradas, papel)
#include "tst_entradas.moc"
