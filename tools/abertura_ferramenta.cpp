/*
 * Starts a command-line tool on the database named in its configuration file, and reports its
 * failures. abre_banco checks the argument, fixes the configuration path, reads the settings and
 * connects, in that order; a step that fails goes through falha and ends the start with false.
 */
#include "abertura_ferramenta.h"
#include "common/db/database.h"
#include "common/generic.h"
#include "shell/configuracao.h"
#include <QFileInfo>
#include <QTextStream>
#include <optional>

namespace ferramenta {

int falha(const QString& programa, const QString& mensagem)
{
    QTextStream(stderr) << programa << ": " << mensagem << Qt::endl;
    db::Database::close();
    return 1;
}

bool abre_banco(const QString& programa, const QStringList& argumentos)
{
    // The list begins with the program itself, so two entries mean one real argument.
    if (argumentos.size() != 2) {
        falha(programa, QStringLiteral("uso: %1 <arquivo de configuração .INI>").arg(programa));
        return false;
    }
    const QString ini = QFileInfo(argumentos.at(1)).absoluteFilePath();
    if (!QFileInfo::exists(ini)) {
        falha(programa, QStringLiteral("arquivo de configuração não encontrado: %1").arg(ini));
        return false;
    }
    // Configuracao::le takes no path, so the file has to be set before it is called.
    define_caminho_ini(ini);
    QString erro;
    const std::optional<Configuracao> configuracao = Configuracao::le(&erro);
    if (!configuracao) {
        falha(programa, erro);
        return false;
    }
    if (!db::Database::open(configuracao->conexao, &erro, db::Abertura::CriaArquivo)) {
        falha(programa, QStringLiteral("não foi possível conectar ao banco de dados (%1): %2")
                            .arg(configuracao->conexao.protocol, erro));
        return false;
    }
    return true;
}

}  // namespace ferramenta
