// Login panel, access string and main menu, driven through the real widgets.
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/fields/campo.h"
#include "common/generic.h"
#include "common/session.h"
#include "support/modelo_demo.h"
#include "shell/menu_principal.h"
#include "shell/u_MenuPrinc.h"
#include "shell/inicio.h"
#include "support/form_driver.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Logs in to the main window with simulated keys and checks which menu items open up, what the
// session records and which messages refuse a login. prepara() clears the shared session and shows
// a new window; entra() then types company, user and password through digita() and presses Seguir.
// The user's access string decides the items that controlados() returns, while the others follow
// the login alone. Session and window must agree after each change, so cases look at both.
const QString senhaDemo = u"4321"_s;

// Types text into a field and leaves it with Enter, as a user would.
void digita(QWidget* campo, const QString& texto)
{
    // Typing goes into whatever the field already holds, as nothing is cleared here. Callers empty
    // a field first when an accepted code is still in it.
    campo->setFocus();
    QTest::keyClicks(campo, texto);
    QTest::keyClick(campo, Qt::Key_Return);
}

void cria_usuario(const QString& codigo, const QString& senhaGravada, const QString& acessos, const QString& liberado = u"S"_s)
{
    // The password is stored exactly as given, so the caller chooses whether it is zero-padded,
    // while the code is padded to the 10 characters of its column. U_NUM is 50 for every user made
    // here, so these users cannot be told apart by number.
    db::insere(u"USUARIOS"_s, {{u"U_COD"_s, completa_brancos(codigo, 10)}, {u"U_NOM"_s, u"USUÁRIO "_s + codigo},
                               {u"U_SEN"_s, senhaGravada}, {u"U_LIB"_s, liberado}, {u"U_SI13"_s, acessos}, {u"U_NUM"_s, 50}});
}
}

// Each case gets its own window over the demo database. Helper checks such as those in entra() and
// prepara() return only from the helper, so a case still runs on after they fail.
class TstMenuPrincipal : public TesteBanco {
    Q_OBJECT
public:
    // The demo users are created with the same password the cases type, so the two cannot drift
    // apart.
    TstMenuPrincipal() : TesteBanco(modelo_demo(senhaDemo)) {}

private:
    std::unique_ptr<TMenuPrinc> menu_;

    // Finds a child of the window by object name and type. The result is null when either does not
    // match, so a renamed widget crashes the case instead of failing a check.
    template <typename T = QWidget> T* w(const QString& nome) { return menu_->findChild<T*>(nome); }

    void entra(const QString& empresa, const QString& usuario, const QString& senha)
    {
        // All three fields are typed even when an earlier one is refused, and nothing here checks
        // for success; the caller does that with logado().
        digita(w(u"cod_emp"_s), empresa);
        digita(w(u"cod_usu"_s), usuario);
        digita(w(u"senha2"_s), senha);
        // Enter on the password lands on Seguir; Enter again presses it.
        QCOMPARE(QApplication::focusWidget(), w(u"Seguir"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // Items with a position in the access string, by position.
    static QList<ItemMenu> controlados()
    {
        // Positions count from 1; an item with 0 or less is not governed by the access string and
        // is left out.
        QList<ItemMenu> out;
        for (const ItemMenu& i : itens_menu_principal())
            if (i.posicao > 0) out << i;
        return out;
    }

    void prepara() override
    {
        // The session outlives the window, so a login left by the previous case would otherwise be
        // visible to the new one.
        Session::current().limpa_login();
        menu_ = std::make_unique<TMenuPrinc>(Configuracao{});
        menu_->show();
        QApplication::setActiveWindow(menu_.get());
        // Without an active window QApplication::focusWidget() is null, and entra() relies on it
        // to find Seguir.
        QVERIFY(QTest::qWaitForWindowActive(menu_.get()));
    }

private slots:
    // The menu goes before the database it reads.
    void cleanup()
    {
        menu_.reset();
        // This slot hides the base class's slot of the same name, so the base clean-up runs only
        // through this call.
        TesteBanco::cleanup();
    }

    void login_completo_habilita_pelo_acesso()
    {
        QVERIFY(!menu_->item(u"menu100"_s)->isEnabled());
        // This item must be usable before anyone logs in, unlike the top menu checked above.
        QVERIFY(menu_->item(u"VerificaodeTabelasendices1"_s)->isEnabled());
        entra(u"1"_s, u"admin"_s, senhaDemo);
        QVERIFY2(mensagens().entries.isEmpty(), qPrintable(mensagens().texts().join(u'|')));
        // Leaving a field normalises it: "1" is filled with zeros to "001", and "admin" becomes
        // upper case padded to 10 characters.
        QCOMPARE(w<QLineEdit>(u"cod_emp"_s)->text(), u"001"_s);
        QCOMPARE(w<QLineEdit>(u"cod_usu"_s)->text(), u"ADMIN     "_s);
        QVERIFY(menu_->logado());
        QVERIFY(!w(u"login"_s)->isVisible());
        const Session& s = Session::current();
        QCOMPARE(s.cod_empresa, u"001"_s);
        // The session keeps the company name at its full width of 40, blanks included, but holds
        // the user code trimmed.
        QCOMPARE(s.nome_empresa.size(), 40);
        QCOMPARE(s.cod_usuario, u"ADMIN"_s);
        QCOMPARE(s.num_usuario, 1);
        for (const ItemMenu& i : controlados()) QVERIFY2(menu_->item(i.nome)->isEnabled(), qPrintable(i.nome));
        QVERIFY(menu_->item(u"menu199"_s)->isEnabled());
        QCOMPARE(menu_->empresas().size(), 2);
        QVERIFY(menu_->empresas().first().startsWith(u"001 "_s));
    }

    void acesso_por_caractere_data()
    {
        QTest::addColumn<QString>("acessos");
        QTest::addColumn<QList<int>>("habilitadas");
        // Character n of the string governs the item at position n, so thirteen ones open
        // positions 1 to 13 and nothing after them.
        QTest::newRow("13 cadastros") << u"1111111111111"_s << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        // S and 9 enable just as 1 does. Positions past the end of the string, here from 3 on,
        // stay disabled.
        QTest::newRow("S e 9 habilitam") << u"S9"_s << QList<int>{1, 2};
        // Zero, blank and dash all mean no access, so only the 1 in fourth place opens an item.
        QTest::newRow("zero branco e traço") << u"0 -1"_s << QList<int>{4};
        // After 140 zeros the 1 is character 141, which checks that a distant position is not off
        // by one.
        QTest::newRow("posição 141") << QString(140, u'0') + u"1"_s << QList<int>{141};
    }

    void acesso_por_caractere()
    {
        QFETCH(QString, acessos);
        QFETCH(QList<int>, habilitadas);
        // The typed 77 is compared as 0000000077, so it is stored in that form.
        cria_usuario(u"TESTE"_s, completa_zeros(u"77"_s, 10), acessos);
        entra(u"001"_s, u"TESTE"_s, u"77"_s);
        QVERIFY(menu_->logado());
        // Comparing for equality covers both directions: listed positions must be enabled and all
        // other controlled ones disabled.
        for (const ItemMenu& i : controlados())
            QVERIFY2(menu_->item(i.nome)->isEnabled() == habilitadas.contains(i.posicao), qPrintable(i.nome));
        // The six top menus and the items without a position follow the login, not the string.
        for (const QString& nome : {u"menu100"_s, u"menu600"_s, u"EfetuarLogOff1"_s, u"InformarSituaodoMapa1"_s})
            QVERIFY2(menu_->item(nome)->isEnabled(), qPrintable(nome));
    }

    void falhas_de_login_data()
    {
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("empresa inexistente") << u"9"_s << u"ADMIN"_s << senhaDemo << u"Atenção !  Empresa não Encontrada"_s;
        // Quotes and SQL text typed as a code must be looked up as plain text, and so end as an
        // ordinary code that is not found.
        QTest::newRow("injeção na empresa") << u"'; DROP TABLE USUARIOS; --"_s << u"ADMIN"_s << senhaDemo
                                            << u"Atenção !  Empresa não Encontrada"_s;
        QTest::newRow("usuário inexistente") << u"1"_s << u"NINGUEM"_s << senhaDemo << u"Atenção !  Usuario não Encontrado"_s;
        QTest::newRow("injeção no usuário") << u"1"_s << u"' OR '1'='1"_s << senhaDemo << u"Atenção !  Usuario não Encontrado"_s;
        QTest::newRow("senha errada") << u"1"_s << u"ADMIN"_s << u"999"_s << u"Atenção !  Sua senha não Confere"_s;
        QTest::newRow("senha com apóstrofo") << u"1"_s << u"ADMIN"_s << u"' OR ''='"_s << u"Atenção !  Sua senha não Confere"_s;
    }

    void falhas_de_login()
    {
        QFETCH(QString, empresa);
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(QString, mensagem);
        entra(empresa, usuario, senha);
        QVERIFY(!menu_->logado());
        // Only the last message is compared, because a refused company does not stop the user and
        // password from being typed and may be reported more than once.
        QCOMPARE(mensagens().last(), mensagem);
        QVERIFY(!menu_->item(u"menu100"_s)->isEnabled());
        QVERIFY(db::tabela_existe(u"USUARIOS"_s));
        // The three demo users must still be there, which shows that the typed text changed
        // nothing in the table.
        QCOMPARE(db::valor_unico(u"SELECT COUNT(*) FROM USUARIOS"_s).toInt(), 3);
    }

    void usuario_bloqueado()
    {
        digita(w(u"cod_emp"_s), u"1"_s);
        digita(w(u"cod_usu"_s), u"BLOQUEADO"_s);
        QCOMPARE(mensagens().last(), u"Atenção !  Usuário não encontra-se liberado para acesso"_s);
        QVERIFY(w<QLabel>(u"des_usu"_s)->text().isEmpty());
        // Confirming a released user, then switching to the blocked one: Seguir re-reads and refuses.
        digita(w(u"cod_usu"_s), u"ADMIN"_s);
        // ADMIN was accepted and stays in the field, so it is cleared before the next code is
        // typed.
        w<QLineEdit>(u"cod_usu"_s)->clear();
        digita(w(u"cod_usu"_s), u"BLOQUEADO"_s);
        digita(w(u"senha2"_s), senhaDemo);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!menu_->logado());
        // The block is enforced twice, with different texts: once on leaving the user field and
        // again when Seguir is pressed.
        QCOMPARE(mensagens().last(), u"Atenção !  Por medida de segurança, sua senha\n encontra-se bloqueada"_s);
    }

    void senha_gravada_sem_zeros_nao_confere()
    {
        // Both users have the password 1234, stored bare for one and zero-padded to 10 for the
        // other. Typed input is padded before comparing, so only the second can match.
        cria_usuario(u"VELHO"_s, u"1234"_s, u"1"_s);
        cria_usuario(u"NOVO"_s, u"0000001234"_s, u"1"_s);
        entra(u"1"_s, u"VELHO"_s, u"1234"_s);
        QVERIFY(!menu_->logado());
        // A wrong password is wiped from the field, so the next attempt does not add to it.
        QCOMPARE(w<QLineEdit>(u"senha2"_s)->text(), QString());
        w<QLineEdit>(u"cod_usu"_s)->clear();
        entra(u"1"_s, u"NOVO"_s, u"1234"_s);
        QVERIFY(menu_->logado());
    }

    void logoff_e_outro_usuario()
    {
        entra(u"1"_s, u"ADMIN"_s, senhaDemo);
        QVERIFY(menu_->item(u"menu101"_s)->isEnabled());
        menu_->item(u"EfetuarLogOff1"_s)->trigger();
        QVERIFY(!menu_->logado());
        QVERIFY(w(u"login"_s)->isVisible());
        // A logged-out session holds three blanks as company code, the width of a real code, and
        // not an empty string.
        QCOMPARE(Session::current().cod_empresa, u"   "_s);
        QVERIFY(!menu_->item(u"menu101"_s)->isEnabled());
        QVERIFY(!menu_->item(u"menu199"_s)->isEnabled());  // F10 does nothing while logged out
        entra(u"2"_s, u"BILHETEIRO"_s, senhaDemo);
        QVERIFY(menu_->logado());
        QCOMPARE(Session::current().cod_empresa, u"002"_s);
        // The second user has fewer rights on the same window, so items left enabled by ADMIN
        // would show here: menu101 must be closed and menu110 open.
        QVERIFY(!menu_->item(u"menu101"_s)->isEnabled());
        QVERIFY(menu_->item(u"menu110"_s)->isEnabled());
    }

    void troca_de_empresa_pela_sessao()
    {
        entra(u"1"_s, u"ADMIN"_s, senhaDemo);
        menu_->troca_empresa(u"002"_s);
        QCOMPARE(Session::current().cod_empresa, u"002"_s);
        // The label may lack the trailing blanks that pad the name in the session, hence a prefix
        // check.
        QVERIFY(Session::current().nome_empresa.startsWith(w<QLabel>(u"des_emp"_s)->text()));
    }

    void cada_item_abre_seu_formulario()
    {
        // Registration comes first because the loop skips any form that is not available.
        registra_formularios();
        entra(u"1"_s, u"ADMIN"_s, senhaDemo);
        int abertos = 0;
        for (const ItemMenu& item : itens_menu_principal()) {
            if (item.formulario.isEmpty() || !formulario_disponivel(item.formulario)) continue;
            QString aberto, retorno;
            // The handler is armed before the trigger because the dialog opens and closes within
            // trigger(). It captures this iteration's locals by reference, so it has to run before
            // the iteration ends.
            driver::quando_abrir(item.formulario, [&](QDialog* d) {
                aberto = d->objectName();
                retorno = Session::current().retorno_consulta;
                d->reject();
            });
            // The mark is neither empty nor Z, so reading Z inside the dialog proves that the menu
            // set it before opening the form.
            Session::current().retorno_consulta = u"?"_s;
            menu_->item(item.nome)->trigger();
            // If no dialog appeared the name is still empty, and the comparison fails for that
            // item.
            QCOMPARE(aberto, item.formulario);
            if (item.acao == ItemMenu::Acao::AbreConsulta) QCOMPARE(retorno, u"Z"_s);
            ++abertos;
        }
        // Skipped items would let the loop pass without testing anything, so a minimum number of
        // opened forms is required.
        QVERIFY(abertos >= 17);
        QVERIFY2(mensagens().entries.isEmpty(), qPrintable(mensagens().texts().join(u'|')));
    }

    void painel_de_parametros()
    {
        QWidget* parametros = w(u"parametros"_s);
        QVERIFY(!parametros->isVisible());
        QTest::mouseDClick(menu_->findChild<QLabel*>(u"painel0"_s), Qt::LeftButton);
        QVERIFY(parametros->isVisible());
    }
};

BIL_DB_TEST_MAIN(TstMenuPrincipal)
#include "tst_menu_principal.moc"
