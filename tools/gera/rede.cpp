#include "gera/rede.h"
#include <algorithm>

using namespace Qt::StringLiterals;

namespace gera {

namespace {

// Towns of the company's region; every third one has a bus terminal.
const char* const cidades[] = {
    "BELO HORIZONTE", "CONTAGEM",       "BETIM",          "NOVA LIMA",      "SABARÁ",          "SETE LAGOAS",
    "ITABIRITO",      "OURO PRETO",     "CONS. LAFAIETE", "MARIANA",        "CONGONHAS",       "OURO BRANCO",
    "DIVINÓPOLIS",    "ITAÚNA",         "PARÁ DE MINAS",  "PITANGUI",       "CURVELO",         "PARAOPEBA",
    "JOÃO MONLEVADE", "ITABIRA",        "CARATINGA",      "IPATINGA",       "TIMÓTEO",         "CEL. FABRICIANO",
    "BARBACENA",      "S. JOÃO DEL REI", "TIRADENTES",    "LAVRAS",         "OLIVEIRA",        "FORMIGA",
    "BOM DESPACHO",   "ABAETÉ",         "PARAOPEBA NORTE", "SANTA LUZIA",   "VESPASIANO",      "LAGOA SANTA",
};
constexpr int n_cidades = int(std::size(cidades));

// One new validity every July, 8.5 % over the one before.
constexpr int reajuste_por_mil = 1085;
// Buses seat 44; a working-day trip carries between these many on average.
constexpr int lotacao_minima = 18, lotacao_faixa = 22;

Money centavos(int64_t c) { return Money::fromUnits(c * 100); }
// Fares are charged in five-cent steps.
int64_t cinco(int64_t c) { return (c + 2) / 5 * 5; }

Precos precos(const Secao& s, bool rodoviaria_de_partida, int64_t por_mil)
{
    if (s.gratuidade) return {};
    const int64_t tarifa = cinco((250 + int64_t(s.km) * 28) * por_mil / 1000);
    return {centavos(tarifa), centavos(cinco(tarifa * 3 / 100)), centavos(rodoviaria_de_partida ? 135 : 0),
            centavos(s.km > 80 ? 220 : 0)};
}

QList<QDate> vigencias(const QDate& inicio, const QDate& fim)
{
    QList<QDate> datas{QDate(inicio.year(), 1, 1)};
    for (int ano = inicio.year(); ano <= fim.year(); ++ano)
        if (QDate(ano, 7, 1) <= fim) datas << QDate(ano, 7, 1);
    return datas;
}

QString trecho(const Localidade& de, const Localidade& ate, int largura)
{
    return (de.nome + u" - "_s + ate.nome).left(largura);
}

// A town other than `a` and `b`, picked from `n`.
int outra(int n, int a, int b)
{
    int c = n % n_cidades;
    while (c == a || c == b) c = (c + 1) % n_cidades;
    return c;
}

Secao secao(const Rede& r, int numero, int de, int ate, int km, const QString& linha, bool gratuidade)
{
    Secao s;
    s.codigo = codigo_da_secao(numero);
    s.descricao = (gratuidade ? u"GRAT. "_s : QString()) + trecho(r.localidades[de], r.localidades[ate], 30);
    s.descricao.truncate(30);
    s.de = r.localidades[de].codigo;
    s.ate = r.localidades[ate].codigo;
    s.km = km;
    s.linha = linha;
    s.gratuidade = gratuidade;
    int64_t por_mil = 1000;
    for (int v = 0; v < r.vigencias.size(); ++v) {
        if (v > 0) por_mil = por_mil * reajuste_por_mil / 1000;
        s.ida << precos(s, r.localidades[de].rodoviaria, por_mil);
        s.volta << precos(s, r.localidades[ate].rodoviaria, por_mil);
    }
    return s;
}

}  // namespace

QString codigo_da_secao(int n)
{
    if (n < 100) return u"%1"_s.arg(n, 2, 10, QChar(u'0'));
    // Then a letter and a digit or letter: "A0".."AZ", "B0", ...
    const int k = n - 100;
    const QString digitos = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s;
    return QString(QChar(u'A' + k / 36)) + digitos.at(k % 36);
}

int Rede::vigencia(const QDate& data) const
{
    int v = 0;
    for (int i = 0; i < vigencias.size(); ++i)
        if (vigencias[i] <= data) v = i;
    return v;
}

Rede monta_rede(int linhas, const QDate& inicio, const QDate& fim)
{
    Rede r;
    for (int c = 0; c < n_cidades; ++c)
        r.localidades << Localidade{u"%1"_s.arg(c + 1, 3, 10, QChar(u'0')), QString::fromUtf8(cidades[c]), c % 3 == 0};
    r.vigencias = vigencias(inicio, fim);

    int carro = 1001, motorista = 101;
    for (int i = 0; i < linhas; ++i) {
        const int a = i % n_cidades;
        const int b = (a + 1 + (i * 3 + i / n_cidades * 5) % (n_cidades - 1)) % n_cidades;
        const int meio = outra(i * 7 + 2, a, b);
        Linha l;
        l.codigo = u"%1"_s.arg(i + 1, 3, 10, QChar(u'0'));
        l.descricao = trecho(r.localidades[a], r.localidades[b], 40);
        // One line in eight is left out of the listings (a school or a charter service).
        l.listada = i % 8 != 7;
        l.km = 20 + (i * 37) % 281;
        // Short lines run often, long ones a few times a day.
        l.viagens = std::clamp(12 - l.km / 30, 2, 12);
        l.primeira = QTime(5, 0).addSecs(60 * 10 * (i % 7));
        l.intervalo = std::max(60, 960 / l.viagens / 5 * 5);
        l.duracao = l.km * 6 / 5 + 10;
        l.lotacao = lotacao_minima + (i * 13) % lotacao_faixa;
        l.agencia = 10 + (i * 17) % 70;

        // Its own sections: the whole route and the part up to a town on the way (one line in
        // twenty-five carries free-fare passengers on that part); every fifth line also runs the
        // whole route of the line before it.
        const int parte = l.km * (35 + (i * 11) % 31) / 100;
        r.secoes << secao(r, 2 * i + 1, a, b, l.km, l.codigo, false);
        r.secoes << secao(r, 2 * i + 2, a, meio, std::max(parte, 8), l.codigo, i % 25 == 12);
        l.secoes = {2 * i, 2 * i + 1};
        l.pesos = {55, 45};
        if (i % 5 == 4) {
            l.secoes << 2 * (i - 1);
            l.pesos = {50, 38, 12};
        }
        const int onibus = (l.viagens + 2) / 3;
        for (int k = 0; k < onibus; ++k) {
            l.carros << QString::number(carro++);
            for (int turno = 0; turno < 2; ++turno) l.motoristas << u"%1"_s.arg(motorista++, 6, 10, QChar(u'0'));
        }
        r.linhas << l;
    }
    return r;
}

}  // namespace gera
