// bilheteria-demo <configuration file>: creates the database that the file names (the embedded file
// too, when it does not exist), its tables and, when it has no company yet, demonstration data.
#include "abertura_ferramenta.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/schema.h"
#include "common/db/transaction.h"
#include "demo/demo_data.h"
#include "demo/demo_mapas.h"
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

namespace {

// The users' password of a demo database when BILHETERIA_DEMO_SENHA is not set. Only demo databases
// get it: the tool refuses a database that already has companies.
const char* const senha_padrao_demo = "1234";
const char* const variavel_senha_demo = "BILHETERIA_DEMO_SENHA";

QTextStream& saida()
{
    static QTextStream s(stdout);
    return s;
}

const QString programa = QStringLiteral("bilheteria-demo");
int falha(const QString& mensagem) { return ferramenta::falha(programa, mensagem); }

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!ferramenta::abre_banco(programa, app.arguments())) return 1;

    const bool senhaDoAmbiente = qEnvironmentVariableIsSet(variavel_senha_demo);
    const QString senha = senhaDoAmbiente ? qEnvironmentVariable(variavel_senha_demo)
                                          : QString::fromLatin1(senha_padrao_demo);
    demo::MapasDoMes mapas;
    try {
        db::cria_esquema();
        if (!demo::banco_vazio()) {
            saida() << "O banco de dados já tem empresas cadastradas: tabelas verificadas, nenhum dado de "
                       "demonstração foi incluído."
                    << Qt::endl;
            db::Database::close();
            return 0;
        }
        if (!demo::senha_valida(senha))
            return falha(QStringLiteral("a senha em %1 deve ter de 1 a %2 caracteres, sem espaços")
                             .arg(QLatin1String(variavel_senha_demo))
                             .arg(demo::tamanho_maximo_senha));
        db::Transaction tx;
        demo::preenche_dados_demo(senha);
        mapas = demo::preenche_mapas_do_mes(QDate::currentDate());
        tx.commit();
    } catch (const db::DbError& e) {
        return falha(QStringLiteral("o banco de dados recusou a operação: %1\n%2").arg(e.text(), e.statement()));
    } catch (const std::exception& e) {
        // A trip map the demo could not save (its tickets, its books): nothing was stored.
        return falha(QString::fromUtf8(e.what()));
    }
    db::Database::close();

    QTextStream& out = saida();
    out << "Dados de demonstração incluídos, com " << mapas.mapas << " mapas de viagem dos últimos 30 dias ("
        << mapas.bilhetes << " bilhetes de bordo vendidos; " << mapas.faltam << " partidas sem mapa)." << Qt::endl
        << "Entre com a empresa 001 (ou 002) e um destes usuários:" << Qt::endl
        << "  ADMIN       acesso a todos os menus" << Qt::endl
        << "  BILHETEIRO  cadastros auxiliares, mapas de viagem, bilheteria e consultas" << Qt::endl
        << "  BLOQUEADO   usuário bloqueado (o login é recusado)" << Qt::endl;
    if (senhaDoAmbiente)
        out << "Senha: a informada na variável " << variavel_senha_demo << "." << Qt::endl;
    else
        out << "Senha: " << senha_padrao_demo << " (padrão da demonstração; defina " << variavel_senha_demo
            << " para escolher outra)." << Qt::endl;
    return 0;
}
