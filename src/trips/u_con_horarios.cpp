/*
 * Builds a query form for the departures of one date and turns its filters into the query behind
 * the grid. The constructor lays out the filters, the columns and the connections; from then on, a
 * filter that is left or changed makes the base form list again, and listagem_descrita() describes
 * the query from what the widgets hold at that moment. No filter value is copied into a member, so
 * the widgets themselves are the state.
 */
#include "trips/u_con_horarios.h"
#include "common/fields/tdataedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/campo_codigo.h"
#include "common/forms/protegido.h"
#include "common/session.h"
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

Tcon_horarios::Tcon_horarios(QWidget* parent, const QDate& data)
    : TFormConsulta(u"con_horarios"_s, u"Quadro de Horários (Escala)"_s, parent)
{
    dat = new TDataEdit(this);
    dat->setObjectName(u"dat"_s);
    dat->setTag(1);  // an empty date lists nothing
    dat->setFixedWidth(90);
    des_dat = new QLabel(this);
    des_dat->setObjectName(u"des_dat"_s);
    des_dat->setFrameShape(QFrame::Panel);
    des_dat->setFrameShadow(QFrame::Sunken);
    des_dat->setMinimumWidth(90);
    adiciona_filtro(u"Data:"_s, {dat, des_dat});

    lin = new CampoCodigo({.nome = u"lin"_s, .largura = 3,
                           .procura = [](const QString& c) { return horarios::descricao_da_linha(empresa_atual(), c); },
                           .mensagem = u"Linha não encontrada"_s, .nome_descricao = u"des_lin"_s,
                           .consulta = u"con_linhas"_s, .coisas = u"Linhas"_s, .letra = u"D"_s},
                          this);
    lin->descricao()->setMinimumWidth(300);
    adiciona_filtro(u"Linha:"_s, {lin->campo(), lin->botao(), lin->descricao()});

    // The two buttons share a parent and so exclude each other: listagem_descrita() needs to test
    // just one of them.
    tipo1 = new QRadioButton(u"Normal"_s, this);
    tipo1->setObjectName(u"tipo1"_s);
    tipo1->setChecked(true);
    tipo2 = new QRadioButton(u"Extra"_s, this);
    tipo2->setObjectName(u"tipo2"_s);
    sen = new QComboBox(this);
    sen->setObjectName(u"sen"_s);
    sen->addItems({u"<ambos>"_s, u"Ida"_s, u"Volta"_s});
    adiciona_filtro({}, {tipo1, tipo2, new QLabel(u"Sentido:"_s, this), sen});

    define_colunas({{u"H_TIP"_s, u"TIPO"_s, 45},
                    {u"H_LIN"_s, u"LINHA"_s, 55},
                    {u"H_SEN"_s, u"SEN"_s, 40},
                    {u"H_HOR"_s, u"HORÁRIO"_s, 70},
                    {u"H_CAR"_s, u"VEÍCULO"_s, 80},
                    {u"H_MOT"_s, u"MOTORISTA"_s, 80},
                    {u"F_NOM"_s, u"NOME"_s, 230}});
    define_campo_codigo(u"H_HOR"_s);

    const auto mostra_tipo_do_dia = [this] {
        protegido([&] { des_dat->setText(horarios::tipo_do_dia(dat->data())); });
    };
    connect(dat, &TCampo::saida, this, mostra_tipo_do_dia);
    // After the code's own check, which clears an unknown line: then every line is listed.
    for (QWidget* filtro : QList<QWidget*>{dat, lin->campo(), tipo1, tipo2, sen}) relista_apos(filtro);
    resize(720, 480);
    // The first listing (on showing) takes the date.
    if (data.isValid()) {
        // The day type otherwise follows the field's exit signal, so it is filled by hand for a
        // date set from code.
        dat->setData(data);
        mostra_tipo_do_dia();
    }
}

void Tcon_horarios::showEvent(QShowEvent* event)
{
    // The base class handles the showing first, so the cursor ends on the date whatever the base
    // does with the focus.
    TFormConsulta::showEvent(event);
    dat->setFocus();
}

std::optional<db::Listagem> Tcon_horarios::listagem_descrita() const
{
    horarios::Filtro f{empresa_atual(), dat->data(), tipo1->isChecked() ? horarios::normal : horarios::extra, {}, {}};
    if (!lin->campo()->vazio()) f.linha = lin->campo()->text();
    // "Ida" and "Volta" by their first letter; "<ambos>" does not filter.
    if (sen->currentIndex() > 0) f.sentido = sen->currentText().left(1);
    return horarios::consulta_do_dia(f);
}
