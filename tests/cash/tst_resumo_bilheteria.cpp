// The ticket office's day: the derived figures on exact amounts, the summary row, the lines and
// their kind's columns written together, the offices and locks from the company's settings, and
// two workstations adding lines to the same day.
#include "cash/resumo_bilheteria.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "registry/ajustes_empresa.h"
#include "support/estacao_processo.h"
#include "support/fixtures.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace resumo_bilheteria;

namespace {

// Parses text so that amounts are exact decimals. The parse result is dereferenced unchecked, so
// the literal must be a valid amount.
Money m(const char* texto) { return *Money::parse(QString::fromLatin1(texto)); }

// The key of most rows here: company, date and office.
const Chave dia{u"001"_s, QDate(2026, 12, 10), u"000001"_s};
// The date right after `dia`, same company and office. saldo_transportado(outro_dia) therefore
// looks back at `dia`, and the deletion test uses it as the neighbour that must stay untouched.
const Chave outro_dia{u"001"_s, QDate(2026, 12, 11), u"000001"_s};

// The sequence goes in as 0, because inclui_linha assigns it and returns it in Inclusao::seq. For
// kinds 6 and 7 `obs` carries the card brand, "1" for example.
Linha linha(int tipo, const char* valor, int quantidade = 0, const QString& obs = {})
{
    return {tipo, u"5101"_s, 0, u"LANÇAMENTO"_s, quantidade, m(valor), obs};
}

// "S <seq>" or "E <text>": one line of 1.00 in the credit cards of `dia`.
QString inclui_um()
{
    try {
        // The key, kind and amount are the same at each call, so concurrent calls compete for the
        // same sequence and the same summary columns.
        const Inclusao r = inclui_linha(dia, u"OUTRA"_s, linha(6, "1.00", 0, u"1"_s), {});
        return r.recusa ? u"E "_s + *r.recusa : u"S %1"_s.arg(r.seq);
    } catch (const db::DbError& e) {
        // A lock conflict answers "B <text>" instead, so the two-workstation test can tell it from
        // other failures.
        return (e.falha() == db::Falha::Bloqueio ? u"B "_s : u"E "_s) + e.text();
    }
}

// Plays the second workstation, started by duas_estacoes_incluem_linhas with {"linhas", "12"}. It
// writes "pronta" before its first inclusion so that the parent can wait for it, then one answer
// per line tried. An unknown role ends with code 3.
int papel(const QStringList& papel, const std::function<void(const QString&)>& escreve)
{
    if (papel.value(0) != u"linhas") return 3;
    escreve(u"pronta"_s);
    for (int i = 0, n = papel.value(1).toInt(); i < n; ++i) escreve(inclui_um());
    return 0;
}

// Reads one stored column straight from the table, so a check doesn't depend on le(). The column
// name is put into the SQL text because a name can't be a bound parameter; the key values are
// bound.
QVariant coluna(const QString& nome, const Chave& c = dia)
{
    return db::valor_unico(u"SELECT %1 FROM BIL_RESUMO_BILHETERIA WHERE BP_EMP=? AND BP_DAT=? AND BP_BIL=?"_s.arg(nome),
                           {c.empresa, c.data, c.bilheteria});
}
Money dinheiro(const QString& nome, const Chave& c = dia) { return Money::fromVariant(coluna(nome, c)); }

}  // namespace

// Needed for Resumo and Money to travel as columns of the data-driven tests, through addColumn and
// QFETCH.
Q_DECLARE_METATYPE(Resumo)
Q_DECLARE_METATYPE(Money)

// Amounts shown as their decimal text when a comparison fails.
namespace QTest {
template <>
char* toString(const Money& valor)
{
    // Qt Test releases the returned text with delete[], so it must be a copy made by qstrdup.
    return qstrdup(valor.toString(4).toUtf8().constData());
}
}  // namespace QTest

// Several tests write to the same `dia` and expect sequences to begin at 1, so rows left by an
// earlier test would break them. prepara() supplies the offices that bilheterias() chooses from.
class TstResumoBilheteria : public TesteBanco {
    Q_OBJECT

    void prepara() override
    {
        // Two offices belong to CAIXA1 and one to CAIXA2; bilheterias_do_usuario depends on this
        // split.
        for (const auto& [codigo, nome, usuario] :
             {std::tuple{u"000001"_s, u"RODOVIÁRIA CENTRAL"_s, u"CAIXA1"_s}, {u"000002"_s, u"POSTO NORTE"_s, u"CAIXA1"_s},
              {u"000003"_s, u"TERMINAL SUL"_s, u"CAIXA2"_s}})
            fixture::insere(u"BILAGENT"_s, {{u"A_COD"_s, codigo}, {u"A_DES"_s, nome}, {u"A_TIP"_s, u"B"_s},
                                            {u"P_USUARIO"_s, usuario}, {u"P_DES1"_s, u"5101"_s}});
        // Type "A" although its user is CAIXA1: it must stay out of the offices listed for that
        // user, and out of the full list too.
        fixture::insere(u"BILAGENT"_s, {{u"A_COD"_s, u"000009"_s}, {u"A_DES"_s, u"AGÊNCIA"_s}, {u"A_TIP"_s, u"A"_s},
                                        {u"P_USUARIO"_s, u"CAIXA1"_s}});
    }

private slots:
    // ---- the derived figures ----
    void figuras_derivadas_data()
    {
        QTest::addColumn<Resumo>("r");
        QTest::addColumn<Money>("receita");
        QTest::addColumn<Money>("liquido");
        QTest::addColumn<Money>("total");
        QTest::addColumn<Money>("deposito");
        QTest::addColumn<Money>("impresso");
        QTest::addColumn<bool>("confere");

        Resumo comum;
        comum.r_vlr1 = m("1500.10"), comum.r_vlr2 = m("320.45"), comum.r_vlr3 = m("79.45");  // 1900.00
        // These eleven deductions make up the 500.00. d_vlr11, the deposit, and d_vlr12, the
        // balance kept back, are not among them and enter the later figures.
        comum.d_vlr1 = m("200.00"), comum.d_vlr2 = m("10.00"), comum.d_vlr3 = m("5.00"), comum.d_vlr4 = m("15.00");
        comum.d_vlr5 = m("20.00"), comum.d_vlr6 = m("30.00"), comum.d_vlr7 = m("40.00"), comum.d_vlr8 = m("7.50");
        comum.d_vlr9 = m("2.50"), comum.d_vlr10 = m("100.00"), comum.d_vlr13 = m("70.00");  // 500.00 in all
        // Net: 1900.00 + 250.00 - 500.00 = 1650.00. Total: 1650.00 + 49.99 - 100.00 = 1599.99.
        // What is left to deposit: 1599.99 - 50.00 of change fund - 1549.99 already deposited =
        // 0.00.
        comum.r_vlr5 = m("250.00"), comum.r_vlr4 = m("49.99"), comum.d_vlr12 = m("100.00");
        comum.fundo_troco = m("50.00"), comum.d_vlr11 = m("1549.99");
        QTest::newRow("um dia inteiro") << comum << m("1900.00") << m("1650.00") << m("1599.99") << m("0.00")
                                        << m("0.00") << true;
        Resumo acima = comum;
        acima.d_vlr11 = m("1550.00");  // a cent above what is left once the change fund stays
        QTest::newRow("depósito um centavo acima") << acima << m("1900.00") << m("1650.00") << m("1599.99")
                                                   << m("-0.01") << m("0.00") << false;
        // The smallest excess with nothing else in the day: 999.99 - 1000.00 = -0.01, which prints
        // as 0.00 and fails the check.
        Resumo exemplo;
        exemplo.r_vlr1 = m("999.99"), exemplo.d_vlr11 = m("1000.00");
        QTest::newRow("1.000,00 sobre 999,99") << exemplo << m("999.99") << m("999.99") << m("999.99") << m("-0.01")
                                                << m("0.00") << false;
        Resumo negativo;
        // d_car1 is a part of d_vlr1 and is not deducted again: 100.00 - 150.00 = -50.00, not
        // -200.00.
        negativo.r_vlr1 = m("100.00"), negativo.d_car1 = m("150.00"), negativo.d_vlr1 = m("150.00");
        negativo.fundo_troco = m("30.00");
        // -50.00 less the 30.00 fund leaves -80.00, printed as 0.00. The check still passes
        // because nothing was deposited, so a negative remainder alone is no reason to refuse the
        // day.
        QTest::newRow("líquido negativo, nada a depositar") << negativo << m("100.00") << m("-50.00") << m("-50.00")
                                                             << m("-80.00") << m("0.00") << true;
        Resumo parcial = negativo;
        // 300.00 - 150.00 = 150.00, less the 30.00 fund and the 100.00 deposited, leaves 20.00. A
        // positive remainder is printed as it is.
        parcial.r_vlr1 = m("300.00"), parcial.d_vlr11 = m("100.00");
        QTest::newRow("depósito parcial") << parcial << m("300.00") << m("150.00") << m("150.00") << m("20.00")
                                          << m("20.00") << true;
        Resumo so_fundo;
        // r_vlr5 counts in the net but not in the revenue, hence 0.00 and 50.00. The whole 50.00
        // is change fund, so even one cent deposited is too much.
        so_fundo.r_vlr5 = m("50.00"), so_fundo.fundo_troco = m("50.00"), so_fundo.d_vlr11 = m("0.01");
        QTest::newRow("o fundo de troco não se deposita") << so_fundo << m("0.00") << m("50.00") << m("50.00")
                                                          << m("-0.01") << m("0.00") << false;
    }
    void figuras_derivadas()
    {
        QFETCH(Resumo, r);
        QTEST(total_receita(r), "receita");
        QTEST(valor_liquido(r), "liquido");
        QTEST(total(r), "total");
        QTEST(deposito(r), "deposito");
        QTEST(deposito_impresso(r), "impresso");
        QTEST(deposito_confere(r), "confere");
    }

    void bandeiras_por_tipo()
    {
        // Each card kind has its own brands, listed in the order offered; 5, the reversal, is
        // common to both.
        QCOMPARE(bandeiras_oferecidas(6), (QList<int>{1, 3, 4, 5}));
        QCOMPARE(bandeiras_oferecidas(7), (QList<int>{0, 2, 5}));
        QCOMPARE(texto_da_bandeira(6, u"5"_s), u"S-* - Estorno"_s);
        QCOMPARE(texto_da_bandeira(7, u"2"_s), u"S-1 - Visa Electron"_s);
        QCOMPARE(texto_da_bandeira(7, u"1"_s), QString());  // a credit brand on a debit line
        // Kind 8 is not a card line, so a brand code has no text there.
        QCOMPARE(texto_da_bandeira(8, u"1"_s), QString());
    }

    // ---- the row ----
    void saldo_transportado_do_dia_anterior()
    {
        // With no row for the day before, the balance carried over is zero and not an error.
        QCOMPARE(saldo_transportado(outro_dia), Money());
        Resumo r;
        // Carried over are the balance kept back and the change fund: 1184.56 + 50.00 = 1234.56.
        // The 2000.00 of revenue takes no part.
        r.r_vlr1 = m("2000.00"), r.d_vlr12 = m("1184.56"), r.fundo_troco = m("50.00");
        QCOMPARE(grava(dia, u"CAIXA1"_s, r), std::nullopt);
        QCOMPARE(saldo_transportado(outro_dia), m("1234.56"));
        // Only the date immediately before counts. The 12th looks at the 11th, which has no row,
        // and doesn't go back to the 10th.
        QCOMPARE(saldo_transportado({dia.empresa, dia.data.addDays(2), dia.bilheteria}), Money());
        QCOMPARE(saldo_transportado({u"002"_s, outro_dia.data, dia.bilheteria}), Money());
    }

    void grava_inclui_altera_e_recusa()
    {
        Resumo r;
        // The deposit equals the whole revenue, the highest amount grava accepts here; one cent
        // more is refused below.
        r.r_vlr1 = m("100.00"), r.r_qtd1 = 4, r.d_vlr11 = m("100.00"), r.fundo_troco = m("0.00");
        QCOMPARE(grava(dia, u"CAIXA1"_s, r), std::nullopt);
        QCOMPARE(coluna(u"BP_SIT"_s).toString().trimmed(), u"A"_s);
        QCOMPARE(coluna(u"BP_R_QTD1"_s).toInt(), 4);
        r.d_vlr11 = m("100.01");  // checked on save too
        QCOMPARE(grava(dia, u"CAIXA2"_s, r), mensagem_deposito);
        // A refused save leaves the row as it was, so the first deposit is still there.
        QCOMPARE(dinheiro(u"BP_D_VLR11"_s), m("100.00"));
        r.d_vlr11 = m("60.00");
        QCOMPARE(grava(dia, u"CAIXA2"_s, r), std::nullopt);
        QCOMPARE(dinheiro(u"BP_D_VLR11"_s), m("60.00"));
        // The row keeps the user of the last accepted save, not of the one who created it.
        QCOMPARE(coluna(u"BP_USU"_s).toString().trimmed(), u"CAIXA2"_s);
        // Any status change has to reach the row behind the form's back. With "F" stored, both
        // grava and inclui_linha must refuse, whatever the figures are.
        db::executa(u"UPDATE BIL_RESUMO_BILHETERIA SET BP_SIT='F'"_s);
        r.d_vlr11 = m("10.00");
        QCOMPARE(grava(dia, u"CAIXA2"_s, r), mensagem_bloqueado);
        QCOMPARE(inclui_linha(dia, u"CAIXA2"_s, linha(8, "5.00"), {}).recusa, mensagem_bloqueado);
        QCOMPARE(dinheiro(u"BP_D_VLR11"_s), m("60.00"));
        // The refusal comes with no line left behind; a line without its amount in the summary
        // would put the two out of step.
        QCOMPARE(linhas(dia, 8).size(), 0);
    }

    void alteracao_so_do_que_mudou_e_como_foi_lido()
    {
        Resumo r;
        r.r_vlr1 = m("500.00"), r.d_vlr12 = m("10.00");
        QCOMPARE(grava(dia, u"CAIXA1"_s, r), std::nullopt);
        // The row as this workstation read it. grava takes it as its last argument to find which
        // columns were changed and what they held at the time.
        const Resumo lido = *le(dia);
        // Another workstation keeps back a different balance meanwhile.
        db::executa(u"UPDATE BIL_RESUMO_BILHETERIA SET BP_D_VLR12=?"_s, {QVariant(u"25.00"_s)});
        Resumo mudado = lido;
        mudado.fundo_troco = m("40.00");  // this one changes only the change fund
        // Only the change fund differs between `mudado` and `lido`, so only that column is written
        // and the other station's 25.00 survives.
        QCOMPARE(grava(dia, u"CAIXA2"_s, mudado, lido), std::nullopt);
        QCOMPARE(dinheiro(u"BP_FUNDOTROCO"_s), m("40.00"));
        QCOMPARE(dinheiro(u"BP_D_VLR12"_s), m("25.00"));  // not overwritten
        // `lido` still says 10.00 while the row holds 25.00, so writing 12.00 would silently
        // discard the other station's figure.
        mudado.d_vlr12 = m("12.00");  // and the same column it changed: refused
        QCOMPARE(grava(dia, u"CAIXA2"_s, mudado, lido), mensagem_linha_ausente);
        QCOMPARE(dinheiro(u"BP_D_VLR12"_s), m("25.00"));
    }

    // A day shown as new on two workstations: the second inclusion finds the first one's row and
    // is refused, leaving its figures as stored.
    void inclusao_de_um_dia_ja_gravado_e_recusada()
    {
        Resumo primeiro;
        primeiro.r_vlr1 = m("300.00");
        // inclui only creates. grava, used by the other tests, also alters an existing row and
        // would have replaced the 300.00 below.
        QCOMPARE(inclui(dia, u"CAIXA1"_s, primeiro), std::nullopt);
        Resumo segundo;
        segundo.r_vlr1 = m("999.00");
        QCOMPARE(inclui(dia, u"CAIXA2"_s, segundo), db::mensagem_chave_duplicada());
        QCOMPARE(dinheiro(u"BP_R_VLR1"_s), m("300.00"));
        QCOMPARE(coluna(u"BP_USU"_s).toString().trimmed(), u"CAIXA1"_s);
    }

    // ---- the lines and their kind's columns ----
    void cartoes_somam_suas_linhas()
    {
        QCOMPARE(grava(dia, u"CAIXA1"_s, {}), std::nullopt);
        inclui_linha(dia, u"CAIXA1"_s, linha(6, "30.00", 0, u"1"_s), {});
        inclui_linha(dia, u"CAIXA1"_s, linha(7, "20.00", 0, u"0"_s), {});
        inclui_linha(dia, u"CAIXA1"_s, linha(6, "50.00", 0, u"3"_s), {});
        // Credit lines add up in BP_D_CAR1, 30.00 + 50.00, and debit lines in BP_D_CAR2. BP_D_VLR1
        // holds both: 80.00 + 20.00 = 100.00.
        QCOMPARE(dinheiro(u"BP_D_CAR1"_s), m("80.00"));
        QCOMPARE(dinheiro(u"BP_D_CAR2"_s), m("20.00"));
        QCOMPARE(dinheiro(u"BP_D_VLR1"_s), m("100.00"));
        // A reversal is a negative line with its own brand. It lowers the totals, 100.00 - 5.00 =
        // 95.00, but leaves the sum of brand 1 at 30.00.
        inclui_linha(dia, u"CAIXA1"_s, linha(6, "-5.00", 0, u"5"_s), {});
        const QMap<int, Money> credito = somas_por_bandeira(dia, 6);
        QCOMPARE(credito.value(1), m("30.00"));
        QCOMPARE(credito.value(estorno), m("-5.00"));
        QCOMPARE(dinheiro(u"BP_D_VLR1"_s), m("95.00"));
    }

    void total_digitado_de_debito_mais_linha_de_credito()
    {
        Resumo r;
        // A debit total typed by hand, with no debit lines behind it.
        r.d_car2 = m("100.00"), r.d_vlr1 = m("100.00");
        QCOMPARE(grava(dia, u"CAIXA1"_s, r), std::nullopt);
        inclui_linha(dia, u"CAIXA1"_s, linha(6, "50.00", 0, u"1"_s), r);
        QCOMPARE(dinheiro(u"BP_D_CAR1"_s), m("50.00"));
        // The typed debit has to survive a credit line: 100.00 + 50.00 = 150.00. Summing the lines
        // alone would give 50.00.
        QCOMPARE(dinheiro(u"BP_D_VLR1"_s), m("150.00"));
        // A save with a stale typed credit figure does not undo the lines' sum.
        r.d_car1 = m("999.00");
        QCOMPARE(grava(dia, u"CAIXA1"_s, r), std::nullopt);
        QCOMPARE(dinheiro(u"BP_D_CAR1"_s), m("50.00"));
        // `r` still carries 999.00 and a card total of 100.00. The stored total is worked out
        // again from the lines' 50.00 and the typed debit of 100.00.
        QCOMPARE(dinheiro(u"BP_D_VLR1"_s), m("150.00"));
    }

    void sequencia_por_tipo_e_reaproveitada()
    {
        QCOMPARE(grava(dia, u"CAIXA1"_s, {}), std::nullopt);
        // Numbers run separately for each kind: 11 gets 1 and 2, and the first line of kind 12
        // gets 1 again.
        QCOMPARE(inclui_linha(dia, u"CAIXA1"_s, linha(11, "10.00", 1), {}).seq, 1);
        QCOMPARE(inclui_linha(dia, u"CAIXA1"_s, linha(11, "12.00", 2), {}).seq, 2);
        QCOMPARE(inclui_linha(dia, u"CAIXA1"_s, linha(12, "3.00", 1), {}).seq, 1);
        // Quantity and amount both accumulate in the kind's columns: 1 + 2 = 3 and 10.00 + 12.00 =
        // 22.00.
        QCOMPARE(coluna(u"BP_D_QTD5"_s).toInt(), 3);
        QCOMPARE(dinheiro(u"BP_D_VLR5"_s), m("22.00"));
        QCOMPARE(exclui_linha(dia, linhas(dia, 11).last()), std::nullopt);
        // The highest number was freed by the deletion and is given out again. Quantity then is 3
        // - 2 + 1 = 2 and amount 22.00 - 12.00 + 7.00 = 17.00.
        QCOMPARE(inclui_linha(dia, u"CAIXA1"_s, linha(11, "7.00", 1), {}).seq, 2);
        QCOMPARE(coluna(u"BP_D_QTD5"_s).toInt(), 2);
        QCOMPARE(dinheiro(u"BP_D_VLR5"_s), m("17.00"));
        QCOMPARE(exclui_linha(dia, linhas(dia, 12).first()), std::nullopt);
        Linha ausente = linha(12, "3.00", 1);
        ausente.seq = 1;
        QCOMPARE(exclui_linha(dia, ausente), mensagem_linha_ausente);  // gone already
        // The 3.00 was taken off once. If the refused deletion had subtracted too, this would be
        // -3.00.
        QCOMPARE(dinheiro(u"BP_D_VLR6"_s), Money());
    }

    void excluir_linha_negativa_acrescenta_so_ao_seu_dia()
    {
        // Both days get lines of the same kind, account and sequences, so a deletion that left the
        // date out of its condition would show in the second one.
        for (const Chave& c : {dia, outro_dia}) {
            QCOMPARE(grava(c, u"CAIXA1"_s, {}), std::nullopt);
            inclui_linha(c, u"CAIXA1"_s, linha(14, "25.00"), {});
            inclui_linha(c, u"CAIXA1"_s, linha(14, "-10.00"), {});
        }
        QCOMPARE(dinheiro(u"BP_D_VLR8"_s), m("15.00"));
        const Linha negativa = linhas(dia, 14).at(1);
        QCOMPARE(negativa.valor, m("-10.00"));
        QCOMPARE(exclui_linha(dia, negativa), std::nullopt);
        // Deleting -10.00 adds it back: 15.00 + 10.00 = 25.00.
        QCOMPARE(dinheiro(u"BP_D_VLR8"_s), m("25.00"));
        QCOMPARE(dinheiro(u"BP_D_VLR8"_s, outro_dia), m("15.00"));
        QCOMPARE(linhas(outro_dia, 14).size(), 2);
    }

    void linha_sem_resumo_cria_o_resumo()
    {
        Resumo novo;
        novo.r_vlr5 = m("40.00");
        // With no row for the day, the line brings the summary into being from `novo`. The line's
        // own 3 and 12.50 go to the columns of kind 1, and the typed r_vlr5 is kept.
        const Inclusao r = inclui_linha(dia, u"CAIXA1"_s, linha(1, "12.50", 3), novo);
        QCOMPARE(r.recusa, std::nullopt);
        QCOMPARE(r.seq, 1);
        const std::optional<Resumo> gravado = le(dia);
        QVERIFY(gravado);
        QCOMPARE(gravado->situacao, u"A"_s);
        QCOMPARE(gravado->r_qtd1, 3);
        QCOMPARE(gravado->r_vlr1, m("12.50"));
        QCOMPARE(gravado->r_vlr5, m("40.00"));
    }

    // ---- offices and locks from the company's settings ----
    void bilheterias_do_usuario_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("privilegiado vê todas") << u"GERENTE"_s << QStringList{u"000001"_s, u"000002"_s, u"000003"_s};
        // The user is matched without regard to case: "caixa1" gets the offices stored under
        // CAIXA1.
        QTest::newRow("as suas") << u"caixa1"_s << QStringList{u"000001"_s, u"000002"_s};
        QTest::newRow("restrito") << u"CAIXA2"_s << QStringList{u"000003"_s};
        // The restriction narrows what the user would otherwise see: {1, 2} crossed with the
        // restricted {1, 3} leaves office 1.
        QTest::newRow("restrito sem as suas") << u"CAIXA1"_s << QStringList{u"000001"_s};
        // Being privileged doesn't lift the restriction: all three offices are cut down to the
        // restricted two.
        QTest::newRow("restrito e privilegiado") << u"SUPERVISOR"_s << QStringList{u"000001"_s, u"000003"_s};
    }
    void bilheterias_do_usuario()
    {
        QFETCH(QString, usuario);
        ajustes::grava(u"001"_s, ajustes::usuarios_privilegiados, u"GERENTE, SUPERVISOR"_s);
        // CAIXA1 is restricted only in its own upper-case row, so that the "caixa1" row still sees
        // both its offices. The three settings use different separators on purpose of coverage:
        // comma and blank, blank alone, comma alone.
        ajustes::grava(u"001"_s, ajustes::usuarios_restritos, u"CAIXA2 SUPERVISOR"_s + (usuario == u"CAIXA1" ? u" CAIXA1"_s : QString()));
        ajustes::grava(u"001"_s, ajustes::bilheterias_restritas, u"000001,000003"_s);
        QStringList codigos;
        for (const Bilheteria& b : bilheterias(u"001"_s, usuario)) codigos << b.codigo;
        QTEST(codigos, "codigos");
    }

    void bloqueios_da_empresa()
    {
        // A company without a BILPARAM row has no lock text at all, which is told apart from a
        // text that locks nothing.
        QCOMPARE(bloqueios(u"001"_s), std::nullopt);
        // Positions count from 1: the "S" is the fifth character, so lock 5 is on and lock 4 is
        // off.
        fixture::insere(u"BILPARAM"_s, {{u"P_EMP"_s, u"001"_s}, {u"P_BLOQ"_s, u"NNNNSNNNNNNNNNNNNNNN"_s}});
        const QString b = *bloqueios(u"001"_s);
        QVERIFY(liberado(b, 4));
        QVERIFY(!liberado(b, 5));
        QVERIFY(!liberado(QString(), 1));
        QVERIFY(sujeito_a_bloqueios(u"001"_s, u"CAIXA1"_s));
        ajustes::grava(u"001"_s, ajustes::usuarios_sem_bloqueio, u"CAIXA1"_s);
        // The exemption also ignores case: the setting says CAIXA1 and the question is about
        // caixa1.
        QVERIFY(!sujeito_a_bloqueios(u"001"_s, u"caixa1"_s));
    }

    void conta_conferida_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("conta");
        QTest::addColumn<int>("resultado");
        QTest::newRow("receita") << 4 << u"0201"_s << int(Conta::Aceita);
        // The account exists, but as an expense; for kind 4, a revenue line, that gives the same
        // answer as one that doesn't exist.
        QTest::newRow("despesa como receita") << 4 << u"5101"_s << int(Conta::NaoEncontrada);
        QTest::newRow("despesa") << 10 << u"5101"_s << int(Conta::Aceita);
        QTest::newRow("grupo") << 10 << u"5100"_s << int(Conta::NaoPermiteLancamentos);
        // 5102 is the one account inserted with C_SN "1", which kind 16 does not accept.
        QTest::newRow("sem saldo bancário") << 16 << u"5102"_s << int(Conta::NaoAtualizaSaldo);
        // 5103 is in the chart, but under company 002 only, so the search must not cross
        // companies.
        QTest::newRow("de outra empresa") << 10 << u"5103"_s << int(Conta::NaoEncontrada);
    }
    void conta_conferida()
    {
        QFETCH(int, tipo);
        QFETCH(QString, conta);
        for (const auto& [empresa, codigo, sn] : {std::tuple{u"001"_s, u"0201"_s, u"0"_s}, {u"001"_s, u"5100"_s, u"0"_s},
                                                  {u"001"_s, u"5101"_s, u"0"_s}, {u"001"_s, u"5102"_s, u"1"_s},
                                                  {u"002"_s, u"5103"_s, u"0"_s}})
            fixture::insere(u"CPGCONTA"_s, {{u"C_EM"_s, empresa}, {u"C_CO"_s, codigo}, {u"C_DE"_s, u"CONTA "_s + codigo},
                                            {u"C_SN"_s, sn}});
        const ContaConferida c = confere_conta(tipo, conta);
        QTEST(int(c.resultado), "resultado");
        // The description is compared only for an accepted account; the other results promise
        // none.
        if (c.resultado == Conta::Aceita) QCOMPARE(c.descricao, u"CONTA "_s + conta);
    }

    // ---- two workstations on the same day ----
    void duas_estacoes_incluem_linhas()
    {
        constexpr int por_estacao = 12;
        QCOMPARE(grava(dia, u"CAIXA1"_s, {}), std::nullopt);
        EstacaoProcesso outra(banco(), {u"linhas"_s, QString::number(por_estacao)});
        // Waits until the other process is ready. Without this, the local loop could finish first
        // and the two would never overlap.
        QCOMPARE(outra.proximaLinha(), u"pronta"_s);
        QStringList respostas;
        for (int i = 0; i < por_estacao; ++i) respostas << inclui_um();
        respostas += outra.termina();
        QList<int> seqs;
        for (const QString& r : respostas) {
            // An answer is either a sequence or, on Firebird alone, a lock conflict, which inserts
            // no line. Anything else fails the test and shows its text.
            if (r.startsWith(u"S ")) seqs << r.mid(2).toInt();
            else QVERIFY2(r.startsWith(u"B ") && banco().protocol() == u"firebird", qPrintable(r));
        }
        // The answers come grouped by station, not in the order of inclusion, so they are sorted
        // before being compared with 1, 2, 3 and so on.
        std::sort(seqs.begin(), seqs.end());
        QList<int> esperados;
        for (int n = 1; n <= seqs.size(); ++n) esperados << n;
        QCOMPARE(seqs, esperados);  // none twice, none skipped
        // One station can contribute 12 at most, so a 13th success proves that both got lines in.
        QVERIFY(seqs.size() > por_estacao);
        QCOMPARE(linhas(dia, 6).size(), seqs.size());
        // Each line is worth 1.00, so the column must equal the number of lines. An update lost
        // between the stations would leave it lower.
        QCOMPARE(dinheiro(u"BP_D_CAR1"_s), Money::fromInt(seqs.size()));
        QCOMPARE(dinheiro(u"BP_D_VLR1"_s), Money::fromInt(seqs.size()));
    }
};

BIL_DB_TEST_MAIN_ESTACAO(TstResumoBilheteria, papel)
#include "tst_resumo_bilheteria.moc"
