#pragma once
#include "boarding/form_filtro_frota.h"
#include "common/report/form_relatorio.h"

class QComboBox;

// "Relatório de Embarque": the boardings of a ticket office (to be chosen before preview and
// print) in an optional period and optional ranges of vehicles and drivers.
class Trec_embarque : public TRecParametros {
    Q_OBJECT
public:
    explicit Trec_embarque(QWidget* dono = nullptr);

protected:
    std::unique_ptr<TLayoutRelatorio> cria_layout() override;
    void preenche(TLayoutRelatorio& layout) override;

private:
    QComboBox* bil;
    FiltroDeFrota filtro_;
};
