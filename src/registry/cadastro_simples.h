#pragma once
#include "common/forms/form_cadastro.h"
#include "common/forms/form_consulta.h"
#include <QVariant>

class QLineEdit;
class TCampo;

// The small registries whose record is a key and one description (holidays, localities,
// payment types): table and columns are data, the key field is the concrete form's.
class TCadastroSimples : public TFormCadastro {
    Q_OBJECT
public:
    struct Tabela {
        QString nome;           // table
        QString chave;          // key column
        QString descricao;      // description column
        QVariantList extras;    // trailing columns written positionally on insert
        int largura_descricao;  // characters of the description
        QString consulta;       // its look-up form
        QString dica;           // hint of the look-up button
    };

    TCadastroSimples(const QString& nome, const QString& titulo, const Tabela& tabela, TCampo* chave,
                     QWidget* parent);

protected:
    // The key as bound to the statements (text code or date).
    virtual QVariant valor_chave() const = 0;

    bool chave_vazia() const override;
    bool le_registro() override;
    void grava_inclusao() override;
    void grava_alteracao() override;
    void grava_exclusao() override;

    TCampo* Ecodi;
    QLineEdit* Edesc;

private:
    Tabela tabela_;
};

// The look-up of such a registry: code and description, sorted by either.
class TConsultaSimples : public TFormConsulta {
    Q_OBJECT
public:
    TConsultaSimples(const QString& nome, const QString& titulo, const QString& tabela, const QList<Coluna>& colunas,
                     const QString& campo_codigo, const QList<Retorno>& retornos, QWidget* parent);

protected:
    QString listagem() const override;
    QVariantList parametros() const override { return {}; }

private:
    QString tabela_;
};
