// Ticket movements inside one book: the book shown cell by cell (every ticket, whatever its size),
// the first number and the range checked, each movement stored in the ledger and recorded in
// BILBAIXA in one transaction, a sold ticket never written off, and another workstation's marks
// in the same book kept.
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "common/fields/tdataedit.h"
#include "common/fields/tintedit.h"
#include "common/session.h"
#include "stock/baixa_bilhetes.h"
#include "stock/movimento_bilhetes.h"
#include "stock/u_dig_baixa.h"
#include "demo/demo_baixas.h"
#include "support/fixtures.h"
#include "support/form_driver.h"
#include "support/outra_estacao.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QtTest>
#include <future>
#include <thread>

using namespace Qt::StringLiterals;
using namespace driver;
using bilhetes::pas_inicial;

namespace {
const QString motorista = u"000123"_s;
const QDate hoje(2026, 12, 18);

// `texto` with the positions given (1-based) replaced by `c`.
QString com(QString texto, std::initializer_list<int> posicoes, QChar c)
{
    for (int p : posicoes) texto[p - 1] = c;
    return texto;
}

void serie(const QString& codigo, int por_talao)
{
    fixture::insere(u"BILTALAO"_s, {{u"T_COD"_s, codigo}, {u"T_DES"_s, u"SÉRIE "_s + codigo}, {u"T_QTD"_s, por_talao}});
}

void talao(const QString& serie, int primeiro, int por_talao, const QString& pas, const QString& portador,
           const QString& codigo = {})
{
    fixture::insere(u"BILBILHE"_s, {{u"B_EMP"_s, u"001"_s}, {u"B_DOC"_s, u"AIDF1"_s}, {u"B_SER"_s, serie},
                                    {u"B_INI"_s, primeiro}, {u"B_FIN"_s, primeiro + por_talao - 1},
                                    {u"B_QTD"_s, por_talao}, {u"B_DAT"_s, QDate(2026, 3, 2)},
                                    {u"B_SIT"_s, portador}, {u"B_FUN"_s, codigo}, {u"B_PAS"_s, pas}});
}

// The stored book: holder kind, holder code, situation text.
QStringList gravado(const QString& serie, int primeiro)
{
    const auto t = bilhetes::le_talao(u"001"_s, serie, primeiro);
    if (!t) return {};
    return {QString(t->portador), t->codigo_portador.trimmed(), t->pas};
}

// The recorded movements: company, date, series, book, first, last, situation (and the time's shape).
QList<QStringList> movimentos()
{
    db::Query q(u"SELECT * FROM BILBAIXA ORDER BY BX_INI"_s);
    q.exec();
    QList<QStringList> linhas;
    while (q.next()) {
        linhas << QStringList{q.text(u"BX_EMP"_s), q.date(u"BX_DAT"_s).toString(Qt::ISODate), q.text(u"BX_SER"_s),
                              q.text(u"BX_TAL"_s), q.text(u"BX_INI"_s), q.text(u"BX_FIN"_s), q.text(u"BX_SIT"_s)};
        if (!QRegularExpression(u"^\\d\\d:\\d\\d$"_s).match(q.text(u"BX_HOR"_s)).hasMatch())
            linhas.last() << u"hora "_s + q.text(u"BX_HOR"_s);
    }
    return linhas;
}

QStringList movimento(const QString& serie, int talao, int de, int ate, const QString& sit)
{
    return {u"001"_s, hoje.toString(Qt::ISODate), serie, QString::number(talao), QString::number(de),
            QString::number(ate), sit};
}

unsigned cor(QTableWidget* grade, int coluna) { return grade->item(0, coluna)->background().color().rgb() & 0xFFFFFF; }

constexpr unsigned branco = 0xFFFFFF, azul = 0x0000FF, vermelho = 0xFF0000, amarelo = 0xFFFF00, verde = 0x00FF00;
constexpr unsigned cinza = 0xC0C0C0;
}  // namespace

class TstDigBaixa : public TesteBanco {
    Q_OBJECT

    std::unique_ptr<Tdig_baixa> form;

    void prepara() override
    {
        serie(u"01"_s, 50);
        serie(u"02"_s, 100);
        serie(u"03"_s, 60);
        // Book 51 of the 50-ticket series: ticket 54 sold, 52 cancelled, 53 written off, 55 suspended.
        QString pas = com(pas_inicial(50), {4}, u'V');
        pas = com(com(com(pas, {2}, u'C'), {3}, u'B'), {5}, u'S');
        talao(u"01"_s, 51, 50, pas, u"F"_s, motorista);
        talao(u"02"_s, 1, 100, com(pas_inicial(100), {100}, u'V'), u"E"_s);
        talao(u"03"_s, 61, 60, com(pas_inicial(60), {55}, u'V'), u"A"_s, u"000101"_s);
        form = std::make_unique<Tdig_baixa>();
        mostra(form.get());
    }

    template <typename T = QWidget>
    T* campo(const QString& nome) { return driver::campo<T>(form.get(), nome); }
    QPushButton* processar() { return campo<QPushButton>(u"processar"_s); }

    void escolhe_serie(const QString& codigo)
    {
        auto* ser = campo<QComboBox>(u"ser"_s);
        ser->setCurrentIndex(ser->findText(codigo));
    }

    QStringList rotulos()
    {
        QStringList r;
        for (const QString& nome : {u"ini_b1"_s, u"fin_b1"_s, u"ini_b2"_s, u"fin_b2"_s}) r << campo<QLabel>(nome)->text();
        return r;
    }

    // Fills the whole entry (the first number as typed, so the book is read) and saves, confirmed.
    void movimenta(const QString& serie, int primeiro, int de, int ate, int destino)
    {
        redigita(campo(u"dat"_s), hoje.toString(u"dd/MM/yyyy"_s));
        escolhe_serie(serie);
        redigita(campo(u"ini"_s), QString::number(primeiro));
        redigita(campo(u"int1"_s), QString::number(de));
        redigita(campo(u"int2"_s), QString::number(ate));
        campo<QComboBox>(u"des"_s)->setCurrentIndex(destino);
        QVERIFY(processar()->isEnabled());
        mensagens().answer({true});
        form->processarClick();
    }

private slots:
    void cleanup() { form.reset(); TesteBanco::cleanup(); }

    void abre_com_a_primeira_serie_e_limpo()
    {
        QCOMPARE(campo<QComboBox>(u"ser"_s)->currentText(), u"01"_s);
        QCOMPARE(campo<QComboBox>(u"des"_s)->currentIndex(), -1);
        QCOMPARE(campo<QComboBox>(u"des"_s)->itemText(3), u"Baixado"_s);
        QCOMPARE(rotulos(), QStringList(4, QString()));
        QVERIFY(!processar()->isEnabled());
        QCOMPARE(processar()->text(), u"&Transferir"_s);
        QCOMPARE(QApplication::focusWidget(), campo(u"dat"_s));
        QVERIFY(!campo(u"bil2"_s)->isVisibleTo(form.get()));
    }

    // Every ticket of the book is shown, in the colour of its situation; the cells past a shorter
    // book are greyed; the second row appears for any book of more than fifty tickets.
    void mostra_o_talao_data()
    {
        QTest::addColumn<QString>("serie");
        QTest::addColumn<int>("primeiro");
        QTest::addColumn<QStringList>("numeros");
        QTest::addColumn<bool>("segunda_fileira");
        QTest::addColumn<QString>("portador");
        QTest::newRow("50 por talão") << u"01"_s << 51 << QStringList{u"51"_s, u"100"_s, u""_s, u""_s} << false
                                      << u"Portador: Funcionário 000123"_s;
        QTest::newRow("100 por talão") << u"02"_s << 1 << QStringList{u"1"_s, u"50"_s, u"51"_s, u"100"_s} << true
                                       << u"Portador: Estoque"_s;
        QTest::newRow("60 por talão") << u"03"_s << 61 << QStringList{u"61"_s, u"110"_s, u"111"_s, u"120"_s} << true
                                      << u"Portador: Agências 000101"_s;
    }
    void mostra_o_talao()
    {
        QFETCH(QString, serie);
        QFETCH(int, primeiro);
        QFETCH(QStringList, numeros);
        QFETCH(bool, segunda_fileira);
        QFETCH(QString, portador);
        escolhe_serie(serie);
        digita(campo(u"ini"_s), QString::number(primeiro));
        QVERIFY(mensagens().texts().isEmpty());
        QCOMPARE(rotulos(), numeros);
        QCOMPARE(campo<QLabel>(u"portador"_s)->text(), portador);
        QCOMPARE(campo(u"bil2"_s)->isVisibleTo(form.get()), segunda_fileira);
        auto* bil1 = campo<QTableWidget>(u"bil1"_s);
        auto* bil2 = campo<QTableWidget>(u"bil2"_s);
        if (serie == u"01") {
            QCOMPARE((QList<unsigned>{cor(bil1, 1), cor(bil1, 2), cor(bil1, 3), cor(bil1, 4), cor(bil1, 5), cor(bil1, 50)}),
                     (QList<unsigned>{branco, vermelho, amarelo, azul, verde, branco}));
        } else if (serie == u"02") {
            QCOMPARE(cor(bil2, 50), azul);  // the hundredth ticket
            QCOMPARE(cor(bil2, 49), branco);
        } else {
            QCOMPARE(cor(bil2, 5), azul);  // ticket 115, the 55th
            QCOMPARE(cor(bil2, 10), branco);
            QCOMPARE(cor(bil2, 11), cinza);  // no 61st ticket
            QCOMPARE(bil2->item(0, 10)->toolTip(), u"120"_s);
        }
        // Limpar: every cell white again, the labels blank.
        campo<QPushButton>(u"Limpar"_s)->click();
        QCOMPARE(rotulos(), QStringList(4, QString()));
        QCOMPARE(cor(bil1, 4), branco);
        QCOMPARE(cor(bil2, 5), branco);
        QCOMPARE(QApplication::focusWidget(), campo(u"dat"_s));
    }

    // A number that does not open a book, or opens none stored, is refused where it was typed and
    // no book is shown.
    void iniciante_recusado_data()
    {
        QTest::addColumn<QString>("serie");
        QTest::addColumn<int>("primeiro");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("fica");
        QTest::newRow("meio do talão") << u"01"_s << 60 << baixa_bilhetes::mensagem_iniciante << 60;
        QTest::newRow("início de talão de outra série") << u"03"_s << 51 << baixa_bilhetes::mensagem_iniciante << 51;
        QTest::newRow("talão não gravado") << u"01"_s << 151 << baixa_bilhetes::mensagem_sem_talao << 0;
    }
    void iniciante_recusado()
    {
        QFETCH(QString, serie);
        QFETCH(int, primeiro);
        QFETCH(QString, mensagem);
        QFETCH(int, fica);
        escolhe_serie(serie);
        digita(campo(u"ini"_s), QString::number(primeiro));
        QCOMPARE(mensagens().texts(), QStringList{mensagem});
        QTRY_COMPARE(QApplication::focusWidget(), campo(u"ini"_s));
        QCOMPARE(campo<TIntEdit>(u"ini"_s)->Value(), fica);
        QCOMPARE(rotulos(), QStringList(4, QString()));
        QCOMPARE(cor(campo<QTableWidget>(u"bil1"_s), 4), branco);
        QCOMPARE(campo<QLabel>(u"portador"_s)->text(), QString());
        // Even with the rest of the entry complete nothing can be moved.
        redigita(campo(u"dat"_s), hoje.toString(u"dd/MM/yyyy"_s));
        campo<TIntEdit>(u"int1"_s)->setValue(primeiro);
        campo<TIntEdit>(u"int2"_s)->setValue(primeiro);
        campo<QComboBox>(u"des"_s)->setCurrentIndex(3);
        QVERIFY(!processar()->isEnabled());
    }

    void intervalo_recusado_data()
    {
        QTest::addColumn<int>("de");
        QTest::addColumn<int>("ate");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("final antes do início") << 60 << 55 << baixa_bilhetes::mensagem_incoerente;
        QTest::newRow("começa antes do talão") << 40 << 60 << baixa_bilhetes::mensagem_fora_do_talao;
        QTest::newRow("termina depois do talão") << 90 << 101 << baixa_bilhetes::mensagem_fora_do_talao;
        QTest::newRow("o talão inteiro") << 51 << 100 << QString();
    }
    void intervalo_recusado()
    {
        QFETCH(int, de);
        QFETCH(int, ate);
        QFETCH(QString, mensagem);
        digita(campo(u"ini"_s), u"51"_s);
        digita(campo(u"int1"_s), QString::number(de));
        digita(campo(u"int2"_s), QString::number(ate));
        QCOMPARE(mensagens().texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        if (mensagem.isEmpty()) return;
        QCOMPARE(campo<TIntEdit>(u"int1"_s)->Value(), 0);
        QCOMPARE(campo<TIntEdit>(u"int2"_s)->Value(), 0);
        QTRY_COMPARE(QApplication::focusWidget(), campo(u"int1"_s));
    }

    // Each movement changes only its tickets, keeps the holder and is recorded; the form is then clear.
    void movimentos_gravados()
    {
        const QString antes = gravado(u"01"_s, 51).value(2);
        mensagens().answer({false});  // not confirmed: nothing stored, nothing cleared
        redigita(campo(u"dat"_s), hoje.toString(u"dd/MM/yyyy"_s));
        digita(campo(u"ini"_s), u"51"_s);
        digita(campo(u"int1"_s), u"56"_s);
        digita(campo(u"int2"_s), u"57"_s);
        campo<QComboBox>(u"des"_s)->setCurrentIndex(2);
        form->processarClick();
        QCOMPARE(gravado(u"01"_s, 51).value(2), antes);
        QVERIFY(movimentos().isEmpty());
        QCOMPARE(campo<TIntEdit>(u"int2"_s)->Value(), 57);

        movimenta(u"01"_s, 51, 56, 57, 2);  // Cancelado
        QCOMPARE(gravado(u"01"_s, 51), (QStringList{u"F"_s, motorista, com(antes, {6, 7}, u'C')}));
        QCOMPARE(movimentos(), QList<QStringList>{movimento(u"01"_s, 51, 56, 57, u"C"_s)});
        QCOMPARE(campo<TIntEdit>(u"ini"_s)->Value(), 0);
        QCOMPARE(campo<TDataEdit>(u"dat"_s)->data(), QDate());
        QCOMPARE(campo<QComboBox>(u"des"_s)->currentIndex(), -1);
        QCOMPARE(rotulos(), QStringList(4, QString()));
        QVERIFY(!processar()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), campo(u"dat"_s));

        movimenta(u"01"_s, 51, 100, 100, 3);  // Baixado: the book stays with the driver
        QCOMPARE(gravado(u"01"_s, 51), (QStringList{u"F"_s, motorista, com(antes, {6, 7}, u'C') .left(49) + u"B"_s}));
        movimenta(u"01"_s, 51, 54, 55, 0);  // the sold and the suspended ticket available again
        QCOMPARE(gravado(u"01"_s, 51).value(2).mid(3, 2), u"EE"_s);
        movimenta(u"03"_s, 61, 116, 120, 4);  // Suspenso, in the second row of a 60-ticket book
        QCOMPARE(gravado(u"03"_s, 61).value(2), com(pas_inicial(60), {56, 57, 58, 59, 60}, u'S').replace(54, 1, u"V"_s));
        QCOMPARE(movimentos(), (QList<QStringList>{movimento(u"01"_s, 51, 54, 55, u"E"_s),
                                                   movimento(u"01"_s, 51, 56, 57, u"C"_s),
                                                   movimento(u"01"_s, 51, 100, 100, u"B"_s),
                                                   movimento(u"03"_s, 61, 116, 120, u"S"_s)}));
    }

    // A sold ticket is never written off, cancelled or suspended: the user is told which and whose
    // book it is, and nothing is stored.
    void vendido_nao_se_baixa_data()
    {
        QTest::addColumn<int>("destino");
        QTest::newRow("cancelado") << 2;
        QTest::newRow("baixado") << 3;
        QTest::newRow("suspenso") << 4;
    }
    void vendido_nao_se_baixa()
    {
        QFETCH(int, destino);
        const QStringList antes = gravado(u"01"_s, 51);
        movimenta(u"01"_s, 51, 53, 55, destino);
        QCOMPARE(mensagens().last(), u"O bilhete 54 já foi vendido. Portador do talão 51: Funcionário 000123."_s);
        QCOMPARE(gravado(u"01"_s, 51), antes);
        QVERIFY(movimentos().isEmpty());
        QCOMPARE(campo<TIntEdit>(u"int2"_s)->Value(), 55);  // kept for a correction
        QCOMPARE(QApplication::focusWidget(), campo(u"int1"_s));
    }

    // Refusals inside a caller's transaction store nothing and leave the caller's work going on.
    void recusas_dentro_de_outra_transacao()
    {
        const auto grava = [](int talao, int de, int ate) {
            return baixa_bilhetes::grava({u"001"_s, hoje, QTime(10, 5), u"01"_s, 50, talao, de, ate, u'B'});
        };
        db::Transaction tx;
        // The range must lie in the book named, never in the one it falls in.
        QCOMPARE(grava(1, 56, 57).razao.motivo, bilhetes::Motivo::FaixaInvalida);
        const baixa_bilhetes::Gravacao vendido = grava(51, 53, 55);
        QCOMPARE(vendido.razao.motivo, bilhetes::Motivo::SituacaoDiferente);
        QCOMPARE(vendido.razao.numero, 54);
        QVERIFY(grava(51, 56, 57).ok());
        tx.commit();
        QCOMPARE(movimentos(), QList<QStringList>{movimento(u"01"_s, 51, 56, 57, u"B"_s)});
        QCOMPARE(gravado(u"01"_s, 51).value(2).mid(2, 6), u"BVSBBE"_s);
    }

    // A trip map sells tickets of the book after the form showed it: its sales stay, and a ticket
    // it sold is not written off.
    void mapa_no_mesmo_talao_enquanto_isso()
    {
        redigita(campo(u"dat"_s), hoje.toString(u"dd/MM/yyyy"_s));
        digita(campo(u"ini"_s), u"51"_s);
        const QString lido = gravado(u"01"_s, 51).value(2);
        const QString vendeu = com(lido, {10, 7}, u'V');  // tickets 60 and 57
        QCOMPARE(OutraEstacao::executa_e_confirma(banco().settings(),
                                                  u"UPDATE BILBILHE SET B_PAS=? WHERE B_EMP=? AND B_SER=? AND B_INI=?"_s,
                                                  {vendeu, u"001"_s, u"01"_s, 51}),
                 QString());
        digita(campo(u"int1"_s), u"56"_s);
        digita(campo(u"int2"_s), u"58"_s);
        campo<QComboBox>(u"des"_s)->setCurrentIndex(3);
        mensagens().answer({true});
        form->processarClick();
        QCOMPARE(mensagens().last(), u"O bilhete 57 já foi vendido. Portador do talão 51: Funcionário 000123."_s);
        QCOMPARE(gravado(u"01"_s, 51).value(2), vendeu);
        QCOMPARE(cor(campo<QTableWidget>(u"bil1"_s), 7), azul);  // the book shown as it is now

        // The shortcut saves the range being typed, its exit run first.
        redigita(campo(u"int2"_s), u"56"_s, false);
        mensagens().answer({true});
        QTest::keyClick(form.get(), Qt::Key_T, Qt::AltModifier);
        QTRY_COMPARE(gravado(u"01"_s, 51).value(2), com(vendeu, {6}, u'B'));
        QCOMPARE(movimentos(), QList<QStringList>{movimento(u"01"_s, 51, 56, 56, u"B"_s)});
    }

    // The map's save holds the book while the write-off is confirmed: the write-off waits and
    // both marks are kept.
    void mapa_gravando_ao_mesmo_tempo()
    {
        const QString lido = gravado(u"01"_s, 51).value(2);
        redigita(campo(u"dat"_s), hoje.toString(u"dd/MM/yyyy"_s));
        digita(campo(u"ini"_s), u"51"_s);
        digita(campo(u"int1"_s), u"56"_s);
        digita(campo(u"int2"_s), u"58"_s);
        campo<QComboBox>(u"des"_s)->setCurrentIndex(3);

        std::promise<void> escreveu;
        std::future<void> escreveu_agora = escreveu.get_future();
        const db::ConnectionSettings conexao = banco().settings();
        auto outra = std::async(std::launch::async, [&] {
            OutraEstacao estacao(conexao);
            QString erro = estacao.erro_ao_abrir();
            if (erro.isEmpty()) erro = estacao.inicia();
            if (erro.isEmpty())
                erro = estacao.executa(u"UPDATE BILBILHE SET B_PAS=? WHERE B_EMP=? AND B_SER=? AND B_INI=?"_s,
                                       {com(lido, {10}, u'V'), u"001"_s, u"01"_s, 51});
            escreveu.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            if (erro.isEmpty()) erro = estacao.confirma();
            return erro;
        });
        escreveu_agora.wait();
        mensagens().answer({true});
        form->processarClick();
        QCOMPARE(outra.get(), QString());
        const bool gravou = !movimentos().isEmpty();
        // A snapshot server may refuse the second writer; it must then store nothing of it.
        if (banco().protocol() != u"firebird") QVERIFY2(gravou, qPrintable(mensagens().texts().join(u" | "_s)));
        QCOMPARE(gravado(u"01"_s, 51).value(2), gravou ? com(lido, {6, 7, 8, 10}, u'B').replace(9, 1, u"V"_s)
                                                       : com(lido, {10}, u'V'));
    }

    // The demo's movements go through the same save: each is in its book's text, and the books
    // stay in stock.
    void movimentos_da_demonstracao()
    {
        demo::preenche_baixas(hoje);
        struct Registrado {
            QString empresa, serie;
            int talao, de, ate;
            QChar situacao;
        };
        QList<Registrado> registrados;
        db::Query q(u"SELECT BX_EMP, BX_SER, BX_TAL, BX_INI, BX_FIN, BX_SIT FROM BILBAIXA"_s);
        q.exec();
        while (q.next())
            registrados << Registrado{q.text(0), q.text(1), q.integer(u"BX_TAL"_s), q.integer(u"BX_INI"_s),
                                      q.integer(u"BX_FIN"_s), q.text(5).at(0)};
        q.close();
        QSet<QChar> situacoes;
        QSet<QString> empresas;
        for (const Registrado& r : registrados) {
            const auto t = bilhetes::le_talao(r.empresa, r.serie, r.talao);
            QVERIFY(t && t->portador == u'E');
            for (int n = r.de; n <= r.ate; ++n) QCOMPARE(bilhetes::situacao_do_bilhete(t->pas, r.talao, n), r.situacao);
            situacoes << r.situacao;
            empresas << r.empresa;
        }
        QCOMPARE(situacoes, (QSet<QChar>{u'B', u'C', u'S'}));
        QCOMPARE(empresas, (QSet<QString>{u"001"_s, u"002"_s}));
    }

    // Enter walks the fields, the Up arrow goes back, and Enter on the destination lands on the
    // button, which Enter presses.
    void pelo_teclado()
    {
        QCOMPARE(QApplication::focusWidget(), campo(u"dat"_s));
        digita(campo(u"dat"_s), hoje.toString(u"ddMMyyyy"_s));
        QCOMPARE(QApplication::focusWidget(), campo(u"ser"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), campo(u"ini"_s));
        digita(campo(u"ini"_s), u"51"_s);
        QCOMPARE(QApplication::focusWidget(), campo(u"int1"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), campo(u"ini"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        digita(campo(u"int1"_s), u"99"_s);
        digita(campo(u"int2"_s), u"100"_s);
        QCOMPARE(QApplication::focusWidget(), campo(u"des"_s));
        campo<QComboBox>(u"des"_s)->setCurrentIndex(3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), processar());
        mensagens().answer({true});
        QTest::keyClick(processar(), Qt::Key_Return);
        QCOMPARE(mensagens().texts(), QStringList{u"Você Confirma a Movimentação ?"_s});
        QCOMPARE(movimentos(), QList<QStringList>{movimento(u"01"_s, 51, 99, 100, u"B"_s)});
        QCOMPARE(gravado(u"01"_s, 51).value(2).right(2), u"BB"_s);
    }
};

BIL_DB_TEST_MAIN(TstDigBaixa)
#include "tst_dig_baixa.moc"
