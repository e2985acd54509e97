#include "common/report/exportacao.h"
#include <QSaveFile>
#include <xlsxwriter.h>

namespace relatorio {

namespace {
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

bool falha(QString* erro, const QString& caminho, const QString& motivo)
{
    if (erro) *erro = mensagem_erro_gravacao(caminho, motivo);
    return false;
}
}

QString mensagem_erro_gravacao(const QString& caminho, const QString& motivo)
{
    return QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, motivo);
}

QByteArray texto_csv(const Documento& documento)
{
    QString texto;
    for (const LinhaDaTabela& linha : documento.tabela) {
        QStringList celulas;
        for (const Celula& c : linha) celulas << celula_csv(c.texto);
        texto += celulas.join(u';') + u'\n';
    }
    return texto.toUtf8();
}

bool exporta_csv(const Documento& documento, const QString& caminho, QString* erro)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly)) return falha(erro, caminho, arquivo.errorString());
    const QByteArray dados = texto_csv(documento);
    if (arquivo.write(dados) != dados.size() || !arquivo.commit()) return falha(erro, caminho, arquivo.errorString());
    return true;
}

QString nome_da_planilha(const QString& titulo)
{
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

bool exporta_xlsx(const Documento& documento, const QString& caminho, QString* erro)
{
    const QByteArray arquivo = caminho.toLocal8Bit();
    lxw_workbook* livro = workbook_new(arquivo.constData());
    if (!livro) return falha(erro, caminho, QStringLiteral("falta de memória"));
    const QByteArray nome = nome_da_planilha(documento.titulo).toUtf8();
    lxw_error resultado = workbook_validate_sheet_name(livro, nome.constData());
    lxw_worksheet* planilha = resultado == LXW_NO_ERROR ? workbook_add_worksheet(livro, nome.constData()) : nullptr;
    lxw_format* formato = workbook_add_format(livro);
    format_set_num_format(formato, "#,##0.00");
    if (resultado == LXW_NO_ERROR && !planilha) resultado = LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (qsizetype i = 0; planilha && resultado == LXW_NO_ERROR && i < documento.tabela.size(); ++i) {
        const LinhaDaTabela& linha = documento.tabela.at(i);
        for (qsizetype k = 0; resultado == LXW_NO_ERROR && k < linha.size(); ++k) {
            const Celula& c = linha.at(k);
            const auto l = lxw_row_t(i);
            const auto col = lxw_col_t(k);
            if (c.numero)
                resultado = worksheet_write_number(planilha, l, col, c.numero->toDouble(), formato);
            else if (!c.texto.isEmpty())
                resultado = worksheet_write_string(planilha, l, col, c.texto.toUtf8().constData(), nullptr);
        }
    }
    // Closing writes the file; it also frees the workbook after an earlier failure.
    const lxw_error fechamento = workbook_close(livro);
    if (resultado == LXW_NO_ERROR) resultado = fechamento;
    if (resultado != LXW_NO_ERROR) return falha(erro, caminho, QString::fromUtf8(lxw_strerror(resultado)));
    return true;
}

}  // namespace relatorio
