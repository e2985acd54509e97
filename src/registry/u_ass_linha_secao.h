#pragma once
#include "common/forms/form_consulta.h"
#include "registry/form_membros.h"
#include <QDate>

// The sections that serve one line: associated ones on the right, the others of the latest
// validity on the left; a double-click moves a section across and stores the change at once.
class Tass_linha_secao : public TFormMembros {
    Q_OBJECT
public:
    explicit Tass_linha_secao(QWidget* parent = nullptr);

protected:
    QDate vigencia() const override;
    void ativado() override;
    bool aceita_chave(const QString& codigo, QString& descricao) override;

private:
    QDate vigencia_;  // the latest validity, read once when the form opens
};

// Every association of the latest validity, with the line and section names.
class Tcon_ass_linha_secao : public TFormConsulta {
    Q_OBJECT
public:
    explicit Tcon_ass_linha_secao(QWidget* parent = nullptr);

protected:
    std::optional<db::Listagem> listagem_descrita() const override;
    void showEvent(QShowEvent* event) override;

private:
    QDate vigencia_;
};
