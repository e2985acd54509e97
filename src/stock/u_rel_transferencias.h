#pragma once
#include "common/report/form_relatorio.h"
#include "stock/relatorios_estoque.h"

class QComboBox;
class QRadioButton;
class TDataEdit;
class TIntEdit;

// "Transferência de Talões de Passagem": the transfers of a series over a period (mandatory, every
// transfer of the last day included), between two receipts and to one destination kind when
// given, by date, receipt or destination.
class Trel_transferencias : public TRelParametros {
    Q_OBJECT
public:
    explicit Trel_transferencias(QWidget* dono = nullptr);

    // What the layout reads when its report starts.
    relatorios_estoque::FiltroTransferencias filtro_das_transferencias() const;

protected:
    std::unique_ptr<TLayoutRelatorio> cria_layout() override;

private:
    QComboBox* ser;
    TDataEdit* dat1;
    TDataEdit* dat2;
    QComboBox* sit_d;
    TIntEdit* doc1;
    TIntEdit* doc2;
    QRadioButton* ord1;
    QRadioButton* ord2;
    QRadioButton* ord3;
};
