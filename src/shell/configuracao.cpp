/*
 * Turns the configuration file into a Configuracao, or into nothing plus a message in `erro`. The
 * checks run in order and the first failure ends the reading: the file must exist, it must open,
 * then the port and the lock wait must be numbers in range. Most other settings are taken as
 * written, and several blank ones leave the default that the struct gives them. Printer codes go
 * through codigo_impressora, which drops an invalid code without a message.
 */
#include "shell/configuracao.h"
#include "common/cofre.h"
#include "common/generic.h"
#include <QFile>
#include <QFileInfo>

namespace {
// A control-code setting becomes quote + raw characters + quote, or empty when it is not valid.
QString codigo_impressora(const QString& valor)
{
    // Blank text comes back as it is, so a setting of spaces stays spaces and gets no quotes
    // around it.
    const QString texto = valor.left(30);
    if (texto.trimmed().isEmpty()) return texto;
    if (!valida_codigos_impressora(texto)) return {};
    return (aspas + converte_codigos_impressora(texto) + aspas).left(30);
}
}

std::optional<Configuracao> Configuracao::le(QString* erro)
{
    if (!QFileInfo::exists(caminho_ini())) {
        if (erro) *erro = QStringLiteral("Parâmetros de Configuração não encontrado.");
        return std::nullopt;
    }
    // A file that is there but cannot be read would otherwise pass for an empty one, and the
    // start would end in the connection message with no hint of the real cause.
    QFile arquivo(caminho_ini());
    if (!arquivo.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = QStringLiteral("Não foi possível ler o arquivo de configuração %1 (%2).")
                        .arg(caminho_ini(), arquivo.errorString());
        return std::nullopt;
    }
    // Opening was only a test that the file can be read; the values below come through le_ini.
    arquivo.close();
    Configuracao c;
    // Anything but exactly "1", a missing key included, leaves the theme off.
    c.skin = le_ini(QStringLiteral("Mascaras"), QStringLiteral("Skin")) == u"1";
    // Ten characters are the length of a mask such as dd/mm/yyyy; the display mask below is not
    // cut.
    const QString gravacao = le_ini(QStringLiteral("Mascaras"), QStringLiteral("Data_gravacao")).left(10);
    if (!gravacao.trimmed().isEmpty()) c.fmt_gravacao = gravacao;
    const QString display = le_ini(QStringLiteral("Mascaras"), QStringLiteral("Data_display"));
    if (!display.trimmed().isEmpty()) c.formato_data = display;

    const QString secao = QStringLiteral("DataBase");
    c.conexao.protocol = le_ini(secao, QStringLiteral("Protocolo"));
    c.conexao.host = le_ini(secao, QStringLiteral("Host"));
    const QString porta = le_ini(secao, QStringLiteral("Porta"));
    bool ok = true;
    // "0" + text: an empty key reads as port 0, the driver's default.
    c.conexao.port = (QStringLiteral("0") + porta).toInt(&ok);
    // "5432" is read as "05432", which in base 10 is still 5432. "abc" becomes "0abc" and "-1"
    // becomes "0-1", so both fail the conversion, while "70000" converts but is above the highest
    // port.
    if (!ok || c.conexao.port < 0 || c.conexao.port > 65535) {
        if (erro)
            *erro = QStringLiteral("Parâmetro Porta inválido na seção [DataBase] do arquivo de configuração: \"%1\". "
                                   "Informe um número inteiro.").arg(porta);
        return std::nullopt;
    }
    // An empty key keeps the wait that ConnectionSettings starts with. Both limits are accepted: 1
    // and 3600 pass, 0 and 3601 end the start-up.
    const QString espera = le_ini(secao, QStringLiteral("Espera_bloqueio")).trimmed();
    if (!espera.isEmpty()) {
        c.conexao.espera_bloqueio = espera.toInt(&ok);
        if (!ok || c.conexao.espera_bloqueio < 1 || c.conexao.espera_bloqueio > 3600) {
            if (erro)
                *erro = QStringLiteral("Parâmetro Espera_bloqueio inválido na seção [DataBase] do arquivo de "
                                       "configuração: \"%1\". Informe os segundos de espera, de 1 a 3600.")
                            .arg(espera);
            return std::nullopt;
        }
    }
    c.conexao.database = le_ini(secao, QStringLiteral("Banco_de_Dados"));
    c.conexao.user = le_ini(secao, QStringLiteral("Usuario"));
    c.conexao.password = le_ini(secao, QStringLiteral("Senha"));
    // The environment wins over the file only when it holds text; a variable set to nothing leaves
    // the file's password in use.
    const QString senhaAmbiente = qEnvironmentVariable(variavel_senha_banco);
    if (!senhaAmbiente.isEmpty()) c.conexao.password = senhaAmbiente;
    // A relative database file lives beside the configuration file (beside the executable in a build).
    if (c.conexao.protocol.trimmed().compare(u"sqlite", Qt::CaseInsensitive) == 0
        && !c.conexao.database.isEmpty() && QFileInfo(c.conexao.database).isRelative())
        c.conexao.database = QFileInfo(caminho_ini()).absolutePath() + u'/' + c.conexao.database;

    const QString rota = le_ini(QStringLiteral("Impressao"), QStringLiteral("Rota")).left(30);
    if (!rota.trimmed().isEmpty()) c.rota_impressora = rota;
    c.codigo_normal = codigo_impressora(le_ini(QStringLiteral("Impressao"), QStringLiteral("Normal")));
    c.codigo_condensado = codigo_impressora(le_ini(QStringLiteral("Impressao"), QStringLiteral("Condensado")));
    c.chave_cofre = Cofre::caminho_da_chave(le_ini(QStringLiteral("Seguranca"), QStringLiteral("Chave")), caminho_ini());
    return c;
}
