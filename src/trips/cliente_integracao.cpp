/*
 * Reads and writes the settings of the trip web service and carries out the call to it.
 * configuracao_do_ini checks the settings and opens the password, and grava_senha_no_ini stores a
 * protected one by editing the file's text. A Cliente built from those settings writes the
 * request, posts it and waits in a local event loop, then takes the result out of the reply.
 * Problems with settings, transport or reply surface as Falha, and those raised during a call pass
 * through sem_senha, which blanks out the password.
 */
#include "trips/cliente_integracao.h"
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace integracao {

namespace {
const QString secao = u"Integracao"_s;
constexpr int maximo_espera_s = 600;

// QSettings keeps the case of sections and keys; the configuration file ignores it.
QVariant valor(const QSettings& ini, const QString& grupo, const QString& chave)
{
    // The whole path is compared without case and the first match wins. A missing key yields an
    // invalid QVariant, whose text is empty, so callers treat missing and blank alike.
    const QString procurada = grupo + u'/' + chave;
    const QStringList chaves = ini.allKeys();
    for (const QString& k : chaves)
        if (k.compare(procurada, Qt::CaseInsensitive) == 0) return ini.value(k);
    return {};
}

// QSettings reads "a,b" as a list; an address or namespace with a comma is taken back whole.
QString texto(const QSettings& ini, const QString& grupo, const QString& chave)
{
    const QVariant v = valor(ini, grupo, chave);
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(u',');
    return v.toString();
}

QString invalido(const QString& chave, const QString& lido, const QString& instrucao)
{
    return u"Parâmetro %1 inválido na seção [Integracao] do arquivo de configuração: \"%2\". %3"_s.arg(chave, lido,
                                                                                                      instrucao);
}

Cofre cofre_de(const QSettings& ini)
{
    return Cofre(Cofre::caminho_da_chave(texto(ini, u"Seguranca"_s, u"Chave"_s), ini.fileName()));
}

bool cabecalho_da_secao(QByteArray linha, const QByteArray& nome)
{
    // A UTF-8 byte order mark may precede the first line. trimmed() does not remove it, and with
    // it in place the line would not start with '[' and its section would go unnoticed.
    if (linha.startsWith("\xEF\xBB\xBF")) linha.remove(0, 3);
    linha = linha.trimmed();
    // An empty `nome` accepts any section header, which is how com_valor finds where a section
    // ends.
    return linha.startsWith('[') && linha.endsWith(']')
        && (nome.isEmpty() || linha.mid(1, linha.size() - 2).trimmed().compare(nome, Qt::CaseInsensitive) == 0);
}

// `texto` with `chave`=`valor` in `grupo`: the key's lines are replaced, or one is added at the end of
// the section, or the section is added at the end of the file. Nothing else changes.
QByteArray com_valor(const QByteArray& texto, const QByteArray& grupo, const QByteArray& chave, const QByteArray& valor)
{
    const bool crlf = texto.contains("\r\n");
    // Splitting at the line feed leaves the carriage return on each line of a CR LF file, so the
    // new line has to bring its own before the lines are joined again.
    const QByteArray nova = chave + '=' + valor + (crlf ? "\r" : "");
    QList<QByteArray> linhas = texto.split('\n');
    qsizetype cabecalho = -1;
    for (qsizetype i = 0; i < linhas.size() && cabecalho < 0; ++i)
        if (cabecalho_da_secao(linhas[i], grupo)) cabecalho = i;
    if (cabecalho < 0) {
        QByteArray saida = texto;
        const QByteArray fim = crlf ? "\r\n" : "\n";
        // Without this break the new header would be glued to an unfinished last line.
        if (!saida.isEmpty() && !saida.endsWith('\n')) saida += fim;
        return saida + '[' + grupo + ']' + fim + chave + '=' + valor + fim;
    }
    qsizetype ultima = cabecalho;
    bool trocada = false;
    for (qsizetype i = cabecalho + 1; i < linhas.size() && !cabecalho_da_secao(linhas[i], {}); ++i) {
        const QByteArray t = linhas[i].trimmed();
        if (t.isEmpty()) continue;
        ultima = i;
        const qsizetype igual = t.indexOf('=');
        // Comments, lines without '=' and lines with nothing before it are no keys, but they have
        // already moved `ultima`, so an added key follows them.
        if (t.startsWith(';') || t.startsWith('#') || igual <= 0) continue;
        if (t.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0) {
            // The loop goes on after a match, so a key repeated within the section is replaced at
            // each place and no old value stays behind.
            linhas[i] = nova;
            trocada = true;
        }
    }
    if (!trocada) linhas.insert(ultima + 1, nova);
    return linhas.join('\n');
}
}  // namespace

Configuracao configuracao_do_ini(const QSettings& ini)
{
    Configuracao c;
    c.endereco = texto(ini, secao, u"Endereco"_s).trimmed();
    c.espaco_de_nomes = texto(ini, secao, u"Namespace"_s).trimmed();
    bool ok = true;
    const QString empresa = texto(ini, secao, u"Empresa"_s).trimmed();
    // A blank value skips the conversion and leaves the default of the structure in place; the
    // same holds for the waiting time below.
    if (!empresa.isEmpty()) {
        c.empresa = empresa.toInt(&ok);
        if (!ok || c.empresa < 0)
            throw Falha(invalido(u"Empresa"_s, empresa, u"Informe o número da empresa no serviço."_s));
    }
    const QString espera = texto(ini, secao, u"Espera"_s).trimmed();
    if (!espera.isEmpty()) {
        const int segundos = espera.toInt(&ok);
        if (!ok || segundos < 1 || segundos > maximo_espera_s)
            throw Falha(invalido(u"Espera"_s, espera,
                                 u"Informe os segundos de espera pela resposta, de 1 a %1."_s.arg(maximo_espera_s)));
        // The range check comes first, so the largest product is 600 * 1000 = 600000 ms, well
        // within an int.
        c.espera_ms = segundos * 1000;
    }
    // The stored password is never quoted in a message.
    const QVariant senha = valor(ini, secao, u"Senha"_s);
    // Unlike the address, a password that was split at a comma is refused rather than joined
    // again.
    if (senha.typeId() == QMetaType::QStringList)
        throw Falha(u"A senha da seção [Integracao] do arquivo de configuração contém vírgula e não pode ser lida "
                    "como está: grave-a com bilheteria-senha-integracao."_s);
    const QString guardada = senha.toString();
    // A clear password returns here, before the key file is looked for, so such a configuration
    // works without one.
    if (!Cofre::protegido(guardada)) {
        c.senha = guardada;
        return c;
    }
    try {
        c.senha = cofre_de(ini).abre(guardada);
    } catch (const Cofre::Erro& e) {
        throw Falha(u"A senha da seção [Integracao] do arquivo de configuração não pode ser decifrada. "_s + e.texto());
    }
    return c;
}

Cofre cofre_do_ini(const QString& caminho_ini) { return cofre_de(QSettings(caminho_ini, QSettings::IniFormat)); }

void grava_senha_no_ini(const QString& caminho_ini, const QString& senha, ChaveNova chave_nova)
{
    if (senha.isEmpty()) throw Falha(u"Nenhuma senha informada."_s);
    const Cofre cofre = cofre_do_ini(caminho_ini);
    if (chave_nova == ChaveNova::Recusa && !cofre.tem_chave()) throw Falha(cofre.aviso_de_chave_nova());
    QFile arquivo(caminho_ini);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Falha(u"O arquivo de configuração %1 não pode ser lido (%2)."_s.arg(caminho_ini, arquivo.errorString()));
    const QByteArray atual = arquivo.readAll();
    arquivo.close();
    QString protegida;
    try {
        // The password is protected before the output is opened, so a failure here leaves the
        // configuration file as it was.
        protegida = cofre.protege(senha);
    } catch (const Cofre::Erro& e) {
        throw Falha(u"A senha não pode ser protegida. "_s + e.texto());
    }
    // Edited as text: rewriting the file through QSettings would drop its comments and quote values
    // that the program's own reader takes literally.
    QSaveFile saida(caminho_ini);
    // QSaveFile writes to a temporary file and puts it in place only in commit, which runs only
    // when opening and writing succeeded. A failure at any step keeps the old file.
    if (!saida.open(QIODevice::WriteOnly)
        || saida.write(com_valor(atual, secao.toLatin1(), "Senha", protegida.toLatin1())) < 0 || !saida.commit())
        throw Falha(u"O arquivo de configuração %1 não pode ser gravado (%2)."_s.arg(caminho_ini, saida.errorString()));
}

Cliente::Cliente(Configuracao configuracao) : configuracao_(std::move(configuracao)) {}

QString Cliente::viagens_realizadas_csv(const QDate& dia)
{
    try {
        return resultado_da_resposta(envia(corpo_do_pedido(configuracao_.espaco_de_nomes, configuracao_.empresa,
                                                           configuracao_.senha, dia)));
    } catch (const Falha& f) {
        // A server may echo the request in its fault text.
        throw Falha(sem_senha(f.texto()));
    }
}

QString Cliente::sem_senha(QString texto) const
{
    const QString& senha = configuracao_.senha;
    // Replacing an empty string would insert the asterisks around every character of the message.
    if (senha.isEmpty()) return texto;
    const QString escapada = senha.toHtmlEscaped();
    // The escaped form goes first. With the password "&", replacing the plain form first would
    // turn "&amp;" into "****amp;" and the escaped form would no longer be found.
    if (escapada != senha) texto.replace(escapada, u"****"_s);
    return texto.replace(senha, u"****"_s);
}

QByteArray Cliente::envia(const QByteArray& corpo)
{
    const QUrl url(configuracao_.endereco, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (configuracao_.endereco.isEmpty() || !url.isValid() || url.host().isEmpty()
        || (scheme != u"http" && scheme != u"https"))
        throw Falha(u"O endereço do serviço de integração não foi configurado ou não é um endereço http(s)."_s);
    // Credentials written into the address stay out of every message.
    const QString onde = url.toDisplayString(QUrl::RemoveUserInfo);

    // The reply is a child of this manager and is destroyed with it, so `rede` must outlive every
    // use of `resposta` below.
    QNetworkAccessManager rede;
    QNetworkRequest pedido(url);
    pedido.setHeader(QNetworkRequest::ContentTypeHeader, u"text/xml; charset=utf-8"_s);
    pedido.setRawHeader("SOAPAction", '"' + acao_soap(configuracao_.espaco_de_nomes).toUtf8() + '"');
    QNetworkReply* resposta = rede.post(pedido, corpo);

    QByteArray recebido;
    bool esgotado = false;
    bool grande = false;
    const auto desiste_se_grande = [&](qint64 tamanho) {
        if (tamanho <= maximo_resposta) return;
        // The flag is set before abort, because abort makes the reply finish with an error; the
        // flag is what later tells an oversized reply from a broken connection.
        grande = true;
        resposta->abort();
    };
    // A declared length over the limit stops the transfer before the body is read. A missing
    // header converts to 0 and passes, leaving the check to the bytes received.
    QObject::connect(resposta, &QNetworkReply::metaDataChanged, resposta, [&] {
        desiste_se_grande(resposta->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    QObject::connect(resposta, &QNetworkReply::readyRead, resposta, [&] {
        // One byte beyond the limit is enough to know that it was passed, so no more than that is
        // kept; what still waits in the reply is only counted.
        recebido += resposta->read(maximo_resposta + 1 - recebido.size());
        desiste_se_grande(recebido.size() + resposta->bytesAvailable());
    });
    QEventLoop laco;
    QObject::connect(resposta, &QNetworkReply::finished, &laco, &QEventLoop::quit);
    QTimer relogio;
    relogio.setSingleShot(true);
    relogio.setTimerType(Qt::PreciseTimer);
    QObject::connect(&relogio, &QTimer::timeout, resposta, [&] {
        esgotado = true;
        resposta->abort();
    });
    // The timer is started once and not restarted as data arrives, so it bounds the whole
    // exchange, a slow but steady reply included.
    relogio.start(configuracao_.espera_ms);
    // Held-back user input keeps the form from starting a second call meanwhile.
    if (!resposta->isFinished()) laco.exec(QEventLoop::ExcludeUserInputEvents);
    relogio.stop();

    // Tested before the reply's own error, since the abort on time-out would otherwise be reported
    // as a communication failure.
    if (esgotado)
        throw Falha(u"O serviço de integração (%1) não respondeu em %2 s."_s.arg(
            onde, QString::number(configuracao_.espera_ms / 1000.0)));
    if (!grande) {
        // Takes what is still buffered after the last readyRead. The size is checked again because
        // these bytes may be the ones that pass the limit.
        recebido += resposta->read(maximo_resposta + 1 - recebido.size());
        desiste_se_grande(recebido.size());
    }
    if (grande)
        throw Falha(u"A resposta do serviço de integração (%1) passa de %2 MB."_s.arg(
            onde, QString::number(maximo_resposta / (1024 * 1024))));

    const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Qt also reports an error for HTTP statuses such as 404 or 500. Only status 0, when no HTTP
    // answer came, or 200 with a transfer that broke off counts as a communication failure; the
    // others are handled below.
    if (resposta->error() != QNetworkReply::NoError && (status == 0 || status == 200))
        throw Falha(u"Falha de comunicação com o serviço de integração (%1): %2"_s.arg(
            onde, resposta->errorString().replace(url.toString(), onde)));
    if (status != 200) {
        // SOAP 1.1 tells a Fault with status 500: its text says more than the status.
        std::optional<Falha> recusa;
        // The body of an error status may be an HTML page or empty. le_envelope then throws, and
        // that is dropped so that the HTTP status is reported instead.
        try {
            recusa = le_envelope(recebido).recusa;
        } catch (const Falha&) {
        }
        if (recusa) throw *recusa;
        throw Falha(u"O serviço de integração (%1) respondeu com o erro HTTP %2 %3."_s.arg(
            onde, QString::number(status),
            resposta->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    }
    return recebido;
}

}  // namespace integracao
