#include "common/forms/formularios.h"
#include "shell/inicio.h"

// Every form the menu can open, by name. Subsystems add theirs here as they are built.
void registra_formularios()
{
}
