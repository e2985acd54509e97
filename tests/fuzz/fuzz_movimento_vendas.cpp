// Arbitrary bytes as a sales-movement file: every line is judged without a crash, an accepted sale
// carries only what its fields can hold, and a rejection always says why in printable characters.
// fuzz-sources: src/trips/movimento_vendas.cpp src/trips/escala.cpp src/common/money.cpp
#include "trips/escala.h"
#include "trips/movimento_vendas.h"
#include <QByteArrayView>
#include <QTime>
#include <cstddef>
#include <cstdint>

namespace {

void exige(bool condicao)
{
    if (!condicao) __builtin_trap();
}

void confere(const vendas::Registro& r)
{
    using vendas::Situacao;
    if (r.situacao == Situacao::Rejeitada) {
        exige(r.motivo.endsWith(u')') && r.motivo.contains(u" incoerente ("));
        // Shown in the log: nothing in it is a control or format character.
        for (const QChar c : r.motivo) exige(c.isPrint());
        return;
    }
    exige(r.motivo.isEmpty());
    if (r.situacao != Situacao::Aceita) return;
    const vendas::Venda& v = r.venda;
    exige(v.data_viagem.isValid());
    exige(v.hora.size() == 5 && QTime::fromString(v.hora, u"hh:mm").isValid());
    exige(v.servico >= 0 && v.servico <= 9999);
    exige(v.bilhete >= 0 && v.bilhete <= 999999999);
    exige(v.agencia >= 0 && v.agencia <= 99999);
    exige(v.linha.size() == 3 && v.carro.size() <= 8);
    for (const Money& valor : {v.tarifa, v.taxa, v.seguro, v.pedagio, v.outros}) exige(valor.units() >= 0);
}

}  // namespace

// The sanitizer keeps 256 MB of freed memory by default to catch late uses; the reader frees all it
// allocates within one call, and a smaller quarantine keeps long runs inside the memory limit.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=64"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    const QDate competencia(2025, 3, 5);
    for (qsizetype inicio = 0; inicio < bytes.size();) {
        qsizetype fim = bytes.indexOf('\n', inicio);
        if (fim < 0) fim = bytes.size();
        confere(vendas::le_registro(escala::decodifica(bytes.sliced(inicio, fim - inicio).toByteArray()), competencia));
        inicio = fim + 1;
    }
    return 0;
}
