/*
 * Asks for a start date and has vigencia_tarifas::cria_vigencia copy the latest tariff sections to
 * it. The current validity is read on opening, shown in ori and handed back with the new date as
 * the one the user saw. A refusal keeps the form open with the focus on the new date, and success
 * closes it.
 */
#include "trips/u_vig_tarifas.h"
#include "common/db/db_error.h"
#include "common/fields/tdataedit.h"
#include "common/forms/controles_de_processo.h"
#include "common/forms/protegido.h"
#include "common/message_service.h"
#include "registry/secoes.h"
#include "trips/vigencia_tarifas.h"
#include <QGroupBox>
#include <QProgressBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Tvig_tarifas::Tvig_tarifas(QWidget* parent)
    : TFormProcesso(u"vig_tarifas"_s, u"Criar nova Vigência de Tarifas"_s, {}, parent)
{
    ori = campo_de_data(u"ori"_s, 1);
    ori->setReadOnly(true);
    ori->setFocusPolicy(Qt::NoFocus);
    des = campo_de_data(u"des"_s, 1);
    corpo()->addWidget(grupo_de_um_campo(u" Vigência Atual (desde...) "_s, u"Data:"_s, ori, nullptr, this));
    corpo()->addWidget(grupo_de_um_campo(u" Nova Vigência (a partir de...) "_s, u"Data:"_s, des, nullptr, this));
    corpo()->addWidget(barra());
    define_primeiro_campo(des);
    // Enter on the new date lands on the action button.
    confere_ao_sair(des, true);
}

// The form opens even when the look-up fails; pronto stays false as long as ori holds no valid
// date.
bool Tvig_tarifas::ao_abrir()
{
    protegido([&] { ori->setData(secoes::ultima_vigencia()); });
    return true;
}

bool Tvig_tarifas::pronto() const { return ori->data().isValid() && des->data().isValid(); }

void Tvig_tarifas::processa()
{
    using vigencia_tarifas::Resultado;
    vigencia_tarifas::Copia copia;
    // copia starts out as SemVigencia, so a run that did not finish has to leave here or it would
    // be reported as an empty registry.
    if (!executa([&](const ProgressoNaBarra& progresso) {
            copia = vigencia_tarifas::cria_vigencia(des->data(), progresso, ori->data());
        }))
        return;
    switch (copia.resultado) {
    case Resultado::Criada:
        mostra_informacao(u"Nova vigência de Tarifas criada com sucesso !"_s);
        accept();
        return;
    case Resultado::NaoSuperior:
        mostra_aviso(u"Nova vigência deverá ser superior a vigência atual"_s);
        // Emptying the date makes pronto false until another is typed. The JaExiste case keeps the
        // date on the form instead.
        des->setData(QDate());
        break;
    case Resultado::JaExiste:
        mostra_aviso(u"Nova vigência já existe no Cadastro de Seções"_s);
        break;
    case Resultado::SemVigencia:
        mostra_aviso(u"Atenção !  Não há vigência de tarifas no Cadastro de Seções."_s);
        // ori is read-only, so once it is emptied no date typed in des can make pronto true.
        ori->setData(QDate());
        break;
    }
    // Only the refusals get here. They may have changed the dates by program, so the button is
    // brought up to date.
    atualiza_botao();
    des->setFocus();
}
