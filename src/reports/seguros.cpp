#include "reports/seguros.h"
#include "trips/escala.h"
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace seguros {

namespace {

// Columns are 1-based and inclusive, as the file's layout gives them.
QString colunas(const QString& linha, int primeira, int ultima)
{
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
    for (const Seguro& s : linhas_)
        if (s.secao == secao) return sentido == u"I" ? s.ida : s.volta;
    return std::nullopt;
}

Tabela le_tabela(const QByteArray& conteudo)
{
    Tabela tabela;
    const QString texto = escala::decodifica(conteudo);
    for (QStringView linha : QStringView(texto).split(u'\n')) {
        if (linha.endsWith(u'\r')) linha.chop(1);
        if (const auto s = le_linha(linha.toString())) tabela.acrescenta(*s);
    }
    return tabela;
}

Carga carrega(const QString& caminho)
{
    Carga carga;
    if (!QFileInfo::exists(caminho)) return carga;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        carga.erro = u"Erro na abertura do arquivo "_s + QFileInfo(caminho).absoluteFilePath();
        return carga;
    }
    carga.tabela = le_tabela(arquivo.readAll());
    return carga;
}

}  // namespace seguros
