/*
 * Builds the timetable form and drives it from key to record. The header fields (date, line,
 * direction, kind) choose which departures the grid lists, and the time completes the key of the
 * one departure shown in the body. Leaving a header field or clicking a kind ends in
 * sentido_confirmado(), which checks the direction and hands over to lista(); leaving the time
 * goes to the base form's chave_confirmada(). The base form works through the overrides here,
 * which supply the key, read and check the body, write changes and prepare the next entry.
 * chave_digitada() is the one place where the key is put together from the fields.
 */
#include "trips/u_cad_horarios.h"
#include "common/db/db_error.h"
#include "common/fields/tdataedit.h"
#include "common/forms/controles_de_processo.h"
#include "common/fields/thoraedit.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/campo_codigo.h"
#include "common/forms/formularios.h"
#include "common/forms/protegido.h"
#include "common/message_service.h"
#include "common/session.h"
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A code field with its look-up button and description, in one row of a grid layout.
void poe_codigo(QGridLayout* grade, int linha, const QString& legenda, CampoCodigo* codigo, QWidget* pai)
{
    // The button is optional in a CampoCodigo, so the row is also laid out without one. The
    // description takes the spare width.
    grade->addWidget(new QLabel(legenda, pai), linha, 0);
    auto* l = new QHBoxLayout;
    l->addWidget(codigo->campo());
    if (codigo->botao()) l->addWidget(codigo->botao());
    l->addWidget(codigo->descricao(), 1);
    grade->addLayout(l, linha, 1);
}
}  // namespace

Tcad_horarios::Tcad_horarios(QWidget* parent) : TFormCadastro(u"cad_horarios"_s, u"Quadro de Horários (Escala)"_s, parent)
{
    // What identifies the day's grid, the grid and the time live above the body: the clearing
    // after a write keeps them (as the rule of this form says), and clears only the body.
    auto* cabecalho = new QWidget(this);
    cabecalho->setObjectName(u"cabecalho"_s);
    // The cast is unchecked: the base constructor must already have installed a QVBoxLayout, or
    // the calls below act on the wrong type.
    auto* forma = static_cast<QVBoxLayout*>(layout());
    forma->insertWidget(0, cabecalho, 1);
    // With the header at stretch 1 and the body at 0, extra height goes to the grid and not to the
    // body.
    forma->setStretchFactor(corpo(), 0);
    auto* gc = new QGridLayout(cabecalho);
    gc->setContentsMargins(0, 0, 0, 0);

    // Fields are created in the order Enter walks through them.
    dat = new TDataEdit(cabecalho);
    dat->setObjectName(u"dat"_s);
    dat->setFixedWidth(90);
    des_dat = painel(u"des_dat"_s, cabecalho, 90);
    gc->addWidget(new QLabel(u"Data:"_s, cabecalho), 0, 0);
    auto* linha_data = new QHBoxLayout;
    linha_data->addWidget(dat);
    linha_data->addWidget(des_dat);
    linha_data->addStretch();
    gc->addLayout(linha_data, 0, 1);

    // The company is read inside the look-up, at each check, so the field follows the session and
    // not the company of the moment the form was built.
    lin = new CampoCodigo({.nome = u"lin"_s, .largura = 3,
                           .procura = [](const QString& c) { return horarios::descricao_da_linha(empresa_atual(), c); },
                           .mensagem = u"Linha não encontrada"_s, .nome_descricao = u"des_lin"_s,
                           .consulta = u"con_linhas"_s, .coisas = u"Linhas"_s, .letra = u"C"_s},
                          cabecalho);
    poe_codigo(gc, 1, u"Linha:"_s, lin, cabecalho);

    sen = new TIntEdit(cabecalho);
    sen->setObjectName(u"sen"_s);
    sen->setMaxLength(1);
    sen->setFixedWidth(30);
    gc->addWidget(new QLabel(u"Sentido:"_s, cabecalho), 2, 0);
    auto* linha_sentido = new QHBoxLayout;
    linha_sentido->addWidget(sen);
    auto* dica = painel(u"dica_sen"_s, cabecalho);
    dica->setText(u"1 - Ida       2 - Volta"_s);
    linha_sentido->addWidget(dica);
    linha_sentido->addStretch();
    gc->addLayout(linha_sentido, 2, 1);

    auto* tipo = new QGroupBox(u"Tipo de Horário:"_s, cabecalho);
    tipo->setObjectName(u"tipo"_s);
    auto* lt = new QHBoxLayout(tipo);
    tipo1 = new QRadioButton(u"Normal"_s, tipo);
    tipo1->setObjectName(u"tipo1"_s);
    tipo1->setChecked(true);
    tipo2 = new QRadioButton(u"Extra"_s, tipo);
    tipo2->setObjectName(u"tipo2"_s);
    lt->addWidget(tipo1);
    lt->addWidget(tipo2);
    lt->addStretch();
    // Spans rows 0 to 2, beside the date, the line and the direction.
    gc->addWidget(tipo, 0, 2, 3, 1);

    consulta = new QTableView(cabecalho);
    consulta->setObjectName(u"consulta"_s);
    // Reached with the mouse: Enter on the fields above goes on to the time.
    consulta->setFocusPolicy(Qt::ClickFocus);
    consulta->setMinimumHeight(220);
    ModeloConsulta::prepara(consulta);
    const auto nome_do_tipo = [](const QSqlRecord& r) { return horarios::nome_do_tipo(r.value(u"H_TIP"_s).toString()); };
    // lista() empties `nomes_` before each listing, so names found for an earlier one are not
    // carried over. The code is trimmed so that padding does not enter the look-up.
    const auto nome_do_motorista = [this](const QSqlRecord& r) {
        return nomes_.nome(empresa_atual(), r.value(u"H_MOT"_s).toString().trimmed());
    };
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    // The position in this list is the column number lista() receives, and the title is what it
    // turns into an order. H_MOT appears twice, as code and as name, so the field name alone could
    // not tell those two columns apart.
    colunas_ = {{u"H_TIP"_s, u"TIPO"_s, 60, Qt::AlignLeft | Qt::AlignVCenter, nome_do_tipo},
                {u"H_HOR"_s, u"HORÁRIO"_s, 70},
                {u"H_CAR"_s, u"VEÍCULO"_s, 80},
                {u"H_MOT"_s, u"MOTORISTA"_s, 80},
                {u"H_MOT"_s, u"NOME"_s, 230, Qt::AlignLeft | Qt::AlignVCenter,
                 nome_do_motorista},
                {u"H_SE1"_s, u"Nº SERVIÇO"_s, 80, direita}};
    quadro_ = new ModeloConsulta(colunas_, this);
    quadro_->mostra_em(consulta);
    gc->addWidget(consulta, 3, 0, 1, 3);

    hor = new THoraEdit(cabecalho);
    hor->setObjectName(u"hor"_s);
    hor->setFixedWidth(60);
    gc->addWidget(new QLabel(u"Horário:"_s, cabecalho), 4, 0);
    gc->addWidget(hor, 4, 1, Qt::AlignLeft);
    gc->setColumnStretch(1, 1);
    gc->setRowStretch(3, 1);

    // The body: what a departure keeps.
    QWidget* c = corpo();
    auto* gb = new QGridLayout(c);
    gb->setContentsMargins(0, 0, 0, 0);
    car = new CampoCodigo({.nome = u"car"_s, .largura = 8, .tag = 1, .preenche = false,
                           .procura = [](const QString& v) { return horarios::placa_do_veiculo(empresa_atual(), v); },
                           .mensagem = u"Veículo não encontrado"_s, .nome_descricao = u"des_car"_s,
                           .consulta = u"con_carro"_s, .coisas = u"Veículos"_s, .letra = u"B"_s},
                          c);
    poe_codigo(gb, 0, u"Veículo:"_s, car, c);
    mot = new CampoCodigo({.nome = u"mot"_s, .largura = 6,
                           .procura = [](const QString& f) { return horarios::nome_do_funcionario(empresa_atual(), f); },
                           .mensagem = u"Funcionário não encontrado"_s, .nome_descricao = u"des_mot"_s,
                           .consulta = u"con_funcionarios"_s, .coisas = u"Funcionários"_s, .letra = u"I"_s},
                          c);
    poe_codigo(gb, 1, u"Motorista:"_s, mot, c);
    ser_uti = new TIntEdit(c);
    ser_uti->setObjectName(u"ser_uti"_s);
    ser_uti->setMaxLength(6);
    ser_uti->setFixedWidth(70);
    gb->addWidget(new QLabel(u"Serviço:"_s, c), 2, 0);
    gb->addWidget(ser_uti, 2, 1, Qt::AlignLeft);
    obs = new QLineEdit(c);
    obs->setObjectName(u"obs"_s);
    obs->setMaxLength(horarios::largura_observacao);
    obs->setMinimumWidth(320);
    gb->addWidget(new QLabel(u"Observação:"_s, c), 3, 0);
    gb->addWidget(obs, 3, 1, Qt::AlignLeft);

    auto* outros = new QVBoxLayout;
    Transferencia = new QPushButton(u"Transferência..."_s, c);
    Transferencia->setObjectName(u"Transferencia"_s);
    Importacao = new QPushButton(u"Importação..."_s, c);
    Importacao->setObjectName(u"Importacao"_s);
    Importacao->setToolTip(u"Importação de Escala de Horários"_s);
    // In a dialog an auto-default button can be pressed by Enter, which here has to walk through
    // the fields. Click focus also keeps both buttons out of the Tab order.
    for (QPushButton* b : {Transferencia, Importacao}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::ClickFocus);
        outros->addWidget(b);
    }
    outros->addStretch();
    gb->addLayout(outros, 0, 2, 4, 1);
    gb->setColumnStretch(1, 1);
    gb->setRowStretch(4, 1);  // room to spare goes to the grid, not to the fields

    // The grid is refreshed outside the guarded block, so it follows the new date even when the
    // look-up of the day's type fails.
    connect(dat, &TCampo::saida, this, [this] {
        protegido([&] { des_dat->setText(horarios::tipo_do_dia(dat->data())); });
        sentido_confirmado();
    });
    // After the code's own check (which clears an unknown line): the grid follows the field.
    connect(lin->campo(), &TCampo::saida, this, &Tcad_horarios::sentido_confirmado);
    connect(sen, &TCampo::saida, this, &Tcad_horarios::sentido_confirmado);
    // clicked comes once per user action; toggled would come from both buttons at each switch and
    // also from setChecked().
    for (QRadioButton* r : {tipo1, tipo2}) connect(r, &QRadioButton::clicked, this, &Tcad_horarios::sentido_confirmado);
    connect(consulta->horizontalHeader(), &QHeaderView::sectionClicked, this, &Tcad_horarios::lista);
    // A double-click (and Enter on a row) activates it.
    connect(consulta, &QTableView::activated, this, &Tcad_horarios::escolhe_horario);
    connect(hor, &TCampo::saida, this, &TFormCadastro::chave_confirmada);
    connect(Transferencia, &QPushButton::clicked, this, &Tcad_horarios::TransferenciaClick);
    connect(Importacao, &QPushButton::clicked, this, &Tcad_horarios::ImportacaoClick);
    define_ultimo_campo(obs);

    // Only the body is bound to columns. The key columns are not, and reach the base form through
    // chave().
    define_tabela(horarios::tabela);
    vincula(car->campo(), u"H_CAR"_s, vinculo::Tipo::Codigo);
    vincula(mot->campo(), u"H_MOT"_s, vinculo::Tipo::Codigo);
    vincula(ser_uti, u"H_SE1"_s, vinculo::Tipo::Inteiro);
    vincula(obs, u"H_OBS"_s, vinculo::Tipo::Texto);
    resize(640, 600);
}

// Built anew from the fields at each call, so it always reflects what is on screen. An empty time
// gives an empty string, whatever text the empty field holds.
horarios::Chave Tcad_horarios::chave_digitada() const
{
    return {empresa_atual(), dat->data(), tipo1->isChecked() ? horarios::normal : horarios::extra, lin->campo()->text(),
            horarios::sentido_digitado(sen->Value()), hor->vazio() ? QString() : hor->text()};
}

vinculo::Valores Tcad_horarios::chave() const { return horarios::colunas_da_chave(chave_digitada()); }

// The additional columns of a new departure are worked out from the service number, which is also
// bound to H_SE1 by itself.
vinculo::Valores Tcad_horarios::extras_inclusao() const { return horarios::extras_inclusao(ser_uti->Value()); }

void Tcad_horarios::sentido_confirmado()
{
    // The header may have changed, so the buttons go off until the time is confirmed again and a
    // key stands.
    botoes(false, false, false);
    const int sentido = sen->Value();
    // 0, a direction not yet typed, passes without a message and lista() then leaves the grid
    // empty. A 3 is refused: the field goes back to 0, the grid is emptied and the focus returns
    // to the field.
    if (sentido < 0 || sentido > 2) {
        mostra_mensagem(u"Indique o sentido da viagem corretamente"_s);
        sen->setValue(0);
        quadro_->clear();
        sen->devolveFoco();
        return;
    }
    // A change in the header puts the grid back in the order of the first column, whatever title
    // was clicked before.
    lista(0);
}

void Tcad_horarios::lista(int coluna)
{
    if (coluna < 0 || coluna >= colunas_.size()) return;
    // Remembered even when nothing is listed below, so that abre_e_relista() can repeat the same
    // order.
    ordenada_ = coluna;
    // The mark and the rows go before the query runs: with no direction, or after a failed query,
    // the grid stays empty instead of showing departures of another key.
    quadro_->define_ordenada(-1);
    quadro_->clear();
    // The grid shows one line and direction of the day.
    if (sen->Value() < 1 || sen->Value() > 2) return;
    const horarios::Filtro filtro{empresa_atual(), dat->data(), chave_digitada().tipo, lin->campo()->text(),
                                  horarios::sentido_digitado(sen->Value())};
    nomes_.limpa();
    protegido([&] {
        const db::Listagem listagem = horarios::consulta_do_dia(filtro);
        // The order is found by title: a click on column 3 asks for the order of "MOTORISTA", one
        // on column 4 for that of "NOME".
        quadro_->abre(listagem, listagem.ordem_do_titulo(colunas_[coluna].titulo));
        quadro_->define_ordenada(coluna);
        // The header paints on its viewport, so that is what must be updated for the new mark to
        // show.
        consulta->horizontalHeader()->viewport()->update();
    });
}

void Tcad_horarios::escolhe_horario(const QModelIndex& indice)
{
    if (!indice.isValid()) return;
    const QString horario = quadro_->texto_do_campo(indice.row(), u"H_HOR"_s);
    if (horario.isEmpty()) return;
    hor->setText(horario);
    hor->setFocus();
    // Setting the text is not an exit of the field. Running the exit here triggers
    // chave_confirmada(), as if the time had been typed and left.
    hor->executaSaida();
}

bool Tcad_horarios::le_registro()
{
    // Without a record there is nothing to describe, so the look-ups below are skipped.
    if (!le_vinculados()) return false;
    // The stored codes' descriptions; a code no longer registered is shown as stored.
    car->confirma();
    // The results of both checks are ignored: the record has been read even if one of its codes is
    // no longer found.
    mot->confirma();
    return true;
}

bool Tcad_horarios::valida()
{
    // A code typed but never left (a shortcut pressed in the field) is checked here.
    return car->confirma() && mot->confirma();
}

void Tcad_horarios::grava_alteracao()
{
    // Only what the user changed, where it still holds what was read: a departure deleted or
    // changed meanwhile by another workstation must not look changed.
    if (horarios::altera(chave_digitada(), campos().alterados(), campos().lidos()) == 0)
        throw db::DbError(db::mensagem_registro_alterado());
}

void Tcad_horarios::limpa_extra()
{
    // The body is clear. With a time typed, the next departure of the same line and direction
    // follows; without one, the form starts over from the date.
    if (!hor->vazio()) {
        // Cleared first, so that the key no longer names the departure just handled.
        hor->clear();
        // Only with a line still accepted is the grid listed again, now with the effect of the
        // write, and the focus put on the time.
        if (lin->confirma()) {
            sentido_confirmado();
            hor->setFocus();
        }
        return;
    }
    // The kind, normal or extra, is the one header choice left as it was.
    lin->campo()->clear();
    lin->descricao()->clear();
    sen->setValue(0);
    dat->clear();
    des_dat->clear();
    quadro_->clear();
    dat->setFocus();
}

void Tcad_horarios::showEvent(QShowEvent* event)
{
    TFormCadastro::showEvent(event);
    // After the base's handling, so that the date ends up with the focus each time the form is
    // shown.
    dat->setFocus();
}

void Tcad_horarios::reject()
{
    // Closing starts over from nothing.
    hor->clear();
    TFormCadastro::reject();
}

void Tcad_horarios::abre_e_relista(const QString& formulario)
{
    // Listed again only when abre_formulario() returns true, and in the column last chosen, unlike
    // sentido_confirmado(), which goes back to the first.
    if (abre_formulario(formulario, this)) lista(ordenada_);
}

void Tcad_horarios::TransferenciaClick() { abre_e_relista(u"dig_horarios"_s); }

void Tcad_horarios::ImportacaoClick() { abre_e_relista(u"dig_horarios2"_s); }
