/*
 * Parameter form for the report of cash outflows or occasional revenue, the choice between them
 * coming from the argument given to the constructor. It collects a period, an account range and a
 * ticket office, and gives them out through filtro(), titulo() and bilheteria(). cria_layout()
 * hands the form itself to the layout, which keeps a reference, so the form must outlive it and
 * the values are taken from the fields as they stand when asked for.
 */
#include "cash/u_rec_SaidaCaixaBilheteria.h"
#include "cash/u_qr_SaidaCaixaBilheteria.h"
#include "common/fields/tdataedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/protegido.h"
#include "common/session.h"
#include <QComboBox>

using namespace Qt::StringLiterals;

namespace {
constexpr int largura_conta = 4;
}

// The argument is converted twice because the base class needs the caption before modo_ is
// initialised.
Trec_SaidaCaixaBilheteria::Trec_SaidaCaixaBilheteria(QWidget* dono, const QVariant& modo)
    : TRecParametros(u"rec_SaidaCaixaBilheteria"_s, saida_caixa::definicao(saida_caixa::modo_do_argumento(modo)).legenda,
                     dono),
      modo_(saida_caixa::modo_do_argumento(modo))
{
    LinhasDeCampos& f = linhas_do_filtro();
    dteData1 = f.campo<TDataEdit>({.nome = u"dteData1"_s, .rotulo = u"Data Inicial:"_s, .tag = 1, .largura_fixa = 100});
    dteData2 = f.campo<TDataEdit>({.nome = u"dteData2"_s, .rotulo = u"Data Final:"_s, .tag = 1, .largura_fixa = 100});
    // The buttons open the chart of accounts, which hands the chosen account back to their field.
    txtConta1 = f.codigo({.nome = u"txtConta1"_s, .largura = largura_conta, .consulta = u"con_contas"_s,
                          .coisas = u"Contas"_s, .letra = u"C"_s, .nome_botao = u"btnConta1"_s},
                         {.rotulo = u"Conta Inicial:"_s, .numa_celula = true});
    txtConta2 = f.codigo({.nome = u"txtConta2"_s, .largura = largura_conta, .consulta = u"con_contas"_s,
                          .coisas = u"Contas"_s, .letra = u"D"_s, .nome_botao = u"btnConta2"_s},
                         {.rotulo = u"Conta Final:"_s, .numa_celula = true});
    cboBilheteria = f.campo<QComboBox>({.nome = u"cboBilheteria"_s, .rotulo = u"Bilheteria:"_s, .largura_minima = 320});
    // The fixed choice goes in before the offices are loaded, so it stays first and is there even
    // if loading adds none.
    cboBilheteria->addItem(u"TODAS"_s);
    protegido([&] { cboBilheteria->addItems(saida_caixa::bilheterias()); });
    // Nothing is selected at first, so currentText() is empty until the user picks an office.
    cboBilheteria->setCurrentIndex(-1);
}

saida_caixa::Filtro Trec_SaidaCaixaBilheteria::filtro() const
{
    return {Session::current().cod_empresa, modo_, dteData1->data(), dteData2->data(),
            txtConta1->campo()->text().trimmed(), txtConta2->campo()->text().trimmed(),
            saida_caixa::codigo_da_bilheteria(cboBilheteria->currentText())};
}

QString Trec_SaidaCaixaBilheteria::titulo() const
{
    // A date left empty prints as nothing (not as the field's mask).
    const auto data = [](const TDataEdit* campo) { return campo->data().isValid() ? campo->text() : QString(); };
    return saida_caixa::definicao(modo_).titulo + u" ("_s + data(dteData1) + u" até "_s + data(dteData2) + u")"_s;
}

// The office's name with its leading blanks; nothing for "TODAS".
QString Trec_SaidaCaixaBilheteria::bilheteria() const
{
    // The first six characters are skipped: "000012  CENTRO" gives "  CENTRO", while "TODAS" has
    // only five and leaves nothing, as does an empty selection.
    return u"Bilheteria: "_s + cboBilheteria->currentText().mid(6);
}

std::unique_ptr<TLayoutRelatorio> Trec_SaidaCaixaBilheteria::cria_layout()
{
    return std::make_unique<Tqr_SaidaCaixaBilheteria>(*this);
}
