/*
 * Writes the SOAP request for one day's trips and reads the reply. corpo_do_pedido validates its
 * input before it produces the envelope. le_envelope walks the reply once, tracking depth and the
 * names of the outer elements, and records a result, a refusal or neither. resultado_da_resposta
 * turns that into the result text or a Falha, while callers that only want the refusal can use
 * le_envelope directly.
 */
#include "trips/envelope_integracao.h"
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace integracao {

namespace {
const QString envelope_soap = u"http://schemas.xmlsoap.org/soap/envelope/"_s;
const QString elemento_resposta = u"ViagensRealizadasCSVResponse"_s;
const QString elemento_resultado = u"ViagensRealizadasCSVResult"_s;
// A faultstring is the server's text; a long one is cut so that the message stays readable.
constexpr qsizetype maximo_texto_fault = 500;

// XML 1.0 cannot carry control characters other than tab, line feed and carriage return, nor
// broken UTF-16.
bool cabe_em_xml(const QString& texto)
{
    for (const QChar c : texto)
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') return false;
    // isValidUtf16 catches unpaired surrogates, but U+FFFE and U+FFFF are valid UTF-16 and still
    // forbidden in XML, so they are tested apart.
    return QStringView(texto).isValidUtf16() && !texto.contains(QChar(0xFFFE)) && !texto.contains(QChar(0xFFFF));
}
}  // namespace

// Nothing is put between the two parts: a namespace that needs a closing slash must bring it
// along.
QString acao_soap(const QString& espaco_de_nomes) { return espaco_de_nomes + operacao; }

QByteArray corpo_do_pedido(const QString& espaco_de_nomes, int empresa, const QString& senha, const QDate& dia)
{
    if (espaco_de_nomes.isEmpty()) throw Falha(u"O namespace do serviço de integração não foi configurado."_s);
    if (!dia.isValid()) throw Falha(u"Data inválida para a consulta ao serviço de integração."_s);
    if (!cabe_em_xml(senha))
        throw Falha(u"A senha do serviço de integração contém caracteres que não podem ser enviados."_s);
    const QString data = dia.toString(u"yyyy-MM-dd"_s);
    QByteArray corpo;
    QXmlStreamWriter w(&corpo);
    w.writeStartDocument();
    w.writeNamespace(envelope_soap, u"soap"_s);
    w.writeStartElement(envelope_soap, u"Envelope"_s);
    w.writeStartElement(envelope_soap, u"Body"_s);
    // Declared before the element so that it and its parameters carry no prefix.
    w.writeDefaultNamespace(espaco_de_nomes);
    w.writeStartElement(espaco_de_nomes, operacao);
    w.writeTextElement(espaco_de_nomes, u"Empresa"_s, QString::number(empresa));
    w.writeTextElement(espaco_de_nomes, u"senha"_s, senha);
    w.writeTextElement(espaco_de_nomes, u"dataini"_s, data + u"T00:00:00"_s);
    w.writeTextElement(espaco_de_nomes, u"datafim"_s, data + u"T23:59:59"_s);
    // Closes the elements still open, which are the operation, Body and Envelope.
    w.writeEndDocument();
    return corpo;
}

Envelope le_envelope(const QByteArray& bytes)
{
    // Only the first four levels matter: Envelope, Body, the response or Fault, and their child.
    const std::array<QString, 4> caminho_do_resultado{u"Envelope"_s, u"Body"_s, elemento_resposta, elemento_resultado};
    // Entries are overwritten but not cleared when an element ends, so deeper ones may belong to
    // an earlier sibling. That is why each test below checks the depth before it trusts a name.
    std::array<QString, 4> caminho;
    int profundidade = 0;
    bool fault = false;
    QString texto_fault;
    Envelope envelope;

    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::DTD)
            throw Falha(u"A resposta do serviço de integração traz uma DTD, que não é aceita."_s);
        if (token == QXmlStreamReader::EndElement) {
            --profundidade;
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        // name() leaves out the prefix, so "soap:Body" and "Body" match alike. Elements below the
        // fourth level are counted but not recorded.
        if (profundidade < 4) caminho[profundidade] = xml.name().toString();
        ++profundidade;
        const bool no_corpo = profundidade >= 3 && caminho[0] == u"Envelope" && caminho[1] == u"Body";
        if (profundidade == 3 && no_corpo && caminho[2] == u"Fault") {
            fault = true;
        } else if (profundidade == 4 && no_corpo && caminho[2] == u"Fault" && caminho[3] == u"faultstring") {
            texto_fault = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // readElementText has already consumed the end tag, so the loop will not see it and
            // the depth is lowered by hand, here and for the result.
            --profundidade;
        } else if (profundidade == 4 && caminho == caminho_do_resultado) {
            if (envelope.resultado) throw Falha(u"A resposta do serviço de integração traz mais de um resultado."_s);
            // Only plain text is accepted: a child element inside the result sets the reader's
            // error, which is reported after the loop.
            envelope.resultado = xml.readElementText();
            --profundidade;
        }
    }
    // Checked before the fault is used, so a reply cut off in the middle is refused even when a
    // Fault was already seen.
    if (xml.hasError())
        throw Falha(u"A resposta do serviço de integração não é um XML válido (linha %1, coluna %2: %3)."_s.arg(
            QString::number(xml.lineNumber()), QString::number(xml.columnNumber()), xml.errorString()));
    if (fault) {
        const QString motivo = texto_fault.trimmed().isEmpty() ? u"sem descrição"_s : texto_fault.trimmed();
        envelope.recusa = Falha(u"O serviço de integração recusou o pedido: %1"_s.arg(motivo.left(maximo_texto_fault)));
    }
    return envelope;
}

QString resultado_da_resposta(const QByteArray& resposta)
{
    Envelope envelope = le_envelope(resposta);
    // A refusal wins over a result in the same reply. An empty result element is a valid answer
    // and returns an empty text; only a missing one is an error.
    if (envelope.recusa) throw *envelope.recusa;
    if (!envelope.resultado)
        throw Falha(u"A resposta do serviço de integração não traz o resultado de %1."_s.arg(operacao));
    return *envelope.resultado;
}

}  // namespace integracao
