/*
 * Asks for a ticket office, a period and ranges, then fills the boarding report with the matching
 * rows. The constructor loads the offices into the combo box, and the report stays disabled until
 * one is chosen.
 */
#include "boarding/u_rec_embarque.h"
#include "boarding/embarque.h"
#include "boarding/u_qr_Embarque.h"
#include "common/forms/protegido.h"
#include "common/session.h"
#include <QComboBox>

using namespace Qt::StringLiterals;

// Members are initialised in declaration order, so the office field takes its place in the filter
// rows before the fields of filtro_.
Trec_embarque::Trec_embarque(QWidget* dono)
    : TRecParametros(u"rec_embarque"_s, u"Relatório de Embarque"_s, dono),
      bil(linhas_do_filtro().campo<QComboBox>(
          {.nome = u"bil"_s, .rotulo = u"Bilheteria:"_s, .largura_minima = 340, .colunas = 3})),
      filtro_(linhas_do_filtro())
{
    protegido([this] {
        for (const embarque::Bilheteria& b : embarque::bilheterias()) bil->addItem(b.item());
    });
    // Adding the first item to an empty combo box selects it, so the selection is cleared to force
    // a deliberate choice.
    bil->setCurrentIndex(-1);
    // Choosing an office enables the report.
    obrigatorio(bil);
}

std::unique_ptr<TLayoutRelatorio> Trec_embarque::cria_layout()
{
    return std::make_unique<Tqr_Embarque>();
}

void Trec_embarque::preenche(TLayoutRelatorio& layout)
{
    const embarque::Filtro filtro{Session::current().cod_empresa,
                                  embarque::codigo_do_item(bil->currentText()),
                                  filtro_.data1(),
                                  filtro_.data2(),
                                  filtro_.veiculo1(),
                                  filtro_.veiculo2(),
                                  filtro_.motorista1(),
                                  filtro_.motorista2()};
    static_cast<Tqr_Embarque&>(layout).carrega(filtro_.texto_data1(), filtro_.texto_data2(), bil->currentText(),
                                               embarque::relatorio(filtro));
}
