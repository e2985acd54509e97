#pragma once
#include "registry/form_membros.h"
#include <QDate>

// Section groups: which sections each group gathers, shown under the latest tariff validity.
class Tcad_ag_secoes : public TFormMembros {
    Q_OBJECT
public:
    explicit Tcad_ag_secoes(QWidget* parent = nullptr);

    // Both grids show the sections of the latest validity; without any, they stay empty.
    QDate vigencia() const override { return vigencia_; }

protected:
    void ativado() override;

private:
    QDate vigencia_;  // the latest validity date, read once when the form opens
};
