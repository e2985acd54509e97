#pragma once
#include "common/forms/form_cadastro.h"
#include "stock/talao_agencia.h"

class QComboBox;
class TDataEdit;
class TIntEdit;

// "Baixa de Talões de Agência": a range of ticket numbers that a ticket office closed out on a
// date, numbered per company when it is included. Code 0 starts a new record; a code of 1 or
// more shows the stored one, which the user may delete when it belongs to one of the offices
// they work for (every office for the company's privileged users).
class Tdig_TalaoAgencia : public TFormCadastro {
    Q_OBJECT
public:
    explicit Tdig_TalaoAgencia(QWidget* parent = nullptr);

    // Code given by the last inclusion (0: none yet).
    qint64 ultimo_codigo() const { return ultimo_codigo_; }

protected:
    bool le_registro() override;
    bool valida() override;
    void grava_inclusao() override;
    void grava_exclusao() override;
    void ativado() override;
    void limpa_extra() override;

private:
    void codigo_confirmado();
    talao_agencia::Baixa baixa() const;
    QString bilheteria_escolhida() const;
    void escolhe_bilheteria(const QString& codigo);

    TIntEdit* intCodigo;
    TDataEdit* dteData;
    QComboBox* cboBilheteria;
    TIntEdit* intIniciante;
    TIntEdit* intEncerrante;
    qint64 ultimo_codigo_ = 0;
};
