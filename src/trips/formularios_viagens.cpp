/*
 * Gives the form factory one text key and one creating lambda for each dialog of the module.
 * Registering builds no dialog: that happens when a lambda is called with the owner widget and a
 * QVariant argument, which only con_horarios reads.
 */
#include "trips/formularios_viagens.h"
#include "common/forms/formularios.h"
#include "trips/u_cad_horarios.h"
#include "trips/u_cad_parametros.h"
#include "trips/u_con_horarios.h"
#include "trips/u_dig_horarios.h"
#include "trips/u_dig_horarios2.h"
#include "trips/u_dig_mapas2.h"
#include "trips/u_pro_srvp.h"
#include "trips/u_vig_tarifas.h"
#include <QDialog>

using namespace Qt::StringLiterals;

void registra_formularios_viagens()
{
    // The declared QDialog* return type gives the lambdas one common result, whatever class they
    // create.
    registra_formulario(u"cad_parametros"_s,
                        [](QWidget* dono, const QVariant&) -> QDialog* { return new Tcad_parametros(dono); });
    registra_formulario(u"pro_srvp"_s, [](QWidget* dono, const QVariant&) -> QDialog* { return new Tpro_srvp(dono); });
    registra_formulario(u"vig_tarifas"_s, [](QWidget* dono, const QVariant&) -> QDialog* { return new Tvig_tarifas(dono); });
    registra_formulario(u"cad_horarios"_s, [](QWidget* dono, const QVariant&) -> QDialog* { return new Tcad_horarios(dono); });
    // Opened from the trip map with the map's date.
    registra_formulario(u"con_horarios"_s, [](QWidget* dono, const QVariant& data) -> QDialog* {
        // toDate() yields an invalid date when the argument is empty or not convertible, so the
        // dialog can be handed one.
        return new Tcon_horarios(dono, data.toDate());
    });
    registra_formulario(u"dig_horarios"_s, [](QWidget* dono, const QVariant&) -> QDialog* { return new Tdig_horarios(dono); });
    registra_formulario(u"dig_horarios2"_s, [](QWidget* dono, const QVariant&) -> QDialog* { return new Tdig_horarios2(dono); });
    registra_formulario(u"dig_mapas2"_s, [](QWidget* dono, const QVariant&) -> QDialog* { return new Tdig_mapas2(dono); });
}
