// "Resumo Mensal da Receita" as a user and a script get it: the headless command writes the CSV
// of a fixture month, compared with the reference files kept beside the tests (a change in the
// figures shows as a diff); the PDF carries the same figures; the insurance file and the login
// and field checks of the command.
#include "common/fields/tdataedit.h"
#include "common/db/query.h"
#include "common/forms/formularios.h"
#include "common/generic.h"
#include "common/session.h"
#include "common/report/form_relatorio.h"
#include "shell/inicio.h"
#include "shell/linha_de_comando.h"
#include "support/fixtures.h"
#include "support/form_driver.h"
#include "support/impressoes_gravadas.h"
#include "support/outra_estacao.h"
#include "support/referencia_csv.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <future>

using namespace Qt::StringLiterals;

namespace {

// One section of a map to insert. Amounts are decimal text handed on to fixture::dinheiro, and a
// field left out means zero, so each case in prepara names only what it needs.
struct Secao {
    QString lin, sec, sen;
    int age_pas = 0;
    const char* age_tar = "0";
    int tra_pas = 0;
    const char* tra_tar = "0";
    const char* seg = "0";
    const char* tut = "0";  // per passenger, agency and in transit alike
};

// Inserts one BILMAPAS row for company 001, on the given day of March 2026 at 07:30. The passenger
// counts also serve as the insurance and tut counts, and both rates are the same for agency and
// transit. Expected figures can therefore be worked out as (age_pas + tra_pas) times each rate.
void mapa(int dia, const Secao& s)
{
    fixture::insere(u"BILMAPAS"_s,
                    {{u"S_EMP"_s, u"001"_s}, {u"S_DAT"_s, QDate(2026, 3, dia)}, {u"S_HOR"_s, u"07:30"_s},
                     {u"S_LIN"_s, s.lin}, {u"S_SEN"_s, s.sen}, {u"S_SEC"_s, s.sec}, {u"S_AGE_PAS"_s, s.age_pas},
                     {u"S_AGE_TAR"_s, fixture::dinheiro(s.age_tar)}, {u"S_TRA_PAS"_s, s.tra_pas},
                     {u"S_TRA_TAR"_s, fixture::dinheiro(s.tra_tar)}, {u"S_AGE_SEG"_s, fixture::dinheiro(s.seg)},
                     {u"S_AGE_SEGU"_s, s.age_pas}, {u"S_TRA_SEG"_s, fixture::dinheiro(s.seg)},
                     {u"S_TRA_SEGU"_s, s.tra_pas}, {u"S_AGE_TAX"_s, fixture::dinheiro(s.tut)},
                     {u"S_AGE_TUTU"_s, s.age_pas}, {u"S_TRA_TUT"_s, fixture::dinheiro(s.tut)},
                     {u"S_TRA_TUTU"_s, s.tra_pas}});
}

// The CSV written, its emission date marked, against its reference file.
void compara_com_referencia(const QString& saida, const QString& nome)
{
    // The emission date changes from run to run, so it is replaced by a fixed mark before the
    // comparison. The check that follows proves the mark was really put in, and shows the first
    // 200 bytes if not. A failed QVERIFY2 here leaves only this helper: the calling test goes on
    // to its next line.
    const QByteArray obtido = referencia::com_marca_da_emissao(referencia::conteudo(saida));
    QVERIFY2(obtido.contains(referencia::marca_da_emissao), obtido.left(200).constData());
    referencia::compara(obtido, referencia::arquivo(nome));
}

}  // namespace

// Each test drives the report by one of two ways: relatorio(), which goes through the command
// line, or cria_formulario(), which clicks the buttons of the form. Both read the maps inserted by
// prepara. pasta_ holds the INI file, the optional SEGUROS.TXT and the generated outputs.
class TstRelResumo : public TesteBanco {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> pasta_;

    void prepara() override
    {
        // Replacing the pointer deletes the previous temporary folder with its contents, so no
        // output or SEGUROS.TXT from an earlier preparation can affect the "file does not exist"
        // checks.
        pasta_ = std::make_unique<QTemporaryDir>();
        fixture::insere(u"CTBEMPR2"_s, {{u"E_CO"_s, u"001"_s}, {u"E_NO"_s, u"VIAÇÃO SERRA AZUL LTDA"_s}});
        // The report's command is the 119th of the access string.
        fixture::insere(u"USUARIOS"_s, {{u"U_COD"_s, u"ANA       "_s}, {u"U_NOM"_s, u"ANA"_s}, {u"U_SEN"_s, u"00000SENHA"_s},
                                        {u"U_LIB"_s, u"S"_s}, {u"U_SI13"_s, QString(160, u'1')}, {u"U_NUM"_s, 1}});
        // RUI differs from ANA in a single position of the access string. Index 118 counts from
        // zero, so it is the 119th character. This is the user of the "sem acesso" case: the login
        // is right and only the report is denied.
        QString sem_relatorio(160, u'1');
        sem_relatorio[118] = u'0';
        fixture::insere(u"USUARIOS"_s, {{u"U_COD"_s, u"RUI       "_s}, {u"U_NOM"_s, u"RUI"_s}, {u"U_SEN"_s, u"00000SENHA"_s},
                                        {u"U_LIB"_s, u"S"_s}, {u"U_SI13"_s, sem_relatorio}, {u"U_NUM"_s, 2}});

        // Twelve listed lines (104 is not listed): 112 and 113 get no column.
        for (int i = 101; i <= 113; ++i)
            fixture::linha(u"001"_s, QString::number(i), u"%1 SERRA AZUL - VALE VERDE"_s.arg(i));
        // Taking 104 off the list moves the later lines one column to the left: the ten columns
        // are 101 to 103 and 105 to 111. This is why 105 shows up in the fourth line column of the
        // totals.
        db::executa(u"UPDATE RECLINHA SET L_LIS=1 WHERE L_COD='104'"_s);

        mapa(2, {.lin = u"101"_s, .sec = u"01"_s, .sen = u"I"_s, .age_pas = 10, .age_tar = "12.50", .tra_pas = 3,
                 .tra_tar = "12.50", .seg = "0.40", .tut = "1.10"});
        mapa(2, {.lin = u"105"_s, .sec = u"02"_s, .sen = u"V"_s, .age_pas = 4, .age_tar = "8.75", .seg = "0.25"});
        // 50 x 12.50 = 625.00 on the unlisted line. The amount is large so that counting it by
        // mistake would show clearly in the totals.
        mapa(2, {.lin = u"104"_s, .sec = u"01"_s, .sen = u"I"_s, .age_pas = 50, .age_tar = "12.50"});
        // A day of lines without a column only.
        mapa(3, {.lin = u"112"_s, .sec = u"01"_s, .sen = u"I"_s, .age_pas = 7, .age_tar = "3.00"});
        mapa(5, {.lin = u"111"_s, .sec = u"02"_s, .sen = u"I"_s, .age_pas = 1, .age_tar = "2.00", .seg = "5.00"});
        // A refund keyed as a negative fare: the line's cell is blank, the total negative.
        mapa(6, {.lin = u"102"_s, .sec = u"01"_s, .sen = u"V"_s, .age_pas = 1, .age_tar = "-3.00"});
        // The last day of the period, with both ends of it thus holding maps. 1215 passengers x
        // (9.90 + 0.40 + 0.85) = 1215 x 11.15 = 13,547.25, which also exercises the thousands
        // separator.
        mapa(31, {.lin = u"110"_s, .sec = u"01"_s, .sen = u"V"_s, .age_pas = 1200, .age_tar = "9.90", .tra_pas = 15,
                  .tra_tar = "9.90", .seg = "0.40", .tut = "0.85"});
        // Outside the period.
        mapa(1, {.lin = u"101"_s, .sec = u"01"_s, .sen = u"I"_s, .age_pas = 99, .age_tar = "99"});

        // The tests ask for the form by the name "rel_resumo", so the forms have to be registered
        // before any of them runs.
        registra_formularios();
        // The insurance table is looked for where this test says.
        define_caminho_ini(pasta_->filePath(u"bilheteria.INI"_s));
        // The file is closed, and its text flushed, when ini goes out of scope at the end of
        // prepara, before a report reads the setting. The setting names a SEGUROS.TXT that does
        // not exist until a test creates it.
        QFile ini(caminho_ini());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Relatorios]\nSeguros=" + pasta_->filePath(u"SEGUROS.TXT"_s).toUtf8() + "\n");
    }

    // Runs the report through the same parsing and generation as the command and returns its exit
    // status. The defaults are the fixture month and a user with access, so a test passes only
    // what it varies. User and password are typed in lower case against rows stored in upper case.
    int relatorio(const QString& arquivo, const QString& senha = u"senha"_s, const QString& usuario = u"ana"_s,
                  QStringList campos = {u"dat1=02/03/2026"_s, u"dat2=31/03/2026"_s})
    {
        QStringList args{u"bilheteria"_s, u"--report"_s, u"rel_resumo"_s, u"--empresa"_s, u"001"_s,
                         u"--usuario"_s, usuario};
        for (const QString& c : campos) args << u"--set"_s << c;
        // The output option comes from the file's extension: resumo.csv becomes "--csv resumo.csv"
        // and resumo.pdf becomes "--pdf resumo.pdf".
        args << u"--"_s + QFileInfo(arquivo).suffix() << arquivo;
        QString erro;
        const auto pedido = linha_de_comando::interpreta(args, &erro);
        // Arguments that cannot be parsed are a mistake in the test itself, so the run is aborted.
        // The refusals under test come later, as the status returned by gera, which takes the
        // password apart from the arguments.
        if (!pedido) qFatal("%s", qPrintable(erro));
        return linha_de_comando::gera(*pedido, senha);
    }

    // Writes the insurance table where the INI of prepara points. The file is closed on return, so
    // call this before relatorio().
    void tabela_de_seguros(const QByteArray& texto)
    {
        QFile f(pasta_->filePath(u"SEGUROS.TXT"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }

private slots:
    // Two of the rows share one reference file: with no table, or with a table of a single line,
    // the insurance is the one recorded in the maps. Only the table with more lines changes the
    // figures.
    void csvDoMesDeReferencia_data()
    {
        QTest::addColumn<QByteArray>("seguros");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("seguro dos mapas") << QByteArray() << u"rel_resumo.csv"_s;
        QTest::newRow("tabela de uma linha") << QByteArray("01       0.50      0.45\n") << u"rel_resumo.csv"_s;
        //                                                 123456789012345678901234567890
        QTest::newRow("tabela de seguros") << QByteArray("SC         IDA     VOLTA\r\n"
                                                         "01       0.50      0.45\r\n"
                                                         "02       0.30      3.00\r\n")
                                           << u"rel_resumo_seguros.csv"_s;
    }

    void csvDoMesDeReferencia()
    {
        QFETCH(QByteArray, seguros);
        QFETCH(QString, esperado);
        // An empty value means that no file is created at all, which is not the same case as an
        // empty file.
        if (!seguros.isEmpty()) tabela_de_seguros(seguros);
        const QString saida = pasta_->filePath(u"resumo.csv"_s);
        QCOMPARE(relatorio(saida), 0);
        compara_com_referencia(saida, esperado);
        QVERIFY(mensagens().texts().isEmpty());
    }

    void datasDigitadasSemBarras()
    {
        // The field puts its own separators: digits alone, or with the separators, are the same date.
        const QString saida = pasta_->filePath(u"resumo.csv"_s);
        QCOMPARE(relatorio(saida, u"senha"_s, u"ana"_s, {u"dat1=02032026"_s, u"dat2=31/03/2026"_s}), 0);
        compara_com_referencia(saida, u"rel_resumo.csv"_s);
        QVERIFY(mensagens().texts().isEmpty());
    }

    void periodoInvertidoAvisa()
    {
        const QString saida = pasta_->filePath(u"invertido.csv"_s);
        // An inverted period is a warning and not a refusal: the status is still 0 and the file is
        // written, with the notice as the only message.
        QCOMPARE(relatorio(saida, u"senha"_s, u"ana"_s, {u"dat1=31/03/2026"_s, u"dat2=02/03/2026"_s}), 0);
        QVERIFY(QFile::exists(saida));
        QCOMPARE(mensagens().texts().join(u'|'), linha_de_comando::aviso_periodo_invertido);
    }

    void periodoSemMapas()
    {
        // The heading and the summary print even when no day has maps.
        const QString saida = pasta_->filePath(u"vazio.csv"_s);
        QCOMPARE(relatorio(saida, u"senha"_s, u"ana"_s, {u"dat1=01/05/2026"_s, u"dat2=31/05/2026"_s}), 0);
        const QList<QByteArray> linhas = referencia::conteudo(saida).split('\n');
        // The report's heading (company, title, emission, a blank row), the column heading, TOTAL and
        // the empty rest after the last line end.
        QCOMPARE(linhas.size(), 7);
        QCOMPARE(linhas[0], QByteArray("VIAÇÃO SERRA AZUL LTDA"));
        QCOMPARE(linhas[1], QByteArray("Resumo Mensal da Receita no período de 01/05/2026 a 31/05/2026"));
        QVERIFY(linhas[2].startsWith("Emissão:;"));
        QCOMPARE(linhas[3], QByteArray());
        // The column heading carries only the first 15 characters of "101 SERRA AZUL - VALE
        // VERDE", the trailing space included.
        QVERIFY(linhas[4].startsWith("DATA;101 SERRA AZUL ;"));
        // Thirteen cells follow TOTAL: ten lines, insurance, tut and the net total. Zero amounts
        // are left blank except in the last cell, which prints 0.00.
        QCOMPARE(linhas[5], QByteArray("TOTAL;;;;;;;;;;;;;0.00"));
    }

    void pdfComOsMesmosTotais()
    {
        const QString saida = pasta_->filePath(u"resumo.pdf"_s);
        QCOMPARE(relatorio(saida), 0);
        const QString pagina = referencia::texto_do_pdf(saida);
        for (const QString& esperado :
             {u"VIAÇÃO SERRA AZUL LTDA"_s, u"Resumo Mensal da Receita no período de 02/03/2026 a 31/03/2026"_s,
              u"VORLANI SOFTWARE"_s, u"SEGURO"_s, u"13,547.25"_s, u"-3.00"_s, u"12,225.00"_s})
            QVERIFY2(pagina.contains(esperado), qPrintable(esperado + u" não está em:\n"_s + pagina));
    }

    void segurosAoLadoDoPrograma()
    {
        // Without the setting, SEGUROS.TXT is looked for in the program's folder.
        QFile ini(caminho_ini());
        // Truncating empties the INI written by prepara, which removes the Seguros setting.
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.close();
        // dir_sistema belongs to the session shared by the whole program. It is put back before
        // the status is checked, because a failing QCOMPARE returns at once and would leave later
        // tests pointing at this temporary folder.
        const QString pasta_do_programa = Session::current().dir_sistema;
        Session::current().dir_sistema = pasta_->path();
        // This table has no heading row, yet it must give the same reference file as the one with
        // a heading.
        tabela_de_seguros("01       0.50      0.45\r\n02       0.30      3.00\r\n");
        const QString saida = pasta_->filePath(u"resumo.csv"_s);
        const int status = relatorio(saida);
        Session::current().dir_sistema = pasta_do_programa;
        QCOMPARE(status, 0);
        compara_com_referencia(saida, u"rel_resumo_seguros.csv"_s);
    }

    void arquivoDeSegurosIlegivel()
    {
        // A folder where the file should be: it exists and cannot be read as a file.
        QVERIFY(QDir(pasta_->path()).mkpath(u"SEGUROS.TXT"_s));
        const QString saida = pasta_->filePath(u"resumo.csv"_s);
        // A table that exists but cannot be opened fails the report, unlike a missing one, which
        // falls back on the insurance of the maps. No partial CSV may be left behind.
        QCOMPARE(relatorio(saida), linha_de_comando::relatorio_falhou);
        QCOMPARE(mensagens().texts().join(u'|'),
                 u"Erro na abertura do arquivo "_s + QFileInfo(pasta_->filePath(u"SEGUROS.TXT"_s)).absoluteFilePath());
        QVERIFY(!QFile::exists(saida));
        QVERIFY(QDir(pasta_->path()).rmdir(u"SEGUROS.TXT"_s));
    }

    void comandoRecusado_data()
    {
        // Each row gives the login, the fields, the exit status and the exact messages. Messages
        // are joined with "|", so an expected text containing it stands for two messages in that
        // order.
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mensagem");
        const QStringList periodo{u"dat1=02/03/2026"_s, u"dat2=31/03/2026"_s};
        QTest::newRow("senha errada") << u"ana"_s << u"outra"_s << periodo << linha_de_comando::acesso_negado
                                      << u"Atenção !  Sua senha não Confere"_s;
        QTest::newRow("usuário desconhecido") << u"ze"_s << u"senha"_s << periodo << linha_de_comando::acesso_negado
                                              << u"Atenção !  Usuario não Encontrado"_s;
        QTest::newRow("sem acesso") << u"rui"_s << u"senha"_s << periodo << linha_de_comando::acesso_negado
                                    << u"Usuário sem acesso ao relatório rel_resumo"_s;
        // The period is complete and valid here, so the unknown dat3 alone causes the refusal.
        QTest::newRow("campo desconhecido") << u"ana"_s << u"senha"_s << (QStringList(periodo) << u"dat3=1"_s)
                                            << linha_de_comando::uso_invalido << u"Campo desconhecido: dat3"_s;
        QTest::newRow("sem a data final") << u"ana"_s << u"senha"_s << QStringList{u"dat1=02/03/2026"_s}
                                          << linha_de_comando::uso_invalido
                                          << u"Preencha os campos obrigatórios do relatório."_s;
        // Typed as a user would: a key the date field does not take refuses the value.
        const QString invalida = u"Valor inválido para dat1: "_s;
        // Two messages: the date field first complains by itself about the date, then the command
        // reports the value it refused.
        QTest::newRow("data com hífens") << u"ana"_s << u"senha"_s << QStringList{u"dat1=2026-12-01"_s, u"dat2=31/12/2026"_s}
                                         << linha_de_comando::uso_invalido
                                         << u"Data informada, incoerente...|"_s + invalida + u"2026-12-01"_s;
        // The ten characters of the date fit, and the extra "1" is what the field does not take.
        // The refusal quotes the rejected part and comes without the field's own message.
        QTest::newRow("ano de cinco dígitos") << u"ana"_s << u"senha"_s << QStringList{u"dat1=01/12/20261"_s, u"dat2=31/12/2026"_s}
                                              << linha_de_comando::uso_invalido
                                              << invalida + u"01/12/20261 (o campo não aceita \"1\")"_s;
        QTest::newRow("texto depois da data") << u"ana"_s << u"senha"_s << QStringList{u"dat1=01/12/2026 junk"_s, u"dat2=31/12/2026"_s}
                                              << linha_de_comando::uso_invalido
                                              << invalida + u"01/12/2026 junk (o campo não aceita \" junk\")"_s;
        // Every key is accepted, and the date fails only when checked as a whole, so the messages
        // are those of the hyphen case.
        QTest::newRow("dia inexistente") << u"ana"_s << u"senha"_s << QStringList{u"dat1=31/02/2026"_s, u"dat2=31/12/2026"_s}
                                         << linha_de_comando::uso_invalido
                                         << u"Data informada, incoerente...|"_s + invalida + u"31/02/2026"_s;
    }

    void comandoRecusado()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(QStringList, campos);
        QFETCH(int, status);
        QFETCH(QString, mensagem);
        const QString saida = pasta_->filePath(u"resumo.csv"_s);
        QCOMPARE(relatorio(saida, senha, usuario, campos), status);
        QCOMPARE(mensagens().texts().join(u'|'), mensagem);
        // Whatever the reason for the refusal, no output file may appear.
        QVERIFY(!QFile::exists(saida));
    }

    void visualizarEImprimirDaoOsMesmosTotais()
    {
        // Collects the printed documents, so that their cells can be inspected below; it must
        // exist before the first click on "imprimir".
        ImpressoesGravadas impressoes;
        std::unique_ptr<QDialog> form(cria_formulario(u"rel_resumo"_s, nullptr));
        auto* parametros = qobject_cast<ParametrosDeRelatorio*>(form.get());
        QVERIFY(parametros->define_campo(u"dat1"_s, u"02/03/2026"_s));
        QVERIFY(parametros->define_campo(u"dat2"_s, u"31/03/2026"_s));
        // Printed from the preview, then from the form: each generation starts its totals at zero.
        driver::quando_abrir(u"visualizacao"_s, [](QDialog* janela) {
            // The handler, registered before the click that opens the preview, prints from that
            // window and then closes it.
            driver::campo<QPushButton>(janela, u"imprimir"_s)->click();
            janela->reject();
        });
        driver::campo<QPushButton>(form.get(), u"visualizar"_s)->click();
        driver::campo<QPushButton>(form.get(), u"imprimir"_s)->click();
        QCOMPARE(impressoes.documentos.size(), 2);
        const QString total = u"TOTAL;182.00;;;36.00;;;;;13,547.25;7.00;497.20;1,047.05;12,225.00"_s;
        for (const relatorio::Documento& d : impressoes.documentos) {
            QStringList celulas;
            for (const relatorio::Celula& c : d.tabela.last()) celulas << c.texto;
            QCOMPARE(celulas.join(u';'), total);
        }
        QVERIFY(mensagens().texts().isEmpty());
    }

    void outraEstacaoGravaDuranteAVisualizacao()
    {
        // The report has read everything before the preview shows: a map keyed meanwhile at another
        // workstation is stored at once, not held behind this one's read.
        std::unique_ptr<QDialog> form(cria_formulario(u"rel_resumo"_s, nullptr));
        auto* parametros = qobject_cast<ParametrosDeRelatorio*>(form.get());
        QVERIFY(parametros->define_campo(u"dat1"_s, u"02/03/2026"_s));
        QVERIFY(parametros->define_campo(u"dat2"_s, u"31/03/2026"_s));
        // Starts as a failure text: the test passes only if the other workstation finishes in time
        // and returns an empty error.
        QString erro = u"não gravou"_s;
        // A copy of the settings goes to the other thread, which opens its work from them and does
        // not touch the test's own database object.
        const db::ConnectionSettings conexao = banco().settings();
        driver::quando_abrir(u"visualizacao"_s, [&](QDialog* janela) {
            auto gravacao = std::async(std::launch::async, [conexao] {
                return OutraEstacao::executa_e_confirma(
                    conexao, u"UPDATE BILMAPAS SET S_AGE_PAS=S_AGE_PAS+1 WHERE S_EMP=? AND S_DAT=? AND S_LIN=?"_s,
                    {u"001"_s, QDate(2026, 3, 2), u"101"_s});
            });
            // Waiting with a limit keeps a blocked write from hanging the test: after 8 seconds
            // the preview is closed and erro keeps its failure text.
            if (gravacao.wait_for(std::chrono::seconds(8)) == std::future_status::ready) erro = gravacao.get();
            janela->reject();
            // get() leaves the future without a state, so this wait happens only after a timeout,
            // once the preview has been told to close.
            if (gravacao.valid()) gravacao.wait();
        });
        driver::campo<QPushButton>(form.get(), u"visualizar"_s)->click();
        QCOMPARE(erro, QString());
    }

    void botoesSeguemAsDatas()
    {
        std::unique_ptr<QDialog> form(cria_formulario(u"rel_resumo"_s, nullptr));
        // The form has to be on screen, since the checks below depend on keyboard focus.
        driver::mostra(form.get());
        auto* visualizar = driver::campo<QPushButton>(form.get(), u"visualizar"_s);
        auto* imprimir = driver::campo<QPushButton>(form.get(), u"imprimir"_s);
        auto* dat1 = driver::campo<TDataEdit>(form.get(), u"dat1"_s);
        auto* dat2 = driver::campo<TDataEdit>(form.get(), u"dat2"_s);
        QVERIFY(!visualizar->isEnabled() && !imprimir->isEnabled());
        // Typing starts in the first date: an Enter never reaches "Cancelar" first.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dat1));
        // One date is not enough: both buttons stay disabled until the second is filled in.
        driver::digita(dat1, u"02032026"_s);
        QVERIFY(!visualizar->isEnabled());
        driver::digita(dat2, u"31032026"_s);
        QVERIFY(visualizar->isEnabled() && imprimir->isEnabled());
        // Clearing a date after the buttons were enabled disables them again on its exit.
        dat1->setFocus();
        dat1->clear();
        // Return makes the field lose the focus, and the buttons are re-evaluated on that exit.
        QTest::keyClick(dat1, Qt::Key_Return);
        QVERIFY(!visualizar->isEnabled() && !imprimir->isEnabled());
    }
};

// The class uses Q_OBJECT inside a .cpp file, so its moc output has to be included after the class
// definition.
BIL_DB_TEST_MAIN(TstRelResumo)
#include "tst_rel_resumo.moc"
