// Benchmarks: start-up until the login panel shows, and a look-up grid opened over 100,000 rows.
// Runs on SQLite, and on PostgreSQL when BIL_TEST_PG_* name a server (the test command's servers).
#include "common/db/database.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/db/transaction.h"
#include "common/forms/form_consulta.h"
#include "common/generic.h"
#include "shell/inicio.h"
#include "shell/u_MenuPrinc.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {
constexpr int linhas_consulta = 100000;
constexpr int repeticoes = 5;

// A look-up over the fleet, the kind of table that grows to this size.
class ConsultaFrota : public TFormConsulta {
public:
    ConsultaFrota() : TFormConsulta(u"bench_consulta"_s, u"Consulta"_s)
    {
        define_colunas({{u"C_COD"_s, u"Nº ORDEM"_s, u" ORDER BY C_COD"_s, 90},
                        {u"C_PLA"_s, u"PLACA"_s, u" ORDER BY C_PLA"_s, 90},
                        {u"C_CNU"_s, u"CHASSI"_s, {}, 160}});
        define_campo_codigo(u"C_COD"_s);
    }

protected:
    QString listagem() const override { return u"SELECT * FROM MANCARRO WHERE C_EMP=?"_s; }
    QVariantList parametros() const override { return {u"900"_s}; }
};

double mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void enche_frota()
{
    db::Transaction tx;
    db::Query q(db::positionalInsert(u"MANCARRO"_s));
    for (int i = 0; i < linhas_consulta; ++i) {
        q.add(u"900"_s).add(u"%1"_s.arg(i, 8, 10, QLatin1Char('0'))).add(u"BEN%1"_s.arg(i % 10000, 4, 10, QLatin1Char('0')))
            .add(u"9BWZZZ377VT%1"_s.arg(i, 6, 10, QLatin1Char('0'))).add(2010 + i % 15).add(2011 + i % 15).add(u"A"_s);
        q.exec();
    }
    tx.commit();
}

void mede(const QString& protocolo, const QString& ini)
{
    define_caminho_ini(ini);
    QList<double> inicio;
    for (int r = 0; r < repeticoes; ++r) {
        QElapsedTimer t;
        t.start();
        Inicio i = inicia_aplicacao();
        if (!i.menu) { std::fprintf(stderr, "início falhou: %s\n", qPrintable(i.mensagem)); return; }
        i.menu->show();
        while (!i.menu->findChild<QWidget*>(u"login"_s)->isVisible()) qApp->processEvents();
        qApp->processEvents();
        inicio << t.nsecsElapsed() / 1e6;
        i.menu.reset();
        db::Database::close();
    }
    inicia_aplicacao().menu.reset();  // keeps the connection open for the look-up runs
    db::Query conta(u"SELECT COUNT(*) FROM MANCARRO WHERE C_EMP='900'"_s);
    conta.exec();
    if (conta.next() && conta.value(0).toInt() < linhas_consulta) enche_frota();

    QList<double> consulta;
    for (int r = 0; r < repeticoes; ++r) {
        QElapsedTimer t;
        t.start();
        ConsultaFrota f;
        f.show();
        qApp->processEvents();
        if (f.consulta()->model()->rowCount() == 0) { std::fprintf(stderr, "consulta vazia\n"); return; }
        consulta << t.nsecsElapsed() / 1e6;
    }
    std::printf("%-10s  início até o painel de login: mediana %7.1f ms (mín %7.1f)\n", qPrintable(protocolo),
                mediana(inicio), *std::min_element(inicio.begin(), inicio.end()));
    std::printf("%-10s  consulta sobre %d linhas:     mediana %7.1f ms (mín %7.1f)\n", qPrintable(protocolo),
                linhas_consulta, mediana(consulta), *std::min_element(consulta.begin(), consulta.end()));
    db::Database::close();
}

void escreve(const QString& caminho, const QString& texto)
{
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly)) f.write(texto.toUtf8());
}
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString sqlite = dir.filePath(u"sqlite.INI"_s);
    escreve(sqlite, u"[DataBase]\nProtocolo=sqlite\nBanco_de_Dados=%1\n"_s.arg(dir.filePath(u"bench.db"_s)));
    escreve(dir.filePath(u"bench.db"_s), {});  // the program opens only an existing database file
    mede(u"sqlite"_s, sqlite);

    const QString porta = qEnvironmentVariable("BIL_TEST_PG_PORT");
    if (!porta.isEmpty()) {
        const QString banco = u"bil_bench"_s;
        {
            QSqlDatabase admin = QSqlDatabase::addDatabase(u"QPSQL"_s, u"bench_admin"_s);
            admin.setHostName(u"127.0.0.1"_s);
            admin.setPort(porta.toInt());
            admin.setUserName(qEnvironmentVariable("BIL_TEST_PG_USER"));
            admin.setPassword(qEnvironmentVariable("BIL_TEST_PG_PASSWORD"));
            admin.setDatabaseName(u"postgres"_s);
            if (admin.open()) {
                QSqlQuery(admin).exec(u"DROP DATABASE IF EXISTS %1"_s.arg(banco));
                QSqlQuery(admin).exec(u"CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0"_s.arg(banco));
            }
        }
        QSqlDatabase::removeDatabase(u"bench_admin"_s);
        qputenv("BILHETERIA_DB_SENHA", qgetenv("BIL_TEST_PG_PASSWORD"));
        const QString pg = dir.filePath(u"pg.INI"_s);
        escreve(pg, u"[DataBase]\nProtocolo=postgresql\nHost=127.0.0.1\nPorta=%1\nBanco_de_Dados=%2\nUsuario=%3\n"_s.arg(
                        porta, banco, qEnvironmentVariable("BIL_TEST_PG_USER")));
        mede(u"postgresql"_s, pg);
    } else {
        std::printf("postgresql  (sem servidor: defina BIL_TEST_PG_* ou rode via scripts/bench)\n");
    }
    return 0;
}
