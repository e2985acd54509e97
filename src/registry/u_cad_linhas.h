#pragma once
#include "common/forms/form_cadastro.h"
#include "registry/linha.h"

class CampoCodigo;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTableView;
class ModeloConsulta;
class TCurrencyEdit;
class TDataEdit;
class THoraEdit;
class TIntEdit;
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
    QLineEdit* desc = nullptr;
    QLineEdit* pref = nullptr;
    QComboBox* orga = nullptr;
    TDataEdit* inic = nullptr;
    QComboBox* tipo = nullptr;
    TIntEdit* viag = nullptr;
    TCurrencyEdit* pma = nullptr;
    TIntEdit* ofe = nullptr;
    TCurrencyEdit* cfc = nullptr;
    TIntEdit* agrup = nullptr;
    THoraEdit* tempo = nullptr;
    TIntEdit* coord = nullptr;
    QCheckBox* list = nullptr;
    QCheckBox* esp = nullptr;
    QCheckBox* impo = nullptr;
    QCheckBox* dobf = nullptr;
    QCheckBox* guia = nullptr;
    CampoCodigo* ofic = nullptr;  // payables account, checked on exit
    CampoCodigo* cpi = nullptr;   // starting point, checked on exit
    TCurrencyEdit* km1 = nullptr;
    TCurrencyEdit* km2 = nullptr;
    TCurrencyEdit* km3 = nullptr;
    TCurrencyEdit* kma = nullptr;
    TCurrencyEdit* kmb = nullptr;
    TCurrencyEdit* km4 = nullptr;
    TIntEdit* cdu1 = nullptr;
    TIntEdit* csa1 = nullptr;
    TIntEdit* cdo1 = nullptr;
    TIntEdit* cdu2 = nullptr;
    TIntEdit* csa2 = nullptr;
    TIntEdit* cdo2 = nullptr;
    QLineEdit* mas = nullptr;
    QPlainTextEdit* ida = nullptr;
    QPlainTextEdit* volta = nullptr;
    QTableView* agrupadas = nullptr;
    ModeloConsulta* secoes_ = nullptr;
};
