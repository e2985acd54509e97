#pragma once
#include "common/forms/form_processo.h"
#include "stock/movimento_bilhetes.h"
#include <optional>

class QComboBox;
class QLabel;
class QTableWidget;
class TIntEdit;
class TrocaDeEmpresa;

// "Digitação de Movimentação de Bilhetes de Passagem": a range of tickets of one book marked
// available, sold, cancelled, written off or suspended; the book's tickets shown as coloured
// cells, fifty to a row. The book stays with its holder, which the form names.
class Tdig_baixa : public TFormProcesso {
    Q_OBJECT
public:
    explicit Tdig_baixa(QWidget* parent = nullptr);

protected:
    bool pronto() const override;
    // "&Transferir": confirmed, the range marked in the ledger and recorded, the form cleared.
    void processa() override;
    bool ao_abrir() override;
    void limpa_campos() override;

private:
    void serie_escolhida();
    void iniciante_confirmado();
    void intervalo_confirmado();
    void destino_escolhido();
    // Every cell white, the number labels and the holder blank, the loaded book forgotten.
    void esquece_talao();
    void mostra_talao(const bilhetes::Talao& talao);
    QString serie() const;

    TrocaDeEmpresa* empresas = nullptr;
    TDataEdit* dat = nullptr;
    QComboBox* ser = nullptr;
    TIntEdit* ini = nullptr;
    TIntEdit* int1 = nullptr;
    TIntEdit* int2 = nullptr;
    QComboBox* des = nullptr;
    QLabel* portador = nullptr;
    QTableWidget* bil1 = nullptr;
    QTableWidget* bil2 = nullptr;
    QLabel* ini_b1 = nullptr;
    QLabel* fin_b1 = nullptr;
    QLabel* ini_b2 = nullptr;
    QLabel* fin_b2 = nullptr;
    QWidget* segunda_fileira = nullptr;
    int por_talao = 0;  // tickets per book of the chosen series
    std::optional<bilhetes::Talao> talao;  // the book read for the first number typed
};
