// Arbitrary bytes as a timetable import file: every line is judged without a crash, and every
// departure read fits BILHORAR.
// fuzz-sources: src/trips/arquivo_escala.cpp src/trips/escala.cpp
#include "partida_valida.h"
#include "trips/arquivo_escala.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QString texto = escala::decodifica(QByteArray(reinterpret_cast<const char*>(dados), qsizetype(tamanho)));
    const QDate dia(2025, 3, 14);
    for (const QString& linha : escala::linhas_do_arquivo(texto)) {
        const escala::LinhaLida lida = escala::le_linha_do_arquivo(linha, dia);
        if (lida.leitura == escala::Leitura::Partida) {
            exige_partida_valida(lida.partida);
            if (lida.partida.data != dia) std::abort();
        }
    }
    return 0;
}
