/*
 * Keeps units and unit values per section, kind and side in one fixed array and derives from it
 * passenger counts, totals and the grids' texts. Passenger counts come in typed or counted from
 * ticket ranges, and both ways go through define_passageiros, which spreads them to the other
 * kinds according to the unit values already in place. Totals are never stored: the section grid
 * and the summary multiply afresh on each call. Section indexes follow the caller's list of codes,
 * so the same list order must serve the loading of figures, the counting and the check.
 */
#include "trips/mapa_secoes.h"
#include "common/generic.h"
#include <QHash>

using namespace Qt::StringLiterals;

namespace mapa {

namespace {

// Same order as the enumerators, whose numeric values index both the figures' arrays and the grid
// rows.
constexpr std::array todos_os_tipos = {Tipo::Passageiros, Tipo::Seguro, Tipo::TUT, Tipo::Pedagio, Tipo::Outros};

// Columns of the per-section grid, 0-based.
enum Coluna { PassagAgencia = 0, PrecoAgencia, TotalAgencia, Oculta, PassagTransito, PrecoTransito, TotalTransito, Geral };
// The kinds fill rows 0 to 4, so the total row is 5.
constexpr int linha_total = quantidade_de_tipos;

// The tickets of the ranges by section code.
QHash<QString, int> bilhetes_por_secao(const QList<Faixa>& faixas)
{
    QHash<QString, int> bilhetes;
    // A code met for the first time starts at 0, and ranges of one section add up: 101 to 150 and
    // 201 to 210 give 50 + 10 = 60.
    for (const Faixa& f : faixas) bilhetes[f.secao] += f.quantidade();
    return bilhetes;
}

QString dinheiro(const Money& valor) { return mascara_numero(valor, 0, 2); }
QString unidades(int quantidade) { return mascara_numero(Money::fromInt(quantidade), 0, 0); }

}  // namespace

QString nome_do_tipo(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Passageiros: return u"Passageiros"_s;
    case Tipo::Seguro: return u"Seguro"_s;
    case Tipo::TUT: return u"TUT"_s;
    case Tipo::Pedagio: return u"Pedágio"_s;
    case Tipo::Outros: return u"Outros"_s;
    }
    return {};
}

Figura& FigurasDaSecao::figura(Tipo tipo, Lado lado)
{
    return (lado == Lado::Agencia ? agencia : transito)[std::size_t(tipo)];
}

const Figura& FigurasDaSecao::figura(Tipo tipo, Lado lado) const
{
    return (lado == Lado::Agencia ? agencia : transito)[std::size_t(tipo)];
}

void MapaSecoes::limpa() { secoes_ = {}; }

// An index outside 0 to 49 throws std::out_of_range; a negative one turns into a huge unsigned
// value and throws too.
FigurasDaSecao& MapaSecoes::secao(int indice) { return secoes_.at(std::size_t(indice)); }
const FigurasDaSecao& MapaSecoes::secao(int indice) const { return secoes_.at(std::size_t(indice)); }

// Unit values must be set beforehand, since they decide which kinds receive units. With 12
// passengers, insurance at 1.50 and toll at 0, insurance gets 12 units and toll 0. Units changed
// by hand on that side are overwritten.
void MapaSecoes::define_passageiros(int indice, Lado lado, int passageiros)
{
    FigurasDaSecao& s = secao(indice);
    for (Tipo tipo : todos_os_tipos) {
        Figura& f = s.figura(tipo, lado);
        // A kind without a unit value on this side is charged to nobody.
        f.unidades = tipo == Tipo::Passageiros || f.valor > Money() ? passageiros : 0;
    }
}

int MapaSecoes::passageiros(int indice, Lado lado) const
{
    return secao(indice).figura(Tipo::Passageiros, lado).unidades;
}

int MapaSecoes::total_de_passageiros(Lado lado) const
{
    int total = 0;
    for (const FigurasDaSecao& s : secoes_) total += s.figura(Tipo::Passageiros, lado).unidades;
    return total;
}

bool MapaSecoes::tem_passageiros(int indice) const
{
    return passageiros(indice, Lado::Agencia) > 0 || passageiros(indice, Lado::Transito) > 0;
}

void MapaSecoes::conta_transito_pelas_faixas(const QStringList& codigos, const QList<Faixa>& faixas)
{
    const QHash<QString, int> bilhetes = bilhetes_por_secao(faixas);
    const int secoes = std::min(int(codigos.size()), maximo_de_secoes);
    for (int k = 0; k < secoes; ++k) {
        // A section without ranges yields 0, so removing its last range clears its transit
        // passengers.
        const int quantidade = bilhetes.value(codigos[k]);
        if (passageiros(k, Lado::Transito) != quantidade) define_passageiros(k, Lado::Transito, quantidade);
    }
}

std::optional<QString> MapaSecoes::transito_sem_faixas(const QStringList& codigos, const QList<Faixa>& faixas) const
{
    // A modifiable copy, because take() removes each listed section as it is compared; what
    // remains belongs to sections outside the map. The leftovers are looked up in range order, as
    // a hash has no dependable order of its own.
    QHash<QString, int> bilhetes = bilhetes_por_secao(faixas);
    const int secoes = std::min(int(codigos.size()), maximo_de_secoes);
    for (int k = 0; k < secoes; ++k)
        if (passageiros(k, Lado::Transito) != bilhetes.take(codigos[k])) return codigos[k];
    // Tickets of a section the map does not list carried nobody on it.
    for (const Faixa& f : faixas)
        if (bilhetes.contains(f.secao)) return f.secao;
    return std::nullopt;
}

bool MapaSecoes::unidades_permitidas(int indice, Tipo tipo, Lado lado, int unidades) const
{
    if (unidades < 0) return false;
    return tipo == Tipo::Passageiros || unidades <= passageiros(indice, lado);
}

void MapaSecoes::define_unidades(int indice, Tipo tipo, Lado lado, int unidades)
{
    // Stores without checking: the limit is tested by unidades_permitidas, which the caller asks
    // first.
    secao(indice).figura(tipo, lado).unidades = unidades;
}

QuadroDaSecao MapaSecoes::quadro_da_secao(int indice) const
{
    const FigurasDaSecao& s = secao(indice);
    QuadroDaSecao quadro{};
    Money valores_agencia, valores_transito, total_agencia, total_transito;
    for (Tipo tipo : todos_os_tipos) {
        auto& linha = quadro[std::size_t(tipo)];
        const Figura& agencia = s.figura(tipo, Lado::Agencia);
        const Figura& transito = s.figura(tipo, Lado::Transito);
        if (agencia.valor > Money()) linha[PrecoAgencia] = dinheiro(agencia.valor);
        // The terminal fee has no price on board.
        if (tipo != Tipo::TUT && transito.valor > Money()) linha[PrecoTransito] = dinheiro(transito.valor);
        if (agencia.unidades > 0) {
            linha[PassagAgencia] = unidades(agencia.unidades);
            linha[TotalAgencia] = dinheiro(agencia.total());
        }
        if (transito.unidades > 0) {
            linha[PassagTransito] = unidades(transito.unidades);
            linha[TotalTransito] = dinheiro(transito.total());
        }
        if (agencia.unidades > 0 || transito.unidades > 0) linha[Geral] = dinheiro(agencia.total() + transito.total());

        valores_agencia += agencia.valor;
        // Only the price is left out for the terminal fee on board; any units it has still count
        // in the transit total below.
        if (tipo != Tipo::TUT) valores_transito += transito.valor;
        total_agencia += agencia.total();
        total_transito += transito.total();
    }
    // Always filled, even with zeros. Prices add up whatever the units: a 20.00 fare with 10 units
    // and 1.50 insurance with 8 give a price of 21.50 and a total of 212.00. The passenger cells
    // take the passengers alone, since the other kinds' units concern the same people.
    auto& total = quadro[linha_total];
    total[PassagAgencia] = unidades(passageiros(indice, Lado::Agencia));
    total[PrecoAgencia] = dinheiro(valores_agencia);
    total[TotalAgencia] = dinheiro(total_agencia);
    total[PassagTransito] = unidades(passageiros(indice, Lado::Transito));
    total[PrecoTransito] = dinheiro(valores_transito);
    total[TotalTransito] = dinheiro(total_transito);
    total[Geral] = dinheiro(total_agencia + total_transito);
    return quadro;
}

Resumo MapaSecoes::resumo() const
{
    enum { Agencia = 0, Transito, Total };
    Resumo r{};
    for (const FigurasDaSecao& s : secoes_) {
        for (Tipo tipo : todos_os_tipos) {
            auto& linha = r[std::size_t(tipo)];
            linha[Agencia] += s.figura(tipo, Lado::Agencia).total();
            linha[Transito] += s.figura(tipo, Lado::Transito).total();
        }
    }
    // Runs after every section is added, because each kind's row must be complete before it is
    // summed across and then down into the total row.
    for (Tipo tipo : todos_os_tipos) {
        auto& linha = r[std::size_t(tipo)];
        linha[Total] = linha[Agencia] + linha[Transito];
        for (int coluna : {Agencia, Transito, Total}) r[linha_total][coluna] += linha[coluna];
    }
    return r;
}

QuadroResumo MapaSecoes::quadro_resumo() const
{
    const Resumo r = resumo();
    QuadroResumo quadro{};
    for (std::size_t linha = 0; linha < r.size(); ++linha)
        for (std::size_t coluna = 0; coluna < r[linha].size(); ++coluna) quadro[linha][coluna] = dinheiro(r[linha][coluna]);
    return quadro;
}

}  // namespace mapa
