#include "demo/demo_agentes.h"
#include "common/db/insercao.h"
#include "common/generic.h"
#include "registry/agentes.h"

using namespace Qt::StringLiterals;

namespace demo {

namespace {

struct PontoDeVenda {
    const char* codigo;
    const char* nome;
    const char* tipo;
    const char* responsavel;  // the agent's name (agencies) or the clerk in charge (ticket offices)
    const char* documento;
    const char* banco;
    const char* usuario;
    int srvp;
};

// The accounts of the demo chart under which the daily summary books each line; only the
// flags of the lines every point of sale has are on.
void contas(db::Insercao& linha, bool agencia)
{
    const char* const receitas[] = {"0201", "0202", "0203", "0204"};
    for (int i = 0; i < 4; ++i) {
        linha.set(u"P_REC%1"_s.arg(i + 1), QString::fromLatin1(receitas[i]));
        // Agencies sell no tickets in transit.
        linha.set(u"P_SN%1"_s.arg(i + 1), agencia && i == 1 ? u"N"_s : u"S"_s);
    }
    for (int i = 1; i <= 9; ++i) linha.set(u"P_DES%1"_s.arg(i), u"500%1"_s.arg(i));
    // Flags P_SN5..P_SN12 stand beside P_DES1..P_DES8, P_SN13 beside P_DES9: the cards, the
    // boarding fee and the cancellations are booked everywhere; toll and commission only at
    // the ticket offices, where the drivers settle.
    for (int i = 1; i <= 8; ++i) linha.set(u"P_SN%1"_s.arg(i + 4), (i <= 5 || !agencia) ? u"S"_s : u"N"_s);
    linha.set(u"P_SN13"_s, u"S"_s);
}

}  // namespace

void preenche_agentes()
{
    const PontoDeVenda pontos[] = {
        {"000001", "RODOVIÁRIA DE BELO HORIZONTE", "B", "000105", "", "001", "BILHETEIRO", 1001},
        {"000002", "TERMINAL RODOVIÁRIO DE SETE LAGOAS", "B", "000106", "", "104", "BILHETEIRO", 1002},
        {"000003", "RODOVIÁRIA DE OURO PRETO", "B", "000112", "", "341", "ADMIN", 1003},
        {"000101", "AGÊNCIA CONTAGEM - ELDORADO", "A", "MARCOS VINÍCIUS TEIXEIRA", "412.558.736-20", "001", "", 2101},
        {"000102", "AGÊNCIA BETIM - CENTRO", "A", "ROSÂNGELA MARIA DE SOUZA", "287.114.906-51", "104", "", 2102},
        {"000103", "AGÊNCIA SABARÁ", "A", "GERALDO MAGELA ALVES", "093.662.486-07", "001", "", 2103},
        {"000104", "AGÊNCIA ITABIRITO", "A", "TEREZINHA DE JESUS COSTA", "556.201.376-88", "341", "", 2104},
        {"000105", "AGÊNCIA NOVA LIMA", "A", "WELLINGTON DIAS PINTO", "718.430.226-14", "104", "", 2105},
        {"000106", "AGÊNCIA CONSELHEIRO LAFAIETE", "A", "LÚCIA HELENA RESENDE", "361.975.046-39", "001", "", 2106},
        {"000107", "AGÊNCIA SANTA LUZIA - SÃO BENEDITO", "A", "JOAQUIM PEDRO NOGUEIRA", "824.017.556-92", "341", "", 2107},
    };
    for (const PontoDeVenda& p : pontos) {
        const bool agencia = QString::fromLatin1(p.tipo) == agentes::agencia;
        const QString usuario = QString::fromLatin1(p.usuario);
        db::Insercao linha(agentes::tabela);
        linha.set(u"A_COD"_s, QString::fromLatin1(p.codigo))
            .set(u"A_DES"_s, QString::fromUtf8(p.nome))
            .set(u"A_TIP"_s, QString::fromLatin1(p.tipo))
            .set(agencia ? u"A_NOM"_s : u"A_FUN"_s, QString::fromUtf8(p.responsavel))
            .set(u"A_DOC"_s, QString::fromLatin1(p.documento))
            .set(u"P_BANCO"_s, QString::fromLatin1(p.banco))
            .set(u"P_USUARIO"_s, usuario.isEmpty() ? usuario : completa_brancos(usuario, agentes::largura_usuario))
            .set(u"A_SRVP"_s, p.srvp);
        contas(linha, agencia);
        linha.insere();
    }
}

}  // namespace demo
