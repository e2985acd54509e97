#pragma once
#include "cash/saida_caixa.h"
#include "common/report/form_relatorio.h"

class CampoCodigo;
class QComboBox;
class TDataEdit;

// The cash outflows or the occasional revenue (by the menu command's argument) that the ticket
// offices booked in their daily summaries, by account over a period; every filter is optional.
class Trec_SaidaCaixaBilheteria : public TRecParametros {
    Q_OBJECT
public:
    explicit Trec_SaidaCaixaBilheteria(QWidget* dono = nullptr, const QVariant& modo = {});

    saida_caixa::Modo modo() const { return modo_; }
    // What the layout reads when its report starts.
    saida_caixa::Filtro filtro() const;
    // The report's title with the period, and the office line of the page header.
    QString titulo() const;
    QString bilheteria() const;

protected:
    std::unique_ptr<TLayoutRelatorio> cria_layout() override;

private:
    saida_caixa::Modo modo_;
    TDataEdit* dteData1;
    TDataEdit* dteData2;
    CampoCodigo* txtConta1;
    CampoCodigo* txtConta2;
    QComboBox* cboBilheteria;
};
