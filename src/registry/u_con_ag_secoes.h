#pragma once
#include "registry/form_agrupador.h"

// Every section group member with the section's description, once per tariff validity.
class Tcon_ag_secoes : public TConsultaAgrupador {
    Q_OBJECT
public:
    explicit Tcon_ag_secoes(QWidget* parent = nullptr);
};

// Section groups as the registry, its look-up and the ticket-book types see them.
const Agrupador& agrupador_de_secoes();
