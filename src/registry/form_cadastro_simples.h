#pragma once
#include "common/forms/form_cadastro.h"
#include "common/forms/form_consulta.h"
#include "registry/cadastros_simples.h"
#include <QVariant>

class QLineEdit;
class TCampo;

// The form of a registry whose record is a key and one description (holidays, localities,
// payment types): the table is data, the key field is the concrete form's.
class TCadastroSimples : public TFormCadastro {
    Q_OBJECT
public:
    TCadastroSimples(const QString& nome, const QString& titulo, const cadastros_simples::Tabela& tabela,
                     const QString& consulta, const QString& dica, TCampo* chave, QWidget* parent);

protected:
    // The key as bound to the statements (text code or date).
    virtual QVariant valor_chave() const = 0;

    vinculo::Valores chave() const override { return {{tabela_.chave, valor_chave()}}; }
    vinculo::Valores extras_inclusao() const override { return tabela_.extras; }

    TCampo* Ecodi;
    QLineEdit* Edesc;

private:
    cadastros_simples::Tabela tabela_;
};

// The look-up of such a registry: code and description, sorted by either.
class TConsultaSimples : public TFormConsulta {
    Q_OBJECT
public:
    TConsultaSimples(const QString& nome, const QString& titulo, const cadastros_simples::Tabela& tabela,
                     const QList<Coluna>& colunas, const QList<Retorno>& retornos, QWidget* parent);

protected:
    std::optional<db::Listagem> listagem_descrita() const override { return listagem_; }

private:
    db::Listagem listagem_;
};
