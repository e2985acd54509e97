// bilheteria-migra <origem.INI> <destino.INI>: moves a company's database to the shared server.
// Each file's [DataBase] section names a database as the program reads it (the password from the
// file, or from BILHETERIA_DB_SENHA when set, or asked on the terminal when a server's is empty).
// Every table is copied in one transaction on the target, compared (rows and checksum) and only
// then committed: a failure leaves the target as it was.
#include "common/db/database.h"
#include "common/entrada_sem_eco.h"
#include "common/generic.h"
#include "migracao/migracao.h"
#include "shell/configuracao.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

const QString programa = u"bilheteria-migra"_s;

QTextStream& saida()
{
    static QTextStream s(stdout);
    return s;
}

int falha(const QString& mensagem)
{
    QTextStream(stderr) << programa << ": " << mensagem << Qt::endl;
    return 1;
}

// The database a configuration file names, read as the program reads it.
std::optional<db::ConnectionSettings> conexao_do_arquivo(const QString& arquivo, const char* lado, QString* erro)
{
    const QString ini = QFileInfo(arquivo).absoluteFilePath();
    if (!QFileInfo::exists(ini)) {
        *erro = u"arquivo de configuração não encontrado: %1"_s.arg(ini);
        return std::nullopt;
    }
    define_caminho_ini(ini);
    const std::optional<Configuracao> c = Configuracao::le(erro);
    if (!c) return std::nullopt;
    db::ConnectionSettings s = c->conexao;
    const bool servidor = db::protocolFromText(s.protocol) != db::Protocol::SQLite;
    if (servidor && s.password.isEmpty() && entrada::terminal())
        s.password = entrada::le_linha_sem_eco(
            qPrintable(u"Senha do banco de %1 (%2 em %3): "_s.arg(QLatin1String(lado), s.user, s.host)));
    return s;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return falha(u"uso: %1 <origem.INI> <destino.INI>   (cada arquivo com a seção [DataBase] do seu banco)"_s
                         .arg(programa));
    QString erro;
    const auto origem = conexao_do_arquivo(args.at(1), "origem", &erro);
    if (!origem) return falha(erro);
    const auto destino = conexao_do_arquivo(args.at(2), "destino", &erro);
    if (!destino) return falha(erro);

    saida() << "Copiando " << origem->protocol << " " << origem->database << " para " << destino->protocol << " "
            << destino->database << " (o programa deve estar fechado em todas as estações)." << Qt::endl;
    QList<migracao::TabelaCopiada> copiadas;
    try {
        copiadas = migracao::migra(*origem, *destino, [](const QString& tabela, qint64 linhas) {
            saida() << "  " << tabela.leftJustified(20) << " " << linhas << " linhas copiadas" << Qt::endl;
        });
    } catch (const migracao::Erro& e) {
        return falha(e.texto());
    }
    qint64 total = 0;
    saida() << Qt::endl << "Conferência (linhas e soma SHA-256 de cada tabela, iguais na origem e no destino):" << Qt::endl;
    for (const migracao::TabelaCopiada& t : copiadas) {
        saida() << "  " << t.nome.leftJustified(20) << " " << QString::number(t.soma.linhas()).rightJustified(9) << "  "
                << t.soma.hex() << Qt::endl;
        total += t.soma.linhas();
    }
    saida() << Qt::endl
            << "Cópia concluída e conferida: " << copiadas.size() << " tabelas, " << total << " linhas." << Qt::endl
            << "Agora aponte a seção [DataBase] do arquivo de configuração de cada estação para o destino." << Qt::endl;
    return 0;
}
