#pragma once
#include "boarding/embarque.h"
#include "common/report/layout_relatorio.h"

// Layout of "Relatório de Embarque" (A4 portrait): the office's boardings by date and time, the
// total of passengers below. Printed even when empty.
class Tqr_Embarque : public TLayoutRelatorio {
public:
    Tqr_Embarque();

    // What the parameter form hands over before the generation: the period as typed (for the
    // title), the office's item and the rows.
    void carrega(const QString& inicio, const QString& fim, const QString& bilheteria, QList<embarque::Linha> linhas);

private:
    const embarque::Linha& linha() const { return linhas_[Relat.linha()]; }

    relatorio::Rotulo* titulo_ = nullptr;
    relatorio::Rotulo* bilheteria_ = nullptr;
    QList<embarque::Linha> linhas_;
};
