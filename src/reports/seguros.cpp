/*
 * Turns the insurance file into a table held in memory and looks up the value per passenger in it.
 * Both entry points, one taking bytes and one a path, go through the same reading loop, which cuts
 * the input into lines, decodes each one and keeps those that parse. The loop reports how it
 * ended: the path version turns a bad end into an error text and an empty table, while the bytes
 * version ignores it and returns what was read.
 */
#include "reports/seguros.h"
#include "common/linhas_de_texto.h"
#include "trips/escala.h"
#include <QBuffer>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace seguros {

namespace {

// Columns are 1-based and inclusive, as the file's layout gives them.
QString colunas(const QString& linha, int primeira, int ultima)
{
    // Columns 10 to 18 become mid(9, 9): start 10 - 1, length 18 - 10 + 1.
    return linha.mid(primeira - 1, ultima - primeira + 1);
}

}  // namespace

std::optional<Seguro> le_linha(const QString& linha)
{
    const std::optional<Money> ida = Money::parse(colunas(linha, 10, 18));
    const std::optional<Money> volta = Money::parse(colunas(linha, 20, 28));
    if (!ida || !volta) return std::nullopt;
    return Seguro{linha.left(2), *ida, *volta};
}

std::optional<Money> Tabela::por_passageiro(const QString& secao, const QString& sentido) const
{
    // Lines repeating a section stay in the list, but the first one read wins.
    for (const Seguro& s : linhas_)
        if (s.secao == secao) return sentido == u"I" ? s.ida : s.volta;
    return std::nullopt;
}

namespace {

// Columns 1 to 28 are all a line holds for the table: the rest of a longer line is skipped.
constexpr qsizetype bytes_por_linha = 256;

enum class Fim { Lido, ErroDeLeitura, LinhasDemais };

Fim le_linhas(QIODevice& arquivo, Tabela& tabela)
{
    LeitorDeLinhas leitor(arquivo, bytes_por_linha, LeitorDeLinhas::Quebras::LF);
    while (const auto linha = leitor.proxima()) {
        QByteArray bytes = linha->bytes;
        // A cut line ends in the middle of its text, so a CR there is not part of the line ending.
        if (!linha->cortada() && bytes.endsWith('\r')) bytes.chop(1);
        const auto s = le_linha(escala::decodifica(bytes));
        if (!s) continue;
        // Tested before adding: exactly 10000 table lines are accepted, and the next one stops the
        // reading.
        if (tabela.linhas().size() == maximo_de_linhas) return Fim::LinhasDemais;
        tabela.acrescenta(*s);
    }
    return leitor.erro() ? Fim::ErroDeLeitura : Fim::Lido;
}

}  // namespace

Tabela le_tabela(const QByteArray& conteudo)
{
    Tabela tabela;
    QByteArray bytes = conteudo;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    le_linhas(buffer, tabela);
    return tabela;
}

Carga carrega(const QString& caminho)
{
    Carga carga;
    if (!QFileInfo::exists(caminho)) return carga;
    const QString erro = u"Erro na abertura do arquivo "_s + QFileInfo(caminho).absoluteFilePath();
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        carga.erro = erro;
        return carga;
    }
    switch (le_linhas(arquivo, carga.tabela)) {
    case Fim::Lido: break;
    case Fim::ErroDeLeitura: carga.erro = erro; break;
    case Fim::LinhasDemais:
        carga.erro = erro + u"\nO arquivo tem mais de %1 linhas de seguro: não é uma tabela de seguros."_s.arg(maximo_de_linhas);
        break;
    }
    // Lines read before the failure are dropped, so a partial table never leaves here.
    if (!carga.ok()) carga.tabela = {};
    return carga;
}

}  // namespace seguros
