/*
 * Sends generated reports to a replaceable printing service, held in one process-wide slot that
 * starts with the default-printer implementation. Callers reach it through the static accessor;
 * installing another service hands back the previous one.
 */
#include "common/report/forms/impressao.h"
#include "common/message_service.h"
#include "common/forms/protegido.h"
#include "common/report/forms/desenho.h"
#include "common/report/layout_relatorio.h"
#include <QPrinter>
#include <QPrinterInfo>

namespace {
std::unique_ptr<ServicoImpressao>& servico_atual()
{
    static std::unique_ptr<ServicoImpressao> servico = std::make_unique<ImpressoraPadrao>();
    return servico;
}
}

ServicoImpressao& ServicoImpressao::instancia() { return *servico_atual(); }

std::unique_ptr<ServicoImpressao> ServicoImpressao::instala(std::unique_ptr<ServicoImpressao> servico)
{
    auto anterior = std::move(servico_atual());
    // A null argument puts the default printer service back, so the slot is not left empty and
    // instancia() can dereference it.
    servico_atual() = servico ? std::move(servico) : std::make_unique<ImpressoraPadrao>();
    return anterior;
}

bool ImpressoraPadrao::imprime(const relatorio::Documento& documento)
{
    const QPrinterInfo impressora = QPrinterInfo::defaultPrinter();
    if (impressora.isNull()) {
        mostra_aviso(QStringLiteral("Nenhuma impressora instalada."));
        return false;
    }
    QPrinter printer(impressora, QPrinter::HighResolution);
    printer.setDocName(documento.titulo);
    printer.setFullPage(true);
    if (!relatorio::desenha_documento(printer, documento, printer.resolution())) {
        mostra_erro(QStringLiteral("Não foi possível imprimir na impressora %1.").arg(impressora.printerName()));
        return false;
    }
    return true;
}

bool imprime_direto(TLayoutRelatorio& layout)
{
    // Stays false when the generation throws, because the assignment is then not reached.
    bool impresso = false;
    protegido([&] { impresso = ServicoImpressao::instancia().imprime(layout.gera()); });
    return impresso;
}
