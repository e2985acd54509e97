#include "trips/u_dig_horarios.h"
#include "common/forms/controles_de_processo.h"
#include "common/db/db_error.h"
#include "common/fields/tdataedit.h"
#include "common/forms/progresso_na_barra.h"
#include "common/forms/protegido.h"
#include "common/forms/teclado.h"
#include "common/message_service.h"
#include "common/session.h"
#include "trips/horarios.h"
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
QGroupBox* grupo(const QString& titulo, TDataEdit* data, QLabel* tipo_do_dia, QWidget* pai)
{
    auto* g = new QGroupBox(titulo, pai);
    auto* l = new QHBoxLayout(g);
    l->addWidget(new QLabel(u"Data:"_s, g));
    l->addWidget(data);
    l->addWidget(tipo_do_dia);
    l->addStretch();
    return g;
}
}  // namespace

Tdig_horarios::Tdig_horarios(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"dig_horarios"_s);
    setWindowTitle(u"Trasferência de Quadro de Horários (Escala)"_s);
    setModal(true);

    ori = new TDataEdit(this);
    ori->setObjectName(u"ori"_s);
    des_ori = painel(u"des_ori"_s, this, 90);
    des = new TDataEdit(this);
    des->setObjectName(u"des"_s);
    des_des = painel(u"des_des"_s, this, 90);
    for (TDataEdit* d : {ori, des}) {
        d->setTag(1);  // both dates are typed: an empty one keeps the button off
        d->setFixedWidth(90);
    }

    status = barra_de_progresso(u"status"_s, this);

    Incluir = botao_de_processo(u"Incluir"_s, u"&Processar"_s, this);
    Incluir->setEnabled(false);
    Limpar = botao_de_processo(u"Limpar"_s, u"&Limpar"_s, this);
    Sair = botao_de_processo(u"Sair"_s, u"&Sair"_s, this);
    for (QPushButton* b : {Limpar, Sair}) b->setFocusPolicy(Qt::ClickFocus);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupo(u" Escala (Origem) "_s, ori, des_ori, this));
    layout->addWidget(grupo(u" Escala (Destino) "_s, des, des_des, this));
    layout->addWidget(status);
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    for (QPushButton* b : {Incluir, Limpar, Sair}) barra->addWidget(b);
    layout->addLayout(barra);

    connect(ori, &TCampo::saida, this, [this] { data_confirmada(ori, des_ori); });
    connect(des, &TCampo::saida, this, [this] {
        data_confirmada(des, des_des);
        // Enter on the destination lands on the action button.
        if (Incluir->isEnabled()) Incluir->setFocus();
    });
    connect(Incluir, &QPushButton::clicked, this, &Tdig_horarios::IncluirClick);
    connect(Limpar, &QPushButton::clicked, this, &Tdig_horarios::LimparClick);
    connect(Sair, &QPushButton::clicked, this, &QDialog::reject);
    TecladoFormulario::instala(this);
}

void Tdig_horarios::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ori->setFocus();
}

void Tdig_horarios::data_confirmada(TDataEdit* data, QLabel* tipo_do_dia)
{
    protegido([&] { tipo_do_dia->setText(horarios::tipo_do_dia(data->data())); });
    atualiza_botao();
}

void Tdig_horarios::atualiza_botao() { Incluir->setEnabled(ori->data().isValid() && des->data().isValid()); }

void Tdig_horarios::LimparClick()
{
    for (TDataEdit* d : {ori, des}) d->clear();
    des_ori->clear();
    des_des->clear();
    status->setRange(0, 1);
    status->setValue(0);
    atualiza_botao();
    ori->setFocus();
}

void Tdig_horarios::done(int resultado)
{
    // Closing leaves the form clean.
    LimparClick();
    QDialog::done(resultado);
}

void Tdig_horarios::IncluirClick()
{
    if (!Incluir->isEnabled()) return;
    QString dia_da_origem, dia_do_destino;
    if (!protegido([&] {
            dia_da_origem = horarios::tipo_do_dia(ori->data());
            dia_do_destino = horarios::tipo_do_dia(des->data());
        }))
        return;
    if (dia_da_origem != dia_do_destino
        && !MessageService::instance().ask(
            MessageService::Kind::Warning,
            u"Datas de Origem e Destino não pertencem ao mesmo dia da semana\nVocê confirma ?"_s))
        return;

    status->setValue(0);
    horarios::Transferencia transferencia;
    const bool ok = protegido([&] {
        transferencia = horarios::transfere(Session::current().cod_empresa, ori->data(), des->data(),
                                            ProgressoNaBarra(status));
    });
    if (!ok) {
        // Nothing of the copy was kept.
        status->setValue(0);
        return;
    }
    using horarios::Resultado;
    switch (transferencia.resultado) {
    case Resultado::Transferida:
        mostra_informacao(u"Transferência realizada com sucesso !"_s);
        accept();
        return;
    case Resultado::DestinoOcupado:
        mostra_aviso(u"Já existe Horários na data de destino"_s);
        des->setFocus();
        return;
    case Resultado::OrigemVazia:
        mostra_aviso(u"Não existe Horários na data de origem"_s);
        ori->setFocus();
        return;
    }
}
