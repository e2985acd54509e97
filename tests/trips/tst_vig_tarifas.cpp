// New tariff validity: the copy of the latest sections to a later date, its refusals, its
// all-or-nothing transaction, and the form that runs it.
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/fields/tdataedit.h"
#include "registry/secoes.h"
#include "trips/u_vig_tarifas.h"
#include "trips/vigencia_tarifas.h"
#include "support/fixtures.h"
#include "support/form_driver.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include <QProgressBar>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace driver;
using vigencia_tarifas::Resultado;

namespace {
const QDate janeiro(2025, 1, 1);
const QDate julho(2026, 7, 1);
const QDate nova(2027, 1, 1);

// One section row; `base` spreads distinct exact prices over the 18 price columns.
void insere_secao(const QDate& vigencia, const QString& codigo, const QString& descricao, const QString& linha,
                  const QString& gratuidade, int base)
{
    using fixture::dinheiro;
    QVariantMap valores = {{u"S_COD"_s, codigo}, {u"S_DES"_s, descricao}, {u"S_COM"_s, dinheiro("7.5")},
                           {u"S_KM_I"_s, dinheiro("42.3")}, {u"S_KM_V"_s, dinheiro("41.8")}, {u"S_LOC1"_s, u"001"_s},
                           {u"S_LOC2"_s, u"002"_s}, {u"S_DAT"_s, vigencia}, {u"S_LINHA"_s, linha},
                           {u"S_GRAT"_s, gratuidade}, {u"S_TAXA_I"_s, dinheiro("3.25")}, {u"S_TAXA_V"_s, dinheiro("3.5")}};
    int i = 0;
    for (const QString& preco : secoes::colunas_de_preco())  // four decimals
        valores[preco] = dinheiro(Money::fromUnits(base * 10000 + i++ * 1234 + 1));
    fixture::insere(u"BILSECAO"_s, valores);
}

int conta(const QDate& vigencia)
{
    return db::valor_unico(u"SELECT COUNT(*) FROM BILSECAO WHERE S_DAT=?"_s, {vigencia}).toInt();
}

// Every column of a row as comparable text: money exactly, texts as stored, the date aside.
QStringList linha(const QDate& vigencia, const QString& codigo)
{
    db::Query q(u"SELECT * FROM BILSECAO WHERE S_DAT=? AND S_COD=?"_s);
    q.add(vigencia).add(codigo).exec();
    if (!q.next()) return {};
    QStringList valores;
    for (const db::ColumnDef& c : db::tabela(u"BILSECAO"_s)->columns) {
        if (c.name == u"S_DAT") valores << q.date(c.name).toString(Qt::ISODate);
        else if (c.type == db::ColumnType::Numeric) valores << QString::number(q.money(c.name).units());
        else valores << q.value(c.name).toString();
    }
    return valores;
}
}

class TstVigTarifas : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> banco_;
    std::unique_ptr<ScriptedMessages> mensagens_;

private slots:
    void init()
    {
        banco_ = std::make_unique<TestDatabase>();
        mensagens_ = std::make_unique<ScriptedMessages>();
        insere_secao(janeiro, u"01"_s, u"BH - CONTAGEM"_s, u"001"_s, u"N"_s, 4);
        insere_secao(julho, u"01"_s, u"BH - CONTAGEM"_s, u"001"_s, u"N"_s, 5);
        insere_secao(julho, u"02"_s, u"PINGO D'ÁGUA - IPATINGA"_s, u"   "_s, u"S"_s, 8);
        insere_secao(julho, u"03"_s, u"BH - SABARÁ"_s, u"002"_s, u"N"_s, 12);
    }
    void cleanup()
    {
        mensagens_.reset();
        banco_.reset();
    }

    void copia_todas_as_secoes_exatas()
    {
        QList<QPair<int, int>> passos;
        const auto copia = vigencia_tarifas::cria_vigencia(nova, [&](int feitas, int total) { passos << qMakePair(feitas, total); });
        QCOMPARE(copia.resultado, Resultado::Criada);
        QCOMPARE(copia.atual, julho);
        QCOMPARE(copia.secoes, 3);
        QCOMPARE(passos, (QList<QPair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));

        banco_->reopen();  // what was committed, not what the connection still sees
        QCOMPARE(conta(nova), 3);
        QCOMPARE(conta(julho), 3);
        QCOMPARE(conta(janeiro), 1);
        for (const QString& codigo : {u"01"_s, u"02"_s, u"03"_s}) {
            QStringList antes = linha(julho, codigo), depois = linha(nova, codigo);
            QVERIFY(!antes.isEmpty());
            const int posicao_data = int(db::tabela(u"BILSECAO"_s)->columnNames().indexOf(u"S_DAT"_s));
            QCOMPARE(depois.takeAt(posicao_data), nova.toString(Qt::ISODate));
            antes.removeAt(posicao_data);
            QCOMPARE(depois, antes);
        }
        QCOMPARE(db::valor_unico(u"SELECT S_DES FROM BILSECAO WHERE S_DAT=? AND S_COD='02'"_s, {nova}).toString().trimmed(),
                 u"PINGO D'ÁGUA - IPATINGA"_s);
    }

    void recusas_data()
    {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<bool>("tabela_vazia");
        QTest::addColumn<int>("esperado");
        QTest::newRow("igual à atual") << julho << false << int(Resultado::JaExiste);
        QTest::newRow("anterior já cadastrada") << janeiro << false << int(Resultado::JaExiste);
        QTest::newRow("anterior") << QDate(2026, 6, 30) << false << int(Resultado::NaoSuperior);
        QTest::newRow("sem data") << QDate() << false << int(Resultado::NaoSuperior);
        QTest::newRow("nenhuma seção") << nova << true << int(Resultado::SemVigencia);
    }

    void recusas()
    {
        QFETCH(QDate, data);
        QFETCH(bool, tabela_vazia);
        QFETCH(int, esperado);
        if (tabela_vazia) db::executa(u"DELETE FROM BILSECAO"_s);
        const int antes = db::valor_unico(u"SELECT COUNT(*) FROM BILSECAO"_s).toInt();
        int chamadas = 0;
        const auto copia = vigencia_tarifas::cria_vigencia(data, [&](int, int) { ++chamadas; });
        QCOMPARE(int(copia.resultado), esperado);
        QCOMPARE(copia.secoes, 0);
        QCOMPARE(chamadas, 0);
        QCOMPARE(db::valor_unico(u"SELECT COUNT(*) FROM BILSECAO"_s).toInt(), antes);
    }

    void falha_no_meio_nao_deixa_nada()
    {
        // After the first copy, a row appears under the new date with the third section's code:
        // its insertion then fails on the key, midway through the copy.
        bool lancou = false;
        try {
            vigencia_tarifas::cria_vigencia(nova, [&](int feitas, int) {
                if (feitas == 1) insere_secao(nova, u"03"_s, u"CONFLITO"_s, u"   "_s, u"N"_s, 1);
            });
        } catch (const db::DbError& e) {
            lancou = true;
            QVERIFY(!e.text().isEmpty());
        }
        QVERIFY(lancou);
        QCOMPARE(conta(nova), 0);
        banco_->reopen();
        QCOMPARE(conta(nova), 0);
        QCOMPARE(conta(julho), 3);

        // Nothing was left open: the next run copies and commits.
        QCOMPARE(vigencia_tarifas::cria_vigencia(nova).resultado, Resultado::Criada);
        banco_->reopen();
        QCOMPARE(conta(nova), 3);
    }

    void formulario_cria_e_fecha()
    {
        Tvig_tarifas f;
        mostra(&f);
        auto* ori = f.findChild<TDataEdit*>(u"ori"_s);
        auto* des = f.findChild<TDataEdit*>(u"des"_s);
        auto* processar = f.findChild<QPushButton*>(u"Incluir"_s);
        QCOMPARE(processar->text(), u"&Processar"_s);
        QCOMPARE(ori->data(), julho);
        QVERIFY(ori->isReadOnly());
        QCOMPARE(QApplication::focusWidget(), des);
        QVERIFY(!processar->isEnabled());

        digita(des, u"01012027"_s);
        QVERIFY(processar->isEnabled());
        QCOMPARE(QApplication::focusWidget(), processar);
        QTest::keyClick(processar, Qt::Key_Return);
        QCOMPARE(mensagens_->last(), u"Nova vigência de Tarifas criada com sucesso !"_s);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        auto* status = f.findChild<QProgressBar*>(u"status"_s);
        QCOMPARE(status->maximum(), 3);
        QCOMPARE(status->value(), 3);
        QCOMPARE(conta(nova), 3);
    }

    void formulario_recusa_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("limpa");
        QTest::newRow("anterior") << u"01032026"_s << u"Nova vigência deverá ser superior a vigência atual"_s << true;
        QTest::newRow("a atual outra vez") << u"01072026"_s << u"Nova vigência já existe no Cadastro de Seções"_s << false;
        QTest::newRow("inexistente") << u"31022027"_s << u"Data informada, incoerente..."_s << true;
    }

    void formulario_recusa()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        QFETCH(bool, limpa);
        Tvig_tarifas f;
        mostra(&f);
        auto* des = f.findChild<TDataEdit*>(u"des"_s);
        auto* processar = f.findChild<QPushButton*>(u"Incluir"_s);
        digita(des, digitado);
        if (processar->isEnabled()) processar->click();
        QCOMPARE(mensagens_->last(), mensagem);
        QTRY_COMPARE(QApplication::focusWidget(), des);
        QCOMPARE(des->vazio(), limpa);
        QCOMPARE(processar->isEnabled(), !limpa);
        QVERIFY(f.isVisible());
        QCOMPARE(db::valor_unico(u"SELECT COUNT(*) FROM BILSECAO"_s).toInt(), 4);
    }

    void formulario_sem_secoes_nao_processa()
    {
        db::executa(u"DELETE FROM BILSECAO"_s);
        Tvig_tarifas f;
        mostra(&f);
        QVERIFY(f.findChild<TDataEdit*>(u"ori"_s)->vazio());
        digita(f.findChild<TDataEdit*>(u"des"_s), u"01012027"_s);
        QVERIFY(!f.findChild<QPushButton*>(u"Incluir"_s)->isEnabled());
    }
};

BIL_DB_TEST_MAIN(TstVigTarifas)
#include "tst_vig_tarifas.moc"
