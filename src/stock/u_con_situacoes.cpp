/*
 * Shows ticket books with figures worked out from each record, and a second grid with the sales of
 * one book. The base form supplies the filter, which listagem_descrita and con1Click both read
 * afresh. A click on a book loads the second grid even while it is hidden; the check box merely
 * shows or hides it, so ticking it reveals what the last click loaded.
 */
#include "stock/u_con_situacoes.h"
#include "common/forms/modelo_consulta.h"
#include "common/forms/protegido.h"
#include "common/session.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace situacao_taloes;

namespace {

// The query must supply both B_PAS and B_QTD, since the sold, cancelled, balance and percentage
// columns are all computed from this pair. A null quantity reads as 0.
Figuras figuras_da_linha(const QSqlRecord& r)
{
    return figuras(r.value(u"B_PAS"_s).toString(), r.value(u"B_QTD"_s).toInt());
}
}  // namespace

Tcon_situacoes::Tcon_situacoes(QWidget* parent)
    : TFormSituacaoTaloes(u"con_situacoes"_s, u"Consulta Situação dos Talões de Passagem"_s, u"B"_s, u"C"_s, parent)
{
    detalhes = new QCheckBox(u"Mostrar Detalhes"_s, this);
    detalhes->setObjectName(u"detalhes"_s);
    adiciona_filtro({}, {detalhes});

    // The last four columns name the same field, B_PAS, and differ in the function that turns the
    // record into text.
    define_colunas({{u"B_FUN"_s, u"PORTADOR"_s, 75},
                    {u"B_MOV"_s, u"DESDE"_s, 80},
                    {u"B_INI"_s, u"INICIANTE"_s, 80, alinhado_a_direita},
                    {u"B_FIN"_s, u"ENCERRANTE"_s, 95, alinhado_a_direita},
                    {u"B_QTD"_s, u"QUANT"_s, 55, alinhado_a_direita},
                    {u"B_PAS"_s, u"VENDIDO"_s, 70, alinhado_ao_centro,
                     [](const QSqlRecord& r) { return texto_contagem(figuras_da_linha(r).vendidos); }},
                    {u"B_PAS"_s, u"CANCELADO"_s, 90, alinhado_ao_centro,
                     [](const QSqlRecord& r) { return texto_contagem(figuras_da_linha(r).cancelados); }},
                    {u"B_PAS"_s, u"SALDO"_s, 55, alinhado_ao_centro,
                     [](const QSqlRecord& r) { return texto_contagem(figuras_da_linha(r).saldo); }},
                    {u"B_PAS"_s, u"% de VENDA"_s, 80, alinhado_ao_centro,
                     [](const QSqlRecord& r) { return texto_percentual(figuras_da_linha(r)); }}});
    define_campo_codigo(u"B_FUN"_s);

    titulo_detalhe = new QLabel(u"  Passagens Vendidas"_s, this);
    titulo_detalhe->setObjectName(u"titulo_detalhe"_s);
    con2 = new QTableView(this);
    con2->setObjectName(u"con2"_s);
    ModeloConsulta::prepara(con2);
    modelo_detalhe = new ModeloConsulta(
        {{u"T_DAT"_s, u"DATA"_s, 80},
         {u"T_LIN"_s, u"LINHA"_s, 50},
         {u"L_DES"_s, u"DESCRIÇÃO"_s, 200},
         {u"T_HOR"_s, u"HORA"_s, 50},
         {u"T_SEN"_s, u"SENT"_s, 40},
         {u"T_INI"_s, u"INICIANTE"_s, 80, alinhado_a_direita},
         {u"T_ENC"_s, u"ENCERRANTE"_s, 95, alinhado_a_direita},
         {u"T_INI"_s, u"QUANT"_s, 55, alinhado_a_direita,
          [](const QSqlRecord& r) {
              // Both ends belong to the range: T_INI 101 and T_ENC 150 give 150 - 101 + 1 = 50
              // tickets.
              return QString::number(r.value(u"T_ENC"_s).toInt() - r.value(u"T_INI"_s).toInt() + 1);
          }}},
        this);
    modelo_detalhe->mostra_em(con2);
    // Below the books, above the buttons.
    auto* corpo = static_cast<QVBoxLayout*>(layout());
    // The title takes the place right after the grid of books and the detail grid the one after
    // that, so the title has to be inserted first.
    const int abaixo_da_grade = corpo->indexOf(consulta()) + 1;
    corpo->insertWidget(abaixo_da_grade, titulo_detalhe);
    corpo->insertWidget(abaixo_da_grade + 1, con2, 1);
    // Hidden to agree with the check box, which starts unticked.
    titulo_detalhe->setVisible(false);
    con2->setVisible(false);

    // clicked answers the user and not setChecked, so code that ticks the box must call
    // detalhesClick itself.
    connect(detalhes, &QCheckBox::clicked, this, &Tcon_situacoes::detalhesClick);
    connect(consulta(), &QTableView::clicked, this, &Tcon_situacoes::con1Click);
    resize(760, 520);
}

std::optional<db::Listagem> Tcon_situacoes::listagem_descrita() const
{
    const auto f = filtro();
    if (!f) return std::nullopt;
    return situacoes(*f);
}

void Tcon_situacoes::detalhesClick()
{
    titulo_detalhe->setVisible(detalhes->isChecked());
    con2->setVisible(detalhes->isChecked());
}

void Tcon_situacoes::con1Click()
{
    const QString codigo = texto_selecionado(u"B_FUN"_s).trimmed();
    const auto f = filtro();
    if (codigo.isEmpty() || !f) return;
    // Company, series and holder come from the filter as it stands now; the code and the number
    // range come from the row.
    const Talao talao{f->empresa, f->serie, f->portador, codigo, texto_selecionado(u"B_INI"_s).toInt(),
                      texto_selecionado(u"B_FIN"_s).toInt()};
    protegido([&] { modelo_detalhe->abre(passagens_vendidas(talao), {u"T_DAT"_s, u"T_INI"_s}); });
}
