#pragma once
#include "common/report/documento.h"
#include <memory>

class TLayoutRelatorio;

// Printing of reports: straight to the default printer, never through a dialog. Tests install a
// recording service in its place.
class ServicoImpressao {
public:
    virtual ~ServicoImpressao() = default;
    // True when the document was sent; on failure the user has already been told.
    virtual bool imprime(const relatorio::Documento& documento) = 0;

    static ServicoImpressao& instancia();
    // Replaces the service; the previous one is returned so it can be put back.
    static std::unique_ptr<ServicoImpressao> instala(std::unique_ptr<ServicoImpressao> servico);
};

// The default service: the system's default printer; without one, "Nenhuma impressora instalada."
// through the message service.
class ImpressoraPadrao : public ServicoImpressao {
public:
    bool imprime(const relatorio::Documento& documento) override;
};

// One generation of the layout sent straight to the printing service, without preview: a receipt
// printed once its document is saved. A database failure of the generation is told. True when it
// was printed.
bool imprime_direto(TLayoutRelatorio& layout);
