/*
 * Builds thirty days of ticket-office figures for three offices. For each office and day it
 * generates the itemised lines, totals them by kind, stores them in BILDETALHES, and derives the
 * BIL_RESUMO_BILHETERIA row from those same totals, so summary and lines agree. The retained
 * balance and change fund returned for one day open the next, so the days of an office must be
 * processed in date order. All variation comes from the day index, never from random numbers, so a
 * rerun on the same date gives the same figures.
 */
#include "demo/demo_bilheteria.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/money.h"
#include "registry/plano_de_contas.h"
#include <QList>
#include <QMap>
#include <array>

using namespace Qt::StringLiterals;

namespace demo {

namespace {

// The argument is in centavos, and one centavo is 100 Money units: reais(3850) is 385000 units, R$
// 38.50.
Money reais(int64_t centavos) { return Money::fromUnits(centavos * 100); }

struct Escritorio {
    const char* empresa;
    const char* codigo;
    const char* usuario;
    int porte;                         // scales the day's sales
    Money fundo_de_troco;
    std::array<const char*, 2> bilheteiros;  // payroll registrations of the clerks
};

// The accounts the office's registry books each fixed kind under: P_REC1-P_REC4, P_DES1-P_DES9.
struct Contas {
    std::array<QString, 4> rec;
    std::array<QString, 9> des;
};

// Reads the accounts from the office's BILAGENT row, so preenche_agentes must have run before. An
// unknown office yields empty account codes rather than an error. Array index 0 holds P_REC1 or
// P_DES1.
Contas contas_do_escritorio(const QString& codigo)
{
    db::Query q(u"SELECT * FROM BILAGENT WHERE A_COD=?"_s);
    q.add(codigo).exec();
    Contas c;
    if (!q.next()) return c;
    for (int i = 0; i < 4; ++i) c.rec[std::size_t(i)] = q.text(u"P_REC%1"_s.arg(i + 1));
    for (int i = 0; i < 9; ++i) c.des[std::size_t(i)] = q.text(u"P_DES%1"_s.arg(i + 1));
    return c;
}

// Accounts typed in the summary for occasional revenue (below 5000) and cash outflows.
struct ContaDigitada {
    const char* codigo;
    const char* descricao;
    // Stored in C_SN, where "0" marks an account that moves the cash and bank balance, the reverse
    // of what the field name suggests.
    const char* movimenta_banco;
};
const ContaDigitada contas_digitadas[] = {
    {"0205", "ALUGUEL DE ESPAÇOS", "1"},
    {"0206", "GUARDA-VOLUMES", "1"},
    {"5011", "MATERIAL DE LIMPEZA E COPA", "0"},
    {"5012", "MANUTENÇÃO DA BILHETERIA", "0"},
    {"5013", "CORREIOS E MALOTES", "0"},
};

// A line of the day as the entry panel stores it.
struct Linha {
    // Kinds 1 to 4 are revenue and 6 to 16 are deductions; insere_resumo relies on these numbers
    // to place each total in its column.
    int tipo;
    QString conta;
    QString descricao;
    int quantidade = 0;
    Money valor;
    int bandeira = 0;  // card brand for kinds 6 and 7
};

// Each kind's figures: sum of its lines' counts and values.
struct Somas {
    QMap<int, int> quantidade;
    QMap<int, Money> valor;
    // A kind seen for the first time starts from the map's default value, and a negative reversal
    // line lowers the total of its kind.
    void soma(const Linha& l)
    {
        quantidade[l.tipo] += l.quantidade;
        valor[l.tipo] += l.valor;
    }
};

// Produces the lines of day `i`, counted from 0 at the first demo day. The remainders of `i`
// decide which occasional lines appear and how large they are, so changing one alters the summary
// of that day and the balance carried into the next.
QList<Linha> linhas_do_dia(const Escritorio& e, const Contas& c, int i)
{
    const auto rec = [&](int k) { return c.rec[std::size_t(k - 1)]; };
    // Takes the number in the P_DES field name, which does not follow the kind number: kind 6 uses
    // 1, kind 7 uses 9, kinds 8 and 9 use 2 and 3, and kinds 11 to 15 use 4 to 8. Kinds 10 and 16
    // name their accounts directly.
    const auto des = [&](int k) { return c.des[std::size_t(k - 1)]; };
    // For the office of size 3 on day 10 this gives 90 + 70 % 23 = 91 tickets, split into 45 for
    // the morning and 46 for the afternoon. The afternoon takes the remainder, so an odd total
    // loses no ticket.
    const int vendidas = 30 * e.porte + (i * 7) % 23;
    QList<Linha> l;
    l << Linha{1, rec(1), u"PASSAGENS - TURNO DA MANHÃ"_s, vendidas / 2, reais(3850) * (vendidas / 2)};
    l << Linha{1, rec(1), u"PASSAGENS - TURNO DA TARDE"_s, vendidas - vendidas / 2, reais(3850) * (vendidas - vendidas / 2)};
    l << Linha{2, rec(2), u"PASSAGENS VENDIDAS EM TRÂNSITO"_s, 4 + i % 6, reais(2475) * (4 + i % 6)};
    if (i % 3 != 1) l << Linha{3, rec(3), u"TALÃO DE PASSAGENS"_s, 2 + i % 4, reais(3120) * (2 + i % 4)};
    // Kind 4 lines carry only a value; the summary has no count column for them.
    if (i % 4 == 0) l << Linha{4, u"0206"_s, u"GUARDA-VOLUMES"_s, 0, reais(1400) * (1 + i % 3)};
    if (i == 9) l << Linha{4, u"0205"_s, u"ALUGUEL DA LANCHONETE"_s, 0, reais(35000)};
    if (i % 7 == 3) l << Linha{4, rec(4), u"VENDA DE GUIAS DE VIAGEM"_s, 0, reais(1250)};

    // Cards by brand: RedeCard and Visanet on alternate days, AmEx now and then, and reversals.
    l << Linha{6, des(1), u"CARTÕES DE CRÉDITO"_s, 0, reais(12000 + 1550 * (i % 5)) * e.porte, i % 2 ? 1 : 3};
    if (i % 5 == 2) l << Linha{6, des(1), u"CARTÕES DE CRÉDITO"_s, 0, reais(8990), 4};
    // A reversal is a negative line of the same kind, so it reduces the day's card total and,
    // through it, the deductions.
    if (i == 8) l << Linha{6, des(1), u"ESTORNO DE VENDA NO CRÉDITO"_s, 0, -reais(3850), 5};
    l << Linha{7, des(9), u"CARTÕES DE DÉBITO"_s, 0, reais(7700 + 2475 * (i % 3)) * e.porte, i % 2 ? 0 : 2};
    if (i == 17) l << Linha{7, des(9), u"ESTORNO DE VENDA NO DÉBITO"_s, 0, -reais(2475), 5};

    // Charged on the tickets of the two shifts only, not on those sold in transit or from the
    // book: 91 tickets make R$ 68.25.
    l << Linha{8, des(2), u"TAXA DE EMBARQUE CDT"_s, 0, reais(75) * vendidas};
    if (i % 2 == 0) l << Linha{9, des(3), u"VALE TRANSPORTE"_s, 0, reais(4500)};
    if (i % 3 == 0) l << Linha{10, u"5011"_s, u"MATERIAL DE LIMPEZA E COPA"_s, 0, reais(2340 + 110 * (i % 4))};
    if (i % 7 == 5) l << Linha{10, u"5012"_s, u"MANUTENÇÃO DA BILHETERIA"_s, 0, reais(15000)};
    if (i % 10 == 6) l << Linha{10, u"5013"_s, u"REMESSA DE MALOTE"_s, 0, reais(1875)};
    if (i % 4 == 1) l << Linha{11, des(4), u"CANCELAMENTOS E ANULAÇÕES"_s, 1 + i % 2, reais(3850) * (1 + i % 2)};
    if (i % 6 == 2) l << Linha{12, des(5), u"PASSAGEM RECOLHIDA"_s, 1, reais(3850)};
    if (i % 5 == 3) l << Linha{13, des(6), u"REQUISIÇÃO DE PASSAGENS"_s, 2, reais(3850) * 2};
    l << Linha{14, des(7), u"PEDÁGIO"_s, 0, reais(1260) * (1 + i % 2)};
    if (i % 2 == 1) l << Linha{15, des(8), u"COMISSÃO DE MOTORISTA"_s, 0, reais(3000)};
    if (i == 4 || i == 19) l << Linha{16, u"5010"_s, u"ADIANTAMENTO A FUNCIONÁRIO"_s, 0, reais(20000)};
    return l;
}

void insere_linhas(const Escritorio& e, const QDate& dia, const QList<Linha>& linhas)
{
    db::Insercao d(u"BILDETALHES"_s, db::Preparo::Guardado);
    // Numbering restarts for each kind: the two shift lines of kind 1 get D_SEQ 1 and 2, and the
    // first card line gets 1 again.
    QMap<int, int> sequencia;
    for (const Linha& l : linhas) {
        d.set(u"D_EMP"_s, e.empresa).set(u"D_DAT"_s, dia).set(u"D_BIL"_s, e.codigo).set(u"D_TIP"_s, l.tipo);
        d.set(u"D_CON"_s, l.conta).set(u"D_SEQ"_s, ++sequencia[l.tipo]).set(u"D_DES"_s, l.descricao);
        d.set(u"D_QTD"_s, l.quantidade).set(u"D_VLR"_s, l.valor).set(u"D_OBS"_s, QString::number(l.bandeira));
        d.insere();
    }
}

// The summary's figures from its lines; the previous balance carried; all but the retained balance
// and the cents of the deposit sent to the company.
struct Dia {
    Money saldo_retido;
    Money fundo;
};
// Stores the summary of one day and returns what stays at the office, which the caller passes back
// as `anterior` for the following day.
Dia insere_resumo(const Escritorio& e, const QDate& dia, int i, const Somas& s, const Dia& anterior, bool bloqueado)
{
    const auto v = [&](int tipo) { return s.valor.value(tipo); };
    const auto q = [&](int tipo) { return s.quantidade.value(tipo); };
    const Money cartoes = v(6) + v(7);
    const Money saldo_anterior = anterior.saldo_retido + anterior.fundo;
    const Money receita = v(1) + v(2) + v(3);
    // Kind 4 is left out here and added when the available amount is worked out, so the net figure
    // covers ticket revenue, deductions and the carried balance only.
    const Money liquido = receita - cartoes - v(8) - v(9) - v(10) - v(11) - v(12) - v(13) - v(14) - v(15) - v(16)
                          + saldo_anterior;
    Money retido = reais(10000 + 2500 * (i % 4));
    // Day 0 of the main office: revenue 3626.40 less deductions 739.50 gives 2886.90; adding 14.00
    // of kind 4 and taking off the 200.00 change fund and 100.00 retained leaves 2600.90. So
    // 2600.00 is sent to the bank, 0.90 is the day's deposit, and 300.00 is carried to day 1.
    Money disponivel = liquido + v(4) - e.fundo_de_troco - retido;
    // When the day cannot cover the retained balance, nothing is retained and the amount is worked
    // out again without it. If it is still negative, nothing is sent.
    if (disponivel < Money()) {
        retido = Money();
        disponivel = liquido + v(4) - e.fundo_de_troco;
    }
    // Whole hundreds go to the bank; the rest is the day's deposit.
    const Money enviado = disponivel < Money() ? Money() : Money::fromInt(disponivel.units() / Money::Scale / 100 * 100);

    db::Insercao r(u"BIL_RESUMO_BILHETERIA"_s, db::Preparo::Guardado);
    r.set(u"BP_EMP"_s, e.empresa).set(u"BP_DAT"_s, dia).set(u"BP_BIL"_s, e.codigo);
    // "F" locks the day and "A" leaves it open.
    r.set(u"BP_SIT"_s, bloqueado ? u"F"_s : u"A"_s).set(u"BP_USU"_s, e.usuario);
    r.set(u"BP_R_QTD1"_s, q(1)).set(u"BP_R_VLR1"_s, v(1)).set(u"BP_R_QTD2"_s, q(2)).set(u"BP_R_VLR2"_s, v(2));
    r.set(u"BP_R_QTD3"_s, q(3)).set(u"BP_R_VLR3"_s, v(3)).set(u"BP_R_VLR4"_s, v(4));
    r.set(u"BP_D_CAR1"_s, v(6)).set(u"BP_D_CAR2"_s, v(7)).set(u"BP_D_VLR1"_s, cartoes);
    r.set(u"BP_D_VLR2"_s, v(8)).set(u"BP_D_VLR3"_s, v(9)).set(u"BP_D_VLR4"_s, v(10)).set(u"BP_D_VLR5"_s, v(11));
    r.set(u"BP_D_VLR6"_s, v(12)).set(u"BP_D_VLR7"_s, v(13)).set(u"BP_D_VLR8"_s, v(14)).set(u"BP_D_VLR9"_s, v(15));
    r.set(u"BP_D_VLR10"_s, v(16)).set(u"BP_D_VLR11"_s, enviado).set(u"BP_D_VLR12"_s, retido);
    r.set(u"BP_D_QTD5"_s, q(11)).set(u"BP_D_QTD6"_s, q(12)).set(u"BP_D_QTD7"_s, q(13));
    r.set(u"BP_D_VLR13"_s, Money()).set(u"BP_R_VLR5"_s, saldo_anterior).set(u"BP_FUNDOTROCO"_s, e.fundo_de_troco);
    r.insere();
    return {retido, e.fundo_de_troco};
}

void diferencas_do_dia(const Escritorio& e, const QDate& dia, int i)
{
    // DB_BIL holds the clerk's payroll registration here, while the lines and the summary keep the
    // office code in D_BIL and BP_BIL.
    const auto diferenca = [&](const char* matricula, Money valor, const QString& observacao) {
        db::Insercao d(u"BIL_DIF_BILHETEIRO"_s, db::Preparo::Guardado);
        d.set(u"DB_EMP"_s, e.empresa).set(u"DB_DAT"_s, dia).set(u"DB_BIL"_s, matricula);
        d.set(u"DB_VLR"_s, valor).set(u"DB_OBS"_s, observacao);
        d.insere();
    };
    // Shortages are negative and surpluses positive: day 2 gives -(535 + 200) centavos, R$ -7.35.
    // The differences have their own table and do not enter the summary.
    if (i % 6 == 2) diferenca(e.bilheteiros[0], -reais(535 + 100 * (i % 5)), u"FALTA NO FECHAMENTO DO CAIXA"_s);
    if (i % 9 == 4) diferenca(e.bilheteiros[1], reais(210), u"SOBRA DE TROCO"_s);
}

}  // namespace

QDate primeiro_dia_da_bilheteria(const QDate& hoje) { return hoje.addDays(-30); }

// Yesterday, so today has no summary; with both ends included the period is thirty days, indexes 0
// to 29.
QDate ultimo_dia_da_bilheteria(const QDate& hoje) { return hoje.addDays(-1); }

void preenche_bilheteria(const QDate& hoje)
{
    // Every company books under the chart of company "001"; both get the typed accounts alike.
    for (const char* empresa : {"001", "002"})
        for (const ContaDigitada& c : contas_digitadas) {
            db::Insercao conta(u"CPGCONTA"_s);
            conta.set(u"C_EM"_s, empresa).set(u"C_CO"_s, c.codigo).set(u"C_DE"_s, QString::fromUtf8(c.descricao));
            conta.set(u"C_SN"_s, c.movimenta_banco).insere();
        }

    // Registration 000112 has left the payroll: its differences stay listed without a name.
    const Escritorio escritorios[] = {
        {"001", "000001", "BILHETEIRO", 3, reais(20000), {"000105", "000101"}},
        {"001", "000002", "BILHETEIRO", 2, reais(15000), {"000106", "000102"}},
        {"002", "000003", "ADMIN", 1, reais(10000), {"000103", "000112"}},
    };
    const QDate primeiro = primeiro_dia_da_bilheteria(hoje);
    for (const Escritorio& e : escritorios) {
        const Contas contas = contas_do_escritorio(QString::fromLatin1(e.codigo));
        // Declared per office, outside the day loop, so balances pass from day to day but not from
        // one office to another.
        Dia anterior;  // no summary before the first day
        for (QDate dia = primeiro; dia <= ultimo_dia_da_bilheteria(hoje); dia = dia.addDays(1)) {
            const int i = int(primeiro.daysTo(dia));
            const QList<Linha> linhas = linhas_do_dia(e, contas, i);
            Somas somas;
            for (const Linha& l : linhas) somas.soma(l);
            insere_linhas(e, dia, linhas);
            // The main office's tenth day was closed by the accounts department.
            anterior = insere_resumo(e, dia, i, somas, anterior, e.codigo == QByteArrayView("000001") && i == 10);
            diferencas_do_dia(e, dia, i);
        }
    }
}

}  // namespace demo
