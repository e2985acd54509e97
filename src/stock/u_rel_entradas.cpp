/*
 * Asks for the series, the period, an optional AIDF range and the order of the stock entries
 * report. The form hands itself to the layout, which calls filtro_das_entradas() when a run
 * starts, so the controls are read then and not when the layout is created.
 */
#include "stock/u_rel_entradas.h"
#include "common/fields/tdataedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/protegido.h"
#include "common/session.h"
#include "stock/taloes.h"
#include "stock/u_qr_entradas.h"
#include <QComboBox>
#include <QRadioButton>

using namespace Qt::StringLiterals;

// Adds a series combo to the given lines and returns it. The first item added to an empty combo
// becomes current, so the first series listed starts out chosen.
QComboBox* campo_de_serie(LinhasDeCampos& linhas)
{
    auto* ser = linhas.campo<QComboBox>({.nome = u"ser"_s, .rotulo = u"Série do Talão:"_s, .largura_fixa = 60});
    protegido([&] {
        for (const taloes::Serie& s : taloes::series()) ser->addItem(s.codigo);
    });
    return ser;
}

Trel_entradas::Trel_entradas(QWidget* dono)
    : TRelParametros(u"rel_entradas"_s, u"Entradas de Talões em Estoque"_s, dono)
{
    LinhasDeCampos& f = linhas_do_filtro();
    ser = campo_de_serie(f);
    // An empty date stays empty: the buttons wait for both.
    dat1 = f.campo<TDataEdit>({.nome = u"dat1"_s, .rotulo = u"Data Inicial:"_s, .tag = 1, .largura_fixa = 100});
    dat2 = f.campo<TDataEdit>({.nome = u"dat2"_s, .rotulo = u"Data Final:"_s, .tag = 1, .largura_fixa = 100});
    aid1 = f.campo<TTextEdit>({.nome = u"aid1"_s, .rotulo = u"AIDF Inicial:"_s, .caracteres = 10, .tag = 1,
                               .largura_fixa = 100});
    aid2 = f.campo<TTextEdit>({.nome = u"aid2"_s, .rotulo = u"AIDF Final:"_s, .caracteres = 10, .tag = 1,
                               .largura_fixa = 100});
    // Compared as the entry form stores them: as typed ("1415/26"), in capitals.
    for (TTextEdit* aidf : {aid1, aid2}) {
        aidf->setPreenchimento(false);
        aidf->setMaiusculas(true);
    }
    LinhasDeCampos ordem = f.grupo(u" Ordem "_s, {.nome = u"ordem"_s, .colunas = 2});
    ord1 = ordem.campo<QRadioButton>({.nome = u"ord1"_s, .texto = u"Por Data"_s, .na_coluna = 0});
    ord2 = ordem.campo<QRadioButton>({.nome = u"ord2"_s, .texto = u"Por AIDF"_s, .na_coluna = 0});
    // One of the two is checked from the start, so the filter needs to test only ord2.
    ord1->setChecked(true);
    // Series and both dates are required; the AIDF limits may stay empty and then reach the filter
    // as empty texts.
    obrigatorio(ser);
    obrigatorio(dat1);
    obrigatorio(dat2);
}

relatorios_estoque::FiltroEntradas Trel_entradas::filtro_das_entradas() const
{
    // Filled by position: the two dates, like the two AIDF limits, share a type, so swapping them
    // would still compile.
    return {Session::current().cod_empresa,
            ser->currentText(),
            dat1->data(),
            dat2->data(),
            aid1->text().trimmed(),
            aid2->text().trimmed(),
            ord2->isChecked() ? relatorios_estoque::OrdemEntradas::Aidf : relatorios_estoque::OrdemEntradas::Data};
}

// The layout keeps a reference to this form, which must therefore outlive it.
std::unique_ptr<TLayoutRelatorio> Trel_entradas::cria_layout() { return std::make_unique<Tqr_entradas>(*this); }
