// The company switch of a registry form talks to the main form and changes the whole session.
#include "common/session.h"
#include "registry/u_cad_tipos.h"
#include "shell/u_MenuPrinc.h"
#include "support/form_driver.h"
#include "support/modelo_demo.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {
// A registry form that may work on another company of the database.
class FormComTroca : public Tcad_tipos {
public:
    // The switch is requested in the constructor, so it is already in force when the test shows
    // the form.
    FormComTroca() { usa_troca_de_empresa(); }
};
}

class TstTrocaEmpresa : public TesteBanco {
    Q_OBJECT

public:
    TstTrocaEmpresa() : TesteBanco(modelo_demo(u"1"_s)) {}

private slots:
    void troca_muda_a_sessao_e_limpa_o_form()
    {
        // The main form has to exist before the registry form, because the switch works through
        // it; putting it on 001 first makes 001 the entry the combo opens on.
        TMenuPrinc menu{Configuracao{}};
        menu.troca_empresa(u"001"_s);

        FormComTroca f;
        driver::mostra(&f);
        auto* lista = f.findChild<QComboBox*>(u"todas_as_empresas"_s);
        QCOMPARE(lista->count(), 2);
        QVERIFY(lista->currentText().startsWith(u"001 "_s));
        driver::digita(f.findChild<QLineEdit*>(u"Ecodi"_s), u"99"_s);
        QVERIFY(f.Incluir()->isEnabled());

        lista->setCurrentIndex(1);
        // In Qt setCurrentIndex does not emit activated, which belongs to a choice made by the
        // user, so the signal is emitted by hand.
        emit lista->activated(1);
        QCOMPARE(Session::current().cod_empresa, u"002"_s);
        // The session keeps the name at a fixed 40 characters, hence startsWith below; mid(4)
        // drops the three-digit code and its blank from the item text.
        QCOMPARE(Session::current().nome_empresa.size(), 40);
        QVERIFY(Session::current().nome_empresa.startsWith(lista->itemText(1).mid(4)));
        QVERIFY(f.findChild<QLineEdit*>(u"Ecodi"_s)->text().isEmpty());
        QVERIFY(!f.Incluir()->isEnabled());
        QVERIFY(mensagens().entries.isEmpty());
    }
};

BIL_DB_TEST_MAIN(TstTrocaEmpresa)
#include "tst_troca_empresa.moc"
