#pragma once

// Registers the master-data forms with the form factory.
void registra_formularios_cadastro();
