// Password change: only the logged user's own password, after the current one, never an empty
// one, stored in the form the login compares.
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/generic.h"
#include "common/session.h"
#include "shell/configuracao.h"
#include "shell/inicio.h"
#include "shell/u_MenuPrinc.h"
#include "shell/u_troca_senha.h"
#include "support/form_driver.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using driver::campo;

namespace {
// Compared as a whole text, including the two blanks after the exclamation mark.
const QString naoConfere = u"Atenção !  Sua senha não Confere."_s;

// Every column of a user's row (CHAR columns without the blanks some servers add), to see that
// nothing but the password moved.
QStringList linha_do_usuario(const QString& codigo)
{
    // The column order matters to the callers: U_SEN is at index 2, which senha_gravada reads and
    // troca replaces in the row it expects.
    db::Query q(u"SELECT U_COD, U_NOM, U_SEN, U_LIB, U_SI13, U_NUM FROM USUARIOS WHERE U_COD=?"_s);
    q.add(completa_brancos(codigo, 10)).exec();
    // An unknown user gives an empty list, so senha_gravada then returns an empty string instead
    // of failing.
    if (!q.next()) return {};
    QStringList l;
    for (int i = 0; i < 6; ++i) l << q.text(i);
    return l;
}

QString senha_gravada(const QString& codigo) { return linha_do_usuario(codigo).value(2); }
}

class TstTrocaSenha : public TesteBanco {
    Q_OBJECT

    std::unique_ptr<TT_troca_senha> form_;

    void prepara() override
    {
        // Three users cover the cases: JOAO changes the password, MARIA is the bystander whose row
        // must stay as it is, and PEDRO is not released (U_LIB is N). Each has a different
        // password and number, so a value written to the wrong row shows up.
        db::insere(u"CTBEMPR2"_s, {{u"E_CO"_s, u"001"_s}, {u"E_NO"_s, u"EMPRESA UM"_s}});
        cria(u"JOAO"_s, u"0000001234"_s, u"S"_s, 7);
        cria(u"MARIA"_s, u"0000005678"_s, u"S"_s, 8);
        cria(u"PEDRO"_s, u"0000004321"_s, u"N"_s, 9);
        Session::current().limpa_login();
        Session::current().cod_empresa = u"001"_s;
    }

    // The password is given as it is stored, ten characters filled with zeros on the left: the
    // user types 1234 and the row holds 0000001234. The code is filled with blanks to ten
    // characters, as the look-ups above do.
    static void cria(const QString& codigo, const QString& senha, const QString& liberado, int numero)
    {
        db::insere(u"USUARIOS"_s, {{u"U_COD"_s, completa_brancos(codigo, 10)}, {u"U_NOM"_s, u"USUÁRIO "_s + codigo},
                                   {u"U_SEN"_s, senha}, {u"U_LIB"_s, liberado}, {u"U_SI13"_s, u"1111"_s},
                                   {u"U_NUM"_s, numero}});
    }

    // The form as the logged user `codigo` opens it.
    TT_troca_senha* abre_como(const QString& codigo)
    {
        // The session user is set before the form is built, because the form takes its user from
        // the session and not from typing.
        Session::current().cod_usuario = codigo;
        form_ = std::make_unique<TT_troca_senha>();
        driver::mostra(form_.get());
        return form_.get();
    }

    // Works on form_, so abre_como must have run first. The order is the one the user follows:
    // current password, new one, confirmation; the focus left by the last field is what troca
    // checks.
    void digita_senhas(const QString& atual, const QString& nova, const QString& confirmacao)
    {
        driver::digita(campo(form_.get(), u"sen"_s), atual);
        driver::digita(campo(form_.get(), u"sen1"_s), nova);
        driver::digita(campo(form_.get(), u"sen2"_s), confirmacao);
    }

private slots:
    void cleanup()
    {
        // The form goes before the base class cleans up, so it never outlives the state it was
        // opened on. This slot hides the one of TesteBanco, which therefore has to be called by
        // name.
        form_.reset();
        TesteBanco::cleanup();
    }

    void troca_data()
    {
        QTest::addColumn<QString>("atual");
        QTest::addColumn<QString>("nova");
        QTest::addColumn<QString>("confirmacao");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("gravada");  // JOAO's password afterwards
        // The new password is stored in upper case and filled with zeros to ten characters: ab12
        // becomes 000000AB12.
        QTest::newRow("trocada") << u"1234"_s << u"ab12"_s << u"ab12"_s << u"Senha alterada com sucesso !"_s
                                 << u"000000AB12"_s;
        QTest::newRow("quatro algarismos") << u"1234"_s << u"9876"_s << u"9876"_s << u"Senha alterada com sucesso !"_s
                                           << u"0000009876"_s;
        QTest::newRow("atual errada") << u"9999"_s << u"ab12"_s << u"ab12"_s << naoConfere << u"0000001234"_s;
        // 5678 is a valid password, but MARIA's: the comparison must be with the row of the logged
        // user and not with whichever user has it.
        QTest::newRow("senha de outro usuário") << u"5678"_s << u"ab12"_s << u"ab12"_s << naoConfere << u"0000001234"_s;
        // Zeros typed on the left make no difference: 001234 and 1234 both fill up to 0000001234.
        QTest::newRow("atual sem os zeros") << u"001234"_s << u"ab12"_s << u"ab12"_s
                                            << u"Senha alterada com sucesso !"_s << u"000000AB12"_s;
        QTest::newRow("confirmação divergente") << u"1234"_s << u"ab12"_s << u"ab13"_s
                                                << u"Atenção !  Confirmação Senha divergente."_s << u"0000001234"_s;
        // Both rows below get the same refusal, because 000 filled with zeros to ten characters is
        // no different from an empty password filled the same way.
        const QString vazia = u"Atenção !  Informe a nova senha: em branco ou só zeros não é aceita."_s;
        QTest::newRow("nova em branco") << u"1234"_s << QString() << QString() << vazia << u"0000001234"_s;
        QTest::newRow("nova só de zeros") << u"1234"_s << u"000"_s << u"000"_s << vazia << u"0000001234"_s;
    }

    void troca()
    {
        QFETCH(QString, atual);
        QFETCH(QString, nova);
        QFETCH(QString, confirmacao);
        QFETCH(QString, mensagem);
        QFETCH(QString, gravada);
        // Both rows are read before the change, so that the comparison afterwards covers every
        // column read and not just the password.
        const QStringList maria = linha_do_usuario(u"MARIA"_s);
        QStringList joao = linha_do_usuario(u"JOAO"_s);
        abre_como(u"JOAO"_s);
        QCOMPARE(campo<QLabel>(form_.get(), u"des_usu"_s)->text(), u"USUÁRIO JOAO"_s);
        digita_senhas(atual, nova, confirmacao);
        // Enter on the last password lands on Trocar; Enter again presses it.
        QCOMPARE(QApplication::focusWidget(), campo(form_.get(), u"Trocar"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        QCOMPARE(mensagens().texts(), QStringList{mensagem});
        // Only the password is replaced in the row expected for JOAO; a change in the name,
        // release, rights or number would make the comparison fail. In the refused cases gravada
        // is the initial password, so the row must be identical.
        joao[2] = gravada;
        QCOMPARE(linha_do_usuario(u"JOAO"_s), joao);
        QCOMPARE(linha_do_usuario(u"MARIA"_s), maria);
        // Success is deduced from the data: a stored value other than the initial one means the
        // change was made. The form then closes and the session receives the password in its
        // stored form; after a refusal the form stays open.
        const bool trocada = gravada != u"0000001234"_s;
        QCOMPARE(form_->isVisible(), !trocada);
        if (trocada) QCOMPARE(Session::current().senha_usuario, gravada);
    }

    void usuario_e_o_conectado_e_nao_se_digita()
    {
        abre_como(u"JOAO"_s);
        auto* usu = campo<QLineEdit>(form_.get(), u"usu"_s);
        // The code is shown with its blanks, ten characters in all.
        QCOMPARE(usu->text(), u"JOAO      "_s);
        QVERIFY(usu->isReadOnly());
        // Typing into the read-only field must leave JOAO there; otherwise the user could aim the
        // change at somebody else.
        driver::digita(usu, u"MARIA"_s);
        QCOMPARE(usu->text().trimmed(), u"JOAO"_s);
        // Maria's current password does not change Maria's, nor Joao's.
        digita_senhas(u"5678"_s, u"X1"_s, u"X1"_s);
        campo<QPushButton>(form_.get(), u"Trocar"_s)->click();
        QCOMPARE(mensagens().last(), naoConfere);
        QCOMPARE(senha_gravada(u"MARIA"_s), u"0000005678"_s);
        QCOMPARE(senha_gravada(u"JOAO"_s), u"0000001234"_s);
    }

    void sem_usuario_ou_bloqueado_nao_troca_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QStringList>("mensagens");
        // With nobody logged in the button is disabled without a message; a blocked user gets one
        // message as the form opens.
        QTest::newRow("ninguém conectado") << QString() << QStringList();
        QTest::newRow("bloqueado") << u"PEDRO"_s
                                   << QStringList{u"Atenção !  Usuário não encontra-se liberado para acesso"_s};
    }

    void sem_usuario_ou_bloqueado_nao_troca()
    {
        QFETCH(QString, usuario);
        QFETCH(QStringList, mensagens);
        abre_como(usuario);
        // The fetched column is a local variable that hides the method of the same name, hence
        // this->.
        QCOMPARE(this->mensagens().texts(), mensagens);
        QVERIFY(!campo(form_.get(), u"Trocar"_s)->isEnabled());
        // 4321 is PEDRO's right password and the new one is valid and confirmed, so nothing but
        // the block on the user can stop the change.
        digita_senhas(u"4321"_s, u"55"_s, u"55"_s);
        // The keyboard shortcut is tried too, since it is another way to the button besides the
        // mouse and Enter.
        QTest::keyClick(form_.get(), Qt::Key_T, Qt::AltModifier);
        QCOMPARE(senha_gravada(u"PEDRO"_s), u"0000004321"_s);
        // The list is still the one from opening: the attempt added neither a refusal nor a
        // success message.
        QCOMPARE(this->mensagens().texts(), mensagens);
    }

    void senha_trocada_em_outra_estacao_nao_e_sobrescrita()
    {
        abre_como(u"JOAO"_s);
        // The row changes after the form was opened, so 1234 was right at opening and is wrong
        // when Trocar is pressed. The check must use the row as it is now, or the other station's
        // password would be lost.
        db::executa(u"UPDATE USUARIOS SET U_SEN=? WHERE U_COD=?"_s, {u"0000000042"_s, completa_brancos(u"JOAO"_s, 10)});
        digita_senhas(u"1234"_s, u"ab12"_s, u"ab12"_s);
        campo<QPushButton>(form_.get(), u"Trocar"_s)->click();
        QCOMPARE(mensagens().texts(), QStringList{naoConfere});
        // The password stored by the other station survives the refused attempt.
        QCOMPARE(senha_gravada(u"JOAO"_s), u"0000000042"_s);
        // The form now knows the stored password: the one typed there works.
        digita_senhas(u"42"_s, u"ab12"_s, u"ab12"_s);
        campo<QPushButton>(form_.get(), u"Trocar"_s)->click();
        QCOMPARE(mensagens().last(), u"Senha alterada com sucesso !"_s);
        QCOMPARE(senha_gravada(u"JOAO"_s), u"000000AB12"_s);
    }

    // From the menu to the next login: the new password is the one the login takes.
    void nova_senha_vale_no_login()
    {
        registra_formularios();
        TMenuPrinc menu{Configuracao{}};
        driver::mostra(&menu);
        // Makes one login attempt through the fields of the main form and returns whether somebody
        // is logged in afterwards. All three fields are typed again each time, so an attempt does
        // not depend on what the one before left there.
        auto entra = [&](const QString& senha) {
            driver::mostra(&menu);  // active again after the form closed
            driver::redigita(campo(&menu, u"cod_emp"_s), u"001"_s);
            driver::redigita(campo(&menu, u"cod_usu"_s), u"JOAO"_s);
            driver::redigita(campo(&menu, u"senha2"_s), senha);
            campo<QPushButton>(&menu, u"Seguir"_s)->click();
            return menu.logado();
        };
        QVERIFY(entra(u"1234"_s));
        // The handler is set before the menu item is triggered, since the steps in it must run
        // while the dialog is open.
        driver::quando_abrir(u"troca_senha"_s, [](QDialog* d) {
            // The dialog has to be the active window, because the Enter below goes to whichever
            // widget has the focus in the application.
            QApplication::setActiveWindow(d);
            QVERIFY(QTest::qWaitForWindowActive(d));
            driver::digita(campo(d, u"sen"_s), u"1234"_s);
            driver::digita(campo(d, u"sen1"_s), u"nova9"_s);
            driver::digita(campo(d, u"sen2"_s), u"nova9"_s);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            if (d->isVisible()) d->reject();  // a failure, not a test left waiting
        });
        menu.item(u"rocadeSenha1"_s)->trigger();
        // A single message in the list also shows that the first login went through without any.
        QCOMPARE(mensagens().texts(), QStringList{u"Senha alterada com sucesso !"_s});
        // Logging off comes before the attempts: while JOAO was still logged in, logado() could be
        // true whatever the password, and the refusal of the old one would prove nothing.
        menu.item(u"EfetuarLogOff1"_s)->trigger();
        QVERIFY(!entra(u"1234"_s));
        // Typed as nova9 in the change and as NOVA9 here.
        QVERIFY(entra(u"NOVA9"_s));
    }
};

BIL_DB_TEST_MAIN(TstTrocaSenha)
#include "tst_troca_senha.moc"
