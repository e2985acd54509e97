// The registry form base: each kind of bound field read into its control, inserted and changed
// (only what the user changed), a list keeping a stored value it does not show, and what every
// activation refreshes (company list, focus on the key).
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/fields/tcurrencyedit.h"
#include "common/fields/tdataedit.h"
#include "common/fields/thoraedit.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/form_cadastro.h"
#include "common/forms/formularios.h"
#include "common/registro_vinculado.h"
#include "common/session.h"
#include "support/form_driver.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace driver;
using T = vinculo::Tipo;

namespace {

// One control of each kind, bound to a column of RECLINHA (key L_EMP, L_COD).
class FormDeTeste : public TFormCadastro {
public:
    FormDeTeste() : TFormCadastro(u"cad_teste"_s, u"Teste"_s)
    {
        auto* l = new QVBoxLayout(corpo());
        const auto poe = [l](QWidget* w, const QString& nome) {
            w->setObjectName(nome);
            l->addWidget(w);
            return w;
        };
        codi = new TTextEdit(corpo());
        codi->setMaxLength(3);
        poe(codi, u"codi"_s);
        auto* cpi = new TTextEdit(corpo());
        cpi->setMaxLength(2);
        define_tabela(u"RECLINHA"_s);
        vincula(poe(cpi, u"codigo"_s), u"L_CPI"_s, T::Codigo);
        vincula(poe(new QLineEdit(corpo()), u"texto"_s), u"L_DES"_s, T::Texto, {.largura = 40});
        auto* data = new TDataEdit(corpo());
        data->setTag(1);
        vincula(poe(data, u"data"_s), u"L_INI"_s, T::Data);
        auto* hora = new THoraEdit(corpo());
        hora->setTag(1);
        vincula(poe(hora, u"hora"_s), u"L_TEMPO"_s, T::Hora);
        vincula(poe(new TIntEdit(corpo()), u"inteiro"_s), u"L_VIA"_s, T::Inteiro);
        vincula(poe(new TCurrencyEdit(corpo()), u"dinheiro"_s), u"L_KMO"_s, T::Dinheiro);
        vincula(poe(new QCheckBox(corpo()), u"marca"_s), u"L_GUIA"_s, T::Marca);
        vincula(poe(new QCheckBox(corpo()), u"invertida"_s), u"L_LIS"_s, T::Marca, {.sim = 0, .nao = 1});
        auto* lista = new QComboBox(corpo());
        lista->addItems({u"Estado (DETRO)"_s, u"MG-46107 - OURO PRETO"_s});
        vincula(poe(lista, u"lista"_s), u"L_ORG"_s, T::Lista, {.valor_do_item = [](const QString& i) { return i.left(8); }});
        connect(codi, &TCampo::saida, this, &TFormCadastro::chave_confirmada);
        define_campo_chave(codi);
        usa_troca_de_empresa();
    }
    vinculo::Valores chave() const override
    {
        return {{u"L_EMP"_s, Session::current().cod_empresa}, {u"L_COD"_s, codi->text()}};
    }
    TTextEdit* codi;
};

class Empresas : public ServicoEmpresas {
public:
    QStringList empresas() const override { return {u"001 VIAÇÃO CENTRAL"_s, u"002 EXPRESSO SERRA AZUL"_s}; }
    void troca_empresa(const QString& codigo) override { Session::current().cod_empresa = codigo; }
};

// Reads one column of line "001" of company "001" the way the binding types it.
QVariant gravado(const QString& coluna, T tipo)
{
    const auto linha = vinculo::le(u"RECLINHA"_s, {{coluna, tipo}}, {{u"L_EMP"_s, u"001"_s}, {u"L_COD"_s, u"001"_s}});
    return linha ? linha->value(coluna) : QVariant();
}

// What the control shows: its text, "marcada"/"desmarcada" or the chosen item.
QString mostrado(QWidget* w)
{
    if (auto* c = qobject_cast<QCheckBox*>(w)) return c->isChecked() ? u"marcada"_s : u"desmarcada"_s;
    if (auto* l = qobject_cast<QComboBox*>(w)) return l->currentText();
    return static_cast<QLineEdit*>(w)->text();
}

// The user's edit: retype a field, tick or untick a box, pick an item.
void edita(QWidget* w, const QString& novo)
{
    if (auto* c = qobject_cast<QCheckBox*>(w)) c->setChecked(novo == u"marcada");
    else if (auto* l = qobject_cast<QComboBox*>(w)) l->setCurrentIndex(l->findText(novo));
    else redigita(w, novo);
}

QVariant dinheiro(const char* t) { return QVariant::fromValue(*Money::parse(QString::fromLatin1(t))); }

}  // namespace

class TstFormCadastro : public TesteBanco {
    Q_OBJECT

private slots:
    void cleanupTestCase() { ServicoEmpresas::define(nullptr); }

    // For each kind: the stored value, what the control shows, the user's edit, and what a
    // change then stores; an insertion with the same edit stores the same value.
    void tipos_de_campo_data()
    {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<QString>("mostra");
        QTest::addColumn<QString>("novo");
        QTest::addColumn<QVariant>("grava");
        QTest::newRow("código") << u"codigo"_s << u"L_CPI"_s << int(T::Codigo) << QVariant(u"07"_s) << u"07"_s << u"3"_s
                                << QVariant(u"03"_s);
        QTest::newRow("texto") << u"texto"_s << u"L_DES"_s << int(T::Texto) << QVariant(u"BH - SABARÁ"_s)
                               << u"BH - SABARÁ"_s << u"D'ÁVILA"_s << QVariant(u"D'ÁVILA"_s);
        QTest::newRow("data") << u"data"_s << u"L_INI"_s << int(T::Data) << QVariant(QDate(2026, 3, 5))
                              << u"05/03/2026"_s << u"01122026"_s << QVariant(QDate(2026, 12, 1));
        QTest::newRow("data apagada") << u"data"_s << u"L_INI"_s << int(T::Data) << QVariant(QDate(2026, 3, 5))
                                      << u"05/03/2026"_s << QString() << QVariant(QDate());
        QTest::newRow("hora") << u"hora"_s << u"L_TEMPO"_s << int(T::Hora) << QVariant(u"01:50"_s) << u"01:50"_s
                              << u"0215"_s << QVariant(u"02:15"_s);
        QTest::newRow("inteiro") << u"inteiro"_s << u"L_VIA"_s << int(T::Inteiro) << QVariant(8) << u"8"_s << u"-12"_s
                                 << QVariant(qint64(-12));
        QTest::newRow("dinheiro") << u"dinheiro"_s << u"L_KMO"_s << int(T::Dinheiro) << dinheiro("98.4") << u"98.40"_s
                                  << u"1234.5"_s << dinheiro("1234.5");
        QTest::newRow("marca S/N") << u"marca"_s << u"L_GUIA"_s << int(T::Marca) << QVariant(u"S"_s) << u"marcada"_s
                                   << u"desmarcada"_s << QVariant(u"N"_s);
        QTest::newRow("marca invertida") << u"invertida"_s << u"L_LIS"_s << int(T::Marca) << QVariant(1)
                                         << u"desmarcada"_s << u"marcada"_s << QVariant(u"0"_s);
        QTest::newRow("lista") << u"lista"_s << u"L_ORG"_s << int(T::Lista) << QVariant(u"MG-46107"_s)
                               << u"MG-46107 - OURO PRETO"_s << u"Estado (DETRO)"_s << QVariant(u"Estado ("_s);
    }

    void tipos_de_campo()
    {
        QFETCH(QString, controle);
        QFETCH(QString, coluna);
        QFETCH(int, tipo);
        QFETCH(QVariant, guardado);
        QFETCH(QString, mostra);
        QFETCH(QString, novo);
        QFETCH(QVariant, grava);
        const auto k = T(tipo);
        vinculo::inclui(u"RECLINHA"_s, {{u"L_EMP"_s, u"001"_s}, {u"L_COD"_s, u"001"_s}, {coluna, guardado}});
        FormDeTeste f;
        driver::mostra(&f);
        QWidget* w = campo(&f, controle);

        // Read.
        digita(f.codi, u"1"_s);
        QVERIFY(f.Alterar()->isEnabled());
        QCOMPARE(mostrado(w), mostra);

        // Changed: only this column; another workstation's value in another column stays.
        db::executa(u"UPDATE RECLINHA SET L_VDO2=77"_s);
        edita(w, novo);
        f.AlterarClick();
        QCOMPARE(gravado(coluna, k), grava);
        QCOMPARE(gravado(u"L_VDO2"_s, T::Inteiro), QVariant(qint64(77)));

        // Inserted under a new key with the same edit.
        db::executa(u"DELETE FROM RECLINHA"_s);
        digita(f.codi, u"1"_s);
        QVERIFY(f.Incluir()->isEnabled());
        edita(w, novo);
        f.IncluirClick();
        QCOMPARE(gravado(coluna, k), grava);
    }

    // For each kind: a column another workstation changed since it was read is not overwritten;
    // the user is told and the form keeps the edit.
    void alteracao_sobre_coluna_mudada_data() { tipos_de_campo_data(); }

    void alteracao_sobre_coluna_mudada()
    {
        QFETCH(QString, controle);
        QFETCH(QString, coluna);
        QFETCH(int, tipo);
        QFETCH(QVariant, guardado);
        QFETCH(QString, novo);
        QFETCH(QVariant, grava);
        const vinculo::Valores chave = {{u"L_EMP"_s, u"001"_s}, {u"L_COD"_s, u"001"_s}};
        vinculo::inclui(u"RECLINHA"_s, chave + vinculo::Valores{{coluna, guardado}});
        FormDeTeste f;
        driver::mostra(&f);
        QWidget* w = campo(&f, controle);
        digita(f.codi, u"1"_s);
        QCOMPARE(vinculo::altera(u"RECLINHA"_s, {{coluna, grava}}, chave), 1);  // the other workstation
        edita(w, novo);
        const QString editado = mostrado(w);
        f.AlterarClick();
        QCOMPARE(mensagens().texts(), QStringList{u"Registro alterado ou excluído por outra estação de trabalho"_s});
        QCOMPARE(mostrado(w), editado);
        QVERIFY(f.Alterar()->isEnabled());
        QCOMPARE(gravado(coluna, T(tipo)), grava);
    }

    // A change with nothing edited writes nothing, not even the values read.
    void alterar_sem_edicao_nao_escreve()
    {
        vinculo::inclui(u"RECLINHA"_s, {{u"L_EMP"_s, u"001"_s}, {u"L_COD"_s, u"001"_s}, {u"L_DES"_s, u"ORIGINAL"_s}});
        FormDeTeste f;
        driver::mostra(&f);
        digita(f.codi, u"1"_s);
        db::executa(u"UPDATE RECLINHA SET L_DES='DA OUTRA ESTAÇÃO', L_GUIA='S', L_VIA=3"_s);
        f.AlterarClick();
        QVERIFY(mensagens().entries.isEmpty());
        QCOMPARE(gravado(u"L_DES"_s, T::Texto), QVariant(u"DA OUTRA ESTAÇÃO"_s));
        QCOMPARE(gravado(u"L_GUIA"_s, T::Marca), QVariant(u"S"_s));
        QCOMPARE(gravado(u"L_VIA"_s, T::Inteiro), QVariant(qint64(3)));
    }

    void sql_gerado()
    {
        const vinculo::Valores chave = {{u"L_EMP"_s, u"001"_s}, {u"L_COD"_s, u"001"_s}};
        QCOMPARE(vinculo::sql_leitura(u"RECLINHA"_s, {{u"L_DES"_s, T::Texto}, {u"L_VIA"_s, T::Inteiro}}, chave),
                 u"SELECT L_EMP, L_COD, L_DES, L_VIA FROM RECLINHA WHERE L_EMP=? AND L_COD=?"_s);
        QCOMPARE(vinculo::sql_alteracao(u"RECLINHA"_s, {{u"L_DES"_s, u"X"_s}}, chave),
                 u"UPDATE RECLINHA SET L_DES=? WHERE L_EMP=? AND L_COD=?"_s);
        // Texts are never bound as null; an empty date is.
        QVERIFY(!vinculo::parametro(QString()).toString().isNull());
        QVERIFY(vinculo::parametro(QDate()).isNull());
    }

    // Every activation (not only the first) selects the session's company in the list and, with
    // no record being edited, puts the focus on the key.
    void cada_ativacao_atualiza_empresa_e_foco()
    {
        Empresas empresas;
        ServicoEmpresas::define(&empresas);
        FormDeTeste f;
        driver::mostra(&f);
        auto* lista = campo<QComboBox>(&f, u"todas_as_empresas"_s);
        QCOMPARE(lista->count(), 2);
        QCOMPARE(lista->currentText().left(3), u"001"_s);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.codi));
        campo(&f, u"texto"_s)->setFocus();

        // Another form switches the company; then the user comes back to this one.
        QWidget outra;
        const auto ativa = [](QWidget* w) {
            w->show();
            QApplication::setActiveWindow(w);
            QTRY_VERIFY(w->isActiveWindow());
        };
        ativa(&outra);
        empresas.troca_empresa(u"002"_s);
        ativa(&f);
        QCOMPARE(lista->currentText().left(3), u"002"_s);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.codi));

        // With a record shown the focus stays where the user was.
        vinculo::inclui(u"RECLINHA"_s, {{u"L_EMP"_s, u"002"_s}, {u"L_COD"_s, u"001"_s}});
        digita(f.codi, u"1"_s);
        QVERIFY(f.Alterar()->isEnabled());
        campo(&f, u"texto"_s)->setFocus();
        ativa(&outra);
        ativa(&f);
        QCOMPARE(QApplication::focusWidget(), campo(&f, u"texto"_s));
        ServicoEmpresas::define(nullptr);
    }
};

BIL_DB_TEST_MAIN(TstFormCadastro)
#include "tst_form_cadastro.moc"
