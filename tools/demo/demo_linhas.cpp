/*
 * Registers the fifteen demo lines of both companies, each with its stops in the two directions. A
 * fixed table holds what is particular to a line, such as its description, distances and outbound
 * stops. preenche_linhas() walks it once, computes the remaining columns from the row's position
 * or its vehicle count, and hands the finished line to linhas::inclui(). Since the position feeds
 * dates, distances and amounts, the order of the table is part of the data.
 */
#include "demo/demo_linhas.h"
#include "registry/linha.h"

using namespace Qt::StringLiterals;

namespace demo {

namespace {

struct LinhaDemo {
    const char* empresa;
    const char* codigo;
    const char* prefixo;
    // Read as UTF-8, like the stops, because of the accents. The other texts are read as Latin-1
    // and must stay plain ASCII.
    const char* descricao;
    const char* tipo;
    const char* orgao;      // "Estado (" or the municipality as the authority list shows it
    const char* conta;      // payables account of the company's chart
    const char* ponto;      // starting boarding point
    const char* km_ida;     // official km, outbound and return
    // "0.0" for the circular line "012", which has no separate return. Its L_KMB is zero as well,
    // but only because its position, 12, is a multiple of 4 and adds nothing.
    const char* km_volta;
    const char* tempo;
    int viagens;            // trips per trip sheet
    // Source of six vehicle columns. The first shift's other two round up and the second shift's
    // three round down: 7 vehicles give 7, 4 and 3, then 3, 2 and 1. With 2 vehicles the first
    // shift still gets 1 and 1, while the second gets 1, 0 and 0.
    int carros;             // vehicles on working days, 1st shift
    // Stored as it is in L_CFE1 and inverted in L_GUIA; only line "011" sets it.
    bool especial;
    // The list does not own its elements. They last as long as the program because linhas_demo is
    // initialized in place at namespace scope; a LinhaDemo built inside a function and returned
    // would point at a dead array.
    std::initializer_list<const char*> paradas;  // outbound; the return runs the other way
};

const char* const estadual = "Servico Ordinario SA";

// The timetables and line groups of the demo name these codes, so a code changed here must be
// changed there too. Add new lines at the end: a row put in the middle shifts the computed values
// of all the rows after it.
const LinhaDemo linhas_demo[] = {
    {"001", "001", "2410", "BELO HORIZONTE - OURO PRETO", estadual, "Estado (", "0201", "01", "98.4", "98.4", "01:50",
     8, 6, false,
     {"RODOVIÁRIA DE BELO HORIZONTE", "AV. DO CONTORNO", "BR-040 - TREVO DO BH SHOPPING", "BR-356 - ITABIRITO",
      "CACHOEIRA DO CAMPO", "RODOVIÁRIA DE OURO PRETO"}},
    {"001", "002", "2411", "BELO HORIZONTE - ITABIRITO", estadual, "Estado (", "0201", "01", "57.2", "57.9", "01:10",
     10, 5, false,
     {"RODOVIÁRIA DE BELO HORIZONTE", "AV. NOSSA SENHORA DO CARMO", "BR-040 - JARDIM CANADÁ",
      "BR-356 - ACURUÍ", "RODOVIÁRIA DE ITABIRITO"}},
    {"001", "003", "2415", "BELO HORIZONTE - CONSELHEIRO LAFAIETE", estadual, "Estado (", "0201", "01", "96.0",
     "96.0", "01:45", 8, 4, false,
     {"RODOVIÁRIA DE BELO HORIZONTE", "BR-040 - ALPHAVILLE", "BR-040 - MOEDA", "CONGONHAS - TREVO",
      "RODOVIÁRIA DE CONSELHEIRO LAFAIETE"}},
    {"001", "004", "2420", "BELO HORIZONTE - SETE LAGOAS", estadual, "Estado (", "0202", "02", "72.5", "72.5",
     "01:20", 10, 7, false,
     {"RODOVIÁRIA DE BELO HORIZONTE", "AV. ANTÔNIO CARLOS", "MG-010 - CONFINS", "MG-424 - PRUDENTE DE MORAIS",
      "RODOVIÁRIA DE SETE LAGOAS"}},
    {"001", "005", "2422", "BELO HORIZONTE - SABARÁ", estadual, "Estado (", "0202", "03", "22.8", "23.1", "00:45",
     16, 8, false,
     {"RODOVIÁRIA DE BELO HORIZONTE", "AV. DOS ANDRADAS", "BR-262 - GENERAL CARNEIRO", "SABARÁ - CENTRO"}},
    {"001", "006", "2430", "BELO HORIZONTE - NOVA LIMA", estadual, "Estado (", "0202", "03", "24.6", "24.6", "00:50",
     16, 9, false,
     {"RODOVIÁRIA DE BELO HORIZONTE", "PRAÇA DA LIBERDADE", "BR-356 - BH SHOPPING", "MG-030 - VILA DA SERRA",
      "NOVA LIMA - CENTRO"}},
    {"001", "007", "2440", "CONTAGEM - BETIM", estadual, "Estado (", "0203", "04", "18.3", "18.3", "00:40", 18, 6,
     false, {"TERMINAL ELDORADO", "AV. JOÃO CÉSAR DE OLIVEIRA", "BR-381 - CINCO", "BETIM - TERMINAL CENTRAL"}},
    {"001", "008", "2441", "BELO HORIZONTE - BETIM VIA CONTAGEM", estadual, "Estado (", "0203", "01", "31.7",
     "32.0", "01:05", 12, 5, false,
     {"RODOVIÁRIA DE BELO HORIZONTE", "AV. AMAZONAS", "CONTAGEM - PRAÇA DA CEMIG", "BR-381 - PETROVALE",
      "BETIM - TERMINAL CENTRAL"}},
    {"001", "009", "2450", "OURO PRETO - CONSELHEIRO LAFAIETE", estadual, "Estado (", "0201", "05", "68.9", "68.9",
     "01:30", 6, 2, false,
     {"RODOVIÁRIA DE OURO PRETO", "CACHOEIRA DO CAMPO", "OURO BRANCO - CENTRO", "RODOVIÁRIA DE CONSELHEIRO LAFAIETE"}},
    {"001", "010", "2460", "SETE LAGOAS - CONTAGEM", estadual, "Estado (", "0202", "06", "61.4", "61.4", "01:15", 8,
     3, false, {"RODOVIÁRIA DE SETE LAGOAS", "MG-424 - ESMERALDAS", "BR-040 - RIBEIRÃO DAS NEVES", "CONTAGEM - CENTRO"}},
    {"001", "011", "2410E", "BELO HORIZONTE - OURO PRETO (EXECUTIVO)", estadual, "Estado (", "0201", "01", "98.4",
     "98.4", "01:40", 4, 2, true, {"RODOVIÁRIA DE BELO HORIZONTE", "RODOVIÁRIA DE OURO PRETO"}},
    {"001", "012", "5101", "CIRCULAR CENTRO - SAVASSI", "Servico Municipal", "MG-06200", "0204", "07", "14.2", "0.0",
     "00:55", 20, 4, false,
     {"PRAÇA RIO BRANCO", "AV. AFONSO PENA", "PRAÇA SETE DE SETEMBRO", "SAVASSI - PRAÇA DIOGO DE VASCONCELOS",
      "AV. DO CONTORNO", "PRAÇA RIO BRANCO"}},
    // The second company's lines have codes of their own: an association with sections holds for
    // a line code in every company.
    {"002", "013", "3010", "BETIM - SETE LAGOAS", estadual, "Estado (", "0201", "04", "84.2", "84.2", "01:35", 6, 3,
     false, {"BETIM - TERMINAL CENTRAL", "ESMERALDAS - CENTRO", "MG-424 - MATOZINHOS", "RODOVIÁRIA DE SETE LAGOAS"}},
    {"002", "014", "3020", "NOVA LIMA - SABARÁ", estadual, "Estado (", "0202", "03", "38.5", "38.5", "01:00", 10, 2,
     false, {"NOVA LIMA - CENTRO", "RAPOSOS", "BR-262 - GENERAL CARNEIRO", "SABARÁ - CENTRO"}},
    {"002", "015", "3030", "CONTAGEM - OURO PRETO", "Servico Complementar de Tomada de Passageiros SA", "Estado (",
     "0203", "02", "112.6", "112.6", "02:10", 4, 2, false,
     {"CONTAGEM - CENTRO", "BR-040 - ALPHAVILLE", "BR-356 - ITABIRITO", "RODOVIÁRIA DE OURO PRETO"}},
};

// Distances use Money as their decimal type. Text that does not parse becomes a default Money
// without any error, so a typing mistake in the table goes unnoticed here.
Money km(const char* texto) { return Money::parse(QString::fromLatin1(texto)).value_or(Money()); }

}  // namespace

void preenche_linhas()
{
    // Raised before use, so the first row counts as 1. That row starts on 1 February 1999 and the
    // twelfth on 1 January 2010; the day is fixed at 1, so each date is valid.
    int ordem = 0;
    for (const LinhaDemo& d : linhas_demo) {
        ++ordem;
        // A QVariant takes a type of the program's own through fromValue(), which also keeps it a
        // Money instead of turning it into a number or text.
        const auto dinheiro = [](Money m) { return QVariant::fromValue(m); };
        linhas::Linha l{.empresa = QString::fromLatin1(d.empresa), .codigo = QString::fromLatin1(d.codigo)};
        // The remainders of the position only vary the values between lines: L_KMI takes 20000,
        // 25000 and 15000 units for the first three rows, then repeats. L_KMR equals the official
        // distance on every fourth row and exceeds it by 3000 to 9000 units on the others.
        l.colunas = {
            {u"L_PRE"_s, QString::fromLatin1(d.prefixo)},
            {u"L_OFI"_s, QString::fromLatin1(d.conta)},
            {u"L_DES"_s, QString::fromUtf8(d.descricao)},
            {u"L_TIP"_s, QString::fromLatin1(d.tipo)},
            {u"L_INI"_s, QDate(1998 + ordem, (ordem % 12) + 1, 1)},
            {u"L_ORG"_s, QString::fromLatin1(d.orgao)},
            {u"L_VIA"_s, d.viagens},
            {u"L_LIS"_s, true},
            {u"L_KMO"_s, dinheiro(km(d.km_ida))},
            {u"L_KMR"_s, dinheiro(km(d.km_ida) + Money::fromUnits(3000 * (ordem % 4)))},
            {u"L_KMI"_s, dinheiro(Money::fromUnits(15000 + 5000 * (ordem % 3)))},
            {u"L_PMA"_s, dinheiro(Money::fromUnits(8500 + 100 * ordem))},
            {u"L_OFE"_s, 44},
            {u"L_CDU1"_s, d.carros},
            {u"L_CSA1"_s, (d.carros + 1) / 2},
            {u"L_CDO1"_s, (d.carros + 2) / 3},
            {u"L_CFE1"_s, d.especial},
            {u"L_CDU2"_s, d.carros / 2},
            {u"L_CSA2"_s, d.carros / 3},
            {u"L_CDO2"_s, d.carros / 4},
            {u"L_CFE2"_s, dinheiro(Money::fromUnits(12500 + 5000 * (ordem % 3)))},
            {u"L_VFE1"_s, ordem % 2 == 1},
            {u"L_VDO2"_s, 100 + ordem % 3},
            {u"L_VFE2"_s, ordem % 3 == 0},
            {u"L_CPI"_s, QString::fromLatin1(d.ponto)},
            {u"L_CFC"_s, dinheiro(Money::fromUnits(10000 + 250 * (ordem % 5)))},
            {u"L_AGRUP"_s, 1 + ordem % 3},
            {u"L_KMA"_s, dinheiro(km(d.km_volta))},
            {u"L_KMB"_s, dinheiro(km(d.km_volta) + Money::fromUnits(3000 * (ordem % 4)))},
            {u"L_TEMPO"_s, QString::fromLatin1(d.tempo)},
            {u"L_GUIA"_s, !d.especial},
            {u"LP_DUT"_s, QStringLiteral("MAS%1").arg(ordem, 3, 10, QChar(u'0'))},
        };
        for (const char* parada : d.paradas) l.ida << QString::fromUtf8(parada);
        // Needs the outbound list complete, since it copies it backwards: stops A, B, C return as
        // C, B, A. The circular line gets a return list too, starting and ending at the same
        // square.
        for (auto it = l.ida.crbegin(); it != l.ida.crend(); ++it) l.volta << *it;
        linhas::inclui(l);
    }
}

}  // namespace demo
