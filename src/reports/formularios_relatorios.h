#pragma once

// Registers the report parameter forms with the form factory.
void registra_formularios_relatorios();
