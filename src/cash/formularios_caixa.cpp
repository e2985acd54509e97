#include "cash/formularios_caixa.h"
#include "cash/u_cad_dif_bilheteiro.h"
#include "cash/u_con_contas.h"
#include "cash/u_rec_SaidaCaixaBilheteria.h"
#include "cash/u_rel_dif_bilheteiro.h"
#include "cash/u_dig_bilheteria.h"
#include "cash/u_rec_bilheteria.h"
#include "common/forms/formularios.h"
#include <QDialog>

using namespace Qt::StringLiterals;

void registra_formularios_caixa()
{
    // The opener names its target field in the argument.
    registra_formulario(u"con_contas"_s, [](QWidget* dono, const QVariant& quem) -> QDialog* {
        return new Tcon_contas(dono, quem.toString());
    });
    // The daily summary opens the differences of its date (a QDate).
    registra_formulario(u"cad_dif_bilheteiro"_s, [](QWidget* dono, const QVariant& data) -> QDialog* {
        return new Tcad_dif_bilheteiro(dono, data.toDate());
    });
    registra_formulario(u"rel_dif_bilheteiro"_s,
                        [](QWidget* dono, const QVariant&) -> QDialog* { return new Trel_dif_bilheteiro(dono); });
    // The menu's argument: 0 cash outflows, 1 occasional revenue.
    registra_formulario(u"rec_SaidaCaixaBilheteria"_s, [](QWidget* dono, const QVariant& modo) -> QDialog* {
        return new Trec_SaidaCaixaBilheteria(dono, modo);
    });
    registra_formulario(u"dig_bilheteria"_s, [](QWidget* dono, const QVariant&) -> QDialog* {
        return new Tdig_bilheteria(dono);
    });
    // The summary's printings, for the report command (under the summary's own right).
    registra_formulario(
        u"qr_resumo_diario"_s,
        [](QWidget* dono, const QVariant&) -> QDialog* { return new Trec_bilheteria(Trec_bilheteria::Impressao::Resumo, dono); },
        u"dig_bilheteria"_s);
    registra_formulario(
        u"qr_bilheteria_detalhe"_s,
        [](QWidget* dono, const QVariant&) -> QDialog* { return new Trec_bilheteria(Trec_bilheteria::Impressao::Detalhe, dono); },
        u"dig_bilheteria"_s);
}
