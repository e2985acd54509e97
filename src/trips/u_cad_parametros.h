#pragma once
#include "common/forms/form_cadastro.h"
#include <QList>

class CampoCodigo;
class QCheckBox;
class QComboBox;
class QLineEdit;
class TTextEdit;

// The parameter row of the logged company: trip map entry, sales import, stock responsible,
// accounts of the cash forms with their locks, and the mail settings. There is no key to type:
// the row is read when the form opens, and its one button includes or changes it, then closes.
class Tcad_parametros : public TFormCadastro {
    Q_OBJECT
public:
    explicit Tcad_parametros(QWidget* parent = nullptr);

    // What the password field shows while a password is stored.
    static inline const QString marcador_senha = QStringLiteral("********");

protected:
    vinculo::Valores chave() const override;
    vinculo::Valores extras_inclusao() const override;
    bool chave_vazia() const override { return false; }
    bool valida() override;
    void grava_alteracao() override;
    void ativado() override;
    void limpa_extra() override;

private:
    QWidget* pagina_mapa();
    QWidget* pagina_contas();
    QWidget* pagina_outros();
    QWidget* pagina_email();
    bool confirma_conta(TTextEdit* campo, bool despesa);
    QString bloqueios() const;
    void preenche_series();
    void grava_ajustes();

    QWidget* outros;
    CampoCodigo* res;
    QCheckBox* op3;
    QComboBox* ser_a;
    QList<TTextEdit*> rec;  // rec1-rec4
    QList<TTextEdit*> des;  // des1-des8
    QList<QCheckBox*> b;    // b1-b12: rec1-rec4 then des1-des8
    QLineEdit* ser4;
    QLineEdit* end_email;
    QList<QLineEdit*> ajustes_;  // the company's settings (BILAJUSTES), in campos_de_ajuste() order

    bool lido_ = false;       // the row was read on this opening
    bool existe_ = false;     // the company has its row
    QString bloqueios_lidos_;
    QStringList ajustes_lidos_;
    QString senha_guardada_;  // E_SER4 as stored (protected)
    QString senha_nova_;      // the protected form of a password typed now
};
