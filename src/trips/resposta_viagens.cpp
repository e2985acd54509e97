#include "trips/resposta_viagens.h"

namespace escala {

namespace {
// Field 16, the remark, is the one read beyond 19 characters.
int largura(int numero_do_campo)
{
    return numero_do_campo == campos_por_registro ? largura_da_observacao : largura_do_campo;
}

// A field as read: no quotes, no line breaks or other control characters, no surrounding blanks,
// at most as wide as the field `numero` (1-based) is read.
QString campo_limpo(QStringView bruto, int numero)
{
    QString campo = bruto.toString();
    campo.remove(u'"');
    return sem_estranhos(campo).trimmed().left(largura(numero));
}

bool so_digitos(const QString& texto)
{
    if (texto.isEmpty()) return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The line number in three digits, or nothing when it is not a number of up to three digits.
std::optional<QString> linha_em_tres_digitos(const QString& campo)
{
    if (!so_digitos(campo)) return std::nullopt;
    bool ok = false;
    const qlonglong numero = campo.toLongLong(&ok);
    if (!ok || numero > 999) return std::nullopt;
    return QStringLiteral("%1").arg(numero, largura::linha, 10, QLatin1Char('0'));
}
}  // namespace

RespostaLida le_resposta(const QString& resposta)
{
    RespostaLida lida;
    QStringList registro;
    bool registro_vazio = true;
    int registros = 0;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < resposta.size(); ++i) {
        if (resposta.at(i) != u';') continue;
        registro << campo_limpo(QStringView(resposta).mid(inicio, i - inicio), int(registro.size()) + 1);
        registro_vazio = registro_vazio && registro.last().isEmpty();
        inicio = i + 1;
        if (registro.size() < campos_por_registro) continue;
        if (registros++ > 0 && !registro_vazio) lida.linhas << registro.join(u';');
        registro.clear();
        registro_vazio = true;
    }
    if (!registro_vazio) lida.incompleto = registro.join(u';');
    return lida;
}

QStringList linhas_da_resposta(const QString& resposta) { return le_resposta(resposta).linhas; }

std::optional<Partida> le_linha_da_resposta(const QString& linha)
{
    const QList<QStringView> brutos = QStringView(linha).split(u';');
    if (brutos.size() != campos_por_registro) return std::nullopt;
    const auto campo = [&](int n) { return campo_limpo(brutos.at(n - 1), n); };

    const QString data_e_hora = campo(2);
    Partida p;
    p.data = le_data(data_e_hora.left(10));
    p.hora = data_e_hora.mid(11, largura::hora);
    if (!p.data.isValid() || !eh_hora(p.hora)) return std::nullopt;
    const std::optional<QString> linha_da_partida = linha_em_tres_digitos(campo(3));
    if (!linha_da_partida) return std::nullopt;
    p.linha = *linha_da_partida;
    p.motorista = zeros_a_esquerda(campo(13), largura::motorista);
    if (p.motorista.size() > largura::motorista) return std::nullopt;
    p.tipo = QStringLiteral("1");
    p.carro = campo(4).mid(1, 3).trimmed();
    p.sentido = campo(5) == u'1' ? QStringLiteral("I") : QStringLiteral("V");
    p.observacao = campo(16).trimmed();
    return p;
}

}  // namespace escala
