// The field-row builder: names, captions and places, the binding of each kind of control with its
// round trip, and Enter following the order of the calls whatever the rows.
#include "common/fields/tcurrencyedit.h"
#include "common/fields/tdataedit.h"
#include "common/fields/thoraedit.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/linhas_de_campos.h"
#include "common/forms/teclado.h"
#include "common/money.h"
#include "common/report/form_relatorio.h"
#include "common/session.h"
#include "support/form_driver.h"
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The widget in a cell of the grid (the first one of a cell shared by a row of controls).
QWidget* celula(const LinhasDeCampos& linhas, int linha, int coluna)
{
    QLayoutItem* item = linhas.grade()->itemAtPosition(linha, coluna);
    if (!item) return nullptr;
    if (item->widget()) return item->widget();
    return item->layout() && item->layout()->count() > 0 ? item->layout()->itemAt(0)->widget() : nullptr;
}

QString rotulo_em(const LinhasDeCampos& linhas, int linha, int coluna)
{
    auto* l = qobject_cast<QLabel*>(celula(linhas, linha, coluna));
    return l ? l->text() : u"<nada>"_s;
}

// A report filter made with the builder.
class FiltroDeExemplo : public TRelParametros {
public:
    FiltroDeExemplo() : TRelParametros(u"rel_exemplo"_s, u"Exemplo"_s)
    {
        dat1 = linhas_do_filtro().campo<TDataEdit>({.nome = u"dat1"_s, .rotulo = u"Data Inicial:"_s, .tag = 1});
        lin1 = linhas_do_filtro().campo<TTextEdit>(
            {.nome = u"lin1"_s, .rotulo = u"Linha Inicial:"_s, .caracteres = 3, .tag = 1});
        obrigatorio(dat1);
    }
    TDataEdit* dat1;
    TTextEdit* lin1;

protected:
    std::unique_ptr<TLayoutRelatorio> cria_layout() override { return nullptr; }
};

}  // namespace

class tst_linhas_de_campos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Session::current().formato_data = u"dd/mm/yyyy"_s; }

    // Next row by default, the same row or a given one when asked; the caption on the left.
    void nomeia_rotula_e_coloca()
    {
        QWidget area;
        LinhasDeCampos linhas(&area);
        auto* cod = linhas.campo<TTextEdit>({.nome = u"cod"_s, .rotulo = u"Código:"_s, .caracteres = 3});
        auto* nome = linhas.campo<QLineEdit>({.nome = u"nome"_s, .rotulo = u"Nome:"_s, .caracteres = 40, .colunas = 3});
        auto* pref =
            linhas.campo<QLineEdit>({.nome = u"pref"_s, .rotulo = u"Nº Oficial:"_s, .na_linha = 0, .na_coluna = 3});
        auto* ativo = linhas.campo<QCheckBox>({.nome = u"ativo"_s, .texto = u"Ativo"_s});
        auto* dias = linhas.campo<TIntEdit>(
            {.nome = u"dias"_s, .rotulo = u"Dias:"_s, .na_linha = LinhasDeCampos::mesma, .na_coluna = 3});
        auto* tipo = linhas.campo<QComboBox>({.nome = u"tipo"_s, .itens = {u"A"_s, u"B"_s}, .editavel = true});
        auto* ajuda = linhas.campo<QToolButton>(
            {.texto = u"?"_s, .dica = u"Consulta Tipos"_s, .na_linha = LinhasDeCampos::mesma, .na_coluna = 2});

        QCOMPARE(area.findChild<TTextEdit*>(u"cod"_s), cod);
        QCOMPARE(cod->MaxLength(), 3);
        QCOMPARE(nome->maxLength(), 40);
        QCOMPARE(celula(linhas, 0, 1), cod);
        QCOMPARE(rotulo_em(linhas, 0, 0), u"Código:"_s);
        QCOMPARE(celula(linhas, 1, 1), nome);
        int l, c, ls, cs;
        linhas.grade()->getItemPosition(linhas.grade()->indexOf(nome), &l, &c, &ls, &cs);
        QCOMPARE(cs, 3);
        QCOMPARE(celula(linhas, 0, 3), pref);
        QCOMPARE(rotulo_em(linhas, 0, 2), u"Nº Oficial:"_s);
        QCOMPARE(celula(linhas, 2, 1), ativo);  // after the lowest row used, not after pref's
        QCOMPARE(ativo->text(), u"Ativo"_s);
        QVERIFY(!celula(linhas, 2, 0));         // no caption, no label
        QCOMPARE(celula(linhas, 2, 3), dias);
        QCOMPARE(rotulo_em(linhas, 2, 2), u"Dias:"_s);
        QCOMPARE(celula(linhas, 3, 1), tipo);
        QVERIFY(tipo->isEditable());
        QCOMPARE(tipo->count(), 2);
        QCOMPARE(celula(linhas, 3, 2), ajuda);
        QCOMPARE(ajuda->toolTip(), u"Consulta Tipos"_s);
        QCOMPARE(ajuda->focusPolicy(), Qt::NoFocus);  // a look-up button is no stop of Enter
    }

    // A code puts its button and description in the next columns; a control beside another
    // shares its cell; a group is placed like a control and has rows of its own.
    void codigo_ao_lado_e_grupo()
    {
        QWidget area;
        CamposVinculados campos;
        LinhasDeCampos linhas(&area, &campos);
        CampoCodigo* lin = linhas.codigo({.nome = u"lin"_s, .largura = 3, .nome_descricao = u"des_lin"_s,
                                          .consulta = u"con_linhas"_s, .coisas = u"Linhas"_s, .nome_botao = u"b1"_s},
                                         {.rotulo = u"Linha:"_s, .colunas = 2}, {.coluna = u"LIN"_s});
        QCOMPARE(celula(linhas, 0, 1), lin->campo());
        QCOMPARE(celula(linhas, 0, 2), lin->botao());
        QCOMPARE(lin->botao()->objectName(), u"b1"_s);
        QCOMPARE(celula(linhas, 0, 3), lin->descricao());
        int l, c, ls, cs;
        linhas.grade()->getItemPosition(linhas.grade()->indexOf(lin->descricao()), &l, &c, &ls, &cs);
        QCOMPARE(cs, 2);
        // Without button nor description the field takes the columns.
        CampoCodigo* usu = linhas.codigo({.nome = u"usu"_s, .largura = 10}, {.rotulo = u"Usuário:"_s, .colunas = 3});
        linhas.grade()->getItemPosition(linhas.grade()->indexOf(usu->campo()), &l, &c, &ls, &cs);
        QCOMPARE(std::pair(l, cs), std::pair(1, 3));

        auto* data = linhas.campo<TDataEdit>({.nome = u"dat"_s, .rotulo = u"Data:"_s});
        QLabel* dia = linhas.painel({.nome = u"des_dat"_s, .ao_lado = true});
        QLayoutItem* item = linhas.grade()->itemAtPosition(2, 1);
        QVERIFY(item && item->layout());
        QCOMPARE(item->layout()->indexOf(data), 0);
        QCOMPARE(item->layout()->indexOf(dia), 1);
        QCOMPARE(dia->frameShape(), QFrame::Panel);

        // A code in one cell: its description takes what the cell has left.
        CampoCodigo* mot = linhas.codigo({.nome = u"mot"_s, .largura = 6, .nome_descricao = u"des_mot"_s,
                                          .consulta = u"con_funcionarios"_s},
                                         {.rotulo = u"Motorista:"_s, .numa_celula = true});
        auto* linha_mot = qobject_cast<QBoxLayout*>(linhas.grade()->itemAtPosition(3, 1)->layout());
        QVERIFY(linha_mot);
        QCOMPARE(rotulo_em(linhas, 3, 0), u"Motorista:"_s);
        QCOMPARE(linha_mot->indexOf(mot->campo()), 0);
        QCOMPARE(linha_mot->indexOf(mot->botao()), 1);
        QCOMPARE(linha_mot->indexOf(mot->descricao()), 2);
        QCOMPARE(linha_mot->stretch(2), 1);

        LinhasDeCampos grupo = linhas.grupo(u" Totais "_s, {.nome = u"totais"_s, .na_coluna = 0, .colunas = 4});
        QCOMPARE(celula(linhas, 4, 0), grupo.area());
        auto* total = grupo.campo<TCurrencyEdit>({.nome = u"total"_s, .rotulo = u"Total:"_s}, {.coluna = u"TOT"_s});
        QCOMPARE(celula(grupo, 0, 1), total);
        QCOMPARE(total->parentWidget(), grupo.area());
        QCOMPARE(campos.campos().size(), 2);  // the group binds to the same fields

        // An area that already has a box layout gets the rows below what it holds.
        QWidget corpo;
        auto* caixa = new QVBoxLayout(&corpo);
        caixa->addWidget(new QLabel(u"no topo"_s, &corpo));
        LinhasDeCampos abaixo(&corpo);
        QCOMPARE(caixa->itemAt(1)->layout(), abaixo.grade());
    }

    // Each control binds with the kind its class implies unless the binding names another; what a
    // row shows comes back as the same values.
    void vincula_cada_tipo_e_le_de_volta()
    {
        using T = vinculo::Tipo;
        QWidget area;
        CamposVinculados campos;
        LinhasDeCampos linhas(&area, &campos);
        linhas.campo<QLineEdit>({.nome = u"des"_s}, {.coluna = u"DES"_s, .largura = 6});
        linhas.campo<TTextEdit>({.nome = u"cod"_s, .caracteres = 3}, {.coluna = u"COD"_s});
        linhas.campo<TIntEdit>({.nome = u"qtd"_s}, {.coluna = u"QTD"_s});
        linhas.campo<TCurrencyEdit>({.nome = u"val"_s}, {.coluna = u"VAL"_s});
        linhas.campo<TCurrencyEdit>({.nome = u"km"_s, .mascara = u",0.00"_s},
                                    {.coluna = u"KM"_s, .tipo = T::Inteiro,
                                     .para_banco = [](const QVariant& v) {
                                         return QVariant(v.value<Money>().toString());
                                     },
                                     .do_banco = [](const QVariant& v) {
                                         return QVariant::fromValue(*Money::parse(v.toString()));
                                     }});
        linhas.campo<TDataEdit>({.nome = u"dat"_s}, {.coluna = u"DAT"_s});
        linhas.campo<THoraEdit>({.nome = u"hor"_s}, {.coluna = u"HOR"_s});
        linhas.campo<QCheckBox>({.nome = u"sn"_s}, {.coluna = u"SN"_s, .sim = 0, .nao = 1});
        linhas.campo<QComboBox>({.nome = u"org"_s, .itens = {u"MG - MINAS"_s, u"SP - SÃO PAULO"_s}},
                                {.coluna = u"ORG"_s, .valor_do_item = [](const QString& i) { return i.left(2); }});
        linhas.campo<QComboBox>({.nome = u"tip"_s, .itens = {u"Comum"_s}, .editavel = true}, {.coluna = u"TIP"_s});
        linhas.codigo({.nome = u"lin"_s, .largura = 3}, {}, {.coluna = u"LIN"_s});
        linhas.campo<QLineEdit>({.nome = u"solto"_s});  // no column: not bound

        const QList<std::pair<QString, T>> esperado = {
            {u"DES"_s, T::Texto},   {u"COD"_s, T::Codigo}, {u"QTD"_s, T::Inteiro}, {u"VAL"_s, T::Dinheiro},
            {u"KM"_s, T::Inteiro},  {u"DAT"_s, T::Data},   {u"HOR"_s, T::Hora},    {u"SN"_s, T::Marca},
            {u"ORG"_s, T::Lista},   {u"TIP"_s, T::Texto},  {u"LIN"_s, T::Codigo}};
        const QList<vinculo::Coluna> colunas = campos.colunas();
        QCOMPARE(colunas.size(), esperado.size());
        for (qsizetype i = 0; i < esperado.size(); ++i) {
            QCOMPARE(colunas[i].nome, esperado[i].first);
            QCOMPARE(colunas[i].tipo, esperado[i].second);
            QCOMPARE(campos.campos()[i].controle->objectName().toUpper(), esperado[i].first);
        }

        const QVariantMap linha = {{u"DES"_s, u"ABC   "_s},
                                   {u"COD"_s, u"007"_s},
                                   {u"QTD"_s, 12},
                                   {u"VAL"_s, QVariant::fromValue(*Money::parse(u"3.25"_s))},
                                   {u"KM"_s, u"98.4"_s},
                                   {u"DAT"_s, QDate(2026, 12, 18)},
                                   {u"HOR"_s, u"07:30"_s},
                                   {u"SN"_s, 0},
                                   {u"ORG"_s, u"SP"_s},
                                   {u"TIP"_s, u"Especial"_s},
                                   {u"LIN"_s, u"012"_s}};
        campos.mostra(linha);
        QCOMPARE(area.findChild<QComboBox*>(u"org"_s)->currentText(), u"SP - SÃO PAULO"_s);
        QVERIFY(area.findChild<QCheckBox*>(u"sn"_s)->isChecked());
        for (const auto& [coluna, valor] : campos.valores()) {
            const QVariant lido = linha.value(coluna);
            if (coluna == u"VAL"_s) QCOMPARE(valor.value<Money>(), lido.value<Money>());
            else if (coluna == u"KM"_s) QCOMPARE(*Money::parse(valor.toString()), *Money::parse(lido.toString()));
            else QCOMPARE(valor.toString(), lido.toString());
        }
        QVERIFY(campos.alterados().isEmpty());
    }

    // The rows of a report filter: captioned, filled by name as the headless command does, the
    // first one focused on opening and Enter going from one to the next.
    void linhas_do_filtro_de_relatorio()
    {
        FiltroDeExemplo f;
        QStringList rotulos;
        for (const QLabel* l : f.filtro()->findChildren<QLabel*>()) rotulos << l->text();
        QCOMPARE(rotulos, QStringList({u"Data Inicial:"_s, u"Linha Inicial:"_s}));
        QVERIFY(!f.pronto());
        QVERIFY(f.define_campo(u"dat1"_s, u"01/12/2026"_s));
        QVERIFY(f.define_campo(u"lin1"_s, u"7"_s));
        QCOMPARE(f.dat1->data(), QDate(2026, 12, 1));
        QCOMPARE(f.lin1->text(), u"007"_s);
        QVERIFY(f.pronto());
        driver::mostra(&f);
        QCOMPARE(QApplication::focusWidget(), f.dat1);
        QTest::keyClick(f.dat1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.lin1);
    }

    // Enter walks the controls in the order they were made, not in the order of the rows.
    void enter_segue_a_ordem_das_chamadas()
    {
        QDialog form;
        TecladoFormulario::instala(&form);
        LinhasDeCampos linhas(&form);
        linhas.campo<TTextEdit>({.nome = u"a"_s, .tag = 1});
        linhas.campo<QLineEdit>({.nome = u"b"_s, .na_linha = 3});
        linhas.campo<QLineEdit>({.nome = u"c"_s, .na_linha = 0, .na_coluna = 3});
        linhas.rotulo(u"Só um rótulo"_s, {.na_linha = 1});
        linhas.campo<QCheckBox>({.nome = u"d"_s, .na_linha = 2});
        driver::mostra(&form);
        form.findChild<QWidget*>(u"a"_s)->setFocus();
        for (const QString& proximo : {u"b"_s, u"c"_s, u"d"_s}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), proximo);
        }
    }
};

QTEST_MAIN(tst_linhas_de_campos)
#include "tst_linhas_de_campos.moc"
