#pragma once
#include "stock/form_situacao_taloes.h"

class QCheckBox;
class QLabel;
class ModeloConsulta;

// The books held, with what each has sold and cancelled, its balance and the share used; on
// demand, the trip-map ranges that sold the tickets of the book clicked.
class Tcon_situacoes : public TFormSituacaoTaloes {
    Q_OBJECT
public:
    explicit Tcon_situacoes(QWidget* parent = nullptr);

    // "Mostrar Detalhes": the detail grid below the books, or the books alone.
    void detalhesClick();
    // The detail of the current book (nothing for a row without a holder code).
    void con1Click();

    QTableView* detalhe() const { return con2; }

protected:
    std::optional<db::Listagem> listagem_descrita() const override;

private:
    QCheckBox* detalhes;
    QLabel* titulo_detalhe;
    QTableView* con2;
    ModeloConsulta* modelo_detalhe;
};
