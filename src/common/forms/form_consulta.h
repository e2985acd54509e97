#pragma once
#include "common/forms/modelo_consulta.h"
#include <QDialog>
#include <QList>
#include <QVariantList>

class QPushButton;
class QTableView;

// Base of every look-up form: a read-only grid over one listing, sorted by the column whose
// title is clicked, that hands the chosen row's code back to the form that opened it.
class TFormConsulta : public QDialog {
    Q_OBJECT
public:
    using Coluna = ColunaConsulta;
    // Where a letter of retorno_consulta hands the code: the opener form and its field, whose
    // exit handler then runs as if the user had typed the code.
    struct Retorno {
        QString letra;
        QString formulario;
        QString campo;
        QString foco = {};  // the opener's field that takes the focus afterwards, if any
    };

    static inline const QColor cor_titulo = ModeloConsulta::cor_titulo;
    static inline const QColor cor_titulo_ordenado = ModeloConsulta::cor_titulo_ordenado;

    TFormConsulta(const QString& nome, const QString& titulo, QWidget* parent = nullptr);
    ~TFormConsulta() override;

    // Title click on column k: re-run the listing with that column's order.
    void ordena(int coluna);
    // "&Ok" or a double-click: hand the current row back and close.
    void BitBtn1Click();
    // "&Retorna": close without handing anything back.
    void BitBtn2Click();
    // The code column of the current row while the listing is open, else empty (second protocol).
    QString codigo_selecionado() const;

    QTableView* consulta() const { return grade_; }
    int coluna_ordenada() const { return ordenada_; }

protected:
    // What a concrete form supplies: columns, listing with its parameters, code column, letter table.
    void define_colunas(const QList<Coluna>& colunas) { colunas_ = colunas; }
    void define_retornos(const QList<Retorno>& retornos) { retornos_ = retornos; }
    void define_campo_codigo(const QString& campo) { campo_codigo_ = campo; }
    virtual QString listagem() const = 0;
    // The values of the listing's parameters, in order: each look-up states its own (the session
    // company is never bound behind its back).
    virtual QVariantList parametros() const = 0;
    // The opener's field that a letter hands the code to (a form whose target varies per opening
    // names it here instead of in the letter table).
    virtual QString campo_de_retorno(const Retorno& retorno) const { return retorno.campo; }
    // Runs after every listing is opened (the row count is known from here on).
    virtual void listagem_aberta() {}

    void showEvent(QShowEvent* event) override;
    // Enter on the grid confirms the row like "&Ok".
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void abre_listagem(const QString& ordem);
    void fecha_listagem();

    QTableView* grade_ = nullptr;
    ModeloConsulta* modelo_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* retorna_ = nullptr;
    QList<Coluna> colunas_;
    QList<Retorno> retornos_;
    QString campo_codigo_;
    int ordenada_ = -1;
    bool aberta_ = false;
};
