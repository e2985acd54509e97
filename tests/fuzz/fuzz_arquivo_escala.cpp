// Arbitrary bytes as a timetable import file: every line is judged without a crash, no line read or
// logged passes the bound, and every departure read fits BILHORAR.
// fuzz-sources: src/trips/arquivo_escala.cpp src/trips/escala.cpp src/common/linhas_de_texto.cpp
#include "partida_valida.h"
#include "trips/arquivo_escala.h"
#include <QBuffer>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    QByteArray bytes(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    QBuffer arquivo(&bytes);
    arquivo.open(QIODevice::ReadOnly);
    const QDate dia(2025, 3, 14);
    for (const QString& linha : escala::le_arquivo(arquivo).linhas) {
        if (linha.size() > escala::maximo_da_linha + 1) std::abort();
        const escala::LinhaLida lida = escala::le_linha_do_arquivo(linha, dia);
        if (lida.log.size() > escala::maximo_da_linha + 64) std::abort();
        if (lida.leitura == escala::Leitura::Partida) {
            exige_partida_valida(lida.partida);
            if (lida.partida.data != dia) std::abort();
        }
    }
    return 0;
}
