#pragma once
#include "trips/mapa_secoes.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <stdexcept>

// A trip map (BILMAPAV header, BILMAPAS sections, BILMAPAT on-board ticket ranges) and the reads
// its form needs to identify the departure. Saving and deleting each run as one transaction that
// also marks the ranges' tickets in the ticket ledger (BILBILHE).
namespace mapa {

// A map's key. `sentido` is "I" (outward, typed 1) or "V" (return, typed 2); `hora` "hh:mm".
struct Chave {
    QString empresa;
    QDate data;
    QString hora;
    QString linha;
    QString sentido;
};

// ---- identification of the departure ----

// A departure of the timetable (BILHORAR) as the map takes it.
struct PartidaDoQuadro {
    QString linha, sentido, hora, tipo, carro, motorista;  // tipo: "1" normal, "2" extra
    std::array<int, 4> servicos{};                          // H_SE1..H_SE4
};
// By the working-day service number H_SE1, whatever the date's day type.
std::optional<PartidaDoQuadro> partida_pelo_servico(const QString& empresa, const QDate& data, int servico);
// By line, direction ("I"/"V") and time, of either kind.
std::optional<PartidaDoQuadro> partida_pelo_horario(const QString& empresa, const QDate& data, const QString& linha,
                                                    const QString& sentido, const QString& hora);
// The service number of the day type ("Dia Útil" H_SE1, "Sábado" H_SE2, "Domingo" H_SE3,
// "Feriado" H_SE4; 0 for anything else).
int servico_do_dia(const PartidaDoQuadro& partida, const QString& tipo_do_dia);

// Every tariff validity date (distinct S_DAT of BILSECAO), ascending.
QList<QDate> datas_de_vigencia();
// The latest of `datas` not after `data`; none when every one is later.
std::optional<QDate> vigencia_para(const QList<QDate>& datas, const QDate& data);

// A fare section of the line on the tariff date, with the unit values of the direction.
struct SecaoDaLinha {
    QString codigo, descricao;
    FigurasDaSecao valores;  // units 0, unit values from S_I_... (outward) or S_V_... (return)
};
// In the order of the section list (AL_LIN, AL_SEC). More than maximo_de_secoes rows: the
// first maximo_de_secoes (the form refuses such a line, see excede_secoes).
QList<SecaoDaLinha> secoes_da_linha(const QString& linha, const QDate& vigencia, const QString& sentido);
// True when the line has more sections on the tariff date than a map can hold.
bool excede_secoes(const QString& linha, const QDate& vigencia);

// A ticket-book series offered for the line (the series whose line group holds the line).
struct SerieDaLinha {
    QString codigo;
    int por_talao = 0;
};
QList<SerieDaLinha> series_da_linha(const QString& linha);

// Passengers (agency + transit) already stored for the departure; none when it has no rows.
std::optional<int> passageiros_gravados(const Chave& chave);

// ---- the stored map ----

// One agency ticket (T_TIP "A" rows, read when present; the form does not store them).
struct BilheteDeAgencia {
    QString serie, secao;
    int numero = 0;
};

struct MapaGravado {
    QString situacao;  // V_SIT
    int servico = 0;
    QString carro, motorista;
    int vendido = 0;
    // BILMAPAS rows by section code, in section order.
    QList<QPair<QString, FigurasDaSecao>> secoes;
    QList<BilheteDeAgencia> agencia;
    QList<Faixa> transito;  // por_talao of the series (0 for a series no longer registered)
};
std::optional<MapaGravado> le_mapa(const Chave& chave);
// Puts the stored rows into the figures: each row goes to the section whose code is at the same
// position in `codigos` (rows of sections no longer listed are skipped); stored unit values
// replace the tariff's.
void aplica(MapaSecoes& figuras, const QStringList& codigos, const MapaGravado& mapa);

// ---- ranges typed on the form ----

// A new range against the ones in the grid: a number inside an existing range.
bool faixa_ja_digitada(const QList<Faixa>& faixas, int primeiro, int ultimo);

// The ledger check of a range typed for the driver: each book read once.
struct Conferencia {
    enum class Motivo { Nenhum, TalaoNaoAlocado, NaoDisponivel } motivo = Motivo::Nenhum;
    int inicio_do_talao = 0, fim_do_talao = 0;  // TalaoNaoAlocado
    int numero = 0;                             // NaoDisponivel
    bool ok() const { return motivo == Motivo::Nenhum; }
    // "Talão de Passagem (s a e) não alocado a este motorista" / "Talão de Passagem Nº n não disponível".
    QString mensagem() const;
};
Conferencia confere_faixa(const QString& empresa, const QString& motorista, const Faixa& faixa);

// ---- saving and deleting ----

struct Documento {
    Chave chave;
    QString situacao;  // as loaded: "D" when no map existed, "I" an imported map awaiting its keying
    int servico = 0;
    QString carro, motorista;
    QChar escala;      // 'N' normal, 'E' extra
    int vendido = 0;
    QStringList codigos;  // section codes, in the order of the figures' rows
    MapaSecoes figuras;
    QList<Faixa> faixas;  // por_talao filled
};

// A save or deletion refused because of what another workstation did meanwhile (a ticket no
// longer available, a book no longer with the driver, an imported map completed elsewhere);
// nothing was stored. texto() is the message the form shows.
class Recusa : public std::runtime_error {
public:
    explicit Recusa(QString texto) : std::runtime_error(texto.toStdString()), texto_(std::move(texto)) {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

// Saves the map in one transaction: header (new "D", or "I" completed to "F"), one BILMAPAS row
// per section with passengers, one BILMAPAT row per range, the ranges' tickets marked sold.
// Throws Recusa or db::DbError; either way nothing is stored.
void grava(const Documento& documento);
// A book a deletion left as it was because it is no longer with the map's driver (moved to
// another holder, or gone): its tickets stay sold.
struct TalaoIgnorado {
    QString serie;
    int inicio = 0, fim = 0;
};
// Deletes the stored map in one transaction and marks its ranges' tickets available again,
// skipping the books no longer with the driver, which it answers (none when every book was given
// back). Throws Recusa or db::DbError; either way nothing was deleted.
QList<TalaoIgnorado> exclui(const Documento& documento);
// What the user is told of the books a deletion skipped.
QString aviso_de_taloes_ignorados(const QList<TalaoIgnorado>& ignorados);

}  // namespace mapa
