#pragma once
#include "trips/escala.h"
#include <cstdlib>

// What every departure a reader hands over must be, whatever bytes it read: each field within
// its column, printable characters only, no quote, codes and time in their shapes. A violation
// stops the fuzzer with the input that caused it.
inline void exige_partida_valida(const escala::Partida& p)
{
    const auto limpo = [](const QString& texto, int largura) {
        if (texto.size() > largura) return false;
        for (QChar c : texto)
            if (!c.isPrint() || c == u'"') return false;
        return true;
    };
    const bool valida = (p.tipo == u"1" || p.tipo == u"2") && (p.sentido == u"I" || p.sentido == u"V")
                        && p.linha.size() == escala::largura::linha && limpo(p.linha, escala::largura::linha)
                        && escala::eh_hora(p.hora) && limpo(p.carro, escala::largura::carro)
                        && p.motorista.size() == escala::largura::motorista
                        && limpo(p.motorista, escala::largura::motorista)
                        && limpo(p.observacao, escala::largura::observacao) && p.data.isValid();
    if (!valida) std::abort();
}
