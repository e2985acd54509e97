#pragma once
#include "common/report/relatorio.h"

// Base of the report layouts (`qr_...`): holds the report object `Relat`. A layout declares its
// bands in its constructor and reads its filter and data in Relat.antes_de_imprimir (rel_ style)
// or receives them from the parameter form before the generation (rec_ style). It exists only
// while its report runs.
class TLayoutRelatorio {
public:
    virtual ~TLayoutRelatorio() = default;
    TLayoutRelatorio(const TLayoutRelatorio&) = delete;
    TLayoutRelatorio& operator=(const TLayoutRelatorio&) = delete;

    relatorio::Relatorio& relatorio() { return Relat; }
    // One complete generation (the preview's and the printing's generator).
    relatorio::Documento gera() { return Relat.gera(); }

protected:
    explicit TLayoutRelatorio(const QString& titulo, relatorio::Orientacao orientacao = relatorio::Orientacao::Retrato)
        : Relat(titulo, orientacao) {}

    relatorio::Relatorio Relat;
};
