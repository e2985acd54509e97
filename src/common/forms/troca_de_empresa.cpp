/*
 * Keeps a combo box in step with the companies of ServicoEmpresas and the session's company. A
 * choice in the list goes through troca, which switches the company and refills the list, and only
 * then does the callback run.
 */
#include "common/forms/troca_de_empresa.h"
#include "common/forms/formularios.h"
#include "common/session.h"
#include <QComboBox>

using namespace Qt::StringLiterals;

TrocaDeEmpresa::TrocaDeEmpresa(QWidget* form, std::function<void()> depois_da_troca)
    : QObject(form), depois_(std::move(depois_da_troca))
{
    lista_ = new QComboBox(form);
    lista_->setObjectName(u"todas_as_empresas"_s);
    connect(lista_, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || !ServicoEmpresas::atual()) return;
        // The first three characters of an entry are the company code; atualiza compares the same
        // three.
        troca(lista_->itemText(index).left(3));
        if (depois_) depois_();
    });
}

void TrocaDeEmpresa::troca(const QString& codigo)
{
    if (ServicoEmpresas::atual()) ServicoEmpresas::atual()->troca_empresa(codigo);
    atualiza();
}

void TrocaDeEmpresa::atualiza()
{
    if (!ServicoEmpresas::atual()) return;
    // Without it, clearing and refilling would signal index changes nobody chose.
    const QSignalBlocker bloqueio(lista_);
    lista_->clear();
    lista_->addItems(ServicoEmpresas::atual()->empresas());
    const QString atual = Session::current().cod_empresa;
    for (int i = 0; i < lista_->count(); ++i)
        if (lista_->itemText(i).left(3) == atual) lista_->setCurrentIndex(i);
}
