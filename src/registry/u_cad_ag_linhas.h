#pragma once
#include "registry/form_membros.h"

// Line groups: which lines each group gathers.
class Tcad_ag_linhas : public TFormMembros {
    Q_OBJECT
public:
    explicit Tcad_ag_linhas(QWidget* parent = nullptr);
};
