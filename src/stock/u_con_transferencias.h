#pragma once
#include "common/forms/form_consulta.h"

class QComboBox;
class TDataEdit;
class TIntEdit;

// The transfers of a series over a period, by receipt number and destination kind; the pop-up
// command reprints the receipt of the current row.
class Tcon_transferencias : public TFormConsulta {
    Q_OBJECT
public:
    explicit Tcon_transferencias(QWidget* parent = nullptr);

    // "Reimpressão do Recibo de Entrega" on the current row: printed directly.
    void reimprime();

protected:
    std::optional<db::Listagem> listagem_descrita() const override;
    void showEvent(QShowEvent* event) override;

private:
    QComboBox* ser;
    TDataEdit* dat1;
    TDataEdit* dat2;
    QComboBox* sit_d;
    TIntEdit* doc1;
    TIntEdit* doc2;
};
