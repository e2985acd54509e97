/*
 * Ties each boarding form's name to a function that builds a new dialog under the widget it is
 * given.
 */
#include "boarding/formularios_embarque.h"
#include "boarding/u_dig_embarque.h"
#include "boarding/u_rec_FrequenciaGPS.h"
#include "boarding/u_rec_embarque.h"
#include "common/forms/formularios.h"
#include <QDialog>

using namespace Qt::StringLiterals;

// Has to run before any of these names is asked for. The three forms take no opening parameter, so
// the second argument is ignored.
void registra_formularios_embarque()
{
    registra_formulario(u"dig_embarque"_s,
                        [](QWidget* dono, const QVariant&) -> QDialog* { return new Tdig_embarque(dono); });
    registra_formulario(u"rec_embarque"_s,
                        [](QWidget* dono, const QVariant&) -> QDialog* { return new Trec_embarque(dono); });
    registra_formulario(u"rec_FrequenciaGPS"_s,
                        [](QWidget* dono, const QVariant&) -> QDialog* { return new Trec_FrequenciaGPS(dono); });
}
