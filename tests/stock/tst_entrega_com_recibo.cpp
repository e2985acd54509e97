// An entry document saved, numbered and printed, as the transfer of ticket books does: a small
// delivery of books to an employee, typed in a grid of typed rows, confirmed in a panel, numbered
// above the receipts already stored in BILTRANS, and its receipt printed after the commit. The
// receipt is written as the headless report command writes its files (relatorio::exporta) and
// compared with a reference CSV; the same document is loaded again by its key and deleted.
#include "common/db/numeracao.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "common/fields/tdataedit.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/controles_de_processo.h"
#include "common/forms/form_digitacao.h"
#include "common/forms/grade_digitacao.h"
#include "common/message_service.h"
#include "common/report/colunas.h"
#include "common/report/forms/impressao.h"
#include "common/report/layout_relatorio.h"
#include "common/report/forms/saida.h"
#include "common/session.h"
#include "support/form_driver.h"
#include "support/impressoes_gravadas.h"
#include "support/referencia_csv.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// ---- the document and its statements (a data unit of its own in a real subsystem) ----
namespace entrega {

// Both ends belong to the book, so the quantity adds one: 1001 to 1050 is 1050 - 1001 + 1 = 50
// tickets.
struct Livro {
    int primeiro = 0, ultimo = 0;
    int quantidade() const { return ultimo - primeiro + 1; }
};

// The series and numero, with the current company, are the key in BILTRANS. numero stays 0 until
// grava has returned one; grava itself does not read it.
struct Documento {
    QString serie, funcionario;
    QDate data;
    QList<Livro> livros;
    qint64 numero = 0;
};

// Tells the numbering where stored receipts are and which ones count. The filter on company and
// series keeps the sequences apart: receipt 40 of series 02 does not push series 01 past its own
// 4.
db::NumerosGravados recibos(const QString& serie)
{
    return {u"BILTRANS"_s, u"T_DOC"_s, {{u"T_EMP"_s, empresa_atual()}, {u"T_SER"_s, serie}}};
}

// Writes one row per book, with the document's date, employee and number repeated in each, since
// no separate header row is written. It opens no transaction of its own: grava calls it inside
// one, prepara calls it directly. The time is a fixed 09:30, which le drops again.
void insere(const QString& serie, const QDate& data, const Livro& l, const QString& funcionario, qint64 numero)
{
    db::executa(u"INSERT INTO BILTRANS (T_EMP, T_SER, T_DAT, T_INI, T_FIN, T_QTD, T_SIT, T_FUN, T_DOC) "
                "VALUES (?,?,?,?,?,?,?,?,?)"_s,
                {empresa_atual(), serie, QDateTime(data, QTime(9, 30)), l.primeiro, l.ultimo, l.quantidade(), u"F"_s,
                 funcionario, numero});
}

// One transaction: the receipt's number and every book's row.
qint64 grava(const Documento& d)
{
    db::Transaction tx;
    // The counter's name carries company and series, matching the filter in recibos. With receipts
    // 1 to 4 stored and no counter yet the result is 5, and the next call gives 6.
    const qint64 numero = db::proximo_numero(u"BILTRANS %1 %2"_s.arg(empresa_atual(), d.serie), recibos(d.serie));
    // An empty list would give out a number that no row carries; prepara_painel refuses an empty
    // grid before it gets here.
    for (const Livro& l : d.livros) insere(d.serie, d.data, l, d.funcionario, numero);
    // A failed insert throws past this line, so the caller receives a number only for a document
    // already committed.
    tx.commit();
    return numero;
}

// Rebuilds the document from its rows, ordered by first ticket. The result is empty when no row
// has the key, which le_documento takes as a number still free for a new document.
std::optional<Documento> le(const QString& serie, qint64 numero)
{
    db::Query q(u"SELECT T_DAT, T_INI, T_FIN, T_FUN FROM BILTRANS WHERE T_EMP=? AND T_SER=? AND T_DOC=? ORDER BY T_INI"_s);
    q.add(empresa_atual()).add(serie).add(numero).exec();
    std::optional<Documento> d;
    while (q.next()) {
        // The first row supplies the employee and the date for the whole document; later rows add
        // just their book.
        if (!d) d = Documento{serie, q.text(u"T_FUN"_s), q.value(u"T_DAT"_s).toDateTime().date(), {}, numero};
        d->livros << Livro{q.integer(u"T_INI"_s), q.integer(u"T_FIN"_s)};
    }
    return d;
}

// Removes the rows of all the receipt's books together. A key without rows deletes nothing and is
// not an error here; the number counter is not touched.
void exclui(const QString& serie, qint64 numero)
{
    db::Transaction tx;
    db::executa(u"DELETE FROM BILTRANS WHERE T_EMP=? AND T_SER=? AND T_DOC=?"_s, {empresa_atual(), serie, numero});
    tx.commit();
}

}  // namespace entrega

// ---- its receipt ----
class QrReciboDeEntrega : public TLayoutRelatorio {
public:
    // Takes its own copy of the document, so the form may be cleared without changing the receipt.
    // The column functions below capture this object, so it must stay alive and in place while the
    // report runs.
    explicit QrReciboDeEntrega(entrega::Documento documento)
        : TLayoutRelatorio(u"Recibo de Entrega de Talões"_s), d_(std::move(documento))
    {
        using namespace relatorio;
        // The issue date comes from the document and not from the clock, which lets the test
        // compare the exported file with its reference on whatever day it runs.
        Relat.data_de_emissao = d_.data;
        const QStringList cabecalho{Session::current().nome_empresa, u"RECIBO DE ENTREGA DE TALÕES"_s,
                                    u"Recibo Nº %1"_s.arg(d_.numero), u"Funcionário: "_s + d_.funcionario};
        Banda& titulo = Relat.banda(TipoBanda::Titulo, 24);
        for (int i = 0; i < cabecalho.size(); ++i)
            titulo.rotulo(u"t%1"_s.arg(i), {0, i * 6.0, 190, 5}, cabecalho[i]).no_cabecalho_exportado = true;

        // Looks the book up at each call, from the row the report is on, so the columns follow the
        // report's progress. The row index must stay below the count given to percorre.
        const auto livro = [this]() -> const entrega::Livro& { return d_.livros[Relat.linha()]; };
        Colunas c;
        c.adiciona({.nome = u"serie"_s, .titulo = u"SÉRIE"_s, .largura = 30, .texto = [this] { return d_.serie; }});
        c.adiciona({.nome = u"iniciante"_s, .titulo = u"INICIANTE"_s, .largura = 30,
                    .texto = [livro] { return QString::number(livro().primeiro); }});
        c.adiciona({.nome = u"encerrante"_s, .titulo = u"ENCERRANTE"_s, .largura = 30,
                    .texto = [livro] { return QString::number(livro().ultimo); }});
        // The one column given as a number instead of text, so that it can be summed: two books of
        // 50 make a total of 100.
        c.adiciona({.nome = u"quant"_s, .titulo = u"QUANT"_s, .largura = 30,
                    .valor = [livro] { return Money::fromInt(livro().quantidade()); }, .formato = formato_valor(0)});
        c.titulos(Relat.banda(TipoBanda::CabecalhoColunas, 5), 0, 5, {});
        c.detalhe(Relat.banda(TipoBanda::Detalhe, 5), 0, 5, {});
        // The index counts from zero, so the label goes to the third element returned by totais.
        // Check it when columns are added or moved.
        c.totais(Relat, Relat.banda(TipoBanda::Sumario, 5), 0, 5, {})[2].define(u"TOTAL"_s);
        // The count is asked for through a function reading the same list as livro, which keeps
        // the row index within it.
        Relat.percorre([this] { return d_.livros.size(); });
    }

private:
    entrega::Documento d_;
};

// ---- the form ----
class Tdig_entrega : public TFormDigitacao {
public:
    // Builds the controls and hands the flow to the base class, which calls the overrides below:
    // le_documento for a typed key, prepara_painel before the panel opens, grava_inclusao on
    // confirmation and apos_gravacao after it. The object names matter, as the tests find the
    // controls by them.
    Tdig_entrega() : TFormDigitacao(u"dig_entrega"_s, u"Entrega de Talões"_s)
    {
        auto* layout = new QVBoxLayout(corpo());
        auto* identificacao = new QGroupBox(u" Identificação "_s, corpo());
        identificacao->setObjectName(u"identificacao"_s);
        auto* campos = new QFormLayout(identificacao);
        doc = campo<TIntEdit>(identificacao, u"doc"_s);
        campos->addRow(u"Recibo:"_s, doc);
        dat = campo<TDataEdit>(identificacao, u"dat"_s);
        campos->addRow(u"Data:"_s, dat);
        ser = campo<TTextEdit>(identificacao, u"ser"_s, 2);
        campos->addRow(u"Série do Talão:"_s, ser);
        fun = campo<TTextEdit>(identificacao, u"fun"_s, 6);
        campos->addRow(u"Funcionário:"_s, fun);
        layout->addWidget(identificacao);
        using entrega::Livro;
        // The two ticket columns are bound to the fields of Livro, so rows go in and out of the
        // grid as books. QUANT is worked out by quantidade() and cannot disagree with the range.
        lanca = new GradeDe<Livro>(u"lanca"_s,
                                   {grade::coluna(u"INICIANTE"_s, 90, vinculo::Tipo::Inteiro, &Livro::primeiro, true, 7),
                                    grade::coluna(u"ENCERRANTE"_s, 90, vinculo::Tipo::Inteiro, &Livro::ultimo, true, 7),
                                    grade::calculada(u"QUANT"_s, 60, vinculo::Tipo::Inteiro, &Livro::quantidade)},
                                   4, corpo());
        layout->addWidget(lanca);
        processar = botao_de_processo(u"processar"_s, u"&Transferir"_s, corpo());
        layout->addWidget(processar);

        // The check box goes into the widget returned here, while the panel itself is placed in
        // the form's layout below the button.
        QWidget* confirmacao = usa_painel_de_confirmacao(u"transferir"_s, u"Transferência"_s);
        imprime = new QCheckBox(u"Imprime Recibo de Entrega"_s, confirmacao);
        imprime->setObjectName(u"imprime"_s);
        (new QVBoxLayout(confirmacao))->addWidget(imprime);
        layout->addWidget(painel_de_confirmacao());
        usa_numero(u"Recibo Nº "_s);

        // The key is made of two fields, so leaving either one tries to load. With the other still
        // blank le_documento answers that there is no key yet, and the fields can be filled in any
        // order.
        connect(doc, &TCampo::saida, this, [this] { carrega_pela_chave(); });
        connect(ser, &TCampo::saida, this, [this] { carrega_pela_chave(); });
        connect(processar, &QPushButton::clicked, this, &TFormDigitacao::abre_painel);
    }

protected:
    void ativado() override { doc->setFocus(); }

    // Resetting doc to 0 leaves the key incomplete, so the blank form looks nothing up. imprime is
    // unticked here, so apos_gravacao, which reads it, has to run first. gravado_ is left alone.
    void limpa() override
    {
        for (TTextEdit* c : {ser, fun}) c->clear();
        doc->setValue(0);
        dat->clear();
        lanca->limpa();
        imprime->setChecked(false);
        doc->setFocus();
    }

    // Three answers: empty when the key is incomplete, false when the key is complete but not
    // stored, true when the document was found and shown. On false the typed fields are left as
    // they are.
    std::optional<bool> le_documento() override
    {
        if (doc->Value() <= 0 || ser->text().trimmed().isEmpty()) return std::nullopt;
        const std::optional<entrega::Documento> d = entrega::le(ser->text().trimmed(), doc->Value());
        if (!d) return false;
        dat->setData(d->data);
        fun->setText(d->funcionario);
        // acrescenta adds to what is there, so without this a second load would list the books
        // after the earlier ones.
        lanca->limpa();
        for (const entrega::Livro& l : d->livros) lanca->acrescenta(l);
        return true;
    }

    // With the button disabled, a stored document on screen cannot be written again under a new
    // number.
    void somente_leitura(bool sim) override
    {
        processar->setEnabled(!sim);
        lanca->setEnabled(!sim);
    }

    // Returning false keeps the panel closed and the typed data in place. The series is checked
    // before the books, so a blank form gets the message about the series.
    bool prepara_painel() override
    {
        if (ser->text().trimmed().isEmpty()) {
            mostra_mensagem(u"Informe a Série do Talão"_s);
            ser->setFocus();
            return false;
        }
        if (lanca->linhas().isEmpty()) {
            mostra_mensagem(u"Nenhum talão selecionado !"_s);
            return false;
        }
        // Ticked again at each opening, so unticking it for one delivery does not carry over to
        // the next.
        imprime->setChecked(true);
        return true;
    }

    std::optional<QString> grava_inclusao() override
    {
        // A copy is kept because the receipt is printed from it after the write, whatever happens
        // to the fields. The 0 is replaced by the real number on the next line.
        gravado_ = {ser->text().trimmed(), fun->text().trimmed(), dat->data(), lanca->linhas(), 0};
        gravado_.numero = entrega::grava(gravado_);
        numero_gravado(gravado_.numero);
        return std::nullopt;
    }

    // grava has already committed by now, so a failed printing cannot undo the stored rows.
    void apos_gravacao() override
    {
        if (!imprime->isChecked()) return;
        QrReciboDeEntrega recibo(gravado_);
        imprime_direto(recibo);
    }

    // Deletes by the key shown in the fields and not by gravado_, which may hold a different
    // document, the last one written.
    std::optional<QString> grava_exclusao() override
    {
        entrega::exclui(ser->text().trimmed(), doc->Value());
        return std::nullopt;
    }

private:
    // The length applies to text fields alone and is ignored for the others. A TTextEdit created
    // without one would get a maximum of 0.
    template <typename Campo>
    static Campo* campo(QWidget* pai, const QString& nome, int caracteres = 0)
    {
        auto* c = new Campo(pai);
        c->setObjectName(nome);
        if constexpr (std::is_same_v<Campo, TTextEdit>) {
            c->setPreenchimento(false);
            c->setMaxLength(caracteres);
        }
        return c;
    }

    TIntEdit* doc;
    TDataEdit* dat;
    TTextEdit* ser;
    TTextEdit* fun;
    GradeDe<entrega::Livro>* lanca;
    QPushButton* processar;
    QCheckBox* imprime;
    // The last document written, with its number; apos_gravacao prints from it.
    entrega::Documento gravado_;
};

}  // namespace

class TstEntregaComRecibo : public TesteBanco {
    Q_OBJECT

    std::unique_ptr<Tdig_entrega> form;

    // Leaves five rows in BILTRANS, a count the cancelled-panel test relies on, and makes 5 the
    // next number of series 01.
    void prepara() override
    {
        Session::current().nome_empresa = u"VIAÇÃO SERRA AZUL LTDA"_s;
        // Receipts up to 4 carried over from another system (no counter yet); another series' and
        // another company's higher ones.
        for (int n = 1; n <= 4; ++n)
            entrega::insere(u"01"_s, QDate(2026, 11, 2), {n * 100, n * 100 + 49}, u"000777"_s, n);
        entrega::insere(u"02"_s, QDate(2026, 11, 2), {1, 50}, u"000777"_s, 40);
        // Destroys the old form before the new one is built; assignment alone would have both
        // alive for a moment.
        form.reset();
        form = std::make_unique<Tdig_entrega>();
        driver::mostra(form.get());
    }

    template <typename T = QWidget>
    T* campo(const QString& nome) { return driver::campo<T>(form.get(), nome); }

    // The delivery of the test typed as a user types it, the books in the grid by keyboard.
    void digita_entrega()
    {
        // doc is skipped and stays 0, so leaving the series field looks up nothing and the entry
        // counts as a new document.
        driver::digita(campo(u"dat"_s), u"15/12/2026"_s);
        driver::digita(campo(u"ser"_s), u"01"_s);
        driver::digita(campo(u"fun"_s), u"000123"_s);
        QVERIFY(campo(u"lanca"_s)->isAncestorOf(QApplication::focusWidget()));  // in the first cell
        // The focused widget is asked for again at each key because Enter moves on: first and last
        // ticket of one row, then of the next. The calculated column takes no typing.
        for (const char* valor : {"1001", "1050", "1051", "1100"}) {
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(valor));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // an empty row: out of the grid
    }

    // The rows of a receipt as text, in ticket order. The company is written out and the series is
    // returned instead of filtered, so a row stored under the wrong one shows up in the
    // comparison.
    QList<QStringList> gravados(qint64 numero)
    {
        db::Query q(u"SELECT T_SER, T_INI, T_FIN, T_QTD, T_FUN, T_DAT FROM BILTRANS WHERE T_EMP=? AND T_DOC=? ORDER BY T_INI"_s);
        q.add(u"001"_s).add(numero).exec();
        QList<QStringList> linhas;
        while (q.next())
            linhas << QStringList{q.text(u"T_SER"_s), q.text(u"T_INI"_s), q.text(u"T_FIN"_s), q.text(u"T_QTD"_s),
                                  q.text(u"T_FUN"_s), q.value(u"T_DAT"_s).toDateTime().date().toString(Qt::ISODate)};
        return linhas;
    }

private slots:
    void grava_numera_e_imprime_o_recibo()
    {
        ImpressoesGravadas impressoes;
        digita_entrega();
        auto* painel = campo<QGroupBox>(u"transferir"_s);
        QVERIFY(!campo<QPushButton>(u"Incluir"_s)->isVisible());
        // By keyboard: out of the grid onto the button that opens the panel, Enter on it and on
        // the panel's confirm button.
        QCOMPARE(QApplication::focusWidget(), campo(u"processar"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(painel->isVisible());
        QVERIFY(campo<QCheckBox>(u"imprime"_s)->isChecked());
        QVERIFY(campo<QPushButton>(u"botao_t"_s)->hasFocus());
        QVERIFY(!campo(u"lanca"_s)->isEnabled());  // the rest of the form waits for the panel
        // Opening the panel stores nothing; the number is taken on confirmation.
        QVERIFY(gravados(5).isEmpty());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(mensagens().texts().isEmpty());
        QVERIFY(!painel->isVisible());
        // Numbered above the receipts already stored, the books' rows written with the number.
        QCOMPARE(gravados(5), (QList<QStringList>{{u"01"_s, u"1001"_s, u"1050"_s, u"50"_s, u"000123"_s, u"2026-12-15"_s},
                                                  {u"01"_s, u"1051"_s, u"1100"_s, u"50"_s, u"000123"_s, u"2026-12-15"_s}}));
        QCOMPARE(campo<QLabel>(u"numero"_s)->text(), u"Recibo Nº 5"_s);
        QCOMPARE(form->ultimo_numero(), qint64(5));
        QVERIFY(campo<GradeDigitacao>(u"lanca"_s)->linhas().isEmpty());  // cleared after the write

        // The receipt printed after the commit, as the report command writes it.
        QCOMPARE(impressoes.documentos.size(), 1);
        QTemporaryDir pasta;
        const QString csv = pasta.filePath(u"recibo.csv"_s);
        QVERIFY(relatorio::exporta(impressoes.documentos.first(), relatorio::Formato::Csv, csv));
        referencia::compara(referencia::conteudo(csv), referencia::arquivo(u"recibo_entrega.csv"_s));

        // The next receipt follows it.
        digita_entrega();
        campo<QPushButton>(u"processar"_s)->click();
        campo<QPushButton>(u"botao_t"_s)->click();
        QCOMPARE(gravados(6).size(), 2);
        QCOMPARE(campo<QLabel>(u"numero"_s)->text(), u"Recibo Nº 6"_s);
    }

    void painel_cancelado_ou_recusado_nao_grava()
    {
        ImpressoesGravadas impressoes;
        campo<QPushButton>(u"processar"_s)->click();  // no series: refused, the panel stays closed
        QCOMPARE(mensagens().texts(), QStringList{u"Informe a Série do Talão"_s});
        QVERIFY(!campo(u"transferir"_s)->isVisible());
        digita_entrega();
        campo(u"identificacao"_s)->setEnabled(false);  // as the form left it: the panel gives it back so
        campo<QPushButton>(u"processar"_s)->click();
        QVERIFY(!campo(u"lanca"_s)->isEnabled());
        campo<QPushButton>(u"botao_c"_s)->click();
        QVERIFY(!campo(u"transferir"_s)->isVisible());
        QVERIFY(campo(u"lanca"_s)->isEnabled());
        QVERIFY(!campo(u"identificacao"_s)->isEnabled());
        QCOMPARE(campo<GradeDigitacao>(u"lanca"_s)->linhas_preenchidas(), 2);  // kept for another try
        // Just the five rows put in by prepara.
        QCOMPARE(db::valor_unico(u"SELECT COUNT(*) FROM BILTRANS"_s).toInt(), 5);
        QVERIFY(impressoes.documentos.isEmpty());
        QVERIFY(campo<QLabel>(u"numero"_s)->text().isEmpty());
    }

    void gravado_sem_recibo_ou_com_a_impressora_falhando_data()
    {
        QTest::addColumn<bool>("imprime");
        QTest::addColumn<bool>("impressora");
        QTest::addColumn<int>("impressos");
        QTest::newRow("recibo desmarcado") << false << true << 0;
        // One document is expected even so: it reached the printer, which then refused it.
        QTest::newRow("impressora falhando") << true << false << 1;
    }

    void gravado_sem_recibo_ou_com_a_impressora_falhando()
    {
        QFETCH(bool, imprime);
        QFETCH(bool, impressora);
        ImpressoesGravadas impressoes;
        impressoes.aceita = impressora;
        digita_entrega();
        campo<QPushButton>(u"processar"_s)->click();
        // Has to come after the panel opens, since opening it ticks the box.
        campo<QCheckBox>(u"imprime"_s)->setChecked(imprime);
        campo<QPushButton>(u"botao_t"_s)->click();
        // The document is stored whatever became of its printing.
        QCOMPARE(gravados(5).size(), 2);
        // The size is cast because QTEST compares with a column declared as int.
        QTEST(int(impressoes.documentos.size()), "impressos");
    }

    void recibo_gravado_aberto_pela_chave_e_excluido()
    {
        digita_entrega();
        campo<QPushButton>(u"processar"_s)->click();
        campo<QPushButton>(u"botao_t"_s)->click();
        QCOMPARE(gravados(5).size(), 2);

        // With the series still blank, leaving this field loads nothing; leaving the series
        // completes the key and brings the document.
        driver::digita(campo(u"doc"_s), u"5"_s);
        driver::digita(campo(u"ser"_s), u"01"_s);
        auto* lanca = campo<GradeDigitacao>(u"lanca"_s);
        // Compares the first two rows alone, so any blank rows after them do not matter.
        QCOMPARE(driver::coluna(lanca, 0).mid(0, 2), (QStringList{u"1001"_s, u"1051"_s}));
        QCOMPARE(lanca->texto(1, 2), u"50"_s);
        QCOMPARE(campo<TTextEdit>(u"fun"_s)->text(), u"000123"_s);
        QVERIFY(campo<QPushButton>(u"Excluir"_s)->isEnabled());
        QVERIFY(!campo<QPushButton>(u"processar"_s)->isEnabled());  // a stored document is only shown

        // A number not stored: a new document.
        driver::redigita(campo(u"doc"_s), u"9"_s);
        QVERIFY(!campo<QPushButton>(u"Excluir"_s)->isEnabled());
        QVERIFY(campo<QPushButton>(u"processar"_s)->isEnabled());

        driver::redigita(campo(u"doc"_s), u"5"_s);
        QVERIFY(campo<QPushButton>(u"Excluir"_s)->isEnabled());
        // The answer to the confirmation question must be queued before the click that raises it.
        mensagens().answer({true});
        campo<QPushButton>(u"Excluir"_s)->click();
        QVERIFY(gravados(5).isEmpty());
        // Receipt 4 keeps its one row: the deletion is limited to the number shown.
        QCOMPARE(gravados(4).size(), 1);
    }
};

BIL_DB_TEST_MAIN(TstEntregaComRecibo)
#include "tst_entrega_com_recibo.moc"
