// bilheteria-cria-banco <configuration file>: creates the empty database of a company, with every
// table and no rows, at the place the file names. The embedded file is created here; a server
// database (PostgreSQL, Firebird) must exist and be empty. A database that already has tables is
// left alone: the program itself brings it up to date when it starts.
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/schema.h"
#include "common/generic.h"
#include "shell/configuracao.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {
int falha(const QString& mensagem)
{
    QTextStream erro(stderr);
    erro << "bilheteria-cria-banco: " << mensagem << Qt::endl;
    db::Database::close();
    return 1;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) return falha(QStringLiteral("uso: bilheteria-cria-banco <arquivo de configuração .INI>"));

    const QString ini = QFileInfo(args.at(1)).absoluteFilePath();
    if (!QFileInfo::exists(ini)) return falha(QStringLiteral("arquivo de configuração não encontrado: %1").arg(ini));
    define_caminho_ini(ini);

    QString erro;
    const std::optional<Configuracao> configuracao = Configuracao::le(&erro);
    if (!configuracao) return falha(erro);
    if (!db::Database::open(configuracao->conexao, &erro, db::Abertura::CriaArquivo))
        return falha(QStringLiteral("não foi possível conectar ao banco de dados (%1): %2")
                         .arg(configuracao->conexao.protocol, erro));
    try {
        if (!db::banco_vazio())
            return falha(QStringLiteral("o banco de dados %1 já tem tabelas; nada foi alterado.")
                             .arg(configuracao->conexao.database));
        db::cria_esquema();
    } catch (const db::DbError& e) {
        return falha(QStringLiteral("o banco de dados recusou a operação: %1\n%2").arg(e.text(), e.statement()));
    }
    db::Database::close();
    QTextStream(stdout) << "Banco de dados criado com " << db::tabelas().size() + 1 << " tabelas vazias: "
                        << configuracao->conexao.database << Qt::endl;
    return 0;
}
