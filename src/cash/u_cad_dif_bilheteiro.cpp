/*
 * Keeps the cash differences of one day by clerk, with the day's list under the entry fields. The
 * base form works on the record; this class gives it the table, the key and the bound columns. The
 * day comes from the opener and is held in data_, which the key, the clerk lookup and the list all
 * read. Leaving the clerk field confirms the key, and a double click on the list goes down the
 * same path.
 */
#include "cash/u_cad_dif_bilheteiro.h"
#include "cash/dif_bilheteiro.h"
#include "common/fields/tcurrencyedit.h"
#include "common/fields/tdataedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/linhas_de_campos.h"
#include "common/forms/protegido.h"
#include "common/session.h"
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Shared by the field and the list, so that both show a negative difference in brackets.
const QString mascara_do_valor = u",0.00;(,0.00)"_s;
}

Tcad_dif_bilheteiro::Tcad_dif_bilheteiro(QWidget* parent, const QDate& data)
    : TFormCadastro(u"cad_dif_bilheteiro"_s, u"Diferença de Caixa Apurada por Bilheteiro"_s, parent), data_(data)
{
    auto* layout = new QVBoxLayout(corpo());
    LinhasDeCampos linhas(corpo(), &campos());
    LinhasDeCampos id = linhas.grupo(u" Identificação "_s, {.nome = u"identificacao"_s, .na_coluna = 0});

    dat = id.campo<TDataEdit>({.nome = u"dat"_s, .rotulo = u"Data:"_s, .tag = 1, .largura_fixa = 100});
    // The day is part of the key and belongs to the opener, so it is shown but takes neither
    // typing nor focus.
    dat->setReadOnly(true);
    dat->setFocusPolicy(Qt::NoFocus);
    bil = id.codigo({.nome = u"bil"_s, .largura = dif_bilheteiro::largura_matricula,
                     .procura = [this](const QString& matricula) {
                         // Reads data_ at each lookup, and so searches the same day that chave()
                         // puts in the key.
                         return dif_bilheteiro::bilheteiro(Session::current().cod_empresa, data_, matricula);
                     },
                     .mensagem = u"Matrícula não encontrada"_s, .nome_descricao = u"des_bil"_s},
                    {.rotulo = u"Bilheteiro:"_s, .colunas = 3, .numa_celula = true});
    vlr = id.campo<TCurrencyEdit>({.nome = u"vlr"_s, .rotulo = u"Valor:"_s, .mascara = mascara_do_valor, .largura_fixa = 120},
                                  {.coluna = u"DB_VLR"_s});
    obs = id.campo<QLineEdit>({.nome = u"obs"_s, .rotulo = u"Observação:"_s, .caracteres = 60, .colunas = 3},
                              {.coluna = u"DB_OBS"_s});
    id.grade()->setColumnStretch(3, 1);

    consulta_ = new QTableView(corpo());
    consulta_->setObjectName(u"DBGrid1"_s);
    consulta_->setFocusPolicy(Qt::ClickFocus);
    consulta_->setMinimumHeight(220);
    ModeloConsulta::prepara(consulta_);
    const auto valor = [](const QSqlRecord& r) {
        return TCurrencyEdit::formata(Money::fromVariant(r.value(u"DB_VLR"_s)), mascara_do_valor);
    };
    quadro_ = new ModeloConsulta({{u"DB_BIL"_s, u"REGISTRO"_s, 80},
                                  {u"FP_NOM"_s, u"NOME"_s, 260},
                                  {u"DB_VLR"_s, u"VALOR"_s, 100, Qt::AlignRight | Qt::AlignVCenter, valor},
                                  {u"DB_OBS"_s, u"OBSERVAÇÃO"_s, 240}},
                                 this);
    quadro_->mostra_em(consulta_);
    layout->addWidget(consulta_, 1);
    connect(consulta_, &QTableView::doubleClicked, this, &Tcad_dif_bilheteiro::escolhe_linha);

    define_tabela(dif_bilheteiro::tabela);
    connect(bil->campo(), &TCampo::saida, this, &TFormCadastro::chave_confirmada);
    define_campo_chave(bil->campo());
    define_ultimo_campo(obs);
    dat->setData(data_);
    resize(720, 480);
}

vinculo::Valores Tcad_dif_bilheteiro::chave() const
{
    // The day is taken from data_ and not from the field, which a clearing empties until
    // limpa_extra() fills it again.
    return {{u"DB_EMP"_s, Session::current().cod_empresa},
            {u"DB_DAT"_s, data_},
            {u"DB_BIL"_s, bil->campo()->text().trimmed()}};
}

void Tcad_dif_bilheteiro::ativado() { lista(); }

// The clearing empties every field of the body: the day stays the opener's.
void Tcad_dif_bilheteiro::limpa_extra()
{
    dat->setData(data_);
    lista();
}

void Tcad_dif_bilheteiro::lista()
{
    // Emptied before anything can return or fail, so that no line of an earlier reading stays in
    // view.
    quadro_->clear();
    if (!data_.isValid()) return;
    protegido([&] {
        const db::Listagem listagem = dif_bilheteiro::consulta_do_dia(Session::current().cod_empresa, data_);
        quadro_->abre(listagem, listagem.ordem_do_titulo(u"REGISTRO"_s));
    });
}

void Tcad_dif_bilheteiro::escolhe_linha(const QModelIndex& indice)
{
    if (!indice.isValid()) return;
    // Setting the text does not count as leaving the field, so the exit is run by hand: that is
    // what confirms the key. The code has to be in place first.
    bil->campo()->setText(quadro_->texto_do_campo(indice.row(), u"DB_BIL"_s).trimmed());
    bil->campo()->executaSaida();
}
