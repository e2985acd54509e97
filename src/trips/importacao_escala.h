#pragma once
#include <QDate>
#include <QStringList>
#include <functional>

// The timetable of one date loaded into BILHORAR for the session's company, from the import file
// or from the fleet-tracking service's reply. Everything is read first; then, when the date
// already has departures, the caller is asked whether to go on; then one transaction writes it,
// each write guarded so that one the server refuses is counted and logged and the rest stands.
namespace importacao_escala {

struct Resumo {
    bool cancelada = false;        // "Deseja sobrepor" answered Cancel: nothing was written
    bool nada_a_importar = false;  // (web) no departure of the date could be read: nothing was done
    int lidos = 0;                 // lines read (the web's blank lines aside)
    int datas_incoerentes = 0;     // (file) date that is not a date
    int fora_da_data = 0;          // a departure of another date
    int horas_nao_reconhecidas = 0;  // (file) time that is not "hh:mm"
    int linhas_longas = 0;         // (file) line too long to be one of the file's
    int nao_reconhecidos = 0;      // (web) line that holds no departure
    int gravados = 0;              // departures written: new ones and the ones changed
    int substituidos = 0;          // (file) of those, departures already there changed to the file's
    int ja_existentes = 0;         // (file) departures already there and left as they are
    int repetidos = 0;             // (file) later lines of a departure an earlier line named
    int nao_gravados = 0;          // departures the server refused
    QStringList log;               // the rejected lines, each with its reason
};

// After each line: (lines done, lines in all); first called with (0, all).
using Progresso = std::function<void(int feitas, int total)>;
// Asked only when there is something to write and the date already has departures of the
// company: true goes on, false ends with nothing written.
using Sobrepor = std::function<bool()>;

// The file's lines (no line breaks). Departures of the date not yet stored are inserted (normal
// or extra as the file says, no day flags, service numbers 0, no remark). After "Deseja sobrepor"
// answered OK, a departure already stored (same date, line, direction and time) takes the file's
// kind, vehicle and driver and keeps its service numbers, day flags and remark; one stored by
// another workstation after the date was found empty (nobody asked) is left as it is. A
// departure named twice in the file takes its first line: the later ones are counted and logged.
// Departures the file does not name are never touched.
Resumo importa_arquivo(const QStringList& linhas, const QDate& data, const Sobrepor& sobrepor,
                       const Progresso& progresso = {});

// The lines shown for the service's reply (escala::linhas_da_resposta). When at least one line
// holds a departure of the date, every departure of the date (normal and extra) is replaced by
// the reply's (normal, running every day, service numbers 0, the remark), after "Deseja
// sobrepor" answered OK when the date has departures; one stored by another workstation after
// the date was found empty (nobody asked) stands, and the reply's same departure is refused.
// Without a departure of the date nothing is deleted, asked or written (Resumo::nada_a_importar).
Resumo importa_internet(const QStringList& linhas, const QDate& data, const Sobrepor& sobrepor,
                        const Progresso& progresso = {});

// "Importação realizada com sucesso !" and the counts, as the form shows them.
QString mensagem_do_resumo(const Resumo& resumo);

}  // namespace importacao_escala
