/*
 * Turns the network held in a Rede into registry rows, one table after another, through
 * db::Insercao objects that are filled and inserted once per row. grava_cadastros() writes the
 * company first and then what belongs to it. grava_series() stands apart because its list comes
 * from the ticket ledger, which is complete only after the trips are generated. Nothing here opens
 * a transaction, so the caller decides what is committed together. The rows of lines, sections and
 * associations are counted into the caller's Contagem as they go in.
 */
#include "gera/cadastros.h"
#include "common/db/insercao.h"
#include "demo/demo_calendario.h"
#include "demo/demo_data.h"
#include "gera/razao.h"
#include "registry/linha.h"
#include "trips/parametros.h"

using namespace Qt::StringLiterals;

namespace gera {

namespace {

// The line group and the section group of the whole network (the series are offered on every line).
const QString grupo = u"01"_s;
// This code and the next are each written once, to FOLFUNCA and FOLCONDI, and repeated in the row
// of each driver, so both places must use the same constant.
const QString funcao_motorista = u"001"_s;
const QString condicao_ativo = u"01"_s;

void empresa_e_usuario(const QString& senha)
{
    // Once this row is committed, a further run of gera() finds a company and writes nothing.
    db::insere(u"CTBEMPR2"_s, {{u"E_CO"_s, empresa}, {u"E_NO"_s, u"EXPRESSO VALE DO PARAOPEBA S/A"_s}});
    demo::inclui_usuario({u"ADMIN"_s, u"ADMINISTRADOR DO SISTEMA"_s, senha, true, demo::acesso_total(), 1});
}

void parametros_da_empresa()
{
    db::Insercao p(parametros::tabela);
    p.set(u"P_EMP"_s, empresa);
    // Agency closing by passenger counts, on-board closing by ticket ranges per section.
    const char* digitacao = "SNNNSSS";
    // The letters go in order to P_D01 through P_D07, so P_D02 to P_D04 get N and the others S.
    // The bound of 7 must match the length of the string.
    for (int i = 0; i < 7; ++i) p.set(u"P_D%1"_s.arg(i + 1, 2, 10, QChar(u'0')), QString(QChar::fromLatin1(digitacao[i])));
    p.set(u"P_BLOQ"_s, parametros::bloqueios({}));
    p.insere();
}

void pessoal_e_frota(const Rede& rede)
{
    db::insere(u"FOLFUNCA"_s, {{u"F_EM"_s, empresa}, {u"F_CO"_s, funcao_motorista}, {u"F_DE"_s, u"MOTORISTA RODOVIÁRIO"_s},
                               {u"F_GR"_s, 2}});
    db::insere(u"FOLCONDI"_s, {{u"C_CO"_s, condicao_ativo}, {u"C_DE"_s, u"ATIVO"_s}});
    const QStringList nomes{u"ANTÔNIO"_s, u"JOÃO"_s, u"SEBASTIÃO"_s, u"FRANCISCO"_s, u"PAULO"_s, u"LUIZ"_s, u"JOSÉ"_s,
                            u"CARLOS"_s, u"MARCOS"_s, u"RAIMUNDO"_s, u"GERALDO"_s, u"WELLINGTON"_s};
    const QStringList sobrenomes{u"DA SILVA"_s, u"FERREIRA"_s, u"RODRIGUES"_s, u"SOUZA"_s, u"OLIVEIRA"_s,
                                 u"CARVALHO"_s, u"PEREIRA"_s, u"ALVES"_s, u"LIMA"_s, u"COSTA"_s, u"GOMES"_s};
    db::Insercao funcionario(u"FREFUNCI"_s), carro(u"MANCARRO"_s);
    // Counts drivers across all lines, not per line, so that names keep varying. Driver 13 gets
    // nomes[1], sobrenomes[1] and sobrenomes[2]: JOÃO FERREIRA RODRIGUES. With 12 first names and
    // 11 surnames the sequence starts again at driver 132; only the code tells such drivers apart.
    int n = 0;
    for (const Linha& l : rede.linhas) {
        for (const QString& m : l.motoristas) {
            funcionario.set(u"F_EMP"_s, empresa).set(u"F_COD"_s, m).set(u"F_CON"_s, condicao_ativo)
                .set(u"F_NOM"_s, nomes[n % nomes.size()] + u' ' + sobrenomes[n / nomes.size() % sobrenomes.size()]
                                     + u' ' + sobrenomes[n % sobrenomes.size()])
                .set(u"F_FUN"_s, funcao_motorista).insere();
            ++n;
        }
        // Plate and years derive from the bus code: 1237 gives GVP1237, 2021 and 2022. Plates
        // differ only while the last four characters of the codes do.
        for (const QString& c : l.carros)
            carro.set(u"C_EMP"_s, empresa).set(u"C_COD"_s, c).set(u"C_PLA"_s, u"GVP%1"_s.arg(c.right(4)))
                .set(u"C_CFA"_s, 2014 + c.toInt() % 10).set(u"C_CMO"_s, 2015 + c.toInt() % 10).set(u"C_CON"_s, u"A"_s).insere();
    }
}

void linhas(const Rede& rede, Contagem& feito)
{
    db::insere(u"RECPONTO"_s, {{u"P_COD"_s, u"01"_s}});
    for (const Linha& g : rede.linhas) {
        // L_CSA1 and L_CDO1 below are a half and a third of this number, rounded up by the integer
        // division: 5 buses give 3 and 2.
        const int carros = int(g.carros.size());
        const QVariant km = QVariant::fromValue(Money::fromInt(g.km));
        // L_TEMPO is built from minutes as a time of day, so 135 becomes 02:15. QTime wraps at
        // midnight, hence a duration has to stay below 1440.
        linhas::Linha l{.empresa = empresa, .codigo = g.codigo};
        l.colunas = {
            {u"L_PRE"_s, u"%1"_s.arg(3000 + g.codigo.toInt())},
            {u"L_DES"_s, g.descricao},
            {u"L_TIP"_s, u"Servico Ordinario SA"_s},
            {u"L_ORG"_s, u"Estado ("_s},
            {u"L_VIA"_s, 2 * g.viagens},
            {u"L_LIS"_s, g.listada},
            {u"L_KMO"_s, km},
            {u"L_KMA"_s, km},
            {u"L_KMR"_s, km},
            {u"L_KMB"_s, km},
            {u"L_OFE"_s, 44},
            {u"L_CDU1"_s, carros},
            {u"L_CSA1"_s, (carros + 1) / 2},
            {u"L_CDO1"_s, (carros + 2) / 3},
            {u"L_CPI"_s, u"01"_s},
            {u"L_TEMPO"_s, QTime(0, 0).addSecs(60 * g.duracao).toString(u"hh:mm"_s)},
            {u"L_GUIA"_s, true},
        };
        // The stops come from the description itself: "A - B" gives A, B outward and B, A back.
        // The separator includes its blanks, so a hyphen inside a name does not split it.
        const QStringList trecho = g.descricao.split(u" - "_s);
        l.ida = trecho;
        for (auto it = trecho.crbegin(); it != trecho.crend(); ++it) l.volta << *it;
        linhas::inclui(l);
        ++feito.linhas;
        if (g.listada) ++feito.linhas_listadas;
    }
}

void secoes(const Rede& rede, Contagem& feito)
{
    db::Insercao localidade(u"RECLOCAL"_s);
    for (const Localidade& l : rede.localidades)
        localidade.set(u"L_CO"_s, l.codigo).set(u"L_DE"_s, l.nome.left(20)).set(u"L_SIT"_s, u"I"_s).insere();

    db::Insercao secao(u"BILSECAO"_s);
    // A section gets one row per validity, and v indexes the dates and the fares alike, so ida and
    // volta need an entry for each date. With 400 sections and 2 validities feito.secoes grows by
    // 800.
    for (int v = 0; v < rede.vigencias.size(); ++v) {
        for (const Secao& s : rede.secoes) {
            secao.set(u"S_COD"_s, s.codigo).set(u"S_DES"_s, s.descricao).set(u"S_COM"_s, Money::fromInt(s.gratuidade ? 0 : 10));
            // The letter completes the column names, as in S_I_TAR_A and S_V_TAR_A. The _A and _E
            // columns receive the same prices, but tut goes to _A alone.
            for (const auto& [sentido, p] : {std::pair{u"I"_s, s.ida[v]}, std::pair{u"V"_s, s.volta[v]}}) {
                secao.set(u"S_%1_TAR_A"_s.arg(sentido), p.tarifa).set(u"S_%1_SEG_A"_s.arg(sentido), p.seguro);
                secao.set(u"S_%1_TUT_A"_s.arg(sentido), p.tut).set(u"S_%1_PED_A"_s.arg(sentido), p.pedagio);
                secao.set(u"S_%1_TAR_E"_s.arg(sentido), p.tarifa).set(u"S_%1_SEG_E"_s.arg(sentido), p.seguro);
                secao.set(u"S_%1_PED_E"_s.arg(sentido), p.pedagio);
            }
            secao.set(u"S_KM_I"_s, Money::fromInt(s.km)).set(u"S_KM_V"_s, Money::fromInt(s.km));
            secao.set(u"S_LOC1"_s, s.de).set(u"S_LOC2"_s, s.ate).set(u"S_DAT"_s, rede.vigencias[v]);
            secao.set(u"S_LINHA"_s, s.linha).set(u"S_GRAT"_s, s.gratuidade ? u"S"_s : u"N"_s);
            secao.insere();
            ++feito.secoes;
        }
    }

    db::Insercao associacao(u"BILASSOL"_s), grupo_linhas(u"BILAGRUL"_s), grupo_secoes(u"BILAGRUS"_s);
    for (const Linha& l : rede.linhas) {
        // These are positions in rede.secoes, not section codes, so that list must keep its order
        // once the lines refer to it.
        for (int s : l.secoes) {
            associacao.set(u"AL_LIN"_s, l.codigo).set(u"AL_SEC"_s, rede.secoes[s].codigo).insere();
            ++feito.associacoes;
        }
        grupo_linhas.set(u"AGL_COD"_s, grupo).set(u"AGL_LIN"_s, l.codigo).insere();
    }
    for (const Secao& s : rede.secoes) grupo_secoes.set(u"AGS_COD"_s, grupo).set(u"AGS_SEC"_s, s.codigo).insere();
}

}  // namespace

// Ties each series to the line group and the section group that secoes() filled, which is how it
// reaches the whole network. The book size is the ledger's own constant, so registry and ledger
// agree.
void grava_series(const QStringList& series)
{
    db::Insercao serie(u"BILTALAO"_s);
    for (const QString& s : series)
        serie.set(u"T_COD"_s, s).set(u"T_DES"_s, u"RODOVIÁRIO 50 - %1"_s.arg(s)).set(u"T_AGL"_s, grupo)
            .set(u"T_AGS"_s, grupo).set(u"T_QTD"_s, Razao::por_talao).insere();
}

void grava_cadastros(const Rede& rede, const Opcoes& opcoes, Contagem& feito)
{
    empresa_e_usuario(opcoes.senha);
    parametros_da_empresa();
    // Both end years are included: a period from 2025 to 2026 makes two calls.
    for (int ano = opcoes.inicio.year(); ano <= opcoes.fim.year(); ++ano) demo::feriados_nacionais(ano);
    pessoal_e_frota(rede);
    linhas(rede, feito);
    secoes(rede, feito);
}

}  // namespace gera
