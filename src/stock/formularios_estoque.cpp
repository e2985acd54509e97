/*
 * Ties form names to functions that create the dialogs, so that other code can open a form by its
 * text name without including its class. Nothing is built during registration; a dialog comes into
 * being when its function is called with an owner widget. The registration has to run before one
 * of these forms is requested by name. A new stock form needs its include and a registration here.
 */
#include "stock/formularios_estoque.h"
#include "common/forms/formularios.h"
#include "stock/u_cad_requerimento.h"
#include "stock/u_cad_taloes.h"
#include "stock/u_con_entradas.h"
#include "stock/u_con_situacoes.h"
#include "stock/u_con_taloes.h"
#include "stock/u_con_tempo.h"
#include "stock/u_dig_baixa.h"
#include "stock/u_dig_talao_agencia.h"
#include "stock/u_qr_requerimento.h"
#include "stock/u_dig_entradas.h"
#include "stock/u_con_transferencias.h"
#include "stock/u_dig_transferencias.h"
#include "stock/u_qr_recibo.h"
#include "stock/u_rel_entradas.h"
#include "stock/u_rel_transferencias.h"
#include "stock/u_rel_sequencia.h"
#include <QDialog>

using namespace Qt::StringLiterals;

void registra_formularios_estoque()
{
    // The factory also passes an argument for the form, which the creators here leave unnamed
    // because these dialogs take just the owner. The explicit `QDialog*` return type gives the
    // creators one signature although each builds a different class.
    registra_formulario(u"cad_taloes"_s, [](QWidget* dono, const QVariant&) -> QDialog* { return new Tcad_taloes(dono); });
    registra_formulario(u"con_taloes"_s, [](QWidget* dono, const QVariant&) -> QDialog* { return new Tcon_taloes(dono); });
    registra_formulario(u"cad_requerimento"_s, [](QWidget* dono, const QVariant&) -> QDialog* { return new Tcad_requerimento(dono); });
    // The extra name ties this form to the access right of `cad_requerimento`, in the same way as
    // the receipt below borrows that of its look-up.
    registra_formulario(
        u"qr_requerimento"_s, [](QWidget* dono, const QVariant&) -> QDialog* { return new TParametrosRequerimento(dono); },
        u"cad_requerimento"_s);
    registra_formulario(u"dig_TalaoAgencia"_s, [](QWidget* dono, const QVariant&) -> QDialog* { return new Tdig_TalaoAgencia(dono); });
    registra_formulario(u"dig_entradas"_s, [](QWidget* dono, const QVariant&) -> QDialog* { return new Tdig_entradas(dono); });
    registra_formulario(u"con_entradas"_s, [](QWidget* dono, const QVariant&) -> QDialog* { return new Tcon_entradas(dono); });
    registra_formulario(u"dig_transferencias"_s,
                        [](QWidget* dono, const QVariant&) -> QDialog* { return new Tdig_transferencias(dono); });
    registra_formulario(u"con_transferencias"_s,
                        [](QWidget* dono, const QVariant&) -> QDialog* { return new Tcon_transferencias(dono); });
    // The receipt prints from the transfers and their look-up; its report command takes the look-up's right.
    registra_formulario(
        u"qr_recibo"_s, [](QWidget* dono, const QVariant&) -> QDialog* { return new Trec_recibo(dono); },
        u"con_transferencias"_s);
    registra_formulario(u"dig_baixa"_s, [](QWidget* dono, const QVariant&) -> QDialog* { return new Tdig_baixa(dono); });
    // The names are plain strings, so the compiler does not catch a mismatch between a name here
    // and the one a caller asks for.
    registra_formulario(u"rel_entradas"_s, [](QWidget* dono, const QVariant&) -> QDialog* { return new Trel_entradas(dono); });
    registra_formulario(u"rel_transferencias"_s,
                        [](QWidget* dono, const QVariant&) -> QDialog* { return new Trel_transferencias(dono); });
    registra_formulario(u"rel_sequencia"_s, [](QWidget* dono, const QVariant&) -> QDialog* { return new Trel_sequencia(dono); });
    registra_formulario(u"con_situacoes"_s, [](QWidget* dono, const QVariant&) -> QDialog* { return new Tcon_situacoes(dono); });
    registra_formulario(u"con_tempo"_s, [](QWidget* dono, const QVariant&) -> QDialog* { return new Tcon_tempo(dono); });
}
