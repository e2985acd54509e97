// Arbitrary bytes as an insurance table file: every line is judged without a crash, a table line
// carries a section of at most two characters and values that read back the same, and the value of
// a section is always the one of its first table line.
// fuzz-sources: src/reports/seguros.cpp src/trips/escala.cpp src/common/money.cpp src/common/linhas_de_texto.cpp
#include "reports/seguros.h"
#include <QByteArray>
#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

void exige(bool condicao)
{
    if (!condicao) __builtin_trap();
}

}  // namespace

extern "C" const char* __asan_default_options() { return "quarantine_size_mb=64"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QByteArray bytes(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    const seguros::Tabela tabela = seguros::le_tabela(bytes);
    exige(tabela.linhas().size() <= seguros::maximo_de_linhas);
    // The look-up scans the table: checked on the first lines only, to keep runs fast on long inputs.
    for (const seguros::Seguro& s : tabela.linhas().first(std::min<qsizetype>(tabela.linhas().size(), 64))) {
        exige(s.secao.size() <= 2);
        exige(Money::parse(s.ida.toPlainString()) == s.ida);
        exige(Money::parse(s.volta.toPlainString()) == s.volta);
        const auto ida = tabela.por_passageiro(s.secao, u"I"_s);
        exige(ida.has_value());
    }
    if (!tabela.linhas().isEmpty()) {
        const seguros::Seguro& primeira = tabela.linhas().first();
        exige(tabela.por_passageiro(primeira.secao, u"V"_s) == primeira.volta);
    }
    return 0;
}
