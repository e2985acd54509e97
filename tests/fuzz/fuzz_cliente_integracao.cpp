// The reader of the fleet-tracking service's reply fed arbitrary bytes: every input ends in a result
// text or an integracao::Falha that says why, never in a crash, a hang or a runaway allocation.
// fuzz-sources: src/trips/envelope_integracao.cpp
#include "trips/envelope_integracao.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QByteArray resposta(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    try {
        const QString resultado = integracao::resultado_da_resposta(resposta);
        // Without a DTD no entity expands: the text cannot outgrow the bytes that carried it.
        if (size_t(resultado.size()) > tamanho) __builtin_trap();
    } catch (const integracao::Falha& falha) {
        if (falha.texto().isEmpty()) __builtin_trap();
    }
    return 0;
}
