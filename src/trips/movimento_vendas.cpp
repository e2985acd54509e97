#include "trips/movimento_vendas.h"

using namespace Qt::StringLiterals;

namespace vendas {

namespace {

// The field at 1-based position `inicio`, `largura` characters wide; what lies past the end of
// a short line reads as blanks, so every field has its full width.
QString campo(const QString& linha, int inicio, int largura)
{
    return linha.mid(inicio - 1, largura).leftJustified(largura, u' ');
}

bool so_digitos(QStringView texto)
{
    if (texto.isEmpty()) return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return false;  // ASCII only: other scripts' digits are not the file's
    return true;
}

// "DDMMYYYY"; invalid unless all eight are digits and the date exists.
QDate data_do_campo(const QString& texto)
{
    if (!so_digitos(texto)) return {};
    return QDate(texto.mid(4, 4).toInt(), texto.mid(2, 2).toInt(), texto.left(2).toInt());
}

QString data_como_texto(const QString& texto) { return texto.left(2) + u'/' + texto.mid(2, 2) + u'/' + texto.mid(4, 4); }

// A whole number of digits only, blanks around it trimmed; nothing when it is not one.
std::optional<int> inteiro(const QString& texto)
{
    const QString t = texto.trimmed();
    if (!so_digitos(t)) return std::nullopt;
    return t.toInt();  // the fields are at most nine digits wide: it always fits
}

// A non-negative decimal with "." and at least one digit ("12.50", "7", ".5"); the amounts of a
// sale are never negative (a cancellation is flagged, not subtracted).
std::optional<Money> valor(const QString& texto)
{
    const QString t = texto.trimmed();
    const qsizetype ponto = t.indexOf(u'.');
    const QStringView inteira = QStringView(t).left(ponto < 0 ? t.size() : ponto);
    const QStringView decimais = ponto < 0 ? QStringView() : QStringView(t).mid(ponto + 1);
    const bool vazia = inteira.isEmpty(), sem_decimais = decimais.isEmpty();
    if ((vazia && sem_decimais) || (!vazia && !so_digitos(inteira)) || (!sem_decimais && !so_digitos(decimais)))
        return std::nullopt;
    return Money::parse(t);
}

Registro rejeita(const QString& motivo) { return {Situacao::Rejeitada, motivo, {}}; }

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
    QString linha = linha_lida;
    while (linha.endsWith(u'\n') || linha.endsWith(u'\r')) linha.chop(1);

    const QString data_venda = campo(linha, 65, 8);
    const QDate venda_em = data_do_campo(data_venda);
    if (!venda_em.isValid()) return rejeita(u"Data da venda incoerente (%1)"_s.arg(data_como_texto(data_venda)));
    if (venda_em != competencia) return {Situacao::OutraData, {}, {}};

    Venda v;
    const QString data_viagem = campo(linha, 25, 8);
    v.data_viagem = data_do_campo(data_viagem);
    if (!v.data_viagem.isValid())
        return rejeita(u"Data da Viagem incoerente (%1)"_s.arg(data_como_texto(data_viagem)));

    const QString hora = campo(linha, 33, 4);
    v.hora = hora.left(2) + u':' + hora.mid(2, 2);
    if (!so_digitos(hora) || hora.left(2).toInt() > 23 || hora.mid(2, 2).toInt() > 59)
        return rejeita(u"Hora da Viagem incoerente (%1)"_s.arg(v.hora));

    if (campo(linha, 77, 1) == u"C") return {Situacao::Cancelada, {}, {}};

    const QString servico = campo(linha, 1, 4);
    const auto numero_servico = inteiro(servico);
    if (!numero_servico) return rejeita(u"Nº do serviço incoerente (%1)"_s.arg(servico));
    v.servico = *numero_servico;

    for (const CampoValor& c : campos_de_valor) {
        const QString texto = campo(linha, c.inicio, c.largura);
        const auto lido = valor(texto);
        if (!lido) return rejeita(u"%1 incoerente (%2)"_s.arg(QString::fromUtf16(c.nome), texto));
        v.*c.destino = *lido;
    }

    const QString bilhete = campo(linha, 244, 9);
    const auto numero_bilhete = inteiro(bilhete);
    if (!numero_bilhete) return rejeita(u"Nº do bilhete incoerente (%1)"_s.arg(bilhete));
    v.bilhete = *numero_bilhete;

    const QString agencia = campo(linha, 258, 5);
    const auto numero_agencia = inteiro(agencia);
    if (!numero_agencia) return rejeita(u"Nº da agência incoerente (%1)"_s.arg(agencia));
    v.agencia = *numero_agencia;

    v.linha = campo(linha, 230, 3);
    v.carro = campo(linha, 124, 8).trimmed();
    return {Situacao::Aceita, {}, v};
}

}  // namespace vendas
