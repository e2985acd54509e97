#pragma once
#include "cash/dif_bilheteiro.h"
#include "common/report/form_relatorio.h"

class TDataEdit;
class TTextEdit;

// "Diferença de Caixa Apurada por Bilheteiro" over a period (mandatory), optionally from and to
// a registration.
class Trel_dif_bilheteiro : public TRelParametros {
    Q_OBJECT
public:
    explicit Trel_dif_bilheteiro(QWidget* dono = nullptr);

    // What the layout reads when its report starts.
    dif_bilheteiro::Filtro filtro() const;

protected:
    std::unique_ptr<TLayoutRelatorio> cria_layout() override;

private:
    TTextEdit* bil1;
    TTextEdit* bil2;
    TDataEdit* dat1;
    TDataEdit* dat2;
};
