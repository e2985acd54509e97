// The working figures of a trip map: passengers carried into the other kinds, the limits of the
// units, the per-section grid texts and the whole-map summary on exact money.
#include "trips/mapa_secoes.h"
#include <QtTest>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace mapa;

namespace {
Money dinheiro(const char* texto) { return Money::parse(QString::fromLatin1(texto)).value(); }

// Unit values of a section: agency and transit per kind, in the order of the kinds.
FigurasDaSecao valores(std::array<const char*, 5> agencia, std::array<const char*, 5> transito)
{
    FigurasDaSecao s;
    for (std::size_t k = 0; k < 5; ++k) {
        s.agencia[k].valor = dinheiro(agencia[k]);
        s.transito[k].valor = dinheiro(transito[k]);
    }
    return s;
}

// Fare 10.00, no insurance at the agency, TUT 1.20, toll 2.50, nothing else; on board fare 11.00,
// insurance 0.30, no TUT (the tariff has none on board), toll 2.50, other 0.75.
FigurasDaSecao secao_tipica()
{
    return valores({"10", "0", "1.2", "2.5", "0"}, {"11", "0.3", "0", "2.5", "0.75"});
}

// On-board ranges by section and number of tickets.
using Faixas = QList<std::pair<QString, int>>;

std::array<int, 5> unidades(const FigurasDaSecao& s, Lado lado)
{
    std::array<int, 5> u{};
    for (std::size_t k = 0; k < 5; ++k) u[k] = s.figura(Tipo(k), lado).unidades;
    return u;
}
}  // namespace

class TstMapaSecoes : public QObject {
    Q_OBJECT

private slots:
    void passageiros_chegam_aos_tipos_com_valor()
    {
        MapaSecoes m;
        m.secao(3) = secao_tipica();
        m.define_passageiros(3, Lado::Agencia, 12);
        m.define_passageiros(3, Lado::Transito, 5);
        QCOMPARE(unidades(m.secao(3), Lado::Agencia), (std::array<int, 5>{12, 0, 12, 12, 0}));
        QCOMPARE(unidades(m.secao(3), Lado::Transito), (std::array<int, 5>{5, 5, 0, 5, 5}));
        QCOMPARE(m.passageiros(3, Lado::Agencia), 12);

        // Typing again replaces, also units changed by hand meanwhile.
        m.define_unidades(3, Tipo::Pedagio, Lado::Agencia, 4);
        m.define_passageiros(3, Lado::Agencia, 7);
        QCOMPARE(unidades(m.secao(3), Lado::Agencia), (std::array<int, 5>{7, 0, 7, 7, 0}));
        QCOMPARE(unidades(m.secao(3), Lado::Transito), (std::array<int, 5>{5, 5, 0, 5, 5}));

        m.define_passageiros(3, Lado::Agencia, 0);
        QCOMPARE(unidades(m.secao(3), Lado::Agencia), (std::array<int, 5>{}));
    }

    void unidades_nao_passam_dos_passageiros_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("lado");
        QTest::addColumn<int>("unidades");
        QTest::addColumn<bool>("permitidas");
        const int transito = int(Lado::Transito), agencia = int(Lado::Agencia);
        QTest::newRow("7 pedágios para 5 passageiros") << int(Tipo::Pedagio) << transito << 7 << false;
        QTest::newRow("5 pedágios para 5 passageiros") << int(Tipo::Pedagio) << transito << 5 << true;
        QTest::newRow("nenhum seguro") << int(Tipo::Seguro) << transito << 0 << true;
        QTest::newRow("unidades negativas") << int(Tipo::Outros) << transito << -1 << false;
        QTest::newRow("a agência tem seus 12") << int(Tipo::Pedagio) << agencia << 12 << true;
        QTest::newRow("13 na agência") << int(Tipo::TUT) << agencia << 13 << false;
    }
    void unidades_nao_passam_dos_passageiros()
    {
        QFETCH(int, tipo);
        QFETCH(int, lado);
        QFETCH(int, unidades);
        QFETCH(bool, permitidas);
        MapaSecoes m;
        m.secao(0) = secao_tipica();
        m.define_passageiros(0, Lado::Agencia, 12);
        m.define_passageiros(0, Lado::Transito, 5);
        QCOMPARE(m.unidades_permitidas(0, Tipo(tipo), Lado(lado), unidades), permitidas);
    }

    void quadro_da_secao()
    {
        MapaSecoes m;
        m.secao(0) = secao_tipica();
        m.define_passageiros(0, Lado::Agencia, 12);
        m.define_passageiros(0, Lado::Transito, 5);
        // A stored map may carry a TUT value on board: it is not shown as a price.
        m.secao(0).figura(Tipo::TUT, Lado::Transito).valor = dinheiro("0.5");
        m.define_unidades(0, Tipo::Outros, Lado::Transito, 0);

        const QList<QStringList> esperado = {
            // PASSAG   PREÇO      TOTAL      (hidden) PASSAG   PREÇO     TOTAL      GERAL
            {u"12"_s, u"10.00"_s, u"120.00"_s, {}, u"5"_s, u"11.00"_s, u"55.00"_s, u"175.00"_s},  // Passageiros
            {{}, {}, {}, {}, u"5"_s, u"0.30"_s, u"1.50"_s, u"1.50"_s},                             // Seguro
            {u"12"_s, u"1.20"_s, u"14.40"_s, {}, {}, {}, {}, u"14.40"_s},                          // TUT
            {u"12"_s, u"2.50"_s, u"30.00"_s, {}, u"5"_s, u"2.50"_s, u"12.50"_s, u"42.50"_s},      // Pedágio
            {{}, {}, {}, {}, {}, u"0.75"_s, {}, {}},                                               // Outros
            // Total: passengers, the sum of the prices (TUT only at the agency), the sums of the totals.
            {u"12"_s, u"13.70"_s, u"164.40"_s, {}, u"5"_s, u"14.55"_s, u"69.00"_s, u"233.40"_s},
        };
        const QuadroDaSecao quadro = m.quadro_da_secao(0);
        for (int linha = 0; linha < 6; ++linha)
            for (int coluna = 0; coluna < 8; ++coluna)
                QVERIFY2(quadro[linha][coluna] == esperado[linha][coluna],
                         qPrintable(u"linha %1 coluna %2: \"%3\""_s.arg(linha + 1).arg(coluna + 1).arg(quadro[linha][coluna])));

        // A section nobody travelled in shows its prices and zero totals.
        const QuadroDaSecao vazia = m.quadro_da_secao(1);
        QCOMPARE(vazia[0][0], QString());
        QCOMPARE(vazia[5][0], u"0"_s);
        QCOMPARE(vazia[5][7], u"0.00"_s);
    }

    void resumo_soma_os_valores_exatos()
    {
        MapaSecoes m;
        // Three sections of 0.3333: 0.9999 in all, shown 1.00 (each shown figure would add to 0.99).
        for (int i : {0, 7, 49}) {
            m.secao(i).figura(Tipo::Passageiros, Lado::Agencia).valor = dinheiro("0.3333");
            m.define_passageiros(i, Lado::Agencia, 1);
        }
        m.secao(2).figura(Tipo::Passageiros, Lado::Transito).valor = dinheiro("0.125");
        m.secao(2).figura(Tipo::Pedagio, Lado::Transito).valor = dinheiro("1.0049");
        m.define_passageiros(2, Lado::Transito, 1);
        m.secao(2).figura(Tipo::Outros, Lado::Agencia) = {3, dinheiro("2.0001")};

        const Resumo r = m.resumo();
        QCOMPARE(r[0][0], dinheiro("0.9999"));
        QCOMPARE(r[0][1], dinheiro("0.125"));
        QCOMPARE(r[0][2], dinheiro("1.1249"));
        QCOMPARE(r[3][1], dinheiro("1.0049"));
        QCOMPARE(r[4][0], dinheiro("6.0003"));
        QCOMPARE(r[5][0], dinheiro("7.0002"));
        QCOMPARE(r[5][1], dinheiro("1.1299"));
        QCOMPARE(r[5][2], dinheiro("8.1301"));

        const QuadroResumo q = m.quadro_resumo();
        QCOMPARE(q[0][0], u"1.00"_s);
        QCOMPARE(q[0][1], u"0.13"_s);  // half away from zero
        QCOMPARE(q[0][2], u"1.12"_s);  // not 1.00 + 0.13
        QCOMPARE(q[1][2], u"0.00"_s);
        QCOMPARE(q[3][1], u"1.00"_s);
        QCOMPARE(q[5][2], u"8.13"_s);
    }

    void totais_e_limpeza()
    {
        MapaSecoes m;
        m.secao(0) = secao_tipica();
        m.secao(49) = secao_tipica();
        m.define_passageiros(0, Lado::Agencia, 12);
        m.define_passageiros(49, Lado::Agencia, 3);
        m.define_passageiros(49, Lado::Transito, 5);
        // Insurance units alone do not make a section carry passengers.
        m.define_unidades(10, Tipo::Seguro, Lado::Agencia, 2);
        QCOMPARE(m.total_de_passageiros(Lado::Agencia), 15);
        QCOMPARE(m.total_de_passageiros(Lado::Transito), 5);
        QVERIFY(m.tem_passageiros(0));
        QVERIFY(m.tem_passageiros(49));
        QVERIFY(!m.tem_passageiros(10));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, m.secao(maximo_de_secoes));

        m.limpa();
        QCOMPARE(m.total_de_passageiros(Lado::Agencia), 0);
        QCOMPARE(m.secao(0).figura(Tipo::Passageiros, Lado::Agencia).valor, Money());
        QCOMPARE(m.secao(10).figura(Tipo::Seguro, Lado::Agencia).unidades, 0);
    }

    // Transit passengers counted from the on-board ranges: sections 01, 02 and 05 of a map.
    void transito_contado_pelas_faixas_data()
    {
        QTest::addColumn<QList<int>>("antes");          // transit passengers before
        QTest::addColumn<Faixas>("faixas");
        QTest::addColumn<QString>("nao_confere_antes");
        QTest::addColumn<QList<int>>("depois");
        QTest::addColumn<QString>("nao_confere_depois");
        QTest::newRow("faixa acrescentada") << QList<int>{0, 0, 0} << Faixas{{u"01"_s, 5}} << u"01"_s
                                            << QList<int>{5, 0, 0} << QString();
        // Section 01 typed in Seção, the range of section 02 taken back: 02 loses its passengers.
        QTest::newRow("faixa devolvida de outra seção")
            << QList<int>{5, 4, 0} << Faixas{{u"01"_s, 5}} << u"02"_s << QList<int>{5, 0, 0} << QString();
        QTest::newRow("duas faixas na mesma seção") << QList<int>{0, 0, 3} << Faixas{{u"05"_s, 3}, {u"05"_s, 4}}
                                                    << u"05"_s << QList<int>{0, 0, 7} << QString();
        QTest::newRow("última faixa devolvida") << QList<int>{2, 0, 1} << Faixas{} << u"01"_s << QList<int>{0, 0, 0}
                                                << QString();
        QTest::newRow("tudo confere") << QList<int>{3, 0, 2} << Faixas{{u"05"_s, 2}, {u"01"_s, 3}} << QString()
                                      << QList<int>{3, 0, 2} << QString();
        // Tickets of a section the map does not list carried nobody on it: never agrees.
        QTest::newRow("seção que o mapa não tem") << QList<int>{0, 0, 0} << Faixas{{u"09"_s, 2}} << u"09"_s
                                                  << QList<int>{0, 0, 0} << u"09"_s;
    }

    void transito_contado_pelas_faixas()
    {
        QFETCH(QList<int>, antes);
        QFETCH(Faixas, faixas);
        QFETCH(QString, nao_confere_antes);
        QFETCH(QList<int>, depois);
        QFETCH(QString, nao_confere_depois);
        const QStringList codigos{u"01"_s, u"02"_s, u"05"_s};
        QList<Faixa> lista;
        int primeiro = 1001;
        for (const auto& [secao, bilhetes] : faixas) {
            lista.append({u"01"_s, secao, primeiro, primeiro + bilhetes - 1, 50});
            primeiro += bilhetes;
        }
        MapaSecoes m;
        for (int k = 0; k < 3; ++k) {
            m.secao(k) = secao_tipica();
            m.define_passageiros(k, Lado::Transito, antes[k]);
        }
        QCOMPARE(m.transito_sem_faixas(codigos, lista).value_or(QString()), nao_confere_antes);
        m.conta_transito_pelas_faixas(codigos, lista);
        QList<int> passageiros;
        for (int k = 0; k < 3; ++k) passageiros << m.passageiros(k, Lado::Transito);
        QCOMPARE(passageiros, depois);
        QCOMPARE(m.transito_sem_faixas(codigos, lista).value_or(QString()), nao_confere_depois);
        QCOMPARE(m.total_de_passageiros(Lado::Agencia), 0);
    }

    void faixas_de_outra_secao_nao_mexem_nas_unidades()
    {
        const QStringList codigos{u"01"_s, u"02"_s};
        MapaSecoes m;
        m.secao(0) = secao_tipica();
        m.secao(1) = secao_tipica();
        QList<Faixa> faixas{{u"01"_s, u"01"_s, 1001, 1004, 50}};
        m.conta_transito_pelas_faixas(codigos, faixas);
        QCOMPARE(unidades(m.secao(0), Lado::Transito), (std::array<int, 5>{4, 4, 0, 4, 4}));
        // Toll units changed by hand stay when a range of another section comes and goes.
        m.define_unidades(0, Tipo::Pedagio, Lado::Transito, 1);
        faixas.append({u"01"_s, u"02"_s, 1005, 1006, 50});
        m.conta_transito_pelas_faixas(codigos, faixas);
        faixas.removeLast();
        m.conta_transito_pelas_faixas(codigos, faixas);
        QCOMPARE(unidades(m.secao(0), Lado::Transito), (std::array<int, 5>{4, 4, 0, 1, 4}));
        QCOMPARE(unidades(m.secao(1), Lado::Transito), (std::array<int, 5>{}));
    }

    void nomes_dos_tipos()
    {
        QStringList nomes;
        for (int k = 0; k < quantidade_de_tipos; ++k) nomes << nome_do_tipo(Tipo(k));
        QCOMPARE(nomes, (QStringList{u"Passageiros"_s, u"Seguro"_s, u"TUT"_s, u"Pedágio"_s, u"Outros"_s}));
    }
};

QTEST_GUILESS_MAIN(TstMapaSecoes)
#include "tst_mapa_secoes.moc"
