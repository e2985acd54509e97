#pragma once
#include "boarding/form_filtro_frota.h"
#include "common/report/form_relatorio.h"

// "Relatório Frequência (GPS)": the trips the fleet-tracking system recorded, per line, in an
// optional period and optional ranges of vehicles and drivers. Refused, saying so, on a database
// without the tracking system's table.
class Trec_FrequenciaGPS : public TRecParametros {
    Q_OBJECT
public:
    explicit Trec_FrequenciaGPS(QWidget* dono = nullptr);

protected:
    bool prepara() override;
    std::unique_ptr<TLayoutRelatorio> cria_layout() override;
    void preenche(TLayoutRelatorio& layout) override;

private:
    FiltroDeFrota filtro_;
};
