// The ticket ledger: which book holds a ticket, the situation text of a book, counts, and the
// marking of a range against the stored books, alone and with another workstation writing.
#include "common/db/db_error.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "stock/movimento_bilhetes.h"
#include "support/outra_estacao.h"
#include "support/teste_banco.h"
#include "support/test_database.h"
#include <QtTest>
#include <future>
#include <thread>

using namespace Qt::StringLiterals;
using namespace bilhetes;

namespace {
// The helpers below share this company and series: talao stores books under them, and pas_gravado
// and venda address books by them, so both sides must keep using the same values.
const QString empresa = u"001"_s;
const QString serie = u"01"_s;
const QString motorista = u"000123"_s;

// A book of 50 tickets starting at `primeiro`, held by the driver.
void talao(int primeiro, const QString& pas = pas_inicial(50), QChar portador = u'F', const QString& codigo = motorista)
{
    // B_FIN is inclusive: a book starting at 51 ends at 100. B_QTD stays 50 whatever text is
    // passed in `pas`, so a caller giving its own text has to keep it to 50 characters.
    db::insere(u"BILBILHE"_s, {{u"B_EMP"_s, empresa}, {u"B_DOC"_s, u"AIDF1"_s}, {u"B_SER"_s, serie},
                               {u"B_INI"_s, primeiro}, {u"B_FIN"_s, primeiro + 49}, {u"B_QTD"_s, 50},
                               {u"B_DAT"_s, QDate(2026, 3, 2)}, {u"B_SIT"_s, QString(portador)},
                               {u"B_FUN"_s, codigo}, {u"B_PAS"_s, pas}});
}

// A missing book becomes a default Talao instead of an access to an empty optional, so its absence
// shows up as a failed comparison in the calling test.
QString pas_gravado(int primeiro) { return le_talao(empresa, serie, primeiro).value_or(Talao{}).pas; }

// Asks for tickets `de` to `ate` to become sold, on condition that they are available now and that
// the book is held by this driver under holder type F.
Marcacao venda(int de, int ate)
{
    return {empresa, serie, 50, de, ate, situacao::vendido, QString(situacao::disponivel), u'F', motorista};
}

// `texto` with the positions given (1-based) replaced by `c`.
QString com(QString texto, std::initializer_list<int> posicoes, QChar c)
{
    // Positions count from 1 and the text from 0, so {4} changes index 3. Each position must lie
    // within the text; the by-value parameter leaves the caller's string alone.
    for (int p : posicoes) texto[p - 1] = c;
    return texto;
}
}

// The first slots check the ticket arithmetic, the situation text and the code tables without
// storing a book. The last three store books, mark ranges inside a db::Transaction and read B_PAS
// back, so they cover both the returned Resultado and what really reached the table.
class TstMovimentoBilhetes : public TesteBanco {
    Q_OBJECT

private slots:
    void talao_do_bilhete_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<int>("por_talao");
        QTest::addColumn<int>("primeiro");
        QTest::addColumn<int>("posicao");
        QTest::newRow("primeiro do primeiro") << 1 << 50 << 1 << 1;
        QTest::newRow("último do primeiro") << 50 << 50 << 1 << 50;
        QTest::newRow("abre o segundo") << 51 << 50 << 51 << 1;
        // 1234566 / 100 gives 12345 whole books before this one, so it starts at 1234501 and the
        // ticket is at 1234567 - 1234501 + 1 = 67.
        QTest::newRow("meio de um talão alto") << 1234567 << 100 << 1234501 << 67;
        QTest::newRow("talão de um bilhete") << 7 << 1 << 7 << 1;
        // With no quantity there is no book and the first ticket is 0. The position is still plain
        // arithmetic: 7 - 0 + 1 = 8.
        QTest::newRow("sem quantidade") << 7 << 0 << 0 << 8;
        QTest::newRow("número zero") << 0 << 50 << 0 << 1;
    }
    void talao_do_bilhete()
    {
        QFETCH(int, numero);
        QFETCH(int, por_talao);
        QFETCH(int, primeiro);
        QFETCH(int, posicao);
        QCOMPARE(primeiro_do_talao(numero, por_talao), primeiro);
        QCOMPARE(bilhetes::posicao(numero, primeiro), posicao);
        // A first ticket of 0 means no book, so number 0 must not count as opening one even though
        // it equals `primeiro`.
        QCOMPARE(abre_talao(numero, por_talao), primeiro != 0 && numero == primeiro);
    }

    void texto_do_talao_data()
    {
        QTest::addColumn<QString>("pas");
        QTest::addColumn<int>("primeiro");
        QTest::addColumn<int>("de");
        QTest::addColumn<int>("ate");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("faixa no meio") << u"EEEEE"_s << 1 << 2 << 3 << u"EVVEE"_s;
        QTest::newRow("segundo talão") << u"EEEE"_s << 51 << 51 << 51 << u"VEEE"_s;
        // The range runs to 120 but the text stops at 100 characters, so only positions 99 and 100
        // change and the text does not grow.
        QTest::newRow("além do centésimo") << QString(100, u'E') << 1 << 99 << 120 << QString(98, u'E') + u"VV"_s;
        // Position 4 lies past the two stored characters. The gap at position 3 is filled with a
        // blank, not with E, so that ticket gains no situation.
        QTest::newRow("texto curto") << u"EE"_s << 1 << 4 << 4 << u"EE V"_s;
        // Marking also cuts the text back to 100 characters, even when the marked ticket is the
        // first one.
        QTest::newRow("texto longo demais") << QString(104, u'E') << 1 << 1 << 1 << u"V"_s + QString(99, u'E');
    }
    void texto_do_talao()
    {
        QFETCH(QString, pas);
        QFETCH(int, primeiro);
        QFETCH(int, de);
        QFETCH(int, ate);
        QFETCH(QString, esperado);
        QCOMPARE(marca(pas, primeiro, de, ate, situacao::vendido), esperado);
    }

    void situacao_e_contagem()
    {
        QCOMPARE(pas_inicial(50), QString(50, u'E'));
        QCOMPARE(pas_inicial(150), QString(100, u'E'));  // only the first hundred are followed
        // Ticket 12 of the book starting at 11 is at position 2, which holds V.
        QCOMPARE(situacao_do_bilhete(u"EVC"_s, 11, 12), situacao::vendido);
        QVERIFY(situacao_do_bilhete(u"EE V"_s, 1, 3).isNull());          // a blank has no situation
        QVERIFY(situacao_do_bilhete(u"EE"_s, 1, 3).isNull());            // beyond the text
        QVERIFY(situacao_do_bilhete(pas_inicial(150), 1, 101).isNull());  // beyond the hundredth
        QVERIFY(situacao_do_bilhete(u"EE"_s, 11, 10).isNull());          // before the book

        const Contagem c = conta(u"VVCEEV"_s, 5, 5);  // the sixth character is outside the book
        QCOMPARE(c.vendidos, 2);
        QCOMPARE(c.cancelados, 1);
        // Five tickets less two sold and one cancelled leave a balance of 2.
        QCOMPARE(c.saldo, 2);
        const Contagem alto = conta(QString(100, u'V'), 150, 150);
        QCOMPARE(alto.vendidos, 100);
        // Tickets 101 to 150 have no character in the text, yet they count towards the balance:
        // 150 - 100 = 50.
        QCOMPARE(alto.saldo, 50);
    }

    void portadores_e_situacoes()
    {
        QString codigos;
        for (const Portador& p : portadores()) codigos += p.codigo;
        // The order matters as well as the letters, because the index lookups below depend on it:
        // F is at 2, X at 5, and 7 is one past the end.
        QCOMPARE(codigos, u"BAFECXS"_s);
        // The two trailing blanks belong to the legend and are compared too.
        QCOMPARE(portadores()[1].legenda, u"Agências  "_s);
        QCOMPARE(codigo_do_portador(2), QChar(u'F'));
        QVERIFY(codigo_do_portador(7).isNull());
        QCOMPARE(indice_do_portador(u'X'), 5);
        QCOMPARE(indice_do_portador(u'Z'), -1);
        QString letras;
        for (const SituacaoBilhete& s : situacoes()) letras += s.codigo;
        QCOMPARE(letras, u"EVCBS"_s);
    }

    void marca_no_razao_grava_ou_recusa()
    {
        talao(1);
        talao(51, com(pas_inicial(50), {4}, situacao::vendido));
        talao(101, pas_inicial(50), u'F', u"000999"_s);
        // Commits even when the marking is refused. The unchanged texts checked below therefore
        // show that marca_no_razao itself wrote nothing, not that a rollback removed it.
        const auto grava = [](const Marcacao& m) {
            db::Transaction tx;
            const Resultado r = marca_no_razao(m);
            tx.commit();
            return r;
        };

        QVERIFY(grava(venda(3, 5)).ok());
        QCOMPARE(pas_gravado(1), com(pas_inicial(50), {3, 4, 5}, situacao::vendido));

        // Position 4 of the book starting at 51 is ticket 54. Ticket 53 is free and comes first in
        // the range, so it would show up as sold if marking began before the whole range was
        // checked.
        const Resultado vendido = grava(venda(53, 55));
        QCOMPARE(vendido.motivo, Motivo::SituacaoDiferente);
        QCOMPARE(vendido.numero, 54);
        QCOMPARE(vendido.situacao, situacao::vendido);
        QCOMPARE(pas_gravado(51), com(pas_inicial(50), {4}, situacao::vendido));  // nothing else marked

        // This book has the same holder type F and only the driver's code differs, which is enough
        // to refuse.
        QCOMPARE(grava(venda(103, 103)).motivo, Motivo::OutroPortador);
        QCOMPARE(pas_gravado(101), pas_inicial(50));
        QCOMPARE(grava(venda(203, 203)).motivo, Motivo::TalaoAusente);
        // Books 1 and 51 both exist, so the refusal comes from the range crossing from one into
        // the other.
        QCOMPARE(grava(venda(49, 52)).motivo, Motivo::FaixaInvalida);
        QCOMPARE(grava(venda(5, 3)).motivo, Motivo::FaixaInvalida);

        // Deleting a map gives the tickets back; any holder, any situation.
        QVERIFY(grava({empresa, serie, 50, 4, 5, situacao::disponivel, {}, {}, {}}).ok());
        // Tickets 4 and 5 are available again, while 3, sold in the same earlier call, stays sold.
        QCOMPARE(pas_gravado(1), com(pas_inicial(50), {3}, situacao::vendido));
    }

    void varios_trechos_de_um_talao_de_uma_vez()
    {
        talao(1, com(pas_inicial(50), {20}, situacao::vendido));
        const auto grava = [](QList<Trecho> trechos) {
            MarcacaoDoTalao m{empresa, serie, 50, trechos, situacao::vendido, QString(situacao::disponivel), u'F', motorista};
            db::Transaction tx;
            const Resultado r = marca_talao_no_razao(m);
            tx.commit();
            return r;
        };
        // The stretches need not be in ascending order, and ticket 20, already sold but outside
        // both, does not stand in the way.
        QVERIFY(grava({{30, 31}, {3, 4}}).ok());
        QCOMPARE(pas_gravado(1), com(pas_inicial(50), {3, 4, 20, 30, 31}, situacao::vendido));

        // One ticket already sold refuses every stretch; the lowest such ticket is named.
        const Resultado vendido = grava({{40, 41}, {19, 21}});
        QCOMPARE(vendido.motivo, Motivo::SituacaoDiferente);
        QCOMPARE(vendido.numero, 20);
        // Tickets 40 and 41 were free and came first in the list, yet they stay unmarked: the
        // stretches are stored together or not at all.
        QCOMPARE(pas_gravado(1), com(pas_inicial(50), {3, 4, 20, 30, 31}, situacao::vendido));

        QCOMPARE(grava({{5, 6}, {49, 52}}).motivo, Motivo::FaixaInvalida);  // leaves the book
        QCOMPARE(grava({{5, 6}, {60, 61}}).motivo, Motivo::FaixaInvalida);  // another book
        // An empty list is refused as an invalid range instead of passing as a marking with
        // nothing to do.
        QCOMPARE(grava({}).motivo, Motivo::FaixaInvalida);
        QCOMPARE(grava({{103, 104}}).motivo, Motivo::TalaoAusente);
    }

    void outra_estacao_no_mesmo_talao_nao_se_perde()
    {
        talao(1);
        // The other workstation sells ticket 10 and holds its write a moment before committing.
        std::promise<void> escreveu;
        std::future<void> escreveu_agora = escreveu.get_future();
        const db::ConnectionSettings conexao = banco().settings();
        // The task captures the promise and the settings by reference, so both must outlive it.
        // They are declared earlier, and the future from std::async waits for the task when
        // destroyed, so this holds even if the test leaves early.
        auto outra = std::async(std::launch::async, [&] {
            OutraEstacao estacao(conexao);
            QString erro = estacao.erro_ao_abrir();
            if (erro.isEmpty()) erro = estacao.inicia();
            if (erro.isEmpty())
                erro = estacao.executa(u"UPDATE BILBILHE SET B_PAS=? WHERE B_EMP=? AND B_SER=? AND B_INI=?"_s,
                                       {com(pas_inicial(50), {10}, situacao::vendido), empresa, serie, 1});
            // Signalled even after an error; otherwise the wait in the main thread would never
            // end. The error travels back through the returned text.
            escreveu.set_value();
            // Keeps the update uncommitted while the main thread tries to mark the same book.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            if (erro.isEmpty()) erro = estacao.confirma();
            return erro;
        });
        escreveu_agora.wait();

        bool gravou = false;
        try {
            db::Transaction tx;
            gravou = marca_no_razao(venda(3, 4)).ok();
            tx.commit();
        } catch (const db::DbError&) {
            // A snapshot server may refuse the second writer; it must then store nothing.
        }
        // Waits for the other workstation to finish, and so for its commit, before the stored text
        // is read.
        QCOMPARE(outra.get(), QString());
        // Ticket 10 has to be there in either case. A marking built on the text read before the
        // other commit would store only 3 and 4 and lose that sale.
        const QString esperado = gravou ? com(pas_inicial(50), {3, 4, 10}, situacao::vendido)
                                        : com(pas_inicial(50), {10}, situacao::vendido);
        QCOMPARE(pas_gravado(1), esperado);
        // Only Firebird may refuse the second writer; with other protocols the marking must
        // succeed.
        if (banco().protocol() != u"firebird") QVERIFY(gravou);
    }
};

BIL_DB_TEST_MAIN(TstMovimentoBilhetes)
#include "tst_movimento_bilhetes.moc"
