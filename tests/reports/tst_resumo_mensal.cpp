// The monthly revenue summary's figures from a small set of trip-map rows: which lines get a
// column, what each day and the period add up to, and insurance from the maps or from the table.
#include "reports/resumo_mensal.h"
#include "common/db/query.h"
#include "support/fixtures.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QtTest>

using namespace Qt::StringLiterals;
using resumo_mensal::Filtro;

namespace {

const QDate dia1(2026, 3, 2), dia2(2026, 3, 3), dia3(2026, 3, 4);

Money m(const char* texto) { return *Money::parse(QString::fromLatin1(texto)); }

struct Linha {
    QString lin, sec, sen;
    int age_pas = 0;
    const char* age_tar = "0";
    int tra_pas = 0;
    const char* tra_tar = "0";
    const char* seg = "0";  // insurance per unit, agency and in transit
    int age_segu = 0, tra_segu = 0;
    const char* tut = "0";  // terminal fee per unit
    int age_tutu = 0, tra_tutu = 0;
    int age_pedu = 0;  // toll units at 2.00
    QString emp = u"001"_s;
    QString hor = u"08:00"_s;
};

void mapa(const QDate& data, const Linha& l)
{
    fixture::insere(u"BILMAPAS"_s,
                    {{u"S_EMP"_s, l.emp}, {u"S_DAT"_s, data}, {u"S_HOR"_s, l.hor}, {u"S_LIN"_s, l.lin},
                     {u"S_SEN"_s, l.sen}, {u"S_SEC"_s, l.sec}, {u"S_AGE_PAS"_s, l.age_pas},
                     {u"S_AGE_TAR"_s, fixture::dinheiro(l.age_tar)}, {u"S_TRA_PAS"_s, l.tra_pas},
                     {u"S_TRA_TAR"_s, fixture::dinheiro(l.tra_tar)}, {u"S_AGE_SEG"_s, fixture::dinheiro(l.seg)},
                     {u"S_TRA_SEG"_s, fixture::dinheiro(l.seg)}, {u"S_AGE_SEGU"_s, l.age_segu},
                     {u"S_TRA_SEGU"_s, l.tra_segu}, {u"S_AGE_TAX"_s, fixture::dinheiro(l.tut)},
                     {u"S_TRA_TUT"_s, fixture::dinheiro(l.tut)}, {u"S_AGE_TUTU"_s, l.age_tutu},
                     {u"S_TRA_TUTU"_s, l.tra_tutu}, {u"S_AGE_PED"_s, fixture::dinheiro("2")},
                     {u"S_AGE_PEDU"_s, l.age_pedu}});
}

seguros::Tabela tabela(std::initializer_list<seguros::Seguro> linhas)
{
    seguros::Tabela t;
    for (const seguros::Seguro& s : linhas) t.acrescenta(s);
    return t;
}

Filtro marco(const QString& de = {}, const QString& ate = {})
{
    return {u"001"_s, QDate(2026, 3, 1), QDate(2026, 3, 31), de, ate};
}

}  // namespace

Q_DECLARE_METATYPE(seguros::Tabela)

class TstResumoMensal : public TesteBanco {
    Q_OBJECT

    void prepara() override
    {
        // Twelve listed lines and one not listed among them; the same code in another company.
        for (int i = 101; i <= 113; ++i) fixture::linha(u"001"_s, QString::number(i), u"LINHA %1 DESCRIÇÃO LONGA"_s.arg(i));
        db::executa(u"UPDATE RECLINHA SET L_LIS=1 WHERE L_COD='104'"_s);
        fixture::linha(u"002"_s, u"101"_s, u"OUTRA EMPRESA"_s);

        // Day 1: line 101 with every part; line 102 with a section the table below leaves out.
        mapa(dia1, {.lin = u"101"_s, .sec = u"01"_s, .sen = u"I"_s, .age_pas = 3, .age_tar = "10.50", .tra_pas = 2,
                    .tra_tar = "10.50", .seg = "0.35", .age_segu = 3, .tra_segu = 2, .tut = "1.20", .age_tutu = 3,
                    .age_pedu = 1});
        mapa(dia1, {.lin = u"101"_s, .sec = u"02"_s, .sen = u"V"_s, .age_pas = 1, .age_tar = "7.25", .hor = u"17:00"_s});
        mapa(dia1, {.lin = u"102"_s, .sec = u"09"_s, .sen = u"I"_s, .tra_pas = 4, .tra_tar = "3.10", .seg = "0.10",
                    .tra_segu = 4});
        // Rows that count nowhere: a line not listed, the eleventh and twelfth listed lines,
        // another company, a day outside the period.
        mapa(dia1, {.lin = u"104"_s, .sec = u"01"_s, .sen = u"I"_s, .age_pas = 9, .age_tar = "99"});
        mapa(dia1, {.lin = u"112"_s, .sec = u"01"_s, .sen = u"I"_s, .age_pas = 9, .age_tar = "99"});
        mapa(dia1, {.lin = u"101"_s, .sec = u"01"_s, .sen = u"I"_s, .age_pas = 9, .age_tar = "99", .emp = u"002"_s});
        mapa(QDate(2026, 4, 1), {.lin = u"101"_s, .sec = u"01"_s, .sen = u"I"_s, .age_pas = 9, .age_tar = "99"});
        // Day 2: only a line without a column. Day 3: the tenth column (line 111).
        mapa(dia2, {.lin = u"113"_s, .sec = u"01"_s, .sen = u"I"_s, .age_pas = 5, .age_tar = "4"});
        mapa(dia3, {.lin = u"111"_s, .sec = u"01"_s, .sen = u"V"_s, .age_pas = 2, .age_tar = "5.55", .tra_pas = 1,
                    .tra_tar = "5.55"});
    }

private slots:
    void colunasDasPrimeirasDezLinhasListadas()
    {
        QStringList codigos;
        for (const auto& c : resumo_mensal::colunas(marco())) codigos << c.codigo;
        QCOMPARE(codigos, (QStringList{u"101"_s, u"102"_s, u"103"_s, u"105"_s, u"106"_s, u"107"_s, u"108"_s,
                                       u"109"_s, u"110"_s, u"111"_s}));
        QCOMPARE(resumo_mensal::colunas(marco()).first().descricao, u"LINHA 101 DESCRIÇÃO LONGA"_s);

        codigos.clear();
        for (const auto& c : resumo_mensal::colunas(marco(u"105"_s, u"108"_s))) codigos << c.codigo;
        QCOMPARE(codigos, (QStringList{u"105"_s, u"106"_s, u"107"_s, u"108"_s}));
    }

    void seguroDosMapas_data()
    {
        QTest::addColumn<seguros::Tabela>("tabela");
        QTest::newRow("sem tabela") << seguros::Tabela();
        QTest::newRow("tabela de uma linha") << tabela({{u"01"_s, m("5"), m("5")}});
    }

    void seguroDosMapas()
    {
        QFETCH(seguros::Tabela, tabela);
        const resumo_mensal::Resumo r = resumo_mensal::calcula(marco(), tabela);

        QCOMPARE(r.dias.size(), 3);
        // Line 101: agency 3 x 10.50 + 3 x 0.35 + 3 x 1.20 + 1 x 2.00 = 38.15, plus 7.25 on the return;
        // in transit 2 x 10.50 + 2 x 0.35 = 21.70.
        const resumo_mensal::Dia& d1 = r.dias[0];
        QCOMPARE(d1.data, dia1);
        QCOMPARE(d1.linhas[0], m("67.10"));
        QCOMPARE(d1.linhas[1], m("12.80"));
        QCOMPARE(d1.seguro, m("2.15"));
        QCOMPARE(d1.tut, m("3.60"));
        QCOMPARE(d1.total(), m("74.15"));
        for (int i = 2; i < resumo_mensal::colunas_de_linhas; ++i) QCOMPARE(d1.linhas[std::size_t(i)], Money());

        // A day whose maps are all of lines without a column: a row of zeros.
        QCOMPARE(r.dias[1].data, dia2);
        QCOMPARE(r.dias[1].total(), Money());

        QCOMPARE(r.dias[2].linhas[9], m("16.65"));
        QCOMPARE(r.total_linhas[0], m("67.10"));
        QCOMPARE(r.total_linhas[9], m("16.65"));
        QCOMPARE(r.total_seguro, m("2.15"));
        QCOMPARE(r.total_tut, m("3.60"));
        QCOMPARE(r.total(), m("90.80"));
    }

    void seguroDaTabela()
    {
        // Two lines or more: insurance per passenger by section and direction; section 09 is not in
        // the table and adds none; the first line of a section counts.
        const resumo_mensal::Resumo r = resumo_mensal::calcula(
            marco(), tabela({{u"01"_s, m("0.50"), m("0.40")}, {u"02"_s, m("1.00"), m("0.75")},
                             {u"01"_s, m("9"), m("9")}}));
        const resumo_mensal::Dia& d1 = r.dias[0];
        // 101 outward section 01: 5 x 0.50; return section 02: 1 x 0.75.
        QCOMPARE(d1.seguro, m("3.25"));
        QCOMPARE(d1.linhas[0], m("67.10"));
        QCOMPARE(d1.total(), m("67.10") + m("12.80") - m("3.25") - m("3.60"));
        // 111 return section 01: 3 x 0.40.
        QCOMPARE(r.dias[2].seguro, m("1.20"));
        QCOMPARE(r.total_seguro, m("4.45"));
    }

    void totalNegativo()
    {
        const resumo_mensal::Resumo r =
            resumo_mensal::calcula(marco(), tabela({{u"01"_s, m("30"), m("30")}, {u"02"_s, m("0"), m("0")}}));
        QCOMPARE(r.dias[2].total(), m("16.65") - m("90"));
        QVERIFY(r.total() < Money());
    }

    void periodoSemMapasOuSemLinhas()
    {
        QVERIFY(resumo_mensal::calcula({u"001"_s, QDate(2026, 5, 1), QDate(2026, 5, 31), {}, {}}, {}).dias.isEmpty());
        // Without columns the days still print, with zeros.
        const resumo_mensal::Resumo r = resumo_mensal::calcula(marco(u"900"_s, u"999"_s), {});
        QVERIFY(r.colunas.isEmpty());
        QCOMPARE(r.dias.size(), 3);
        QCOMPARE(r.total(), Money());
    }
};


BIL_DB_TEST_MAIN(TstResumoMensal)
#include "tst_resumo_mensal.moc"
