#pragma once
#include "common/forms/form_cadastro.h"
#include <QList>

class CampoCodigo;
class LinhasDeCampos;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TIntEdit;
class TTextEdit;

// The company's points of sale: ticket offices and agencies, with the person responsible, the
// accounts their daily summary is booked under, a bank, the user who works them and their code
// in the imported sales system.
class Tcad_agentes : public TFormCadastro {
    Q_OBJECT
public:
    explicit Tcad_agentes(QWidget* parent = nullptr);

protected:
    vinculo::Valores chave() const override;
    vinculo::Valores extras_inclusao() const override;
    vinculo::Valores extras_alteracao() const override;
    bool le_registro() override;

private:
    // An account field with its look-up button and its flag, in the table's columns.
    struct Conta {
        TTextEdit* campo;
        QCheckBox* marca;
        bool despesa;
    };

    void monta_cadastro(QWidget* pagina);
    void monta_importacao(QWidget* pagina);
    void adiciona_conta(LinhasDeCampos& contas, const QString& rotulo, const QString& nome, const QString& botao,
                        const QString& marca);
    void confere_conta(const Conta& conta);
    void confere_banco();
    // "B" or "A" as the radios show it.
    QString tipo() const;
    void mostra_tipo(const QString& tipo);

    CampoCodigo* cod = nullptr;
    QRadioButton* t1 = nullptr;
    QRadioButton* t2 = nullptr;
    CampoCodigo* t1a = nullptr;  // responsible employee of a ticket office, name in t1c
    QLineEdit* t2a = nullptr;
    QLineEdit* t2b = nullptr;
    QList<Conta> contas_;        // rec1..rec4, des1, des9, des2..des8 as the page shows them
    CampoCodigo* banco = nullptr;
    TIntEdit* srvp = nullptr;
    QString tipo_guardado_;      // A_TIP as read, to write back a type the radios cannot show
};
