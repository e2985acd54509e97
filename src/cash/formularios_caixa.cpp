#include "cash/formularios_caixa.h"
#include "common/forms/formularios.h"
#include <QDialog>

using namespace Qt::StringLiterals;

void registra_formularios_caixa()
{
}
