// bilheteria-gera: fills an empty database with one company at the size of a large operator (200
// lines, 400 sections, a year of timetables and trip maps, a million ticket books), for the
// benchmarks. The database comes from a configuration file, as for the other tools, or from the
// command line:
//   bilheteria-gera <arquivo .INI> [opções]
//   bilheteria-gera --protocolo sqlite --banco <arquivo> [opções]
//   bilheteria-gera --protocolo postgresql --host H --porta P --banco B --usuario U [opções]
//     (the server's password from BILHETERIA_DB_SENHA)
// Options: --escala F (1 = full size; 0.01 for a quick run), --de AAAA-MM, --ate AAAA-MM,
// --linhas-por-insert N (1: single-row prepared INSERT; more: multi-row batches; default per server).
#include "abertura_ferramenta.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/schema.h"
#include "demo/demo_data.h"
#include "gera/gera.h"
#include "shell/configuracao.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

const QString programa = u"bilheteria-gera"_s;
int falha(const QString& mensagem) { return ferramenta::falha(programa, mensagem); }

QTextStream& saida()
{
    static QTextStream s(stdout);
    return s;
}

// "AAAA-MM" to the first day of that month.
QDate mes(const QString& texto) { return QDate::fromString(texto + u"-01"_s, u"yyyy-MM-dd"_s); }

bool abre(const QCommandLineParser& p, QString* erro)
{
    if (!p.isSet(u"protocolo"_s)) {
        if (p.positionalArguments().size() != 1) {
            *erro = u"informe o arquivo de configuração .INI, ou --protocolo e --banco"_s;
            return false;
        }
        // The tool's own start, which writes its messages.
        if (ferramenta::abre_banco(programa, {programa, p.positionalArguments().first()})) return true;
        erro->clear();
        return false;
    }
    db::ConnectionSettings c;
    c.protocol = p.value(u"protocolo"_s);
    c.database = p.value(u"banco"_s);
    c.host = p.value(u"host"_s);
    c.port = p.value(u"porta"_s).toInt();
    c.user = p.value(u"usuario"_s);
    c.password = qEnvironmentVariable(variavel_senha_banco);
    if (c.database.isEmpty()) {
        *erro = u"informe --banco"_s;
        return false;
    }
    if (c.protocol == u"sqlite") c.database = QFileInfo(c.database).absoluteFilePath();
    QString motivo;
    if (db::Database::open(c, &motivo, db::Abertura::CriaArquivo)) return true;
    *erro = u"não foi possível conectar ao banco de dados (%1): %2"_s.arg(c.protocol, motivo);
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(u"Gera uma empresa de ônibus em volume de produção, para medir desempenho."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"ini"_s, u"arquivo de configuração (.INI) do banco de dados"_s);
    p.addOptions({{u"protocolo"_s, u"sqlite, postgresql ou firebird (em vez do .INI)"_s, u"protocolo"_s},
                  {u"banco"_s, u"arquivo ou nome do banco de dados"_s, u"banco"_s},
                  {u"host"_s, u"servidor"_s, u"host"_s},
                  {u"porta"_s, u"porta do servidor"_s, u"porta"_s},
                  {u"usuario"_s, u"usuário do servidor (senha em BILHETERIA_DB_SENHA)"_s, u"usuario"_s},
                  {u"escala"_s, u"1 = 200 linhas, 400 seções, 1.000.000 de talões (padrão 1)"_s, u"fator"_s, u"1"_s},
                  {u"de"_s, u"primeiro mês AAAA-MM (padrão 2025-01)"_s, u"mes"_s, u"2025-01"_s},
                  {u"ate"_s, u"último mês AAAA-MM (padrão 2025-12)"_s, u"mes"_s, u"2025-12"_s},
                  {u"linhas-por-insert"_s, u"1: INSERT de uma linha preparado; mais: INSERTs de várias linhas"_s,
                   u"n"_s, u"0"_s}});
    p.process(app);

    gera::Opcoes opcoes;
    bool ok = false;
    opcoes.escala = p.value(u"escala"_s).toDouble(&ok);
    if (!ok || opcoes.escala <= 0 || opcoes.escala > 10) return falha(u"--escala deve ser um número de 0 a 10"_s);
    opcoes.inicio = mes(p.value(u"de"_s));
    const QDate ultimo_mes = mes(p.value(u"ate"_s));
    if (!opcoes.inicio.isValid() || !ultimo_mes.isValid() || ultimo_mes < opcoes.inicio)
        return falha(u"--de e --ate são meses AAAA-MM, o primeiro não depois do último"_s);
    opcoes.fim = ultimo_mes.addMonths(1).addDays(-1);
    opcoes.linhas_por_insert = p.value(u"linhas-por-insert"_s).toInt(&ok);
    if (!ok || opcoes.linhas_por_insert < 0) return falha(u"--linhas-por-insert deve ser 0 ou mais"_s);
    opcoes.senha = qEnvironmentVariableIsSet("BILHETERIA_DEMO_SENHA") ? qEnvironmentVariable("BILHETERIA_DEMO_SENHA")
                                                                      : opcoes.senha;
    if (!demo::senha_valida(opcoes.senha))
        return falha(u"a senha em BILHETERIA_DEMO_SENHA deve ter de 1 a %1 caracteres, sem espaços"_s
                         .arg(demo::tamanho_maximo_senha));

    QString erro;
    if (!abre(p, &erro)) return erro.isEmpty() ? 1 : falha(erro);
    QElapsedTimer relogio;
    relogio.start();
    std::optional<gera::Contagem> feito;
    try {
        db::cria_esquema();
        feito = gera::gera(opcoes, [](const QString& texto) { saida() << texto << Qt::endl; });
    } catch (const db::DbError& e) {
        return falha(u"o banco de dados recusou a operação: %1\n%2"_s.arg(e.text(), e.statement()));
    }
    db::Database::close();
    if (!feito)
        return falha(u"o banco de dados já tem empresas cadastradas: nada foi gerado (use um banco vazio)"_s);
    saida() << u"Empresa %1 gerada em %2 s: %3 linhas (%4 listadas), %5 seções de tarifa, %6 partidas, %7 mapas, "
               "%8 seções de mapa, %9 faixas de bordo, %10 talões (%11 bilhetes vendidos)."_s
                   .arg(gera::empresa)
                   .arg(relogio.elapsed() / 1000.0, 0, 'f', 1)
                   .arg(feito->linhas)
                   .arg(feito->linhas_listadas)
                   .arg(feito->secoes)
                   .arg(feito->horarios)
                   .arg(feito->mapas)
                   .arg(feito->secoes_de_mapa)
                   .arg(feito->faixas)
                   .arg(feito->talaos)
                   .arg(feito->bilhetes_vendidos)
            << Qt::endl
            << "Entre com a empresa " << gera::empresa << " e o usuário ADMIN." << Qt::endl;
    return 0;
}
