// The boarding register as a user keys it and its report: the stored rows after each step, two
// ticket offices whose codes end in the same digits (000035, 001035) boarding the same vehicle,
// the states of "Alterar", a change that finds nothing, one transaction per write, a vehicle code
// too long for the register, and the report's CSV against its reference file.
#include "boarding/embarque.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/forms/form_cadastro.h"
#include "common/forms/form_consulta.h"
#include "common/forms/formularios.h"
#include "common/fields/tintedit.h"
#include "common/session.h"
#include "shell/inicio.h"
#include "shell/linha_de_comando.h"
#include "support/erro_padrao.h"
#include "support/fixtures.h"
#include "support/form_driver.h"
#include "support/referencia_csv.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace driver;

namespace {

// chave types this date as 02032026 and the expected rows show it as 02/03/2026, so changing it
// means changing those literals too.
const QDate dia(2026, 3, 2);

// The register's rows and their owners, a row each ("035|123|02/03/2026|07:30|000101|SETE LAGOAS|12").
QStringList linhas(const QString& sql)
{
    // Columns whose name ends in DATA are read as dates and written dd/MM/yyyy, so the expected
    // text does not depend on how the database hands a date over. The rest are taken as text by
    // position, in the order of the SELECT.
    db::Query q(sql);
    q.exec();
    QStringList r;
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.raw().record().count(); ++i) {
            const QString coluna = q.raw().record().fieldName(i);
            c << (coluna.endsWith(u"DATA"_s, Qt::CaseInsensitive) ? q.date(coluna).toString(u"dd/MM/yyyy"_s)
                                                                  : q.text(i));
        }
        r << c.join(u'|');
    }
    return r;
}
QStringList embarques()
{
    // EM_EMP holds the last three digits of the ticket office, 000035 becoming 035, and not the
    // company. The ORDER BY on the key makes the lists comparable whatever order the rows are
    // stored in.
    return linhas(
        u"SELECT EM_EMP, EM_CODCARRO, EM_DATA, EM_HORA, EM_CODFUNCI, EM_DESTINO, EM_QTD FROM BILEMBARQUE "
        u"ORDER BY EM_EMP, EM_CODCARRO, EM_DATA, EM_HORA"_s);
}
QStringList donos()
{
    // The same four key columns as the boarding, plus what they cannot tell: the company and the
    // full office code, as in 001|000035.
    return linhas(
        u"SELECT EA_EMP, EA_CODCARRO, EA_DATA, EA_HORA, EA_EMPRESA, EA_BIL FROM BILEMBAGENT "
        u"ORDER BY EA_EMP, EA_CODCARRO, EA_DATA, EA_HORA"_s);
}

}  // namespace

// Each test opens the form, keys into it through the helpers below and then compares three things:
// the messages shown, the state of the buttons and the rows in the two tables. form_ keeps the
// form alive from abre until cleanup.
class TstDigEmbarque : public TesteBanco {
    Q_OBJECT
    std::unique_ptr<QDialog> form_;
    std::unique_ptr<QTemporaryDir> pasta_;

    void prepara() override
    {
        // A new directory replaces the previous one, which is deleted with its files, so a report
        // left by an earlier test cannot be found by a later one.
        pasta_ = std::make_unique<QTemporaryDir>();
        fixture::insere(u"CTBEMPR2"_s, {{u"E_CO"_s, u"001"_s}, {u"E_NO"_s, u"VIAÇÃO SERRA AZUL LTDA"_s}});
        // The user the report helper signs in as. The helper gives the code in small letters,
        // while it is stored in capitals and padded with blanks.
        fixture::insere(u"USUARIOS"_s, {{u"U_COD"_s, u"ANA       "_s},
                                        {u"U_NOM"_s, u"ANA"_s},
                                        {u"U_SEN"_s, u"00000SENHA"_s},
                                        {u"U_LIB"_s, u"S"_s},
                                        {u"U_SI13"_s, QString(160, u'1')},
                                        {u"U_NUM"_s, 1}});
        const auto bilheteria = [](const QString& cod, const QString& des, const QString& tipo) {
            fixture::insere(u"BILAGENT"_s, {{u"A_COD"_s, cod}, {u"A_DES"_s, des}, {u"A_TIP"_s, tipo}});
        };
        // 000035 and 001035 both shorten to 035, which is the clash most tests are about. 000037
        // is the only office ending in 037, for the case where the digits alone are enough.
        bilheteria(u"000035"_s, u"RODOVIÁRIA DE ITABIRA"_s, u"B"_s);
        bilheteria(u"001035"_s, u"TERMINAL DE JOÃO MONLEVADE"_s, u"B"_s);
        bilheteria(u"000036"_s, u"AGÊNCIA CENTRO"_s, u"A"_s);
        bilheteria(u"000037"_s, u"RODOVIÁRIA DE NOVA ERA"_s, u"B"_s);
        const auto carro = [](const QString& emp, const QString& cod, const QString& placa) {
            fixture::insere(u"MANCARRO"_s,
                            {{u"C_EMP"_s, emp}, {u"C_COD"_s, cod}, {u"C_PLA"_s, placa}, {u"C_CON"_s, u"A"_s}});
        };
        // Vehicle 123 exists in companies 001 and 002 with different plates, so the plate shown on
        // the form tells which company's vehicle was found.
        carro(u"001"_s, u"123"_s, u"HBR1A07"_s);
        carro(u"001"_s, u"124"_s, u"GXK1B14"_s);
        carro(u"002"_s, u"123"_s, u"PUM2C21"_s);
        // Eight characters against the three the form's field takes; veiculoDaConsulta picks it to
        // provoke the refusal.
        carro(u"001"_s, u"12345678"_s, u"QNA1D28"_s);
        const auto motorista = [](const QString& emp, const QString& cod, const QString& nome) {
            fixture::insere(u"FREFUNCI"_s, {{u"F_EMP"_s, emp}, {u"F_COD"_s, cod}, {u"F_NOM"_s, nome}});
        };
        // Stored with six digits while the tests type 101, so the form has to complete the code to
        // 000101 before it finds the name.
        motorista(u"001"_s, u"000101"_s, u"ANTÔNIO MARCOS DA SILVA"_s);
        motorista(u"001"_s, u"000102"_s, u"JOÃO BATISTA FERREIRA"_s);
        motorista(u"002"_s, u"000201"_s, u"MARCOS VINÍCIUS ALMEIDA"_s);
        registra_formularios();
    }

    TFormCadastro* abre()
    {
        // reset destroys a form left from an earlier call. The casts below are unchecked and rely
        // on dig_embarque being a TFormCadastro.
        form_.reset(cria_formulario(u"dig_embarque"_s, nullptr));
        mostra(form_.get());
        return static_cast<TFormCadastro*>(form_.get());
    }
    TFormCadastro* cad() { return static_cast<TFormCadastro*>(form_.get()); }
    QString botoes()
    {
        // Three digits for Incluir, Excluir and Alterar, in that order: "100" for a key not stored
        // yet, "011" for one found in the register, "000" when nothing may be written.
        return QString::number(cad()->Incluir()->isEnabled()) + QString::number(cad()->Excluir()->isEnabled()) +
               QString::number(cad()->Alterar()->isEnabled());
    }
    void escolhe_bilheteria(const QString& codigo)
    {
        auto* bil = campo<QComboBox>(cad(), u"bil"_s);
        // Matched by its beginning, because the item's text is the code followed by the office's
        // name. QVERIFY on the next line leaves only this helper, so the test itself goes on after
        // a failure.
        const int i = bil->findText(codigo, Qt::MatchStartsWith);
        QVERIFY(i >= 0);
        bil->setFocus();
        // Setting the index by program does not emit activated, which Qt sends only for a choice
        // made by the user. A form listening to that signal would miss the change, hence the emit
        // below.
        bil->setCurrentIndex(i);
        emit bil->activated(i);  // the user's choice
    }
    // Types the boarding's key: date, time and vehicle.
    void chave(const QString& bilheteria, const QString& hora = u"0730"_s, const QString& carro = u"123"_s)
    {
        escolhe_bilheteria(bilheteria);
        redigita(campo(cad(), u"dteData"_s), u"02032026"_s);
        redigita(campo(cad(), u"hreHorario"_s), hora);
        // The vehicle is typed last and completes the key. The tests read the buttons right after
        // this call, so the form must have looked the boarding up by then.
        redigita(campo(cad(), u"txtVeiculo"_s), carro);
    }
    void dados(const QString& motorista, const QString& destino, const QString& quantidade)
    {
        redigita(campo(cad(), u"txtMotorista"_s), motorista);
        redigita(campo(cad(), u"edtDestino"_s), destino);
        redigita(campo(cad(), u"intQuantidade"_s), quantidade);
    }
    void inclui(const QString& bilheteria, const QString& motorista = u"101"_s, const QString& quantidade = u"12"_s)
    {
        // Checks nothing itself, so it serves accepted and refused inclusions alike. The message
        // stays in mensagens(), and a test that goes on from here clears it before comparing later
        // ones.
        chave(bilheteria);
        dados(motorista, u"SETE LAGOAS"_s, quantidade);
        cad()->Incluir()->click();
    }

    static void sem_dono(const QString& final, const QString& carro, const QString& hora)
    {
        // Writes the boarding alone, with no row in BILEMBAGENT. The first argument is the
        // three-digit ending and not the full office code, and ANTIGO and 99 make the row easy to
        // recognise if it turns up on the form or in a report.
        db::executa(
            u"INSERT INTO BILEMBARQUE (EM_EMP, EM_CODCARRO, EM_DATA, EM_HORA, EM_CODFUNCI, EM_DESTINO, EM_QTD) "
            u"VALUES (?,?,?,?,?,?,?)"_s,
            {final, carro, dia, hora, u"000101"_s, u"ANTIGO"_s, 99});
    }

    int relatorio(const QString& arquivo, const QStringList& campos)
    {
        // The report is asked for as on the command line, so the reading of the arguments is
        // tested along with it. Each item of campos becomes one --set, in the form name=value.
        QStringList args{u"bilheteria"_s, u"--report"_s,  u"rec_embarque"_s, u"--empresa"_s,
                         u"001"_s,        u"--usuario"_s, u"ana"_s};
        for (const QString& c : campos) args << u"--set"_s << c;
        // The file's suffix chooses the output option: embarque.csv adds --csv.
        args << u"--"_s + QFileInfo(arquivo).suffix() << arquivo;
        QString erro;
        const auto pedido = linha_de_comando::interpreta(args, &erro);
        // Arguments that cannot be read are a mistake in the test, so the program stops. QVERIFY
        // would not compile here, as it returns without a value from a function that must give an
        // int.
        if (!pedido) qFatal("%s", qPrintable(erro));
        return linha_de_comando::gera(*pedido, u"senha"_s);
    }

private slots:
    void cleanup()
    {
        // The form is destroyed before the base class cleans up, so nothing of it is still alive
        // at that point.
        form_.reset();
        TesteBanco::cleanup();
    }

    void incluiAlteraExcluiComAsLinhasGravadas()
    {
        // One form goes through the whole life of a boarding, with the same key typed three times:
        // not found, found and changed, found and deleted. The rows are compared after each write,
        // so a message of success alone does not pass.
        abre();
        QCOMPARE(botoes(), u"000"_s);
        chave(u"000035"_s);
        // The plate of company 001's vehicle 123; PUM2C21 here would mean the look-up had ignored
        // the company.
        QCOMPARE(campo<QLabel>(cad(), u"pnlVeiculo"_s)->text(), u"HBR1A07"_s);
        QCOMPARE(botoes(), u"100"_s);
        // Typed in small letters to show that the destination is stored in capitals.
        dados(u"101"_s, u"sete lagoas"_s, u"12"_s);
        QCOMPARE(campo<QLabel>(cad(), u"pnlMotorista"_s)->text(), u"ANTÔNIO MARCOS DA SILVA"_s);
        cad()->Incluir()->click();
        QCOMPARE(mensagens().texts(), QStringList{u"Registro incluído com sucesso!"_s});
        QCOMPARE(embarques(), QStringList{u"035|123|02/03/2026|07:30|000101|SETE LAGOAS|12"_s});
        QCOMPARE(donos(), QStringList{u"035|123|02/03/2026|07:30|001|000035"_s});
        // Cleared, the office still chosen.
        QVERIFY(campo<QComboBox>(cad(), u"bil"_s)->currentText().startsWith(u"000035  RODOVIÁRIA"_s));
        QCOMPARE(campo<QLineEdit>(cad(), u"txtVeiculo"_s)->text(), QString());
        // With the vehicle cleared the key is incomplete again, so no button may stay enabled.
        QCOMPARE(botoes(), u"000"_s);

        mensagens().clear();
        chave(u"000035"_s);
        // The key that gave 100 before now finds its row, and the fields below must be filled from
        // it without being typed.
        QCOMPARE(botoes(), u"011"_s);
        QCOMPARE(campo<QLineEdit>(cad(), u"txtMotorista"_s)->text(), u"000101"_s);
        QCOMPARE(campo<QLabel>(cad(), u"pnlMotorista"_s)->text(), u"ANTÔNIO MARCOS DA SILVA"_s);
        QCOMPARE(campo<QLineEdit>(cad(), u"edtDestino"_s)->text(), u"SETE LAGOAS"_s);
        // Only the quantity is retyped, from 12 to 15; the other columns must come out of the
        // change as they were.
        redigita(campo(cad(), u"intQuantidade"_s), u"15"_s);
        cad()->Alterar()->click();
        QCOMPARE(mensagens().texts(), QStringList{u"Registro atualizado com sucesso!"_s});
        QCOMPARE(embarques(), QStringList{u"035|123|02/03/2026|07:30|000101|SETE LAGOAS|15"_s});

        mensagens().clear();
        chave(u"000035"_s);
        cad()->Excluir()->click();
        QCOMPARE(mensagens().entries.size(), 2);  // the confirmation, then the outcome
        QCOMPARE(mensagens().last(), u"Registro excluído com sucesso!"_s);
        QCOMPARE(embarques(), QStringList());
        // The owner has to go with its boarding. A row left here would make the next inclusion of
        // the same key fail, as umaTransacaoPorGravacao shows.
        QCOMPARE(donos(), QStringList());
    }

    void bilheteriasDeMesmoFinalNaoSeMisturam_data()
    {
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("bilheteria");
        // Both cases end in the register key 035|123|02/03/2026|07:30: 001035 because it shares
        // the last digits, company 002 because the register does not hold the company. Only the
        // owner row tells them apart.
        QTest::newRow("outra bilheteria, mesmo final") << u"001"_s << u"001035"_s;
        QTest::newRow("outra empresa, mesma bilheteria") << u"002"_s << u"000035"_s;
    }
    void bilheteriasDeMesmoFinalNaoSeMisturam()
    {
        QFETCH(QString, empresa);
        QFETCH(QString, bilheteria);
        abre();
        inclui(u"000035"_s);
        const QStringList gravado = embarques();
        mensagens().clear();

        // The company is switched with the form already open, after company 001 has stored its
        // boarding, so the next key is judged for the new one.
        Session::current().cod_empresa = empresa;
        chave(bilheteria);
        const QString recusa = embarque::mensagem_de_outra({u"001"_s, u"000035"_s});
        // The expected text comes from the program's own function, so this makes sure that it
        // names the owning office and is not just equal to itself.
        QVERIFY(recusa.contains(u"000035"_s));
        QCOMPARE(mensagens().texts(), QStringList{recusa});
        // Nothing of the other office's boarding is shown, and nothing may be written.
        QCOMPARE(botoes(), u"000"_s);
        QCOMPARE(campo<QLineEdit>(cad(), u"txtMotorista"_s)->text(), QString());
        QCOMPARE(embarques(), gravado);
    }

    void bilheteriaQueChegaDepoisERecusada()
    {
        // The other office records the same vehicle, date and time after this one looked it up.
        abre();
        chave(u"001035"_s);
        QCOMPARE(botoes(), u"100"_s);
        dados(u"102"_s, u"ITABIRA"_s, u"4"_s);
        // The owner and the boarding go straight into the tables under the key the form has
        // already looked up. The form knows nothing of them and still offers Incluir.
        embarque::registra_dono({u"001"_s, u"000035"_s, u"123"_s, dia, u"07:30"_s});
        db::executa(
            u"INSERT INTO BILEMBARQUE (EM_EMP, EM_CODCARRO, EM_DATA, EM_HORA, EM_CODFUNCI, EM_DESTINO, EM_QTD) "
            u"VALUES (?,?,?,?,?,?,?)"_s,
            {u"035"_s, u"123"_s, dia, u"07:30"_s, u"000101"_s, u"SETE LAGOAS"_s, 12});
        // The look-up can no longer catch the clash, so the refusal has to come from the write
        // itself.
        cad()->Incluir()->click();
        QCOMPARE(mensagens().texts(), QStringList{embarque::mensagem_de_outra({u"001"_s, u"000035"_s})});
        // The other office's row stands as it was: nothing of driver 102, ITABIRA or quantity 4
        // may have reached it.
        QCOMPARE(embarques(), QStringList{u"035|123|02/03/2026|07:30|000101|SETE LAGOAS|12"_s});
        QCOMPARE(donos(), QStringList{u"035|123|02/03/2026|07:30|001|000035"_s});
    }

    void embarqueGravadoSemABilheteria_data()
    {
        QTest::addColumn<QString>("bilheteria");
        QTest::addColumn<QString>("botoes");
        QTest::addColumn<bool>("recusado");
        // 035 could belong to 000035 or to 001035, so the row is refused as uncertain. 037 fits
        // one office only, and there the row is opened for change.
        QTest::newRow("final de duas bilheterias") << u"000035"_s << u"000"_s << true;
        QTest::newRow("final só desta") << u"000037"_s << u"011"_s << false;
    }
    void embarqueGravadoSemABilheteria()
    {
        // A row written without its owner (by another module, or before owners were kept).
        QFETCH(QString, bilheteria);
        QFETCH(QString, botoes);
        QFETCH(bool, recusado);
        // The ending is worked out by the program's own function, so the row gets exactly the
        // digits the form will search for.
        sem_dono(embarque::codigo_no_registro(bilheteria), u"123"_s, u"07:30"_s);
        abre();
        chave(bilheteria);
        // this-> is needed because the fetched string of the same name hides the member function.
        QCOMPARE(this->botoes(), botoes);
        QCOMPARE(mensagens().texts(), recusado ? QStringList{embarque::mensagem_incerta(bilheteria)} : QStringList());
        // ANTIGO on the form shows that the row without an owner was really loaded, and that the
        // buttons are not merely enabled.
        if (!recusado) QCOMPARE(campo<QLineEdit>(cad(), u"edtDestino"_s)->text(), u"ANTIGO"_s);
    }

    void estadosDoAlterar_data()
    {
        // passos is a list of step names separated by commas, carried out from left to right by
        // the test below; esperado is the state of the buttons after the last one.
        QTest::addColumn<QString>("passos");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("nada digitado") << u""_s << u"000"_s;
        QTest::newRow("chave nova") << u"nova"_s << u"100"_s;
        QTest::newRow("chave gravada") << u"gravada"_s << u"011"_s;
        QTest::newRow("limpar depois de achar") << u"gravada,limpar"_s << u"000"_s;
        QTest::newRow("limpar depois de não achar") << u"nova,limpar"_s << u"000"_s;
        QTest::newRow("sem o horário") << u"sem_hora"_s << u"000"_s;
    }
    void estadosDoAlterar()
    {
        QFETCH(QString, passos);
        QFETCH(QString, esperado);
        abre();
        // One boarding is stored at 07:30 before the steps run, so "gravada" finds it, while
        // "nova" asks for 08:00, where there is none.
        inclui(u"000035"_s);
        mensagens().clear();
        // Skipping empty parts makes the empty string mean no steps at all, which is the untouched
        // form.
        for (const QString& passo : passos.split(u',', Qt::SkipEmptyParts)) {
            if (passo == u"nova") chave(u"000035"_s, u"0800"_s);
            if (passo == u"gravada") chave(u"000035"_s);
            // An empty time leaves the key incomplete: nothing may be looked up as if it were a
            // boarding, so all the buttons stay off.
            if (passo == u"sem_hora") chave(u"000035"_s, u""_s);
            if (passo == u"limpar") campo<QPushButton>(cad(), u"Limpar"_s)->click();
        }
        QCOMPARE(botoes(), esperado);
        // The inclusion's message was cleared before the steps, so this checks that moving between
        // the states is silent.
        QVERIFY(mensagens().texts().isEmpty());
    }

    void alteracaoQueNaoAchaNadaNaoDizSucesso()
    {
        abre();
        inclui(u"000035"_s);
        // Typed again so that the form holds the row as found and offers Alterar; after the
        // inclusion it had been cleared.
        chave(u"000035"_s);
        QCOMPARE(botoes(), u"011"_s);
        // Another workstation deletes it meanwhile.
        db::executa(u"DELETE FROM BILEMBARQUE"_s);
        mensagens().clear();
        redigita(campo(cad(), u"intQuantidade"_s), u"20"_s);
        cad()->Alterar()->click();
        // The change now meets no row. The database does not treat that as an error, so the form
        // has to notice it and say so instead of reporting success.
        QCOMPARE(mensagens().texts(), QStringList{db::mensagem_registro_alterado()});
        QCOMPARE(embarques(), QStringList());
        // What was typed stays for another try.
        QCOMPARE(campo<TIntEdit>(cad(), u"intQuantidade"_s)->Value(), 20);
    }

    void umaTransacaoPorGravacao()
    {
        // An owner row left without its boarding makes the second statement of the inclusion fail:
        // the first is rolled back with it.
        embarque::registra_dono({u"001"_s, u"000035"_s, u"123"_s, dia, u"07:30"_s});
        abre();
        inclui(u"000035"_s);
        // The boarding itself has a free key; the duplicate is in the owner table. Were the two
        // inserts separate, the boarding would stay behind with the message already shown.
        QCOMPARE(mensagens().texts(), QStringList{db::mensagem_chave_duplicada()});
        QCOMPARE(embarques(), QStringList());
        // The key still counts as new after the failure, so the inclusion can be tried again.
        QCOMPARE(botoes(), u"100"_s);
    }

    void recusaDoServidorNasPalavrasDoFormulario()
    {
        // A statement the server rejects: the form's own message, the server's words on the
        // standard error output, nothing stored.
        abre();
        chave(u"000035"_s);
        dados(u"101"_s, u"SETE LAGOAS"_s, u"12"_s);
        // Dropped only after the key was looked up, so the missing table is met by the write and
        // not by the look-up.
        db::executa(u"DROP TABLE BILEMBAGENT"_s);
        // The capture surrounds the click alone, so what it holds was printed by this inclusion.
        const QString servidor = erro_padrao_de([&] { cad()->Incluir()->click(); });
        QCOMPARE(mensagens().texts(), QStringList{u"Algum erro ocorreu ao tentar inserir na tabela."_s});
        QVERIFY2(servidor.contains(u"BILEMBAGENT"_s, Qt::CaseInsensitive), qPrintable(servidor));
        // The insert into BILEMBARQUE is good by itself; its absence shows that the failure on the
        // owner table undid it.
        QCOMPARE(embarques(), QStringList());
    }

    void camposObrigatorios_data()
    {
        QTest::addColumn<QString>("motorista");
        QTest::addColumn<QString>("quantidade");
        // Zero is treated as a quantity not filled in, with the same message as a missing driver.
        QTest::newRow("quantidade zero") << u"101"_s << u"0"_s;
        QTest::newRow("sem motorista") << u""_s << u"5"_s;
    }
    void camposObrigatorios()
    {
        QFETCH(QString, motorista);
        QFETCH(QString, quantidade);
        abre();
        // The key is complete and new in both cases, so the one field left empty or zero is the
        // reason for the refusal.
        inclui(u"000035"_s, motorista, quantidade);
        QCOMPARE(mensagens().texts(), QStringList{u"Preencha todos os campos!"_s});
        QCOMPARE(embarques(), QStringList());
    }

    void veiculoDaConsulta_data()
    {
        QTest::addColumn<QString>("escolhido");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("cabe") << u"124"_s << u"124"_s << QString();
        // An empty expected field means the code is refused whole: it must not be cut to 123,
        // which is a vehicle of this company too.
        QTest::newRow("longo demais") << u"12345678"_s << QString()
                                      << u"O código 12345678 tem mais de 3 caracteres e não cabe neste campo."_s;
    }
    void veiculoDaConsulta()
    {
        QFETCH(QString, escolhido);
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        abre();
        escolhe_bilheteria(u"000035"_s);
        // Qualified because the fetched string campo hides the helper of that name throughout this
        // function.
        redigita(driver::campo(cad(), u"dteData"_s), u"02032026"_s);
        redigita(driver::campo(cad(), u"hreHorario"_s), u"0730"_s);
        // Set up before the click, because the check after it expects the choice to have been made
        // already. The lambda double-clicks the row of the wanted code when the look-up opens.
        quando_abrir(u"con_carro"_s,
                     [escolhido](QDialog* d) { duplo_clique(driver::campo<QTableView>(d, u"consulta"_s), escolhido); });
        driver::campo<QToolButton>(cad(), u"btnVeiculo"_s)->click();
        QCOMPARE(driver::campo<QLineEdit>(cad(), u"txtVeiculo"_s)->text(), campo);
        QCOMPARE(mensagens().texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // A refused code leaves the field empty, so there is no plate and no complete key to
        // check.
        if (!campo.isEmpty()) {
            QCOMPARE(driver::campo<QLabel>(cad(), u"pnlVeiculo"_s)->text(), u"GXK1B14"_s);
            // A vehicle taken from the list must complete the key and start the same search as one
            // typed by hand.
            QCOMPARE(botoes(), u"100"_s);
        }
    }

    void relatorioDaBilheteria_data()
    {
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QString>("referencia");
        QTest::newRow("todos") << QStringList{u"bil=000035"_s} << u"rec_embarque.csv"_s;
        // Each of the next two cases gives one end of the driver range and leaves the other open.
        // With the rows written below, starting at 000102 leaves out driver 000101's boarding, and
        // ending at 000101 leaves out driver 000102's.
        QTest::newRow("motorista inicial")
            << QStringList{u"bil=000035"_s, u"txtMotorista1=000102"_s} << u"rec_embarque_motorista_inicial.csv"_s;
        QTest::newRow("motorista final") << QStringList{u"bil=000035"_s, u"txtMotorista2=000101"_s}
                                         << u"rec_embarque_motorista_final.csv"_s;
        QTest::newRow("outra bilheteria, mesmo final")
            << QStringList{u"bil=001035"_s, u"dteData1=01/03/2026"_s, u"dteData2=31/03/2026"_s}
            << u"rec_embarque_001035.csv"_s;
    }
    void relatorioDaBilheteria()
    {
        QFETCH(QStringList, campos);
        QFETCH(QString, referencia);
        // 000035: two boardings of company 001 and one of company 002's vehicle 123 (not listed);
        // 001035: one boarding of its own, at another time.
        const auto grava = [](const QString& empresa, const QString& bil, const QString& carro, const QDate& d,
                              const QString& hora, const QString& mot, const QString& destino, int qtd) {
            const embarque::Chave c{empresa, bil, carro, d, hora};
            QVariantList valores;
            // Only the values are used, not the column names, so the order given by
            // colunas_da_chave has to be the one of the first four columns in the INSERT.
            for (const auto& par : embarque::colunas_da_chave(c)) valores << par.second;
            valores << mot << destino << qtd;
            db::executa(
                u"INSERT INTO BILEMBARQUE (EM_EMP, EM_CODCARRO, EM_DATA, EM_HORA, EM_CODFUNCI, EM_DESTINO, "
                u"EM_QTD) VALUES (?,?,?,?,?,?,?)"_s,
                valores);
            // Uses the same key as the boarding, now with the company and the full office code,
            // which is what lets the report tell the offices apart.
            embarque::registra_dono(c);
        };
        grava(u"001"_s, u"000035"_s, u"123"_s, dia, u"07:30"_s, u"000101"_s, u"SETE LAGOAS"_s, 12);
        grava(u"001"_s, u"000035"_s, u"124"_s, dia.addDays(1), u"06:15"_s, u"000102"_s, u"ITABIRA"_s, 30);
        // At 09:00 and not 07:30, because the register key leaves the company out: the same time
        // would repeat 035|123|02/03/2026|07:30. The 11:00 of the next row avoids the same clash.
        grava(u"002"_s, u"000035"_s, u"123"_s, dia, u"09:00"_s, u"000201"_s, u"BETIM"_s, 7);
        grava(u"001"_s, u"001035"_s, u"123"_s, dia, u"11:00"_s, u"000102"_s, u"NOVA ERA"_s, 5);
        // Without its owner, in digits two offices end in: neither lists it.
        sem_dono(u"035"_s, u"124"_s, u"10:00"_s);
        const QString saida = pasta_->filePath(u"embarque.csv"_s);
        QCOMPARE(relatorio(saida, campos), 0);
        // The time of issue changes with every run, so it is replaced by a fixed mark before the
        // comparison with the reference file.
        const QByteArray obtido = referencia::com_marca_da_emissao(referencia::conteudo(saida));
        // Makes sure the mark was really put in, and shows the first 200 bytes of the report if it
        // was not.
        QVERIFY2(obtido.contains(referencia::marca_da_emissao), obtido.left(200).constData());
        // A name before :: is searched only among namespaces and types, so the local string
        // referencia does not hide the namespace; as an argument it is the string.
        referencia::compara(obtido, referencia::arquivo(referencia));
    }

    void relatorioSemBilheteriaNaoSai()
    {
        const QString saida = pasta_->filePath(u"embarque.csv"_s);
        // Dates alone are not enough: without bil= the run must end with a code other than 0.
        QVERIFY(relatorio(saida, {u"dteData1=01/03/2026"_s}) != 0);
        // No file may be left either, or an empty one could be taken for an office without
        // boardings.
        QVERIFY(!QFile::exists(saida));
    }
};

// The class with Q_OBJECT is declared in this source and not in a header, so its generated moc
// code has to be included here at the end, after the class.
BIL_DB_TEST_MAIN(TstDigEmbarque)
#include "tst_dig_embarque.moc"
