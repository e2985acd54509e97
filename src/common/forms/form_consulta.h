#pragma once
#include <QColor>
#include <QDialog>
#include <QList>
#include <QSqlRecord>
#include <QVariantList>
#include <functional>

class QPushButton;
class QTableView;
class ModeloConsulta;

// Base of every look-up form: a read-only grid over one listing, sorted by the column whose
// title is clicked, that hands the chosen row's code back to the form that opened it.
class TFormConsulta : public QDialog {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;          // column of the listing
        QString titulo;         // grid title
        QString ordem;          // ORDER BY clause for a click on this title; empty: unsorted
        int largura = 100;
        Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
        // Owner-drawn cells: a text computed from the row and a background by row.
        std::function<QString(const QSqlRecord&)> texto = {};
        std::function<QColor(const QSqlRecord&)> fundo = {};
    };
    // Where a letter of retorno_consulta hands the code: the opener form and its field, whose
    // exit handler then runs as if the user had typed the code.
    struct Retorno {
        QString letra;
        QString formulario;
        QString campo;
        QString foco = {};  // the opener's field that takes the focus afterwards, if any
    };

    static inline const QColor cor_titulo{0xE7, 0xE3, 0xE8};
    static inline const QColor cor_titulo_ordenado{0xC1, 0xC6, 0xEE};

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
    virtual QVariantList parametros() const;

    void showEvent(QShowEvent* event) override;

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
