#pragma once
#include "stock/form_situacao_taloes.h"

class TIntEdit;

// The books held with the days since their last transfer, optionally only those held at least a
// given number of days.
class Tcon_tempo : public TFormSituacaoTaloes {
    Q_OBJECT
public:
    explicit Tcon_tempo(QWidget* parent = nullptr);

protected:
    std::optional<db::Listagem> listagem_descrita() const override;

private:
    TIntEdit* dias;
};
