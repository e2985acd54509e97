/*
 * Runs a scriptable HTTP server in its own thread, with ready-made replies for good results,
 * faults, broken XML, delays and cut connections. Nucleo gathers a connection's bytes until the
 * request is complete, records it in the shared Estado and sends the reply configured at that
 * moment. Estado's mutex guards what the test's thread and the server's thread both touch, while
 * the listener and its sockets stay in the server's thread. The constructor returns once the port
 * is known, and the destructor deletes Nucleo inside its thread before stopping it.
 */
#include "support/servidor_soap.h"
#include <QHostAddress>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QXmlStreamWriter>
#include <algorithm>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
const QString envelope_soap = u"http://schemas.xmlsoap.org/soap/envelope/"_s;
// 1 MiB: the largest single filler write, and also the backlog above which writing pauses.
constexpr qint64 bloco_de_enchimento = 1 << 20;

// An Envelope whose Body holds what `corpo` writes.
QByteArray envelope(const std::function<void(QXmlStreamWriter&)>& corpo)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    // Declared ahead of Envelope so that the prefix is soap; malformada searches for the closing
    // tag by that prefix.
    w.writeNamespace(envelope_soap, u"soap"_s);
    w.writeStartElement(envelope_soap, u"Envelope"_s);
    w.writeStartElement(envelope_soap, u"Body"_s);
    corpo(w);
    // Also closes Body and Envelope, which are still open here.
    w.writeEndDocument();
    return xml;
}

QByteArray razao(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// The request in `dados` once its headers and its Content-Length bytes of body have arrived.
std::optional<ServidorSoap::Pedido> pedido_completo(const QByteArray& dados)
{
    const qsizetype fim_cabecalhos = dados.indexOf("\r\n\r\n");
    if (fim_cabecalhos < 0) return std::nullopt;
    const QList<QByteArray> linhas = dados.left(fim_cabecalhos).split('\n');
    ServidorSoap::Pedido p;
    // "POST /Integracao.asmx HTTP/1.1" gives POST and /Integracao.asmx; value() yields an empty
    // string for a missing part.
    const QList<QByteArray> inicio = linhas.value(0).trimmed().split(' ');
    p.metodo = inicio.value(0);
    p.alvo = inicio.value(1);
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const qsizetype dois_pontos = linhas[i].indexOf(':');
        if (dois_pontos > 0) p.cabecalhos.append({linhas[i].left(dois_pontos).trimmed(), linhas[i].mid(dois_pontos + 1).trimmed()});
    }
    // Without the header this is 0, and the request is complete at the blank line.
    const qint64 tamanho = p.cabecalho("Content-Length").toLongLong();
    // The 4 is the blank line's CR LF CR LF: with the headers ending at byte 100 and a length of
    // 20, 124 bytes must be there.
    if (dados.size() < fim_cabecalhos + 4 + tamanho) return std::nullopt;
    p.corpo = dados.mid(fim_cabecalhos + 4, tamanho);
    return p;
}
}  // namespace

ServidorSoap::Resposta ServidorSoap::Resposta::boa(const QString& resultado)
{
    Resposta r;
    r.corpo = envelope([&](QXmlStreamWriter& w) {
        // As the default namespace it lets both elements go without a prefix and still belong to
        // espaco_de_nomes.
        w.writeDefaultNamespace(espaco_de_nomes);
        w.writeStartElement(espaco_de_nomes, u"ViagensRealizadasCSVResponse"_s);
        w.writeTextElement(espaco_de_nomes, u"ViagensRealizadasCSVResult"_s, resultado);
        w.writeEndElement();
    });
    return r;
}

ServidorSoap::Resposta ServidorSoap::Resposta::falha_soap(const QString& faultstring)
{
    Resposta r;
    r.status = 500;
    r.corpo = envelope([&](QXmlStreamWriter& w) {
        w.writeStartElement(envelope_soap, u"Fault"_s);
        // SOAP 1.1 leaves these children of Fault unqualified, hence no namespace here.
        w.writeTextElement(u"faultcode"_s, u"soap:Server"_s);
        w.writeTextElement(u"faultstring"_s, faultstring);
        w.writeEndElement();
    });
    return r;
}

ServidorSoap::Resposta ServidorSoap::Resposta::erro_http(int status)
{
    Resposta r;
    r.status = status;
    r.corpo = "<html><body><h1>" + razao(status) + "</h1></body></html>";
    return r;
}

ServidorSoap::Resposta ServidorSoap::Resposta::malformada()
{
    Resposta r;
    // Just the closing tag of Body is altered, so a streaming parser reads the whole result before
    // it meets the mismatch.
    r.corpo = envelope([](QXmlStreamWriter& w) {
                  w.writeStartElement(u"ViagensRealizadasCSVResponse"_s);
                  w.writeTextElement(u"ViagensRealizadasCSVResult"_s, u"1;2;3;"_s);
                  w.writeEndElement();
              })
                  .replace("</soap:Body>", "</soap:Corpo>");
    return r;
}

ServidorSoap::Resposta ServidorSoap::Resposta::lenta(int atraso_ms)
{
    Resposta r = boa(u"atrasada;"_s);
    r.atraso_ms = atraso_ms;
    return r;
}

ServidorSoap::Resposta ServidorSoap::Resposta::fechada(Fim como)
{
    Resposta r = boa(u"cortada;cortada;cortada;"_s);
    r.fim = como;
    return r;
}

QByteArray ServidorSoap::Pedido::cabecalho(const QByteArray& nome) const
{
    for (const auto& [n, v] : cabecalhos)
        if (n.compare(nome, Qt::CaseInsensitive) == 0) return v;
    return {};
}

struct ServidorSoap::Estado {
    mutable QMutex mutex;
    Resposta resposta;
    QList<Pedido> pedidos;
};

// Lives in the server's thread.
class ServidorSoap::Nucleo : public QObject {
public:
    explicit Nucleo(std::shared_ptr<Estado> estado) : estado_(std::move(estado)) {}

    quint16 inicia()
    {
        servidor_ = new QTcpServer(this);
        if (!servidor_->listen(QHostAddress::LocalHost, 0))
            qFatal("ServidorSoap: listen failed: %s", qPrintable(servidor_->errorString()));
        connect(servidor_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = servidor_->nextPendingConnection()) atende(s);
        });
        return servidor_->serverPort();
    }

private:
    void atende(QTcpSocket* s)
    {
        // Held by the readyRead lambda, so the buffer and the flag live as long as the socket's
        // connection to it.
        auto recebido = std::make_shared<QByteArray>();
        auto atendido = std::make_shared<bool>(false);
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QTcpSocket::readyRead, s, [this, s, recebido, atendido] {
            // A request may arrive in several pieces; each one is added and the whole buffer is
            // parsed again.
            recebido->append(s->readAll());
            if (*atendido) return;
            const std::optional<Pedido> pedido = pedido_completo(*recebido);
            if (!pedido) return;
            *atendido = true;
            // The reply is copied under the lock and sent after releasing it, so a delay or a slow
            // client never blocks define_resposta or pedidos().
            Resposta r;
            {
                QMutexLocker trava(&estado_->mutex);
                // Recorded before the reply goes out: a client that has its answer will find its
                // request in pedidos().
                estado_->pedidos.append(*pedido);
                r = estado_->resposta;
            }
            // With the socket as the timer's context, a client that leaves during the delay
            // cancels the reply when the socket is deleted.
            if (r.atraso_ms > 0)
                QTimer::singleShot(r.atraso_ms, s, [s, r] { responde(s, r); });
            else
                responde(s, r);
        });
    }

    static void responde(QTcpSocket* s, const Resposta& r)
    {
        if (r.fim == Resposta::Fim::FechaSemResponder) {
            s->disconnectFromHost();
            return;
        }
        QByteArray cabecalhos = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + razao(r.status)
                              + "\r\nContent-Type: text/xml; charset=utf-8\r\nConnection: close\r\n";
        // A body of 120 bytes is announced as 120 with the default -1; with tamanho_anunciado at
        // 500 the client is left expecting 380 more.
        if (r.enchimento == 0)
            cabecalhos += "Content-Length: "
                        + QByteArray::number(r.tamanho_anunciado >= 0 ? r.tamanho_anunciado : r.corpo.size()) + "\r\n";
        if (!r.codificacao.isEmpty()) cabecalhos += "Content-Encoding: " + r.codificacao + "\r\n";
        cabecalhos += "\r\n";
        if (r.fim == Resposta::Fim::FechaNoMeio) {
            s->write(cabecalhos + r.corpo.left(r.corpo.size() / 2));
            // The close waits for the bytes already queued, so the half body is still sent.
            s->disconnectFromHost();
            return;
        }
        s->write(cabecalhos + r.corpo);
        if (r.enchimento > 0) {
            // Streamed a block at a time, as the client takes it, then the close ends the body.
            auto restante = std::make_shared<qint64>(r.enchimento);
            // Runs once by hand and then whenever the socket has sent something. An enchimento of
            // 2621440 goes out as 1048576, 1048576 and 524288 bytes, and the call after that
            // closes.
            const auto enche = [s, restante] {
                if (s->bytesToWrite() > bloco_de_enchimento) return;
                if (*restante == 0) {
                    s->disconnectFromHost();
                    return;
                }
                const qint64 n = std::min(bloco_de_enchimento, *restante);
                s->write(QByteArray(n, 'x'));
                *restante -= n;
            };
            connect(s, &QTcpSocket::bytesWritten, s, enche);
            enche();
            return;
        }
        if (r.fim == Resposta::Fim::Completa) s->disconnectFromHost();
    }

    std::shared_ptr<Estado> estado_;
    QTcpServer* servidor_ = nullptr;
};

ServidorSoap::ServidorSoap(Resposta resposta) : estado_(std::make_shared<Estado>()), thread_(std::make_unique<QThread>())
{
    estado_->resposta = std::move(resposta);
    // Created without a parent because moveToThread refuses an object that has one.
    nucleo_ = new Nucleo(estado_);
    nucleo_->moveToThread(thread_.get());
    thread_->start();
    // The thread must already be running, or this call would wait forever. Blocking means porta_
    // is set before the constructor returns, so url() needs no lock.
    QMetaObject::invokeMethod(nucleo_, [this] { porta_ = nucleo_->inicia(); }, Qt::BlockingQueuedConnection);
}

ServidorSoap::~ServidorSoap()
{
    // The listener and its sockets must be destroyed in the thread they live in; the accepted
    // sockets are the listener's children and go with it.
    QMetaObject::invokeMethod(nucleo_, [n = nucleo_] { delete n; }, Qt::BlockingQueuedConnection);
    thread_->quit();
    // Destroying a QThread that is still running aborts the program.
    thread_->wait();
}

QUrl ServidorSoap::url() const { return QUrl(u"http://127.0.0.1:%1/Integracao.asmx"_s.arg(porta_)); }

QList<ServidorSoap::Pedido> ServidorSoap::pedidos() const
{
    QMutexLocker trava(&estado_->mutex);
    return estado_->pedidos;
}

void ServidorSoap::define_resposta(Resposta resposta)
{
    // Affects requests completed from now on; one already waiting out its delay keeps the reply it
    // copied.
    QMutexLocker trava(&estado_->mutex);
    estado_->resposta = std::move(resposta);
}
