#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <memory>
#include <utility>

// A small SOAP/HTTP server on 127.0.0.1 (any free port) for tests of the web service client. It runs
// in its own thread, so that it answers whatever the test's thread is doing, records every request
// and answers each with the configured reply (one request per connection).
class ServidorSoap {
public:
    // The namespace of the replies the server builds; configure the client with it.
    static inline const QString espaco_de_nomes = QStringLiteral("http://integracao.teste/");

    struct Resposta {
        enum class Fim {
            Completa,          // the whole reply, then the connection closes
            FechaSemResponder, // the connection closes after the request, nothing written
            FechaNoMeio,       // the headers and half the body, then the connection closes
            Mantem,            // the whole reply written, the connection left open
        };
        int status = 200;
        QByteArray corpo;
        int atraso_ms = 0;             // before anything is written
        Fim fim = Fim::Completa;
        qint64 tamanho_anunciado = -1; // Content-Length to announce instead of the body's size
        qint64 enchimento = 0;         // bytes streamed after the body (no Content-Length sent)
        QByteArray codificacao;        // Content-Encoding of the body as given (e.g. "deflate")

        // ViagensRealizadasCSVResponse carrying `resultado` (escaped as XML requires).
        static Resposta boa(const QString& resultado);
        // A SOAP 1.1 Fault with status 500.
        static Resposta falha_soap(const QString& faultstring);
        static Resposta erro_http(int status);
        static Resposta malformada();
        static Resposta lenta(int atraso_ms);
        static Resposta fechada(Fim como);
    };

    struct Pedido {
        QByteArray metodo, alvo, corpo;
        QList<std::pair<QByteArray, QByteArray>> cabecalhos;
        // The value of a header (name case ignored), empty when absent.
        QByteArray cabecalho(const QByteArray& nome) const;
    };

    explicit ServidorSoap(Resposta resposta = Resposta::boa({}));
    ~ServidorSoap();
    ServidorSoap(const ServidorSoap&) = delete;
    ServidorSoap& operator=(const ServidorSoap&) = delete;

    // http://127.0.0.1:<port>/Integracao.asmx
    QUrl url() const;
    QList<Pedido> pedidos() const;
    void define_resposta(Resposta resposta);

private:
    class Nucleo;
    struct Estado;
    std::shared_ptr<Estado> estado_;
    std::unique_ptr<class QThread> thread_;
    Nucleo* nucleo_ = nullptr;
    quint16 porta_ = 0;
};
