#pragma once
#include "common/report/form_relatorio.h"
#include "common/report/layout_relatorio.h"
#include "stock/transferencias.h"

class TIntEdit;
class TDataEdit;
class TTextEdit;

// The delivery receipt of a transfer ("RECIBO DE ENTREGA DE TALÕES"): sender, receiver, the
// books in four columns (book 1 in the first, 2 in the second, ..., 5 in the first again), the
// kept-back tickets. Printed from the transfer itself and reprinted from the look-up.
class Tqr_recibo : public TLayoutRelatorio {
public:
    explicit Tqr_recibo(transferencias::ConteudoRecibo conteudo);

    // Rows of the book columns: as many as the first column has.
    qsizetype linhas() const { return c_.colunas[0].size(); }

private:
    transferencias::ConteudoRecibo c_;
};

// The receipt of a stored transfer by series and number (and, optionally, its day), read back
// as the look-up reprints it: the headless report command writes it as PDF or CSV.
class Trec_recibo : public TRecParametros {
    Q_OBJECT
public:
    explicit Trec_recibo(QWidget* dono = nullptr);

protected:
    bool prepara() override;
    std::unique_ptr<TLayoutRelatorio> cria_layout() override;

private:
    TTextEdit* ser;
    TIntEdit* doc;
    TDataEdit* dat;
    std::optional<transferencias::Recibo> recibo_;
};

// The layout of a stored receipt, with the company's names (the database is read).
std::unique_ptr<Tqr_recibo> recibo_gravado(const transferencias::Recibo& recibo);
