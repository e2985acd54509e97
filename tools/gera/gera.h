#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

// Volume data for the benchmarks: one bus company the size of a large operator, with a year of
// timetables and trip maps and its ticket ledger, drawn from a fixed seed so that every run of the
// same options writes the same rows. The database must be empty (no company yet): the generator
// refuses a database it has filled before, as the demo does, rather than adding a second copy.
namespace gera {

// The company the generator fills.
inline const QString empresa = QStringLiteral("001");

struct Opcoes {
    // 1 gives 200 lines, 400 sections and 1,000,000 ticket books; timetables and maps follow the
    // lines. 0.01 is a quick run.
    double escala = 1.0;
    // First and last day of timetables and maps (whole months).
    QDate inicio{2025, 1, 1};
    QDate fim{2025, 12, 31};
    // Password of the user ADMIN (1 to 10 characters, no blanks).
    QString senha = QStringLiteral("1234");
    // Rows per INSERT: 1 writes by one prepared single-row statement; more, by multi-row INSERTs
    // (batches of that many rows); 0 chooses per server (single rows on SQLite, 500 elsewhere).
    int linhas_por_insert = 0;
};

// The registry's size at a scale: lines (at least one), sections (two per line) and ticket books
// (at least one; the ledger grows beyond them when the drivers use more).
struct Tamanho {
    int linhas = 0;
    int secoes = 0;
    int talaos = 0;
};
Tamanho tamanho(double escala);

// Rows written, by table.
struct Contagem {
    qint64 linhas = 0;         // RECLINHA
    qint64 linhas_listadas = 0;  // of them with L_LIS = 0
    qint64 secoes = 0;         // BILSECAO (sections times tariff validities)
    qint64 associacoes = 0;    // BILASSOL
    qint64 horarios = 0;       // BILHORAR
    qint64 mapas = 0;          // BILMAPAV
    qint64 secoes_de_mapa = 0;  // BILMAPAS
    qint64 faixas = 0;         // BILMAPAT
    qint64 talaos = 0;         // BILBILHE
    qint64 bilhetes_vendidos = 0;  // on-board tickets marked sold in the ledger
};

// Called between chunks with a line of progress for the user.
using Progresso = std::function<void(const QString& texto)>;

// Fills the open database. Each month of timetables and maps is one transaction, and so is each
// large chunk of the ledger. Returns nothing (and writes nothing) when the database already has a
// company; throws db::DbError when the server refuses a row (the month being written is rolled
// back; the months before it stay).
std::optional<Contagem> gera(const Opcoes& opcoes, const Progresso& progresso = {});

}  // namespace gera
