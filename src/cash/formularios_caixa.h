#pragma once

// Registers the ticket-office and cash forms with the form factory.
void registra_formularios_caixa();
