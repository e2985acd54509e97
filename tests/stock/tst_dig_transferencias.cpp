// Transfers of ticket books: the form by keyboard, the ledger and BILTRANS rows it leaves, the
// receipt printed and reprinted (CSV against a reference, PDF text through the report command),
// the holder rule, the kept-back range, the look-up's whole-day filter, a database failure, and
// two workstations transferring the same books at once.
#include "support/test_database.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "common/fields/tdataedit.h"
#include "common/fields/tintedit.h"
#include "common/forms/formularios.h"
#include "common/report/forms/saida.h"
#include "common/session.h"
#include "shell/linha_de_comando.h"
#include "shell/inicio.h"
#include "stock/transferencias.h"
#include "stock/u_con_transferencias.h"
#include "stock/u_dig_transferencias.h"
#include "support/estacao_processo.h"
#include "support/fixtures.h"
#include "support/form_driver.h"
#include "support/impressoes_gravadas.h"
#include "support/referencia_csv.h"
#include "support/teste_banco.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString empresa = u"001"_s;
const QString serie = u"01"_s;
constexpr int livros_em_estoque = 10;

void talao(int primeiro, const QString& sit = u"E"_s, const QString& fun = {})
{
    fixture::insere(u"BILBILHE"_s, {{u"B_EMP"_s, empresa}, {u"B_DOC"_s, u"1415/26"_s}, {u"B_SER"_s, serie},
                                    {u"B_INI"_s, primeiro}, {u"B_FIN"_s, primeiro + 49}, {u"B_QTD"_s, 50},
                                    {u"B_DAT"_s, QDate(2026, 12, 1)}, {u"B_SIT"_s, sit}, {u"B_FUN"_s, fun},
                                    {u"B_PAS"_s, QString(50, u'E')}});
}

void agente(const QString& codigo, const QString& tipo, const QString& des, const QString& fun, const QString& nom)
{
    fixture::insere(u"BILAGENT"_s, {{u"A_COD"_s, codigo}, {u"A_DES"_s, des}, {u"A_TIP"_s, tipo}, {u"A_FUN"_s, fun},
                                    {u"A_NOM"_s, nom}});
}

void funcionario(const QString& codigo, const QString& nome, const QString& apelido)
{
    fixture::insere(u"FREFUNCI"_s, {{u"F_COD"_s, codigo}, {u"F_NOM"_s, nome}, {u"F_APE"_s, apelido}, {u"F_EMP"_s, empresa}});
}

// Holder of each book (B_INI -> "kind code"), with B_MOV set or not.
QMap<int, QString> portadores()
{
    db::Query q(u"SELECT B_INI, B_SIT, B_FUN, B_MOV FROM BILBILHE WHERE B_EMP=? AND B_SER=? ORDER BY B_INI"_s);
    q.add(empresa).add(serie).exec();
    QMap<int, QString> m;
    while (q.next())
        m.insert(q.integer(u"B_INI"_s), (q.text(u"B_SIT"_s) + u' ' + q.text(u"B_FUN"_s).trimmed()).trimmed()
                                            + (q.isNull(u"B_MOV"_s) ? u""_s : u" *"_s));
    return m;
}

// BILTRANS rows: "doc first last qty kind code".
QStringList transferidos()
{
    db::Query q(u"SELECT T_DOC, T_INI, T_FIN, T_QTD, T_SIT, T_FUN FROM BILTRANS ORDER BY T_DOC, T_INI"_s);
    q.exec();
    QStringList l;
    while (q.next())
        l << u"%1 %2 %3 %4 %5 %6"_s.arg(q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5).trimmed()).trimmed();
    return l;
}

transferencias::Transferencia transferencia(QChar de, const QString& cod_de, QChar para, const QString& cod_para,
                                            QList<int> primeiros, const QDateTime& quando = {})
{
    transferencias::Transferencia t{empresa, serie, quando.isValid() ? quando : QDateTime(QDate(2026, 12, 15), QTime(9, 30)),
                                    {de, cod_de}, {para, cod_para}, {}, 0, 0};
    for (int p : primeiros) t.livros.append({p, p + 49, 50});
    return t;
}

// The first two books in stock to the employee, in a transaction of their own: "N <receipt>",
// "R" (refused: a book had left the stock meanwhile), "V" (the stock is empty), "B" (the lock
// message) or "E <text>".
QString leva_dois_do_estoque(const QString& funcionario)
{
    try {
        QList<int> primeiros;
        for (const auto& t : transferencias::taloes(empresa, serie, {u'E', {}}).mid(0, 2)) primeiros << t.livro.primeiro;
        if (primeiros.isEmpty()) return u"V"_s;
        const auto r = transferencias::transfere(transferencia(u'E', {}, u'F', funcionario, primeiros));
        return r.ok() ? u"N %1"_s.arg(r.recibo) : u"R"_s;
    } catch (const db::DbError& e) {
        return e.falha() == db::Falha::Bloqueio ? u"B"_s : u"E "_s + e.text();
    }
}

// Waits until the wall-clock moment given (ms since the epoch), so that both workstations start together.
void espera_ate(qint64 momento)
{
    const qint64 falta = momento - QDateTime::currentMSecsSinceEpoch();
    if (falta > 0) QThread::msleep(quint64(falta));
}

// The other workstation: "transfere <n> <employee> <moment>", leva_dois_do_estoque n times from
// that moment on.
int papel(const QStringList& papel, const std::function<void(const QString&)>& escreve)
{
    if (papel.value(0) != u"transfere") return 3;
    Session::current().cod_empresa = empresa;
    escreve(u"pronta"_s);
    espera_ate(papel.value(3).toLongLong());
    for (int i = 0, n = papel.value(1).toInt(); i < n; ++i) escreve(leva_dois_do_estoque(papel.value(2)));
    return 0;
}

}  // namespace

class TstDigTransferencias : public TesteBanco {
    Q_OBJECT

    std::unique_ptr<Tdig_transferencias> form;

    void prepara() override
    {
        Session::current().nome_empresa = u"VIAÇÃO SERRA AZUL LTDA"_s;
        fixture::insere(u"BILTALAO"_s, {{u"T_COD"_s, serie}, {u"T_DES"_s, u"BORDO"_s}, {u"T_QTD"_s, 50}});
        fixture::insere(u"BILPARAM"_s, {{u"P_EMP"_s, empresa}, {u"P_RES"_s, u"000900"_s}});
        funcionario(u"000123"_s, u"JOÃO DA SILVA"_s, u"JOÃO"_s);
        funcionario(u"000124"_s, u"PEDRO SOUZA"_s, u"PEDRÃO"_s);
        funcionario(u"000900"_s, u"CARLOS ALMOXARIFE"_s, u"CARLÃO"_s);
        agente(u"000010"_s, u"B"_s, u"BILHETERIA RODOVIÁRIA"_s, u"000900"_s, {});
        agente(u"000011"_s, u"B"_s, u"BILHETERIA CENTRO"_s, {}, {});
        agente(u"000020"_s, u"A"_s, u"AGÊNCIA PRAÇA"_s, {}, u"MARIA REVENDEDORA"_s);
        for (int i = 0; i < livros_em_estoque; ++i) talao(1 + 50 * i);
        talao(1001, u"F"_s, u"000124"_s);
        form.reset();
    }

    void abre_form()
    {
        form = std::make_unique<Tdig_transferencias>();
        driver::mostra(form.get());
    }

    template <typename T = QWidget>
    T* campo(const QString& nome) { return driver::campo<T>(form.get(), nome); }

    static void tecla(int key, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), m);
    }

private slots:
    // Three books from stock to a driver, all by keyboard; the receipt printed after the commit.
    void do_estoque_ao_motorista_pelo_teclado()
    {
        ImpressoesGravadas impressoes;
        abre_form();
        QCOMPARE(QApplication::focusWidget(), campo(u"dat"_s));
        campo<QLineEdit>(u"hor1"_s)->setText(u"09:30:15"_s);  // the clock, fixed for the receipt
        driver::digita(campo(u"dat"_s), u"15/12/2026"_s);
        QCOMPARE(QApplication::focusWidget(), campo(u"ser"_s));
        tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), campo(u"sit_o"_s));
        for (int i = 0; i < 3; ++i) tecla(Qt::Key_Down);  // "Estoque"
        QVERIFY(!campo(u"cod_o"_s)->isVisible());
        tecla(Qt::Key_Return);
        auto* o_taloes = campo<QTableWidget>(u"o_taloes"_s);
        QCOMPARE(QApplication::focusWidget(), o_taloes);
        QCOMPARE(o_taloes->rowCount(), livros_em_estoque);
        tecla(Qt::Key_Home);
        tecla(Qt::Key_Down, Qt::ShiftModifier);
        tecla(Qt::Key_Down, Qt::ShiftModifier);
        tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), campo(u"sit_d"_s));
        tecla(Qt::Key_Down);
        tecla(Qt::Key_Down);  // "Funcionário"
        tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), campo(u"cod_d"_s));
        QTest::keyClicks(QApplication::focusWidget(), u"000123"_s);
        QCOMPARE(campo<QTableWidget>(u"d_funcionario"_s)->rowCount(), 1);
        tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), campo(u"d_funcionario"_s));
        tecla(Qt::Key_Down);
        tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), campo(u"processar"_s));
        tecla(Qt::Key_Return);

        // The panel: the books, the destination, the receipt ticked; the rest waits.
        QVERIFY2(campo(u"transferir"_s)->isVisible(), qPrintable(mensagens().texts().join(u'|')));
        QCOMPARE(campo<QGroupBox>(u"t0"_s)->title(), u" Origem (Estoque) "_s);
        QCOMPARE(campo<QGroupBox>(u"t1"_s)->title(), u" Destino (Funcionário) "_s);
        QCOMPARE(campo<QLabel>(u"t1a"_s)->text(), u"000123 - Funcionário"_s);
        QCOMPARE(campo<QLabel>(u"t1b"_s)->text(), u"JOÃO DA SILVA"_s);
        auto* lanca = campo<QTableWidget>(u"lanca"_s);
        QCOMPARE(lanca->rowCount(), 3);
        QCOMPARE(lanca->item(2, 0)->text(), u"     101"_s);
        QVERIFY(campo<QCheckBox>(u"imprime"_s)->isChecked());
        QVERIFY(!campo(u"grupo_origem"_s)->isEnabled());
        QCOMPARE(QApplication::focusWidget(), campo(u"botao_t"_s));
        // A kept-back range over two books is refused and cleared; one inside a book is printed.
        driver::digita(campo(u"int1"_s), u"45"_s);
        driver::digita(campo(u"int2"_s), u"60"_s);
        QCOMPARE(mensagens().texts(), QStringList{u"Intervalo dos bilhetes não correspondem aos talões referenciados"_s});
        QCOMPARE(QApplication::focusWidget(), campo(u"int1"_s));
        QCOMPARE(campo<TIntEdit>(u"int1"_s)->Value(), 0);
        QCOMPARE(campo<TIntEdit>(u"int2"_s)->Value(), 0);
        mensagens().clear();
        driver::digita(campo(u"int1"_s), u"60"_s);
        driver::digita(campo(u"int2"_s), u"62"_s);
        QCOMPARE(QApplication::focusWidget(), campo(u"imprime"_s));
        tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), campo(u"botao_t"_s));
        tecla(Qt::Key_Return);

        QVERIFY2(mensagens().texts().isEmpty(), qPrintable(mensagens().texts().join(u'|')));
        QCOMPARE(transferidos(), (QStringList{u"1 1 50 50 F 000123"_s, u"1 51 100 50 F 000123"_s, u"1 101 150 50 F 000123"_s}));
        const QMap<int, QString> p = portadores();
        for (int primeiro : {1, 51, 101}) QCOMPARE(p[primeiro], u"F 000123 *"_s);
        QCOMPARE(p[151], u"E"_s);
        QCOMPARE(db::valor_unico(u"SELECT O_SIT FROM BILTRANS_ORIGEM WHERE O_DOC=1"_s).toString().trimmed(), u"E"_s);
        QCOMPARE(campo<QLabel>(u"numero"_s)->text(), u"Recibo Nº 1"_s);
        // The moved books left the stock and joined the driver's.
        QCOMPARE(o_taloes->rowCount(), livros_em_estoque - 3);
        QCOMPARE(campo<QTableWidget>(u"d_taloes"_s)->rowCount(), 3);
        QVERIFY(campo(u"grupo_origem"_s)->isEnabled());

        QCOMPARE(impressoes.documentos.size(), 1);
        QTemporaryDir pasta;
        const QString csv = pasta.filePath(u"recibo.csv"_s);
        QVERIFY(relatorio::exporta(impressoes.documentos.first(), relatorio::Formato::Csv, csv));
        referencia::compara(referencia::com_marca_da_emissao(referencia::conteudo(csv)),
                            referencia::arquivo(u"recibo_transferencia.csv"_s));
    }

    // The holder lists by the title clicked, or the one code typed in full.
    void listas_de_detentores()
    {
        abre_form();
        auto* sit_d = campo<QComboBox>(u"sit_d"_s);
        sit_d->setCurrentIndex(2);
        emit sit_d->activated(2);
        auto* grade = campo<QTableWidget>(u"d_funcionario"_s);
        QCOMPARE(driver::coluna(grade, 0), (QStringList{u"000123"_s, u"000124"_s, u"000900"_s}));
        emit grade->horizontalHeader()->sectionClicked(1);  // NOME
        QCOMPARE(driver::coluna(grade, 0), (QStringList{u"000900"_s, u"000123"_s, u"000124"_s}));
        driver::digita(campo(u"cod_d"_s), u"00012"_s, false);
        QCOMPARE(grade->rowCount(), 3);  // not a whole code yet
        QTest::keyClick(campo(u"cod_d"_s), Qt::Key_4);
        QCOMPARE(driver::coluna(grade, 1), QStringList{u"PEDRO SOUZA"_s});
        grade->setCurrentCell(0, 0);
        QCOMPARE(campo<QTableWidget>(u"d_taloes"_s)->rowCount(), 1);  // his book
    }

    // Refused before the panel opens, each with its message; nothing written.
    void recusas_do_painel()
    {
        abre_form();
        auto* sit_o = campo<QComboBox>(u"sit_o"_s);
        auto* sit_d = campo<QComboBox>(u"sit_d"_s);
        const auto escolhe = [](QComboBox* c, int i) {
            c->setCurrentIndex(i);
            emit c->activated(i);
        };
        escolhe(sit_o, 3);
        escolhe(sit_d, 3);
        campo<QTableWidget>(u"o_taloes"_s)->selectRow(0);
        const auto tenta = [&](const QString& esperado) {
            mensagens().clear();
            campo<QPushButton>(u"processar"_s)->click();
            QCOMPARE(mensagens().texts(), QStringList{esperado});
            QVERIFY(!campo(u"transferir"_s)->isVisible());
        };
        tenta(u"Tentativa de transferir talão para o mesmo destino"_s);
        escolhe(sit_d, 0);
        tenta(u"Selecione uma Agência (Ponto de Venda)"_s);
        escolhe(sit_d, 1);
        tenta(u"Selecione um Revendedor (Agente)"_s);
        escolhe(sit_d, 2);
        tenta(u"Selecione um Funcionário"_s);
        campo<QTableWidget>(u"d_funcionario"_s)->setCurrentCell(0, 0);
        campo<QTableWidget>(u"o_taloes"_s)->clearSelection();
        tenta(u"Nenhum talão selecionado !"_s);
        campo<TDataEdit>(u"dat"_s)->clear();
        tenta(u"Informe a data da Transferência"_s);
        QVERIFY(transferidos().isEmpty());
    }

    // Only the same holder is refused: stock, cancelled and written off are one holder each;
    // two employees, offices or agencies are different holders.
    void regra_do_portador_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("para");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("funcionário a outro") << u"F000124"_s << u"F000123"_s << true;
        QTest::newRow("mesmo funcionário") << u"F000124"_s << u"F000124"_s << false;
        QTest::newRow("bilheteria a outra") << u"B000010"_s << u"B000011"_s << true;
        QTest::newRow("mesma bilheteria") << u"B000010"_s << u"B000010"_s << false;
        QTest::newRow("estoque ao estoque") << u"E"_s << u"E"_s << false;
        QTest::newRow("cancelado ao cancelado") << u"C"_s << u"C"_s << false;
        QTest::newRow("estoque a baixado") << u"E"_s << u"X"_s << true;
        QTest::newRow("agência ao estoque") << u"A000020"_s << u"E"_s << true;
    }
    void regra_do_portador()
    {
        QFETCH(QString, de);
        QFETCH(QString, para);
        QFETCH(bool, aceita);
        db::executa(u"UPDATE BILBILHE SET B_SIT=?, B_FUN=? WHERE B_INI=1"_s, {de.left(1), de.mid(1)});
        const auto r = transferencias::transfere(transferencia(de.at(0), de.mid(1), para.at(0), para.mid(1), {1}));
        QCOMPARE(r.ok(), aceita);
        QCOMPARE(portadores()[1], aceita ? (para.left(1) + u' ' + para.mid(1)).trimmed() + u" *"_s : de.left(1) + (de.size() > 1 ? u" "_s + de.mid(1) : u""_s));
        QCOMPARE(transferidos().size(), aceita ? 1 : 0);
        if (!aceita) QCOMPARE(r.recusa, transferencias::mensagem_mesmo_destino);
    }

    // A book that is no longer with the origin refuses the whole transfer.
    void talao_que_saiu_da_origem_recusa_tudo()
    {
        db::executa(u"UPDATE BILBILHE SET B_SIT='F', B_FUN='000124' WHERE B_INI=51"_s);
        const auto r = transferencias::transfere(transferencia(u'E', {}, u'B', u"000010"_s, {1, 51, 101}));
        QVERIFY(!r.ok());
        QVERIFY2(r.recusa.contains(u"51"_s), qPrintable(r.recusa));
        QCOMPARE(portadores()[1], u"E"_s);
        QCOMPARE(portadores()[101], u"E"_s);
        QVERIFY(transferidos().isEmpty());
    }

    // The kept-back range (no database: one function, so that no fresh database is made per case).
    void retidos()
    {
        const QList<transferencias::Livro> livros{{1, 50, 50}, {51, 100, 50}};
        const struct {
            int de, ate;
            QString recusa;
        } casos[] = {
            {0, 0, {}},                                                 // none
            {5, 0, {}},                                                 // only one end: none either
            {55, 60, {}},                                               // inside the second book
            {51, 100, {}},                                              // a whole book
            {60, 55, transferencias::mensagem_retidos_incoerentes},    // reversed
            {45, 60, transferencias::mensagem_retidos_fora},           // over two books
            {205, 210, transferencias::mensagem_retidos_fora},         // in a book not selected
        };
        for (const auto& c : casos)
            QCOMPARE(transferencias::confere_retidos(c.de, c.ate, livros).value_or(QString()), c.recusa);
    }

    // A failure of the server: nothing stored, the panel's books kept, the server's text shown.
    void erro_do_banco_nao_grava_nada_e_mantem_o_digitado()
    {
        // A receipt origin left by hand under the next number: the transfer's last insert fails.
        fixture::insere(u"BILTRANS_ORIGEM"_s, {{u"O_EMP"_s, empresa}, {u"O_SER"_s, serie}, {u"O_DOC"_s, 1}, {u"O_SIT"_s, u"E"_s}});
        ImpressoesGravadas impressoes;
        abre_form();
        auto* sit_o = campo<QComboBox>(u"sit_o"_s);
        sit_o->setCurrentIndex(3);
        emit sit_o->activated(3);
        auto* sit_d = campo<QComboBox>(u"sit_d"_s);
        sit_d->setCurrentIndex(5);
        emit sit_d->activated(5);
        auto* o_taloes = campo<QTableWidget>(u"o_taloes"_s);
        o_taloes->selectRow(0);
        campo<QPushButton>(u"processar"_s)->click();
        QVERIFY(!campo<QCheckBox>(u"imprime"_s)->isEnabled());  // no receipt for a write-off
        campo<QPushButton>(u"botao_t"_s)->click();
        QCOMPARE(mensagens().texts().size(), 1);
        QVERIFY(transferidos().isEmpty());
        QCOMPARE(portadores()[1], u"E"_s);
        QCOMPARE(campo<QTableWidget>(u"lanca"_s)->rowCount(), 1);
        QCOMPARE(o_taloes->selectionModel()->selectedRows().size(), 1);
        QVERIFY(impressoes.documentos.isEmpty());
    }

    // T_DAT holds the time: a filter of one day finds the transfer made a second before midnight
    // and leaves the next day's; the reprint finds its receipt's rows and shows the real origin.
    void consulta_por_dia_e_reimpressao()
    {
        transferencias::Transferencia t = transferencia(u'F', u"000124"_s, u'B', u"000010"_s, {1001},
                                                        QDateTime(QDate(2026, 12, 15), QTime(23, 59, 59)));
        db::executa(u"UPDATE BILBILHE SET B_SIT='F', B_FUN='000124' WHERE B_INI IN (1, 51, 101)"_s);
        t.livros.append({1, 50, 50});
        t.retido_de = 10;
        t.retido_ate = 12;
        QVERIFY(transferencias::transfere(t).ok());
        QVERIFY(transferencias::transfere(transferencia(u'F', u"000124"_s, u'A', u"000020"_s, {51},
                                                        QDateTime(QDate(2026, 12, 16), QTime(0, 0))))
                    .ok());
        QVERIFY(transferencias::transfere(transferencia(u'F', u"000124"_s, u'E', {}, {101},
                                                        QDateTime(QDate(2026, 12, 14), QTime(8, 0))))
                    .ok());

        Tcon_transferencias con;
        driver::mostra(&con);
        driver::digita(driver::campo(&con, u"dat1"_s), u"15/12/2026"_s);
        driver::digita(driver::campo(&con, u"dat2"_s), u"15/12/2026"_s);
        QCOMPARE(driver::coluna(con.consulta(), 1), (QStringList{u"1"_s, u"1"_s}));
        QCOMPARE(driver::coluna(con.consulta(), 2), (QStringList{u"Bilheteria"_s, u"Bilheteria"_s}));
        con.ordena(1);  // DOCUMENTO; leaving a filter goes back to DATA
        driver::redigita(driver::campo(&con, u"dat2"_s), u"16/12/2026"_s);
        QCOMPARE(con.coluna_ordenada(), 0);
        QCOMPARE(driver::coluna(con.consulta(), 1), (QStringList{u"1"_s, u"1"_s, u"2"_s}));
        auto* sit_d = driver::campo<QComboBox>(&con, u"sit_d"_s);
        sit_d->setCurrentIndex(2);  // "Agências  "
        emit sit_d->activated(2);
        QCOMPARE(driver::coluna(con.consulta(), 1), QStringList{u"2"_s});
        sit_d->setCurrentIndex(0);
        emit sit_d->activated(0);

        ImpressoesGravadas impressoes;
        con.consulta()->setCurrentIndex(con.consulta()->model()->index(0, 0));
        con.consulta()->actions().first()->trigger();
        QCOMPARE(impressoes.documentos.size(), 1);
        QTemporaryDir pasta;
        const QString csv = pasta.filePath(u"reimpresso.csv"_s);
        QVERIFY(relatorio::exporta(impressoes.documentos.first(), relatorio::Formato::Csv, csv));
        referencia::compara(referencia::com_marca_da_emissao(referencia::conteudo(csv)),
                            referencia::arquivo(u"recibo_reimpresso.csv"_s));
    }

    // Nine books over the four columns, in turn: 1, 5 and 9 in the first; the origin an employee.
    void recibo_em_quatro_colunas()
    {
        transferencias::Recibo r{empresa, serie, 7, QDateTime(QDate(2026, 12, 15), QTime(9, 30)),
                                 transferencias::Portador{u'F', u"000124"_s}, {u'E', {}}, {}, 0, 0};
        for (int i = 0; i < 9; ++i) r.livros.append({1 + 50 * i, 50 + 50 * i, 50});
        const transferencias::ConteudoRecibo c = transferencias::conteudo(r, u"VIAÇÃO SERRA AZUL LTDA"_s, u"CARLOS"_s);
        const auto linha = [](int i) { return u"01"_s + u"%1 a %2"_s.arg(1 + 50 * i, 8).arg(50 + 50 * i, 8); };
        QCOMPARE(c.colunas[0], (QStringList{linha(0), linha(4), linha(8)}));
        QCOMPARE(c.colunas[1], (QStringList{linha(1), linha(5)}));
        QCOMPARE(c.colunas[3], (QStringList{linha(3), linha(7)}));
        QCOMPARE((QStringList{c.rem1, c.rem2, c.rem3}), (QStringList{u"Funcionário"_s, u"000124"_s, u"PEDRO SOUZA"_s}));
        QCOMPARE((QStringList{c.des1, c.des3}), (QStringList{u"       - Estoque"_s, u"CARLOS"_s}));
        QCOMPARE(c.ressalva, u" "_s);
    }

    // The receipt through the report command, as a PDF whose text is read back.
    void recibo_em_pdf_pelo_comando()
    {
        fixture::insere(u"CTBEMPR2"_s, {{u"E_CO"_s, empresa}, {u"E_NO"_s, u"VIAÇÃO SERRA AZUL LTDA"_s}});
        fixture::insere(u"USUARIOS"_s, {{u"U_COD"_s, u"ANA       "_s}, {u"U_NOM"_s, u"ANA"_s}, {u"U_SEN"_s, u"00000SENHA"_s},
                                        {u"U_LIB"_s, u"S"_s}, {u"U_SI13"_s, QString(160, u'1')}, {u"U_NUM"_s, 1}});
        registra_formularios();
        QVERIFY(transferencias::transfere(transferencia(u'E', {}, u'B', u"000010"_s, {1, 51, 101, 151, 201})).ok());
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(u"recibo.pdf"_s);
        QString erro;
        const auto pedido = linha_de_comando::interpreta(
            {u"bilheteria"_s, u"--report"_s, u"qr_recibo"_s, u"--empresa"_s, empresa, u"--usuario"_s, u"ana"_s, u"--set"_s,
             u"ser=01"_s, u"--set"_s, u"doc=1"_s, u"--pdf"_s, pdf},
            &erro);
        QVERIFY2(pedido, qPrintable(erro));
        QCOMPARE(linha_de_comando::gera(*pedido, u"senha"_s), 0);
        // The text's spacing is the reader's: compared with single blanks.
        const QString pagina = referencia::texto_do_pdf(pdf).simplified();
        for (const QString& esperado :
             {u"RECIBO DE ENTREGA DE TALÕES"_s, u"Recibo Nº 1"_s, u"15/12/2026 (09:30:00)"_s, u"REMETENTE SETOR: Estoque"_s,
              u"DESTINATÁRIO SETOR: 000010 - Bilheteria BILHETERIA RODOVIÁRIA CARLOS ALMOXARIFE"_s,
              u"RESPONSÁVEL: 000900 NOME: CARLOS ALMOXARIFE"_s, u"TALÕES TALÕES TALÕES TALÕES"_s,
              u"01 51 a 100 01 101 a 150 01 151 a 200 01 201 a 250"_s, u"RESSALVA: TALÃO DEVOLVIDO:"_s,
              u"responsabilidade quanto a sua guarda e utilização."_s})
            QVERIFY2(pagina.contains(esperado), qPrintable(esperado + u" não está em:\n"_s + pagina));
    }

    // Two workstations take the first two books in stock at the same moment, again and again:
    // every receipt number once, every book moved once, to the workstation whose receipt names it.
    void duas_estacoes_transferem_a_mesma_serie()
    {
        constexpr int mais_livros = 30, vezes = 12;
        for (int i = 0; i < mais_livros; ++i) talao(2001 + 50 * i);
        const qint64 partida = QDateTime::currentMSecsSinceEpoch() + 1500;
        EstacaoProcesso outra(banco(), {u"transfere"_s, QString::number(vezes), u"000124"_s, QString::number(partida)});
        QCOMPARE(outra.proximaLinha(), u"pronta"_s);
        espera_ate(partida);
        QStringList respostas;
        for (int i = 0; i < vezes; ++i) respostas << leva_dois_do_estoque(u"000123"_s);
        respostas += outra.termina();
        QList<qint64> recibos;
        for (const QString& r : respostas) {
            if (r.startsWith(u"N ")) recibos << r.mid(2).toLongLong();
            else if (r != u"R" && r != u"V" && !(r == u"B" && banco().protocol() == u"firebird")) QFAIL(qPrintable(r));
        }
        qInfo("%lld recibos; respostas: %s", qlonglong(recibos.size()), qPrintable(respostas.join(u' ')));
        std::sort(recibos.begin(), recibos.end());
        QVERIFY(std::adjacent_find(recibos.begin(), recibos.end()) == recibos.end());
        QVERIFY(recibos.size() >= 5);
        // Each book in at most one receipt, held by the employee that receipt names.
        db::Query q(u"SELECT T_INI, COUNT(*) FROM BILTRANS GROUP BY T_INI HAVING COUNT(*) > 1"_s);
        q.exec();
        QVERIFY(!q.next());
        const QMap<int, QString> p = portadores();
        db::Query t(u"SELECT T_INI, T_FUN, T_DOC FROM BILTRANS"_s);
        t.exec();
        int movidos = 0;
        while (t.next()) {
            ++movidos;
            QCOMPARE(p[t.integer(u"T_INI"_s)], u"F "_s + t.text(u"T_FUN"_s) + u" *"_s);
            QVERIFY(recibos.contains(t.integer64(u"T_DOC"_s)));
        }
        QCOMPARE(movidos, 2 * int(recibos.size()));
    }
};

BIL_DB_TEST_MAIN_ESTACAO(TstDigTransferencias, papel)
#include "tst_dig_transferencias.moc"
