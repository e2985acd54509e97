#include "cash/formularios_caixa.h"
#include "cash/u_con_contas.h"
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
    registra_formulario(u"dig_bilheteria"_s, [](QWidget* dono, const QVariant&) -> QDialog* {
        return new Tdig_bilheteria(dono);
    });
    // The summary's printings, for the report command (under the summary's own right).
    registra_formulario(u"qr_resumo_diario"_s, [](QWidget* dono, const QVariant&) -> QDialog* {
        return new Trec_bilheteria(Trec_bilheteria::Impressao::Resumo, dono);
    });
    registra_formulario(u"qr_bilheteria_detalhe"_s, [](QWidget* dono, const QVariant&) -> QDialog* {
        return new Trec_bilheteria(Trec_bilheteria::Impressao::Detalhe, dono);
    });
    registra_relatorio_de_formulario(u"qr_resumo_diario"_s, u"dig_bilheteria"_s);
    registra_relatorio_de_formulario(u"qr_bilheteria_detalhe"_s, u"dig_bilheteria"_s);
}
