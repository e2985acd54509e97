#pragma once
#include "registry/form_agrupador.h"

// Every line group member with the line's description.
class Tcon_ag_linhas : public TConsultaAgrupador {
    Q_OBJECT
public:
    explicit Tcon_ag_linhas(QWidget* parent = nullptr);
};

// Line groups as the registry, its look-up and the ticket-book types see them.
const Agrupador& agrupador_de_linhas();
