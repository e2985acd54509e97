#pragma once
#include "common/report/form_relatorio.h"
#include "stock/relatorios_estoque.h"

class QComboBox;
class QRadioButton;
class TDataEdit;
class TTextEdit;

// The series list of the stock reports' filters (`ser`, "Série do Talão:"), the first one chosen.
QComboBox* campo_de_serie(LinhasDeCampos& linhas);

// "Entradas de Talões em Estoque": the books of a series entered in a period (mandatory), between
// two AIDFs when given, by date or by AIDF.
class Trel_entradas : public TRelParametros {
    Q_OBJECT
public:
    explicit Trel_entradas(QWidget* dono = nullptr);

    // What the layout reads when its report starts.
    relatorios_estoque::FiltroEntradas filtro_das_entradas() const;

protected:
    std::unique_ptr<TLayoutRelatorio> cria_layout() override;

private:
    QComboBox* ser;
    TDataEdit* dat1;
    TDataEdit* dat2;
    TTextEdit* aid1;
    TTextEdit* aid2;
    QRadioButton* ord1;
    QRadioButton* ord2;
};
