// The schema at start-up: created whole only on an empty database, brought up by this program's
// own versioned upgrades elsewhere, missing tables named; several workstations starting together.
#include "support/test_database.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "support/estacao_processo.h"
#include <QDateTime>
#include <QThread>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
void cria(const QString& tabela)
{
    for (const QString& sql : db::createStatements(*db::tabela(tabela), db::Database::dialect())) db::executa(sql);
}

// A database of the first version: every table but those later versions added.
void banco_na_versao_1()
{
    for (const db::TableDef& t : db::tabelas())
        if (t.name != u"BILNUMERO" && t.name != u"BILAJUSTES" && t.name != u"BILEMBAGENT"
            && t.name != u"BILTRANS_ORIGEM") cria(t.name);
    db::executa(u"CREATE TABLE BILVERSAO (V_VERSAO INTEGER NOT NULL, V_DATA DATE, PRIMARY KEY (V_VERSAO))"_s);
    db::executa(u"INSERT INTO BILVERSAO (V_VERSAO, V_DATA) VALUES (?,?)"_s, {1, QDate(2026, 1, 2)});
}

QStringList todas_as_versoes()
{
    QStringList v;
    for (int i = 1; i <= db::versao_esquema_atual; ++i) v << QString::number(i);
    return v;
}

QStringList versoes()
{
    db::Query q(u"SELECT V_VERSAO FROM BILVERSAO ORDER BY V_VERSAO"_s);
    q.exec();
    QStringList v;
    while (q.next()) v << q.text(0);
    return v;
}

// Waits until the wall-clock moment given (ms since the epoch), so that processes start together.
void espera_ate(qint64 momento)
{
    const qint64 falta = momento - QDateTime::currentMSecsSinceEpoch();
    if (falta > 0) QThread::msleep(quint64(falta));
}

QString inicia_no_momento(qint64 momento)
{
    espera_ate(momento);
    try {
        db::cria_esquema();
        return u"ok"_s;
    } catch (const db::DbError& e) {
        return e.text();
    }
}

int papel(const QStringList& papel, const std::function<void(const QString&)>& escreve)
{
    escreve(inicia_no_momento(papel.value(0).toLongLong()));
    return 0;
}
}  // namespace

class TstCriacaoEsquema : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> banco_;

private slots:
    void init() { banco_ = std::make_unique<TestDatabase>(false); }
    void cleanup() { banco_.reset(); }

    void banco_vazio_recebe_todas_as_tabelas()
    {
        QVERIFY(db::banco_vazio());
        db::cria_esquema();
        QCOMPARE(db::tabelas_ausentes(), QStringList());
        QCOMPARE(versoes(), todas_as_versoes());
        QCOMPARE(db::versao_esquema(), db::versao_esquema_atual);
    }

    void banco_de_outros_modulos_nao_e_completado()
    {
        // The company's database, with only the administrative system's tables.
        cria(u"CTBEMPR2"_s);
        cria(u"USUARIOS"_s);
        QString mensagem;
        try {
            db::cria_esquema();
        } catch (const db::DbError& e) {
            mensagem = e.text();
        }
        QVERIFY2(mensagem.startsWith(u"Tabelas não encontradas no Banco de Dados: "_s), qPrintable(mensagem));
        for (const QString& t : {u"RECLOCAL"_s, u"RECLINHA"_s, u"FOLFUNCA"_s, u"BILSECAO"_s})
            QVERIFY2(mensagem.contains(t), qPrintable(t));
        QVERIFY(!mensagem.contains(u"USUARIOS"_s));
        // Nothing but this program's own recorded upgrades was applied.
        QVERIFY(!db::tabela_existe(u"RECLOCAL"_s));
        QVERIFY(!db::tabela_existe(u"FOLFUNCA"_s));
        const QStringList proprias{u"BILNUMERO"_s, u"BILAJUSTES"_s, u"BILTRANS_ORIGEM"_s, u"BILEMBAGENT"_s};
        for (const QString& t : proprias) QVERIFY2(db::tabela_existe(t), qPrintable(t));
        QCOMPARE(db::versao_esquema(), db::versao_esquema_atual);
        // Missing: all but the two tables created above and the program's own.
        QCOMPARE(db::tabelas_ausentes().size(), db::tabelas().size() - 2 - proprias.size());
    }

    void versao_1_recebe_a_tabela_de_numeracao()
    {
        banco_na_versao_1();

        db::cria_esquema();

        QVERIFY(db::tabela_existe(u"BILNUMERO"_s));
        QVERIFY(db::tabela_existe(u"BILAJUSTES"_s));
        QVERIFY(db::tabela_existe(u"BILEMBAGENT"_s));
        QCOMPARE(versoes(), todas_as_versoes());
        db::cria_esquema();  // a second start changes nothing
        QCOMPARE(versoes(), todas_as_versoes());
    }

    // A database of version 3 (tables without the look-up indexes) gets them, once.
    void versao_3_recebe_os_indices_das_consultas()
    {
        for (const db::TableDef& t : db::tabelas())
            for (const QString& sql : db::createStatements(t, db::Database::dialect()))
                if (!sql.startsWith(u"CREATE INDEX"_s)) db::executa(sql);
        db::executa(u"CREATE TABLE BILVERSAO (V_VERSAO INTEGER NOT NULL, V_DATA DATE, PRIMARY KEY (V_VERSAO))"_s);
        for (int v : {1, 2, 3}) db::executa(u"INSERT INTO BILVERSAO (V_VERSAO, V_DATA) VALUES (?,?)"_s, {v, QDate(2026, 1, 2)});
        QVERIFY(!db::indice_existe(u"IX_RECLINHA_DESCRICAO"_s));

        db::cria_esquema();

        for (const db::TableDef& t : db::tabelas())
            for (const db::IndexDef& i : t.indexes) QVERIFY2(db::indice_existe(i.name), qPrintable(i.name));
        QCOMPARE(versoes(), todas_as_versoes());
        db::cria_esquema();  // a second start changes nothing
        QCOMPARE(versoes(), todas_as_versoes());
    }

    void versao_2_alarga_a_senha_do_email()
    {
        for (const db::TableDef& t : db::tabelas())
            if (t.name != u"BILPARAM") cria(t.name);
        db::TableDef antiga = *db::tabela(u"BILPARAM"_s);
        for (db::ColumnDef& c : antiga.columns)
            if (c.name == u"E_SER4") c.length = 20;
        for (const QString& sql : db::createStatements(antiga, db::Database::dialect())) db::executa(sql);
        db::executa(u"CREATE TABLE BILVERSAO (V_VERSAO INTEGER NOT NULL, V_DATA DATE, PRIMARY KEY (V_VERSAO))"_s);
        for (int v : {1, 2}) db::executa(u"INSERT INTO BILVERSAO (V_VERSAO, V_DATA) VALUES (?,?)"_s, {v, QDate(2026, 1, 2)});
        db::executa(u"INSERT INTO BILPARAM (P_EMP, E_SER4) VALUES (?,?)"_s, {u"001"_s, u"antiga"_s});

        db::cria_esquema();

        QCOMPARE(versoes(), todas_as_versoes());
        const QString protegida = u"$b1$"_s + QString(150, u'x');
        db::executa(u"UPDATE BILPARAM SET E_SER4=? WHERE P_EMP=?"_s, {protegida, u"001"_s});
        QCOMPARE(db::valor_unico(u"SELECT E_SER4 FROM BILPARAM"_s).toString().trimmed(), protegida);
    }

    void criacao_interrompida_nao_deixa_tabelas()
    {
        // A view where the last table goes: the database still counts as empty, and the creation
        // fails at its end, as a start that stops half-way.
        const QString ultima = db::tabelas().last().name;
        const QString de = db::Database::dialect().protocol() == db::Protocol::Firebird ? u" FROM RDB$DATABASE"_s : QString();
        db::executa(u"CREATE VIEW %1 AS SELECT 1 AS X%2"_s.arg(ultima, de));
        QVERIFY(db::banco_vazio());
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::cria_esquema());
        QVERIFY2(db::banco_vazio(), qPrintable(db::tabelas_ausentes().join(u',')));

        db::executa(u"DROP VIEW %1"_s.arg(ultima));
        db::cria_esquema();  // the next start creates everything
        QCOMPARE(db::tabelas_ausentes(), QStringList());
        QCOMPARE(versoes(), todas_as_versoes());
    }

    void estacoes_iniciando_juntas()
    {
        // Rounds of four workstations started at the same moment, on a new empty database and on
        // one that needs the upgrades.
        for (int rodada = 0; rodada < 2; ++rodada) {
            if (rodada > 0) {
                banco_.reset();
                banco_ = std::make_unique<TestDatabase>(false);
                banco_na_versao_1();
            }
            const qint64 momento = QDateTime::currentMSecsSinceEpoch() + 1500;
            std::vector<std::unique_ptr<EstacaoProcesso>> outras;
            for (int i = 0; i < 3; ++i)
                outras.push_back(std::make_unique<EstacaoProcesso>(*banco_, QStringList{QString::number(momento)}));
            QCOMPARE(inicia_no_momento(momento), u"ok"_s);
            for (auto& estacao : outras) QCOMPARE(estacao->termina(), QStringList{u"ok"_s});
            QCOMPARE(db::tabelas_ausentes(), QStringList());
            QCOMPARE(versoes(), todas_as_versoes());
        }
    }
};

BIL_DB_TEST_MAIN_ESTACAO(TstCriacaoEsquema, papel)
#include "tst_criacao_esquema.moc"
