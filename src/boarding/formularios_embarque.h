#pragma once

// Registers the boarding forms (register, its report, the GPS attendance report) by name.
void registra_formularios_embarque();
