/*
 * Runs the two printings of the daily summary from a few typed fields instead of the summary form.
 * The constructor picks the report name and fields by impressao_; prepara() checks the office and,
 * for the detail, the kind; cria_layout() then builds the matching layout. The office name found
 * by prepara() is kept in nome_ for the layout, so prepara() must succeed first.
 */
#include "cash/u_rec_bilheteria.h"
#include "cash/resumo_bilheteria.h"
#include "cash/u_qr_bilheteria_detalhe.h"
#include "cash/u_qr_resumo_diario.h"
#include "common/fields/tdataedit.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/message_service.h"
#include "common/session.h"

using namespace Qt::StringLiterals;
using namespace resumo_bilheteria;

Trec_bilheteria::Trec_bilheteria(Impressao impressao, QWidget* dono)
    : TRecParametros(impressao == Impressao::Resumo ? u"qr_resumo_diario"_s : u"qr_bilheteria_detalhe"_s,
                     u"Resumo Diário de Bilheteria"_s, dono),
      impressao_(impressao)
{
    LinhasDeCampos& l = linhas_do_filtro();
    dat = l.campo<TDataEdit>({.nome = u"dat"_s, .rotulo = u"Data:"_s, .tag = 1});
    bil = l.campo<TTextEdit>({.nome = u"bil"_s, .rotulo = u"Bilheteria:"_s, .caracteres = 6, .tag = 1});
    obrigatorio(dat);
    obrigatorio(bil);
    // Only the detail printing creates tip; in the summary it stays null, so each use of it must
    // be guarded by impressao_.
    if (impressao_ == Impressao::Detalhe) {
        tip = l.campo<TIntEdit>({.nome = u"tip"_s, .rotulo = u"Tipo:"_s});
        obrigatorio(tip);
    }
}

bool Trec_bilheteria::prepara()
{
    nome_ = nome_da_bilheteria(bil->text());
    if (nome_.isEmpty()) {
        mostra_mensagem(u"Bilheteria não encontrada"_s);
        return false;
    }
    if (impressao_ == Impressao::Detalhe && !tipo(tip->Value())) {
        mostra_mensagem(u"Tipo de lançamento inválido"_s);
        return false;
    }
    return true;
}

std::unique_ptr<TLayoutRelatorio> Trec_bilheteria::cria_layout()
{
    const Chave c{empresa_atual(), dat->data(), bil->text()};
    if (impressao_ == Impressao::Detalhe) {
        // t is used without a null check because prepara() has already refused a kind that tipo()
        // does not find.
        const Tipo* t = tipo(tip->Value());
        return std::make_unique<Tqr_bilheteria_detalhe>(
            Tqr_bilheteria_detalhe::Dados{c, t->codigo, Bilheteria{c.bilheteria, nome_}.item(), t->titulo});
    }
    // A day without its row prints as a new one: nothing but the carried balance.
    const std::optional<Resumo> lido = le(c);
    Resumo r = lido.value_or(Resumo{});
    // A stored row keeps its own r_vlr5; the carried balance is worked out only when there is no
    // row.
    if (!lido) r.r_vlr5 = saldo_transportado(c);
    return std::make_unique<Tqr_resumo_diario>(Tqr_resumo_diario::Dados{c, nome_, r});
}
