/*
 * Parameter form for the report of cash differences per ticket clerk. It gathers a period and a
 * range of registrations, and filtro() packs them with the current company for the layout. The
 * layout keeps a reference to this form and calls filtro() when printing starts, so the form must
 * still exist then.
 */
#include "cash/u_rel_dif_bilheteiro.h"
#include "cash/u_qr_dif_bilheteiro.h"
#include "common/fields/tdataedit.h"
#include "common/fields/ttextedit.h"
#include "common/session.h"

using namespace Qt::StringLiterals;

Trel_dif_bilheteiro::Trel_dif_bilheteiro(QWidget* dono)
    : TRelParametros(u"rel_dif_bilheteiro"_s, u"Diferença de Caixa Apurada por Bilheteiro"_s, dono)
{
    LinhasDeCampos& f = linhas_do_filtro();
    // Registrations: any character, zeros on the left.
    bil1 = f.campo<TTextEdit>({.nome = u"bil1"_s, .rotulo = u"Bilheteiro Inicial:"_s,
                               .caracteres = dif_bilheteiro::largura_matricula, .tag = 1, .largura_fixa = 80});
    bil2 = f.campo<TTextEdit>({.nome = u"bil2"_s, .rotulo = u"Bilheteiro Final:"_s,
                               .caracteres = dif_bilheteiro::largura_matricula, .tag = 1, .largura_fixa = 80});
    // An empty date stays empty: the buttons wait for both.
    dat1 = f.campo<TDataEdit>({.nome = u"dat1"_s, .rotulo = u"Data Inicial:"_s, .tag = 1, .largura_fixa = 100});
    dat2 = f.campo<TDataEdit>({.nome = u"dat2"_s, .rotulo = u"Data Final:"_s, .tag = 1, .largura_fixa = 100});
    // Only the dates are mandatory; the registrations may stay empty.
    obrigatorio(dat1);
    obrigatorio(dat2);
}

dif_bilheteiro::Filtro Trel_dif_bilheteiro::filtro() const
{
    // The values follow the member order of Filtro. Trimming makes a registration of blanks alone
    // the same as an empty one.
    return {Session::current().cod_empresa, dat1->data(), dat2->data(), bil1->text().trimmed(), bil2->text().trimmed()};
}

std::unique_ptr<TLayoutRelatorio> Trel_dif_bilheteiro::cria_layout()
{
    return std::make_unique<Tqr_dif_bilheteiro>(*this);
}
