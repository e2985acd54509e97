// The daily ticket-office summary as a clerk uses it, keyboard first: the four states, the
// company's field locks, the entry panel (keypad plus, lines added and deleted, typed figures
// kept), the carried balance, the deposit check, and both printings against reference CSVs.
#include "cash/formularios_caixa.h"
#include "cash/u_con_contas.h"
#include "cash/u_dig_bilheteria.h"
#include "common/forms/formularios.h"
#include "common/db/query.h"
#include "common/fields/tcurrencyedit.h"
#include "common/fields/tdataedit.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/report/forms/janela_visualizacao.h"
#include "common/report/forms/saida.h"
#include "common/session.h"
#include "registry/ajustes_empresa.h"
#include "shell/linha_de_comando.h"
#include "support/fixtures.h"
#include "support/form_driver.h"
#include "support/referencia_csv.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// Lets a Money travel inside a QVariant, as the `saldo` column of saldo_anterior_a_atualizar_data
// needs. The macro specialises a Qt template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Money)

using namespace Qt::StringLiterals;
using namespace driver;

namespace {

// Dereferences the parse result directly, so it is meant for literals that are known to parse,
// such as "40.00".
Money m(const char* texto) { return *Money::parse(QString::fromLatin1(texto)); }

// The day under test; the carried balance is read from the day before. Several tests type it as
// the literal 10/12/2026, so the two change together.
const QDate dia(2026, 12, 10);

// Stores a summary for the user's own office, open ("A") unless told otherwise. The caller's
// columns are laid over the defaults afterwards, so a key given in `colunas` wins.
void resumo(const QDate& data, const QVariantMap& colunas)
{
    QVariantMap linha{{u"BP_EMP"_s, u"001"_s}, {u"BP_DAT"_s, data}, {u"BP_BIL"_s, u"000001"_s}, {u"BP_SIT"_s, u"A"_s}};
    for (auto it = colunas.begin(); it != colunas.end(); ++it) linha[it.key()] = it.value();
    fixture::insere(u"BIL_RESUMO_BILHETERIA"_s, linha);
}

}  // namespace

// Most tests follow one path: resumo stores the starting row, abre builds the form, escolhe_dia
// loads the day, keys and clicks do the work, and then `valor` reads the screen while `coluna`
// reads the table. The two are compared separately because typed figures may stay on the form
// unsaved while lines from the entry panel are written at once.
class TstDigBilheteria : public TesteBanco {
    Q_OBJECT

    std::unique_ptr<Tdig_bilheteria> form;

    void prepara() override
    {
        // The form takes its user from the session, so this has to be set before abre. CAIXA1 owns
        // office 000001 below, while 000002 belongs to another user and must not be offered.
        Session& s = Session::current();
        s.cod_usuario = u"CAIXA1"_s;
        s.nome_empresa = u"VIAÇÃO SERRA AZUL LTDA"_s;
        // The P_DES columns give the office's account for a kind of line: 5101 from P_DES1 appears
        // in `des1` and is filled in when the credit card panel opens.
        fixture::insere(u"BILAGENT"_s, {{u"A_COD"_s, u"000001"_s}, {u"A_DES"_s, u"RODOVIÁRIA CENTRAL"_s},
                                        {u"A_TIP"_s, u"B"_s}, {u"P_USUARIO"_s, u"CAIXA1"_s}, {u"P_REC1"_s, u"0201"_s},
                                        {u"P_DES1"_s, u"5101"_s}, {u"P_DES9"_s, u"5102"_s}, {u"P_DES7"_s, u"5107"_s}});
        fixture::insere(u"BILAGENT"_s, {{u"A_COD"_s, u"000002"_s}, {u"A_DES"_s, u"POSTO NORTE"_s}, {u"A_TIP"_s, u"B"_s},
                                        {u"P_USUARIO"_s, u"OUTRO"_s}});
        // 5100 is present so that it can be refused: conta_digitada_conferida types it and gets
        // "Conta não permite lançamentos", while 5110 is accepted.
        for (const auto& [codigo, nome] : {std::pair{u"0201"_s, u"PASSAGENS EM BILHETERIA"_s},
                                           {u"5100"_s, u"DESPESAS DE BILHETERIA"_s}, {u"5101"_s, u"CARTÕES DE CRÉDITO"_s},
                                           {u"5102"_s, u"CARTÕES DE DÉBITO"_s}, {u"5107"_s, u"PEDÁGIOS"_s},
                                           {u"5110"_s, u"MATERIAL DE LIMPEZA"_s}})
            fixture::insere(u"CPGCONTA"_s, {{u"C_EM"_s, u"001"_s}, {u"C_CO"_s, codigo}, {u"C_DE"_s, nome}, {u"C_SN"_s, u"0"_s}});
        // Twenty letters, one per lock position, all "N": no field is locked until a test changes
        // the string.
        fixture::insere(u"BILPARAM"_s, {{u"P_EMP"_s, u"001"_s}, {u"P_BLOQ"_s, u"NNNNNNNNNNNNNNNNNNNN"_s}});
    }

    // Fixtures and company settings a test depends on go in before this call. A row changed
    // afterwards is seen once the date is typed again, as the locked state test does.
    void abre()
    {
        form = std::make_unique<Tdig_bilheteria>();
        mostra(form.get());
    }

    // This member hides the driver function of the same name, so the call has to be qualified;
    // driver::coluna needs the same further down, since `coluna` here reads the database.
    template <typename T = QWidget>
    T* campo(const QString& nome) { return driver::campo<T>(form.get(), nome); }
    TCurrencyEdit* valor(const QString& nome) { return campo<TCurrencyEdit>(nome); }
    QPushButton* botao(const QString& nome) { return campo<QPushButton>(nome); }
    // The detail buttons are named bt1, bt6 and so on after the kind of line. Kind 6 feeds
    // BP_D_CAR1, kind 10 BP_D_VLR4 and kind 14 BP_D_VLR8.
    QAbstractButton* detalhe(int tipo) { return campo<QAbstractButton>(u"bt%1"_s.arg(tipo)); }

    // Date and office typed and chosen from the keyboard.
    void escolhe_dia(const QDate& data = dia)
    {
        digita(campo(u"dat"_s), data.toString(u"dd/MM/yyyy"_s));
        auto* bil = campo<QComboBox>(u"bil"_s);
        QCOMPARE(QApplication::focusWidget(), bil);
        // Starting from the blank item makes the Down key a real change of selection to the first
        // office, and it is that change which loads the day.
        bil->setCurrentIndex(0);
        QTest::keyClick(bil, Qt::Key_Down);
    }

    Money coluna(const QString& nome, const QDate& data = dia)
    {
        // The column name is put into the text because SQL cannot bind a name as a parameter; the
        // key values are bound. It reads the saved row, never what the form shows.
        return Money::fromVariant(db::valor_unico(
            u"SELECT %1 FROM BIL_RESUMO_BILHETERIA WHERE BP_EMP=? AND BP_DAT=? AND BP_BIL=?"_s.arg(nome),
            {u"001"_s, data, u"000001"_s}));
    }
    int linhas_gravadas() { return db::valor_unico(u"SELECT COUNT(*) FROM BILDETALHES"_s).toInt(); }

    // The document the preview window shows, when `acao` opens it.
    relatorio::Documento visualizado(const std::function<void()>& acao)
    {
        relatorio::Documento doc;
        // The handler is set before `acao` runs, because the preview opens and closes inside that
        // call. It copies the document out before rejecting the window, so the result outlives it.
        // If no preview opens, an empty document is returned.
        quando_abrir(u"visualizacao"_s, [&doc](QDialog* d) {
            doc = static_cast<JanelaVisualizacao*>(d)->documento();
            d->reject();
        });
        acao();
        return doc;
    }
    void compara_csv(const relatorio::Documento& doc, const QString& referencia)
    {
        // The directory goes away on return, so the file is read within this function. A failing
        // QVERIFY leaves only this helper; the calling test is marked as failed but carries on.
        QTemporaryDir pasta;
        const QString csv = pasta.filePath(u"r.csv"_s);
        QVERIFY(relatorio::exporta(doc, relatorio::Formato::Csv, csv));
        referencia::compara(referencia::com_marca_da_emissao(referencia::conteudo(csv)), referencia::arquivo(referencia));
    }

private slots:
    void initTestCase() { registra_formularios_caixa(); }
    // Qt Test calls this after each test, also after a failed one. The form is destroyed first, so
    // that it is no longer alive when the base class cleans up.
    void cleanup() { form.reset(); TesteBanco::cleanup(); }

    void estados_novo_aberto_bloqueado_e_sem_bilheteria()
    {
        // The balance to carry is the previous day's BP_D_VLR12 plus its change fund: 80.00 +
        // 20.00 = 100.00, expected below in `r_vlr5`.
        resumo(dia.addDays(-1), {{u"BP_D_VLR12"_s, fixture::dinheiro("80.00")}, {u"BP_FUNDOTROCO"_s, fixture::dinheiro("20.00")}});
        abre();
        QCOMPARE(campo<QComboBox>(u"bil"_s)->count(), 2);  // blank item and the user's own office
        // No date, no office.
        QVERIFY(!botao(u"Incluir"_s)->isEnabled());
        QVERIFY(!botao(u"Diferenca"_s)->isEnabled());
        QVERIFY(botao(u"Limpar"_s)->isEnabled());
        digita(campo(u"dat"_s), u"10/12/2026"_s);
        // The clerk's difference needs only the day, so its button comes on before an office is
        // chosen; saving needs both.
        QVERIFY(botao(u"Diferenca"_s)->isEnabled());
        QVERIFY(!botao(u"Incluir"_s)->isEnabled());

        // New: the previous day's carried balance offered.
        QTest::keyClick(campo(u"bil"_s), Qt::Key_Down);
        QCOMPARE(botao(u"Incluir"_s)->text(), u"&Incluir"_s);
        QVERIFY(botao(u"Incluir"_s)->isEnabled());
        QCOMPARE(campo<TTextEdit>(u"des1"_s)->text(), u"5101"_s);
        QCOMPARE(valor(u"r_vlr5"_s)->Value(), m("100.00"));
        QVERIFY(!botao(u"imprimir"_s)->isEnabled());
        QVERIFY(detalhe(6)->isEnabled());   // a user subject to the locks: they follow the locks
        QVERIFY(!detalhe(10)->isEnabled());  // no lock position: only on an open row

        // The carried 100.00 less the 60.00 typed leaves 40.00.
        digita(valor(u"d_vlr12"_s), u"60.00"_s);
        QCOMPARE(valor(u"curTotal"_s)->Value(), m("40.00"));
        botao(u"Incluir"_s)->click();
        QCOMPARE(mensagens().texts(), QStringList{u"Você Confirma a Gravação ?"_s});
        // The offered balance is saved along with the typed figure although nobody touched it.
        QCOMPARE(coluna(u"BP_R_VLR5"_s), m("100.00"));
        QCOMPARE(coluna(u"BP_D_VLR12"_s), m("60.00"));
        // Open.
        QCOMPARE(botao(u"Incluir"_s)->text(), u"&Alterar"_s);
        QVERIFY(botao(u"imprimir"_s)->isEnabled());
        QVERIFY(detalhe(10)->isEnabled());
        QCOMPARE(campo<QLabel>(u"status"_s)->text(), u"A"_s);

        // Locked.
        db::executa(u"UPDATE BIL_RESUMO_BILHETERIA SET BP_SIT=? WHERE BP_DAT=?"_s, {u"F"_s, dia});
        digita(campo(u"dat"_s), u"10/12/2026"_s);
        QCOMPARE(botao(u"Incluir"_s)->text(), u"&Alterar"_s);
        QVERIFY(!botao(u"Incluir"_s)->isEnabled());
        QVERIFY(botao(u"imprimir"_s)->isEnabled());
        // On a locked row the kinds that follow the company's locks go off together with those
        // that need an open row.
        for (int t : {1, 6, 10, 16}) QVERIFY(!detalhe(t)->isEnabled());
        // Keypad plus is the second way into the entry panel, so it has to be shut as well as the
        // buttons.
        QTest::keyClick(valor(u"r_vlr1"_s), Qt::Key_Plus, Qt::KeypadModifier);
        QVERIFY(!campo(u"entrada"_s)->isVisible());

        botao(u"Limpar"_s)->click();
        QVERIFY(!campo<TDataEdit>(u"dat"_s)->data().isValid());
        QVERIFY(!botao(u"Incluir"_s)->isEnabled());
    }

    void bloqueios_para_quem_esta_sujeito_data()
    {
        QTest::addColumn<bool>("isento");
        QTest::newRow("sujeito") << false;
        QTest::newRow("isento") << true;
    }
    void bloqueios_para_quem_esta_sujeito()
    {
        QFETCH(bool, isento);
        // Only the fifth letter is "S". It locks both card fields, their total `d_vlr1` and detail
        // buttons 6 and 7 together.
        db::executa(u"UPDATE BILPARAM SET P_BLOQ=?"_s, {u"NNNNSNNNNNNNNNNNNNNN"_s});
        // The exemption is stored before abre, so that it is in place when the form is built.
        if (isento) ajustes::grava(u"001"_s, ajustes::usuarios_sem_bloqueio, u"CAIXA1"_s);
        resumo(dia, {});
        abre();
        escolhe_dia();
        // Enabled exactly when the user is exempt. `d_vlr2` and button 8 below belong to other
        // positions and stay on in both rows.
        for (const QString& c : {u"d_car1"_s, u"d_car2"_s, u"d_vlr1"_s}) QCOMPARE(valor(c)->isEnabled(), isento);
        QCOMPARE(detalhe(6)->isEnabled(), isento);
        QCOMPARE(detalhe(7)->isEnabled(), isento);
        QVERIFY(valor(u"d_vlr2"_s)->isEnabled());
        QVERIFY(detalhe(8)->isEnabled());
    }

    void empresa_sem_parametros_avisa()
    {
        db::executa(u"DELETE FROM BILPARAM"_s);
        // Built and shown by hand instead of through abre, because the form closes itself. The
        // wait lets the event loop run until it has gone.
        form = std::make_unique<Tdig_bilheteria>();
        form->show();
        QTRY_VERIFY(!form->isVisible());
        QCOMPARE(mensagens().texts().size(), 1);
        QVERIFY(mensagens().last().contains(u"parâmetros"_s));
    }

    void linhas_pelo_painel_de_entrada()
    {
        resumo(dia, {});
        abre();
        escolhe_dia();
        // Followed through the whole test: this 15.00 must survive the reload after a line is
        // saved and the closing of the panel, yet never reach the table.
        digita(valor(u"d_vlr12"_s), u"15.00"_s);  // typed, not saved
        // Keypad plus in the credit cards' field opens their entry panel on the office's account.
        QTest::keyClick(valor(u"d_car1"_s), Qt::Key_Plus, Qt::KeypadModifier);
        QVERIFY(campo(u"entrada"_s)->isVisible());
        QVERIFY(!campo(u"receita"_s)->isEnabled());
        QCOMPARE(campo<QLabel>(u"titulo"_s)->text(), u"DIGITAÇÃO  DE  DESPESAS  (CARTÃO DE CRÉDITO)"_s);
        QCOMPARE(campo<TTextEdit>(u"cod"_s)->text(), u"5101"_s);
        QCOMPARE(campo<QLineEdit>(u"des"_s)->text(), u"CARTÕES DE CRÉDITO"_s);
        QVERIFY(!campo<TIntEdit>(u"qtd"_s)->isEnabled());
        QVERIFY(campo(u"ban2"_s)->isVisible());
        // The account is already filled from the office, so the focus starts at the description.
        // Kind 10 has no such account and starts at `cod` instead.
        QCOMPARE(QApplication::focusWidget(), campo(u"des"_s));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // to qtd is disabled: on to vlr
        digita(campo(u"vlr"_s), u"50.00"_s);
        // A card line without a brand is refused and nothing is written: the count further down is
        // 1 after the second attempt.
        botao(u"b_inc"_s)->click();
        QCOMPARE(mensagens().last(), u"Indique a bandeira do cartão"_s);
        // By keyboard: the value, Enter to the brand, the first credit brand, Enter to "Incluir", Enter.
        digita(campo(u"vlr"_s), u"50.00"_s);
        QCOMPARE(QApplication::focusWidget(), campo(u"ban2"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(campo<QComboBox>(u"ban2"_s)->currentText(), u"S-0 - RedeCard"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), campo(u"b_inc"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(linhas_gravadas(), 1);
        // Saving the line updates the summary row at once, both the credit card column and the
        // cards' total, with no click on the main save button.
        QCOMPARE(coluna(u"BP_D_CAR1"_s), m("50.00"));
        QCOMPARE(coluna(u"BP_D_VLR1"_s), m("50.00"));
        QCOMPARE(valor(u"d_car1"_s)->Value(), m("50.00"));
        QCOMPARE(valor(u"d_vlr12"_s)->Value(), m("15.00"));  // kept
        auto* grade = campo<QTableWidget>(u"DBGrid1"_s);
        QCOMPARE(grade->rowCount(), 1);
        QCOMPARE(grade->item(0, 5)->text(), u"S-0 - RedeCard"_s);
        QCOMPARE(campo<TCurrencyEdit>(u"vlr"_s)->Value(), Money());

        // A reversal, then the line printed.
        digita(campo(u"vlr"_s), u"-8.00"_s);
        campo<QComboBox>(u"ban2"_s)->setCurrentIndex(5);
        botao(u"b_inc"_s)->click();
        QCOMPARE(coluna(u"BP_D_CAR1"_s), m("42.00"));
        QCOMPARE(grade->rowCount(), 2);
        compara_csv(visualizado([this] { botao(u"btnImprimir"_s)->click(); }), u"bilheteria_detalhe.csv"_s);

        // A zero value is refused; a double-click deletes the line.
        botao(u"b_inc"_s)->click();
        QCOMPARE(mensagens().last(), u"Valor informado é igual a zero"_s);
        mensagens().clear();
        // The signal is emitted directly for row 1, the reversal. Removing its -8.00 brings the
        // sum from 42.00 back to 50.00.
        grade->cellDoubleClicked(1, 0);
        QCOMPARE(mensagens().texts(), QStringList{u"Você Confirma a Exclusão ?"_s});
        QCOMPARE(coluna(u"BP_D_CAR1"_s), m("50.00"));
        QCOMPARE(linhas_gravadas(), 1);

        // The form stays while the panel is open; its "Sair" goes back to the card field.
        form->reject();
        QVERIFY(form->isVisible());
        botao(u"b_sai"_s)->click();
        QVERIFY(!campo(u"entrada"_s)->isVisible());
        QVERIFY(campo(u"receita"_s)->isEnabled());
        QCOMPARE(valor(u"d_vlr12"_s)->Value(), m("15.00"));
        QCOMPARE(coluna(u"BP_D_VLR12"_s), Money());
        QVERIFY(valor(u"d_car1"_s)->isReadOnly());  // summed from its lines now
    }

    void conta_digitada_conferida()
    {
        resumo(dia, {});
        abre();
        escolhe_dia();
        detalhe(10)->click();
        QCOMPARE(QApplication::focusWidget(), campo(u"cod"_s));
        // The line cannot be added until a valid account is in place.
        QVERIFY(!botao(u"b_inc"_s)->isEnabled());
        QVERIFY(!campo(u"ban2"_s)->isVisible());
        QVERIFY(campo<QToolButton>(u"bot_cod"_s)->isEnabled());
        digita(campo(u"cod"_s), u"5100"_s);
        QCOMPARE(mensagens().last(), u"Atenção !  Conta não permite lançamentos"_s);
        QVERIFY(campo<TTextEdit>(u"cod"_s)->text().isEmpty());
        // The focus comes back only once the event loop has run, so this waits instead of
        // comparing at once.
        QTRY_COMPARE(QApplication::focusWidget(), campo(u"cod"_s));
        digita(campo(u"cod"_s), u"5110"_s);
        QVERIFY(botao(u"b_inc"_s)->isEnabled());
        QCOMPARE(campo<QLabel>(u"des_cod"_s)->text(), u"MATERIAL DE LIMPEZA"_s);
        digita(campo(u"vlr"_s), u"12.30"_s);
        botao(u"b_inc"_s)->click();
        QCOMPARE(coluna(u"BP_D_VLR4"_s), m("12.30"));
    }

    void conta_escolhida_na_consulta()
    {
        resumo(dia, {});
        abre();
        escolhe_dia();
        detalhe(16)->click();
        // Set before the click, since the query window runs inside it. The grid shows the account
        // as 51-10, while the field receives 5110.
        quando_abrir(u"con_contas"_s, [](QDialog* d) {
            auto* consulta = static_cast<Tcon_contas*>(d);
            // indexOf returns qsizetype and selectRow takes an int, hence the cast.
            consulta->consulta()->selectRow(int(driver::coluna(consulta->consulta()).indexOf(u"51-10"_s)));
            consulta->BitBtn1Click();
        });
        campo<QToolButton>(u"bot_cod"_s)->click();
        QCOMPARE(campo<TTextEdit>(u"cod"_s)->text(), u"5110"_s);
        QCOMPARE(campo<QLabel>(u"des_cod"_s)->text(), u"MATERIAL DE LIMPEZA"_s);
        QVERIFY(botao(u"b_inc"_s)->isEnabled());
    }

    void diferenca_do_bilheteiro_leva_a_data_do_resumo()
    {
        QVariant recebido;
        double opacidade = 1;
        registra_formulario(u"cad_dif_bilheteiro"_s, [&](QWidget* dono, const QVariant& argumento) -> QDialog* {
            recebido = argumento;
            opacidade = dono->windowOpacity();
            auto* d = new QDialog(dono);
            QTimer::singleShot(0, d, &QDialog::reject);
            return d;
        });
        abre();
        digita(campo(u"dat"_s), u"10/12/2026"_s);
        botao(u"Diferenca"_s)->click();
        QCOMPARE(recebido.toDate(), dia);
        QCOMPARE(opacidade, 150.0 / 255.0);
        // The summary is faded only while the other form is open and must be back to full opacity
        // afterwards.
        QCOMPARE(form->windowOpacity(), 1.0);
    }

    void linha_antes_do_resumo_cria_o_resumo()
    {
        abre();
        escolhe_dia();
        QCOMPARE(botao(u"Incluir"_s)->text(), u"&Incluir"_s);
        // Typed before any row exists. The line added next creates the summary with its own 7.50
        // only, so this 30.00 stays on the form until the final save writes it.
        digita(valor(u"curFundoTroco"_s), u"30.00"_s);
        detalhe(14)->click();
        digita(campo(u"vlr"_s), u"7.50"_s);
        botao(u"b_inc"_s)->click();
        QCOMPARE(coluna(u"BP_D_VLR8"_s), m("7.50"));
        QCOMPARE(coluna(u"BP_FUNDOTROCO"_s), Money());  // typed, kept on the form, not saved yet
        botao(u"b_sai"_s)->click();
        // After leaving the panel the form must know that the row now exists and offer a change,
        // not an inclusion.
        QCOMPARE(botao(u"Incluir"_s)->text(), u"&Alterar"_s);
        QCOMPARE(valor(u"curFundoTroco"_s)->Value(), m("30.00"));
        QCOMPARE(valor(u"d_vlr8"_s)->Value(), m("7.50"));
        botao(u"Incluir"_s)->click();
        QCOMPARE(coluna(u"BP_FUNDOTROCO"_s), m("30.00"));
    }

    void saldo_anterior_a_atualizar_data()
    {
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("dica");
        QTest::addColumn<Money>("saldo");
        // 1184.56 + 50.00 of change fund = 1234.56. In the second row there is no previous day at
        // all, so the balance offered is zero.
        QTest::newRow("mudou") << u"1184.56"_s << u"Clique para atualizar em 1,234.56."_s << m("1234.56");
        QTest::newRow("zero") << QString() << u"Clique para atualizar em 0.00."_s << Money();
    }
    void saldo_anterior_a_atualizar()
    {
        QFETCH(QString, anterior);
        QFETCH(Money, saldo);
        if (!anterior.isEmpty())
            resumo(dia.addDays(-1), {{u"BP_D_VLR12"_s, fixture::dinheiro(anterior.toLatin1().constData())},
                                     {u"BP_FUNDOTROCO"_s, fixture::dinheiro("50.00")}});
        // The stored 100.00 differs from both expected balances, which is what makes the update
        // button appear.
        resumo(dia, {{u"BP_R_VLR5"_s, fixture::dinheiro("100.00")}});
        abre();
        escolhe_dia();
        auto* b = botao(u"btnAtualizaSaldo"_s);
        QVERIFY(b->isVisible());
        // QTEST compares with the `dica` column of the current data row, so that column needs no
        // QFETCH.
        QTEST(b->toolTip(), "dica");
        b->click();
        QCOMPARE(valor(u"r_vlr5"_s)->Value(), saldo);
        // The balance is the only figure of the day, so the net total must equal it.
        QCOMPARE(valor(u"d_vlrt"_s)->Value(), saldo);
        QVERIFY(!b->isVisible());
        QCOMPARE(coluna(u"BP_R_VLR5"_s), m("100.00"));  // nothing written until saved
    }

    void deposito_conferido_ao_sair_e_ao_gravar()
    {
        // The only income of the day, so 999.99 is the most that can be deposited: the 1000.00
        // typed next is one cent too much.
        resumo(dia, {{u"BP_R_VLR1"_s, fixture::dinheiro("999.99")}});
        abre();
        escolhe_dia();
        digita(valor(u"d_vlr11"_s), u"1000.00"_s);
        QCOMPARE(mensagens().last(),
                 u"O valor a depositar não pode ser superior a soma do \"Valor Líquido\" e \"Receitas Eventuais\"!"_s);
        QTRY_COMPARE(QApplication::focusWidget(), campo(u"d_vlr11"_s));
        redigita(valor(u"d_vlr11"_s), u"950.00"_s);
        // 950.00 passes by itself, but with 50.00 kept back it makes 1000.00, again a cent over,
        // which only the check on saving catches.
        redigita(valor(u"curFundoTroco"_s), u"50.00"_s);
        // On save, against the deposit with the change fund kept back: 949.99 is all there is to send.
        mensagens().clear();
        botao(u"Incluir"_s)->click();
        QCOMPARE(mensagens().texts().size(), 1);
        QVERIFY(mensagens().last().startsWith(u"O valor a depositar"_s));
        QCOMPARE(coluna(u"BP_D_VLR11"_s), Money());
        QTRY_COMPARE(QApplication::focusWidget(), campo(u"d_vlr11"_s));
        // 949.99 + 50.00 = 999.99, exactly the limit, which is allowed.
        redigita(valor(u"d_vlr11"_s), u"949.99"_s);
        mensagens().clear();
        botao(u"Incluir"_s)->click();
        QCOMPARE(mensagens().texts(), QStringList{u"Você Confirma a Gravação ?"_s});
        QCOMPARE(coluna(u"BP_D_VLR11"_s), m("949.99"));
        QCOMPARE(coluna(u"BP_FUNDOTROCO"_s), m("50.00"));
        QVERIFY(campo(u"imp"_s)->isVisible());  // after a change the print panel opens
    }

    // A day with card lines of two brands, a reversal among them, and a deposit.
    void dia_para_imprimir()
    {
        // Written straight to the tables, so the row must already carry the sum of its lines:
        // 50.00 - 5.00 = 45.00 in both card columns.
        resumo(dia, {{u"BP_R_QTD1"_s, 12}, {u"BP_R_VLR1"_s, fixture::dinheiro("600.00")},
                     {u"BP_D_CAR1"_s, fixture::dinheiro("45.00")}, {u"BP_D_VLR1"_s, fixture::dinheiro("45.00")},
                     {u"BP_R_VLR5"_s, fixture::dinheiro("20.00")}, {u"BP_FUNDOTROCO"_s, fixture::dinheiro("50.00")},
                     {u"BP_D_VLR11"_s, fixture::dinheiro("400.00")}});
        // One number serves twice: as the line's sequence and, as text, in D_OBS. The two must
        // differ so that the lines do.
        for (const auto& [obs, v] : {std::pair{u"1"_s, "50.00"}, {u"5"_s, "-5.00"}})
            fixture::insere(u"BILDETALHES"_s, {{u"D_EMP"_s, u"001"_s}, {u"D_DAT"_s, dia}, {u"D_BIL"_s, u"000001"_s},
                                               {u"D_TIP"_s, 6}, {u"D_CON"_s, u"5101"_s}, {u"D_SEQ"_s, obs.toInt()},
                                               {u"D_DES"_s, u"CARTÕES"_s}, {u"D_VLR"_s, fixture::dinheiro(v)},
                                               {u"D_OBS"_s, obs}});
    }

    // The report command as a script runs it; its exit status.
    int comando(const QString& relatorio, const QString& usuario, const QStringList& campos, const QString& arquivo)
    {
        // The suffix of `arquivo` chooses the format, and each field becomes a --set pair. The
        // password is the same for both users, so only their rights can make the results differ.
        QStringList args{u"bilheteria"_s, u"--report"_s, relatorio, u"--empresa"_s, u"001"_s, u"--usuario"_s, usuario};
        for (const QString& c : campos) args << u"--set"_s << c;
        args << u"--"_s + QFileInfo(arquivo).suffix() << arquivo;
        QString erro;
        const auto pedido = linha_de_comando::interpreta(args, &erro);
        if (!pedido) qFatal("%s", qPrintable(erro));
        return linha_de_comando::gera(*pedido, u"senha"_s);
    }

    void dia_sem_nada_a_depositar_se_grava()
    {
        resumo(dia, {{u"BP_R_VLR1"_s, fixture::dinheiro("100.00")}, {u"BP_D_CAR1"_s, fixture::dinheiro("150.00")},
                     {u"BP_D_VLR1"_s, fixture::dinheiro("150.00")}});
        abre();
        escolhe_dia();
        // 100.00 of income less 150.00 in cards gives -50.00.
        QCOMPARE(valor(u"d_vlrt"_s)->Value(), m("-50.00"));
        // From the office Enter walks the kinds' and the typed fields, skipping the totals.
        QStringList caminho;
        for (int i = 0; i < 18; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            caminho << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(caminho, (QStringList{u"r_vlr1"_s, u"r_vlr2"_s, u"r_vlr3"_s, u"r_vlr5"_s, u"d_car1"_s, u"d_car2"_s,
                                       u"d_vlr2"_s, u"d_vlr3"_s, u"d_vlr4"_s, u"d_vlr5"_s, u"d_vlr6"_s, u"d_vlr7"_s,
                                       u"d_vlr8"_s, u"d_vlr9"_s, u"d_vlr10"_s, u"d_vlr13"_s, u"r_vlr4"_s,
                                       u"curFundoTroco"_s}));
        // Zero is more than the -50.00 available, yet it must pass without the deposit message, or
        // a day like this could never be saved.
        digita(valor(u"d_vlr11"_s), u"0.00"_s);
        QVERIFY(mensagens().texts().isEmpty());
        QCOMPARE(QApplication::focusWidget(), campo(u"d_vlr12"_s));
        // The last Enter lands on the save button and the next one presses it, so the day is
        // completed without the mouse.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), campo(u"Incluir"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(mensagens().texts(), QStringList{u"Você Confirma a Gravação ?"_s});
        QVERIFY(campo(u"imp"_s)->isVisible());
    }

    void imprime_o_resumo()
    {
        dia_para_imprimir();
        abre();
        escolhe_dia();
        botao(u"imprimir"_s)->click();
        QVERIFY(campo(u"imp"_s)->isVisible());
        // While the print panel is open the entry fields are off; they come back once the printing
        // is done.
        QVERIFY(!campo(u"receita"_s)->isEnabled());
        compara_csv(visualizado([this] { botao(u"imp_imprimir"_s)->click(); }), u"resumo_diario.csv"_s);
        QVERIFY(!campo(u"imp"_s)->isVisible());
        QVERIFY(campo(u"receita"_s)->isEnabled());
    }

    void relatorios_pelo_comando()
    {
        dia_para_imprimir();
        fixture::insere(u"CTBEMPR2"_s, {{u"E_CO"_s, u"001"_s}, {u"E_NO"_s, u"VIAÇÃO SERRA AZUL LTDA"_s}});
        QString sem_resumo(160, u'1');
        // Index 28 is the 29th character. The two users have the same right everywhere else, so
        // the refusal at the end can come only from this one.
        sem_resumo[28] = u'0';  // the summary's menu command
        for (const auto& [codigo, acessos, numero] : {std::tuple{u"ANA       "_s, QString(160, u'1'), 1},
                                                      {u"RUI       "_s, sem_resumo, 2}})
            fixture::insere(u"USUARIOS"_s, {{u"U_COD"_s, codigo}, {u"U_NOM"_s, codigo.trimmed()},
                                            {u"U_SEN"_s, u"00000SENHA"_s}, {u"U_LIB"_s, u"S"_s},
                                            {u"U_SI13"_s, acessos}, {u"U_NUM"_s, numero}});
        QTemporaryDir pasta;
        // The office is given as 1 and has to be completed to 000001 to match the stored row.
        const QStringList dia_e_bilheteria{u"dat=10/12/2026"_s, u"bil=1"_s};
        const QString csv = pasta.filePath(u"resumo.csv"_s);
        QCOMPARE(comando(u"qr_resumo_diario"_s, u"ana"_s, dia_e_bilheteria, csv), 0);
        // The same reference as for printing from the form: both ways must give the same document.
        referencia::compara(referencia::com_marca_da_emissao(referencia::conteudo(csv)),
                            referencia::arquivo(u"resumo_diario.csv"_s));
        for (const QString& formato : {u"pdf"_s, u"xlsx"_s}) {
            const QString arquivo = pasta.filePath(u"resumo."_s + formato);
            QCOMPARE(comando(u"qr_resumo_diario"_s, u"ana"_s, dia_e_bilheteria, arquivo), 0);
            QVERIFY(QFileInfo(arquivo).size() > 0);
        }
        const QString detalhe = pasta.filePath(u"detalhe.csv"_s);
        QCOMPARE(comando(u"qr_bilheteria_detalhe"_s, u"ana"_s, dia_e_bilheteria + QStringList{u"tip=6"_s}, detalhe), 0);
        referencia::compara(referencia::com_marca_da_emissao(referencia::conteudo(detalhe)),
                            referencia::arquivo(u"bilheteria_detalhe_comando.csv"_s));
        // Under the right of the summary's menu command.
        QCOMPARE(comando(u"qr_resumo_diario"_s, u"rui"_s, dia_e_bilheteria, csv), linha_de_comando::acesso_negado);
    }
};

BIL_DB_TEST_MAIN(TstDigBilheteria)
#include "tst_dig_bilheteria.moc"
