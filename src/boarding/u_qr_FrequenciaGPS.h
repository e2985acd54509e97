#pragma once
#include "boarding/frequencia_gps.h"
#include "common/report/layout_relatorio.h"

// Layout of "Relatório de Frequência (GPS)" (A4 portrait): a group per line with its column
// headings, a row per trip with its working time. No totals; printed even when empty.
class Tqr_FrequenciaGPS : public TLayoutRelatorio {
public:
    Tqr_FrequenciaGPS();

    // The period as typed (for the title) and the records, handed over by the parameter form.
    void carrega(const QString& inicio, const QString& fim, QList<frequencia_gps::Registro> registros);

private:
    const frequencia_gps::Registro& registro() const { return registros_[Relat.linha()]; }

    relatorio::Rotulo* titulo_ = nullptr;
    QList<frequencia_gps::Registro> registros_;
};
