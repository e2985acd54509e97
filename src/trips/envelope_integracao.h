#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>

// The SOAP 1.1 messages of the fleet-tracking service's ViagensRealizadasCSV operation: the request
// body we send and the result we take from its reply. Qt Core only, so that the reply reader can be
// fuzzed on its own.
namespace integracao {

// Any failure of the call: settings, network, time-out, HTTP error, SOAP Fault, unusable reply.
// The text says what went wrong for diagnosis; it never carries the service password.
class Falha : public std::runtime_error {
public:
    explicit Falha(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    QString texto() const { return texto_; }

private:
    QString texto_;
};

inline const QString operacao = QStringLiteral("ViagensRealizadasCSV");

// The SOAPAction header value: the service namespace followed by the operation name.
QString acao_soap(const QString& espaco_de_nomes);

// The Envelope asking for the trips of the whole `dia` (00:00:00 to 23:59:59), values escaped.
// Throws Falha for an invalid day or a password holding characters XML cannot carry.
QByteArray corpo_do_pedido(const QString& espaco_de_nomes, int empresa, const QString& senha, const QDate& dia);

// What a reply Envelope carries: the operation's result text, or the refusal told by a SOAP Fault.
struct Envelope {
    std::optional<QString> resultado;  // ViagensRealizadasCSVResult inside ViagensRealizadasCSVResponse
    std::optional<Falha> recusa;       // a Fault, with its faultstring
};
// Throws Falha for a reply that is not well-formed XML or carries a DTD.
Envelope le_envelope(const QByteArray& resposta);

// The result text of a reply. Throws Falha for a SOAP Fault, a reply that le_envelope refuses, or
// one without the result element.
QString resultado_da_resposta(const QByteArray& resposta);

}  // namespace integracao
