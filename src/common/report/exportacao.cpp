/*
 * Turns a document's table into CSV or XLSX files. Both formats put the same heading rows first
 * and end in grava, which replaces the target only after all the bytes are written. CSV is built
 * in memory, while the workbook is assembled by libxlsxwriter in a temporary folder and read back
 * before being saved. Failures travel up as a reason in the user's words, which falha wraps into
 * the final message.
 */
#include "common/report/exportacao.h"
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

namespace relatorio {

namespace {
// Quotes only when needed: a;"b" becomes "a;""b""", while a plain text goes out untouched.
QString celula_csv(const QString& texto)
{
    static const QString especiais = QStringLiteral(";\"\n\r");
    bool aspas = false;
    for (QChar c : texto) aspas = aspas || especiais.contains(c);
    if (!aspas) return texto;
    QString t = texto;
    t.replace(u'"', QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

// Returns false in every case, so that a caller can fill the message and leave in one statement.
bool falha(QString* erro, const QString& caminho, const QString& motivo)
{
    if (erro) *erro = mensagem_erro_gravacao(caminho, motivo);
    return false;
}

}  // namespace

QString motivo_da_falha(const QString& caminho)
{
    const QFileInfo arquivo(caminho);
    const QFileInfo pasta(arquivo.absolutePath());
    // The folder is tested first because a missing one also counts as not writable and would be
    // reported as a permission problem. The disk is blamed only when no other cause is found.
    if (!pasta.isDir()) return QStringLiteral("a pasta %1 não existe").arg(pasta.filePath());
    if (arquivo.isDir()) return QStringLiteral("já existe uma pasta com este nome");
    if (!pasta.isWritable() || (arquivo.exists() && !arquivo.isWritable()))
        return QStringLiteral("sem permissão para gravar");
    return QStringLiteral("falha de gravação no disco (disco cheio?)");
}

namespace {

// The whole file or nothing: another program never sees it half-written.
bool grava(const QString& caminho, const QByteArray& dados, QString* erro)
{
    // QSaveFile writes to a temporary file that commit renames over the target. On an open or
    // write error commit is not reached, and an existing file keeps its old content.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(dados) != dados.size() || !arquivo.commit())
        return falha(erro, caminho, motivo_da_falha(caminho));
    return true;
}

// The rows before the table: the heading's lines, the emission date, a blank row.
QList<LinhaDaTabela> linhas_de_cabecalho(const Documento& documento)
{
    // Without heading lines the date and the blank row are left out too, and the table starts at
    // the first row.
    if (documento.cabecalho.isEmpty()) return {};
    QList<LinhaDaTabela> linhas;
    for (const QString& linha : documento.cabecalho) linhas.append(LinhaDaTabela{Celula{linha, std::nullopt}});
    linhas.append(LinhaDaTabela{Celula{QStringLiteral("Emissão:"), std::nullopt},
                                Celula{documento.emissao.toString(QStringLiteral("dd/MM/yyyy")), std::nullopt}});
    linhas.append(LinhaDaTabela{});
    return linhas;
}
}

QString mensagem_erro_gravacao(const QString& caminho, const QString& motivo)
{
    return QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, motivo);
}

QByteArray texto_csv(const Documento& documento)
{
    QString texto;
    // The blank heading row has no cells, so it comes out as an empty line.
    for (const LinhaDaTabela& linha : linhas_de_cabecalho(documento) + documento.tabela) {
        QStringList celulas;
        for (const Celula& c : linha) celulas << celula_csv(c.texto);
        texto += celulas.join(u';') + u'\n';
    }
    return texto.toUtf8();
}

bool exporta_csv(const Documento& documento, const QString& caminho, QString* erro)
{
    return grava(caminho, texto_csv(documento), erro);
}

QString nome_da_planilha(const QString& titulo)
{
    // These are dropped before the cut, so they do not use up any of the 31 places. The second
    // trim removes a space that the cut may leave at the end.
    static const QString proibidos = QStringLiteral("[]:*?/\\");
    QString nome;
    for (QChar c : titulo)
        if (!proibidos.contains(c)) nome += c;
    // Nor may it start or end with an apostrophe.
    nome = nome.trimmed().left(31).trimmed();
    while (nome.startsWith(u'\'')) nome.remove(0, 1);
    while (nome.endsWith(u'\'')) nome.chop(1);
    return nome.isEmpty() ? QStringLiteral("Planilha1") : nome;
}

namespace {

// The workbook is put together in a private folder and copied to its place only when complete.
class Planilha {
public:
    Planilha(const QString& arquivo, const QString& pasta)
        : arquivo_(arquivo.toLocal8Bit()), pasta_(pasta.toLocal8Bit())
    {
        lxw_workbook_options opcoes{};
        // Sends the library's own intermediate files to the same private folder, which is removed
        // with all its content.
        opcoes.tmpdir = pasta_.data();
        livro_ = workbook_new_opt(arquivo_.constData(), &opcoes);
        // Callers must test livro() before using anything else: without a workbook no format can
        // be created.
        if (!livro_) return;
        data_ = workbook_add_format(livro_);
        format_set_num_format(data_, "dd/mm/yyyy");
    }
    ~Planilha()
    {
        // Covers the paths that leave without calling fecha; closing is also what frees the
        // workbook.
        if (livro_) workbook_close(livro_);
    }
    Planilha(const Planilha&) = delete;
    Planilha& operator=(const Planilha&) = delete;

    lxw_workbook* livro() const { return livro_; }
    lxw_format* data() const { return data_; }
    // The number format of an amount printed with `casas` decimals (0 to 4).
    lxw_format* numero(int casas)
    {
        // Each format is created on first use and shared by later cells with the same decimals.
        // The index must stay within 0 to 4, which the cap in casas_impressas ensures.
        lxw_format*& f = numeros_[casas];
        if (!f) {
            f = workbook_add_format(livro_);
            const QByteArray formato = casas > 0 ? "#,##0." + QByteArray(casas, '0') : QByteArray("#,##0");
            format_set_num_format(f, formato.constData());
        }
        return f;
    }
    lxw_error fecha()
    {
        const lxw_error r = workbook_close(livro_);
        // workbook_close has freed the workbook, even when it failed; clearing the pointer stops
        // the destructor from closing it again.
        livro_ = nullptr;
        return r;
    }

private:
    QByteArray arquivo_, pasta_;
    lxw_workbook* livro_ = nullptr;
    lxw_format* data_ = nullptr;
    lxw_format* numeros_[5] = {};
};

// The decimals of a printed amount ("1,234.56": 2).
int casas_impressas(const QString& texto)
{
    // Commas only separate thousands, so "1,234" has no decimals. Counting stops at the first
    // character that is not a digit.
    const qsizetype ponto = texto.lastIndexOf(u'.');
    if (ponto < 0) return 0;
    int casas = 0;
    for (qsizetype i = ponto + 1; i < texto.size() && texto.at(i).isDigit(); ++i) ++casas;
    return std::min(casas, 4);
}

// A cell that holds a date as the reports print it.
std::optional<QDate> data_impressa(const QString& texto)
{
    // Ten characters are not enough: "31/02/2024" has the length but is no real date, so it stays
    // a text.
    if (texto.size() != 10) return std::nullopt;
    const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// The first kind that fits wins: amount, then date, then string. Going by the printed decimals,
// 1234.56 printed as "1,235" is stored as 1235. An empty text writes no cell at all.
lxw_error escreve_celula(lxw_worksheet* folha, Planilha& planilha, lxw_row_t linha, lxw_col_t coluna, const Celula& c)
{
    if (c.numero) {
        // The amount as printed: a figure printed rounded is stored rounded.
        const int casas = casas_impressas(c.texto);
        return worksheet_write_number(folha, linha, coluna, c.numero->rounded(casas).toDouble(), planilha.numero(casas));
    }
    if (const auto d = data_impressa(c.texto)) {
        lxw_datetime quando{d->year(), d->month(), d->day(), 0, 0, 0};
        return worksheet_write_datetime(folha, linha, coluna, &quando, planilha.data());
    }
    if (c.texto.isEmpty()) return LXW_NO_ERROR;
    return worksheet_write_string(folha, linha, coluna, c.texto.toUtf8().constData(), nullptr);
}

// libxlsxwriter prints its failures in English on standard error; the caller tells the user in
// the program's words, so those lines are kept off while it works.
class SemSaidaDeErro {
public:
    SemSaidaDeErro()
    {
        // Anything already buffered must reach the real standard error before the descriptor is
        // redirected.
        std::fflush(stderr);
        copia_ = dup(STDERR_FILENO);
        const int nulo = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nulo >= 0) {
            dup2(nulo, STDERR_FILENO);
            close(nulo);
        }
    }
    ~SemSaidaDeErro()
    {
        // Flushed while still redirected, so that the library's buffered lines do not appear after
        // the restore.
        std::fflush(stderr);
        if (copia_ >= 0) {
            dup2(copia_, STDERR_FILENO);
            close(copia_);
        }
    }
    SemSaidaDeErro(const SemSaidaDeErro&) = delete;
    SemSaidaDeErro& operator=(const SemSaidaDeErro&) = delete;

private:
    int copia_ = -1;
};

// Writes the workbook into `arquivo`; the library's own failure, or nothing.
std::optional<QString> monta_planilha(const Documento& documento, const QString& arquivo, const QString& pasta)
{
    // Declared before the workbook, hence destroyed after it: a close done by the destructor is
    // silenced too.
    const SemSaidaDeErro calado;
    Planilha planilha(arquivo, pasta);
    if (!planilha.livro()) return QStringLiteral("falta de memória");
    const QByteArray nome = nome_da_planilha(documento.titulo).toUtf8();
    lxw_error resultado = workbook_validate_sheet_name(planilha.livro(), nome.constData());
    lxw_worksheet* folha = resultado == LXW_NO_ERROR ? workbook_add_worksheet(planilha.livro(), nome.constData()) : nullptr;
    if (resultado == LXW_NO_ERROR && !folha) resultado = LXW_ERROR_MEMORY_MALLOC_FAILED;
    const QList<LinhaDaTabela> cabecalho = linhas_de_cabecalho(documento);
    const QList<LinhaDaTabela> linhas = cabecalho + documento.tabela;
    for (qsizetype i = 0; folha && resultado == LXW_NO_ERROR && i < linhas.size(); ++i)
        for (qsizetype k = 0; resultado == LXW_NO_ERROR && k < linhas.at(i).size(); ++k)
            resultado = escreve_celula(folha, planilha, lxw_row_t(i), lxw_col_t(k), linhas.at(i).at(k));
    // The column headings (the table's first row) stay in sight while scrolling.
    if (folha && resultado == LXW_NO_ERROR && !documento.tabela.isEmpty())
        worksheet_freeze_panes(folha, lxw_row_t(cabecalho.size() + 1), 0);
    // Closing writes the file, so its result counts as well. It runs even after an earlier error,
    // which is the one that is kept.
    const lxw_error fechamento = planilha.fecha();
    if (resultado == LXW_NO_ERROR) resultado = fechamento;
    if (resultado == LXW_NO_ERROR) return std::nullopt;
    // The library works in a private temporary folder: its failures are of memory or of that folder.
    if (resultado == LXW_ERROR_MEMORY_MALLOC_FAILED) return QStringLiteral("falta de memória");
    return QStringLiteral("falha ao montar a planilha na pasta temporária %1").arg(pasta);
}

}  // namespace

bool exporta_xlsx(const Documento& documento, const QString& caminho, QString* erro)
{
    // The folder and the workbook in it are deleted when this object goes out of scope, so the
    // bytes must be read before returning.
    const QTemporaryDir pasta;
    if (!pasta.isValid()) return falha(erro, caminho, QStringLiteral("não foi possível criar uma pasta temporária"));
    const QString montada = pasta.filePath(QStringLiteral("planilha.xlsx"));
    if (const auto motivo = monta_planilha(documento, montada, pasta.path())) return falha(erro, caminho, *motivo);
    QFile arquivo(montada);
    if (!arquivo.open(QIODevice::ReadOnly)) return falha(erro, caminho, QStringLiteral("a planilha montada não pôde ser lida"));
    return grava(caminho, arquivo.readAll(), erro);
}

}  // namespace relatorio
