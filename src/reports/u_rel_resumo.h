#pragma once
#include "common/report/form_relatorio.h"
#include "reports/resumo_mensal.h"
#include "reports/seguros.h"

class TDataEdit;
class TTextEdit;

// "Resumo Mensal da Receita": the period (mandatory) and an optional range of lines. Preview and
// print first load the insurance table file; a file that exists and cannot be read stops them.
class Trel_resumo : public TRelParametros {
    Q_OBJECT
public:
    explicit Trel_resumo(QWidget* dono = nullptr);

    // What the layout reads from the form when its report starts.
    resumo_mensal::Filtro filtro_do_resumo() const;
    QString periodo_inicial() const;  // the dates as typed, for the title
    QString periodo_final() const;
    // The insurance table loaded by the last preview or print (Lanca).
    const seguros::Tabela& lanca() const { return lanca_; }

protected:
    bool prepara() override;
    std::unique_ptr<TLayoutRelatorio> cria_layout() override;

private:
    TDataEdit* dat1;
    TDataEdit* dat2;
    TTextEdit* lin1;
    TTextEdit* lin2;
    seguros::Tabela lanca_;
};
