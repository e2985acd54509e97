#pragma once
#include "common/forms/form_consulta.h"

class QGroupBox;
class QRadioButton;

// The points of sale of one type, to pick one. The type box is shown unless the opener fixes
// the type (argument "B" or "A"), as the stock forms do.
class Tcon_agentes : public TFormConsulta {
    Q_OBJECT
public:
    explicit Tcon_agentes(QWidget* parent = nullptr, const QString& tipo_fixo = {});

    QGroupBox* tipo() const { return tipo_; }

protected:
    std::optional<db::Listagem> listagem_descrita() const override;

private:
    QGroupBox* tipo_ = nullptr;
    QRadioButton* bilheterias_ = nullptr;
    QRadioButton* agencias_ = nullptr;
};
