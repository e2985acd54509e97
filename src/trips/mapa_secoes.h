#pragma once
#include "common/money.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The working figures of a trip map: for each fare section of the line (at most 50, in the order
// of the section list), five kinds of amount, each with agency and transit units and unit values.
// Every calculation the map form shows or saves is here, on exact fixed-point money.
namespace mapa {

constexpr int maximo_de_secoes = 50;

// The kinds of amount, in the order of the tables and of the grids' rows.
enum class Tipo { Passageiros = 0, Seguro, TUT, Pedagio, Outros };
constexpr int quantidade_de_tipos = 5;
// "Passageiros", "Seguro", "TUT", "Pedágio", "Outros".
QString nome_do_tipo(Tipo tipo);

enum class Lado { Agencia = 0, Transito };

struct Figura {
    int unidades = 0;
    Money valor;  // unit value
    Money total() const { return valor * unidades; }
};

struct FigurasDaSecao {
    std::array<Figura, quantidade_de_tipos> agencia;
    std::array<Figura, quantidade_de_tipos> transito;
    Figura& figura(Tipo tipo, Lado lado);
    const Figura& figura(Tipo tipo, Lado lado) const;
};

// An on-board ticket range (T_TIP "E") of the transit grid; `por_talao` is the book size of its series.
struct Faixa {
    QString serie, secao;
    int primeiro = 0, ultimo = 0;
    int por_talao = 0;
    int quantidade() const { return ultimo - primeiro + 1; }
};

// Texts of the per-section grid (`Lanca`): rows 1..6 ("Passageiros".."Outros", "Total"),
// columns 1..8 (agency PASSAG, PREÇO, TOTAL, hidden, transit PASSAG, PREÇO, TOTAL, GERAL);
// index [row - 1][column - 1]; an empty text is an empty cell.
using QuadroDaSecao = std::array<std::array<QString, 8>, 6>;
// Texts of the whole-map summary (`Lanca2`): rows as above, columns AGÊNCIA, TRÂNSITO, TOTAL.
using QuadroResumo = std::array<std::array<QString, 3>, 6>;
// The summary's figures: [row][column], row 5 is "Total".
using Resumo = std::array<std::array<Money, 3>, 6>;

class MapaSecoes {
public:
    // Every figure back to zero.
    void limpa();
    FigurasDaSecao& secao(int indice);
    const FigurasDaSecao& secao(int indice) const;

    // Passengers of a side typed for a section: the Passageiros units, and for each other kind
    // the same units when that kind's unit value of the side is above 0, else 0.
    void define_passageiros(int indice, Lado lado, int passageiros);
    int passageiros(int indice, Lado lado) const;
    // Sum of the passenger units of a side over every section.
    int total_de_passageiros(Lado lado) const;
    // True when the section has agency or transit passengers (a row BILMAPAS keeps).
    bool tem_passageiros(int indice) const;

    // Transit passengers counted from the on-board ranges: every section (index as in `codigos`)
    // takes as many as its ranges' tickets, whichever range was added or removed. A section whose
    // count is unchanged keeps the units of the other kinds as they were changed by hand.
    void conta_transito_pelas_faixas(const QStringList& codigos, const QList<Faixa>& faixas);
    // The first section whose transit passengers are not its ranges' tickets (a range of a section
    // the map does not list counts too), by its code; none when every section agrees.
    std::optional<QString> transito_sem_faixas(const QStringList& codigos, const QList<Faixa>& faixas) const;

    // The units of one kind (not Passageiros) may not exceed the side's passengers.
    bool unidades_permitidas(int indice, Tipo tipo, Lado lado, int unidades) const;
    void define_unidades(int indice, Tipo tipo, Lado lado, int unidades);

    QuadroDaSecao quadro_da_secao(int indice) const;
    // Sum over every section of units x unit value per kind and side (each product rounded to
    // four decimals as it is added), TOTAL adding both sides, row Total adding the kinds.
    Resumo resumo() const;
    QuadroResumo quadro_resumo() const;

private:
    std::array<FigurasDaSecao, maximo_de_secoes> secoes_{};
};

}  // namespace mapa
