/*
 * Lays out the delivery receipt of a transfer and finds stored receipts for reprinting. The layout
 * takes ready-made contents: its heading and summary texts are set once in the constructor, while
 * the four book cells are refilled for each detail row. For a reprint, prepara() looks the receipt
 * up and keeps it, and cria_layout() passes it to recibo_gravado(), which adds the company's names
 * and builds the layout.
 */
#include "stock/u_qr_recibo.h"
#include "common/db/db_error.h"
#include "common/fields/tdataedit.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/message_service.h"
#include "common/session.h"

using namespace Qt::StringLiterals;
using namespace relatorio;

namespace {
constexpr double largura_recibo = 190;
// 47.5 mm: the columns start at 0, 47.5, 95 and 142.5. Their labels are 2 mm narrower, which keeps
// neighbouring texts apart.
constexpr double coluna_de_talao = largura_recibo / 4;

}  // namespace

// The parameter has been moved from by the time the body runs, so the labels must read c_ and not
// conteudo.
Tqr_recibo::Tqr_recibo(transferencias::ConteudoRecibo conteudo)
    : TLayoutRelatorio(u"RECIBO DE ENTREGA DE TALÕES"_s), c_(std::move(conteudo))
{
    // The labels whose text the CSV heading repeats, a line each, in this order.
    const auto exportado = [](Rotulo& r) { r.no_cabecalho_exportado = true; };
    const Estilo fixo = estilo(8, Alinhamento::Esquerda, true);
    const Estilo valor = estilo(9);

    Banda& titulo = Relat.banda(TipoBanda::Titulo, 92);
    exportado(titulo.rotulo(u"empresa"_s, {0, 0, largura_recibo, 6}, c_.empresa, estilo(12, Alinhamento::Centro, true)));
    exportado(titulo.rotulo(u"titulo"_s, {0, 7, largura_recibo, 6}, u"RECIBO DE ENTREGA DE TALÕES"_s,
                            estilo(11, Alinhamento::Centro, true)));
    exportado(titulo.rotulo(u"num"_s, {130, 15, 60, 5}, c_.num, estilo(10, Alinhamento::Direita, true)));
    exportado(titulo.rotulo(u"dat"_s, {0, 15, 80, 5}, c_.dat, valor));

    // Sender and receiver, one framed block each.
    const auto bloco = [&](double y, const QString& legenda) {
        // Captions sit at offsets from y, but the values below have absolute heights that must
        // match. For y = 23 the captions fall at 30, 36 and 41.5, the heights of rem1, rem5 and
        // rem4; moving a block means moving its values too.
        titulo.moldura({0, y, largura_recibo, 24});
        titulo.rotulo(u"lb_"_s + legenda.left(3), {2, y + 1, 60, 5}, legenda, estilo(9, Alinhamento::Esquerda, true));
        titulo.rotulo({}, {2, y + 7, 22, 5}, u"SETOR:"_s, fixo);
        titulo.rotulo({}, {2, y + 13, 30, 5}, u"RESPONSÁVEL:"_s, fixo);
        titulo.rotulo({}, {2, y + 18.5, 22, 5}, u"NOME:"_s, fixo);
    };
    bloco(23, u"REMETENTE"_s);
    exportado(titulo.rotulo(u"rem1"_s, {26, 30, 40, 5}, c_.rem1, valor));
    exportado(titulo.rotulo(u"rem2"_s, {68, 30, 20, 5}, c_.rem2, valor));
    exportado(titulo.rotulo(u"rem3"_s, {90, 30, 98, 5}, c_.rem3, valor));
    exportado(titulo.rotulo(u"rem5"_s, {34, 36, 40, 5}, c_.rem5, valor));
    exportado(titulo.rotulo(u"rem4"_s, {26, 41.5, 160, 5}, c_.rem4, valor));
    bloco(49, u"DESTINATÁRIO"_s);
    exportado(titulo.rotulo(u"des1"_s, {26, 56, 50, 5}, c_.des1, valor));
    exportado(titulo.rotulo(u"des2"_s, {78, 56, 70, 5}, c_.des2, valor));
    exportado(titulo.rotulo(u"des3"_s, {150, 56, 40, 5}, c_.des3, valor));
    exportado(titulo.rotulo(u"des5"_s, {34, 62, 40, 5}, c_.des5, valor));
    exportado(titulo.rotulo(u"des4"_s, {26, 67.5, 160, 5}, c_.des4, valor));
    titulo.rotulo(u"declaro1"_s, {0, 76, largura_recibo, 5},
                  u"Declaro haver recebido nesta data os TALÕES DE PASSAGEIROS abaixo relacionados, assumindo total"_s, valor);
    titulo.rotulo(u"declaro2"_s, {0, 81, largura_recibo, 5}, u"responsabilidade quanto a sua guarda e utilização."_s, valor);

    // The books: four columns, a row of the detail per line of the first column.
    Banda& colunas = Relat.banda(TipoBanda::CabecalhoColunas, 7);
    for (int i = 0; i < 4; ++i)
        colunas.rotulo(u"lb_taloes%1"_s.arg(i + 1), {i * coluna_de_talao, 1, coluna_de_talao - 2, 5}, u"TALÕES"_s,
                       estilo(9, Alinhamento::Centro, true), i);
    colunas.traco(0, 6.5, largura_recibo, 6.5);
    Banda& detalhe = Relat.banda(TipoBanda::Detalhe, 5);
    // The pointers are kept for the whole print, so they rely on the band holding its labels at
    // fixed addresses.
    Rotulo* celulas[4];
    for (int i = 0; i < 4; ++i)
        celulas[i] = &detalhe.rotulo(u"t%1"_s.arg(i + 1), {i * coluna_de_talao, 0, coluna_de_talao - 2, 5}, {},
                                     estilo(9, Alinhamento::Centro), i);
    // Capturing the array by copy copies the four pointers, so the lambda outlives the local
    // array. With six books the columns hold 1 and 5, 2 and 6, 3, and 4: the second row prints 5
    // and 6, and value() gives an empty text for the two columns that have ended.
    detalhe.antes_de_imprimir = [this, celulas] {
        for (int i = 0; i < 4; ++i) celulas[i]->define(c_.colunas[i].value(Relat.linha()));
        return true;
    };
    // Dealing the books out in turn makes the first column the longest, so its size covers the
    // other three.
    Relat.percorre([this] { return linhas(); });

    Banda& sumario = Relat.banda(TipoBanda::Sumario, 40);
    sumario.traco(0, 1, largura_recibo, 1);
    sumario.rotulo({}, {0, 4, 25, 5}, u"RESSALVA:"_s, fixo);
    exportado(sumario.rotulo(u"ressalva"_s, {26, 4, 164, 5}, c_.ressalva, valor));
    sumario.rotulo({}, {0, 12, 40, 5}, u"TALÃO DEVOLVIDO:"_s, fixo);
    sumario.traco(40, 16, largura_recibo, 16);
    sumario.traco(110, 33, largura_recibo, 33);
}

std::unique_ptr<Tqr_recibo> recibo_gravado(const transferencias::Recibo& recibo)
{
    // The person in charge of the stock is looked up by the receipt's own company, while the
    // company name comes from the session.
    const QString estoque = transferencias::responsavel_do_estoque(recibo.empresa);
    return std::make_unique<Tqr_recibo>(transferencias::conteudo(recibo, Session::current().nome_empresa, estoque));
}

Trec_recibo::Trec_recibo(QWidget* dono) : TRecParametros(u"qr_recibo"_s, u"Recibo de Entrega de Talões"_s, dono)
{
    ser = new TTextEdit;
    ser->setObjectName(u"ser"_s);
    ser->setMaxLength(2);
    doc = new TIntEdit;
    doc->setObjectName(u"doc"_s);
    dat = new TDataEdit;
    dat->setObjectName(u"dat"_s);
    dat->setTag(1);  // optional: any day
    adiciona_campo(u"Série do Talão:"_s, ser);
    adiciona_campo(u"Documento:"_s, doc);
    adiciona_campo(u"Data:"_s, dat);
    // Only series and number are required; prepara() passes the date on even when it is empty.
    obrigatorio(ser);
    obrigatorio(doc);
}

bool Trec_recibo::prepara()
{
    // Each search replaces the receipt kept before, so a failed one leaves recibo_ empty and
    // returns false after the message.
    recibo_ = transferencias::le_recibo(empresa_atual(), ser->text().trimmed(), doc->Value(), dat->data());
    if (recibo_) return true;
    mostra_mensagem(u"Recibo não encontrado"_s);
    return false;
}

// Dereferences recibo_ without a test: call it only after prepara() has returned true.
std::unique_ptr<TLayoutRelatorio> Trec_recibo::cria_layout() { return recibo_gravado(*recibo_); }
