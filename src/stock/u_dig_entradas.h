#pragma once
#include "common/forms/form_digitacao.h"
#include "stock/entradas.h"

class QComboBox;
class QPushButton;
class TDataEdit;
class TIntEdit;
class TTextEdit;
template <typename Linha>
class GradeDe;

// Ticket books brought into stock: the AIDF, the series and the range of the whole delivery are
// split into books of the series (processar) and written as one entry; an entry already stored
// is shown by retyping its key and may be deleted while none of its tickets is used.
class Tdig_entradas : public TFormDigitacao {
    Q_OBJECT
public:
    explicit Tdig_entradas(QWidget* parent = nullptr);

    void processarClick();
    // An entry chosen in the look-up: its key and range on the form, ready for processar.
    void mostra_entrada(const QString& data, const QString& aidf, const QString& serie, int inicio, int fim);

protected:
    void ativado() override;
    void limpa() override;
    std::optional<bool> le_documento() override;
    bool valida_inclusao() override;
    std::optional<QString> grava_inclusao() override;
    bool valida_exclusao() override;
    std::optional<QString> grava_exclusao() override;

private:
    // Exit of an identification field: back to typing, processar enabled once it is complete.
    void identificacao_saida();
    // The identification as typed, to tell whether an exit changed it since processar.
    QString identificacao() const;
    void le_series();
    entradas::Chave chave() const;
    int por_talao() const;
    // The grid emptied and the buttons off (what processar starts from).
    void limpa_resultado();

    QComboBox* todas_as_empresas;
    TDataEdit* dat;
    TTextEdit* aid;
    QComboBox* ser;
    TIntEdit* ini;
    TIntEdit* fin;
    GradeDe<entradas::Livro>* lanca;
    QPushButton* processar;
    QPushButton* BitBtn3;
    QString processada_;
};
