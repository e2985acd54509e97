// Requests for pre-printed forms: the rows the form stores as a user types them, the quantity sent
// counted with both ends of the range, the refusals, the employees of the logged-in company only,
// deletion, a database error that keeps what was typed, and the request sheet (preview, and the
// headless report command against a reference CSV).
#include "common/db/query.h"
#include "common/fields/tintedit.h"
#include "common/report/forms/janela_visualizacao.h"
#include "common/session.h"
#include "shell/inicio.h"
#include "shell/linha_de_comando.h"
#include "stock/requerimentos.h"
#include "stock/u_cad_requerimento.h"
#include "support/fixtures.h"
#include "support/form_driver.h"
#include "support/referencia_csv.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace driver;

namespace {

// The stored request, as text: quantity, sending date (empty when null), responsible, first, last, total.
QStringList gravado(const QString& data, const QString& solicitante)
{
    // A request is found by company, date and employee together; the company is fixed at 001, the
    // one these tests work in.
    db::Query q(u"SELECT R_QTD, R_ENV, R_RES, R_INI, R_FIN, R_TOT FROM BILREQUERIMENTO "
                "WHERE R_EMP=? AND R_DAT=? AND R_SOL=?"_s);
    q.add(u"001"_s).add(QDate::fromString(data, u"dd/MM/yyyy"_s)).add(solicitante).exec();
    // No row gives an empty list, which is what the refused cases compare with.
    if (!q.next()) return {};
    // The expected lists in the tests follow this order. The sending date is tested for null
    // first, so that a request not yet sent reads as an empty text.
    return {q.text(u"R_QTD"_s), q.isNull(u"R_ENV"_s) ? QString() : q.date(u"R_ENV"_s).toString(u"dd/MM/yyyy"_s),
            q.text(u"R_RES"_s), q.text(u"R_INI"_s), q.text(u"R_FIN"_s), q.text(u"R_TOT"_s)};
}

// Counts the whole table without a filter, so a row written under a wrong key would be noticed as
// well.
int requerimentos_gravados() { return db::valor_unico(u"SELECT COUNT(*) FROM BILREQUERIMENTO"_s).toInt(); }

}  // namespace

class TstCadRequerimento : public TesteBanco {
    Q_OBJECT

    std::unique_ptr<Tcad_requerimento> form;

    void prepara() override
    {
        Session::current().nome_empresa = u"VIAÇÃO SERRA AZUL LTDA"_s;
        fixture::insere(u"CTBEMPR2"_s, {{u"E_CO"_s, u"001"_s}, {u"E_NO"_s, u"VIAÇÃO SERRA AZUL LTDA"_s}});
        // Two employees belong to company 001, one to ask and one to answer for the request;
        // 000204 exists only in company 002 and serves the test that must not find it.
        for (const auto& [empresa, codigo, nome] :
             {std::tuple{u"001"_s, u"000105"_s, u"ANA PAULA OLIVEIRA"_s}, {u"001"_s, u"000108"_s, u"LUIZ CARVALHO"_s},
              {u"002"_s, u"000204"_s, u"FERNANDA LOPES"_s}})
            fixture::insere(u"FREFUNCI"_s, {{u"F_EMP"_s, empresa}, {u"F_COD"_s, codigo}, {u"F_NOM"_s, nome}});
        // The old form is destroyed before the new one is built; the assignment alone would build
        // the new one first and have both alive for a moment.
        form.reset();
        form = std::make_unique<Tcad_requerimento>();
        mostra(form.get());
    }

    // This member hides the function of the same name in driver, so the call inside is qualified;
    // without that it would look for the one-argument member itself.
    template <typename T = QWidget>
    T* campo(const QString& nome) { return driver::campo<T>(form.get(), nome); }

    // Types the whole request with Enter after each field; empty values are skipped with Enter.
    void digita_requerimento(const QStringList& valores)
    {
        // The names are in the order in which Enter walks through the form, and valores is matched
        // to them by position. The form must be shown with the focus on the date.
        const QStringList nomes{u"dat"_s, u"sol"_s, u"qtd"_s, u"ini"_s, u"fin"_s, u"env"_s, u"res"_s};
        for (int i = 0; i < nomes.size(); ++i) {
            QWidget* c = campo(nomes[i]);
            QCOMPARE(QApplication::focusWidget(), c);  // Enter walked here
            // value(i) gives an empty text beyond the end of the list, so a shorter list skips the
            // remaining fields just as empty texts do.
            if (valores.value(i).isEmpty()) QTest::keyClick(c, Qt::Key_Return);
            else redigita(c, valores[i]);
        }
    }

private slots:
    void initTestCase() { registra_formularios(); }

    void digitado_pelo_teclado_e_gravado()
    {
        // The date is typed once and then reached again with the Up key, so that both directions
        // of the keyboard walk are covered before the full request is entered.
        digita(campo(u"dat"_s), u"15/12/2026"_s);
        QCOMPARE(QApplication::focusWidget(), campo(u"sol"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);  // back to the date
        // The employees are typed as 105 and 108; the row is looked up and compared below as
        // 000105 and 000108.
        digita_requerimento({u"15/12/2026"_s, u"105"_s, u"100"_s, u"1"_s, u"100"_s, u"16/12/2026"_s, u"108"_s});
        QCOMPARE(campo<QLabel>(u"des_sol"_s)->text(), u"ANA PAULA OLIVEIRA"_s);
        QCOMPARE(campo<QLabel>(u"des_res"_s)->text(), u"LUIZ CARVALHO"_s);
        // Forms 1 to 100 are 100 - 1 + 1 = 100.
        QCOMPARE(campo<TIntEdit>(u"tot"_s)->Value(), 100);  // both ends of the range
        QVERIFY(!campo<QPushButton>(u"Alterar"_s)->isVisible());
        QCOMPARE(QApplication::focusWidget(), form->Incluir());
        // The answer to the confirmation is prepared before the key is pressed, because the
        // question comes up while the key is being handled.
        mensagens().answer({true});
        QTest::keyClick(form->Incluir(), Qt::Key_Return);
        QCOMPARE(mensagens().texts().size(), 1);  // the confirmation only
        QCOMPARE(gravado(u"15/12/2026"_s, u"000105"_s),
                 (QStringList{u"100"_s, u"16/12/2026"_s, u"000108"_s, u"1"_s, u"100"_s, u"100"_s}));
        QCOMPARE(QApplication::focusWidget(), campo(u"dat"_s));  // cleared for the next one

        // The same date and employee load the stored request: it is deleted, not included twice.
        redigita(campo(u"dat"_s), u"15/12/2026"_s);
        // Date and employee complete the key, and leaving this field loads the stored request.
        redigita(campo(u"sol"_s), u"000105"_s);
        QCOMPARE(campo<TIntEdit>(u"qtd"_s)->Value(), 100);
        QCOMPARE(campo<QLabel>(u"des_res"_s)->text(), u"LUIZ CARVALHO"_s);
        // With a stored request on the form, Incluir is off and Excluir is on, so the same key
        // cannot be entered a second time.
        QVERIFY(!form->Incluir()->isEnabled() && form->Excluir()->isEnabled());
        QVERIFY(campo<QPushButton>(u"imprimir"_s)->isEnabled());
        QVERIFY(!form->Alterar()->isEnabled());
        // The deletion is first declined, which must leave the row, and then confirmed.
        mensagens().answer({false});
        form->ExcluirClick();
        QCOMPARE(requerimentos_gravados(), 1);
        mensagens().answer({true});
        form->ExcluirClick();
        QCOMPARE(requerimentos_gravados(), 0);
        QVERIFY(!campo<QPushButton>(u"imprimir"_s)->isEnabled());
    }

    void quantidade_e_faixa_data()
    {
        QTest::addColumn<QString>("qtd");
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QStringList>("linha");
        const QString confere = requerimentos::mensagem_quantidade;
        // The column linha holds the row expected from gravado: quantity, sending date,
        // responsible, first, last and total. These cases leave date and responsible empty, hence
        // the two empty braces.
        QTest::newRow("1 a 100 são 100") << u"100"_s << u"1"_s << u"100"_s << QString()
                                         << QStringList{u"100"_s, {}, {}, u"1"_s, u"100"_s, u"100"_s};
        // The range gives 100 - 1 + 1 = 100 against 99 requested. A plain subtraction would give
        // 99 and wrongly accept it.
        QTest::newRow("1 a 100 não são 99") << u"99"_s << u"1"_s << u"100"_s << confere << QStringList();
        // Without a range nothing has been sent yet, so there is no total to compare; first, last
        // and total are stored as 0.
        QTest::newRow("sem envio, qualquer quantidade") << u"30"_s << u""_s << u""_s << QString()
                                                        << QStringList{u"30"_s, {}, {}, u"0"_s, u"0"_s, u"0"_s};
        // With no quantity requested the comparison does not apply either: 20 - 11 + 1 = 10 is
        // stored as the total beside a quantity of 0.
        QTest::newRow("envio sem quantidade pedida") << u""_s << u"11"_s << u"20"_s << QString()
                                                     << QStringList{u"0"_s, {}, {}, u"11"_s, u"20"_s, u"10"_s};
        // The quantity is left empty so that only the reversed range can cause the refusal.
        QTest::newRow("encerrante abaixo do iniciante") << u""_s << u"100"_s << u"50"_s << requerimentos::mensagem_faixa
                                                        << QStringList();
        // The smallest range, with both ends equal: 7 - 7 + 1 = 1.
        QTest::newRow("um só formulário") << u"1"_s << u"7"_s << u"7"_s << QString()
                                          << QStringList{u"1"_s, {}, {}, u"7"_s, u"7"_s, u"1"_s};
    }

    void quantidade_e_faixa()
    {
        QFETCH(QString, qtd);
        QFETCH(QString, ini);
        QFETCH(QString, fin);
        QFETCH(QString, mensagem);
        QFETCH(QStringList, linha);
        digita_requerimento({u"15/12/2026"_s, u"105"_s, qtd, ini, fin, {}, {}});
        // An answer is prepared for the refused cases too, so a request that wrongly reached the
        // confirmation would be stored and the comparison of the row would catch it.
        mensagens().answer({true});
        form->IncluirClick();
        QCOMPARE(gravado(u"15/12/2026"_s, u"000105"_s), linha);
        if (mensagem.isEmpty()) return;
        // The refusal is the only message, which means the check comes before the confirmation
        // question.
        QCOMPARE(mensagens().texts(), QStringList{mensagem});
        // Refused: what was typed stays for the correction.
        QCOMPARE(campo<TIntEdit>(u"fin"_s)->Value(), fin.toInt());
        QVERIFY(form->Incluir()->isEnabled());
    }

    void funcionario_de_outra_empresa_nao_encontrado()
    {
        // The fields after the employee are quantity, sending date, responsible, first, last and
        // total; the empty braces stand for a request not yet sent.
        requerimentos::inclui(u"001"_s, {QDate(2026, 12, 15), u"000105"_s, 10, {}, {}, 0, 0, 0});
        digita(campo(u"dat"_s), u"15/12/2026"_s);
        digita(campo(u"sol"_s), u"000105"_s);
        // The stored request is loaded first on purpose: the buttons are on, and the failed
        // look-up below has to turn them off. Otherwise Excluir would act on a request that is no
        // longer on the form.
        QVERIFY(form->Excluir()->isEnabled());
        redigita(campo(u"sol"_s), u"000204"_s);
        QCOMPARE(mensagens().texts(), QStringList{u"Matrícula não encontrada"_s});
        QVERIFY(campo<QLineEdit>(u"sol"_s)->text().trimmed().isEmpty());
        QVERIFY(campo<QLabel>(u"des_sol"_s)->text().isEmpty());
        // Nothing may be done on the request shown before.
        QVERIFY(!form->Incluir()->isEnabled() && !form->Excluir()->isEnabled());
        QVERIFY(!campo<QPushButton>(u"imprimir"_s)->isEnabled());
    }

    void erro_do_banco_mantem_o_digitado()
    {
        // When the employee was typed this request did not exist, so the form is ready to include
        // it. The row written next takes its key, and the inclusion is then refused by the
        // database, not by a check of the form.
        digita_requerimento({u"15/12/2026"_s, u"105"_s, u"50"_s, u"1"_s, u"50"_s, {}, {}});
        // Another workstation stores the same request meanwhile.
        requerimentos::inclui(u"001"_s, {QDate(2026, 12, 15), u"000105"_s, 10, {}, {}, 0, 0, 0});
        mensagens().answer({true});
        form->IncluirClick();
        QCOMPARE(mensagens().texts().size(), 2);  // the confirmation, then the failure
        // The quantity is the 10 of the other station, not the 50 typed here: the failed inclusion
        // did not overwrite the row.
        QCOMPARE(gravado(u"15/12/2026"_s, u"000105"_s).value(0), u"10"_s);
        QCOMPARE(campo<TIntEdit>(u"qtd"_s)->Value(), 50);
        QCOMPARE(campo<TIntEdit>(u"fin"_s)->Value(), 50);
        QCOMPARE(campo<QLineEdit>(u"sol"_s)->text(), u"000105"_s);
    }

    void folha_na_visualizacao_e_no_comando_de_relatorio()
    {
        // A complete request, with sending date and responsible, so that each of the texts looked
        // for on the sheet has something to come from.
        requerimentos::inclui(u"001"_s, {QDate(2026, 12, 15), u"000105"_s, 100, QDate(2026, 12, 16), u"000108"_s, 1,
                                         100, 100});
        redigita(campo(u"dat"_s), u"15/12/2026"_s);
        redigita(campo(u"sol"_s), u"105"_s);
        QStringList textos;
        // The texts are copied out while the preview is open, and it is then closed so that the
        // click below can return. The handler has to be set before that click.
        quando_abrir(u"visualizacao"_s, [&](QDialog* d) {
            textos = static_cast<JanelaVisualizacao*>(d)->documento().paginas.value(0).textos_em_ordem();
            d->reject();
        });
        campo<QPushButton>(u"imprimir"_s)->click();
        for (const QString& t : {u"REQUERIMENTO DE PRE-IMPRESSO"_s, u"000105  ANA PAULA OLIVEIRA"_s,
                                 u"000108  LUIZ CARVALHO"_s, u"16/12/2026"_s, u"Assinatura do solicitante"_s})
            QVERIFY2(textos.contains(t), qPrintable(t));

        // The same sheet without windows, as the report command writes it.
        // The sheet is reached with the right of the registry form's command, the 26th.
        QString sem_requerimento(160, u'1');
        // Index 25 is the 26th position, counting from zero. RUI has all the other rights, so his
        // refusal can come from this one alone.
        sem_requerimento[25] = u'0';
        for (const auto& [usuario, acessos] : {std::pair{u"ANA       "_s, QString(160, u'1')}, {u"RUI       "_s, sem_requerimento}})
            fixture::insere(u"USUARIOS"_s, {{u"U_COD"_s, usuario}, {u"U_NOM"_s, usuario.trimmed()},
                                            {u"U_SEN"_s, u"00000SENHA"_s}, {u"U_LIB"_s, u"S"_s}, {u"U_SI13"_s, acessos},
                                            {u"U_NUM"_s, 1}});
        QTemporaryDir pasta;
        const QString saida = pasta.filePath(u"requerimento.csv"_s);
        // Runs the report command inside this process: the arguments are interpreted as if typed,
        // with the program name first, and each --set fills one field of the request. Arguments
        // that do not parse end the test program with the reason, since no result could be
        // compared.
        const auto comando = [&](const QString& usuario) {
            const QStringList args{u"bilheteria"_s, u"--report"_s, u"qr_requerimento"_s, u"--empresa"_s, u"001"_s,
                                   u"--usuario"_s, usuario, u"--set"_s, u"dat=15/12/2026"_s, u"--set"_s,
                                   u"sol=105"_s, u"--csv"_s, saida};
            QString erro;
            const auto pedido = linha_de_comando::interpreta(args, &erro);
            if (!pedido) qFatal("%s", qPrintable(erro));
            // The password is typed as senha and matches the stored 00000SENHA: upper case, filled
            // with zeros to ten characters.
            return linha_de_comando::gera(*pedido, u"senha"_s);
        };
        // The refused user goes first: after ANA's run the file would exist, and its absence could
        // no longer show that a refusal writes nothing.
        QCOMPARE(comando(u"rui"_s), linha_de_comando::acesso_negado);
        QVERIFY(!QFile::exists(saida));
        QCOMPARE(comando(u"ana"_s), 0);
        const QByteArray obtido = referencia::com_marca_da_emissao(referencia::conteudo(saida));
        referencia::compara(obtido, referencia::arquivo(u"qr_requerimento.csv"_s));
    }
};

BIL_DB_TEST_MAIN(TstCadRequerimento)
#include "tst_cad_requerimento.moc"
