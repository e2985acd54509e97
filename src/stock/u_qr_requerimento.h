#pragma once
#include "common/report/form_relatorio.h"
#include "common/report/layout_relatorio.h"
#include "stock/requerimentos.h"
#include <optional>

class CampoCodigo;
class TDataEdit;

// The request sheet "REQUERIMENTO DE PRE-IMPRESSO" (A4 portrait) of one request: what was asked,
// what was sent, and room for the signatures of the handing over.
class Tqr_requerimento : public TLayoutRelatorio {
public:
    Tqr_requerimento(const QDate& data, const QString& solicitante);

private:
    void le();

    QDate data_;
    QString solicitante_;
    std::optional<requerimentos::Requerimento> lido_;
    bool impresso_ = false;
    relatorio::Rotulo* dat_ = nullptr;
    relatorio::Rotulo* sol_ = nullptr;
    relatorio::Rotulo* qtd_ = nullptr;
    relatorio::Rotulo* env_ = nullptr;
    relatorio::Rotulo* res_ = nullptr;
    relatorio::Rotulo* ini_ = nullptr;
    relatorio::Rotulo* fin_ = nullptr;
    relatorio::Rotulo* tot_ = nullptr;
};

// The sheet's parameters (date and requesting employee), for printing it without the registry
// form: the headless report command.
class TParametrosRequerimento : public TRecParametros {
    Q_OBJECT
public:
    explicit TParametrosRequerimento(QWidget* dono = nullptr);

protected:
    std::unique_ptr<TLayoutRelatorio> cria_layout() override;

private:
    TDataEdit* dat;
    CampoCodigo* sol;
};
