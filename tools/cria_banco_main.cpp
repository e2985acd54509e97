// bilheteria-cria-banco <configuration file>: creates the empty database of a company, with every
// table and no rows, at the place the file names. The embedded file is created here; a server
// database (PostgreSQL, Firebird) must exist and be empty. A database that already has tables is
// left alone: the program itself brings it up to date when it starts.
#include "abertura_ferramenta.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/schema.h"
#include <QCoreApplication>
#include <QTextStream>

namespace {
const QString programa = QStringLiteral("bilheteria-cria-banco");
int falha(const QString& mensagem) { return ferramenta::falha(programa, mensagem); }
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!ferramenta::abre_banco(programa, app.arguments())) return 1;
    try {
        if (!db::banco_vazio())
            return falha(QStringLiteral("o banco de dados %1 já tem tabelas; nada foi alterado.")
                             .arg(db::Database::settings().database));
        db::cria_esquema();
    } catch (const db::DbError& e) {
        return falha(QStringLiteral("o banco de dados recusou a operação: %1\n%2").arg(e.text(), e.statement()));
    }
    db::Database::close();
    QTextStream(stdout) << "Banco de dados criado com " << db::tabelas().size() + 1 << " tabelas vazias: "
                        << db::Database::settings().database << Qt::endl;
    return 0;
}
