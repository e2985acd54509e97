#include "trips/arquivo_escala.h"
#include "common/linhas_de_texto.h"

namespace escala {

namespace {
// Positions `de` to `ate` (1-based, inclusive); blanks where the line is shorter.
QString posicoes(const QString& linha, int de, int ate) { return linha.mid(de - 1, ate - de + 1); }

// What the log shows of a line too long to be one: its beginning.
constexpr int inicio_mostrado = 80;
}

LinhaLida le_linha_do_arquivo(const QString& linha, const QDate& data_escolhida)
{
    LinhaLida lida;
    if (linha.size() > maximo_da_linha) {
        lida.leitura = Leitura::LongaDemais;
        lida.log = sem_estranhos(linha.left(inicio_mostrado))
                   + QStringLiteral("... <linha com mais de %1 caracteres>").arg(maximo_da_linha);
        return lida;
    }
    const QString texto = sem_estranhos(linha);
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

ArquivoLido le_arquivo(QIODevice& arquivo)
{
    ArquivoLido lido;
    // Up to four bytes a character: enough bytes to tell a line longer than the bound.
    LeitorDeLinhas leitor(arquivo, 4 * (maximo_da_linha + 1), LeitorDeLinhas::Quebras::CR_ou_LF);
    while (const auto linha = leitor.proxima()) lido.linhas << decodifica(linha->bytes).left(maximo_da_linha + 1);
    lido.erro = leitor.erro();
    return lido;
}

}  // namespace escala
