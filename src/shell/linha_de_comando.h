#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class QApplication;

// The headless report command, for scripts and report tests:
//   bilheteria --report rel_resumo --empresa 001 --usuario ADMIN --set dat1=01/03/2026
//              --set dat2=31/03/2026 --csv out.csv          (or --pdf out.pdf, --xlsx out.xlsx)
// It logs in as the user (password from BILHETERIA_SENHA, else one line of standard input, not
// echoed on a terminal), requires the user's right to the report's menu command, fills the
// parameter form's fields by name as typing would and writes the report to the file. `--report`
// also takes a menu command's name (mnuReceitasEventuaisBilheteria), for a form opened in modes. `--ini FILE` reads another
// configuration file. Messages go to standard error.
namespace linha_de_comando {

// Exit statuses besides those of the start-up.
inline constexpr int uso_invalido = 64;
inline constexpr int acesso_negado = 77;
inline constexpr int relatorio_falhou = 70;

// Said after writing a report whose start date is later than its end date.
inline const QString aviso_periodo_invertido =
    QStringLiteral("A Data Inicial é posterior à Data Final: nenhum movimento cabe no período, o relatório está vazio.");

// Environment variable holding the user's password.
inline constexpr const char* variavel_senha = "BILHETERIA_SENHA";

struct Pedido {
    QString relatorio;
    QString empresa;
    QString usuario;
    QString ini;
    QList<std::pair<QString, QString>> campos;  // in the order given
    QString formato;                            // "pdf", "csv" or "xlsx"
    QString arquivo;
};

// True when the arguments ask for the headless command (main decides the platform with it).
bool pedido_de_relatorio(int argc, char** argv);
// The request from the arguments (the program name first); none with the usage text in `erro`.
std::optional<Pedido> interpreta(const QStringList& argumentos, QString* erro);
// Logs in, fills the form and writes the file, on the open connection with the forms registered.
// Returns 0, or an exit status after telling why through the message service.
int gera(const Pedido& pedido, const QString& senha);
// The whole command: start-up without windows, the password, gera().
int executa(QApplication& app);

}  // namespace linha_de_comando
