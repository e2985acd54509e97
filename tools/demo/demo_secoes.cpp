/*
 * Builds the demo fare sections: adds the localities not yet registered, writes every section once
 * for each of two fare validities, then links the sections to the lines they serve. One static
 * table feeds both the fare rows and the links, so the two agree on the section codes. Amounts are
 * worked out in whole cents with integer arithmetic and become `Money` only when stored.
 * Localities are looked up before being inserted; fares and links are inserted without such a
 * check.
 */
#include "demo/demo_secoes.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/money.h"
#include <QDate>

using namespace Qt::StringLiterals;

namespace demo {

namespace {

struct Localidade {
    const char* codigo;
    const char* nome;
};

// The codes are repeated as plain text in `de` and `ate` of the sections and in `rodoviaria`, so
// renumbering a locality means changing all three places.
const Localidade localidades[] = {
    {"001", "BELO HORIZONTE"},     {"002", "CONTAGEM"},          {"003", "BETIM"},
    {"004", "NOVA LIMA"},          {"005", "SABARÁ"},            {"006", "SETE LAGOAS"},
    {"007", "ITABIRITO"},          {"008", "OURO PRETO"},        {"009", "CONSELHEIRO LAFAIETE"},
    {"010", "CACHOEIRA DO CAMPO"}, {"011", "JARDIM CANADÁ"},     {"012", "CONGONHAS"},
    {"013", "CONFINS"},            {"014", "GENERAL CARNEIRO"},  {"015", "RIBEIRÃO DAS NEVES"},
    {"016", "ESMERALDAS"},         {"017", "OURO BRANCO"},       {"018", "RAPOSOS"},
    {"019", "PINGO D'ÁGUA"},
};

struct SecaoDemo {
    const char* codigo;
    const char* descricao;
    const char* de;
    const char* ate;
    int km;           // tenths of a km
    const char* linha;  // allocation line
    bool gratuidade;
    int pedagio;      // cents, each direction
    // The lists in the static table live as long as the table; copying a `SecaoDemo` copies only a
    // view of its list, not the codes.
    std::initializer_list<const char*> linhas;  // lines it serves, of either company
};

// Sections 01-15 serve lines 001-006 and 16-30 lines 007-012 of company "001"; sections 31-36 the
// lines 013-015 of company "002" (the section groups follow this split). Sections are shared by
// every company, so a route of both companies uses the same section ("03").
const SecaoDemo secoes_demo[] = {
    {"01", "BELO HORIZONTE - OURO PRETO", "001", "008", 984, "001", false, 220, {"001"}},
    {"02", "BELO HORIZONTE - ITABIRITO", "001", "007", 572, "002", false, 220, {"001", "002"}},
    {"03", "ITABIRITO - OURO PRETO", "007", "008", 412, "001", false, 0, {"001", "015"}},
    {"04", "CACH. DO CAMPO - OURO PRETO", "010", "008", 140, "001", false, 0, {"001", "009"}},
    {"05", "BELO HORIZONTE - JARDIM CANADÁ", "001", "011", 225, "002", false, 220, {"002"}},
    {"06", "JARDIM CANADÁ - ITABIRITO", "011", "007", 347, "002", false, 0, {"002"}},
    {"07", "BH - CONSELHEIRO LAFAIETE", "001", "009", 960, "003", false, 220, {"003"}},
    {"08", "BELO HORIZONTE - CONGONHAS", "001", "012", 800, "003", false, 220, {"003"}},
    {"09", "CONGONHAS - CONS. LAFAIETE", "012", "009", 160, "003", false, 0, {"003"}},
    {"10", "BELO HORIZONTE - SETE LAGOAS", "001", "006", 725, "004", false, 0, {"004"}},
    {"11", "BELO HORIZONTE - CONFINS", "001", "013", 400, "004", false, 0, {"004"}},
    {"12", "CONFINS - SETE LAGOAS", "013", "006", 330, "004", false, 0, {"004"}},
    {"13", "BELO HORIZONTE - SABARÁ", "001", "005", 228, "005", false, 0, {"005"}},
    {"14", "BH - GENERAL CARNEIRO", "001", "014", 150, "005", false, 0, {"005"}},
    {"15", "BELO HORIZONTE - NOVA LIMA", "001", "004", 246, "006", false, 0, {"006"}},
    {"16", "CONTAGEM - BETIM", "002", "003", 183, "007", false, 160, {"007", "008"}},
    {"17", "BELO HORIZONTE - BETIM", "001", "003", 317, "008", false, 160, {"008"}},
    {"18", "BELO HORIZONTE - CONTAGEM", "001", "002", 145, "008", false, 0, {"008"}},
    {"19", "OURO PRETO - CONS. LAFAIETE", "008", "009", 689, "009", false, 0, {"009"}},
    {"20", "OURO PRETO - OURO BRANCO", "008", "017", 400, "009", false, 0, {"009"}},
    {"21", "OURO BRANCO - CONS. LAFAIETE", "017", "009", 290, "009", false, 0, {"009"}},
    {"22", "SETE LAGOAS - CONTAGEM", "006", "002", 614, "010", false, 0, {"010"}},
    {"23", "SETE LAGOAS - ESMERALDAS", "006", "016", 350, "010", false, 0, {"010"}},
    {"24", "ESMERALDAS - CONTAGEM", "016", "002", 270, "010", false, 0, {"010"}},
    {"25", "RIBEIRÃO DAS NEVES - CONTAGEM", "015", "002", 150, "010", false, 0, {"010"}},
    {"26", "BH - OURO PRETO EXECUTIVO", "001", "008", 984, "011", false, 220, {"011"}},
    {"27", "CIRCULAR CENTRO - SAVASSI", "001", "001", 142, "012", false, 0, {"012"}},
    {"28", "GRATUIDADE BH - SABARÁ", "001", "005", 228, "005", true, 0, {"005"}},
    {"29", "GRATUIDADE BH - OURO PRETO", "001", "008", 984, "001", true, 220, {"001"}},
    {"30", "GRATUIDADE BH - SETE LAGOAS", "001", "006", 725, "004", true, 0, {"004"}},
    {"31", "BETIM - ESMERALDAS", "003", "016", 410, "013", false, 0, {"013"}},
    {"32", "ESMERALDAS - SETE LAGOAS", "016", "006", 432, "013", false, 0, {"013"}},
    {"33", "NOVA LIMA - RAPOSOS", "004", "018", 142, "014", false, 0, {"014"}},
    {"34", "RAPOSOS - SABARÁ", "018", "005", 243, "014", false, 0, {"014"}},
    {"35", "CONTAGEM - OURO PRETO", "002", "008", 1126, "015", false, 220, {"015"}},
    {"36", "CONTAGEM - ITABIRITO", "002", "007", 714, "015", false, 220, {"015"}},
};

// Bus terminals that charge the terminal fee (TUT) and the boarding fee.
bool rodoviaria(const char* localidade)
{
    // The text is compared, not the pointers, since equal literals need not share an address. The
    // codes are Belo Horizonte, Sete Lagoas, Ouro Preto and Conselheiro Lafaiete.
    for (const char* r : {"001", "006", "008", "009"})
        if (qstrcmp(localidade, r) == 0) return true;
    return false;
}

// A cent is 100 units, so a whole is 10000: 3005 cents become 300500 units.
Money centavos(int64_t c) { return Money::fromUnits(c * 100); }

// Rounds whole cents to the nearest five cents (fares are charged in five-cent steps).
int64_t cinco(int64_t c) { return (c + 2) / 5 * 5; }

// A locality already registered under the code keeps its row and name untouched, so this step can
// run over an existing register.
void localidades_que_faltam()
{
    for (const Localidade& l : localidades) {
        const QString codigo = QString::fromLatin1(l.codigo);
        if (db::valor_unico(u"SELECT COUNT(*) FROM RECLOCAL WHERE L_CO=?"_s, {codigo}).toInt() > 0) continue;
        db::insere(u"RECLOCAL"_s, {{u"L_CO"_s, codigo}, {u"L_DE"_s, QString::fromUtf8(l.nome)}, {u"L_SIT"_s, u"I"_s}});
    }
}

// The fares of one validity: `reajuste` in thousandths over the base fare (1000 keeps it).
void vigencia(const QDate& data, int reajuste)
{
    // One inserter serves all the sections. Every column is set for each of them, zeros included,
    // so no section depends on a value left by the one before.
    db::Insercao secao(u"BILSECAO"_s);
    for (const SecaoDemo& s : secoes_demo) {
        // A section that starts and ends in the same locality, such as 27, is a city route: flat
        // base fare of 450 cents, no insurance, terminal fees or commission.
        const bool municipal = qstrcmp(s.de, s.ate) == 0;
        // Other sections pay 250 cents plus 2.8 per tenth of a km, the fraction dropped: section
        // 02, with 572, gives 250 + 1601 = 1851.
        const int64_t base = municipal ? 450 : 250 + int64_t(s.km) * 28 / 10;
        // The increase applies to the unrounded base, so rounding does not build up between
        // validities: 1851 is stored as 1850 at 1000, and at 1085 it becomes 2008, stored as 2010.
        const int64_t tarifa = s.gratuidade ? 0 : cinco(base * reajuste / 1000);
        // Three per cent of the fare already rounded, cut to whole cents and rounded again: 1850
        // gives 55, and 2010 gives 60.
        const int64_t seguro = s.gratuidade || municipal ? 0 : cinco(tarifa * 3 / 100);
        // The fee depends on the end where the trip starts: section 02 leaves Belo Horizonte with
        // 135 cents outbound and returns from Itabirito with none. Like the toll, it does not
        // follow `reajuste`.
        const int64_t tut_ida = !s.gratuidade && rodoviaria(s.de) && !municipal ? 135 : 0;
        const int64_t tut_volta = !s.gratuidade && rodoviaria(s.ate) && !municipal ? 135 : 0;
        // A free section pays no toll even where its table row has one, as section 29 does with
        // 220.
        const int64_t pedagio = s.gratuidade ? 0 : s.pedagio;
        // Unlike the TUT, the boarding fee follows the increase: at 1085, 425 becomes 460 outbound
        // and 310 becomes 335 on return.
        const int64_t taxa_ida = !s.gratuidade && rodoviaria(s.de) && !municipal ? cinco(425 * reajuste / 1000) : 0;
        const int64_t taxa_volta = !s.gratuidade && rodoviaria(s.ate) && !municipal ? cinco(310 * reajuste / 1000) : 0;
        // Tenths of a km on the same scale of 10000 units: 984 becomes 984000 units, or 98.4 km.
        const Money km = Money::fromUnits(int64_t(s.km) * 1000);
        const Money comissao = Money::fromInt(municipal || s.gratuidade ? 0 : qstrcmp(s.linha, "011") == 0 ? 12 : 10);

        secao.set(u"S_COD"_s, QString::fromLatin1(s.codigo)).set(u"S_DES"_s, QString::fromUtf8(s.descricao));
        secao.set(u"S_COM"_s, comissao);
        // Agency (outbound I, return V): fare, insurance, TUT, toll; nothing else.
        for (const auto& [sentido, tut] : {std::pair{u"I"_s, tut_ida}, std::pair{u"V"_s, tut_volta}}) {
            // The direction completes the column name, as in S_I_TAR_A and S_V_TAR_A. Both
            // directions share fare, insurance and toll; only the TUT differs.
            secao.set(u"S_%1_TAR_A"_s.arg(sentido), centavos(tarifa)).set(u"S_%1_SEG_A"_s.arg(sentido), centavos(seguro));
            secao.set(u"S_%1_TUT_A"_s.arg(sentido), centavos(tut)).set(u"S_%1_PED_A"_s.arg(sentido), centavos(pedagio));
        }
        // In transit, sold on board: no TUT.
        for (const QString& sentido : {u"I"_s, u"V"_s}) {
            secao.set(u"S_%1_TAR_E"_s.arg(sentido), centavos(tarifa)).set(u"S_%1_SEG_E"_s.arg(sentido), centavos(seguro));
            secao.set(u"S_%1_PED_E"_s.arg(sentido), centavos(pedagio));
        }
        secao.set(u"S_KM_I"_s, km).set(u"S_KM_V"_s, km);
        secao.set(u"S_LOC1"_s, QString::fromLatin1(s.de)).set(u"S_LOC2"_s, QString::fromLatin1(s.ate));
        secao.set(u"S_DAT"_s, data).set(u"S_LINHA"_s, QString::fromLatin1(s.linha));
        secao.set(u"S_GRAT"_s, s.gratuidade ? u"S"_s : u"N"_s);
        secao.set(u"S_TAXA_I"_s, centavos(taxa_ida)).set(u"S_TAXA_V"_s, centavos(taxa_volta));
        secao.insere();
    }
}

// One row for each pair of line and section, without a date, so the links hold for both validities
// and are written once.
void associacoes()
{
    db::Insercao associacao(u"BILASSOL"_s);
    for (const SecaoDemo& s : secoes_demo)
        for (const char* linha : s.linhas)
            associacao.set(u"AL_LIN"_s, QString::fromLatin1(linha)).set(u"AL_SEC"_s, QString::fromLatin1(s.codigo)).insere();
}

}  // namespace

void preenche_secoes()
{
    localidades_que_faltam();
    // The year comes from the system clock, so both validities move forward with the date on which
    // the demo is built.
    const int ano = QDate::currentDate().year();
    // Starting in January of last year, the base fares also cover trips made before this year's
    // July increase.
    vigencia(QDate(ano - 1, 1, 1), 1000);
    // The July increase of this year: 8.5 %.
    vigencia(QDate(ano, 7, 1), 1085);
    associacoes();
}

}  // namespace demo
