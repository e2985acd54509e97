#pragma once
#include "common/forms/form_cadastro.h"
#include "common/forms/modelo_consulta.h"
#include <QDate>

class CampoCodigo;
class QLineEdit;
class QTableView;
class TCurrencyEdit;
class TDataEdit;

// "Diferença de Caixa Apurada por Bilheteiro": the cash difference of each clerk on the day the
// opener (the daily summary) sets. A stored difference can be changed in place as well as deleted.
class Tcad_dif_bilheteiro : public TFormCadastro {
    Q_OBJECT
public:
    explicit Tcad_dif_bilheteiro(QWidget* parent = nullptr, const QDate& data = {});

    QTableView* grade() const { return consulta_; }
    // The day's differences listed again (after every write and on activation).
    void lista();

protected:
    vinculo::Valores chave() const override;
    void ativado() override;
    void limpa_extra() override;

private:
    void escolhe_linha(const QModelIndex& indice);

    QDate data_;
    TDataEdit* dat = nullptr;
    CampoCodigo* bil = nullptr;
    TCurrencyEdit* vlr = nullptr;
    QLineEdit* obs = nullptr;
    QTableView* consulta_ = nullptr;
    ModeloConsulta* quadro_ = nullptr;
};
