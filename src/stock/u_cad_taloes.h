#pragma once
#include "common/forms/form_cadastro.h"

class CampoCodigo;
class QLineEdit;
class TIntEdit;

// Ticket-book types (series): description, the line and section groups they serve and the
// tickets per book.
class Tcad_taloes : public TFormCadastro {
    Q_OBJECT
public:
    explicit Tcad_taloes(QWidget* parent = nullptr);

protected:
    vinculo::Valores chave() const override;
    bool valida() override;
    bool pode_excluir() override;

private:
    // A change of the tickets per book of a series that has books in the ledger is refused.
    bool quantidade_pode_mudar();

    CampoCodigo* tal;
    QLineEdit* des;
    CampoCodigo* agl;
    CampoCodigo* ags;
    TIntEdit* qtd;
};
