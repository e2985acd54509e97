#include "trips/u_vig_tarifas.h"
#include "common/forms/controles_de_processo.h"
#include "common/db/db_error.h"
#include "common/fields/tdataedit.h"
#include "common/forms/progresso_na_barra.h"
#include "common/forms/protegido.h"
#include "common/forms/teclado.h"
#include "common/message_service.h"
#include "registry/secoes.h"
#include "trips/vigencia_tarifas.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
QGroupBox* grupo(const QString& titulo, TDataEdit* campo, QWidget* pai)
{
    auto* g = new QGroupBox(titulo, pai);
    auto* l = new QHBoxLayout(g);
    l->addWidget(new QLabel(u"Data:"_s, g));
    l->addWidget(campo);
    l->addStretch();
    return g;
}
}

Tvig_tarifas::Tvig_tarifas(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"vig_tarifas"_s);
    setWindowTitle(u"Criar nova Vigência de Tarifas"_s);
    setModal(true);

    ori = new TDataEdit(this);
    ori->setObjectName(u"ori"_s);
    ori->setTag(1);
    ori->setReadOnly(true);
    ori->setFocusPolicy(Qt::NoFocus);
    des = new TDataEdit(this);
    des->setObjectName(u"des"_s);
    des->setTag(1);
    for (TDataEdit* d : {ori, des}) d->setFixedWidth(90);

    status = barra_de_progresso(u"status"_s, this);

    Incluir = botao_de_processo(u"Incluir"_s, u"&Processar"_s, this);
    Incluir->setEnabled(false);
    Sair = botao_de_processo(u"Sair"_s, u"&Sair"_s, this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupo(u" Vigência Atual (desde...) "_s, ori, this));
    layout->addWidget(grupo(u" Nova Vigência (a partir de...) "_s, des, this));
    layout->addWidget(status);
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    barra->addWidget(Incluir);
    barra->addWidget(Sair);
    layout->addLayout(barra);

    connect(des, &TCampo::saida, this, [this] {
        atualiza_botao();
        // Enter on the new date lands on the action button.
        if (Incluir->isEnabled()) Incluir->setFocus();
    });
    connect(Incluir, &QPushButton::clicked, this, &Tvig_tarifas::IncluirClick);
    connect(Sair, &QPushButton::clicked, this, &QDialog::reject);
    TecladoFormulario::instala(this);
}

void Tvig_tarifas::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    protegido([&] { ori->setData(secoes::ultima_vigencia()); });
    atualiza_botao();
    des->setFocus();
}

void Tvig_tarifas::atualiza_botao() { Incluir->setEnabled(ori->data().isValid() && des->data().isValid()); }

void Tvig_tarifas::IncluirClick()
{
    if (!Incluir->isEnabled()) return;
    using vigencia_tarifas::Resultado;
    vigencia_tarifas::Copia copia;
    status->setValue(0);
    const bool ok = protegido([&] {
        copia = vigencia_tarifas::cria_vigencia(des->data(), ProgressoNaBarra(status), ori->data());
    });
    if (!ok) {
        // Nothing of the new validity was kept.
        status->setValue(0);
        return;
    }
    switch (copia.resultado) {
    case Resultado::Criada:
        mostra_informacao(u"Nova vigência de Tarifas criada com sucesso !"_s);
        accept();
        return;
    case Resultado::NaoSuperior:
        mostra_aviso(u"Nova vigência deverá ser superior a vigência atual"_s);
        des->setData(QDate());
        break;
    case Resultado::JaExiste:
        mostra_aviso(u"Nova vigência já existe no Cadastro de Seções"_s);
        break;
    case Resultado::SemVigencia:
        mostra_aviso(u"Atenção !  Não há vigência de tarifas no Cadastro de Seções."_s);
        ori->setData(QDate());
        break;
    }
    atualiza_botao();
    des->setFocus();
}
