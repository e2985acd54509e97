// The company's parameter row: inclusion and change by column, the locks text, the series kept
// when it is no longer listed, the account checks, and the mail password kept protected.
#include "common/cofre.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/fields/tintedit.h"
#include "common/session.h"
#include "registry/ajustes_empresa.h"
#include "trips/parametros.h"
#include "trips/u_cad_parametros.h"
#include "support/form_driver.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace driver;

namespace {
// Reads back from BILPARAM what the form wrote. The column name is spliced into the statement,
// since a placeholder can stand only for a value, so pass literal names. The company is fixed at
// 001, the one the tests work with.
QString coluna(const QString& nome)
{
    // Everything is compared as trimmed text: the port 995 reads as "995", and padding blanks make
    // no difference.
    return db::valor_unico(u"SELECT %1 FROM BILPARAM WHERE P_EMP=?"_s.arg(nome), {u"001"_s}).toString().trimmed();
}

// A field of the form with its page shown, so that the user can type in it.
QWidget* visivel(QWidget* f, const QString& nome)
{
    // The lookup works on a hidden page too; bringing the page forward is what lets the simulated
    // keys reach the field.
    auto* w = driver::campo(f, nome);
    auto* paginas = driver::campo<QTabWidget>(f, u"paginas"_s);
    // isAncestorOf looks through every level of nesting, so a field inside a group box still finds
    // its page. A field outside the pages leaves the current one as it is.
    for (int i = 0; i < paginas->count(); ++i)
        if (paginas->widget(i)->isAncestorOf(w)) paginas->setCurrentIndex(i);
    return w;
}

// Puts a row for company 001 straight into the table, so that the form opens on a change instead
// of an inclusion. The series is not checked here, which lets a test store one that BILTALAO
// lacks. The password goes in exactly as given, without protection; the callers leave it empty.
void linha_guardada(const QString& serie, const QString& senha = {})
{
    db::Insercao p(parametros::tabela);
    p.set(u"P_EMP"_s, u"001"_s).set(u"P_D01"_s, u"S"_s).set(u"P_D07"_s, u"S"_s).set(u"P_RES"_s, u"000101"_s);
    p.set(u"P_OP1"_s, u"N"_s).set(u"P_OP3"_s, u"N"_s).set(u"P_SER_A"_s, serie).set(u"P_REC1"_s, u"1100"_s);
    p.set(u"P_DES1"_s, u"1101"_s).set(u"E_SER1"_s, u"smtp.exemplo.com"_s).set(u"E_PORTA1"_s, 587);
    // Each position of P_BLOQ belongs to the lock box of that number: the S in positions 3 and 12
    // comes back as b3 and b12 checked, and b1 stays clear.
    p.set(u"E_SER4"_s, senha).set(u"C_MSG8"_s, u"Última linha"_s).set(u"P_BLOQ"_s, u"NNSNNNNNNNNSNNNNNNNN"_s);
    p.insere();
}
}

// Each test drives the form through its widgets, presses Alterar and then reads the table, so both
// directions between row and fields are covered. A save that goes through closes the form, so a
// test that wants to see the stored values again builds a new one. The tests count on finding no
// BILPARAM row at the start and insert one themselves when they need it.
class TstCadParametros : public TesteBanco {
    Q_OBJECT

    QTemporaryDir pasta_;

protected:
    // Supplies what the form looks up: two series, three accounts and one employee. The parameter
    // row is left out on purpose, because its absence is what the inclusion tests need.
    void prepara() override
    {
        // Only the path is set here; the key file appears when a password is first protected. The
        // directory belongs to the test object, so a key made by one test is still there for the
        // next.
        Session::current().chave_cofre = pasta_.filePath(u"bilheteria.key"_s);
        for (const char* s : {"01", "02"})
            db::insere(u"BILTALAO"_s, {{u"T_COD"_s, s}, {u"T_DES"_s, u"SÉRIE"_s}, {u"T_QTD"_s, 50}});
        // 1100 groups accounts; 1101 moves the bank balance; 1102 does not.
        for (const auto& [conta, saldo] : {std::pair{"1100", "1"}, {"1101", "0"}, {"1102", "1"}})
            db::insere(u"CPGCONTA"_s, {{u"C_EM"_s, u"001"_s}, {u"C_CO"_s, conta}, {u"C_DE"_s, u"CONTA"_s}, {u"C_SN"_s, saldo}});
        // The code is stored with six digits, while the tests type 101 and expect the form to
        // complete it.
        db::insere(u"FREFUNCI"_s, {{u"F_EMP"_s, u"001"_s}, {u"F_COD"_s, u"000101"_s}, {u"F_NOM"_s, u"ANA PAULA OLIVEIRA"_s}});
    }

private slots:
    // With no row the form offers an inclusion that starts from defaults: op3 checked and the
    // first series chosen. What is typed must then arrive in a new row.
    void sem_linha_inclui_com_os_bloqueios()
    {
        Tcad_parametros f;
        mostra(&f);
        QCOMPARE(f.Alterar()->text(), u"&Incluir"_s);
        QVERIFY(campo<QCheckBox>(&f, u"op3"_s)->isChecked());
        QCOMPARE(campo<QComboBox>(&f, u"ser_a"_s)->currentText(), u"01"_s);
        campo<QCheckBox>(&f, u"d05"_s)->setChecked(true);
        // Boxes b2 and b12 set positions 2 and 12 of the locks text, which gives NS, nine N, S and
        // eight N: 20 characters in all.
        campo<QCheckBox>(&f, u"b2"_s)->setChecked(true);
        campo<QCheckBox>(&f, u"b12"_s)->setChecked(true);
        // 101 becomes 000101 before the lookup; the label proves the employee was found, and the
        // check on P_RES that the completed code is what gets stored.
        digita(visivel(&f, u"res"_s), u"101"_s);
        QCOMPARE(campo<QLabel>(&f, u"des_res"_s)->text(), u"ANA PAULA OLIVEIRA"_s);
        digita(visivel(&f, u"des8"_s), u"1101"_s);
        digita(visivel(&f, u"porta2"_s), u"995"_s);
        digita(visivel(&f, u"end_email"_s), u"contato@exemplo.com"_s);
        f.Alterar()->click();
        // No message at all also means no question about a new key: the password was left empty,
        // so there was nothing to protect.
        QCOMPARE(mensagens().texts(), QStringList());
        QVERIFY(!f.isVisible());
        QCOMPARE(coluna(u"P_BLOQ"_s), u"NSNNNNNNNNNSNNNNNNNN"_s);
        // Read in the order D05, D01, OP3: the box checked here, one left clear, and the default
        // that came checked.
        QCOMPARE(coluna(u"P_D05"_s) + coluna(u"P_D01"_s) + coluna(u"P_OP3"_s), u"SNS"_s);
        QCOMPARE(coluna(u"P_RES"_s), u"000101"_s);
        QCOMPARE(coluna(u"P_SER_A"_s), u"01"_s);
        QCOMPARE(coluna(u"P_DES8"_s), u"1101"_s);
        QCOMPARE(coluna(u"E_PORTA2"_s), u"995"_s);
        QCOMPARE(coluna(u"E_MAIL"_s), u"contato@exemplo.com"_s);
        // An untouched password on inclusion leaves the column empty, not a protected form of an
        // empty text.
        QCOMPARE(coluna(u"E_SER4"_s), QString());
    }

    // First every kind of field must show the stored row, then a save must write the altered
    // columns and no others.
    void linha_guardada_volta_e_muda_so_o_alterado()
    {
        linha_guardada(u"02"_s);
        Tcad_parametros f;
        mostra(&f);
        QCOMPARE(f.Alterar()->text(), u"&Alterar"_s);
        // linha_guardada sets P_D01 and says nothing of P_D02, so this also covers a column left
        // out of the insert.
        QVERIFY(campo<QCheckBox>(&f, u"d01"_s)->isChecked() && !campo<QCheckBox>(&f, u"d02"_s)->isChecked());
        QVERIFY(!campo<QCheckBox>(&f, u"op3"_s)->isChecked());
        QCOMPARE(campo<QLabel>(&f, u"des_res"_s)->text(), u"ANA PAULA OLIVEIRA"_s);
        QCOMPARE(campo<QComboBox>(&f, u"ser_a"_s)->currentText(), u"02"_s);
        QCOMPARE(campo<QLineEdit>(&f, u"rec1"_s)->text(), u"1100"_s);
        QCOMPARE(campo<TIntEdit>(&f, u"porta1"_s)->Value(), 587);
        QCOMPARE(campo<QLineEdit>(&f, u"msg8"_s)->text(), u"Última linha"_s);
        QVERIFY(campo<QCheckBox>(&f, u"b3"_s)->isChecked() && campo<QCheckBox>(&f, u"b12"_s)->isChecked());
        QVERIFY(!campo<QCheckBox>(&f, u"b1"_s)->isChecked());

        // Another workstation changes the locks meanwhile; this one changes the mail server only.
        db::executa(u"UPDATE BILPARAM SET P_BLOQ='SNNNNNNNNNNNNNNNNNNN'"_s);
        redigita(visivel(&f, u"ser1"_s), u"smtp.novo.com"_s);
        campo<QCheckBox>(&f, u"d02"_s)->setChecked(true);
        f.Alterar()->click();
        QVERIFY(!f.isVisible());
        QCOMPARE(coluna(u"E_SER1"_s), u"smtp.novo.com"_s);
        QCOMPARE(coluna(u"P_D02"_s), u"S"_s);
        // The form still holds the locks as it read them, with b3 and b12 checked. Had the save
        // written the whole row, that old text would have replaced the value set by the other
        // workstation.
        QCOMPARE(coluna(u"P_BLOQ"_s), u"SNNNNNNNNNNNNNNNNNNN"_s);
        QCOMPARE(coluna(u"P_REC1"_s), u"1100"_s);
    }

    // Who sees which ticket office: read with the company's row, written with it, only what changed;
    // another company's settings untouched.
    void ajustes_de_acesso_gravados_e_relidos_data()
    {
        // The settings have to be written on both paths, with the inclusion of the row and with
        // its change.
        QTest::addColumn<bool>("com_linha");
        QTest::newRow("parâmetros novos") << false;
        QTest::newRow("parâmetros guardados") << true;
    }

    // The settings are kept by company and name, and the form's fields carry the same names, so
    // the constants of ajustes serve to find the widgets too.
    void ajustes_de_acesso_gravados_e_relidos()
    {
        QFETCH(bool, com_linha);
        if (com_linha) linha_guardada(u"01"_s);
        ajustes::grava(u"001"_s, ajustes::usuarios_restritos, u"CAIXA1"_s);
        // This value of company 002 must neither show in the form opened for 001 nor be altered by
        // its save.
        ajustes::grava(u"002"_s, ajustes::usuarios_privilegiados, u"OUTRA"_s);
        {
            Tcad_parametros f;
            mostra(&f);
            QCOMPARE(campo<QLineEdit>(&f, ajustes::usuarios_restritos)->text(), u"CAIXA1"_s);
            QCOMPARE(campo<QLineEdit>(&f, ajustes::usuarios_privilegiados)->text(), QString());
            redigita(visivel(&f, ajustes::usuarios_privilegiados), u"ADMIN,GERENTE"_s);
            redigita(visivel(&f, ajustes::bilheterias_restritas), u"000001,000002,000035"_s);
            redigita(visivel(&f, ajustes::usuarios_sem_bloqueio), u"ADMIN"_s);
            // Another workstation changes a setting this one did not touch.
            ajustes::grava(u"001"_s, ajustes::usuarios_restritos, u"CAIXA2"_s);
            f.Alterar()->click();
            QCOMPARE(mensagens().texts(), QStringList());
            QVERIFY(!f.isVisible());
        }
        // The typed text is checked in three ways: split at the commas, searched for one item, and
        // as it was typed.
        QCOMPARE(ajustes::lista(u"001"_s, ajustes::usuarios_privilegiados), (QStringList{u"ADMIN"_s, u"GERENTE"_s}));
        QVERIFY(ajustes::contem(u"001"_s, ajustes::bilheterias_restritas, u"000035"_s));
        QCOMPARE(ajustes::valor(u"001"_s, ajustes::usuarios_sem_bloqueio), u"ADMIN"_s);
        // The form was showing CAIXA1 when it saved; CAIXA2 survives because an untouched setting
        // is not written back.
        QCOMPARE(ajustes::valor(u"001"_s, ajustes::usuarios_restritos), u"CAIXA2"_s);
        QCOMPARE(ajustes::valor(u"002"_s, ajustes::usuarios_privilegiados), u"OUTRA"_s);
        // Holds in both data rows: when there was no parameter row, the same click included it
        // along with the settings.
        QCOMPARE(coluna(u"P_EMP"_s), u"001"_s);

        Tcad_parametros f;
        mostra(&f);
        QCOMPARE(campo<QLineEdit>(&f, ajustes::usuarios_privilegiados)->text(), u"ADMIN,GERENTE"_s);
        QCOMPARE(campo<QLineEdit>(&f, ajustes::bilheterias_restritas)->text(), u"000001,000002,000035"_s);
    }

    // A series removed since it was chosen stays the stored one unless the user picks another.
    void serie_que_nao_existe_mais_e_mantida()
    {
        // prepara creates series 01 and 02, so 09 stands for one that has since been removed.
        linha_guardada(u"09"_s);
        {
            Tcad_parametros f;
            mostra(&f);
            QCOMPARE(campo<QComboBox>(&f, u"ser_a"_s)->currentText(), u"09"_s);
            // The change to another field makes the save write something while the series stays
            // untouched.
            redigita(visivel(&f, u"ser2"_s), u"conta@exemplo.com"_s);
            f.Alterar()->click();
        }
        QCOMPARE(coluna(u"P_SER_A"_s), u"09"_s);
        Tcad_parametros f;
        mostra(&f);
        // Now the user makes a choice, so the listed series must replace the one that was kept.
        campo<QComboBox>(&f, u"ser_a"_s)->setCurrentText(u"02"_s);
        f.Alterar()->click();
        QCOMPARE(coluna(u"P_SER_A"_s), u"02"_s);
    }

    // An empty message means that the account is accepted. The pairs of rows type the same account
    // as expense and as revenue, since revenue takes the accounts that expense refuses.
    void contas_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        // 1100 does not move the bank balance either, so the text expected here also fixes which
        // of the two checks speaks first.
        QTest::newRow("agrupadora em despesa") << u"des1"_s << u"1100"_s << u"Atenção !  Conta não permite lançamentos"_s;
        QTest::newRow("agrupadora em receita") << u"rec1"_s << u"1100"_s << QString();
        QTest::newRow("sem saldo bancário em despesa") << u"des2"_s << u"1102"_s
                                                        << u"Atenção !  Conta não atualiza Saldo Bancário"_s;
        QTest::newRow("sem saldo bancário em receita") << u"rec4"_s << u"1102"_s << QString();
        QTest::newRow("despesa completa com zeros") << u"des8"_s << u"1101"_s << QString();
        QTest::newRow("inexistente") << u"rec2"_s << u"99"_s << u"Atenção !  Conta não encontrada"_s;
        // The account does exist, but under company 002; a lookup by code alone would find it.
        QTest::newRow("de outra empresa") << u"des3"_s << u"2001"_s << u"Atenção !  Conta não encontrada"_s;
    }

    void contas()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        db::insere(u"CPGCONTA"_s, {{u"C_EM"_s, u"002"_s}, {u"C_CO"_s, u"2001"_s}, {u"C_DE"_s, u"OUTRA"_s}, {u"C_SN"_s, u"0"_s}});
        Tcad_parametros f;
        mostra(&f);
        auto* conta = qobject_cast<QLineEdit*>(visivel(&f, campo));
        digita(conta, digitado);
        QCOMPARE(mensagens().last(), mensagem);
        // A refused account is cleared from the field, so it cannot be saved by mistake; an
        // accepted one stays as typed.
        QCOMPARE(conta->text(), mensagem.isEmpty() ? digitado : QString());
    }

    // An employee code that is not found is treated like a refused account: a message, then an
    // empty field.
    void responsavel_desconhecido()
    {
        Tcad_parametros f;
        mostra(&f);
        auto* res = qobject_cast<QLineEdit*>(visivel(&f, u"res"_s));
        digita(res, u"999"_s);
        QCOMPARE(mensagens().last(), u"Responsável não encontrado !"_s);
        QVERIFY(res->text().isEmpty());
    }

    // The password is stored protected, shown as a marker, kept while untouched, replaced when typed.
    void senha_do_email_protegida()
    {
        // Any 20 characters (4 UTF-8 bytes at most each) fit the column once protected.
        int largura = 0;
        // The width comes from the schema itself. Should the column disappear from it, largura
        // stays 0 and the check fails.
        for (const db::ColumnDef& c : db::tabela(u"BILPARAM"_s)->columns)
            if (c.name == u"E_SER4"_s) largura = c.length;
        QVERIFY(Cofre::comprimento_protegido(4 * 20) <= largura);
        {
            Tcad_parametros f;
            mostra(&f);
            digita(visivel(&f, u"ser4"_s), u"Segredo#1"_s);
            f.Alterar()->click();
        }
        // The raw column is kept so that the next save can be compared with it.
        const QString guardada = coluna(u"E_SER4"_s);
        QVERIFY(Cofre::protegido(guardada));
        QVERIFY(!guardada.contains(u"Segredo"_s));
        QCOMPARE(parametros::cofre().revela(guardada), std::optional<QString>(u"Segredo#1"_s));
        {
            Tcad_parametros f;
            mostra(&f);
            QCOMPARE(campo<QLineEdit>(&f, u"ser4"_s)->text(), Tcad_parametros::marcador_senha);
            redigita(visivel(&f, u"ser3"_s), u"usuario"_s);
            f.Alterar()->click();
        }
        // Comparing the stored text itself shows that the marker on screen was not taken for a new
        // password when another mail field was saved.
        QCOMPARE(coluna(u"E_SER4"_s), guardada);
        QCOMPARE(coluna(u"E_SER3"_s), u"usuario"_s);
        {
            Tcad_parametros f;
            mostra(&f);
            // Typing over the marker must replace it whole; the revealed password is "outra", with
            // nothing of the marker in it.
            redigita(visivel(&f, u"ser4"_s), u"outra"_s);
            f.Alterar()->click();
        }
        QCOMPARE(parametros::cofre().revela(coluna(u"E_SER4"_s)), std::optional<QString>(u"outra"_s));
    }

    // On a workstation without the key file the user is told, before a key is made, that the other
    // workstations will not read the password: Cancel writes neither the key nor the password, OK
    // both; with the key there nothing is asked.
    void senha_do_email_sem_chave_pergunta_antes()
    {
        // A file name of its own, because bilheteria.key may already have been made by an earlier
        // test and then nothing would be asked.
        const QString chave = pasta_.filePath(u"estacao-nova.key"_s);
        Session::current().chave_cofre = chave;
        const QString pergunta = Cofre(chave).aviso_de_chave_nova() + u"\nVocê confirma ?"_s;
        linha_guardada(u"01"_s);
        // Cancel has to come first: it leaves no key behind, so the second round meets the same
        // question. In the other order the key would already be there.
        for (const bool confirma : {false, true}) {
            mensagens().clear();
            mensagens().answer({confirma});
            Tcad_parametros f;
            mostra(&f);
            digita(visivel(&f, u"ser4"_s), u"Segredo#1"_s);
            f.Alterar()->click();
            // value(0) gives an empty text when no message came, so a missing question fails here
            // and the next line does not reach into an empty list.
            QCOMPARE(mensagens().texts().value(0), pergunta);
            QVERIFY(mensagens().entries.first().question);
            // Key and password go together: after Cancel neither is there, after OK both are.
            QCOMPARE(QFile::exists(chave), confirma);
            QCOMPARE(Cofre::protegido(coluna(u"E_SER4"_s)), confirma);
        }
        // The question of the second round is still recorded, and would make the final check fail.
        mensagens().clear();
        {
            Tcad_parametros f;
            mostra(&f);
            redigita(visivel(&f, u"ser4"_s), u"outra"_s);
            f.Alterar()->click();
        }
        QVERIFY(!mensagens().texts().contains(pergunta));
        QCOMPARE(parametros::cofre().revela(coluna(u"E_SER4"_s)), std::optional<QString>(u"outra"_s));
    }
};

// The form needs a full QApplication, which this macro creates. The moc file is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TstCadParametros)
#include "tst_cad_parametros.moc"
