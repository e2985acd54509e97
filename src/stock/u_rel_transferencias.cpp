/*
 * Builds the filter form of the ticket-book transfers report and packs its fields into the filter
 * the layout reads. The constructor creates the fields, marks the series and both dates as
 * mandatory and preselects the order by date. The layout keeps to the form itself, so the filter
 * reflects the fields at the moment it is asked for.
 */
#include "stock/u_rel_transferencias.h"
#include "common/fields/tdataedit.h"
#include "common/fields/tintedit.h"
#include "common/session.h"
#include "stock/movimento_bilhetes.h"
#include "stock/u_qr_transferencias.h"
#include "stock/u_rel_entradas.h"
#include <QComboBox>
#include <QRadioButton>

using namespace Qt::StringLiterals;

Trel_transferencias::Trel_transferencias(QWidget* dono)
    : TRelParametros(u"rel_transferencias"_s, u"Transferência de Talões de Passagem"_s, dono)
{
    LinhasDeCampos& f = linhas_do_filtro();
    ser = campo_de_serie(f);
    // An empty date stays empty: the buttons wait for both.
    dat1 = f.campo<TDataEdit>({.nome = u"dat1"_s, .rotulo = u"Data Inicial:"_s, .tag = 1, .largura_fixa = 100});
    dat2 = f.campo<TDataEdit>({.nome = u"dat2"_s, .rotulo = u"Data Final:"_s, .tag = 1, .largura_fixa = 100});
    // "<todos>" first, then the holder kinds in the ledger's order.
    sit_d = f.campo<QComboBox>({.nome = u"sit_d"_s, .rotulo = u"Destino:"_s,
                                .itens = {u"<todos>"_s, u"Bilheterias"_s, u"Agências  "_s, u"Funcionários"_s,
                                          u"Estoque"_s, u"Cancelados"_s, u"Baixados"_s}});
    doc1 = f.campo<TIntEdit>({.nome = u"doc1"_s, .rotulo = u"Documento Inicial:"_s, .largura_fixa = 100});
    doc2 = f.campo<TIntEdit>({.nome = u"doc2"_s, .rotulo = u"Documento Final:"_s, .largura_fixa = 100});
    LinhasDeCampos ordem = f.grupo(u" Ordem "_s, {.nome = u"ordem"_s, .colunas = 2});
    ord1 = ordem.campo<QRadioButton>({.nome = u"ord1"_s, .texto = u"Por Data"_s, .na_coluna = 0});
    ord2 = ordem.campo<QRadioButton>({.nome = u"ord2"_s, .texto = u"Por Documento"_s, .na_coluna = 0});
    ord3 = ordem.campo<QRadioButton>({.nome = u"ord3"_s, .texto = u"Por Destino"_s, .na_coluna = 0});
    // One order is checked from the start; filtro_das_transferencias tests only the other two
    // buttons and takes the order by date when neither is on.
    ord1->setChecked(true);
    obrigatorio(ser);
    obrigatorio(dat1);
    obrigatorio(dat2);
}

relatorios_estoque::FiltroTransferencias Trel_transferencias::filtro_das_transferencias() const
{
    using O = relatorios_estoque::OrdemTransferencias;
    const O ordem = ord2->isChecked() ? O::Documento : ord3->isChecked() ? O::Destino : O::Data;
    return {{Session::current().cod_empresa, ser->currentText(), dat1->data(), dat2->data(), doc1->Value(), doc2->Value(),
             bilhetes::codigo_do_portador(sit_d->currentIndex() - 1)},
            ordem};
}

std::unique_ptr<TLayoutRelatorio> Trel_transferencias::cria_layout()
{
    return std::make_unique<Tqr_transferencias>(*this);
}
