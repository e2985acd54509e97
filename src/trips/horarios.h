#pragma once
#include "common/db/listagem.h"
#include "common/registro_vinculado.h"
#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

// The timetable (BILHORAR): for each company and calendar date, every departure of every line in
// each direction, with its vehicle, driver and the service numbers the trip maps are keyed under.
// Timetables are kept per date; a day's timetable is typed once and then copied to other dates.
namespace horarios {

inline const QString tabela = QStringLiteral("BILHORAR");

// H_TIP: kind of departure.
inline const QString normal = QStringLiteral("1");
inline const QString extra = QStringLiteral("2");
// H_SEN: direction, typed as 1 (outward) and 2 (return).
inline const QString ida = QStringLiteral("I");
inline const QString volta = QStringLiteral("V");

inline constexpr int largura_observacao = 40;

// "Feriado" when the date is a registered holiday, else "Domingo", "Sábado" or "Dia Útil";
// empty for an invalid date.
QString tipo_do_dia(const QDate& data);
// "Normal" or "Extra" for H_TIP.
QString nome_do_tipo(const QString& tipo);
// The direction typed as a number: "I" for 1, "V" for 2, empty for anything else.
QString sentido_digitado(int sentido);

// A departure's key.
struct Chave {
    QString empresa;
    QDate data;
    QString tipo;     // normal or extra
    QString linha;
    QString sentido;  // ida or volta
    QString hora;     // "hh:mm"
};
// The key columns with their values, company first.
vinculo::Valores colunas_da_chave(const Chave& chave);

// A departure as the registry keeps it: one service number for every day type.
struct Partida {
    Chave chave;
    QString carro;
    QString motorista;
    int servico = 0;
    QString observacao;
};

// What an insertion by the registry writes beyond its fields: runs on every day type, with the
// service number of the working days (H_SE1) on Saturdays, Sundays and holidays too.
vinculo::Valores extras_inclusao(int servico);
// What a change writes for the columns changed: a new service number goes into the four numbers;
// the day flags are never touched (an imported departure keeps its own).
vinculo::Valores alteracao(const vinculo::Valores& alterados);

// Every column an insertion by the registry writes.
vinculo::Valores valores(const Partida& partida);

// The statements of the registry; the caller runs the writes inside its transaction.
std::optional<Partida> le(const Chave& chave);
void inclui(const Partida& partida);
// Sets the given columns (as alteracao() expands them) where those `lidos` names still hold the
// values read; returns the rows changed (0: deleted or changed by another workstation meanwhile).
int altera(const Chave& chave, const vinculo::Valores& alterados, const QVariantMap& lidos = {});
void exclui(const Chave& chave);

// The codes a departure refers to, in the departure's company: line description, vehicle plate
// and employee name; nothing when the company has no such code.
std::optional<QString> descricao_da_linha(const QString& empresa, const QString& linha);
std::optional<QString> placa_do_veiculo(const QString& empresa, const QString& carro);
std::optional<QString> nome_do_funcionario(const QString& empresa, const QString& codigo);

// ---- the grids of the registry and of the look-up ----

// Which departures a grid lists: the date's departures of one kind, of one line and one
// direction when given. An invalid date lists nothing.
struct Filtro {
    QString empresa;
    QDate data;
    QString tipo;
    std::optional<QString> linha;
    std::optional<QString> sentido;
};
// The departures of the look-up and of the registry's grid with their drivers' names, in one
// read: by time, vehicle, driver or service (titles "HORÁRIO" and those beside it, "VEÍCULO",
// "MOTORISTA" and "NOME", "Nº SERVIÇO").
db::Listagem consulta_do_dia(const Filtro& filtro);

// The drivers' names a grid shows beside their codes, each read once until limpa(). A name
// that cannot be read shows empty (the grid's own listing reports a failing server).
class NomesDosMotoristas {
public:
    QString nome(const QString& empresa, const QString& codigo);
    void limpa() { nomes_.clear(); }

private:
    QHash<QString, QString> nomes_;
};

// ---- transfer of a day's timetable to another date ----

enum class Resultado {
    Transferida,    // every normal departure copied and committed
    DestinoOcupado, // the destination already has normal departures
    OrigemVazia,    // the origin has no normal departure
};

struct Transferencia {
    Resultado resultado = Resultado::OrigemVazia;
    int partidas = 0;  // departures copied
};

// After each departure copied: (copied, in all); first called with (0, in all).
using Progresso = std::function<void(int feitas, int total)>;

// Inside a transaction: waits for any other workstation writing the company's timetable of that
// date (a transfer or an import into it) to finish, and holds the others back until this ends.
void reserva_a_data(const QString& empresa, const QDate& data);

// Normal departures of the company on the date.
int partidas_normais(const QString& empresa, const QDate& data);

// Copies the normal departures of `origem` to `destino`, every column as stored, in one
// transaction; extra departures stay behind. Transfers into the same date queue one behind the
// other and the checks run inside the transaction, so two workstations never both copy. A
// statement the server refuses throws db::DbError and leaves nothing of the copy behind.
Transferencia transfere(const QString& empresa, const QDate& origem, const QDate& destino,
                        const Progresso& progresso = {});

}  // namespace horarios
