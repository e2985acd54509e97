#include "trips/movimento_vendas.h"

using namespace Qt::StringLiterals;

namespace vendas {

namespace {

// The last position any field reaches.
constexpr int largura_do_registro = 262;

bool so_digitos(QStringView texto)
{
    if (texto.isEmpty()) return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return false;  // ASCII only: other scripts' digits are not the file's
    return true;
}

// "DDMMYYYY"; invalid unless all eight are digits and the date exists.
QDate data_do_campo(QStringView texto)
{
    if (!so_digitos(texto)) return {};
    return QDate(texto.mid(4, 4).toInt(), texto.mid(2, 2).toInt(), texto.left(2).toInt());
}

QString data_como_texto(QStringView texto)
{
    return u"%1/%2/%3"_s.arg(texto.left(2), texto.mid(2, 2), texto.mid(4, 4));
}

// A whole number of digits only, blanks around it trimmed; nothing when it is not one.
std::optional<int> inteiro(QStringView texto)
{
    const QStringView t = texto.trimmed();
    if (!so_digitos(t)) return std::nullopt;
    return t.toInt();  // the fields are at most nine digits wide: it always fits
}

// A non-negative decimal with "." and at least one digit ("12.50", "7", ".5"); the amounts of a
// sale are never negative (a cancellation is flagged, not subtracted).
std::optional<Money> valor(QStringView texto)
{
    const QStringView t = texto.trimmed();
    const qsizetype ponto = t.indexOf(u'.');
    const QStringView inteira = t.left(ponto < 0 ? t.size() : ponto);
    const QStringView decimais = ponto < 0 ? QStringView() : t.mid(ponto + 1);
    const bool vazia = inteira.isEmpty(), sem_decimais = decimais.isEmpty();
    if ((vazia && sem_decimais) || (!vazia && !so_digitos(inteira)) || (!sem_decimais && !so_digitos(decimais)))
        return std::nullopt;
    return Money::parse(t.toString());
}

// The text with every character that is not printable (control characters, format marks such as a
// direction override) written as \xHH or \uHHHH: the log shows what the file holds, and nothing of
// it acts on the screen that shows it.
QString visivel(const QString& texto)
{
    QString saida;
    saida.reserve(texto.size());
    for (const QChar c : texto) {
        if (c.isPrint()) {
            saida += c;
            continue;
        }
        const bool um_byte = c.unicode() < 0x100;
        saida += (um_byte ? u"\\x"_s : u"\\u"_s)
                 + QString::number(c.unicode(), 16).toUpper().rightJustified(um_byte ? 2 : 4, u'0');
    }
    return saida;
}

Registro rejeita(const QString& motivo) { return {Situacao::Rejeitada, visivel(motivo), {}}; }

struct CampoValor {
    int inicio, largura;
    Money Venda::*destino;
    const char16_t* nome;
};

// The toll and "other amounts" fields overlap the vehicle's positions: each is read whole, as
// the file's layout gives it.
constexpr CampoValor campos_de_valor[] = {
    {79, 14, &Venda::tarifa, u"Valor da tarifa"},
    {93, 12, &Venda::taxa, u"Valor da taxa"},
    {105, 12, &Venda::seguro, u"Valor do seguro"},
    {117, 12, &Venda::pedagio, u"Valor do pedágio"},
    {129, 12, &Venda::outros, u"Valor de outros"},
};

}  // namespace

Registro le_registro(const QString& linha_lida, const QDate& competencia)
{
    QStringView linha(linha_lida);
    while (linha.endsWith(u'\n') || linha.endsWith(u'\r')) linha.chop(1);
    // Cut or blank-padded to the fields' reach, once: a short line reads as blanks where it ends.
    QString registro;
    registro.reserve(largura_do_registro);
    registro.append(linha.left(largura_do_registro));
    registro.resize(largura_do_registro, u' ');
    // The field at 1-based position `inicio`, `largura` characters wide.
    const auto campo = [&registro](int inicio, int largura) { return QStringView(registro).mid(inicio - 1, largura); };

    const QStringView data_venda = campo(65, 8);
    const QDate venda_em = data_do_campo(data_venda);
    if (!venda_em.isValid()) return rejeita(u"Data da venda incoerente (%1)"_s.arg(data_como_texto(data_venda)));
    if (venda_em != competencia) return {Situacao::OutraData, {}, {}};

    Venda v;
    const QStringView data_viagem = campo(25, 8);
    v.data_viagem = data_do_campo(data_viagem);
    if (!v.data_viagem.isValid())
        return rejeita(u"Data da Viagem incoerente (%1)"_s.arg(data_como_texto(data_viagem)));

    const QStringView hora = campo(33, 4);
    v.hora = u"%1:%2"_s.arg(hora.left(2), hora.mid(2, 2));
    if (!so_digitos(hora) || hora.left(2).toInt() > 23 || hora.mid(2, 2).toInt() > 59)
        return rejeita(u"Hora da Viagem incoerente (%1)"_s.arg(v.hora));

    if (campo(77, 1) == u"C") return {Situacao::Cancelada, {}, {}};

    const QStringView servico = campo(1, 4);
    const auto numero_servico = inteiro(servico);
    if (!numero_servico) return rejeita(u"Nº do serviço incoerente (%1)"_s.arg(servico));
    v.servico = *numero_servico;

    for (const CampoValor& c : campos_de_valor) {
        const QStringView texto = campo(c.inicio, c.largura);
        const auto lido = valor(texto);
        if (!lido) return rejeita(u"%1 incoerente (%2)"_s.arg(QString::fromUtf16(c.nome), texto));
        v.*c.destino = *lido;
    }

    const QStringView bilhete = campo(244, 9);
    const auto numero_bilhete = inteiro(bilhete);
    if (!numero_bilhete) return rejeita(u"Nº do bilhete incoerente (%1)"_s.arg(bilhete));
    v.bilhete = *numero_bilhete;

    const QStringView agencia = campo(258, 5);
    const auto numero_agencia = inteiro(agencia);
    if (!numero_agencia) return rejeita(u"Nº da agência incoerente (%1)"_s.arg(agencia));
    v.agencia = *numero_agencia;

    v.linha = campo(230, 3).toString();
    v.carro = campo(124, 8).trimmed().toString();
    return {Situacao::Aceita, {}, v};
}

}  // namespace vendas
