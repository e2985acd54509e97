#pragma once
#include "common/forms/modelo_consulta.h"
#include <QDialog>
#include <QList>
#include <QVariantList>
#include <functional>
#include <optional>

class QAction;
class QGridLayout;
class QPushButton;
class QTableView;

// Base of every look-up form: a read-only grid over one listing, sorted by the column whose
// title is clicked, that hands the chosen row's code back to the form that opened it. Above the
// grid, the filter fields the form declares (the rows are listed again as the user leaves each);
// on the grid, the pop-up commands it declares, acting on the current row.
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

    // Title click on column k: re-run the listing with that column's order (a title that does not
    // sort changes nothing).
    void ordena(int coluna);
    // "&Ok" or a double-click: hand the current row back and close.
    void BitBtn1Click();
    // "&Retorna": close without handing anything back.
    void BitBtn2Click();
    // Lists the rows again in the order of the title last clicked (after a filter changes).
    void relista();
    // The code column of the current row while the listing is open, else empty (second protocol).
    QString codigo_selecionado() const;
    // A column of the listing in the current row as the grid shows it; empty without a row.
    QString texto_selecionado(const QString& campo) const;

    QTableView* consulta() const { return grade_; }
    int coluna_ordenada() const { return ordenada_; }

protected:
    // What a concrete form supplies: columns, listing with its parameters, code column, letter table.
    void define_colunas(const QList<Coluna>& colunas) { colunas_ = colunas; }
    void define_retornos(const QList<Retorno>& retornos) { retornos_ = retornos; }
    void define_campo_codigo(const QString& campo) { campo_codigo_ = campo; }
    // The listing described as data, with the values of its conditions: each look-up states its
    // own (the session company is never bound behind its back). A title sorts by the listing's
    // order of that title; a title without one does not sort. Without a listing the grid stays empty.
    virtual std::optional<db::Listagem> listagem_descrita() const { return std::nullopt; }
    // Rows read by each statement (tamanho_da_pagina unless changed; tests page through few rows).
    void define_tamanho_da_pagina(int linhas) { tamanho_da_pagina_ = linhas; }

    // A row of the filter area: the label (none when empty) and the widgets beside it.
    void adiciona_filtro(const QString& rotulo, const QList<QWidget*>& widgets);
    // The rows are listed again when the user leaves this typed field, clicks this choice or
    // picks an item of this list (after the field's own handlers).
    void relista_apos(QWidget* campo);
    // A pop-up command of the grid acting on the current row; it runs only when there is one.
    QAction* adiciona_comando(const QString& nome, const QString& texto, const std::function<void()>& acao);
    // The opener's field that a letter hands the code to (a form whose target varies per opening
    // names it here instead of in the letter table).
    virtual QString campo_de_retorno(const Retorno& retorno) const { return retorno.campo; }
    // A hand-back of more than one value (a document's whole key): the form puts the current row
    // into the opener itself and returns true; false hands the code to the letter's field.
    virtual bool devolve_linha(const Retorno& retorno, QWidget* opener)
    {
        Q_UNUSED(retorno);
        Q_UNUSED(opener);
        return false;
    }
    // Runs after every listing is opened (the row count is known from here on).
    virtual void listagem_aberta() {}

    void showEvent(QShowEvent* event) override;
    // Enter on the grid confirms the row like "&Ok".
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ordenavel(int coluna) const;
    void lista_por(int coluna);
    void abre_listagem(const db::Listagem& listagem, const QStringList& ordem);
    void fecha_listagem();
    // The model on the grid, created with the columns on the first listing.
    ModeloConsulta* modelo();

    QGridLayout* filtros_ = nullptr;
    QTableView* grade_ = nullptr;
    ModeloConsulta* modelo_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* retorna_ = nullptr;
    QList<Coluna> colunas_;
    QList<Retorno> retornos_;
    QString campo_codigo_;
    int ordenada_ = -1;
    int tamanho_da_pagina_ = ModeloConsulta::tamanho_da_pagina;
    bool aberta_ = false;
};
