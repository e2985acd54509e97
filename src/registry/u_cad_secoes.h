#pragma once
#include "common/forms/form_cadastro.h"
#include "common/forms/form_consulta.h"
#include "common/money.h"
#include <QDate>
#include <QHash>

class CampoCodigo;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TCurrencyEdit;
class TDataEdit;
class TTextEdit;

// One fare section under one tariff validity: its prices per direction for agency and
// in-transit sales, boarding fees, distances, localities, allocation line and free-fare mark.
class Tcad_secoes : public TFormCadastro {
    Q_OBJECT
public:
    explicit Tcad_secoes(QWidget* parent = nullptr);

    // The validity chosen in `dat`; invalid while the list is empty.
    QDate vigencia() const;
    // Chooses the validity `data` in `dat` when listed (the key is not confirmed again).
    bool escolhe_vigencia(const QDate& data);
    // "Consulta Seções": the look-up on the chosen validity, handing back through "A".
    void consulta_secoes();

protected:
    vinculo::Valores chave() const override;
    bool le_registro() override;
    bool valida() override;
    void grava_alteracao() override;
    void ativado() override;
    void limpa_extra() override;

private:
    void calcula_totais();
    Money preco(const QString& coluna) const;

    TTextEdit* sec;
    QLineEdit* des;
    TCurrencyEdit* comis;
    QComboBox* dat;
    QCheckBox* grat;
    TCurrencyEdit* km_i;
    TCurrencyEdit* km_v;
    CampoCodigo* loc1;  // localities, with their names beside them
    CampoCodigo* loc2;
    TCurrencyEdit* taxa_i;
    TCurrencyEdit* taxa_v;
    TCurrencyEdit* i_tot_a;
    TCurrencyEdit* v_tot_a;
    TCurrencyEdit* i_tot_e;
    TCurrencyEdit* v_tot_e;
    QComboBox* linhas;
    QHash<QString, TCurrencyEdit*> precos_;  // by column of BILSECAO
    QDate vigencia_;                          // the chosen validity, kept across Limpar
    bool linhas_lidas_ = false;
};

// The sections of one validity, typed in `vig` (the latest when opened empty).
class Tcon_secoes : public TFormConsulta {
    Q_OBJECT
public:
    explicit Tcon_secoes(QWidget* parent = nullptr);

    // The validity whose sections the grid shows.
    QDate vigencia_listada() const { return listada_; }

protected:
    std::optional<db::Listagem> listagem_descrita() const override;
    void showEvent(QShowEvent* event) override;

private:
    TDataEdit* vig;
    mutable QDate listada_;
};
