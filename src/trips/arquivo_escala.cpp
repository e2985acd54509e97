#include "trips/arquivo_escala.h"

namespace escala {

namespace {
// Positions `de` to `ate` (1-based, inclusive); blanks where the line is shorter.
QString posicoes(const QString& linha, int de, int ate) { return linha.mid(de - 1, ate - de + 1); }
}

LinhaLida le_linha_do_arquivo(const QString& linha, const QDate& data_escolhida)
{
    const QString texto = sem_estranhos(linha);
    LinhaLida lida;
    if (posicoes(texto, 40, 47).trimmed().isEmpty()) {
        lida.leitura = Leitura::SemVeiculo;
        return lida;
    }
    const QDate data = le_data(posicoes(texto, 4, 13).trimmed());
    if (!data.isValid()) {
        lida.leitura = Leitura::DataIncoerente;
        lida.log = texto + QStringLiteral(" <data incompativel>");
        return lida;
    }
    if (data != data_escolhida) {
        lida.leitura = Leitura::OutraData;
        return lida;
    }
    const QString hora = posicoes(texto, 22, 26).trimmed();
    if (!eh_hora(hora)) {
        lida.leitura = Leitura::HoraNaoReconhecida;
        lida.log = texto + QStringLiteral(" <hora não reconhecida>");
        return lida;
    }
    lida.leitura = Leitura::Partida;
    Partida& p = lida.partida;
    p.tipo = posicoes(texto, 48, 48) == u'1' ? QStringLiteral("1") : QStringLiteral("2");
    p.sentido = posicoes(texto, 49, 49) == u'V' ? QStringLiteral("V") : QStringLiteral("I");
    p.linha = zeros_a_esquerda(posicoes(texto, 37, 39), largura::linha);
    p.hora = hora;
    p.carro = posicoes(texto, 43, 45).trimmed();
    p.motorista = zeros_a_esquerda(posicoes(texto, 14, 17), largura::motorista);
    p.data = data;
    return lida;
}

QStringList linhas_do_arquivo(const QString& texto)
{
    QStringList linhas;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c != u'\n' && c != u'\r') continue;
        linhas << texto.mid(inicio, i - inicio);
        if (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n') ++i;
        inicio = i + 1;
    }
    if (inicio < texto.size()) linhas << texto.mid(inicio);
    return linhas;
}

}  // namespace escala
