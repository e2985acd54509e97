// The values of a moved database compared across drivers: what each server hands back for the same
// stored value must give the same text, a changed value a different one, and a value the target
// could not hold must be refused with its reason.
#include "migracao/valor_canonico.h"
#include <QtTest>

using namespace Qt::StringLiterals;
using db::ColumnType;
using migracao::Valor;

namespace {
// The size arguments serve two kinds of column: for text, tamanho is the length in characters; for
// Numeric it is the precision and casas the scale. Types without a size leave both at 0. The
// column name is fixed, since the cases differ only in type and size.
db::ColumnDef coluna(ColumnType tipo, int tamanho = 0, int casas = 0) { return {u"C"_s, tipo, tamanho, casas}; }
// The default reading is the strict one, where extra digits are refused and not rounded. A case
// about a server's rounding must pass Leitura::Servidor itself. The target is PostgreSQL in every
// case.
Valor canonico(const db::ColumnDef& c, const QVariant& v, migracao::Leitura leitura = migracao::Leitura::Sqlite)
{
    return migracao::valor_canonico(c, v, leitura, db::Protocol::PostgreSQL);
}
// Each inner list is one row, added in the order given. An empty outer list yields the sum of a
// table without rows, which somaDaTabela uses as a baseline.
QString soma(const QList<QList<Valor>>& linhas)
{
    migracao::Soma s;
    for (const QList<Valor>& l : linhas) s.adiciona(l);
    return s.hex();
}
// Goes through canonico so the sums are fed values in the same form as real ones. The text must
// fit 10 characters.
Valor texto(const QString& t) { return canonico(coluna(ColumnType::Varchar, 10), t); }
}  // namespace

// Lets QVariant carry a column definition, which addColumn and QFETCH need for the data tables
// below.
Q_DECLARE_METATYPE(db::ColumnDef)

class TstValorCanonico : public QObject {
    Q_OBJECT

private slots:
    void mesmoValorEmCadaServidor_data();
    void mesmoValorEmCadaServidor();
    void arredondamentoDoDriver();
    void valorQueODestinoNaoGuarda_data();
    void valorQueODestinoNaoGuarda();
    void somaDaTabela();
};

void TstValorCanonico::mesmoValorEmCadaServidor_data()
{
    QTest::addColumn<db::ColumnDef>("coluna");
    QTest::addColumn<QVariant>("a");
    QTest::addColumn<QVariant>("b");
    QTest::addColumn<bool>("iguais");
    // A typed null, so the case below sets a null string against an empty one of the same type.
    const QVariant nulo(QMetaType::fromType<QString>());
    const QDateTime saida(QDate(2025, 3, 14), QTime(7, 15, 30, 250));
    const auto num = [](int p, int s) { return coluna(ColumnType::Numeric, p, s); };
    // Padding of a CHAR is not part of the value: "12" followed by four blanks gives the same text
    // as "12". In a VARCHAR, the next case, the trailing blank counts.
    QTest::newRow("CHAR preenchido pelo servidor") << coluna(ColumnType::Char, 6) << QVariant(u"12    "_s) << QVariant(u"12"_s) << true;
    QTest::newRow("VARCHAR guarda os brancos") << coluna(ColumnType::Varchar, 10) << QVariant(u"12 "_s) << QVariant(u"12"_s) << false;
    QTest::newRow("vazio não é nulo") << coluna(ColumnType::Varchar, 10) << QVariant(u""_s) << nulo << false;
    QTest::newRow("escala perdida na leitura") << num(15, 4) << QVariant(u"12.5"_s) << QVariant(u"12.5000"_s) << true;
    QTest::newRow("REAL do SQLite") << num(15, 4) << QVariant(12.5) << QVariant(u"12.5000"_s) << true;
    QTest::newRow("inteiro numa coluna NUMERIC") << num(15, 4) << QVariant(qlonglong(7)) << QVariant(u"7.0000"_s) << true;
    // Without dropping the sign of a zero, -0.00 and 0 would give different sums for equal
    // amounts.
    QTest::newRow("zero negativo") << num(12, 2) << QVariant(u"-0.00"_s) << QVariant(u"0"_s) << true;
    QTest::newRow("um centavo") << num(12, 2) << QVariant(u"1234.56"_s) << QVariant(u"1234.57"_s) << false;
    // Eighteen digits exceed what a double holds exactly (2^53, about 9.007e15). Passed through
    // one, both this counter and the one ending in 8 in the next case would become 1e18 and
    // compare equal.
    QTest::newRow("contador de 18 dígitos") << num(18, 0) << QVariant(u"999999999999999999"_s)
                                            << QVariant(qlonglong(999999999999999999)) << true;
    QTest::newRow("contador de 18 dígitos, outro") << num(18, 0) << QVariant(u"999999999999999999"_s)
                                                   << QVariant(u"999999999999999998"_s) << false;
    QTest::newRow("data em texto") << coluna(ColumnType::Date) << QVariant(u"2025-03-14"_s) << QVariant(QDate(2025, 3, 14)) << true;
    QTest::newRow("data e hora em texto, com espaço") << coluna(ColumnType::Timestamp)
                                                      << QVariant(u"2025-03-14 07:15:30.250"_s) << QVariant(saida) << true;
    QTest::newRow("data e hora em texto, com T") << coluna(ColumnType::Timestamp)
                                                 << QVariant(u"2025-03-14T07:15:30.250"_s) << QVariant(saida) << true;
    QTest::newRow("um milissegundo") << coluna(ColumnType::Timestamp) << QVariant(saida)
                                     << QVariant(saida.addMSecs(1)) << false;
    QTest::newRow("inteiro em texto") << coluna(ColumnType::Integer) << QVariant(u"42"_s) << QVariant(42) << true;
}

void TstValorCanonico::mesmoValorEmCadaServidor()
{
    QFETCH(db::ColumnDef, coluna);
    QFETCH(QVariant, a);
    QFETCH(QVariant, b);
    QFETCH(bool, iguais);
    const Valor va = canonico(coluna, a);
    const Valor vb = canonico(coluna, b);
    // The null flag is compared along with the text, so null and empty differ even if their texts
    // should match.
    QCOMPARE(va.nulo == vb.nulo && va.texto == vb.texto, iguais);
    // The sum must tell apart the same pairs as the values do; each value is wrapped as a table of
    // one row and one column.
    QCOMPARE(soma({{va}}) == soma({{vb}}), iguais);
}

void TstValorCanonico::arredondamentoDoDriver()
{
    // A server keeps NUMERIC(12,4) to four decimals: what lies beyond is the driver's rounding.
    const db::ColumnDef c = coluna(ColumnType::Numeric, 12, 4);
    QCOMPARE(canonico(c, u"1.0250000000000001"_s, migracao::Leitura::Servidor).texto, u"1.0250"_s);
    // Shows rounding and not truncation, which would give 0.2999.
    QCOMPARE(canonico(c, u"0.29999999999999999"_s, migracao::Leitura::Servidor).texto, u"0.3000"_s);
    // The product is computed in binary floating point and need not be exactly 1.025; rounding to
    // four decimals absorbs the difference.
    QCOMPARE(canonico(c, 10250 * 0.0001, migracao::Leitura::Servidor).texto, u"1.0250"_s);
    // SQLite keeps what it was given: those digits are the value, which the column cannot hold.
    QVERIFY_THROWS_EXCEPTION(migracao::ValorInvalido, canonico(c, u"1.0250000000000001"_s, migracao::Leitura::Sqlite));
}

void TstValorCanonico::valorQueODestinoNaoGuarda_data()
{
    QTest::addColumn<db::ColumnDef>("coluna");
    QTest::addColumn<QVariant>("lido");
    // A fragment of the expected reason, so a value refused on other grounds still fails the case.
    QTest::addColumn<QString>("motivo");
    QTest::newRow("texto longo") << coluna(ColumnType::Varchar, 5) << QVariant(u"abcdef"_s) << u"6 caracteres"_s;
    QTest::newRow("casas a mais para a coluna") << coluna(ColumnType::Numeric, 12, 2) << QVariant(u"1.234"_s)
                                                << u"mais casas decimais"_s;
    QTest::newRow("casas a mais para o programa") << coluna(ColumnType::Numeric, 15, 4) << QVariant(u"12.34567"_s)
                                                  << u"mais casas decimais"_s;
    // Refused for its form, before any question of how many decimals 0.00001 needs.
    QTest::newRow("notação científica") << coluna(ColumnType::Numeric, 15, 4) << QVariant(u"1.0e-05"_s)
                                        << u"não é um número"_s;
    QTest::newRow("data no formato da tela") << coluna(ColumnType::Date) << QVariant(u"14/03/2025"_s)
                                             << u"não é uma data"_s;
    QTest::newRow("data e hora sem sentido") << coluna(ColumnType::Timestamp) << QVariant(u"ontem"_s)
                                             << u"não é uma data e hora"_s;
    QTest::newRow("inteiro com letra") << coluna(ColumnType::Integer) << QVariant(u"4x"_s) << u"não é um número inteiro"_s;
}

void TstValorCanonico::valorQueODestinoNaoGuarda()
{
    QFETCH(db::ColumnDef, coluna);
    QFETCH(QVariant, lido);
    QFETCH(QString, motivo);
    try {
        canonico(coluna, lido);
        // Reached only when nothing was thrown.
        QFAIL("valor aceito");
    } catch (const migracao::ValorInvalido& e) {
        QVERIFY2(e.motivo.contains(motivo), qPrintable(e.motivo));
    }
}

void TstValorCanonico::somaDaTabela()
{
    // Both rows join to "abc", so only a sum that marks where each value ends can separate them.
    const QList<Valor> r1{texto(u"a"_s), texto(u"bc"_s)};
    const QList<Valor> r2{texto(u"ab"_s), texto(u"c"_s)};
    // Values never run into each other, the order the server returns the rows in does not matter,
    // and a repeated row counts.
    QVERIFY(soma({r1}) != soma({r2}));
    QCOMPARE(soma({r1, r2}), soma({r2, r1}));
    QVERIFY(soma({r1, r1}) != soma({r1}));
    // Guards against combining rows by exclusive or, where two equal rows cancel out and leave the
    // sum of an empty table.
    QVERIFY(soma({r1, r1}) != soma({}));
}

// The values are built in memory, so this test runs without a database or a graphical session.
QTEST_GUILESS_MAIN(TstValorCanonico)
#include "tst_valor_canonico.moc"
