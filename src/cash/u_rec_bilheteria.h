#pragma once
#include "common/report/form_relatorio.h"

class TDataEdit;
class TIntEdit;
class TTextEdit;

// The two printings of the daily summary without its form, for the headless report command:
// `qr_resumo_diario` (date and office) and `qr_bilheteria_detalhe` (date, office and the kind
// of lines). They print what the summary form prints, from the stored rows.
class Trec_bilheteria : public TRecParametros {
    Q_OBJECT
public:
    enum class Impressao { Resumo, Detalhe };
    Trec_bilheteria(Impressao impressao, QWidget* dono = nullptr);

protected:
    bool prepara() override;
    std::unique_ptr<TLayoutRelatorio> cria_layout() override;

private:
    Impressao impressao_;
    TDataEdit* dat = nullptr;
    TTextEdit* bil = nullptr;
    TIntEdit* tip = nullptr;
    QString nome_;
};
