// Accounts look-up: the listing per target field, the drawing of headings and accounts, and the
// hand-back to the ticket-office registry and to the daily summary.
#include "common/db/insercao.h"
#include "cash/formularios_caixa.h"
#include "cash/u_con_contas.h"
#include "common/db/query.h"
#include "common/fields/ttextedit.h"
#include "common/forms/form_cadastro.h"
#include "common/forms/formularios.h"
#include "common/session.h"
#include "support/form_driver.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace driver;

namespace {
// Codes are stored as four digits without the dash that the look-up shows: "0201" is listed as
// "02-01".
void conta(const QString& empresa, const QString& codigo, const QString& descricao)
{
    db::insere(u"CPGCONTA"_s, {{u"C_EM"_s, empresa}, {u"C_CO"_s, codigo}, {u"C_DE"_s, descricao}, {u"C_SN"_s, u"0"_s}});
}

// The chart of company "001" (the only one the look-up reads) and an account of another company.
void plano_de_contas()
{
    // A code ending in "00" is a group heading, the others are its accounts. Codes from "5000" up
    // are the expenses and those below are the receipts; listagem_pelo_campo() depends on that
    // split. Each group has exactly one account, which cabecalhos_e_contas() uses to tell the
    // colours by odd and even rows.
    conta(u"001"_s, u"0100"_s, u"DISPONIBILIDADES"_s);
    conta(u"001"_s, u"0101"_s, u"CAIXA D'ÁGUA BRANCA"_s);
    conta(u"001"_s, u"0200"_s, u"RECEITAS OPERACIONAIS"_s);
    conta(u"001"_s, u"0201"_s, u"PASSAGENS VENDIDAS EM BILHETERIA"_s);
    conta(u"001"_s, u"5000"_s, u"DESPESAS DE BILHETERIA"_s);
    conta(u"001"_s, u"5001"_s, u"CARTÕES DE CRÉDITO"_s);
    conta(u"002"_s, u"0102"_s, u"BANCO DA OUTRA EMPRESA"_s);
}

// Takes the code as displayed, with the dash, and returns -1 when it is not listed.
int linha_de(QTableView* grade, const QString& codigo) { return int(coluna(grade).indexOf(codigo)); }

// The parent owns the field. The object name matters, because the tests find the field by it and
// the look-up is told its target by name. Four characters are just enough for a code without its
// dash.
TTextEdit* novo_campo(QWidget* pai, const QString& nome)
{
    auto* c = new TTextEdit(pai);
    c->setObjectName(nome);
    c->setMaxLength(4);
    return c;
}

// Stand-in for the ticket-office registry: its account buttons open the look-up with letter "A"
// and the name of their field.
class Agentes : public TFormCadastro {
public:
    Agentes() : TFormCadastro(u"cad_agentes"_s, u"Agentes"_s)
    {
        // The name is captured by value, since the loop variable is gone by the time the signal
        // fires. Each exit adds the field's name to saidas, so a test sees which field was left
        // and how many times.
        for (const QString& nome : {u"rec1"_s, u"des3"_s})
            connect(novo_campo(corpo(), nome), &TCampo::saida, this, [this, nome] { saidas << nome; });
    }
    void botao_de_conta(const QString& quem) { abre_consulta(u"con_contas"_s, u"A"_s, quem); }
    // The name must be one of the two created in the constructor; findChild gives null for any
    // other and the call would dereference it.
    QString texto(const QString& nome) const { return findChild<TTextEdit*>(nome)->text(); }
    QStringList saidas;

protected:
    // The registry part is inert: no record is read or written, as only the account fields and the
    // opening of the look-up matter here.
    bool chave_vazia() const override { return true; }
    bool le_registro() override { return false; }
    void grava_inclusao() override {}
    void grava_alteracao() override {}
    void grava_exclusao() override {}
};

// Stand-in for the daily summary's entry panel (letter "B").
class Bilheteria : public QDialog {
public:
    // Has the two fields the hand-back touches: "cod" receives the account and counts its exits in
    // saidas, and "des" is where the focus must end up.
    Bilheteria()
    {
        setObjectName(u"dig_bilheteria"_s);
        connect(novo_campo(this, u"cod"_s), &TCampo::saida, this, [this] { ++saidas; });
        des = new QLineEdit(this);
        des->setObjectName(u"des"_s);
    }
    QLineEdit* des;
    int saidas = 0;
};
}

class TstConContas : public TesteBanco {
    Q_OBJECT

    void prepara() override { plano_de_contas(); }

private slots:
    // Runs once before the tests. Forms are created by name, so "con_contas" has to be registered
    // before cria_formulario or abre_consulta asks for it.
    void initTestCase() { registra_formularios_caixa(); }

    void listagem_pelo_campo_data()
    {
        QTest::addColumn<QString>("quem");
        QTest::addColumn<bool>("sem_despesas");
        QTest::addColumn<QStringList>("codigos");
        const QStringList receitas{u"01-00"_s, u"01-01"_s, u"02-00"_s, u"02-01"_s};
        const QStringList despesas{u"50-00"_s, u"50-01"_s};
        QTest::newRow("receita") << u"rec1"_s << false << receitas;
        // No field called "des9" exists in these tests: the listing must follow the start of the
        // name, not a particular field.
        QTest::newRow("despesa") << u"des9"_s << false << despesas;
        // Without a target field nothing narrows the chart, so receipts and expenses come
        // together, in code order.
        QTest::newRow("resumo diario") << QString() << false << receitas + despesas;
        QTest::newRow("despesa sem contas") << u"des1"_s << true << QStringList();
    }

    void listagem_pelo_campo()
    {
        QFETCH(QString, quem);
        QFETCH(bool, sem_despesas);
        QFETCH(QStringList, codigos);
        // Removes the heading "5000" along with its account, leaving an expense field with nothing
        // to list. It must happen before the form is created and reads the chart.
        if (sem_despesas) db::executa(u"DELETE FROM CPGCONTA WHERE C_CO>=?"_s, {u"5000"_s});
        Session::current().retorno_consulta = u"Z"_s;
        Session::current().cod_empresa = u"002"_s;  // the chart is read under "001" whatever the company
        std::unique_ptr<QDialog> d(cria_formulario(u"con_contas"_s, nullptr, quem));
        mostra(d.get());
        // The registry returns a plain QDialog; the cast holds as long as "con_contas" is
        // registered as Tcon_contas.
        auto* f = static_cast<Tcon_contas*>(d.get());
        QCOMPARE(f->windowTitle(), u"Consulta de Contas"_s);
        // The form keeps the name of the target field in a widget of its own, which must carry the
        // value but never show.
        QCOMPARE(f->quem()->text(), quem);
        QVERIFY(f->quem()->isHidden());
        QCOMPARE(coluna(f->consulta()), codigos);
        // With an empty list there is no account to hand back, so the button that does it must be
        // disabled.
        QCOMPARE(f->findChild<QPushButton*>(u"BitBtn1"_s)->isEnabled(), !codigos.isEmpty());
    }

    void cabecalhos_e_contas()
    {
        Tcon_contas f(nullptr, u"rec2"_s);
        mostra(&f);
        QTableView* grade = f.consulta();
        const auto* m = grade->model();
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), u"CÓDIGO"_s);
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), u"DESCRIÇÃO"_s);
        // Accounts are set under their heading by ten blanks in front of the description; headings
        // have none.
        QCOMPARE(coluna(grade, 1), (QStringList{u"DISPONIBILIDADES"_s, u"          CAIXA D'ÁGUA BRANCA"_s,
                                               u"RECEITAS OPERACIONAIS"_s,
                                               u"          PASSAGENS VENDIDAS EM BILHETERIA"_s}));
        for (int linha = 0; linha < 4; ++linha) {
            // The colour follows the kind of row, not its position. Even rows are headings here
            // only because the listing runs 01-00, 01-01, 02-00, 02-01.
            const QColor esperada = linha % 2 == 0 ? Tcon_contas::cor_grupo : Tcon_contas::cor_conta;
            QCOMPARE(m->index(linha, 0).data(Qt::BackgroundRole).value<QColor>(), esperada);
            QCOMPARE(m->index(linha, 1).data(Qt::BackgroundRole).value<QColor>(), esperada);
        }

        // As painted: the row's colour (also on the current row), black text from ten pixels in.
        const QImage imagem = grade->viewport()->grab().toImage();
        // One row of each kind. Row 0 is also the current one just after opening, so a selection
        // colour painted over the heading would show up here.
        for (int linha : {0, 1}) {
            const QRect celula = grade->visualRect(m->index(linha, 0));
            const QColor fundo = linha == 0 ? Tcon_contas::cor_grupo : Tcon_contas::cor_conta;
            // Five pixels in is still left of the text, so this point shows the bare background.
            QCOMPARE(imagem.pixelColor(celula.left() + 5, celula.top() + 4), fundo);
            int primeira_tinta = -1;
            int mais_escuro = 255 * 3;
            // Scans the cell column by column from the left, keeping away from its top and bottom
            // edges. The first pixel whose red, green and blue add up to less than 300 of 765
            // marks where the text begins; the lowest sum tells how dark it gets.
            for (int x = celula.left(); x < celula.right(); ++x)
                for (int y = celula.top() + 3; y < celula.bottom() - 2; ++y) {
                    const QColor c = imagem.pixelColor(x, y);
                    const int soma = c.red() + c.green() + c.blue();
                    if (soma < 300 && primeira_tinta < 0) primeira_tinta = x - celula.left();
                    mais_escuro = std::min(mais_escuro, soma);
                }
            // The text starts at ten pixels, with up to three more allowed for the blank margin of
            // the first glyph. If no dark pixel was found the value is still -1 and the check
            // fails.
            QVERIFY2(primeira_tinta >= 10 && primeira_tinta <= 13, qPrintable(QString::number(primeira_tinta)));
            // Smoothed edges are lighter than the text colour, so only the darkest pixel is
            // judged: a sum under 120 of 765 is close to black.
            QVERIFY(mais_escuro < 120);
        }

        // Sorted by description, with the clicked title highlighted.
        grade->horizontalHeader()->sectionClicked(1);
        // The order is that of the bare descriptions: CAIXA, DISPONIBILIDADES, PASSAGENS,
        // RECEITAS. Sorting the indented text instead would put both accounts ahead of both
        // headings, giving 01-01, 02-01, 01-00, 02-00.
        QCOMPARE(coluna(grade), (QStringList{u"01-01"_s, u"01-00"_s, u"02-01"_s, u"02-00"_s}));
        QCOMPARE(m->headerData(1, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), TFormConsulta::cor_titulo_ordenado);
        QCOMPARE(m->headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), TFormConsulta::cor_titulo);
    }

    void devolve_ao_campo_do_cadastro_data()
    {
        QTest::addColumn<QString>("quem");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("receita") << u"rec1"_s << u"02-01"_s;
        QTest::newRow("despesa") << u"des3"_s << u"50-01"_s;
    }

    void devolve_ao_campo_do_cadastro()
    {
        QFETCH(QString, quem);
        QFETCH(QString, codigo);
        Agentes agentes;
        mostra(&agentes);
        // The handler is set up before the look-up opens, and does the user's part from inside it:
        // selects the row and confirms. The checks after botao_de_conta() rely on the look-up
        // having finished by then.
        quando_abrir(u"con_contas"_s, [&](QDialog* d) {
            auto* f = static_cast<Tcon_contas*>(d);
            f->consulta()->selectRow(linha_de(f->consulta(), codigo));
            f->BitBtn1Click();
        });
        agentes.botao_de_conta(quem);
        const QString outro = quem == u"rec1" ? u"des3"_s : u"rec1"_s;
        // The field receives the stored form, without the dash: "02-01" arrives as "0201".
        QCOMPARE(agentes.texto(quem), QString(codigo).remove(u'-'));
        // The hand-back must count as leaving the field, once and for the target alone, so that
        // whatever the registry does on exit also runs for a code chosen here.
        QCOMPARE(agentes.saidas, QStringList{quem});
        QVERIFY(agentes.texto(outro).isEmpty());
    }

    void devolve_ao_resumo_diario_data()
    {
        QTest::addColumn<QString>("letra");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<bool>("pelo_enter");  // Enter on the grid hands back like "&Ok"
        QTest::newRow("B") << u"B"_s << u"0201"_s << false;
        QTest::newRow("B, Enter na grade") << u"B"_s << u"0201"_s << true;
        // With letter "Z" the look-up still closes as accepted, but nothing may be written, even
        // though the parent has a field named "cod".
        QTest::newRow("menu") << u"Z"_s << QString() << false;
    }

    void devolve_ao_resumo_diario()
    {
        QFETCH(QString, letra);
        QFETCH(QString, esperado);
        QFETCH(bool, pelo_enter);
        Bilheteria resumo;
        mostra(&resumo);
        // The look-up is created directly here, not through abre_consulta, so the test sets the
        // letter itself beforehand.
        Session::current().retorno_consulta = letra;
        std::unique_ptr<QDialog> d(cria_formulario(u"con_contas"_s, &resumo, QString()));
        mostra(d.get());
        auto* f = static_cast<Tcon_contas*>(d.get());
        f->consulta()->selectRow(linha_de(f->consulta(), u"02-01"_s));
        if (pelo_enter) {
            // keyClick delivers the key to the grid whether or not it has the focus, so this check
            // is what shows that a user's Enter would land there right after opening.
            QVERIFY(f->consulta()->hasFocus());
            QTest::keyClick(f->consulta(), Qt::Key_Return);
        } else {
            f->BitBtn1Click();
        }
        QCOMPARE(f->result(), int(QDialog::Accepted));
        QCOMPARE(resumo.findChild<QLineEdit*>(u"cod"_s)->text(), esperado);
        // One exit when a code is handed back, none when the field is left alone.
        QCOMPARE(resumo.saidas, esperado.isEmpty() ? 0 : 1);
        // focusWidget() gives the dialog's own focus child even while another window is active, so
        // the check does not depend on which window is in front.
        if (!esperado.isEmpty()) QCOMPARE(resumo.focusWidget(), resumo.des);
    }

    void retorna_nao_devolve_nada()
    {
        Bilheteria resumo;
        mostra(&resumo);
        Session::current().retorno_consulta = u"B"_s;
        Tcon_contas f(&resumo);
        mostra(&f);
        // The first row is already selected on opening, so the empty results below come from the
        // cancel button and not from a missing selection.
        QCOMPARE(f.codigo_selecionado(), u"0100"_s);
        f.findChild<QPushButton*>(u"BitBtn2"_s)->click();
        // Cancelling also clears the selected code, so a caller that reads it afterwards gets an
        // empty string instead of the row that was current.
        QCOMPARE(f.codigo_selecionado(), QString());
        QVERIFY(resumo.findChild<QLineEdit*>(u"cod"_s)->text().isEmpty());
        QCOMPARE(resumo.saidas, 0);
    }
};

BIL_DB_TEST_MAIN(TstConContas)
#include "tst_con_contas.moc"
