#pragma once
#include "common/money.h"
#include <QList>
#include <QString>
#include <optional>

// The insurance table file (SEGUROS.TXT): per fare section, the insurance each passenger pays in
// each direction. When the table has two lines or more, the revenue summary computes insurance from
// it instead of from the amounts stored on the trip maps.
namespace seguros {

inline const QString nome_do_arquivo = QStringLiteral("SEGUROS.TXT");

// One line of the table, fixed columns: section in 1-2, outward value in 10-18, return value in 20-28.
struct Seguro {
    QString secao;
    Money ida;
    Money volta;
};

// A line of the file judged: a table line when both values are numbers (blanks around them
// allowed, "." as the decimal separator); headings, blank lines and anything else are not.
std::optional<Seguro> le_linha(const QString& linha);

class Tabela {
public:
    void acrescenta(const Seguro& s) { linhas_.append(s); }
    const QList<Seguro>& linhas() const { return linhas_; }
    // Insurance is taken from the table only when it has two lines or more.
    bool em_uso() const { return linhas_.size() >= 2; }
    // The value per passenger of the first line of the section, for direction "I" (outward) or any
    // other (return); none when the section is not in the table.
    std::optional<Money> por_passageiro(const QString& secao, const QString& sentido) const;

private:
    QList<Seguro> linhas_;
};

// A table has a line or a few per fare section: a file with more table lines than this is not an
// insurance table, and reading stops there.
inline constexpr int maximo_de_linhas = 10000;

// The table from the file's bytes (each line UTF-8 when valid, else Latin-1; CR LF or LF lines), up
// to maximo_de_linhas table lines.
Tabela le_tabela(const QByteArray& conteudo);

struct Carga {
    Tabela tabela;
    // "Erro na abertura do arquivo <path>" when the file exists and cannot be read through, followed
    // on a second line by the cause when it holds more than maximo_de_linhas table lines.
    QString erro;
    bool ok() const { return erro.isEmpty(); }
};
// Reads the table at `caminho` line by line, never the whole file at once: a missing file is an
// empty table (insurance from the maps).
Carga carrega(const QString& caminho);

}  // namespace seguros
