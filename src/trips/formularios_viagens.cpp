#include "trips/formularios_viagens.h"
#include "common/forms/formularios.h"
#include <QDialog>

using namespace Qt::StringLiterals;

void registra_formularios_viagens()
{
}
