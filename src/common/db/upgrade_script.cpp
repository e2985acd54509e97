/*
 * Brings a database's tables up to date by sending a fixed SQL script and counting, per kind of
 * command, what was applied and what was refused. The script's lines are cut into commands at each
 * ';', classified by their first line, given the column types of the connected server, split again
 * where one command holds several statements, and handed to an executor. The executor is a
 * parameter, so the same path can run without a server. Types are adjusted line by line before the
 * lines are joined, which relies on the script having one column per line.
 */
#include "common/db/upgrade_script.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include <QRegularExpression>

namespace db {

namespace {

// Servers whose column types differ from the script's generic DATE and NUMBER(p,s).
enum class Destino { Firebird, Mssql, Postgres, Generico };

// Blanks around the name and its case are ignored. Firebird is matched by prefix, so "Firebird-x"
// counts too; the other two must match whole. An unknown or empty protocol falls to Generico,
// which leaves the script's types untouched.
Destino destino(const QString& protocolo)
{
    const QString p = protocolo.trimmed().toLower();
    if (p.left(8) == u"firebird") return Destino::Firebird;
    if (p == u"mssql") return Destino::Mssql;
    // PostgreSQL knows neither NUMBER nor DATETIME, so the script's generic words would fail
    // there for good: it gets Firebird's numeric types and TIMESTAMP for DATETIME. SQLite
    // accepts any type name and keeps the lines as written.
    if (p == u"postgresql") return Destino::Postgres;
    return Destino::Generico;
}

// Replaces the first match of `padrao` in `linha`, keeping the blank in front of the type word.
template <typename Troca>
void troca_primeira(QString& linha, const QRegularExpression& padrao, Troca troca)
{
    const QRegularExpressionMatch m = padrao.match(linha);
    if (!m.hasMatch()) return;
    // Each pattern starts with a blank, hence the +1 and -1: in "F_DAT DATETIME NOT NULL," the
    // match starts at 5 with length 9, and the 8 characters from 6 are replaced.
    linha.replace(m.capturedStart() + 1, m.capturedLength() - 1, troca(m));
}

}  // namespace

const QStringList& script_atualizacao()
{
    // Order matters: BILFILMAGEM must exist before the F_GRAT columns are added to it. The B2_FPG
    // line has no ';', so it shares a command with the CREATE TABLE after it; divide_lote()
    // separates the two.
    static const QStringList linhas = {
        QStringLiteral("ALTER TABLE BIL_RESUMO_BILHETERIA ADD BP_FUNDOTROCO NUMBER(12,2);"),
        QStringLiteral("UPDATE BIL_RESUMO_BILHETERIA SET BP_FUNDOTROCO=0 WHERE BP_FUNDOTROCO IS NULL;"),
        QString(),
        QStringLiteral("CREATE TABLE BILFILMAGEM ("),
        QStringLiteral("F_EMP CHAR(3) NOT NULL,"),
        QStringLiteral("F_DAT DATETIME NOT NULL,"),
        QStringLiteral("F_HOR CHAR(5) NOT NULL,"),
        QStringLiteral("F_CAR CHAR(8) NOT NULL,"),
        QStringLiteral("F_LIN CHAR(3) NOT NULL,"),
        QStringLiteral("F_SEN CHAR(1) NOT NULL,"),
        QStringLiteral("F_SEC CHAR(2) NOT NULL,"),
        QStringLiteral("F_PAS NUMERIC(5,0),"),
        QStringLiteral("PRIMARY KEY (F_EMP,F_DAT,F_HOR,F_CAR,F_LIN,F_SEN,F_SEC));"),
        QString(),
        QStringLiteral("ALTER TABLE BILHETEIRO2 ADD B2_FPG CHAR(2)"),
        QString(),
        QStringLiteral("CREATE TABLE BIL_DIF_BILHETEIRO ("),
        QStringLiteral("DB_EMP CHAR(3) NOT NULL,"),
        QStringLiteral("DB_DAT DATE NOT NULL,"),
        QStringLiteral("DB_BIL CHAR(6) NOT NULL,"),
        QStringLiteral("DB_VLR NUMBER(12,2),"),
        QStringLiteral("DB_OBS VARCHAR(60),"),
        QStringLiteral("PRIMARY KEY (DB_EMP,DB_DAT,DB_BIL));"),
        QString(),
        QStringLiteral("ALTER TABLE BILFILMAGEM ADD F_GRAT1 NUMERIC(5,0);"),
        QStringLiteral("ALTER TABLE BILFILMAGEM ADD F_GRAT2 NUMERIC(5,0);"),
        QStringLiteral("ALTER TABLE BILFILMAGEM ADD F_GRAT3 NUMERIC(5,0);"),
        QString(),
        QStringLiteral("CREATE TABLE BILFORA ("),
        QStringLiteral("F_EMP CHAR(3) NOT NULL,"),
        QStringLiteral("F_BIL CHAR(6) NOT NULL,"),
        QStringLiteral("F_DAT DATE NOT NULL,"),
        QStringLiteral("F_VLR NUMBER(12,2),"),
        QStringLiteral("PRIMARY KEY (F_EMP,F_BIL,F_DAT));"),
    };
    return linhas;
}

// Only a ';' or the end of the script closes a command; blank lines and "//" lines are dropped
// without closing it. Text after the first ';' of a line is lost, so a line can't carry two
// statements. No returned command is an empty list, which lets executa_script() call first() on
// it.
QList<QStringList> separa_comandos(const QStringList& linhas)
{
    QList<QStringList> comandos;
    QStringList buffer;
    const auto fecha = [&] {
        for (QString& l : buffer) {
            const qsizetype fim = l.indexOf(u';');
            if (fim >= 0) l.truncate(fim);
        }
        comandos << buffer;
        buffer.clear();
    };
    for (const QString& linha : linhas) {
        const QString t = linha.trimmed();
        if (t.isEmpty() || t.startsWith(QStringLiteral("//"))) continue;
        buffer << t;
        if (t.contains(u';')) fecha();
    }
    if (!buffer.isEmpty()) fecha();
    return comandos;
}

// Only the first line decides, so a batch of ALTER TABLE followed by CREATE TABLE is counted once,
// as AlteracaoTabela.
TipoComando classifica_comando(const QStringList& buffer)
{
    const QString primeira = buffer.isEmpty() ? QString() : buffer.first();
    const auto comeca = [&](const char* prefixo) {
        return primeira.startsWith(QLatin1String(prefixo), Qt::CaseInsensitive);
    };
    if (comeca("CREATE TABLE")) return TipoComando::CriacaoTabela;
    if (comeca("CREATE INDEX")) return TipoComando::CriacaoIndice;
    if (comeca("ALTER TABLE")) return TipoComando::AlteracaoTabela;
    if (comeca("UPDATE")) return TipoComando::Atualizacao;
    return TipoComando::Outro;
}

QString ajusta_tipos(const QString& linha, const QString& protocolo)
{
    const Destino d = destino(protocolo);
    if (d == Destino::Generico) return linha;

    // The lookahead keeps this pattern off DATETIME, which would otherwise become TIMESTAMPTIME.
    static const QRegularExpression date(QStringLiteral(" DATE(?!\\w)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression datetime(QStringLiteral(" DATETIME(?!\\w)"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression number(QStringLiteral(" NUMBER(\\(\\s*(\\d+)\\s*,\\s*(\\d+)\\s*\\))"),
                                           QRegularExpression::CaseInsensitiveOption);

    QString r = linha;
    if (d == Destino::Firebird) troca_primeira(r, date, [](const auto&) { return QStringLiteral("TIMESTAMP"); });
    if (d == Destino::Mssql) troca_primeira(r, date, [](const auto&) { return QStringLiteral("DATETIME"); });
    // Neither Firebird nor PostgreSQL has DATETIME: kept as written, BILFILMAGEM could never be
    // created there and the check would report it as already in place.
    if (d == Destino::Postgres || d == Destino::Firebird)
        troca_primeira(r, datetime, [](const auto&) { return QStringLiteral("TIMESTAMP"); });

    troca_primeira(r, number, [d](const QRegularExpressionMatch& m) {
        const int precisao = m.captured(2).toInt();
        const int escala = m.captured(3).toInt();
        // Without decimals the precision picks the integer: NUMBER(3,0) gives SMALLINT,
        // NUMBER(5,0) INTEGER. NUMBER(12,2) becomes MONEY on SQL Server and NUMERIC(12,2)
        // elsewhere, as captured(1) includes the parentheses.
        if (escala < 1) return precisao > 3 ? QStringLiteral("INTEGER") : QStringLiteral("SMALLINT");
        if (d == Destino::Mssql && escala == 2) return QStringLiteral("MONEY");
        return QStringLiteral("NUMERIC") + m.captured(1);
    });
    return r;
}

// A line starting with one of the three words opens a new statement; the first line always does,
// whatever it holds. The \b lets a column named UPDATED pass as a continuation line.
QList<QStringList> divide_lote(const QStringList& buffer)
{
    static const QRegularExpression inicio(QStringLiteral("^(CREATE|ALTER|UPDATE)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    QList<QStringList> partes;
    for (const QString& linha : buffer) {
        if (partes.isEmpty() || inicio.match(linha).hasMatch()) partes.append(QStringList());
        partes.last() << linha;
    }
    return partes;
}

// Each statement gets its own transaction, so a refusal leaves the earlier ones stored. Called
// inside an open Transaction, a refusal would abandon the inner one and, with no tenta() running,
// doom the outer operation.
bool executa_comando(const QString& sql)
{
    try {
        Transaction tx;
        bool aceito = false;
        {
            // Sent as plain text: PostgreSQL cannot prepare DDL.
            Query q;
            aceito = q.raw().exec(sql);
        }
        // A failed statement is not committed but rolled back: PostgreSQL aborts the transaction
        // on the error, and nothing of a failed statement was applied anyway.
        if (!aceito) return false;
        // The commit can be refused too: it throws, `tx` rolls back as it goes out of scope, and
        // the handler returns false.
        tx.commit();
        return true;
    } catch (const DbError&) {
        return false;
    }
}

ResultadoVerificacao executa_script(const QStringList& linhas, const QString& protocolo,
                                    const ExecutorComando& executor, const ProgressoVerificacao& progresso)
{
    ResultadoVerificacao resultado;
    for (QStringList buffer : separa_comandos(linhas)) {
        if (progresso) progresso(buffer.first() + QStringLiteral("..."));
        const TipoComando tipo = classifica_comando(buffer);
        // Reported to `progresso` but neither sent nor counted.
        if (tipo == TipoComando::Outro) continue;
        if (tipo == TipoComando::CriacaoTabela || tipo == TipoComando::AlteracaoTabela)
            for (QString& linha : buffer) linha = ajusta_tipos(linha, protocolo);

        // A batch of several statements is applied only when every one of them was.
        bool aplicado = true;
        // The loop goes on after a refusal: when B2_FPG already exists, the table sharing its
        // batch is still created, though the batch counts as not applied.
        for (const QStringList& parte : divide_lote(buffer))
            if (!executor(parte.join(u'\n'))) aplicado = false;
        ContagemComando& c = resultado[tipo];
        // `ok` takes the refused commands, read as changes already in place.
        ++(aplicado ? c.realizada : c.ok);
    }
    return resultado;
}

// Can be repeated: tables and columns already there are refused by the server and land in `ok`,
// while the UPDATE touches only rows still NULL.
ResultadoVerificacao verifica_tabelas(const ProgressoVerificacao& progresso)
{
    return executa_script(script_atualizacao(), Database::settings().protocol, executa_comando, progresso);
}

}  // namespace db
