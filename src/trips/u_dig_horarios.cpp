/*
 * Copies a day's timetable to another date after the user has typed both. Leaving a date shows its
 * day type beside it, and the base form runs processa() once pronto() accepts the two dates. The
 * copy itself is done by horarios::transfere(), whose result decides whether the form closes or
 * stays open with the cursor on the date to change.
 */
#include "trips/u_dig_horarios.h"
#include "common/db/db_error.h"
#include "common/fields/tdataedit.h"
#include "common/forms/controles_de_processo.h"
#include "common/forms/protegido.h"
#include "common/message_service.h"
#include "common/session.h"
#include "trips/horarios.h"
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Tdig_horarios::Tdig_horarios(QWidget* parent)
    : TFormProcesso(u"dig_horarios"_s, u"Trasferência de Quadro de Horários (Escala)"_s,
                    {.sair_com_tab = false, .limpar = true, .limpa_ao_fechar = true}, parent)
{
    // Both dates are typed: an empty one keeps the button off.
    ori = campo_de_data(u"ori"_s, 1);
    des_ori = painel(u"des_ori"_s, this, 90);
    des = campo_de_data(u"des"_s, 1);
    des_des = painel(u"des_des"_s, this, 90);
    corpo()->addWidget(grupo_de_um_campo(u" Escala (Origem) "_s, u"Data:"_s, ori, des_ori, this));
    corpo()->addWidget(grupo_de_um_campo(u" Escala (Destino) "_s, u"Data:"_s, des, des_des, this));
    corpo()->addWidget(barra());
    define_primeiro_campo(ori);

    connect(ori, &TCampo::saida, this, [this] { mostra_tipo_do_dia(ori, des_ori); });
    connect(des, &TCampo::saida, this, [this] { mostra_tipo_do_dia(des, des_des); });
    confere_ao_sair(ori);
    // Enter on the destination lands on the action button.
    confere_ao_sair(des, true);
}

void Tdig_horarios::mostra_tipo_do_dia(TDataEdit* data, QLabel* tipo_do_dia)
{
    protegido([&] { tipo_do_dia->setText(horarios::tipo_do_dia(data->data())); });
}

// processa() uses both dates without testing them again, so this condition has to cover the two.
bool Tdig_horarios::pronto() const { return ori->data().isValid() && des->data().isValid(); }

void Tdig_horarios::limpa_campos()
{
    for (TDataEdit* d : {ori, des}) d->clear();
    // The day types are rewritten when a date is left, not when it is cleared from code, so they
    // are emptied together with the dates.
    des_ori->clear();
    des_des->clear();
}

void Tdig_horarios::processa()
{
    QString dia_da_origem, dia_do_destino;
    // The day types are looked up afresh instead of being taken from the labels, so the comparison
    // does not depend on what an earlier exit managed to show. A failed lookup ends the action
    // before anything is copied.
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

    horarios::Transferencia transferencia;
    // The result is kept outside the lambda because executa() itself tells only whether the run
    // went through.
    if (!executa([&](const ProgressoNaBarra& progresso) {
            transferencia = horarios::transfere(Session::current().cod_empresa, ori->data(), des->data(), progresso);
        }))
        return;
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
