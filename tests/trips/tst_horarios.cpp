// The timetable's data unit: day types, the registry's insertion and change, and the transfer of
// a day's normal departures to another date, also by two workstations at once.
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/db/transaction.h"
#include "common/fields/tdataedit.h"
#include "common/session.h"
#include "trips/horarios.h"
#include "trips/u_dig_horarios.h"
#include "support/estacao_processo.h"
#include "support/fixtures.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QApplication>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using horarios::Resultado;

namespace {
// None of the three dates is in the holiday rows that prepara inserts, so they count as plain
// working days. Monday is the origin of the transfers; Tuesday is the destination in the
// two-workstation case and Wednesday in the others.
const QDate segunda(2026, 12, 14);
const QDate terca(2026, 12, 15);
const QDate quarta(2026, 12, 16);

// The company is fixed at 001, the same one that partidas and linhas filter on. The values are
// matched to the fields of Chave by position, so their order has to follow its declaration.
horarios::Chave chave(const QDate& data, const QString& tipo, const QString& linha, const QString& sentido,
                      const QString& hora)
{
    return {u"001"_s, data, tipo, linha, sentido, hora};
}

// Inserts through horarios::inclui, so a duplicate key raises db::DbError here. The note is built
// from the service number, 123 giving "OBS 123", which lets a test recognise the row it reads
// back.
void partida(const QDate& data, const QString& tipo, const QString& linha, const QString& sentido, const QString& hora,
             int servico, const QString& carro = u"101"_s, const QString& motorista = u"000101"_s)
{
    horarios::inclui({chave(data, tipo, linha, sentido, hora), carro, motorista, servico, u"OBS %1"_s.arg(servico)});
}

// A departure as the import leaves it: no day flags, a service number per day type.
void importada(const QDate& data, const QString& linha, const QString& hora)
{
    // The row goes straight into the table, bypassing horarios::inclui, which would write one
    // service number and S in the four flags. The numbers 11 to 14 and the mixed flags differ on
    // purpose: a change or a copy that levelled them would show.
    fixture::insere(u"BILHORAR"_s, {{u"H_EMP"_s, u"001"_s}, {u"H_TIP"_s, horarios::normal}, {u"H_LIN"_s, linha},
                                    {u"H_SEN"_s, horarios::volta}, {u"H_HOR"_s, hora}, {u"H_CAR"_s, u"102"_s},
                                    {u"H_MOT"_s, u"000102"_s}, {u"H_UTI"_s, u""_s}, {u"H_SE1"_s, 11},
                                    {u"H_SAB"_s, u"N"_s}, {u"H_SE2"_s, 12}, {u"H_DOM"_s, u""_s}, {u"H_SE3"_s, 13},
                                    {u"H_FER"_s, u"S"_s}, {u"H_SE4"_s, 14}, {u"H_DAT"_s, data}});
}

// Counts normal and extra departures alike unless the condition narrows it. The condition is
// pasted into the SQL text, so it must be a literal written in the test; only the date is bound.
int partidas(const QDate& data, const QString& condicao = u"1=1"_s)
{
    return db::valor_unico(u"SELECT COUNT(*) FROM BILHORAR WHERE H_EMP='001' AND H_DAT=? AND %1"_s.arg(condicao), {data})
        .toInt();
}

// Every column of the date's departures but the date, as comparable text, in key order.
QStringList linhas(const QDate& data, const QString& tipo)
{
    // The date and type are fixed by the filter, so line, direction and time settle the order, and
    // two dates holding the same departures give lists that compare equal item by item.
    db::Query q(u"SELECT * FROM BILHORAR WHERE H_EMP='001' AND H_DAT=? AND H_TIP=? ORDER BY H_LIN,H_SEN,H_HOR"_s);
    q.add(data).add(tipo).exec();
    QStringList texto;
    while (q.next()) {
        QStringList valores;
        // Taking the columns from the schema makes a column added to BILHORAR later part of the
        // comparison without a change here. The date is left out because it is the one value a
        // transfer must alter.
        for (const db::ColumnDef& c : db::tabela(u"BILHORAR"_s)->columns)
            if (c.name != u"H_DAT") valores << q.text(c.name);
        texto << valores.join(u'|');
    }
    return texto;
}

// The other workstation: transfers Monday to Tuesday through the form, as a user does, and
// writes "pronto" before it starts, then every message it was shown.
int papel(const QStringList&, const std::function<void(const QString&)>& escreve)
{
    ScriptedMessages mensagens;
    // The session belongs to this process and takes nothing from the test's own, so the company
    // has to be set before the form is built.
    Session::current().cod_empresa = u"001"_s;
    Tdig_horarios f;
    for (const auto& [nome, data] : {std::pair{u"ori"_s, segunda}, std::pair{u"des"_s, terca}}) {
        auto* campo = f.findChild<TDataEdit*>(nome);
        campo->setData(data);
        // The form is not shown here and no focus moves between fields, so the exit step is run by
        // hand after the date is set.
        campo->executaSaida();
    }
    // Must come before IncluirClick, which is expected to block while the other transfer is open.
    // Written afterwards, it could not tell the test that this process had got as far as the
    // transfer.
    escreve(u"pronto"_s);
    f.IncluirClick();
    for (const QString& texto : mensagens.texts()) escreve(texto);
    return 0;
}
}  // namespace

// Several cases read BILHORAR without a filter and expect exactly one row, so each test has to
// start with that table empty.
class TstHorarios : public TesteBanco {
    Q_OBJECT

    void prepara() override
    {
        // The three holidays fall on a Sunday, a Friday and a Saturday, so tipo_do_dia can show
        // that a holiday outranks each kind of weekday.
        fixture::insere(u"RECFERIA"_s, {{u"F_DA"_s, QDate(2022, 12, 25)}, {u"F_FE"_s, u"NATAL"_s}});
        fixture::insere(u"RECFERIA"_s, {{u"F_DA"_s, QDate(2026, 12, 25)}, {u"F_FE"_s, u"NATAL"_s}});
        fixture::insere(u"RECFERIA"_s, {{u"F_DA"_s, QDate(2027, 11, 20)}, {u"F_FE"_s, u"CONSCIÊNCIA NEGRA"_s}});
    }

private slots:
    void tipo_do_dia_data()
    {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("natal num domingo") << QDate(2022, 12, 25) << u"Feriado"_s;
        QTest::newRow("natal numa sexta") << QDate(2026, 12, 25) << u"Feriado"_s;
        QTest::newRow("feriado num sábado") << QDate(2027, 11, 20) << u"Feriado"_s;
        QTest::newRow("domingo") << QDate(2026, 12, 13) << u"Domingo"_s;
        QTest::newRow("sábado") << QDate(2026, 12, 12) << u"Sábado"_s;
        QTest::newRow("segunda") << segunda << u"Dia Útil"_s;
        QTest::newRow("sexta") << QDate(2026, 12, 18) << u"Dia Útil"_s;
        // An invalid date gives an empty type rather than falling into one of the four kinds.
        QTest::newRow("sem data") << QDate() << QString();
    }

    void tipo_do_dia()
    {
        QFETCH(QDate, data);
        QFETCH(QString, tipo);
        QCOMPARE(horarios::tipo_do_dia(data), tipo);
    }

    void inclusao_leva_o_servico_aos_quatro_dias()
    {
        partida(segunda, horarios::normal, u"001"_s, horarios::ida, u"06:30"_s, 123);
        db::Query q(u"SELECT * FROM BILHORAR"_s);
        q.exec();
        QVERIFY(q.next());
        // One service number given to inclui lands in all four per-day columns, and the next line
        // expects S in all four day flags.
        for (const char* coluna : {"H_SE1", "H_SE2", "H_SE3", "H_SE4"}) QCOMPARE(q.integer(QString::fromLatin1(coluna)), 123);
        for (const char* coluna : {"H_UTI", "H_SAB", "H_DOM", "H_FER"}) QCOMPARE(q.text(QString::fromLatin1(coluna)), u"S"_s);
        QCOMPARE(q.text(u"H_CAR"_s), u"101"_s);
        QCOMPARE(q.text(u"H_MOT"_s), u"000101"_s);
        QCOMPARE(q.date(u"H_DAT"_s), segunda);
        QVERIFY(!q.next());

        const auto lida = horarios::le(chave(segunda, horarios::normal, u"001"_s, horarios::ida, u"06:30"_s));
        QVERIFY(lida);
        QCOMPARE(lida->servico, 123);
        QCOMPARE(lida->observacao, u"OBS 123"_s);
        // Type and direction are both part of the key: the same line and time with either one
        // changed must find nothing.
        QVERIFY(!horarios::le(chave(segunda, horarios::extra, u"001"_s, horarios::ida, u"06:30"_s)));
        QVERIFY(!horarios::le(chave(segunda, horarios::normal, u"001"_s, horarios::volta, u"06:30"_s)));
    }

    void normal_e_extra_no_mesmo_horario()
    {
        // The two rows differ in type alone, which is enough to make their keys distinct.
        partida(segunda, horarios::normal, u"001"_s, horarios::ida, u"06:30"_s, 101);
        partida(segunda, horarios::extra, u"001"_s, horarios::ida, u"06:30"_s, 9001);
        QCOMPARE(partidas(segunda), 2);
        // The same departure twice is the server's key error, and nothing is added.
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 partida(segunda, horarios::extra, u"001"_s, horarios::ida, u"06:30"_s, 9002));
        QCOMPARE(partidas(segunda), 2);
    }

    // A change of an imported departure writes what changed and nothing else: its day flags stay,
    // and its per-day service numbers stay unless the service itself changes.
    void alteracao_guarda_o_que_o_registro_nao_mostra_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QVariant>("valor");
        // The service numbers expected afterwards, in the order H_SE1 to H_SE4. They start as 11,
        // 12, 13, 14 from importada.
        QTest::addColumn<QList<int>>("servicos");
        QTest::newRow("veículo") << u"H_CAR"_s << QVariant(u"105"_s) << QList<int>{11, 12, 13, 14};
        QTest::newRow("observação") << u"H_OBS"_s << QVariant(u"NOVA"_s) << QList<int>{11, 12, 13, 14};
        // Only H_SE1 is passed to altera, yet the new number must reach all four columns: 77
        // replaces 11, 12, 13 and 14.
        QTest::newRow("serviço") << u"H_SE1"_s << QVariant(77) << QList<int>{77, 77, 77, 77};
    }

    void alteracao_guarda_o_que_o_registro_nao_mostra()
    {
        QFETCH(QString, coluna);
        QFETCH(QVariant, valor);
        QFETCH(QList<int>, servicos);
        importada(segunda, u"002"_s, u"07:15"_s);
        const auto c = chave(segunda, horarios::normal, u"002"_s, horarios::volta, u"07:15"_s);
        // altera returns how many departures it changed: 1 here, and 0 at the end of the test for
        // a key that does not exist.
        QCOMPARE(horarios::altera(c, {{coluna, valor}}), 1);
        db::Query q(u"SELECT * FROM BILHORAR"_s);
        q.exec();
        QVERIFY(q.next());
        // Trimming keeps padding in a stored text from failing the comparison, and comparing as
        // text lets the number 77 and the string values share one check.
        QCOMPARE(q.value(coluna).toString().trimmed(), valor.toString());
        QList<int> lidos;
        for (const char* s : {"H_SE1", "H_SE2", "H_SE3", "H_SE4"}) lidos << q.integer(QString::fromLatin1(s));
        QCOMPARE(lidos, servicos);
        // These are the flags exactly as importada wrote them, blanks included. A change that
        // filled them with S, as an insertion does, would fail here.
        QCOMPARE((QStringList{q.text(u"H_UTI"_s), q.text(u"H_SAB"_s), q.text(u"H_DOM"_s), q.text(u"H_FER"_s)}),
                 (QStringList{u""_s, u"N"_s, u""_s, u"S"_s}));
        QCOMPARE(q.text(u"H_MOT"_s), u"000102"_s);
        // A departure that is not there changes nothing and says so.
        QCOMPARE(horarios::altera(chave(terca, horarios::normal, u"002"_s, horarios::volta, u"07:15"_s), {{coluna, valor}}), 0);
    }

    void transferencia_copia_so_as_normais()
    {
        partida(segunda, horarios::normal, u"001"_s, horarios::ida, u"06:30"_s, 101);
        // Vehicle and driver differ from the defaults, so a copy that mixed up values between rows
        // would be caught.
        partida(segunda, horarios::normal, u"001"_s, horarios::volta, u"08:35"_s, 102, u"103"_s, u"000110"_s);
        importada(segunda, u"002"_s, u"07:15"_s);
        partida(segunda, horarios::extra, u"001"_s, horarios::ida, u"06:30"_s, 9001);
        partida(segunda, horarios::extra, u"005"_s, horarios::ida, u"18:45"_s, 9002);

        QList<QPair<int, int>> passos;
        // Progress is reported once before the first copy and once after each one, so three
        // departures give four calls, from 0 of 3 to 3 of 3. The two extras are not in the total.
        const auto t = horarios::transfere(u"001"_s, segunda, quarta, [&](int feitas, int total) { passos << qMakePair(feitas, total); });
        QCOMPARE(t.resultado, Resultado::Transferida);
        QCOMPARE(t.partidas, 3);
        QCOMPARE(passos, (QList<QPair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));

        // A fresh connection sees only committed rows; on the old one, an uncommitted copy would
        // also be counted.
        banco().reopen();  // what was committed
        QCOMPARE(partidas(quarta), 3);
        QCOMPARE(partidas(quarta, u"H_TIP='2'"_s), 0);
        // Every column as stored, the imported flags and per-day numbers included.
        QCOMPARE(linhas(quarta, horarios::normal), linhas(segunda, horarios::normal));
        // The origin keeps its three normal and two extra departures: the transfer copies, it does
        // not move.
        QCOMPARE(partidas(segunda), 5);
    }

    void transferencia_recusada_data()
    {
        QTest::addColumn<QString>("no_destino");  // kind of the departure already at the destination; empty: none
        QTest::addColumn<bool>("origem_so_extra");
        QTest::addColumn<int>("esperado");
        QTest::addColumn<int>("no_destino_depois");
        QTest::newRow("destino com normal") << horarios::normal << false << int(Resultado::DestinoOcupado) << 1;
        // An extra at the destination does not block the transfer. The two normal copies join it,
        // making 3, and the extra at 06:30 does not clash with the normal one at 06:30 because the
        // type is in the key.
        QTest::newRow("destino só com extra") << horarios::extra << false << int(Resultado::Transferida) << 3;
        QTest::newRow("origem só com extra") << QString() << true << int(Resultado::OrigemVazia) << 0;
        // Both reasons for refusal hold here, and the expected result fixes their precedence: an
        // occupied destination is reported before an empty origin.
        QTest::newRow("origem vazia, destino com normal")
            << horarios::normal << true << int(Resultado::DestinoOcupado) << 1;
    }

    void transferencia_recusada()
    {
        QFETCH(QString, no_destino);
        QFETCH(bool, origem_so_extra);
        QFETCH(int, esperado);
        QFETCH(int, no_destino_depois);
        if (!origem_so_extra) {
            partida(segunda, horarios::normal, u"001"_s, horarios::ida, u"06:30"_s, 101);
            partida(segunda, horarios::normal, u"001"_s, horarios::volta, u"08:35"_s, 102);
        }
        // Present in every case, so an origin without normal departures still has a row and must
        // nevertheless be reported as OrigemVazia.
        partida(segunda, horarios::extra, u"001"_s, horarios::ida, u"19:00"_s, 9001);
        // At the destination, a departure at the time one of the origin's also leaves.
        if (!no_destino.isEmpty()) partida(quarta, no_destino, u"001"_s, horarios::ida, u"06:30"_s, 555);
        int chamadas = 0;
        const auto t = horarios::transfere(u"001"_s, segunda, quarta, [&](int, int) { ++chamadas; });
        QCOMPARE(int(t.resultado), esperado);
        // Two normal departures give three calls: 0, 1 and 2 of 2. A refused transfer must not
        // call the progress function at all, not even with zero.
        QCOMPARE(chamadas, esperado == int(Resultado::Transferida) ? 3 : 0);
        banco().reopen();
        QCOMPARE(partidas(quarta), no_destino_depois);
    }

    void falha_no_meio_nao_deixa_nada()
    {
        partida(segunda, horarios::normal, u"001"_s, horarios::ida, u"06:30"_s, 101);
        partida(segunda, horarios::normal, u"001"_s, horarios::ida, u"07:30"_s, 103);
        partida(segunda, horarios::normal, u"001"_s, horarios::ida, u"08:30"_s, 105);
        // After the first copy, the third departure appears at the destination inside the same
        // operation: its copy then fails on the key, midway.
        QVERIFY_THROWS_EXCEPTION(db::DbError, horarios::transfere(u"001"_s, segunda, quarta, [](int feitas, int) {
                                     // The insertion runs on the connection that is copying, so it
                                     // joins the open transaction. With 06:30 copied, 08:30 is
                                     // planted, 07:30 goes through and the copy of 08:30 hits the
                                     // duplicate key.
                                     if (feitas == 1) partida(quarta, horarios::normal, u"001"_s, horarios::ida, u"08:30"_s, 1);
                                 }));
        QVERIFY(!db::Transaction::active());
        banco().reopen();
        // Zero covers the planted 08:30 row as well as the copies, since the rollback takes
        // everything written in that transaction.
        QCOMPARE(partidas(quarta), 0);
        // Nothing was left open: the next transfer copies and commits.
        QCOMPARE(horarios::transfere(u"001"_s, segunda, quarta).resultado, Resultado::Transferida);
        banco().reopen();
        QCOMPARE(partidas(quarta), 3);
    }

    void outra_empresa_nao_conta()
    {
        partida(segunda, horarios::normal, u"001"_s, horarios::ida, u"06:30"_s, 101);
        fixture::insere(u"BILHORAR"_s, {{u"H_EMP"_s, u"002"_s}, {u"H_TIP"_s, horarios::normal}, {u"H_LIN"_s, u"013"_s},
                                        {u"H_SEN"_s, horarios::ida}, {u"H_HOR"_s, u"05:50"_s}, {u"H_DAT"_s, quarta}});
        // Company 002 already has a normal departure on Wednesday, but that does not occupy the
        // date for company 001.
        QCOMPARE(horarios::transfere(u"001"_s, segunda, quarta).resultado, Resultado::Transferida);
        QCOMPARE(partidas(quarta), 1);
        // For company 002 the same date is occupied by its own departure, so the refusal shows
        // that the check follows the company passed in.
        QCOMPARE(horarios::transfere(u"002"_s, segunda, quarta).resultado, Resultado::DestinoOcupado);
    }

    // Two workstations transfer Monday to Tuesday at once: the other one waits for this one's
    // copy and is then told that Tuesday has its timetable; the departures are copied once.
    void duas_estacoes_no_mesmo_destino()
    {
        partida(segunda, horarios::normal, u"001"_s, horarios::ida, u"06:30"_s, 101);
        partida(segunda, horarios::normal, u"001"_s, horarios::volta, u"08:35"_s, 102);
        // Declared outside the callback so that the other process outlives it and can still be
        // waiting when the transfer commits.
        std::unique_ptr<EstacaoProcesso> outra;
        const auto t = horarios::transfere(u"001"_s, segunda, terca, [&](int feitas, int total) {
            // Earlier calls are skipped; the other workstation is started only at 2 of 2, when the
            // copies exist but transfere has not returned.
            if (feitas < total) return;
            // Everything written, nothing committed yet.
            outra = std::make_unique<EstacaoProcesso>(banco(), QStringList{});
            QCOMPARE(outra->proximaLinha(), u"pronto"_s);
            // An empty result means no further line came within the limit of 1500: the other
            // transfer is still waiting, neither finished nor refused.
            QCOMPARE(outra->proximaLinha(1500), QString());
        });
        QCOMPARE(t.resultado, Resultado::Transferida);
        // Guards the dereference below, for a failed check inside the callback leaves only the
        // callback, and the process may never have been created.
        QVERIFY(outra);
        // Read after transfere has returned and committed, which lets the other one go on. Its
        // only message is the refusal, so it met neither a key error nor a success.
        QCOMPARE(outra->termina(), QStringList{u"Já existe Horários na data de destino"_s});
        banco().reopen();
        QCOMPARE(partidas(terca), 2);
    }
};

// Passing papel along with the test class lets this same executable also run as the second
// workstation.
BIL_DB_TEST_MAIN_ESTACAO(TstHorarios, papel)

#include "tst_horarios.moc"
