// A listing described as data pages by its sort columns plus its key on every server: over a
// join, a computed column and a DISTINCT, sorted by columns with repeated and empty values, each
// row comes exactly once and in order, forwards and backwards. The look-up base lists it, with
// filter fields that list again on exit and pop-up commands on the current row.
#include "common/db/listagem.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/db/transaction.h"
#include "common/fields/ttextedit.h"
#include "common/forms/form_consulta.h"
#include "support/fixtures.h"
#include "support/form_driver.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QAction>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
const QDate dia(2026, 12, 14);
constexpr int pagina = 4;

// A departure of the fixture as the listing should see it.
struct Partida {
    QString linha, sentido, hora, carro;
    int servico;
    std::optional<QString> nome;  // of the driver; none when the driver is not registered

    QString chave() const { return linha + u'|' + sentido + u'|' + hora; }
    // The computed column: a third of the service number from 6 on, empty below.
    std::optional<int> terco() const { return servico > 5 ? std::optional(servico / 3) : std::nullopt; }
};

// Drivers: two share a name, one code has no registration; company 002 has rows of its own.
QList<Partida> partidas()
{
    const QList<std::optional<QString>> nomes{u"BRUNO"_s, u"ANA"_s, std::nullopt, u"ANA"_s, u"CARLA"_s};
    QList<Partida> lista;
    for (int i = 0; i < 23; ++i)
        lista << Partida{u"%1"_s.arg(1 + i % 3, 3, 10, QLatin1Char('0')), i % 2 ? u"V"_s : u"I"_s,
                         u"%1:%2"_s.arg(5 + i, 2, 10, QLatin1Char('0')).arg(i % 4 * 15, 2, 10, QLatin1Char('0')),
                         u"%1"_s.arg(100 + i % 5), i % 13, nomes[i % nomes.size()]};
    return lista;
}

QString motorista(int i) { return u"%1"_s.arg(i % 5 + 1, 6, 10, QLatin1Char('0')); }

// Empty values first, then the value, then the key.
template <typename T>
bool antes(const std::optional<T>& a, const std::optional<T>& b)
{
    if (a.has_value() != b.has_value()) return !a.has_value();
    return a.has_value() && *a < *b;
}

db::Listagem do_dia()
{
    return db::Listagem()
        .coluna(u"H_LIN"_s).coluna(u"H_SEN"_s).coluna(u"H_HOR"_s).coluna(u"H_CAR"_s).coluna(u"F_NOM"_s)
        .coluna(u"TERCO"_s, u"CASE WHEN H_SE1 > 5 THEN H_SE1 / 3 END"_s, db::Listagem::Tipo::Numero)
        .de(u"BILHORAR LEFT JOIN FREFUNCI ON F_COD=H_MOT AND F_EMP=H_EMP"_s)
        .onde(u"H_EMP=? AND H_DAT=?"_s, {u"001"_s, dia})
        .chave({u"H_LIN"_s, u"H_SEN"_s, u"H_HOR"_s})
        .ordem(u"HORÁRIO"_s, {u"H_LIN"_s, u"H_SEN"_s, u"H_HOR"_s})
        .ordem(u"NOME"_s, {u"F_NOM"_s})
        .ordem(u"TERÇO"_s, {u"TERCO"_s});
}

// The fixture's departures in the order of a title of do_dia(), as "line|direction|time".
QStringList esperadas(const QString& titulo)
{
    QList<Partida> lista = partidas();
    std::sort(lista.begin(), lista.end(), [&](const Partida& a, const Partida& b) {
        if (titulo == u"NOME"_s && a.nome != b.nome) return antes(a.nome, b.nome);
        if (titulo == u"TERÇO"_s && a.terco() != b.terco()) return antes(a.terco(), b.terco());
        return a.chave() < b.chave();
    });
    QStringList chaves;
    for (const Partida& p : lista) chaves << p.chave();
    return chaves;
}

QString chave_lida(const db::Query& q)
{
    return q.text(u"H_LIN"_s) + u'|' + q.text(u"H_SEN"_s) + u'|' + q.text(u"H_HOR"_s);
}

// Every row of the listing read page by page in the direction given, each page continuing from
// the last row read; `texto` tells each row read.
QStringList le_paginas(const db::Listagem& l, const QStringList& ordem, int tamanho, db::Listagem::Sentido sentido,
                       const std::function<QString(const db::Query&)>& texto)
{
    QStringList lidas;
    QVariantMap referencia;
    for (int paginas = 0; paginas < 20; ++paginas) {
        const auto comando = l.pagina(ordem, tamanho, referencia, sentido);
        db::Query q(comando.sql);
        for (const QVariant& v : comando.valores) q.add(v);
        q.exec();
        int nesta = 0;
        while (q.next()) {
            ++nesta;
            lidas << texto(q);
            for (const QString& nome : l.ordem_completa(ordem)) referencia.insert(nome, q.value(nome));
        }
        if (nesta == 0) break;
    }
    return lidas;
}

// The departures of the fixture's day, with a line filter and a command on the row.
class ConsultaDoDia : public TFormConsulta {
public:
    ConsultaDoDia() : TFormConsulta(u"con_dia"_s, u"Consulta do Dia"_s)
    {
        linha_ = new TTextEdit(this);
        linha_->setObjectName(u"lin"_s);
        adiciona_filtro(u"Linha:"_s, {linha_});
        relista_apos(linha_);
        adiciona_comando(u"anota"_s, u"Anotar"_s, [this] { anotadas << texto_selecionado(u"H_HOR"_s); });
        define_colunas({{u"H_LIN"_s, u"LINHA"_s, 50},
                        {u"H_SEN"_s, u"SEN"_s, 40},
                        {u"H_HOR"_s, u"HORÁRIO"_s, 60},
                        {u"F_NOM"_s, u"NOME"_s, 120},
                        {u"TERCO"_s, u"TERÇO"_s, 60}});
        define_campo_codigo(u"H_HOR"_s);
        define_tamanho_da_pagina(pagina);
    }
    QStringList anotadas;

protected:
    std::optional<db::Listagem> listagem_descrita() const override
    {
        db::Listagem l = do_dia();
        if (!linha_->vazio()) l.onde(u"H_LIN=?"_s, {linha_->text()});
        return l;
    }

private:
    TTextEdit* linha_;
};

QStringList chaves_da_grade(QTableView* grade)
{
    while (grade->model()->canFetchMore({})) grade->model()->fetchMore({});
    const QStringList linhas = driver::coluna(grade, 0), sentidos = driver::coluna(grade, 1),
                      horas = driver::coluna(grade, 2);
    QStringList chaves;
    for (int i = 0; i < linhas.size(); ++i) chaves << linhas[i] + u'|' + sentidos[i] + u'|' + horas[i];
    return chaves;
}
}  // namespace

class TstListagem : public TesteBanco {
    Q_OBJECT

    void prepara() override
    {
        db::Transaction tx;
        const QList<Partida> lista = partidas();
        for (int i = 0; i < lista.size(); ++i) {
            const Partida& p = lista[i];
            for (const QString& empresa : {u"001"_s, u"002"_s})
                fixture::insere(u"BILHORAR"_s, {{u"H_EMP"_s, empresa}, {u"H_DAT"_s, dia}, {u"H_TIP"_s, u"1"_s},
                                                {u"H_LIN"_s, p.linha}, {u"H_SEN"_s, p.sentido}, {u"H_HOR"_s, p.hora},
                                                {u"H_CAR"_s, p.carro}, {u"H_MOT"_s, motorista(i)}, {u"H_SE1"_s, p.servico}});
        }
        for (int i = 0; i < 5; ++i)
            if (const auto nome = lista[i].nome)
                fixture::insere(u"FREFUNCI"_s, {{u"F_EMP"_s, u"001"_s}, {u"F_COD"_s, motorista(i)}, {u"F_NOM"_s, *nome}});
        tx.commit();
    }

private slots:
    void cada_linha_uma_vez_e_em_ordem_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("pela chave") << 2 << u"HORÁRIO"_s;
        QTest::newRow("por nome repetido e vazio, na junção") << 3 << u"NOME"_s;
        QTest::newRow("por coluna calculada repetida e vazia") << 4 << u"TERÇO"_s;
    }

    void cada_linha_uma_vez_e_em_ordem()
    {
        QFETCH(int, coluna);
        QFETCH(QString, titulo);
        ConsultaDoDia f;
        driver::mostra(&f);
        f.ordena(coluna);
        QCOMPARE(f.consulta()->model()->rowCount(), pagina);
        QCOMPARE(chaves_da_grade(f.consulta()), esperadas(titulo));
    }

    void volta_pagina_a_pagina_do_fim_ao_inicio_data() { cada_linha_uma_vez_e_em_ordem_data(); }

    void volta_pagina_a_pagina_do_fim_ao_inicio()
    {
        QFETCH(QString, titulo);
        const db::Listagem l = do_dia();
        const QStringList ordem = l.ordem_do_titulo(titulo);
        QStringList lidas = le_paginas(l, ordem, pagina, db::Listagem::Sentido::Antes, chave_lida);
        std::reverse(lidas.begin(), lidas.end());
        QCOMPARE(lidas, esperadas(titulo));
    }

    // Each line and vehicle once, by vehicle: the key of a DISTINCT is the columns it lists.
    void distinta_pagina_pelas_colunas_listadas()
    {
        const db::Listagem l = db::Listagem()
                                   .distinta()
                                   .coluna(u"H_CAR"_s).coluna(u"H_LIN"_s)
                                   .de(u"BILHORAR"_s)
                                   .onde(u"H_EMP=?"_s, {u"001"_s})
                                   .chave({u"H_CAR"_s, u"H_LIN"_s});
        const QStringList lidas = le_paginas(l, {u"H_CAR"_s}, 3, db::Listagem::Sentido::Depois, [](const db::Query& q) {
            return q.text(u"H_CAR"_s) + u'|' + q.text(u"H_LIN"_s);
        });
        QStringList esperados;
        for (const Partida& p : partidas()) esperados << p.carro + u'|' + p.linha;
        esperados.sort();
        esperados.removeDuplicates();
        QCOMPARE(lidas, esperados);
    }

    void filtro_relista_na_saida_do_campo()
    {
        ConsultaDoDia f;
        driver::mostra(&f);
        QCOMPARE(chaves_da_grade(f.consulta()).size(), 23);
        driver::digita(driver::campo(&f, u"lin"_s), u"002"_s);
        QCOMPARE(chaves_da_grade(f.consulta()).size(), 8);
        QCOMPARE(driver::coluna(f.consulta(), 0), QStringList(8, u"002"_s));
        // The order of the title last clicked stays.
        f.ordena(3);
        driver::redigita(driver::campo(&f, u"lin"_s), QString());
        QCOMPARE(chaves_da_grade(f.consulta()), esperadas(u"NOME"_s));
    }

    // "SEN" has no order of its own: clicking it keeps the grid and the coloured title.
    void titulo_sem_ordem_nao_muda_a_grade()
    {
        ConsultaDoDia f;
        driver::mostra(&f);
        f.ordena(3);
        f.ordena(1);
        QCOMPARE(f.coluna_ordenada(), 3);
        QCOMPARE(chaves_da_grade(f.consulta()), esperadas(u"NOME"_s));
    }

    // The index a look-up pages by keeps its order, empty values first, on every server; other
    // indexes keep the server's own.
    void indices_da_consulta_na_ordem_da_consulta_data()
    {
        QTest::addColumn<int>("protocolo");
        QTest::addColumn<QString>("indice");
        QTest::addColumn<QString>("colunas");
        const auto pg = int(db::Protocol::PostgreSQL);
        QTest::newRow("postgresql, placa") << pg << u"IX_MANCARRO_PLACA"_s
                                           << u"(C_EMP,C_CON NULLS FIRST,C_PLA NULLS FIRST,C_COD)"_s;
        QTest::newRow("postgresql, outro índice") << pg << u"IX_BILHORAR_SERVICO"_s << u"(H_EMP,H_DAT,H_SE1)"_s;
        QTest::newRow("sqlite, placa") << int(db::Protocol::SQLite) << u"IX_MANCARRO_PLACA"_s
                                       << u"(C_EMP,C_CON,C_PLA,C_COD)"_s;
        QTest::newRow("firebird, placa") << int(db::Protocol::Firebird) << u"IX_MANCARRO_PLACA"_s
                                         << u"(C_EMP,C_CON,C_PLA,C_COD)"_s;
    }

    void indices_da_consulta_na_ordem_da_consulta()
    {
        QFETCH(int, protocolo);
        QFETCH(QString, indice);
        QFETCH(QString, colunas);
        const auto dialeto = db::Dialect::forProtocol(db::Protocol(protocolo));
        const QString tabela = indice.section(u'_', 1, 1);
        QStringList criacoes = db::createStatements(*db::tabela(tabela), *dialeto);
        criacoes = criacoes.filter(u"CREATE INDEX %1 "_s.arg(indice));
        QCOMPARE(criacoes, QStringList{u"CREATE INDEX %1 ON %2 %3"_s.arg(indice, tabela, colunas)});
    }

    void comando_do_menu_age_na_linha_atual()
    {
        ConsultaDoDia f;
        driver::mostra(&f);
        QTableView* grade = f.consulta();
        QCOMPARE(grade->contextMenuPolicy(), Qt::ActionsContextMenu);
        QAction* anota = grade->findChild<QAction*>(u"anota"_s);
        QVERIFY(anota && grade->actions().contains(anota));
        QCOMPARE(anota->text(), u"Anotar"_s);
        grade->selectRow(2);
        anota->trigger();
        QCOMPARE(f.anotadas, QStringList{driver::coluna(grade, 2).at(2)});

        // No row: nothing to act on.
        driver::digita(driver::campo(&f, u"lin"_s), u"999"_s);
        QCOMPARE(grade->model()->rowCount(), 0);
        anota->trigger();
        QCOMPARE(f.anotadas.size(), 1);
    }
};

BIL_DB_TEST_MAIN(TstListagem)
#include "tst_listagem.moc"
