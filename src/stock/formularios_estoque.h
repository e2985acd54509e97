#pragma once

// Registers the ticket-book stock forms with the form factory.
void registra_formularios_estoque();
