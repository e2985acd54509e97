#pragma once
#include "common/forms/form_processo.h"

// Opens a new tariff validity by copying every section of the current one to a later date.
class Tvig_tarifas : public TFormProcesso {
    Q_OBJECT
public:
    explicit Tvig_tarifas(QWidget* parent = nullptr);

protected:
    bool pronto() const override;
    // "&Processar": checks the new date and copies the sections.
    void processa() override;
    bool ao_abrir() override;

private:
    TDataEdit* ori;
    TDataEdit* des;
};
