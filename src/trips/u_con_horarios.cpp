#include "trips/u_con_horarios.h"
#include "common/db/db_error.h"
#include "common/fields/tdataedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/campo_codigo.h"
#include "common/forms/protegido.h"
#include "common/session.h"
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSqlRecord>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
QString empresa() { return Session::current().cod_empresa; }
}

Tcon_horarios::Tcon_horarios(QWidget* parent, const QDate& data)
    : TFormConsulta(u"con_horarios"_s, u"Quadro de Horários (Escala)"_s, parent)
{
    auto* filtros = new QGridLayout;
    dat = new TDataEdit(this);
    dat->setObjectName(u"dat"_s);
    dat->setTag(1);  // an empty date lists nothing
    dat->setFixedWidth(90);
    des_dat = new QLabel(this);
    des_dat->setObjectName(u"des_dat"_s);
    des_dat->setFrameShape(QFrame::Panel);
    des_dat->setFrameShadow(QFrame::Sunken);
    des_dat->setMinimumWidth(90);
    filtros->addWidget(new QLabel(u"Data:"_s, this), 0, 0);
    auto* linha_data = new QHBoxLayout;
    linha_data->addWidget(dat);
    linha_data->addWidget(des_dat);
    linha_data->addStretch();
    filtros->addLayout(linha_data, 0, 1);

    lin = new CampoCodigo({.nome = u"lin"_s, .largura = 3,
                           .procura = [](const QString& c) { return horarios::descricao_da_linha(empresa(), c); },
                           .mensagem = u"Linha não encontrada"_s, .nome_descricao = u"des_lin"_s,
                           .consulta = u"con_linhas"_s, .coisas = u"Linhas"_s, .letra = u"D"_s},
                          this);
    filtros->addWidget(new QLabel(u"Linha:"_s, this), 1, 0);
    auto* linha_codigo = new QHBoxLayout;
    linha_codigo->addWidget(lin->campo());
    linha_codigo->addWidget(lin->botao());
    linha_codigo->addWidget(lin->descricao(), 1);
    filtros->addLayout(linha_codigo, 1, 1);

    tipo1 = new QRadioButton(u"Normal"_s, this);
    tipo1->setObjectName(u"tipo1"_s);
    tipo1->setChecked(true);
    tipo2 = new QRadioButton(u"Extra"_s, this);
    tipo2->setObjectName(u"tipo2"_s);
    sen = new QComboBox(this);
    sen->setObjectName(u"sen"_s);
    sen->addItems({u"<ambos>"_s, u"Ida"_s, u"Volta"_s});
    auto* linha_tipo = new QHBoxLayout;
    linha_tipo->addWidget(tipo1);
    linha_tipo->addWidget(tipo2);
    linha_tipo->addSpacing(20);
    linha_tipo->addWidget(new QLabel(u"Sentido:"_s, this));
    linha_tipo->addWidget(sen);
    linha_tipo->addStretch();
    filtros->addLayout(linha_tipo, 2, 1);
    filtros->setColumnStretch(1, 1);
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, filtros);

    const auto nome_do_motorista = [this](const QSqlRecord& r) {
        return nomes_.nome(empresa(), r.value(u"H_MOT"_s).toString().trimmed());
    };
    using horarios::Ordem;
    define_colunas({{u"H_TIP"_s, u"TIPO"_s, horarios::ordem(Ordem::Horario), 45},
                    {u"H_LIN"_s, u"LINHA"_s, horarios::ordem(Ordem::Horario), 55},
                    {u"H_SEN"_s, u"SEN"_s, horarios::ordem(Ordem::Horario), 40},
                    {u"H_HOR"_s, u"HORÁRIO"_s, horarios::ordem(Ordem::Horario), 70},
                    {u"H_CAR"_s, u"VEÍCULO"_s, horarios::ordem(Ordem::Veiculo), 80},
                    {u"H_MOT"_s, u"MOTORISTA"_s, horarios::ordem(Ordem::Motorista), 80},
                    {u"H_MOT"_s, u"NOME"_s, horarios::ordem(Ordem::Motorista), 230, Qt::AlignLeft | Qt::AlignVCenter,
                     nome_do_motorista}});
    define_campo_codigo(u"H_HOR"_s);

    const auto mostra_tipo_do_dia = [this] {
        protegido([&] { des_dat->setText(horarios::tipo_do_dia(dat->data())); });
    };
    connect(dat, &TCampo::saida, this, [this, mostra_tipo_do_dia] {
        mostra_tipo_do_dia();
        relista();
    });
    // After the code's own check, which clears an unknown line: then every line is listed.
    connect(lin->campo(), &TCampo::saida, this, &Tcon_horarios::relista);
    for (QRadioButton* r : {tipo1, tipo2}) connect(r, &QRadioButton::clicked, this, &Tcon_horarios::relista);
    connect(sen, &QComboBox::activated, this, &Tcon_horarios::relista);
    resize(720, 480);
    // The first listing (on showing) takes the date.
    if (data.isValid()) {
        dat->setData(data);
        mostra_tipo_do_dia();
    }
}

void Tcon_horarios::showEvent(QShowEvent* event)
{
    TFormConsulta::showEvent(event);
    dat->setFocus();
}

void Tcon_horarios::relista() { ordena(std::max(coluna_ordenada(), 0)); }

horarios::Filtro Tcon_horarios::filtro() const
{
    horarios::Filtro f{empresa(), dat->data(), tipo1->isChecked() ? horarios::normal : horarios::extra, {}, {}};
    if (!lin->campo()->vazio()) f.linha = lin->campo()->text();
    // "Ida" and "Volta" by their first letter; "<ambos>" does not filter.
    if (sen->currentIndex() > 0) f.sentido = sen->currentText().left(1);
    return f;
}

QString Tcon_horarios::listagem() const { return horarios::listagem(filtro()); }

QVariantList Tcon_horarios::parametros() const { return horarios::parametros(filtro()); }
