// Ticket offices and agencies: the registry's round trip by column, the checks of employee,
// accounts, bank and user with their messages, the declined deletion, the look-up, and the demo
// points of sale passing the same checks.
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/fields/tintedit.h"
#include "common/forms/formularios.h"
#include "common/generic.h"
#include "cash/formularios_caixa.h"
#include "common/session.h"
#include "support/modelo_demo.h"
#include "registry/agentes.h"
#include "registry/plano_de_contas.h"
#include "registry/formularios_cadastro.h"
#include "registry/u_cad_agentes.h"
#include "registry/u_con_agentes.h"
#include "support/form_driver.h"
#include "support/outra_estacao.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace driver;

namespace {

// A column of BILAGENT as text, without the padding some servers add to CHAR columns.
QString gravado(const QString& codigo, const QString& nome)
{
    QString t = db::valor_unico(u"SELECT %1 FROM BILAGENT WHERE A_COD=?"_s.arg(nome), {codigo}).toString();
    while (t.endsWith(u' ')) t.chop(1);
    return t;
}

int linhas(const QString& codigo)
{
    return db::valor_unico(u"SELECT COUNT(*) FROM BILAGENT WHERE A_COD=?"_s, {codigo}).toInt();
}

// Fields of the second page are reached by showing it first, as the user does.
void pagina_de(Tcad_agentes& f, const QString& campo)
{
    const bool cadastro = campo == u"t1a"_s || campo == u"cod"_s || campo == u"nom"_s;
    driver::campo<QTabWidget>(&f, u"paginas"_s)->setCurrentIndex(cadastro ? 0 : 1);
}

void insere_conta(const char* empresa, const char* codigo, const char* descricao, const char* sn)
{
    db::insere(u"CPGCONTA"_s, {{u"C_EM"_s, empresa}, {u"C_CO"_s, codigo}, {u"C_DE"_s, descricao}, {u"C_SN"_s, sn}});
}

void insere_banco(const char* empresa, const char* codigo, const char* nome, const char* exclusiva)
{
    db::insere(u"CPGBANCO"_s, {{u"B_EM"_s, empresa}, {u"B_CO"_s, codigo}, {u"B_DE"_s, nome}, {u"B_CTB2"_s, exclusiva}});
}

void agente(const char* codigo, const char* nome, const char* tipo)
{
    db::insere(u"BILAGENT"_s, {{u"A_COD"_s, codigo}, {u"A_DES"_s, nome}, {u"A_TIP"_s, tipo}});
}

}  // namespace

class TstCadAgentes : public TesteBanco {
    Q_OBJECT

protected:
    void prepara() override
    {
        insere_conta("001", "0201", "PASSAGENS VENDIDAS EM BILHETERIA", "1");
        insere_conta("001", "0501", "OUTRAS RECEITAS", "0");
        insere_conta("001", "5001", "CARTOES DE CREDITO", "0");
        insere_conta("001", "5002", "TAXA DE EMBARQUE", "1");
        insere_conta("001", "5100", "DESPESAS DIVERSAS", "0");
        insere_conta("002", "5003", "VALE TRANSPORTE", "0");  // in the other company's chart only
        insere_banco("001", "001", "BANCO DO BRASIL S.A.", "");
        insere_banco("001", "237", "BANCO BRADESCO S.A.", "002");
        insere_banco("001", "341", "ITAU UNIBANCO S.A.", "001");
        insere_banco("002", "104", "CAIXA ECONOMICA FEDERAL", "");  // not under the chart's company
        for (const char* u : {"BILHETEIRO", "ANA"})
            db::insere(u"USUARIOS"_s, {{u"U_COD"_s, completa_brancos(QString::fromLatin1(u), 10)}, {u"U_LIB"_s, "S"}});
        db::insere(u"FREFUNCI"_s, {{u"F_EMP"_s, "001"}, {u"F_COD"_s, "000045"}, {u"F_NOM"_s, u"JOÃO DA SILVA"_s}});
        agente("000001", "RODOVIARIA DE BELO HORIZONTE", "B");
        agente("000002", "ALFA TURISMO BILHETERIA", "B");
        agente("000101", "AGENCIA BETIM", "A");
        // A type neither "B" nor "A", written by an older program.
        db::insere(u"BILAGENT"_s, {{u"A_COD"_s, "000012"}, {u"A_DES"_s, "POSTO ANTIGO"}, {u"A_TIP"_s, "X"},
                                   {u"A_NOM"_s, "MARIA"}, {u"P_REC1"_s, "0201"}, {u"P_SN1"_s, "S"},
                                   {u"P_BANCO"_s, "001"}, {u"A_SRVP"_s, 77}});
    }

private slots:
    void initTestCase()
    {
        registra_formularios_cadastro();
        registra_formularios_caixa();
    }

    // Typed from the name on with Enter alone: digits after the type's radio reach the responsible
    // employee, and Enter after him opens the Importação page on its first account.
    void enter_percorre_as_duas_paginas()
    {
        Tcad_agentes f;
        mostra(&f);
        digita(campo(&f, u"cod"_s), u"7"_s);
        digita(campo(&f, u"nom"_s), u"POSTO NOVO"_s);
        QCOMPARE(QApplication::focusWidget(), campo(&f, u"t1"_s));
        for (char tecla : {'4', '5'}) QTest::keyClick(QApplication::focusWidget(), tecla);
        QCOMPARE(QApplication::focusWidget(), campo(&f, u"t1a"_s));
        QTest::keyClick(campo(&f, u"t1a"_s), Qt::Key_Return);
        QCOMPARE(campo<QLabel>(&f, u"t1c"_s)->text(), u"JOÃO DA SILVA"_s);
        QCOMPARE(QApplication::focusWidget(), campo(&f, u"rec1"_s));
        QVERIFY(campo(&f, u"rec1"_s)->isVisible());
    }

    void inclui_grava_cada_coluna_e_le_de_volta()
    {
        Tcad_agentes f;
        mostra(&f);
        QCOMPARE(f.windowTitle(), u"Cadastro de Bilheterias e Agências"_s);
        digita(campo(&f, u"cod"_s), u"7"_s);
        QCOMPARE(campo<QLineEdit>(&f, u"cod"_s)->text(), u"000007"_s);
        QVERIFY(f.Incluir()->isEnabled() && !f.Alterar()->isEnabled() && !f.Excluir()->isEnabled());
        digita(campo(&f, u"nom"_s), u"RODOVIÁRIA DE ITABIRITO"_s);
        QVERIFY(campo<QRadioButton>(&f, u"t1"_s)->isChecked());
        QVERIFY(!campo(&f, u"t2a"_s)->isEnabled() && campo(&f, u"t1a"_s)->isEnabled());
        digita(campo(&f, u"t1a"_s), u"45"_s);
        QCOMPARE(campo<QLabel>(&f, u"t1c"_s)->text(), u"JOÃO DA SILVA"_s);
        pagina_de(f, u"rec1"_s);
        digita(campo(&f, u"rec1"_s), u"201"_s);
        digita(campo(&f, u"des1"_s), u"5001"_s);
        digita(campo(&f, u"des9"_s), u"501"_s);
        for (const char* marca : {"sn1", "sn5", "sn13"}) campo<QCheckBox>(&f, QString::fromLatin1(marca))->setChecked(true);
        digita(campo(&f, u"banco"_s), u"1"_s);
        QCOMPARE(campo<QLabel>(&f, u"des_ban"_s)->text(), u"BANCO DO BRASIL S.A."_s);
        digita(campo(&f, u"usu"_s), u"bilheteiro"_s);
        QCOMPARE(campo<QLineEdit>(&f, u"usu"_s)->text(), u"BILHETEIRO"_s);
        digita(campo(&f, u"srvp"_s), u"1234567"_s);
        QCOMPARE(QApplication::focusWidget(), f.Incluir());  // Enter on the last field
        QVERIFY(mensagens().entries.isEmpty());
        f.IncluirClick();
        QCOMPARE(mensagens().last(), u"Você Confirma a Inclusão ?"_s);

        const QList<std::pair<const char*, QString>> esperado = {
            {"A_DES", u"RODOVIÁRIA DE ITABIRITO"_s}, {"A_TIP", u"B"_s}, {"A_FUN", u"000045"_s}, {"A_NOM", u""_s},
            {"A_DOC", u""_s}, {"P_REC1", u"0201"_s}, {"P_REC2", u""_s}, {"P_DES1", u"5001"_s}, {"P_DES8", u""_s},
            {"P_DES9", u"0501"_s}, {"P_SN1", u"S"_s}, {"P_SN2", u"N"_s}, {"P_SN5", u"S"_s}, {"P_SN12", u"N"_s},
            {"P_SN13", u"S"_s}, {"P_BANCO", u"001"_s}, {"P_USUARIO", u"BILHETEIRO"_s}, {"A_SRVP", u"1234567"_s}};
        for (const auto& [nome, valor] : esperado) QCOMPARE(gravado(u"000007"_s, QString::fromLatin1(nome)), valor);

        // Cleared: first page, buttons off, boxes off, srvp 0, panels empty; the type is kept.
        QCOMPARE(campo<QTabWidget>(&f, u"paginas"_s)->currentIndex(), 0);
        QVERIFY(!f.Incluir()->isEnabled() && !f.Alterar()->isEnabled() && !f.Excluir()->isEnabled());
        QVERIFY(!campo<QCheckBox>(&f, u"sn13"_s)->isChecked());
        QCOMPARE(campo<TIntEdit>(&f, u"srvp"_s)->Value(), 0);
        QVERIFY(campo<QLabel>(&f, u"t1c"_s)->text().isEmpty() && campo<QLabel>(&f, u"des_ban"_s)->text().isEmpty());

        digita(campo(&f, u"cod"_s), u"7"_s);
        QVERIFY(!f.Incluir()->isEnabled() && f.Alterar()->isEnabled() && f.Excluir()->isEnabled());
        QCOMPARE(campo<QLineEdit>(&f, u"nom"_s)->text(), u"RODOVIÁRIA DE ITABIRITO"_s);
        QCOMPARE(campo<QLabel>(&f, u"t1c"_s)->text(), u"JOÃO DA SILVA"_s);
        QCOMPARE(campo<QLabel>(&f, u"des_ban"_s)->text(), u"BANCO DO BRASIL S.A."_s);
        QCOMPARE(campo<QLineEdit>(&f, u"des9"_s)->text(), u"0501"_s);
        QVERIFY(campo<QCheckBox>(&f, u"sn13"_s)->isChecked() && !campo<QCheckBox>(&f, u"sn2"_s)->isChecked());
        QCOMPARE(campo<QLineEdit>(&f, u"usu"_s)->text(), u"BILHETEIRO"_s);
        QCOMPARE(campo<TIntEdit>(&f, u"srvp"_s)->Value(), 1234567);
    }

    // A row of an unknown type loads as an agency and a change writes it back as one, with only
    // the columns touched besides.
    void tipo_desconhecido_volta_como_agencia()
    {
        Tcad_agentes f;
        mostra(&f);
        digita(campo(&f, u"cod"_s), u"12"_s);
        QVERIFY(f.Alterar()->isEnabled());
        QVERIFY(campo<QRadioButton>(&f, u"t2"_s)->isChecked());
        QVERIFY(campo(&f, u"t2a"_s)->isEnabled() && !campo(&f, u"t1a"_s)->isEnabled() && !campo(&f, u"t1b"_s)->isEnabled());
        QCOMPARE(campo<QLineEdit>(&f, u"t2a"_s)->text(), u"MARIA"_s);
        redigita(campo(&f, u"t2b"_s), u"MG-12.345.678"_s);
        const int antes = int(mensagens().entries.size());
        f.AlterarClick();
        QCOMPARE(int(mensagens().entries.size()), antes);  // no question
        QCOMPARE(gravado(u"000012"_s, u"A_TIP"_s), u"A"_s);
        QCOMPARE(gravado(u"000012"_s, u"A_DOC"_s), u"MG-12.345.678"_s);
        QCOMPARE(gravado(u"000012"_s, u"A_DES"_s), u"POSTO ANTIGO"_s);
        QCOMPARE(gravado(u"000012"_s, u"P_REC1"_s), u"0201"_s);
        QCOMPARE(gravado(u"000012"_s, u"A_SRVP"_s), u"77"_s);
        // Choosing the ticket office turns the agency fields off.
        campo<QRadioButton>(&f, u"t1"_s)->setChecked(true);
        QVERIFY(!campo(&f, u"t2a"_s)->isEnabled() && !campo(&f, u"t2b"_s)->isEnabled() && campo(&f, u"t1a"_s)->isEnabled());
    }

    void verificacoes_data()
    {
        QTest::addColumn<QString>("empresa");   // session company
        QTest::addColumn<QString>("nome");      // field
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");  // empty: accepted
        QTest::addColumn<QString>("fica");      // the field's text afterwards
        const QString nenhuma;
        QTest::newRow("despesa completada com zeros") << u"001"_s << u"des1"_s << u"501"_s << nenhuma << u"0501"_s;
        QTest::newRow("despesa em conta de grupo") << u"001"_s << u"des2"_s << u"5100"_s
                                                   << u"Atenção !  Conta não permite lançamentos"_s << u""_s;
        QTest::newRow("despesa que não move o banco") << u"001"_s << u"des9"_s << u"5002"_s
                                                      << u"Atenção !  Conta não atualiza Saldo Bancário"_s << u""_s;
        QTest::newRow("receita em conta de grupo") << u"001"_s << u"rec1"_s << u"5100"_s << nenhuma << u"5100"_s;
        QTest::newRow("receita que não move o banco") << u"001"_s << u"rec4"_s << u"5002"_s << nenhuma << u"5002"_s;
        QTest::newRow("conta inexistente") << u"001"_s << u"rec2"_s << u"9999"_s
                                           << u"Atenção !  Conta não encontrada"_s << u""_s;
        // The chart is always read under company "001", whatever the session's company.
        QTest::newRow("conta só de outra empresa") << u"002"_s << u"des3"_s << u"5003"_s
                                                   << u"Atenção !  Conta não encontrada"_s << u""_s;
        QTest::newRow("conta do plano em outra empresa") << u"002"_s << u"des8"_s << u"5001"_s << nenhuma << u"5001"_s;
        QTest::newRow("banco inexistente") << u"001"_s << u"banco"_s << u"104"_s
                                           << u"Atenção !  Banco não encontrado"_s << u""_s;
        QTest::newRow("banco de outra empresa") << u"001"_s << u"banco"_s << u"237"_s
                                                << u"Banco exclusivo para a Empresa 002"_s << u""_s;
        QTest::newRow("banco da própria empresa") << u"002"_s << u"banco"_s << u"237"_s << nenhuma << u"237"_s;
        QTest::newRow("banco exclusivo da 001") << u"002"_s << u"banco"_s << u"341"_s
                                                << u"Banco exclusivo para a Empresa 001"_s << u""_s;
        QTest::newRow("banco livre") << u"002"_s << u"banco"_s << u"1"_s << nenhuma << u"001"_s;
        QTest::newRow("usuário inexistente") << u"001"_s << u"usu"_s << u"ZE"_s << u"Usuário não encontrado"_s << u""_s;
        QTest::newRow("usuário em minúsculas") << u"001"_s << u"usu"_s << u"ana"_s << nenhuma << u"ANA"_s;
        QTest::newRow("funcionário inexistente") << u"001"_s << u"t1a"_s << u"99"_s
                                                 << u"Funcionário não encontrado !"_s << u""_s;
        QTest::newRow("funcionário") << u"001"_s << u"t1a"_s << u"45"_s << nenhuma << u"000045"_s;
    }

    void verificacoes()
    {
        QFETCH(QString, empresa);
        QFETCH(QString, nome);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        QFETCH(QString, fica);
        Session::current().cod_empresa = empresa;
        Tcad_agentes f;
        mostra(&f);
        pagina_de(f, nome);
        digita(campo(&f, nome), digitado);
        QCOMPARE(mensagens().texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(campo<QLineEdit>(&f, nome)->text(), fica);
        if (!mensagem.isEmpty()) {
            QCoreApplication::processEvents();
            QCOMPARE(QApplication::focusWidget(), campo(&f, nome));  // the rejected field keeps the focus
        }
    }

    // What another company's forms stored (a bank reserved for company 002, an employee no longer
    // registered, an account this company's chart refuses, a user removed) loads as stored, is
    // not judged when the user only passes through, and survives a change of the name alone.
    void carga_mostra_o_gravado_e_altera_so_o_que_mudou()
    {
        db::insere(u"BILAGENT"_s, {{u"A_COD"_s, "000030"}, {u"A_DES"_s, "POSTO DA 002"}, {u"A_TIP"_s, "B"},
                                   {u"A_FUN"_s, "000099"}, {u"P_DES2"_s, "5100"}, {u"P_BANCO"_s, "237"},
                                   {u"P_USUARIO"_s, completa_brancos(u"ZE"_s, 10)}, {u"A_SRVP"_s, 5}});
        Tcad_agentes f;
        mostra(&f);
        digita(campo(&f, u"cod"_s), u"30"_s);
        QVERIFY(f.Alterar()->isEnabled());
        const QList<std::pair<QString, QString>> mostrados = {
            {u"t1a"_s, u"000099"_s}, {u"des2"_s, u"5100"_s}, {u"banco"_s, u"237"_s}, {u"usu"_s, u"ZE"_s}};
        for (const auto& [nome, valor] : mostrados) QCOMPARE(campo<QLineEdit>(&f, nome)->text().trimmed(), valor);
        QVERIFY(mensagens().entries.isEmpty());
        // Walking through the fields with Enter runs their exits on the stored values.
        for (const auto& [nome, valor] : mostrados) {
            pagina_de(f, nome);
            campo(&f, nome)->setFocus();
            QTest::keyClick(campo(&f, nome), Qt::Key_Return);
            QCOMPARE(campo<QLineEdit>(&f, nome)->text().trimmed(), valor);
        }
        QVERIFY2(mensagens().entries.isEmpty(), qPrintable(mensagens().texts().join(u" | "_s)));
        pagina_de(f, u"nom"_s);
        redigita(campo(&f, u"nom"_s), u"POSTO RENOMEADO"_s, false);
        f.AlterarClick();
        QVERIFY2(mensagens().entries.isEmpty(), qPrintable(mensagens().texts().join(u" | "_s)));
        QCOMPARE(gravado(u"000030"_s, u"A_DES"_s), u"POSTO RENOMEADO"_s);
        QCOMPARE(gravado(u"000030"_s, u"A_FUN"_s), u"000099"_s);
        QCOMPARE(gravado(u"000030"_s, u"P_DES2"_s), u"5100"_s);
        QCOMPARE(gravado(u"000030"_s, u"P_BANCO"_s), u"237"_s);
        QCOMPARE(gravado(u"000030"_s, u"P_USUARIO"_s), u"ZE"_s);
        QCOMPARE(gravado(u"000030"_s, u"A_SRVP"_s), u"5"_s);

        // A value the user types is judged as before.
        digita(campo(&f, u"cod"_s), u"30"_s);
        pagina_de(f, u"banco"_s);
        redigita(campo(&f, u"banco"_s), u"104"_s);
        QCOMPARE(mensagens().texts(), QStringList{u"Atenção !  Banco não encontrado"_s});
        QCOMPARE(campo<QLineEdit>(&f, u"banco"_s)->text(), QString());
    }

    // A change is made only where what it writes still holds what was read; otherwise the user is
    // told and the form keeps what was typed.
    void alteracao_depois_de_outra_estacao_data()
    {
        QTest::addColumn<QString>("outra");    // what the other workstation commits meanwhile
        QTest::addColumn<bool>("recusada");
        QTest::addColumn<QString>("nome");     // A_DES afterwards ("": no row)
        QTest::addColumn<QString>("documento");  // A_DOC afterwards
        QTest::newRow("registro excluído") << u"DELETE FROM BILAGENT WHERE A_COD='000101'"_s << true << u""_s << u""_s;
        QTest::newRow("mesma coluna alterada")
            << u"UPDATE BILAGENT SET A_DES='DA OUTRA' WHERE A_COD='000101'"_s << true << u"DA OUTRA"_s << u""_s;
        QTest::newRow("outra coluna alterada")
            << u"UPDATE BILAGENT SET A_DOC='MG-1' WHERE A_COD='000101'"_s << false << u"AGENCIA NOVA"_s << u"MG-1"_s;
    }

    void alteracao_depois_de_outra_estacao()
    {
        QFETCH(QString, outra);
        QFETCH(bool, recusada);
        QFETCH(QString, nome);
        QFETCH(QString, documento);
        Tcad_agentes f;
        mostra(&f);
        digita(campo(&f, u"cod"_s), u"101"_s);
        redigita(campo(&f, u"nom"_s), u"AGENCIA NOVA"_s);
        QCOMPARE(OutraEstacao::executa_e_confirma(banco().settings(), outra), QString());
        f.AlterarClick();
        QCOMPARE(mensagens().texts(),
                 recusada ? QStringList{u"Registro alterado ou excluído por outra estação de trabalho"_s} : QStringList());
        if (recusada) {
            QCOMPARE(campo<QLineEdit>(&f, u"nom"_s)->text(), u"AGENCIA NOVA"_s);  // kept for the user to decide
            QVERIFY(f.Alterar()->isEnabled());
        }
        QCOMPARE(linhas(u"000101"_s), nome.isEmpty() ? 0 : 1);
        if (nome.isEmpty()) return;
        QCOMPARE(gravado(u"000101"_s, u"A_DES"_s), nome);
        QCOMPARE(gravado(u"000101"_s, u"A_DOC"_s), documento);
    }

    // The button's shortcut finishes the field being typed first: its completion is stored, and
    // a value its check refuses stops the save.
    void atalho_termina_o_campo_digitado()
    {
        Tcad_agentes f;
        mostra(&f);
        digita(campo(&f, u"cod"_s), u"8"_s);
        digita(campo(&f, u"nom"_s), u"POSTO NOVO"_s);
        pagina_de(f, u"des1"_s);
        digita(campo(&f, u"des1"_s), u"501"_s, false);
        QTest::keyClick(&f, Qt::Key_I, Qt::AltModifier);
        QTRY_COMPARE(linhas(u"000008"_s), 1);
        QCOMPARE(gravado(u"000008"_s, u"P_DES1"_s), u"0501"_s);

        // A change: the account typed and refused on the way stops it, the form keeps the rest.
        digita(campo(&f, u"cod"_s), u"8"_s);
        pagina_de(f, u"des2"_s);
        digita(campo(&f, u"des2"_s), u"5100"_s, false);
        mensagens().clear();
        QTest::keyClick(&f, Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(mensagens().texts(), QStringList{u"Atenção !  Conta não permite lançamentos"_s});
        QCOMPARE(gravado(u"000008"_s, u"P_DES2"_s), u""_s);
        QCOMPARE(campo<QLineEdit>(&f, u"cod"_s)->text(), u"000008"_s);
        QTRY_COMPARE(QApplication::focusWidget(), campo(&f, u"des2"_s));
        // Corrected, Alt+A saves with the completed value.
        digita(campo(&f, u"des2"_s), u"5001"_s, false);
        QTest::keyClick(&f, Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(gravado(u"000008"_s, u"P_DES2"_s), u"5001"_s);
    }

    // Declining the deletion keeps the form as it was, the user's edits included.
    void exclusao_recusada_mantem_o_formulario()
    {
        Tcad_agentes f;
        mostra(&f);
        digita(campo(&f, u"cod"_s), u"1"_s);
        redigita(campo(&f, u"nom"_s), u"RODOVIÁRIA NOVA"_s);
        mensagens().answer({false});
        f.ExcluirClick();
        QCOMPARE(mensagens().last(), u"Você Confirma a Exclusão ?"_s);
        QCOMPARE(linhas(u"000001"_s), 1);
        QCOMPARE(campo<QLineEdit>(&f, u"cod"_s)->text(), u"000001"_s);
        QCOMPARE(campo<QLineEdit>(&f, u"nom"_s)->text(), u"RODOVIÁRIA NOVA"_s);
        QVERIFY(!f.Incluir()->isEnabled() && f.Alterar()->isEnabled() && f.Excluir()->isEnabled());
        f.ExcluirClick();
        QCOMPARE(linhas(u"000001"_s), 0);
        QVERIFY(campo<QLineEdit>(&f, u"cod"_s)->text().isEmpty() && !f.Excluir()->isEnabled());
    }

    // From the registry: the type box shown, sorted by the clicked title, and the row picked
    // loads the point of sale as typing its code would.
    void consulta_devolve_codigo_ordenado()
    {
        Tcad_agentes f;
        mostra(&f);
        QCOMPARE(campo<QToolButton>(&f, u"BitBtn3"_s)->toolTip(), u"Consulta Bilheterias e Agências"_s);
        bool visto = false;
        quando_abrir(u"con_agentes"_s, [&](QDialog* d) {
            auto* c = static_cast<Tcon_agentes*>(d);
            auto* grade = c->consulta();
            visto = c->tipo()->isVisible() && coluna(grade) == QStringList{u"000001"_s, u"000002"_s};
            c->ordena(1);
            visto = visto && coluna(grade) == QStringList{u"000002"_s, u"000001"_s};
            campo<QRadioButton>(c, u"agencias"_s)->setChecked(true);
            visto = visto && coluna(grade) == QStringList{u"000101"_s} && c->coluna_ordenada() == 1;
            campo<QRadioButton>(c, u"bilheterias"_s)->setChecked(true);
            duplo_clique(grade, u"000002"_s);
        });
        campo<QToolButton>(&f, u"BitBtn3"_s)->click();
        QVERIFY(visto);
        QCOMPARE(campo<QLineEdit>(&f, u"cod"_s)->text(), u"000002"_s);
        QCOMPARE(campo<QLineEdit>(&f, u"nom"_s)->text(), u"ALFA TURISMO BILHETERIA"_s);
        QVERIFY(f.Alterar()->isEnabled());
    }

    // Each account button offers the accounts of its kind of field and the pick goes through
    // that field's check, as if typed.
    void conta_escolhida_na_consulta_passa_pela_verificacao()
    {
        Tcad_agentes f;
        mostra(&f);
        pagina_de(f, u"rec1"_s);
        QStringList receitas;
        quando_abrir(u"con_contas"_s, [&](QDialog* d) {
            receitas = coluna(static_cast<TFormConsulta*>(d)->consulta());
            duplo_clique(static_cast<TFormConsulta*>(d)->consulta(), u"02-01"_s);
        });
        campo<QToolButton>(&f, u"r1"_s)->click();
        QCOMPARE(receitas, (QStringList{u"02-01"_s, u"05-01"_s}));
        QCOMPARE(campo<QLineEdit>(&f, u"rec1"_s)->text(), u"0201"_s);

        QStringList despesas;
        quando_abrir(u"con_contas"_s, [&](QDialog* d) {
            despesas = coluna(static_cast<TFormConsulta*>(d)->consulta());
            duplo_clique(static_cast<TFormConsulta*>(d)->consulta(), u"51-00"_s);
        });
        QCOMPARE(campo<QToolButton>(&f, u"d9"_s)->toolTip(), u"Consulta Contas"_s);
        campo<QToolButton>(&f, u"d9"_s)->click();
        QCOMPARE(despesas, (QStringList{u"50-01"_s, u"50-02"_s, u"51-00"_s}));
        QCOMPARE(mensagens().texts(), QStringList{u"Atenção !  Conta não permite lançamentos"_s});
        QVERIFY(campo<QLineEdit>(&f, u"des9"_s)->text().isEmpty());
    }

    // A stock form fixes the type: the box is hidden and only that type is listed.
    void consulta_com_tipo_fixo()
    {
        std::unique_ptr<QDialog> d(cria_formulario(u"con_agentes"_s, nullptr, u"A"_s));
        auto* c = static_cast<Tcon_agentes*>(d.get());
        mostra(c);
        QVERIFY(!c->tipo()->isVisible());
        QCOMPARE(coluna(c->consulta()), QStringList{u"000101"_s});
        QCOMPARE(coluna(c->consulta(), 1), QStringList{u"AGENCIA BETIM"_s});
    }

    // The demo points of sale pass every check of the form.
    void demonstracao_passa_nas_verificacoes()
    {
        recomeca_de(modelo_demo(u"1234"_s));
        db::Query q(u"SELECT * FROM BILAGENT"_s);
        q.exec();
        int bilheterias = 0;
        int pontos = 0;
        while (q.next()) {
            ++pontos;
            const QString tipo = q.value(u"A_TIP"_s).toString().trimmed();
            QVERIFY(tipo == u"B"_s || tipo == u"A"_s);
            if (tipo == u"B"_s) ++bilheterias;
            for (int i = 1; i <= 13; ++i) {
                const bool despesa = i > 4;
                const QString col = despesa ? u"P_DES%1"_s.arg(i - 4) : u"P_REC%1"_s.arg(i);
                QVERIFY2(plano_de_contas::recusa(q.value(col).toString().trimmed(), despesa).isEmpty(), qPrintable(col));
            }
            QVERIFY(agentes::verifica_banco(q.value(u"P_BANCO"_s).toString().trimmed(), u"001"_s).aceita());
            const QString usuario = q.value(u"P_USUARIO"_s).toString().trimmed();
            QVERIFY(usuario.isEmpty() || agentes::usuario_existe(usuario));
        }
        QVERIFY(bilheterias >= 2 && pontos - bilheterias >= 4);
    }
};

QTEST_MAIN(TstCadAgentes)
#include "tst_cad_agentes.moc"
