// Employees registry and the employee and vehicle look-ups: the stored row by column, following
// an employee of another company, the look-ups' filters and hand-back, the checks of the codes.
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/forms/form_cadastro.h"
#include "common/forms/form_consulta.h"
#include "common/forms/formularios.h"
#include "common/money.h"
#include "common/session.h"
#include "registry/formularios_cadastro.h"
#include "shell/u_MenuPrinc.h"
#include "support/form_driver.h"
#include "support/modelo_demo.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace driver;
using Kind = MessageService::Kind;

namespace {

QLineEdit* edit(QWidget* f, const QString& nome) { return campo<QLineEdit>(f, nome); }
QString descricao(QWidget* f, const QString& nome) { return campo<QLabel>(f, nome)->text(); }

// The stored row of an employee, column by column in table order ("F_COD=000123"), texts trimmed.
QStringList linha(const QString& codigo)
{
    // Selecting every column keeps the table's own order, so an index in the returned list is a
    // column position.
    db::Query q(u"SELECT * FROM FREFUNCI WHERE F_COD=?"_s);
    q.add(codigo).exec();
    // An employee that is not stored gives an empty list, which is how the exclusion is checked.
    if (!q.next()) return {};
    const QSqlRecord r = q.raw().record();
    QStringList colunas;
    for (int i = 0; i < r.count(); ++i) {
        // Names are put in capitals and values trimmed, so the comparison does not depend on the
        // case the driver reports or on padding. F_R08 goes through Money to get a fixed
        // two-decimal text: zero reads "0.00" whatever type the driver returns.
        const QString nome = r.fieldName(i).toUpper();
        const QString valor = nome == u"F_R08" ? Money::fromVariant(r.value(i)).toString(2) : r.value(i).toString().trimmed();
        colunas << nome + u'=' + valor;
    }
    return colunas;
}

}  // namespace

// Runs the employee form and the two look-ups against demonstration data. The expected lists rely
// on employees 101 to 112 and 201 to 206 and on the vehicles of both companies, so a change in
// that data breaks them.
class TstCadFuncionarios : public TesteBanco {
    Q_OBJECT
public:
    TstCadFuncionarios() : TesteBanco(modelo_demo(u"1"_s)) {}

private:
    std::unique_ptr<QDialog> form_;

    // The returned pointer is owned by form_ and lasts until the next call or cleanup().
    QDialog* abre()
    {
        form_.reset(cria_formulario(u"cad_funcionarios"_s, nullptr));
        mostra(form_.get());
        return form_.get();
    }
    // An unchecked cast, valid only after abre() has put the registry form in form_.
    TFormCadastro* cad() { return static_cast<TFormCadastro*>(form_.get()); }
    // Three digits for inclusion, exclusion and change, in that order: "100" for a new code, "011"
    // for a stored one, "000" while no code is accepted.
    QString botoes()
    {
        return QString::number(cad()->Incluir()->isEnabled()) + QString::number(cad()->Excluir()->isEnabled())
               + QString::number(cad()->Alterar()->isEnabled());
    }
    // Opens a look-up as the given letter's opener would and returns it shown.
    std::unique_ptr<TFormConsulta> consulta(const QString& nome, const QString& letra)
    {
        // The letter must be in the session before the look-up is created, since it influences
        // what is listed. It stays there afterwards.
        Session::current().retorno_consulta = letra;
        // The name has to be that of a look-up, because the cast is not checked.
        std::unique_ptr<TFormConsulta> c(static_cast<TFormConsulta*>(cria_formulario(nome, nullptr)));
        mostra(c.get());
        return c;
    }

protected:

private slots:
    void initTestCase() { registra_formularios_cadastro(); }

    void cleanup()
    {
        // Runs after every data row; the form is destroyed before the base class cleans up.
        form_.reset();
        TesteBanco::cleanup();
    }

    void inclui_altera_e_exclui_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("centro_digitado");
        QTest::addColumn<QString>("centro");
        // The two codes are filled on opposite sides: "123" becomes "000123" on the left up to six
        // places, while "12" becomes "1200000" on the right up to seven.
        QTest::newRow("zeros à esquerda no código, à direita no centro") << u"123"_s << u"000123"_s << u"12"_s << u"1200000"_s;
        // A full six-digit code stays as typed, and the centre accepts letters: "AB1" becomes
        // "AB10000".
        QTest::newRow("centro com letras") << u"654321"_s << u"654321"_s << u"AB1"_s << u"AB10000"_s;
    }

    void inclui_altera_e_exclui()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, codigo);
        QFETCH(QString, centro_digitado);
        QFETCH(QString, centro);

        // Other modules read the table by position.
        QStringList ordem;
        // Fixes the column order, which also supports the positions used further down to alter the
        // expected row.
        for (const auto& c : db::tabela(u"FREFUNCI"_s)->columns) ordem << c.name;
        QCOMPARE(ordem, QStringList({u"F_EMP"_s, u"F_COD"_s, u"F_CON"_s, u"F_NOM"_s, u"F_FUN"_s, u"F_R06"_s, u"F_R07"_s,
                                     u"F_R08"_s, u"F_APE"_s, u"F_R10"_s, u"F_R11"_s, u"F_CCU"_s, u"F_R13"_s, u"F_R14"_s}));

        QDialog* f = abre();
        digita(edit(f, u"cod"_s), digitado);
        QCOMPARE(edit(f, u"cod"_s)->text(), codigo);
        // No employee has this code yet, so only inclusion is offered.
        QCOMPARE(botoes(), u"100"_s);
        digita(edit(f, u"nom"_s), u"JOSÉ DONIZETE XAVIER"_s);
        digita(edit(f, u"ape"_s), u"ZÉ"_s);
        // A short code is enough: "1" is stored as "01" for the condition and as "001" for the
        // function below, and the label shows the description found.
        digita(edit(f, u"con"_s), u"1"_s);
        QCOMPARE(descricao(f, u"des_con"_s), u"ATIVO"_s);
        digita(edit(f, u"fun"_s), u"1"_s);
        QCOMPARE(descricao(f, u"des_fun"_s), u"MOTORISTA RODOVIÁRIO"_s);
        digita(edit(f, u"cen"_s), centro_digitado);
        QCOMPARE(edit(f, u"cen"_s)->text(), centro);
        // The centre is the last field; leaving it moves the focus to the inclusion button.
        QCOMPARE(QApplication::focusWidget(), cad()->Incluir());
        cad()->Incluir()->click();
        // The whole row, including columns nobody typed: the company is "001", F_R08 is zero,
        // F_R11 is "01", F_R14 is seven times "N" and the others are blank.
        const QStringList incluida{u"F_EMP=001"_s, u"F_COD="_s + codigo, u"F_CON=01"_s, u"F_NOM=JOSÉ DONIZETE XAVIER"_s,
                                   u"F_FUN=001"_s, u"F_R06="_s, u"F_R07="_s, u"F_R08=0.00"_s, u"F_APE=ZÉ"_s,
                                   u"F_R10="_s, u"F_R11=01"_s, u"F_CCU="_s + centro, u"F_R13="_s, u"F_R14=NNNNNNN"_s};
        QCOMPARE(linha(codigo), incluida);
        // A successful inclusion clears the form, so the code has to be typed again to bring the
        // row back.
        QVERIFY(edit(f, u"nom"_s)->text().isEmpty());

        // The row shows again; a change writes what was changed and keeps the company.
        digita(edit(f, u"cod"_s), codigo);
        QCOMPARE(botoes(), u"011"_s);
        QCOMPARE(edit(f, u"nom"_s)->text(), u"JOSÉ DONIZETE XAVIER"_s);
        QCOMPARE(edit(f, u"cen"_s)->text(), centro);
        QCOMPARE(descricao(f, u"des_fun"_s), u"MOTORISTA RODOVIÁRIO"_s);
        redigita(edit(f, u"ape"_s), u"XAVIER"_s);
        redigita(edit(f, u"con"_s), u"02"_s);
        redigita(edit(f, u"fun"_s), u"2"_s);
        cad()->Alterar()->click();
        QStringList alterada = incluida;
        // Positions 2, 4 and 8 are F_CON, F_FUN and F_APE in the order checked above. Comparing
        // the full list also proves that no other column was touched by the change.
        alterada[2] = u"F_CON=02"_s;
        alterada[4] = u"F_FUN=002"_s;
        alterada[8] = u"F_APE=XAVIER"_s;
        QCOMPARE(linha(codigo), alterada);

        digita(edit(f, u"cod"_s), codigo);
        cad()->Excluir()->click();
        QVERIFY(linha(codigo).isEmpty());
        // Only the inclusion and the exclusion ask for confirmation. The list holds every message
        // of the test, so the change in between asked nothing and no typed code was refused.
        QCOMPARE(mensagens().texts(), QStringList({u"Você Confirma a Inclusão ?"_s, u"Você Confirma a Exclusão ?"_s}));
    }

    void codigos_que_nao_existem_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("condição") << u"con"_s << u"9"_s << u"Condição não encontrada"_s;
        QTest::newRow("função") << u"fun"_s << u"99"_s << u"Função não encontrada"_s;
        // The mechanic's function exists only under the second company.
        QTest::newRow("função de outra empresa") << u"fun"_s << u"006"_s << u"Função não encontrada"_s;
    }

    void codigos_que_nao_existem()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        QDialog* f = abre();
        // No employee has code "777", so the form is in the state of a new registration when the
        // wrong code is typed.
        digita(edit(f, u"cod"_s), u"777"_s);
        digita(edit(f, u"nom"_s), u"FULANO DE TAL"_s);
        digita(edit(f, campo), digitado);
        QCOMPARE(mensagens().texts(), QStringList{mensagem});
        QVERIFY(edit(f, campo)->text().isEmpty());
        // The focus may come back only after pending events have run, so the check is repeated
        // instead of made once.
        QTRY_COMPARE(QApplication::focusWidget(), edit(f, campo));
        // A refused code clears its own field only; what was typed before stays.
        QCOMPARE(edit(f, u"nom"_s)->text(), u"FULANO DE TAL"_s);
    }

    void segue_funcionario_de_outra_empresa_data()
    {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }

    void segue_funcionario_de_outra_empresa()
    {
        QFETCH(bool, confirma);
        TMenuPrinc menu{Configuracao{}};
        // Sets the starting company before the form opens, so that the form's list begins on
        // "001".
        menu.troca_empresa(u"001"_s);
        QDialog* f = abre();
        auto* lista = campo<QComboBox>(f, u"todas_as_empresas"_s);
        QVERIFY(lista->currentText().startsWith(u"001 "_s));

        // An employee of the session's company asks nothing.
        digita(edit(f, u"cod"_s), u"105"_s);
        QCOMPARE(edit(f, u"nom"_s)->text(), u"ANA PAULA OLIVEIRA"_s);
        QVERIFY(mensagens().entries.isEmpty());

        // The answer is queued before the code is typed, because the question comes up while the
        // field is being left.
        mensagens().answer({confirma});
        redigita(edit(f, u"cod"_s), u"206"_s);
        QCOMPARE(mensagens().entries.size(), 1);
        QCOMPARE(mensagens().entries[0].text, u"Funcionário pertence a empresa 002 Confirme !"_s);
        QVERIFY(mensagens().entries[0].question);
        QCOMPARE(mensagens().entries[0].kind, Kind::Warning);
        // Refusing leaves everything as it was: the code is cleared and gets the focus back, no
        // button is enabled, and session and list stay on company "001".
        if (!confirma) {
            QVERIFY(edit(f, u"cod"_s)->text().isEmpty());
            QTRY_COMPARE(QApplication::focusWidget(), edit(f, u"cod"_s));
            QCOMPARE(botoes(), u"000"_s);
            QCOMPARE(Session::current().cod_empresa, u"001"_s);
            QVERIFY(lista->currentText().startsWith(u"001 "_s));
            return;
        }
        // The whole session follows: the list, the main form's company, every form opened afterwards.
        QCOMPARE(Session::current().cod_empresa, u"002"_s);
        QVERIFY(Session::current().nome_empresa.startsWith(u"EXPRESSO SERRA AZUL S/A"_s));
        QVERIFY(lista->currentText().startsWith(u"002 "_s));
        QCOMPARE(edit(f, u"nom"_s)->text(), u"WELLINGTON RIBEIRO NUNES"_s);
        QCOMPARE(descricao(f, u"des_fun"_s), u"MECÂNICO DE MANUTENÇÃO"_s);
        QCOMPARE(botoes(), u"011"_s);
        redigita(edit(f, u"ape"_s), u"WELLINGTON"_s);
        cad()->Alterar()->click();
        // On a QStringList, startsWith compares the whole first element, so this checks that the
        // first column is exactly F_EMP=002 after the change.
        QVERIFY(linha(u"000206"_s).startsWith(u"F_EMP=002"_s));
        QVERIFY(linha(u"000206"_s).contains(u"F_APE=WELLINGTON"_s));
        // The count is still one: neither the confirmed switch nor the change asked anything
        // further.
        QCOMPARE(mensagens().entries.size(), 1);
        // A look-up opened now follows the session to the second company, whose vehicles begin at
        // "201" instead of "101".
        auto veiculos = consulta(u"con_carro"_s, u"Z"_s);
        QCOMPARE(coluna(veiculos->consulta()).first(), u"201"_s);
        // The look-up is destroyed and the registry form shown again, so that the typing below
        // reaches the form.
        veiculos.reset();
        mostra(f);

        // Choosing the first company in the list brings the session back and clears the form.
        digita(edit(f, u"cod"_s), u"206"_s);
        lista->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so
        // the signal is emitted by hand to stand for that choice.
        emit lista->activated(0);
        QCOMPARE(Session::current().cod_empresa, u"001"_s);
        QVERIFY(edit(f, u"cod"_s)->text().isEmpty());
        QCOMPARE(botoes(), u"000"_s);
    }

    void consulta_de_funcionarios_data()
    {
        QTest::addColumn<QString>("letra");
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QString>("primeiro_nome");
        // Drivers of both companies: the letter filters by function, not by company.
        const QStringList motoristas{u"000101"_s, u"000102"_s, u"000103"_s, u"000109"_s, u"000110"_s, u"000201"_s, u"000202"_s};
        QStringList todos;
        // "000%1" with 101 gives "000101". The two loops add 12 and 6 codes, 18 in all.
        for (int i = 101; i <= 112; ++i) todos << u"000%1"_s.arg(i);
        for (int i = 201; i <= 206; ++i) todos << u"000%1"_s.arg(i);
        QTest::newRow("do menu: todas as empresas, cada função pela sua") << u"Z"_s << todos << u"ADEMIR JOSÉ DOS REIS"_s;
        QTest::newRow("motorista do horário: só motoristas") << u"I"_s << motoristas << u"ANTÔNIO MARCOS DA SILVA"_s;
    }

    void consulta_de_funcionarios()
    {
        QFETCH(QString, letra);
        QFETCH(QStringList, codigos);
        QFETCH(QString, primeiro_nome);
        auto c = consulta(u"con_funcionarios"_s, letra);
        QCOMPARE(c->windowTitle(), u"Consulta Cadastro de Funcionários"_s);
        QCOMPARE(coluna(c->consulta()), codigos);
        const auto* modelo = c->consulta()->model();
        QStringList titulos;
        for (int k = 0; k < modelo->columnCount(); ++k) titulos << modelo->headerData(k, Qt::Horizontal).toString();
        QCOMPARE(titulos, QStringList({u"CÓDIGO"_s, u"NOME"_s, u"APELIDO"_s, u"FUNÇÃO"_s}));
        // Each employee's function as the employee's own company registers it.
        const QStringList funcoes = coluna(c->consulta(), 3);
        QCOMPARE(funcoes.at(codigos.indexOf(u"000201"_s)), u"MOTORISTA RODOVIÁRIO"_s);
        // The mechanic "000206" is missing from the drivers' list, where indexOf would return -1
        // and at() would go out of range; hence the condition.
        if (letra == u"Z") QCOMPARE(funcoes.at(codigos.indexOf(u"000206"_s)), u"MECÂNICO DE MANUTENÇÃO"_s);
        c->ordena(1);
        QCOMPARE(coluna(c->consulta(), 1).first(), primeiro_nome);
        // Sorting by name must reorder the rows without losing or repeating one.
        QCOMPARE(coluna(c->consulta()).size(), codigos.size());
    }

    void consulta_devolve_o_funcionario_ao_cadastro()
    {
        QDialog* f = abre();
        // Set before the button is clicked, because the look-up opens during that click. The
        // double-click on "000107" accepts the row.
        quando_abrir(u"con_funcionarios"_s, [](QDialog* d) {
            duplo_clique(static_cast<TFormConsulta*>(d)->consulta(), u"000107"_s);
        });
        QCOMPARE(campo(f, u"ajuda"_s)->toolTip(), u"Consulta Funcionários"_s);
        static_cast<QAbstractButton*>(campo(f, u"ajuda"_s))->click();
        QCOMPARE(edit(f, u"cod"_s)->text(), u"000107"_s);
        QCOMPARE(edit(f, u"nom"_s)->text(), u"PAULO ROBERTO D'ÁVILA"_s);
        QCOMPARE(descricao(f, u"des_fun"_s), u"FISCAL DE TRÁFEGO"_s);
        // The code handed back is treated like a typed one: the employee is read, the function
        // described and the buttons set for a stored row.
        QCOMPARE(botoes(), u"011"_s);
        // The form's focus (it takes the keyboard again when the look-up has closed).
        QTRY_COMPARE(f->focusWidget(), edit(f, u"cen"_s));
    }

    void consulta_de_veiculos_data()
    {
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QStringList>("codigos");
        QStringList primeira, segunda;
        // The first company's bus 112 has been sold (condition "V").
        for (int i = 101; i <= 111; ++i) primeira << QString::number(i);
        for (int i = 201; i <= 212; ++i) segunda << QString::number(i);
        QTest::newRow("001") << u"001"_s << primeira;
        QTest::newRow("002") << u"002"_s << segunda;
    }

    void consulta_de_veiculos()
    {
        QFETCH(QString, empresa);
        QFETCH(QStringList, codigos);
        // The list of vehicles depends on the session's company, so it is set before the look-up
        // is created.
        Session::current().cod_empresa = empresa;
        auto c = consulta(u"con_carro"_s, QString());
        QCOMPARE(c->windowTitle(), u"Consulta Cadastro de Veículos"_s);
        QCOMPARE(coluna(c->consulta()), codigos);
        c->ordena(1);
        QStringList placas = coluna(c->consulta(), 1);
        // A sorted copy of the same column serves as the expected order, so no plate has to be
        // written out here.
        QStringList ordenadas = placas;
        ordenadas.sort();
        QCOMPARE(placas, ordenadas);
        QCOMPARE(placas.size(), codigos.size());

        // Second protocol: "&Ok" hands back the row's code, "&Retorna" the empty text.
        c->consulta()->selectRow(2);
        // Row 2 is taken after sorting by plate, so the expected code is read from that same row
        // instead of being assumed from the code order.
        const QString escolhido = c->codigo_selecionado();
        QCOMPARE(escolhido, coluna(c->consulta()).at(2));
        c->BitBtn2Click();
        QVERIFY(c->codigo_selecionado().isEmpty());
    }
};

BIL_DB_TEST_MAIN(TstCadFuncionarios)
#include "tst_cad_funcionarios.moc"
