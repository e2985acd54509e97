// Look-up grids read their rows in pages and keep no read open between the user's actions: the
// rows come in the listing's order however far the user scrolls, and other workstations' writes
// and this one's go through while the grid is open.
#include "common/db/db_error.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "common/forms/form_consulta.h"
#include "support/form_driver.h"
#include "support/outra_estacao.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {
constexpr int veiculos = 1234;

// The fleet listed in the order of the columns given (the key among them), under the condition
// given; "Nº ORDEM" sorts by the code, "PLACA" by the plate.
db::Listagem frota(const QStringList& colunas, const QString& condicao, const QVariantList& valores)
{
    db::Listagem listagem;
    for (const QString& coluna : colunas) listagem.coluna(coluna);
    return listagem.de(u"MANCARRO"_s).onde(condicao, valores).chave({u"C_EMP"_s, u"C_COD"_s})
        .ordem(u"Nº ORDEM"_s, {u"C_COD"_s}).ordem(u"PLACA"_s, {u"C_PLA"_s});
}
const QStringList todas{u"C_EMP"_s, u"C_COD"_s, u"C_PLA"_s, u"C_CNU"_s};

// A look-up over the fleet of company "001", with the listing each test gives.
class ConsultaFrota : public TFormConsulta {
public:
    explicit ConsultaFrota(const db::Listagem& listagem = frota(todas, u"C_EMP=?"_s, {u"001"_s}))
        : TFormConsulta(u"con_frota"_s, u"Consulta Frota"_s), listagem_(listagem)
    {
        define_colunas({{u"C_COD"_s, u"Nº ORDEM"_s, 90}, {u"C_PLA"_s, u"PLACA"_s, 90}, {u"C_CNU"_s, u"CHASSI"_s, 160}});
        define_campo_codigo(u"C_COD"_s);
    }

protected:
    std::optional<db::Listagem> listagem_descrita() const override { return listagem_; }

private:
    db::Listagem listagem_;
};

// Reads every row the grid can get, as scrolling to the end would.
void le_tudo(QTableView* grade)
{
    while (grade->model()->canFetchMore({})) grade->model()->fetchMore({});
}

QStringList esperados(const QString& coluna, const QString& ordem)
{
    db::Query q(u"SELECT %1 FROM MANCARRO WHERE C_EMP='001' ORDER BY %2"_s.arg(coluna, ordem));
    q.exec();
    QStringList textos;
    while (q.next()) textos << q.text(0);
    return textos;
}
}

Q_DECLARE_METATYPE(db::Listagem)

class TstConsultaPaginada : public TesteBanco {
    Q_OBJECT

    void prepara() override
    {
        db::Transaction tx;
        db::Insercao carro(u"MANCARRO"_s);
        for (const QString& empresa : {u"001"_s, u"002"_s})
            for (int i = 0; i < veiculos; ++i)
                // Plates repeat (ties in the order) and one in ten is empty.
                carro.set(u"C_EMP"_s, empresa).set(u"C_COD"_s, u"%1"_s.arg(i, 6, 10, QLatin1Char('0')))
                    .set(u"C_PLA"_s, i % 10 == 0 ? QString() : u"P%1"_s.arg(i % 97, 3, 10, QLatin1Char('0')))
                    .set(u"C_CNU"_s, u"CH%1"_s.arg(i)).set(u"C_CON"_s, u"A"_s).insere();
        tx.commit();
    }

private slots:
    void linhas_na_ordem_da_listagem_data()
    {
        QTest::addColumn<db::Listagem>("listagem");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("ordem");
        const db::Listagem da_empresa = frota(todas, u"C_EMP=?"_s, {u"001"_s});
        const db::Listagem chave_por_ultimo =
            frota({u"C_PLA"_s, u"C_CNU"_s, u"C_EMP"_s, u"C_COD"_s}, u"C_EMP=?"_s, {u"001"_s});
        // Empty plates first, on every server.
        const QString por_placa = u"CASE WHEN C_PLA IS NULL THEN 0 ELSE 1 END, C_PLA, C_EMP, C_COD"_s;
        QTest::newRow("pela chave") << da_empresa << 0 << u"C_COD"_s;
        QTest::newRow("por coluna com empates") << da_empresa << 1 << por_placa;
        QTest::newRow("chave por último na lista") << chave_por_ultimo << 1 << por_placa;
        QTest::newRow("condição com OU") << frota(todas, u"C_EMP=? OR C_EMP=?"_s, {u"001"_s, u"XXX"_s}) << 1
                                         << por_placa;
    }

    void linhas_na_ordem_da_listagem()
    {
        QFETCH(db::Listagem, listagem);
        QFETCH(int, coluna);
        QFETCH(QString, ordem);
        ConsultaFrota f(listagem);
        driver::mostra(&f);
        f.ordena(coluna);
        QVERIFY(f.consulta()->model()->rowCount() < veiculos);  // one page, not the whole table
        le_tudo(f.consulta());
        QCOMPARE(driver::coluna(f.consulta(), 0), esperados(u"C_COD"_s, ordem));
        QCOMPARE(driver::coluna(f.consulta(), 1), esperados(u"C_PLA"_s, ordem));
    }

    void rolagem_nao_prende_o_banco()
    {
        ConsultaFrota f;
        driver::mostra(&f);
        QTableView* grade = f.consulta();
        // The user scrolls down twice and stops there, far from the end.
        for (int i = 0; i < 2; ++i) {
            grade->verticalScrollBar()->setValue(grade->verticalScrollBar()->maximum());
            QCoreApplication::processEvents();
        }
        QVERIFY(grade->model()->rowCount() > ModeloConsulta::tamanho_da_pagina);
        QVERIFY(grade->model()->rowCount() < veiculos);

        // Another workstation writes, then this one.
        {
            OutraEstacao outra(banco().settings());
            QCOMPARE(outra.erro_ao_abrir(), QString());
            QCOMPARE(outra.inicia(), QString());
            QCOMPARE(outra.executa(u"UPDATE MANCARRO SET C_PLA='OUTRA' WHERE C_EMP='002'"_s), QString());
            QCOMPARE(outra.confirma(), QString());
        }
        try {
            db::Transaction tx;
            db::executa(u"UPDATE MANCARRO SET C_CON='V' WHERE C_EMP='001' AND C_COD='000001'"_s);
            db::insere(u"RECPONTO"_s, {{u"P_COD"_s, u"01"_s}});
            tx.commit();
        } catch (const db::DbError& e) {
            QFAIL(qPrintable(e.text()));
        }
        banco().reopen();
        QCOMPARE(db::valor_unico(u"SELECT COUNT(*) FROM MANCARRO WHERE C_PLA='OUTRA'"_s).toInt(), veiculos);
        QCOMPARE(db::valor_unico(u"SELECT C_CON FROM MANCARRO WHERE C_EMP='001' AND C_COD='000001'"_s).toString().trimmed(), u"V"_s);
    }

    void ultima_coluna_ocupa_a_grade()
    {
        ConsultaFrota f;
        f.resize(900, 400);
        driver::mostra(&f);
        QHeaderView* titulos = f.consulta()->horizontalHeader();
        QVERIFY(titulos->stretchLastSection());
        QCOMPARE(titulos->sectionViewportPosition(2) + titulos->sectionSize(2), f.consulta()->viewport()->width());
        QVERIFY(titulos->sectionSize(2) > 160);
    }
};

BIL_DB_TEST_MAIN(TstConsultaPaginada)
#include "tst_consulta_paginada.moc"
