/*
 * Drives two example parameter forms, one of each style, by buttons, keys and direct calls, and
 * checks the documents they generate. Both get the same fields from monta_filtro and use the same
 * LayoutExemplo: in the rel_ form the layout reads the fields as each generation starts, in the
 * rec_ form preenche hands it the days. Two counters shared by the whole file follow the layouts'
 * construction and destruction, and init() clears them before each test, so a test can tell
 * whether a layout outlived its command. Messages and printings are collected by objects that a
 * test creates before the form acts.
 */
#include "common/db/db_error.h"
#include "common/fields/tdataedit.h"
#include "common/fields/ttextedit.h"
#include "common/report/cabecalho_padrao.h"
#include "common/report/form_relatorio.h"
#include "common/report/forms/janela_visualizacao.h"
#include "support/form_driver.h"
#include "support/impressoes_gravadas.h"
#include "support/scripted_messages.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace relatorio;

namespace {
// Goes up in the layout's constructor and down in its destructor, so 0 after a command means that
// its layout was freed.
int layouts_vivos = 0;
// Only goes up between two calls of init(), so it tells how many layouts a test needed, even after
// they are freed.
int layouts_criados = 0;

// The filter of both example forms: a mandatory period (rel_ style only), a line, a list, a flag.
struct Filtro {
    TDataEdit* dat1;
    TDataEdit* dat2;
    TTextEdit* lin1;
    QComboBox* tipo;
    QCheckBox* resumido;
    // The layout sees this through a reference to the form's filter, so a test may set it after
    // building the form.
    bool falha = false;  // the layout's statement fails
};

// Adds the fields in the order in which Enter is expected to go through them. The object names
// matter: define_campo and the tests find the fields by them.
Filtro monta_filtro(ParametrosDeRelatorio& form)
{
    Filtro f;
    f.dat1 = new TDataEdit;
    f.dat1->setObjectName(u"dat1"_s);
    f.dat1->setTag(1);
    form.adiciona_campo(u"Data Inicial:"_s, f.dat1);
    f.dat2 = new TDataEdit;
    f.dat2->setObjectName(u"dat2"_s);
    f.dat2->setTag(1);
    form.adiciona_campo(u"Data Final:"_s, f.dat2);
    f.lin1 = new TTextEdit;
    f.lin1->setObjectName(u"lin1"_s);
    // The length also decides the completed code: 7 typed here becomes 007.
    f.lin1->setMaxLength(3);
    form.adiciona_campo(u"Linha Inicial:"_s, f.lin1);
    f.tipo = new QComboBox;
    f.tipo->setObjectName(u"tipo"_s);
    // The first item is current from the start, so it is what the list still shows after a refused
    // value.
    f.tipo->addItems({u"1 - Agência"_s, u"2 - Trânsito"_s});
    form.adiciona_campo(u"Tipo:"_s, f.tipo);
    f.resumido = new QCheckBox(u"Resumido"_s);
    f.resumido->setObjectName(u"resumido"_s);
    // No caption is given because the check box shows its own text.
    form.adiciona_campo({}, f.resumido);
    return f;
}

// One detail per day of the period with a running total; the rel_ style reads the form's fields at
// the start of each generation, the rec_ style receives its days from the form.
class LayoutExemplo : public TLayoutRelatorio {
public:
    // Builds the bands once; the days come later, by le_do_formulario or recebe, one of which has
    // to be called before generating.
    explicit LayoutExemplo(const Filtro& filtro) : TLayoutRelatorio(u"Relatório de Exemplo"_s), filtro_(filtro)
    {
        ++layouts_vivos;
        ++layouts_criados;
        titulo_ = cabecalho_padrao(Relat, u"Relatório de Exemplo"_s).titulo;
        Banda& det = Relat.banda(TipoBanda::Detalhe, 5);
        Rotulo& dia = det.rotulo(u"dia"_s, {0, 0, 30, 5}, {}, {}, 0);
        // Capturing dia by reference binds the label itself, not the local name, so the handler
        // can run after the constructor has ended.
        det.antes_de_imprimir = [this, &dia] {
            // linha() is used as an index from 0, so the first detail shows dias[0].
            dia.define(dias.at(Relat.linha()).toString(u"dd/MM/yyyy"_s));
            // The total is counted as the details print: one for each day, so 31 days give 31.
            ++total;
            return true;
        };
        Banda& sumario = Relat.banda(TipoBanda::Sumario, 5);
        Rotulo& tot = sumario.rotulo(u"total"_s, {0, 0, 30, 5}, {}, {}, 0);
        // The total is read when the summary prints; read in the constructor it would still be 0.
        sumario.antes_de_imprimir = [this, &tot] {
            tot.define(QString::number(total));
            return true;
        };
        // The size is given as a function because dias is still empty at this point.
        Relat.percorre([this] { return dias.size(); });
    }
    ~LayoutExemplo() override { --layouts_vivos; }

    // rel_ style: the statement of the layout, from the form's fields.
    void le_do_formulario()
    {
        // Only stores the handler. The fields are read when a generation starts, so each one
        // follows what the form holds at that moment.
        Relat.antes_de_imprimir = [this] {
            // Thrown inside the generation, when the layout already exists; the tests expect this
            // text as the message and the layout freed.
            if (filtro_.falha) throw db::DbError(u"Tabela BILMAPAS inexistente"_s);
            titulo_->define(u"Exemplo no período de %1 a %2"_s.arg(filtro_.dat1->text(), filtro_.dat2->text()));
            // Without this, a second generation of the same layout would add its days to those of
            // the first.
            dias.clear();
            // Both ends count: 01/03 to 10/03 gives 10 days, and a final date before the initial
            // one gives none.
            for (QDate d = filtro_.dat1->data(); d <= filtro_.dat2->data(); d = d.addDays(1)) dias << d;
            total = 0;
        };
    }
    // rec_ style: the data arrives once; each generation only restarts its total.
    void recebe(QList<QDate> lista)
    {
        // Here the failure comes while the layout is being filled, before its generation starts.
        if (filtro_.falha) throw db::DbError(u"Tabela BILMAPAS inexistente"_s);
        dias = std::move(lista);
        // The days stay as received and only the total restarts; otherwise generating 4 days twice
        // would print 8 the second time.
        Relat.antes_de_imprimir = [this] { total = 0; };
    }

    QList<QDate> dias;
    int total = 0;

private:
    // Refers to the form's own filter, so the form has to outlive the generation of its layout.
    const Filtro& filtro_;
    // Points to the title label of the standard heading, which le_do_formulario's handler rewrites
    // with the period.
    Rotulo* titulo_ = nullptr;
};

// The rel_ style: two mandatory dates, a preparation that may refuse, and a layout that reads the
// form by itself.
class TRelExemplo : public TRelParametros {
public:
    // The base class is already built when monta_filtro runs, so the fields can be added from the
    // initializer list.
    TRelExemplo() : TRelParametros(u"rel_exemplo"_s, u"Relatório de Exemplo"_s), f(monta_filtro(*this))
    {
        // Visualizar and Imprimir stay disabled until both mandatory dates are filled.
        obrigatorio(f.dat1);
        obrigatorio(f.dat2);
    }
    Filtro f;
    // Makes prepara() refuse, so that a test can check that nothing is created after it.
    bool recusa = false;
    int preparos = 0;

protected:
    // Called before the layout is created; false ends the command with no layout and no document.
    bool prepara() override
    {
        ++preparos;
        return !recusa;
    }
    std::unique_ptr<TLayoutRelatorio> cria_layout() override
    {
        // The layout gets a reference to f and not a copy, so it reads the dates and falha as they
        // are when it generates.
        auto layout = std::make_unique<LayoutExemplo>(f);
        layout->le_do_formulario();
        return layout;
    }
};

// The rec_ style: no field is mandatory, so the form is ready from the start, and the form fills
// the layout instead of being read by it.
class TRecExemplo : public TRecParametros {
public:
    TRecExemplo() : TRecParametros(u"rec_exemplo"_s, u"Relatório de Exemplo"_s), f(monta_filtro(*this)) {}
    Filtro f;
    int preenchimentos = 0;

protected:
    std::unique_ptr<TLayoutRelatorio> cria_layout() override { return std::make_unique<LayoutExemplo>(f); }
    void preenche(TLayoutRelatorio& layout) override
    {
        // Counts the runs, to show that each document fills its layout again.
        ++preenchimentos;
        QList<QDate> dias;
        // The line field serves as the number of days: 004 gives 1 to 4 March, and an empty field
        // converts to 0 and gives no days.
        for (int i = 0; i < f.lin1->text().toInt(); ++i) dias << QDate(2026, 3, 1).addDays(i);
        // The cast is valid because this class's cria_layout builds nothing but LayoutExemplo.
        static_cast<LayoutExemplo&>(layout).recebe(dias);
    }
};

QPushButton* botao(QWidget* form, const QString& nome) { return driver::campo<QPushButton>(form, nome); }
// The summary band prints last, so the total is the first cell of the table's last row.
QString total_do(const Documento& d) { return d.tabela.last().first().texto; }
}

class tst_form_relatorio : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and again for each data row.
    void init() { layouts_vivos = layouts_criados = 0; }

    void estilos_data()
    {
        QTest::addColumn<bool>("rel");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QStringList>("botoes");
        QTest::addColumn<bool>("habilitados");
        // The button names are in a fixed order, Cancelar, Visualizar, Imprimir, because the test
        // takes them by index. The spaces around " Filtro " are part of the caption compared.
        QTest::newRow("rel_") << true << u" Filtro "_s << QStringList{u"BitBtn2"_s, u"visualizar"_s, u"imprimir"_s} << false;
        QTest::newRow("rec_") << false << u"Filtro"_s << QStringList{u"btnCancelar"_s, u"btnVisualizar"_s, u"btnImprimir"_s}
                              << true;
    }
    // Names, captions, starting state; Cancelar and Esc close the form with Cancel.
    void estilos()
    {
        QFETCH(bool, rel);
        QFETCH(QString, filtro);
        QFETCH(QStringList, botoes);
        QFETCH(bool, habilitados);
        // Each way of closing needs a new form, since the form is closed at the end of the round.
        for (bool por_esc : {false, true}) {
            std::unique_ptr<ParametrosDeRelatorio> form;
            if (rel) form = std::make_unique<TRelExemplo>();
            else form = std::make_unique<TRecExemplo>();
            QCOMPARE(form->objectName(), rel ? u"rel_exemplo"_s : u"rec_exemplo"_s);
            QCOMPARE(form->windowTitle(), u"Relatório de Exemplo"_s);
            QCOMPARE(form->filtro()->title(), filtro);
            QCOMPARE(botao(form.get(), botoes.at(0))->text(), u"&Cancelar"_s);
            QCOMPARE(botao(form.get(), botoes.at(1))->text(), u"&Visualizar"_s);
            QCOMPARE(botao(form.get(), botoes.at(2))->text(), u"&Imprimir"_s);
            QCOMPARE(botao(form.get(), botoes.at(1))->isEnabled(), habilitados);
            QCOMPARE(botao(form.get(), botoes.at(2))->isEnabled(), habilitados);
            QCOMPARE(form->pronto(), habilitados);
            driver::mostra(form.get());
            QVERIFY(form->focusWidget() == form->findChild<QWidget*>(u"dat1"_s));
            // Esc goes to the focused date field and not to the form, so it also shows that the
            // field lets the key through.
            if (por_esc) QTest::keyClick(form->focusWidget(), Qt::Key_Escape);
            else botao(form.get(), botoes.at(0))->click();
            QVERIFY(!form->isVisible());
            QCOMPARE(form->result(), int(QDialog::Rejected));
        }
    }

    void botoes_seguem_os_obrigatorios_na_saida()
    {
        ScriptedMessages mensagens;
        TRelExemplo form;
        driver::mostra(&form);
        auto* visualizar = botao(&form, u"visualizar"_s);
        auto* imprimir = botao(&form, u"imprimir"_s);

        // Leaving the first date is not enough: the buttons wait for the second one too.
        driver::digita(form.f.dat1, u"01032026"_s);
        QCOMPARE(QApplication::focusWidget(), form.f.dat2);
        QVERIFY(!visualizar->isEnabled());
        driver::digita(form.f.dat2, u"31032026"_s);
        QVERIFY(visualizar->isEnabled());
        QVERIFY(imprimir->isEnabled());

        // Emptying a mandatory field disables both buttons again when the field is left.
        driver::redigita(form.f.dat1, {});
        QVERIFY(form.f.dat1->vazio());
        QVERIFY(!visualizar->isEnabled());
        QVERIFY(!imprimir->isEnabled());
        driver::redigita(form.f.dat1, u"01032026"_s);
        QVERIFY(visualizar->isEnabled());

        // Enter goes through the filter and reaches the buttons last.
        driver::digita(form.f.lin1, u"7"_s);
        QCOMPARE(form.f.lin1->text(), u"007"_s);
        QCOMPARE(QApplication::focusWidget(), form.f.tipo);
        // Enter also has to move on from the list and the check box, which are not text fields.
        QTest::keyClick(form.f.tipo, Qt::Key_Return);
        QTest::keyClick(form.f.resumido, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), visualizar);
        QVERIFY(mensagens.texts().isEmpty());
    }

    // The preview and a printing made from it show the same totals; the layout lives while the
    // preview is open and is freed afterwards; the print button prints the same again.
    void visualizar_e_imprimir()
    {
        ScriptedMessages mensagens;
        ImpressoesGravadas impressoes;
        TRelExemplo form;
        QVERIFY(form.define_campo(u"dat1"_s, u"01/03/2026"_s));
        QVERIFY(form.define_campo(u"dat2"_s, u"31/03/2026"_s));
        std::optional<Documento> visto;
        bool layout_durante_a_visualizacao = false;
        // Registered before the click, because the preview opens during it and the checks after
        // the click need the handler to have run.
        driver::quando_abrir(u"visualizacao"_s, [&](QDialog* d) {
            auto* janela = static_cast<JanelaVisualizacao*>(d);
            // Keeps a copy, as the comparisons below come after the preview is closed.
            visto = janela->documento();
            layout_durante_a_visualizacao = form.layout_em_uso() && layouts_vivos == 1;
            botao(janela, u"imprimir"_s)->click();
            botao(janela, u"fechar"_s)->click();
        });
        botao(&form, u"visualizar"_s)->click();
        QVERIFY(visto);
        QVERIFY(layout_durante_a_visualizacao);
        QCOMPARE(layouts_vivos, 0);
        QVERIFY(!form.layout_em_uso());
        // 1 to 31 March, both included.
        QCOMPARE(total_do(*visto), u"31"_s);
        QVERIFY(visto->paginas.first().procura(u"Exemplo no período de 01/03/2026 a 31/03/2026"_s));
        QCOMPARE(impressoes.documentos.size(), 1);
        QVERIFY(impressoes.documentos.first() == *visto);

        botao(&form, u"imprimir"_s)->click();
        QCOMPARE(impressoes.documentos.size(), 2);
        QVERIFY(impressoes.documentos.last() == *visto);
        // One layout for the preview and one for the print button; printing from inside the
        // preview created none.
        QCOMPARE(layouts_criados, 2);
        QCOMPARE(layouts_vivos, 0);
        QVERIFY(mensagens.texts().isEmpty());
    }

    void falha_do_relatorio_libera_o_layout_data()
    {
        QTest::addColumn<int>("comando");  // 0 visualizar, 1 imprimir, 2 gera_documento
        QTest::addColumn<bool>("rel");
        for (bool rel : {true, false}) {
            // Three commands in two styles give six rows, since the rel_ layout fails during the
            // generation and the rec_ layout during the filling.
            const char* estilo = rel ? "rel_" : "rec_";
            QTest::addRow("%s visualizar", estilo) << 0 << rel;
            QTest::addRow("%s imprimir", estilo) << 1 << rel;
            QTest::addRow("%s documento", estilo) << 2 << rel;
        }
    }
    void falha_do_relatorio_libera_o_layout()
    {
        QFETCH(int, comando);
        QFETCH(bool, rel);
        ScriptedMessages mensagens;
        ImpressoesGravadas impressoes;
        std::unique_ptr<ParametrosDeRelatorio> form;
        if (rel) {
            auto r = std::make_unique<TRelExemplo>();
            // Set while the pointer still has the example's type; the base class pointer it is
            // moved into has no access to f.
            r->f.falha = true;
            form = std::move(r);
        } else {
            auto r = std::make_unique<TRecExemplo>();
            r->f.falha = true;
            form = std::move(r);
        }
        QVERIFY(form->define_campo(u"dat1"_s, u"01/03/2026"_s));
        QVERIFY(form->define_campo(u"dat2"_s, u"02/03/2026"_s));
        bool abriu = false;
        // If a preview opens after all, it is noted and closed, so the test fails instead of
        // waiting on the dialog.
        driver::quando_abrir(u"visualizacao"_s, [&](QDialog* d) {
            abriu = true;
            d->reject();
        });
        if (comando == 2) QVERIFY(!form->gera_documento());
        else form->executa(comando == 0 ? ParametrosDeRelatorio::Destino::Visualizar : ParametrosDeRelatorio::Destino::Imprimir);
        // Lets the event loop run for a moment, so a preview opened late would still be noticed.
        QTest::qWait(30);
        QVERIFY(!abriu);
        QCOMPARE(mensagens.texts(), QStringList{u"Tabela BILMAPAS inexistente"_s});
        // The layout was created before the failure, so the 0 below means freed and not never
        // built.
        QCOMPARE(layouts_criados, 1);
        QCOMPARE(layouts_vivos, 0);
        QVERIFY(!form->layout_em_uso());
        QVERIFY(impressoes.documentos.isEmpty());
    }

    void preparo_recusado_nao_cria_o_layout()
    {
        ImpressoesGravadas impressoes;
        TRelExemplo form;
        form.recusa = true;
        QVERIFY(form.define_campo(u"dat1"_s, u"01/03/2026"_s));
        QVERIFY(form.define_campo(u"dat2"_s, u"02/03/2026"_s));
        botao(&form, u"imprimir"_s)->click();
        QVERIFY(!form.gera_documento());
        // The button and gera_documento each asked prepara() once.
        QCOMPARE(form.preparos, 2);
        QCOMPARE(layouts_criados, 0);
        QVERIFY(impressoes.documentos.isEmpty());
    }

    void define_campo_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("erro");      // empty when accepted
        QTest::addColumn<QString>("mostrado");  // the control afterwards
        QTest::newRow("data") << u"dat1"_s << u"01/03/2026"_s << QString() << u"01/03/2026"_s;
        QTest::newRow("data inexistente") << u"dat2"_s << u"31/02/2026"_s << u"Valor inválido para dat2: 31/02/2026"_s
                                          << u"  /  /    "_s;
        // Typed key by key: the field's separators may be typed or left out; a key it refuses
        // refuses the value and leaves the field empty.
        QTest::newRow("data sem barras") << u"dat1"_s << u"01032026"_s << QString() << u"01/03/2026"_s;
        QTest::newRow("ano de cinco digitos") << u"dat1"_s << u"01/03/20261"_s
                                              << u"Valor inválido para dat1: 01/03/20261 (o campo não aceita \"1\")"_s
                                              << u"  /  /    "_s;
        QTest::newRow("hifens") << u"dat1"_s << u"2026-03-01"_s << u"Valor inválido para dat1: 2026-03-01"_s << u"  /  /    "_s;
        QTest::newRow("codigo com letra") << u"lin1"_s << u"7a"_s << u"Valor inválido para lin1: 7a (o campo não aceita \"a\")"_s
                                          << QString();
        QTest::newRow("codigo completado") << u"lin1"_s << u"7"_s << QString() << u"007"_s;
        QTest::newRow("lista pelo texto") << u"tipo"_s << u"2 - Trânsito"_s << QString() << u"2 - Trânsito"_s;
        QTest::newRow("lista pelo inicio") << u"tipo"_s << u"2"_s << QString() << u"2 - Trânsito"_s;
        // A refused value leaves the list on its first item, while the refused dates and codes
        // above leave their fields empty.
        QTest::newRow("lista sem o item") << u"tipo"_s << u"9"_s << u"Valor inválido para tipo: 9"_s << u"1 - Agência"_s;
        QTest::newRow("marca S") << u"resumido"_s << u"S"_s << QString() << u"S"_s;
        QTest::newRow("marca invalida") << u"resumido"_s << u"sim"_s << u"Valor inválido para resumido: sim"_s << u"N"_s;
        QTest::newRow("desconhecido") << u"dat9"_s << u"1"_s << u"Campo desconhecido: dat9"_s << QString();
        QTest::newRow("botao nao e campo") << u"visualizar"_s << u"1"_s << u"Campo desconhecido: visualizar"_s << QString();
    }
    void define_campo()
    {
        QFETCH(QString, nome);
        QFETCH(QString, valor);
        QFETCH(QString, erro);
        QFETCH(QString, mostrado);
        ScriptedMessages mensagens;
        TRelExemplo form;
        QString recebido;
        // A value is accepted exactly when the row expects no error text.
        QCOMPARE(form.define_campo(nome, valor, &recebido), erro.isEmpty());
        QCOMPARE(recebido, erro);
        // An unknown name finds no field here, so none of the casts below matches and only the
        // error text is checked for that row.
        QWidget* w = form.filtro()->findChild<QWidget*>(nome);
        if (auto* linha = qobject_cast<QLineEdit*>(w)) QCOMPARE(linha->text(), mostrado);
        else if (auto* lista = qobject_cast<QComboBox*>(w)) QCOMPARE(lista->currentText(), mostrado);
        else if (auto* marca = qobject_cast<QCheckBox*>(w)) QCOMPARE(marca->isChecked() ? u"S"_s : u"N"_s, mostrado);
    }

    // The headless use: fields by name, ready when the mandatory ones are filled, the document
    // without a preview; a rec_ form fills its layout at each run.
    void pronto_e_gera_documento()
    {
        ScriptedMessages mensagens;
        TRelExemplo rel;
        QVERIFY(!rel.pronto());
        QVERIFY(rel.define_campo(u"dat1"_s, u"01/03/2026"_s));
        QVERIFY(!rel.pronto());
        // With the final date still empty the form refuses before creating a layout, as the
        // counter confirms.
        QVERIFY(!rel.gera_documento());
        QCOMPARE(layouts_criados, 0);
        QVERIFY(rel.define_campo(u"dat2"_s, u"10/03/2026"_s));
        QVERIFY(rel.pronto());
        const auto documento = rel.gera_documento();
        QVERIFY(documento);
        QCOMPARE(total_do(*documento), u"10"_s);
        QCOMPARE(documento->tabela.first().first().texto, u"01/03/2026"_s);
        QVERIFY(!rel.define_campo(u"dat2"_s, u"31/02/2026"_s));
        rel.f.dat2->clear();
        // Runs the field's exit handling directly, as no focus moves in this use; the form must
        // not be ready afterwards.
        QVERIFY(rel.f.dat2->executaSaida());
        QVERIFY(!rel.pronto());

        TRecExemplo rec;
        QVERIFY(rec.pronto());
        QVERIFY(rec.define_campo(u"lin1"_s, u"4"_s));
        const auto primeiro = rec.gera_documento();
        const auto segundo = rec.gera_documento();
        QVERIFY(primeiro && segundo);
        QCOMPARE(total_do(*primeiro), u"4"_s);
        // Equal documents show that the second run neither kept the first one's days nor went on
        // with its total.
        QVERIFY(*primeiro == *segundo);
        QCOMPARE(rec.preenchimentos, 2);
        // Both forms still exist here, so it was the end of each run, not of the form, that freed
        // the layouts.
        QCOMPARE(layouts_vivos, 0);
    }
};

QTEST_MAIN(tst_form_relatorio)
#include "tst_form_relatorio.moc"
