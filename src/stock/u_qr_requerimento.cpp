/*
 * Prints one pre-printed form request as a single sheet. The constructor places the fixed captions
 * and leaves the value labels empty, keeping pointers to them. When a run starts, le() reads the
 * request by company, date and requester and fills those labels; the row source then yields one
 * record if a request was found and none otherwise. A small parameter form supplies the date and
 * the requester.
 */
#include "stock/u_qr_requerimento.h"
#include "common/fields/tdataedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/campo_codigo.h"
#include "common/report/cabecalho_padrao.h"
#include "common/session.h"
#include <utility>

using namespace Qt::StringLiterals;
using namespace relatorio;

namespace {

constexpr double largura = 190;
const Estilo negrito{.pontos = 9, .negrito = true};
const Estilo normal{.pontos = 9};

// A blank code gives an empty text, with no look-up. A code whose employee is not found still
// prints, followed by the two separating spaces and no name.
QString codigo_e_nome(const QString& codigo)
{
    if (codigo.trimmed().isEmpty()) return {};
    return codigo + u"  "_s + requerimentos::nome_do_funcionario(empresa_atual(), codigo).value_or(QString());
}

// A line to sign on, with its caption below.
void assinatura(Banda& banda, const QString& legenda, int coluna)
{
    // The line runs from 100 to 188, and the caption box, 190 - 102 = 88 wide, covers the same
    // span, so the centred caption falls under its middle.
    banda.traco(100, 10, largura - 2, 10);
    banda.rotulo(u"assinatura%1"_s.arg(coluna), {100, 11, largura - 102, 5}, legenda,
                 {.pontos = 8, .alinhamento = Alinhamento::Centro}, 0);
}

}  // namespace

Tqr_requerimento::Tqr_requerimento(const QDate& data, const QString& solicitante)
    : TLayoutRelatorio(u"Requerimento de Pre-Impresso"_s), data_(data), solicitante_(solicitante)
{
    cabecalho_padrao(Relat, u"REQUERIMENTO DE PRE-IMPRESSO"_s);
    // le() must run before the first record is asked for, since proximo tests what it read. With a
    // request found, exchange returns the old false on the first call, which gives true and sets
    // impresso_; the second call gives false and ends the report.
    Relat.antes_de_imprimir = [this] { le(); };
    // One request, one sheet.
    Relat.proximo = [this] { return lido_ && !std::exchange(impresso_, true); };

    // The detail bands from here on are declared in sheet order and together print the one record.
    // Their heights add up to 138 mm, well within a portrait A4 page. The last argument of each
    // label counts from 0 within its band.
    Banda& solicitacao = Relat.banda(TipoBanda::Detalhe, 18);
    solicitacao.moldura({0, 2, largura, 14});
    solicitacao.rotulo(u"tit_solicitacao"_s, {2, 3, 60, 5}, u"SOLICITAÇÃO"_s, negrito, 0);
    solicitacao.rotulo(u"rot_dat"_s, {2, 9, 14, 5}, u"Data"_s, normal, 1);
    // Created empty; le() fills it through the kept pointer, as it does the other labels held in
    // members.
    dat_ = &solicitacao.rotulo(u"dat"_s, {16, 9, 30, 5}, {}, negrito, 2);
    solicitacao.rotulo(u"rot_sol"_s, {55, 9, 22, 5}, u"Solicitante"_s, normal, 3);
    sol_ = &solicitacao.rotulo(u"sol"_s, {77, 9, largura - 79, 5}, {}, negrito, 4);

    Banda& pedido = Relat.banda(TipoBanda::Detalhe, 14);
    pedido.rotulo(u"tit_pedido"_s, {2, 2, 60, 5}, u"Solicitação"_s, negrito, 0);
    pedido.rotulo(u"rot_qtd"_s, {2, 8, 66, 5}, u"Vem por meio desta solicitar o envio de:"_s, normal, 1);
    // Right-aligned and ending at 68 + 18 = 86, so the number stands just before the words at 88
    // and the three labels read as one sentence.
    qtd_ = &pedido.rotulo(u"qtd"_s, {68, 8, 18, 5}, {}, {.pontos = 9, .negrito = true, .alinhamento = Alinhamento::Direita}, 2);
    pedido.rotulo(u"rot_formularios"_s, {88, 8, 60, 5}, u"formulários pre-impresso."_s, normal, 3);

    assinatura(Relat.banda(TipoBanda::Detalhe, 20), u"Assinatura do solicitante"_s, 0);

    Banda& envio = Relat.banda(TipoBanda::Detalhe, 18);
    envio.moldura({0, 2, largura, 14});
    envio.rotulo(u"tit_envio"_s, {2, 3, 60, 5}, u"ENVIO"_s, negrito, 0);
    envio.rotulo(u"rot_env"_s, {2, 9, 14, 5}, u"Data"_s, normal, 1);
    env_ = &envio.rotulo(u"env"_s, {16, 9, 30, 5}, {}, negrito, 2);
    envio.rotulo(u"rot_res"_s, {55, 9, 22, 5}, u"Responsável"_s, normal, 3);
    res_ = &envio.rotulo(u"res"_s, {77, 9, largura - 79, 5}, {}, negrito, 4);

    Banda& faixa = Relat.banda(TipoBanda::Detalhe, 14);
    faixa.rotulo(u"tit_faixa"_s, {2, 2, 60, 5}, u"Pré-impresso"_s, negrito, 0);
    faixa.rotulo(u"rot_ini"_s, {2, 8, 20, 5}, u"Iniciante:"_s, normal, 1);
    ini_ = &faixa.rotulo(u"ini"_s, {22, 8, 25, 5}, {}, negrito, 2);
    faixa.rotulo(u"rot_fin"_s, {55, 8, 22, 5}, u"Encerrante:"_s, normal, 3);
    fin_ = &faixa.rotulo(u"fin"_s, {77, 8, 25, 5}, {}, negrito, 4);
    faixa.rotulo(u"rot_tot"_s, {110, 8, 28, 5}, u"Total enviado:"_s, normal, 5);
    tot_ = &faixa.rotulo(u"tot"_s, {138, 8, 25, 5}, {}, negrito, 6);

    assinatura(Relat.banda(TipoBanda::Detalhe, 20), u"Enviado por"_s, 0);

    // Captions and rules only: the receiver's date and name are not part of the record and have no
    // label for le() to fill.
    Banda& recepcao = Relat.banda(TipoBanda::Detalhe, 34);
    recepcao.moldura({0, 2, largura, 30});
    recepcao.rotulo(u"tit_recepcao"_s, {2, 3, 60, 5}, u"RECEPÇÃO"_s, negrito, 0);
    recepcao.rotulo(u"rot_recebido_data"_s, {2, 12, 14, 5}, u"Data"_s, normal, 1);
    recepcao.traco(16, 16, 60, 16);
    recepcao.rotulo(u"rot_recebido_por"_s, {2, 23, 22, 5}, u"Rebido por"_s, normal, 2);
    recepcao.traco(24, 27, largura - 2, 27);
}

void Tqr_requerimento::le()
{
    // Without this reset a second run of the same layout would print nothing, as the first one
    // leaves impresso_ true.
    impresso_ = false;
    lido_ = requerimentos::le(empresa_atual(), data_, solicitante_);
    // Nothing found: the labels keep their earlier texts, but proximo returns false and no sheet
    // shows them.
    if (!lido_) return;
    const requerimentos::Requerimento& r = *lido_;
    dat_->define(r.data.toString(u"dd/MM/yyyy"_s));
    sol_->define(codigo_e_nome(r.solicitante));
    qtd_->define(QString::number(r.quantidade));
    // A request without a valid sending date prints a blank here, whereas the numbers below print
    // 0 when they are zero.
    env_->define(r.envio.isValid() ? r.envio.toString(u"dd/MM/yyyy"_s) : QString());
    res_->define(codigo_e_nome(r.responsavel));
    ini_->define(QString::number(r.iniciante));
    fin_->define(QString::number(r.encerrante));
    tot_->define(QString::number(r.total));
}

TParametrosRequerimento::TParametrosRequerimento(QWidget* dono)
    : TRecParametros(u"qr_requerimento"_s, u"Requerimento de Pre-Impresso"_s, dono)
{
    dat = linhas_do_filtro().campo<TDataEdit>({.nome = u"dat"_s, .rotulo = u"Data:"_s, .tag = 1, .largura_fixa = 90});
    sol = linhas_do_filtro().codigo({.nome = u"sol"_s, .largura = requerimentos::largura_funcionario},
                                    {.rotulo = u"Solicitante:"_s});
    obrigatorio(dat);
    // sol is a composite control, so the requirement goes on its inner field, the same one
    // cria_layout() reads.
    obrigatorio(sol->campo());
}

std::unique_ptr<TLayoutRelatorio> TParametrosRequerimento::cria_layout()
{
    // Date and code are copied into the layout, which does not refer back to this form; the
    // request itself is read when the run starts.
    return std::make_unique<Tqr_requerimento>(dat->data(), sol->campo()->text());
}
