#pragma once
#include "common/report/forms/impressao.h"
#include <QList>
#include <memory>

// Records every document sent to the printer instead of printing it; installed for the lifetime
// of the object. `aceita` false makes each printing fail, as a printer that is missing would.
class ImpressoesGravadas {
public:
    ImpressoesGravadas() { anterior_ = ServicoImpressao::instala(std::make_unique<Gravador>(this)); }
    ~ImpressoesGravadas() { ServicoImpressao::instala(std::move(anterior_)); }
    ImpressoesGravadas(const ImpressoesGravadas&) = delete;
    ImpressoesGravadas& operator=(const ImpressoesGravadas&) = delete;

    QList<relatorio::Documento> documentos;
    bool aceita = true;

private:
    class Gravador : public ServicoImpressao {
    public:
        explicit Gravador(ImpressoesGravadas* dono) : dono_(dono) {}
        bool imprime(const relatorio::Documento& documento) override
        {
            dono_->documentos << documento;
            return dono_->aceita;
        }

    private:
        ImpressoesGravadas* dono_;
    };
    std::unique_ptr<ServicoImpressao> anterior_;
};
