// The fleet-tracking web service client against a loopback SOAP server: what each request carries,
// the result text of a good reply, every kind of failure, the time-out, and the settings of the
// configuration file with the protected password.
#include "trips/cliente_integracao.h"
#include "common/cofre.h"
#include "support/servidor_soap.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;
using integracao::Configuracao;
using integracao::Falha;
using Resposta = ServidorSoap::Resposta;

// Lets a whole canned reply travel as a column of the falhas table. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(ServidorSoap::Resposta)

namespace {
// Belongs to the envelope and body elements of SOAP 1.1; the operation and its parameters use the
// service's own namespace.
const QString envelope_soap = u"http://schemas.xmlsoap.org/soap/envelope/"_s;
// The text is distinctive on purpose, so that a search for it in a failure message is conclusive.
const QString senha_padrao = u"Segredo#2024"_s;

// Settings that point at the loopback server. The default wait of 10 s is twice the limit falhas
// allows, so a failure that only came from the time-out would be noticed there.
Configuracao configuracao(const ServidorSoap& servidor, const QString& senha = senha_padrao, int espera_ms = 10000)
{
    return {.endereco = servidor.url().toString(), .espaco_de_nomes = ServidorSoap::espaco_de_nomes,
            .senha = senha, .espera_ms = espera_ms};
}

// The call's failure; the test fails when the call succeeds.
std::optional<Falha> falha_da_chamada(const Configuracao& c, const QDate& dia = QDate(2024, 5, 2))
{
    // Only Falha is caught: any other exception leaves the function and fails the test by itself.
    try {
        integracao::Cliente(c).viagens_realizadas_csv(dia);
    } catch (const Falha& f) {
        return f;
    }
    return std::nullopt;
}

// The parameters of the operation in a request body, read as XML: "name" -> text. Fails the test
// when the envelope around them is not the expected one.
QMap<QString, QString> parametros_do_pedido(const QByteArray& corpo, QStringList* ordem)
{
    // The path of open elements tells what each start tag is: depths 1 and 2 are the envelope and
    // its body, depth 3 the operation, depth 4 a parameter. For Empresa the path holds four names.
    // Any departure returns an empty map, which cannot match what the caller expects.
    QMap<QString, QString> parametros;
    QXmlStreamReader xml(corpo);
    QStringList caminho;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        // Keeps the path equal to the elements still open, so its size is the depth of the next
        // start tag.
        if (token == QXmlStreamReader::EndElement) caminho.removeLast();
        if (token != QXmlStreamReader::StartElement) continue;
        caminho.append(xml.name().toString());
        const QString ns = xml.namespaceUri().toString();
        if (caminho.size() <= 2) {
            if (ns != envelope_soap) return {};
        } else if (caminho.size() == 3) {
            if (ns != ServidorSoap::espaco_de_nomes || caminho[2] != u"ViagensRealizadasCSV") return {};
        } else if (caminho.size() == 4 && ns == ServidorSoap::espaco_de_nomes) {
            // The order is noted apart because QMap sorts its keys and would lose it.
            ordem->append(caminho[3]);
            parametros[caminho[3]] = xml.readElementText();
            // readElementText has already consumed the parameter's end tag, so the loop will not
            // see it and the name is removed by hand. Otherwise the second parameter would appear
            // at depth 5 and be rejected.
            caminho.removeLast();
        } else {
            // Reached by a parameter outside the service's namespace and by anything nested deeper
            // than the parameters.
            return {};
        }
    }
    // atEnd is also true after a parsing error, so malformed XML leaves the loop quietly and is
    // told apart only here.
    if (xml.hasError()) return {};
    return parametros;
}
}  // namespace

// The tests of the call start a loopback server with a canned reply, make the call and look at the
// text returned, at the failure thrown or at the requests the server recorded. The tests of the
// settings write an INI file into a temporary directory and read it back through the client's own
// functions; unless the INI names another, the key file lies beside it. Nothing is shared between
// tests, so they can run in any order.
class TstClienteIntegracao : public QObject {
    Q_OBJECT

private slots:
    // The dates are chosen for the second call, made for the following day: 29 February leads to 1
    // March and 31 December to the next year.
    void pedido_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QByteArray>("senha_escapada");
        QTest::newRow("empresa padrão") << 11 << senha_padrao << QDate(2024, 2, 29) << senha_padrao.toUtf8();
        QTest::newRow("outra empresa") << 7 << u"abc"_s << QDate(2025, 12, 31) << QByteArray("abc");
        // The expected bytes show which characters are escaped: the angle brackets, the ampersand
        // and the double quote, while the apostrophe and the accents travel as they are.
        QTest::newRow("caracteres especiais") << 11 << u"a<b>&c\"d'e;ção"_s << QDate(2024, 1, 1)
                                              << QByteArray("a&lt;b&gt;&amp;c&quot;d'e;ção");
    }
    void pedido()
    {
        QFETCH(int, empresa);
        QFETCH(QString, senha);
        QFETCH(QDate, dia);
        QFETCH(QByteArray, senha_escapada);
        ServidorSoap servidor(Resposta::boa(u"x;"_s));
        Configuracao c = configuracao(servidor, senha);
        c.empresa = empresa;
        // One client makes both calls, which shows that it can be used again and that nothing of
        // the first request stays in the second.
        integracao::Cliente cliente(c);
        cliente.viagens_realizadas_csv(dia);
        cliente.viagens_realizadas_csv(dia.addDays(1));

        const QList<ServidorSoap::Pedido> pedidos = servidor.pedidos();
        QCOMPARE(pedidos.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const ServidorSoap::Pedido& p = pedidos[i];
            QCOMPARE(p.metodo, "POST");
            QCOMPARE(p.alvo, "/Integracao.asmx");
            QCOMPARE(p.cabecalho("Content-Type"), "text/xml; charset=utf-8");
            // The quotes are part of the header's value in SOAP 1.1, and the text joins the
            // service's namespace and the operation's name.
            QCOMPARE(p.cabecalho("SOAPAction"), "\"http://integracao.teste/ViagensRealizadasCSV\"");
            // The escaping is checked on the raw bytes, because the XML reader used below undoes
            // it.
            QVERIFY2(p.corpo.contains("<senha>" + senha_escapada + "</senha>"), p.corpo.constData());
            QStringList ordem;
            const QMap<QString, QString> parametros = parametros_do_pedido(p.corpo, &ordem);
            QCOMPARE(ordem, (QStringList{u"Empresa"_s, u"senha"_s, u"dataini"_s, u"datafim"_s}));
            const QString data = dia.addDays(i).toString(u"yyyy-MM-dd"_s);
            QCOMPARE(parametros[u"Empresa"_s], QString::number(empresa));
            QCOMPARE(parametros[u"senha"_s], senha);
            // Both ends lie on the same day: for 29 February the period runs from
            // 2024-02-29T00:00:00 to 2024-02-29T23:59:59.
            QCOMPARE(parametros[u"dataini"_s], data + u"T00:00:00"_s);
            QCOMPARE(parametros[u"datafim"_s], data + u"T23:59:59"_s);
        }
    }

    // The text must come back exactly as the service gave it. An empty result is a good reply and
    // not a failure, and blanks at the ends are not trimmed.
    void resultado_data()
    {
        QTest::addColumn<QString>("resultado");
        QTest::newRow("acentos, aspas e ponto e vírgula")
            << u"\"ID\";\"DATA\";\"LINHA\";\n\"1\";\"02/05/2024 06:30:00\";\"12\";\"São João & Conceição <centro>\";\n"_s;
        QTest::newRow("vazio") << QString();
        QTest::newRow("brancos nas pontas") << u"  1;2;  "_s;
    }
    void resultado()
    {
        QFETCH(QString, resultado);
        ServidorSoap servidor(Resposta::boa(resultado));
        QCOMPARE(integracao::Cliente(configuracao(servidor)).viagens_realizadas_csv(QDate(2024, 5, 2)), resultado);
    }

    // Each failure comes at once (not at the time-out), says what went wrong and keeps the password out.
    void falhas_data()
    {
        // Besides the reply, each row gives a piece of the expected message and how many requests
        // the server must have received.
        QTest::addColumn<Resposta>("resposta");
        QTest::addColumn<QString>("trecho");
        QTest::addColumn<int>("pedidos");
        QTest::newRow("fault") << Resposta::falha_soap(u"Empresa não autorizada"_s)
                               << u"recusou o pedido: Empresa não autorizada"_s << 1;
        // Here the service itself repeats the password in its fault, so the client has to mask it
        // before the text goes into the message.
        QTest::newRow("fault que repete a senha")
            << Resposta::falha_soap(u"Senha inválida: "_s + senha_padrao) << u"Senha inválida: ****"_s << 1;
        QTest::newRow("fault sem texto") << Resposta::falha_soap({}) << u"recusou o pedido: sem descrição"_s << 1;
        QTest::newRow("HTTP 500") << Resposta::erro_http(500) << u"erro HTTP 500"_s << 1;
        QTest::newRow("HTTP 404") << Resposta::erro_http(404) << u"erro HTTP 404"_s << 1;
        QTest::newRow("XML malformado") << Resposta::malformada() << u"não é um XML válido"_s << 1;
        Resposta html;
        // Status 200 does not make it a good reply: the br element is left open, so the page is
        // not well-formed XML.
        html.corpo = "<html><body>Servi\xc3\xa7o em manuten\xc3\xa7\xc3\xa3o<br></body></html>";
        QTest::newRow("HTML com status 200") << html << u"não é um XML válido"_s << 1;
        // A Resposta left at its defaults sends no body.
        Resposta vazia;
        QTest::newRow("corpo vazio") << vazia << u"não é um XML válido"_s << 1;
        Resposta sem_resultado = Resposta::boa({});
        // replace changes the opening and the closing tag alike, so the XML stays well formed and
        // only the expected element is missing.
        sem_resultado.corpo.replace("ViagensRealizadasCSVResult", "OutroResultado");
        QTest::newRow("sem o elemento do resultado") << sem_resultado << u"não traz o resultado"_s << 1;
        Resposta com_dtd = Resposta::boa(u"x"_s);
        // The declaration goes in right after the XML prolog, where it is legal; the reply would
        // otherwise be good, so what is refused is the DTD itself.
        com_dtd.corpo.replace("?>", "?><!DOCTYPE a [<!ENTITY e \"x\">]>");
        QTest::newRow("com DTD") << com_dtd << u"DTD"_s << 1;
        // Qt's HTTP layer sends the request once more when the connection closes before any reply.
        QTest::newRow("fechada sem resposta") << Resposta::fechada(Resposta::Fim::FechaSemResponder)
                                              << u"Falha de comunicação"_s << 2;
        // Once part of the reply has arrived the request is not repeated, so the server sees one,
        // against two in the row above.
        QTest::newRow("fechada no meio") << Resposta::fechada(Resposta::Fim::FechaNoMeio) << u"Falha de comunicação"_s << 1;
        Resposta anunciada = Resposta::boa(u"x"_s);
        // One byte above the limit, and only in the announced length. The connection is then held
        // open, so the refusal has to come from the header: waiting for the body would last until
        // the time-out.
        anunciada.tamanho_anunciado = integracao::maximo_resposta + 1;
        anunciada.fim = Resposta::Fim::Mantem;
        QTest::newRow("grande demais, anunciada") << anunciada << u"passa de 64 MB"_s << 1;
        Resposta transmitida = Resposta::boa(u"x"_s);
        // Here the bytes are really sent, so the limit also has to hold while the body is being
        // received.
        transmitida.enchimento = integracao::maximo_resposta + 1;
        QTest::newRow("grande demais, transmitida") << transmitida << u"passa de 64 MB"_s << 1;
        // 80 MB of one character compress into a few kilobytes (the HTTP "deflate" is a zlib stream).
        Resposta compactada;
        // qCompress puts four bytes with the length before the zlib stream; mid(4) removes them,
        // as HTTP does not expect them. Opened, the body has 80 × 1,048,576 = 83,886,080 bytes,
        // above the limit of 64 MB, although very little goes over the wire.
        compactada.corpo = qCompress(QByteArray(80 << 20, 'x'), 9).mid(4);
        compactada.codificacao = "deflate";
        QTest::newRow("compactada, grande demais aberta") << compactada << u"Falha de comunicação"_s << 1;
    }
    void falhas()
    {
        QFETCH(Resposta, resposta);
        QFETCH(QString, trecho);
        QFETCH(int, pedidos);
        ServidorSoap servidor(resposta);
        QElapsedTimer relogio;
        relogio.start();
        // Taken as an optional so that a call that wrongly succeeds fails at the next line, before
        // falha is read.
        const std::optional<Falha> falha = falha_da_chamada(configuracao(servidor));
        QVERIFY(falha);
        // The configured wait is 10 s, so staying under 5 s proves that the failure was recognised
        // and not merely timed out.
        QVERIFY2(relogio.elapsed() < 5000, qPrintable(QString::number(relogio.elapsed())));
        QVERIFY2(falha->texto().contains(trecho), qPrintable(falha->texto()));
        QVERIFY2(!falha->texto().contains(senha_padrao), qPrintable(falha->texto()));
        // Shows whether the request was repeated, which the message alone would not tell.
        QCOMPARE(servidor.pedidos().size(), pedidos);
    }

    // The address comes from a server that is destroyed at the end of the inner block, so the port
    // was a real one and nobody is listening on it any more.
    void sem_servidor()
    {
        QUrl endereco;
        {
            ServidorSoap servidor;
            endereco = servidor.url();
        }
        Configuracao c = {.endereco = endereco.toString(), .espaco_de_nomes = ServidorSoap::espaco_de_nomes,
                          .senha = senha_padrao};
        const std::optional<Falha> falha = falha_da_chamada(c);
        QVERIFY(falha);
        QVERIFY2(falha->texto().startsWith(u"Falha de comunicação"_s), qPrintable(falha->texto()));
    }

    // The server takes 5 s to reply and the client waits 0.3 s, so the client has to give up by
    // itself.
    void tempo_esgotado()
    {
        ServidorSoap servidor(Resposta::lenta(5000));
        QElapsedTimer relogio;
        relogio.start();
        const std::optional<Falha> falha = falha_da_chamada(configuracao(servidor, senha_padrao, 300));
        const qint64 decorrido = relogio.elapsed();
        QVERIFY(falha);
        QVERIFY2(falha->texto().contains(u"não respondeu em 0.3 s"_s), qPrintable(falha->texto()));
        // The lower bound leaves 10 ms for the rounding of timers; the upper one is far below the
        // server's 5 s, so waiting for the reply cannot pass.
        QVERIFY2(decorrido >= 290 && decorrido < 1500, qPrintable(QString::number(decorrido)));
    }

    // Settings that cannot make a request fail before anything is sent.
    void pedido_impossivel_data()
    {
        // In each row one setting is wrong and the others are good, so the piece of message
        // expected points to that setting.
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("espaco");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QString>("trecho");
        const QString ns = ServidorSoap::espaco_de_nomes;
        const QDate dia(2024, 5, 2);
        QTest::newRow("sem endereço") << QString() << ns << senha_padrao << dia << u"endereço"_s;
        QTest::newRow("endereço ftp") << u"ftp://127.0.0.1/x"_s << ns << senha_padrao << dia << u"endereço"_s;
        // "URL" holds the place of the server's address, whose port is not known until the test
        // starts the server.
        QTest::newRow("sem namespace") << u"URL"_s << QString() << senha_padrao << dia << u"namespace"_s;
        QTest::newRow("data inválida") << u"URL"_s << ns << senha_padrao << QDate() << u"Data inválida"_s;
        // The hexadecimal escape takes the b as well, so the password is an "a" followed by
        // U+001B. XML 1.0 has no way to carry that character, not even escaped.
        QTest::newRow("senha com controle") << u"URL"_s << ns << u"a\x01b"_s << dia << u"caracteres"_s;
    }
    void pedido_impossivel()
    {
        QFETCH(QString, endereco);
        QFETCH(QString, espaco);
        QFETCH(QString, senha);
        QFETCH(QDate, dia);
        QFETCH(QString, trecho);
        // The server runs although nobody should call it: its empty list of requests is what
        // proves that nothing was sent.
        ServidorSoap servidor;
        if (endereco == u"URL") endereco = servidor.url().toString();
        const std::optional<Falha> falha = falha_da_chamada(
            {.endereco = endereco, .espaco_de_nomes = espaco, .senha = senha}, dia);
        QVERIFY(falha);
        QVERIFY2(falha->texto().contains(trecho), qPrintable(falha->texto()));
        QVERIFY(servidor.pedidos().isEmpty());
    }

    void configuracao_do_ini_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("espaco");
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<int>("espera_ms");
        // Without the section the defaults apply, company 11 and a wait of 30 s, and the Senha of
        // [DataBase] is not taken for the service's.
        QTest::newRow("sem a seção") << QByteArray("[DataBase]\nSenha=banco\n") << QString() << QString() << 11
                                     << QString() << 30000;
        // Espera is given in seconds and kept in milliseconds, 45 becoming 45000. A password in
        // clear is accepted as it stands, and the = inside the address does not cut the value.
        QTest::newRow("completa")
            << QByteArray("[Integracao]\nEndereco=https://frota.exemplo/Integracao.asmx?op=1\n"
                          "Namespace=http://tempuri.org/\nEmpresa=23\nSenha=clara123\nEspera=45\n")
            << u"https://frota.exemplo/Integracao.asmx?op=1"_s << u"http://tempuri.org/"_s << 23 << u"clara123"_s
            << 45000;
        // Section and keys are found whatever their case, blanks around a value are dropped, and
        // numbers left empty fall back to the defaults.
        QTest::newRow("maiúsculas e brancos")
            << QByteArray("[INTEGRACAO]\nENDERECO = http://h/x \nnamespace=urn:frota\nempresa=\nespera=\n")
            << u"http://h/x"_s << u"urn:frota"_s << 11 << QString() << 30000;
    }
    void configuracao_do_ini()
    {
        QFETCH(QByteArray, ini);
        QTemporaryDir pasta;
        const QString caminho = escreve(pasta, ini);
        const Configuracao c = integracao::configuracao_do_ini(QSettings(caminho, QSettings::IniFormat));
        // QTEST compares with the column of that name in the current data row, so the expected
        // values need no QFETCH.
        QTEST(c.endereco, "endereco");
        QTEST(c.espaco_de_nomes, "espaco");
        QTEST(c.empresa, "empresa");
        QTEST(c.senha, "senha");
        QTEST(c.espera_ms, "espera_ms");
    }

    void configuracao_invalida_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("trecho");
        QTest::newRow("espera zero") << QByteArray("[Integracao]\nEspera=0\n") << u"Parâmetro Espera inválido"_s;
        QTest::newRow("espera em texto") << QByteArray("[Integracao]\nEspera=trinta\n") << u"\"trinta\""_s;
        QTest::newRow("empresa em texto") << QByteArray("[Integracao]\nEmpresa=onze\n") << u"Parâmetro Empresa"_s;
        // QSettings reads an unquoted comma as a separator and returns a list instead of one text,
        // so the value is refused with a message that names the comma.
        QTest::newRow("senha com vírgula") << QByteArray("[Integracao]\nSenha=Segredo,#2024\n") << u"vírgula"_s;
        // The $b1$ prefix marks a protected value. The temporary directory has no key file, so it
        // cannot be opened and must not be used as if it were clear text.
        QTest::newRow("senha protegida sem a chave")
            << QByteArray("[Integracao]\nSenha=$b1$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\n")
            << u"não pode ser decifrada"_s;
    }
    void configuracao_invalida()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, trecho);
        QTemporaryDir pasta;
        const QString caminho = escreve(pasta, ini);
        try {
            integracao::configuracao_do_ini(QSettings(caminho, QSettings::IniFormat));
            QFAIL("configuração aceita");
        } catch (const Falha& f) {
            QVERIFY2(f.texto().contains(trecho), qPrintable(f.texto()));
            // The message for Espera quotes the bad value; the one for the password must not.
            QVERIFY(!f.texto().contains(u"Segredo"_s));
        }
    }

    // The tool's write: the password protected in [Integracao], every other line untouched.
    void grava_senha_data()
    {
        QTest::addColumn<QByteArray>("antes");
        QTest::addColumn<QByteArray>("depois");  // "@" stands for the protected value
        // The other section has a Senha of its own, with a semicolon and a quote in it. It must
        // come through byte for byte, which a rewrite of the whole file by QSettings would not
        // ensure.
        const QByteArray base = "; configuração da estação\n[DataBase]\nSenha=b;a\"nco\n\n";
        QTest::newRow("sem a seção") << base << base + "[Integracao]\nSenha=@\n";
        // The last line gets its missing line end first, otherwise the new section would be glued
        // to it.
        QTest::newRow("sem final de linha") << QByteArray("[DataBase]\nHost=h") << QByteArray("[DataBase]\nHost=h\n[Integracao]\nSenha=@\n");
        // The new key goes after the last one of its section, before the blank line that separates
        // the next.
        QTest::newRow("sem a chave") << base + "[Integracao]\nEndereco=http://h/x\n\n[Mascaras]\nSkin=1\n"
                                     << base + "[Integracao]\nEndereco=http://h/x\nSenha=@\n\n[Mascaras]\nSkin=1\n";
        // The key is found in spite of its case and blanks and is written again as Senha=. The
        // comment above it and the Senha of [Mascaras] stay as they were.
        QTest::newRow("troca a senha clara")
            << base + "[integracao]\n; antiga\n SENHA = velha\nEspera=5\n[Mascaras]\nSenha=outra\n"
            << base + "[integracao]\n; antiga\nSenha=@\nEspera=5\n[Mascaras]\nSenha=outra\n";
        // The line written must end like the others of the file, with CRLF.
        QTest::newRow("fim de linha CRLF") << QByteArray("[Integracao]\r\nSenha=velha\r\nEspera=5\r\n")
                                           << QByteArray("[Integracao]\r\nSenha=@\r\nEspera=5\r\n");
    }
    void grava_senha()
    {
        QFETCH(QByteArray, antes);
        QFETCH(QByteArray, depois);
        QTemporaryDir pasta;
        const QString caminho = escreve(pasta, antes);
        // The semicolon, comma, quotes and blanks would each need care in an INI file. The
        // protected form has only letters, digits, _ and - after its prefix, so it needs no
        // quoting.
        const QString senha = u"Nova;senha,\"com\" çedilha"_s;
        integracao::grava_senha_no_ini(caminho, senha, integracao::ChaveNova::Cria);

        const QByteArray gravado = le(caminho);
        QVERIFY(!gravado.contains("çedilha"));
        const auto protegida = QRegularExpression(u"Senha=(\\$b1\\$[A-Za-z0-9_-]+)"_s).match(QString::fromUtf8(gravado));
        QVERIFY2(protegida.hasMatch(), gravado.constData());
        // The protected text is not known beforehand, so it is turned back into "@" and the whole
        // file can then be compared exactly.
        QCOMPARE(QByteArray(gravado).replace(protegida.captured(1).toLatin1(), "@"), depois);
        QCOMPARE(integracao::configuracao_do_ini(QSettings(caminho, QSettings::IniFormat)).senha, senha);
        QVERIFY(QFile::exists(pasta.filePath(u"bilheteria.key"_s)));
        // The mask 0x0077 covers the permissions of the group and of other users; none of them may
        // be set on the key.
        QCOMPARE(QFile::permissions(pasta.filePath(u"bilheteria.key"_s)) & 0x0077, QFileDevice::Permissions());
    }

    // [Seguranca] Chave names the key file; another key does not open the password.
    void chave_nomeada()
    {
        QTemporaryDir pasta;
        // The path is relative and is taken from the directory of the INI file, not from the one
        // the program runs in.
        const QString caminho = escreve(pasta, "[Seguranca]\nChave=chaves/estacao.key\n");
        // The directory is made here, before the password is written, so only the key file is left
        // for the call to create.
        QDir(pasta.path()).mkdir(u"chaves"_s);
        integracao::grava_senha_no_ini(caminho, senha_padrao, integracao::ChaveNova::Cria);
        QVERIFY(QFile::exists(pasta.filePath(u"chaves/estacao.key"_s)));
        QCOMPARE(integracao::configuracao_do_ini(QSettings(caminho, QSettings::IniFormat)).senha, senha_padrao);

        QFile::remove(pasta.filePath(u"chaves/estacao.key"_s));
        // Protecting any text while the file is missing creates a new key at the same path. The
        // stored password then has to be refused, not opened into a wrong text.
        Cofre(pasta.filePath(u"chaves/estacao.key"_s)).protege(u"outra chave"_s);
        QVERIFY_THROWS_EXCEPTION(Falha, integracao::configuracao_do_ini(QSettings(caminho, QSettings::IniFormat)));
    }

    // Reading the password names what is wrong with the key file.
    void chave_errada_nomeia_a_causa_data()
    {
        // The three changes spoil the key in different ways: the file is gone, its contents are
        // another key, or it is the right key with permissions that are too open.
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<QString>("causa");
        QTest::newRow("sem o arquivo") << u"apaga"_s << u"não existe nesta estação de trabalho"_s;
        QTest::newRow("outra chave") << u"troca"_s << u"não é o que protegeu a senha"_s;
        QTest::newRow("lida por outros") << u"abre"_s << u"pode ser lido ou alterado por outros usuários"_s;
    }
    void chave_errada_nomeia_a_causa()
    {
        QFETCH(QString, mudanca);
        QFETCH(QString, causa);
        QTemporaryDir pasta;
        const QString caminho = escreve(pasta, "[Integracao]\nEndereco=http://h/x\n");
        integracao::grava_senha_no_ini(caminho, senha_padrao, integracao::ChaveNova::Cria);
        const QString chave = pasta.filePath(u"bilheteria.key"_s);
        // The exchange of keys also starts by removing the file, because protege makes a key only
        // where none exists.
        if (mudanca == u"apaga" || mudanca == u"troca") QFile::remove(chave);
        if (mudanca == u"troca") Cofre(chave).protege(u"outra chave"_s);
        if (mudanca == u"abre") QFile::setPermissions(chave, QFile::permissions(chave) | QFileDevice::ReadOther);
        try {
            integracao::configuracao_do_ini(QSettings(caminho, QSettings::IniFormat));
            QFAIL("senha lida");
        } catch (const Falha& f) {
            // The start of the message is compared in full: the section, then the path of the key
            // file, then the cause, so that the user knows which file to look at.
            QVERIFY2(f.texto().startsWith(u"A senha da seção [Integracao] do arquivo de configuração não pode ser decifrada. "
                                          "O arquivo de chave "_s + chave + u' ' + causa),
                     qPrintable(f.texto()));
        }
    }

    // Without the key file a new key is made only when allowed: refused, the notice says what a new
    // key means and nothing is written.
    void sem_chave_so_cria_quando_permitido()
    {
        QTemporaryDir pasta;
        const QByteArray antes = "[Integracao]\nEndereco=http://h/x\n";
        const QString caminho = escreve(pasta, antes);
        const QString chave = pasta.filePath(u"bilheteria.key"_s);
        try {
            // Recusa forbids making a key, not writing the password; further down the same option
            // succeeds because the key is already there.
            integracao::grava_senha_no_ini(caminho, senha_padrao, integracao::ChaveNova::Recusa);
            QFAIL("chave criada sem permissão");
        } catch (const Falha& f) {
            QCOMPARE(f.texto(), Cofre(chave).aviso_de_chave_nova());
            QVERIFY(f.texto().contains(u"outras estações de trabalho"_s));
        }
        // A refusal has to come before any writing: no key file, and the INI byte for byte as it
        // was.
        QVERIFY(!QFile::exists(chave));
        QCOMPARE(le(caminho), antes);
        // With the key there (copied from another workstation), nothing new is made.
        integracao::grava_senha_no_ini(caminho, senha_padrao, integracao::ChaveNova::Cria);
        const QByteArray chave_criada = le(chave);
        integracao::grava_senha_no_ini(caminho, u"outra"_s, integracao::ChaveNova::Recusa);
        // The key must keep its contents, since values protected with it earlier could not be
        // opened with another.
        QCOMPARE(le(chave), chave_criada);
        QCOMPARE(integracao::configuracao_do_ini(QSettings(caminho, QSettings::IniFormat)).senha, u"outra"_s);
    }

private:
    // Writes the bytes without any conversion of line ends, so the CRLF rows arrive as given, and
    // replaces a file already there. A failure stops the whole program, as nothing tested
    // afterwards would mean anything.
    static QString escreve(const QTemporaryDir& pasta, const QByteArray& texto)
    {
        const QString caminho = pasta.filePath(u"bilheteria.INI"_s);
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size()) qFatal("cannot write %s", qPrintable(caminho));
        return caminho;
    }
    // A file that cannot be opened gives the same empty result as an empty one, so the tests ask
    // for existence separately.
    static QByteArray le(const QString& caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The network calls need an event loop but no window, so a QCoreApplication is enough and the
// tests run without a display.
QTEST_GUILESS_MAIN(TstClienteIntegracao)
#include "tst_cliente_integracao.moc"
