#pragma once
#include "common/forms/form_cadastro.h"
#include "registry/linha.h"

class CampoCodigo;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class ModeloConsulta;
class TTextEdit;

// The bus lines of the company: identification, operating characteristics, mileages, default
// vehicles, itinerary in both directions and, read-only, the fare sections associated with the
// line under the current tariffs.
class Tcad_linhas : public TFormCadastro {
    Q_OBJECT
public:
    explicit Tcad_linhas(QWidget* parent = nullptr);

protected:
    vinculo::Valores chave() const override;
    vinculo::Valores extras_inclusao() const override { return linhas::extras_inclusao(); }
    bool le_registro() override;
    bool valida() override;
    void grava_inclusao() override;
    void grava_alteracao() override;
    void grava_exclusao() override;
    void ativado() override;
    void limpa_extra() override;

private:
    void monta_dados(QWidget* pagina);
    void monta_itinerarios(QWidget* pagina);
    void monta_tarifas(QWidget* pagina);
    void mostra_secoes();

    TTextEdit* codi = nullptr;
    QComboBox* orga = nullptr;
    CampoCodigo* cpi = nullptr;   // starting point, checked on exit
    QLineEdit* mas = nullptr;
    QPlainTextEdit* ida = nullptr;
    QPlainTextEdit* volta = nullptr;
    QTableView* agrupadas = nullptr;
    ModeloConsulta* secoes_ = nullptr;
};
