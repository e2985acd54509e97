// Arbitrary bytes as the fleet-tracking service's reply: the lines shown are built and each is
// read without a crash, every departure read fitting BILHORAR; a last record cut short is kept apart.
// fuzz-sources: src/trips/resposta_viagens.cpp src/trips/escala.cpp
#include "partida_valida.h"
#include "trips/resposta_viagens.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QString resposta = escala::decodifica(QByteArray(reinterpret_cast<const char*>(dados), qsizetype(tamanho)));
    const escala::RespostaLida lida = escala::le_resposta(resposta);
    for (const QString& linha : lida.linhas) {
        // A shown line never breaks, never carries a quote and holds one whole record.
        if (linha.contains(u'\n') || linha.contains(u'\r') || linha.contains(u'"')
            || linha.count(u';') != escala::campos_por_registro - 1)
            std::abort();
        if (const auto partida = escala::le_linha_da_resposta(linha)) exige_partida_valida(*partida);
    }
    // A record cut short is never read as a departure.
    if (lida.incompleto.count(u';') >= escala::campos_por_registro - 1 || escala::le_linha_da_resposta(lida.incompleto))
        std::abort();
    // A line from anywhere (not built by linhas_da_resposta) is read as safely.
    if (const auto partida = escala::le_linha_da_resposta(resposta)) exige_partida_valida(*partida);
    return 0;
}
