// Agency book ranges: the offices each user may choose (every one for the company's privileged
// users), inclusion confirmed and numbered per company above every stored code, also by two
// workstations at once, the refusals, and deletion by whoever works for the record's office.
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "common/fields/tdataedit.h"
#include "common/fields/tintedit.h"
#include "common/session.h"
#include "registry/ajustes_empresa.h"
#include "stock/talao_agencia.h"
#include "stock/u_dig_talao_agencia.h"
#include "support/estacao_processo.h"
#include "support/fixtures.h"
#include "support/form_driver.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace driver;

namespace {

// One record in its own transaction: "N <code>", "B" when told the lock message, "E <text>".
QString inclui_uma()
{
    try {
        db::Transaction tx;
        const qint64 codigo = talao_agencia::inclui(u"001"_s, {0, u"000001"_s, QDate(2026, 12, 10), 1, 50});
        tx.commit();
        return u"N %1"_s.arg(codigo);
    } catch (const db::DbError& e) {
        if (e.falha() == db::Falha::Bloqueio && e.text() == db::mensagem_bloqueio()) return u"B"_s;
        return u"E "_s + e.text();
    }
}

// The other workstation: "baixas <n>" includes n records.
int papel(const QStringList& papel, const std::function<void(const QString&)>& escreve)
{
    if (papel.value(0) != u"baixas") return 3;
    escreve(u"pronta"_s);
    for (int i = 0, n = papel.value(1).toInt(); i < n; ++i) escreve(inclui_uma());
    return 0;
}

// The stored records of company 001: code, office, date, first, last.
QList<QStringList> gravados()
{
    db::Query q(u"SELECT CODIGO, BILHETERIA, DATA, INICIANTE, ENCERRANTE FROM BILTALAO_AGENCIA WHERE EMPRESA=? "
                "ORDER BY CODIGO"_s);
    q.add(u"001"_s).exec();
    QList<QStringList> linhas;
    while (q.next())
        linhas << QStringList{q.text(u"CODIGO"_s), q.text(u"BILHETERIA"_s), q.date(u"DATA"_s).toString(Qt::ISODate),
                              q.text(u"INICIANTE"_s), q.text(u"ENCERRANTE"_s)};
    return linhas;
}

const QString rodoviaria = u"000001  RODOVIÁRIA DE BELO HORIZONTE"_s;
const QString terminal = u"000002  TERMINAL DE SETE LAGOAS"_s;

}  // namespace

class TstDigTalaoAgencia : public TesteBanco {
    Q_OBJECT

    std::unique_ptr<Tdig_TalaoAgencia> form;

    void prepara() override
    {
        const auto agente = [](const QString& codigo, const QString& nome, const QString& tipo, const QString& usuario) {
            fixture::insere(u"BILAGENT"_s, {{u"A_COD"_s, codigo}, {u"A_DES"_s, nome}, {u"A_TIP"_s, tipo},
                                            {u"P_USUARIO"_s, usuario}});
        };
        agente(u"000001"_s, u"RODOVIÁRIA DE BELO HORIZONTE"_s, u"B"_s, u"ANA       "_s);
        agente(u"000002"_s, u"TERMINAL DE SETE LAGOAS"_s, u"B"_s, u"RUI       "_s);
        agente(u"000101"_s, u"AGÊNCIA CONTAGEM"_s, u"A"_s, u"ANA       "_s);  // an agency: never listed
        db::Transaction tx;
        ajustes::grava(u"001"_s, ajustes::usuarios_privilegiados, u"ADMIN, GERENTE"_s);
        // Another company's codes do not count for this one.
        talao_agencia::inclui(u"002"_s, {0, u"000001"_s, QDate(2026, 12, 1), 1, 100});
        tx.commit();
        form.reset();
    }

    void abre_como(const QString& usuario)
    {
        Session::current().cod_usuario = usuario;
        form = std::make_unique<Tdig_TalaoAgencia>();
        mostra(form.get());
    }

    template <typename T = QWidget>
    T* campo(const QString& nome) { return driver::campo<T>(form.get(), nome); }

    QStringList itens()
    {
        QStringList t;
        auto* cbo = campo<QComboBox>(u"cboBilheteria"_s);
        for (int i = 0; i < cbo->count(); ++i) t << cbo->itemText(i);
        return t;
    }

private slots:
    void bilheterias_e_exclusao_por_usuario_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QStringList>("bilheterias");
        QTest::addColumn<bool>("exclui_da_000002");
        QTest::newRow("privilegiado no ajuste") << u"ADMIN"_s << QStringList{rodoviaria, terminal} << true;
        QTest::newRow("outro privilegiado") << u"gerente"_s << QStringList{rodoviaria, terminal} << true;
        QTest::newRow("usuário de uma bilheteria") << u"ANA"_s << QStringList{rodoviaria} << false;
        QTest::newRow("usuário de outra") << u"RUI"_s << QStringList{terminal} << true;
        QTest::newRow("de nenhuma") << u"ZECA"_s << QStringList() << false;
    }

    void bilheterias_e_exclusao_por_usuario()
    {
        QFETCH(QString, usuario);
        QFETCH(QStringList, bilheterias);
        QFETCH(bool, exclui_da_000002);
        {
            db::Transaction tx;
            talao_agencia::inclui(u"001"_s, {0, u"000002"_s, QDate(2026, 12, 2), 51, 100});
            tx.commit();
        }
        abre_como(usuario);
        QCOMPARE(itens(), bilheterias);
        digita(campo(u"intCodigo"_s), u"1"_s);
        QCOMPARE(campo<QLineEdit>(u"dteData"_s)->text(), u"02/12/2026"_s);
        QCOMPARE(campo<TIntEdit>(u"intEncerrante"_s)->Value(), 100);
        QCOMPARE(form->Excluir()->isEnabled(), exclui_da_000002);
        // A code that has no record: nothing of the one shown stays on the form.
        redigita(campo(u"intCodigo"_s), u"9"_s);
        QCOMPARE(campo<TDataEdit>(u"dteData"_s)->data(), QDate());
        QCOMPARE(campo<TIntEdit>(u"intEncerrante"_s)->Value(), 0);
        QVERIFY(!form->Incluir()->isEnabled() && !form->Excluir()->isEnabled());
        if (!exclui_da_000002) return;
        redigita(campo(u"intCodigo"_s), u"1"_s);
        mensagens().answer({false, true});
        form->ExcluirClick();
        QCOMPARE(gravados().size(), 1);
        form->ExcluirClick();
        QVERIFY(gravados().isEmpty());
    }

    void inclui_pelo_teclado_confirmado_e_numerado()
    {
        abre_como(u"ANA"_s);
        for (int vez = 1; vez <= 2; ++vez) {
            QCOMPARE(QApplication::focusWidget(), campo(u"intCodigo"_s));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // code 0: a new record
            QVERIFY(form->Incluir()->isEnabled());
            QCOMPARE(QApplication::focusWidget(), campo(u"dteData"_s));
            redigita(campo(u"dteData"_s), u"10/12/2026"_s);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // the office shown, the first
            redigita(campo(u"intIniciante"_s), QString::number(1000 * vez + 1));
            redigita(campo(u"intEncerrante"_s), QString::number(1000 * vez + 50));
            QCOMPARE(QApplication::focusWidget(), form->Incluir());
            if (vez == 1) {
                mensagens().answer({false});  // not confirmed: nothing stored, nothing cleared
                QTest::keyClick(form->Incluir(), Qt::Key_Return);
                QVERIFY(gravados().isEmpty());
                QCOMPARE(campo<TIntEdit>(u"intEncerrante"_s)->Value(), 1050);
            }
            mensagens().answer({true});
            QTest::keyClick(form->Incluir(), Qt::Key_Return);
            QCOMPARE(form->ultimo_codigo(), qint64(vez));
        }
        QCOMPARE(gravados(), (QList<QStringList>{{u"1"_s, u"000001"_s, u"2026-12-10"_s, u"1001"_s, u"1050"_s},
                                                 {u"2"_s, u"000001"_s, u"2026-12-10"_s, u"2001"_s, u"2050"_s}}));
        QCOMPARE(mensagens().texts().size(), 3);  // the three confirmations
    }

    void recusas_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("iniciante");
        QTest::addColumn<int>("encerrante");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem data") << u"ANA"_s << QString() << 1 << 50 << talao_agencia::mensagem_data;
        QTest::newRow("encerrante abaixo") << u"ANA"_s << u"10/12/2026"_s << 50 << 1 << talao_agencia::mensagem_faixa;
        QTest::newRow("sem bilheteria") << u"ZECA"_s << u"10/12/2026"_s << 1 << 50
                                        << talao_agencia::mensagem_bilheteria;
    }

    void recusas()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, data);
        QFETCH(int, iniciante);
        QFETCH(int, encerrante);
        QFETCH(QString, mensagem);
        abre_como(usuario);
        digita(campo(u"intCodigo"_s), u"0"_s);
        if (!data.isEmpty()) redigita(campo(u"dteData"_s), data);
        campo<TIntEdit>(u"intIniciante"_s)->setValue(iniciante);
        campo<TIntEdit>(u"intEncerrante"_s)->setValue(encerrante);
        mensagens().answer({true});
        form->IncluirClick();
        QCOMPARE(mensagens().texts(), QStringList{mensagem});
        QVERIFY(gravados().isEmpty());
        QCOMPARE(campo<TIntEdit>(u"intEncerrante"_s)->Value(), encerrante);  // kept for the correction
    }

    void duas_estacoes_nunca_repetem_o_codigo()
    {
        constexpr int por_estacao = 15;
        EstacaoProcesso outra(banco(), {u"baixas"_s, QString::number(por_estacao)});
        QCOMPARE(outra.proximaLinha(), u"pronta"_s);
        QStringList respostas;
        for (int i = 0; i < por_estacao; ++i) respostas << inclui_uma();
        respostas += outra.termina();
        QList<qint64> codigos;
        for (const QString& r : respostas) {
            if (r.startsWith(u"N ")) codigos << r.mid(2).toLongLong();
            // Only Firebird's snapshot transactions may end in the lock message instead.
            else QVERIFY2(r == u"B" && banco().protocol() == u"firebird", qPrintable(r));
        }
        std::sort(codigos.begin(), codigos.end());
        QVERIFY(!codigos.isEmpty());
        QCOMPARE(QSet<qint64>(codigos.begin(), codigos.end()).size(), codigos.size());
        QCOMPARE(gravados().size(), codigos.size());
        QCOMPARE(codigos.first(), qint64(1));
    }
};

BIL_DB_TEST_MAIN_ESTACAO(TstDigTalaoAgencia, papel)
#include "tst_dig_talao_agencia.moc"
