// Benchmarks: start-up until the login panel shows, a look-up grid opened over 100,000 rows, a new
// tariff validity copied from 300,000 sections (time and peak memory), and a day of 5,000
// departures imported from the timetable file and from the fleet-tracking reply, against the same
// rows loaded by multi-row INSERTs of 500 rows, and the save of a trip map against the ledger marked
// ticket by ticket, a stock entry of 2,000 books against a multi-row INSERT of the same books
// (bench_entradas.h), a transfer of 500 books against the same rows updated and their receipt rows
// inserted (bench_transferencias.h), and the monthly revenue summary over a generated company (bench_resumo.h).
// Runs on SQLite, and on PostgreSQL when BIL_TEST_PG_* name a server (the test command's servers).
// Arguments name the benchmarks to run (inicio, copia, importacao, mapa, entradas, transferencias, resumo, consulta); none runs
// them all. The look-ups over 1,000,000 vehicles (bench_consulta.h) run on SQLite.
// BIL_BENCH_ESCALA sets the scale of the generated company (default 1; 0.01 for a quick run).
#include "bench/bench_consulta.h"
#include "bench/bench_entradas.h"
#include "bench/bench_mapa.h"
#include "bench/bench_resumo.h"
#include "bench/bench_transferencias.h"
#include "bench/medidas.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/db/transaction.h"
#include "common/forms/form_consulta.h"
#include "common/generic.h"
#include "common/session.h"
#include "shell/inicio.h"
#include "registry/secoes.h"
#include "shell/u_MenuPrinc.h"
#include "trips/arquivo_escala.h"
#include "trips/importacao_escala.h"
#include "trips/resposta_viagens.h"
#include "trips/vigencia_tarifas.h"
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {
constexpr int linhas_consulta = 100000;
constexpr int repeticoes = 5;
constexpr int secoes_copia = 300000;
constexpr int partidas_do_dia = 5000;
constexpr int linhas_por_insert = 500;

// A look-up over the fleet, the kind of table that grows to this size.
class ConsultaFrota : public TFormConsulta {
public:
    ConsultaFrota() : TFormConsulta(u"bench_consulta"_s, u"Consulta"_s)
    {
        define_colunas({{u"C_COD"_s, u"Nº ORDEM"_s, 90}, {u"C_PLA"_s, u"PLACA"_s, 90}, {u"C_CNU"_s, u"CHASSI"_s, 160}});
        define_campo_codigo(u"C_COD"_s);
    }

protected:
    std::optional<db::Listagem> listagem_descrita() const override
    {
        return db::Listagem()
            .coluna(u"C_COD"_s).coluna(u"C_PLA"_s).coluna(u"C_CNU"_s)
            .de(u"MANCARRO"_s)
            .onde(u"C_EMP=?"_s, {u"900"_s})
            .chave({u"C_COD"_s})
            .ordem(u"Nº ORDEM"_s, {u"C_COD"_s})
            .ordem(u"PLACA"_s, {u"C_PLA"_s});
    }
};

void enche_frota()
{
    db::Transaction tx;
    db::Insercao carro(u"MANCARRO"_s);
    for (int i = 0; i < linhas_consulta; ++i)
        carro.set(u"C_EMP"_s, u"900"_s).set(u"C_COD"_s, u"%1"_s.arg(i, 8, 10, QLatin1Char('0')))
            .set(u"C_PLA"_s, u"BEN%1"_s.arg(i % 10000, 4, 10, QLatin1Char('0')))
            .set(u"C_CNU"_s, u"9BWZZZ377VT%1"_s.arg(i, 6, 10, QLatin1Char('0')))
            .set(u"C_CFA"_s, 2010 + i % 15).set(u"C_CMO"_s, 2011 + i % 15).set(u"C_CON"_s, u"A"_s).insere();
    tx.commit();
}

rusage uso_do_processo()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso;
}

// Peak resident memory of the process so far, in MB.
double pico_de_memoria() { return uso_do_processo().ru_maxrss / 1024.0; }

// Processor time (user and system) of the process so far, in ms: unlike the elapsed time, it
// does not grow when other programs share the machine.
double tempo_de_processador()
{
    const rusage uso = uso_do_processo();
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(uso.ru_utime) + ms(uso.ru_stime);
}

// 300,000 sections under one validity: two-character codes drawn from a wide alphabet, since
// the code column holds two characters.
void enche_secoes(const QDate& vigencia)
{
    db::Transaction tx;
    db::Insercao secao(u"BILSECAO"_s);
    for (int i = 0; i < secoes_copia; ++i) {
        secao.set(u"S_COD"_s, QString(QChar(0x4E00 + i / 600)) + QChar(0x4E00 + i % 600))
            .set(u"S_DES"_s, u"SEÇÃO %1"_s.arg(i)).set(u"S_DAT"_s, vigencia).set(u"S_LINHA"_s, u"001"_s)
            .set(u"S_GRAT"_s, u"N"_s);
        for (const QString& preco : secoes::colunas_de_preco()) secao.set(preco, Money::fromUnits(12345 + i % 1000));
        secao.insere();
    }
    tx.commit();
}

// The tariff copy as the form runs it, its progress bar included.
void mede_copia(const QString& protocolo)
{
    const QDate atual(2026, 7, 1), nova(2027, 1, 1);
    db::executa(u"DELETE FROM BILSECAO"_s);
    enche_secoes(atual);
    QProgressBar status;
    status.show();
    QElapsedTimer pintura;
    const double memoria_antes = pico_de_memoria();
    const double processador_antes = tempo_de_processador();
    QElapsedTimer t;
    t.start();
    const auto copia = vigencia_tarifas::cria_vigencia(nova, [&](int feitas, int total) {
        if (feitas > 0 && feitas < total && pintura.isValid() && pintura.elapsed() < 200) return;
        status.setMaximum(total);
        status.setValue(feitas);
        pintura.start();
    });
    const double ms = t.nsecsElapsed() / 1e6;
    std::printf("%-10s  nova vigência de %d seções:   %7.1f ms (processador %7.1f ms), pico de memória %6.1f MB "
                "(antes da cópia %6.1f MB)%s\n",
                qPrintable(protocolo), copia.secoes, ms, tempo_de_processador() - processador_antes, pico_de_memoria(),
                memoria_antes,
                copia.resultado == vigencia_tarifas::Resultado::Criada ? "" : "  FALHOU");
}

// The departures of the day: 250 lines, both directions, ten times each.
struct PartidaBench {
    QString linha, sentido, hora, carro, motorista;
};

QList<PartidaBench> partidas_bench()
{
    QList<PartidaBench> partidas;
    for (int i = 0; i < partidas_do_dia; ++i) {
        const int linha = 1 + i / 20, vez = i % 10;
        partidas << PartidaBench{u"%1"_s.arg(linha, 3, 10, QLatin1Char('0')), i % 20 < 10 ? u"I"_s : u"V"_s,
                                 u"%1:%2"_s.arg(6 + vez, 2, 10, QLatin1Char('0')).arg(vez * 5, 2, 10, QLatin1Char('0')),
                                 u"%1"_s.arg(100 + i % 800), u"%1"_s.arg(i % 9000 + 1, 6, 10, QLatin1Char('0'))};
    }
    return partidas;
}

// The import file of the day, as bytes on the disk.
QByteArray arquivo_bench(const QDate& dia)
{
    QByteArray texto;
    for (const PartidaBench& p : partidas_bench())
        texto += (u"001"_s + dia.toString(u"dd/MM/yyyy"_s) + p.motorista.right(4) + u"    "_s + p.hora
                  + u"RODOVIARIA"_s + p.linha + u"   "_s + p.carro.leftJustified(5) + u'1' + p.sentido + u"\r\n"_s)
                     .toLatin1();
    return texto;
}

// The service's reply for the day: a header record, then one record per departure.
QByteArray resposta_bench(const QDate& dia)
{
    QStringList campos{u"ID"_s, u"DATAHORA"_s, u"LINHA"_s, u"VEICULO"_s, u"SENTIDO"_s, u"ORIGEM"_s, u"DESTINO"_s,
                       u"INICIO"_s, u"FIM"_s, u"KM"_s, u"PASSAG"_s, u"CATRACA"_s, u"MOTORISTA"_s, u"COBRADOR"_s,
                       u"EMPRESA"_s, u"OBS"_s};
    QString texto = campos.join(u';') + u';';
    int id = 0;
    for (const PartidaBench& p : partidas_bench())
        texto += QStringList{QString::number(++id), dia.toString(u"dd/MM/yyyy"_s) + u' ' + p.hora + u":00"_s,
                             p.linha, u'A' + p.carro, p.sentido == u"I" ? u"1"_s : u"2"_s, u"BH"_s, u"CONTAGEM"_s,
                             u"06:30"_s, u"07:40"_s, u"42"_s, u"38"_s, u"1234"_s, p.motorista, u"000777"_s,
                             u"11"_s, u"Normal"_s}
                     .join(u';')
                 + u";\r\n"_s;
    return texto.toUtf8();
}

// The same rows as the web import writes them, by one prepared INSERT of 500 rows per batch.
void carrega_com_insert_de_varias_linhas(const QDate& dia)
{
    const db::TableDef& tabela = *db::tabela(u"BILHORAR"_s);
    QStringList marcas;
    marcas.fill(u"?"_s, tabela.columns.size());
    QStringList linhas;
    linhas.fill(u'(' + marcas.join(u',') + u')', linhas_por_insert);
    db::Transaction tx;
    db::Query insere(u"INSERT INTO BILHORAR (%1) VALUES %2"_s.arg(tabela.columnNames().join(u','), linhas.join(u',')));
    const QList<PartidaBench> partidas = partidas_bench();
    for (int i = 0; i < partidas.size(); ++i) {
        const PartidaBench& p = partidas[i];
        const QHash<QString, QVariant> valores{
            {u"H_EMP"_s, u"900"_s}, {u"H_TIP"_s, u"1"_s}, {u"H_LIN"_s, p.linha}, {u"H_SEN"_s, p.sentido},
            {u"H_HOR"_s, p.hora}, {u"H_CAR"_s, p.carro.right(3)}, {u"H_MOT"_s, p.motorista}, {u"H_UTI"_s, u"S"_s},
            {u"H_SAB"_s, u"S"_s}, {u"H_DOM"_s, u"S"_s}, {u"H_FER"_s, u"S"_s}, {u"H_DAT"_s, dia},
            {u"H_OBS"_s, u"Normal"_s}};
        for (const db::ColumnDef& coluna : tabela.columns) insere.add(valores.value(coluna.name, db::valor_neutro(coluna)));
        if ((i + 1) % linhas_por_insert == 0) insere.exec();
    }
    tx.commit();
}

// A day of departures imported from the file and from the reply, each against the multi-row
// INSERT of the same rows (parsing included, the date emptied before each run).
void mede_importacao(const QString& protocolo)
{
    const QDate dia(2026, 3, 16);
    Session::current().cod_empresa = u"900"_s;
    const QByteArray arquivo = arquivo_bench(dia);
    const QByteArray resposta = resposta_bench(dia);
    const auto esvazia = [&] { db::executa(u"DELETE FROM BILHORAR WHERE H_EMP='900'"_s); };
    int chamadas = 0;
    const auto progresso = [&](int, int) { ++chamadas; };
    const auto sem_pergunta = [] { return true; };
    QList<double> insert, do_arquivo, da_internet;
    int gravados_arquivo = 0, gravados_internet = 0;
    for (int r = 0; r < repeticoes; ++r) {
        esvazia();
        QElapsedTimer t;
        t.start();
        carrega_com_insert_de_varias_linhas(dia);
        insert << t.nsecsElapsed() / 1e6;

        esvazia();
        t.start();
        QByteArray bytes = arquivo;
        QBuffer leitura(&bytes);
        leitura.open(QIODevice::ReadOnly);
        gravados_arquivo = importacao_escala::importa_arquivo(escala::le_arquivo(leitura).linhas, dia, sem_pergunta,
                                                              progresso).gravados;
        do_arquivo << t.nsecsElapsed() / 1e6;

        esvazia();
        t.start();
        gravados_internet = importacao_escala::importa_internet(
            escala::linhas_da_resposta(escala::decodifica(resposta)), dia, sem_pergunta, progresso).gravados;
        da_internet << t.nsecsElapsed() / 1e6;
    }
    const double base = mediana(insert);
    std::printf("%-10s  escala de %d partidas:      INSERT de %d linhas %7.1f ms; arquivo %7.1f ms (razão %.2f); "
                "internet %7.1f ms (razão %.2f); progresso chamado %d vezes%s\n",
                qPrintable(protocolo), partidas_do_dia, linhas_por_insert, base, mediana(do_arquivo),
                mediana(do_arquivo) / base, mediana(da_internet), mediana(da_internet) / base, chamadas,
                gravados_arquivo == partidas_do_dia && gravados_internet == partidas_do_dia ? "" : "  FALHOU");
}

// The benchmarks named on the command line; empty: all of them.
QStringList escolhidos;
bool roda(const QString& nome) { return escolhidos.isEmpty() || escolhidos.contains(nome); }

// Start-up to the login panel, then the look-up grid over 100,000 rows.
void mede_inicio_e_consulta(const QString& protocolo)
{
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
    // Timed as a database in use: with the statistics of the rows just loaded (the server has not
    // analysed the new table yet, and without them it plans the look-up as over an empty table).
    if (db::Database::protocol() == db::Protocol::PostgreSQL) db::executa(u"ANALYZE MANCARRO"_s);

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
}

void mede(const QString& protocolo, const QString& ini)
{
    if (!roda(u"inicio"_s) && !roda(u"copia"_s) && !roda(u"importacao"_s) && !roda(u"mapa"_s) && !roda(u"entradas"_s)
        && !roda(u"transferencias"_s))
        return;
    define_caminho_ini(ini);
    if (roda(u"inicio"_s)) mede_inicio_e_consulta(protocolo);
    if (!db::Database::isOpen()) {
        const Inicio i = inicia_aplicacao();
        if (!i.menu) { std::fprintf(stderr, "início falhou: %s\n", qPrintable(i.mensagem)); return; }
    }
    const std::pair<const char*, std::function<void()>> medidas[] = {
        {"copia", [&] { mede_copia(protocolo); }},
        {"importacao", [&] { mede_importacao(protocolo); }},
        {"mapa", [&] { bench_mapa::mede(protocolo); }},
        {"entradas", [&] { bench_entradas::mede(protocolo); }},
        {"transferencias", [&] { bench_transferencias::mede(protocolo); }},
    };
    for (const auto& [nome, medida] : medidas) {
        if (!roda(QString::fromLatin1(nome))) continue;
        try {
            medida();
        } catch (const db::DbError& e) {
            std::fprintf(stderr, "%s falhou: %s\n", nome, qPrintable(e.text()));
        }
    }
    db::Database::close();
}

// Drops the server's database `banco` when it exists and creates it empty.
void recria_banco_pg(const QString& banco)
{
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(u"QPSQL"_s, u"bench_admin"_s);
        admin.setHostName(u"127.0.0.1"_s);
        admin.setPort(qEnvironmentVariable("BIL_TEST_PG_PORT").toInt());
        admin.setUserName(qEnvironmentVariable("BIL_TEST_PG_USER"));
        admin.setPassword(qEnvironmentVariable("BIL_TEST_PG_PASSWORD"));
        admin.setDatabaseName(u"postgres"_s);
        if (admin.open()) {
            QSqlQuery(admin).exec(u"DROP DATABASE IF EXISTS %1"_s.arg(banco));
            QSqlQuery(admin).exec(u"CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0"_s.arg(banco));
        }
    }
    QSqlDatabase::removeDatabase(u"bench_admin"_s);
}

// The generated company is kept between runs, one database per scale: "1", "0_01".
QString nome_da_escala() { return QString::number(bench_resumo::escala()).replace(u'.', u'_'); }

// An SQLite database kept between runs in the benchmarks' data folder.
db::ConnectionSettings sqlite_guardado(const QString& nome)
{
    const QString arquivo = u"%1/%2"_s.arg(QString::fromUtf8(BIL_BENCH_DADOS), nome);
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    db::ConnectionSettings c;
    c.protocol = u"sqlite"_s;
    c.database = arquivo;
    return c;
}

// Removes the kept database, to be generated again.
void remove_sqlite(const db::ConnectionSettings& c)
{
    for (const QString& sufixo : {u""_s, u"-wal"_s, u"-shm"_s}) QFile::remove(c.database + sufixo);
}

void mede_resumo_sqlite()
{
    const db::ConnectionSettings c = sqlite_guardado(u"resumo-escala-%1.db"_s.arg(nome_da_escala()));
    bench_resumo::mede(u"sqlite"_s, c, [&] { remove_sqlite(c); });
}

void mede_consultas_sqlite()
{
    const db::ConnectionSettings c = sqlite_guardado(u"consulta-frota.db"_s);
    bench_consulta::mede(u"sqlite"_s, c, [&] { remove_sqlite(c); });
}

void mede_resumo_postgresql()
{
    db::ConnectionSettings c;
    c.protocol = u"postgresql"_s;
    c.host = u"127.0.0.1"_s;
    c.port = qEnvironmentVariable("BIL_TEST_PG_PORT").toInt();
    c.database = u"bil_bench_resumo_"_s + nome_da_escala();
    c.user = qEnvironmentVariable("BIL_TEST_PG_USER");
    c.password = qEnvironmentVariable("BIL_TEST_PG_PASSWORD");
    bench_resumo::mede(u"postgresql"_s, c, [&] { recria_banco_pg(c.database); });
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
    escolhidos = app.arguments().mid(1);
    QTemporaryDir dir;
    const QString sqlite = dir.filePath(u"sqlite.INI"_s);
    escreve(sqlite, u"[DataBase]\nProtocolo=sqlite\nBanco_de_Dados=%1\n"_s.arg(dir.filePath(u"bench.db"_s)));
    escreve(dir.filePath(u"bench.db"_s), {});  // the program opens only an existing database file
    mede(u"sqlite"_s, sqlite);
    if (roda(u"resumo"_s)) mede_resumo_sqlite();
    if (roda(u"consulta"_s)) mede_consultas_sqlite();

    const QString porta = qEnvironmentVariable("BIL_TEST_PG_PORT");
    if (!porta.isEmpty()) {
        const QString banco = u"bil_bench"_s;
        recria_banco_pg(banco);
        qputenv("BILHETERIA_DB_SENHA", qgetenv("BIL_TEST_PG_PASSWORD"));
        const QString pg = dir.filePath(u"pg.INI"_s);
        escreve(pg, u"[DataBase]\nProtocolo=postgresql\nHost=127.0.0.1\nPorta=%1\nBanco_de_Dados=%2\nUsuario=%3\n"_s.arg(
                        porta, banco, qEnvironmentVariable("BIL_TEST_PG_USER")));
        mede(u"postgresql"_s, pg);
        if (roda(u"resumo"_s)) mede_resumo_postgresql();
    } else {
        std::printf("postgresql  (sem servidor: defina BIL_TEST_PG_* ou rode via scripts/bench)\n");
    }
    return 0;
}
