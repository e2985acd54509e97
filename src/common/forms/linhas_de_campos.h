#pragma once
#include "common/forms/campo_codigo.h"
#include "common/forms/campos_vinculados.h"
#include <QStringList>
#include <utility>

class QGridLayout;
class QHBoxLayout;
class QLabel;

// Builds the rows of fields of a form area (a page, a group box, a report's filter) on a grid:
// each call creates one control, names it, puts its caption, places it and, given a column,
// binds it to that column of the form's bound fields. Controls are created in the order of the
// calls, which is the order Enter walks through them.
//
// The kind of the binding follows the control (TIntEdit Inteiro, TCurrencyEdit Dinheiro, TDataEdit
// Data, THoraEdit Hora, TTextEdit and codes Codigo, QCheckBox Marca, a fixed list Lista, the rest
// Texto); a binding that names a kind other than Texto keeps it (a money field stored as an integer).
// A tool button (a look-up's "?") is clicked, never reached with Enter or Tab.
class LinhasDeCampos {
public:
    static constexpr int proxima = -1;  // the row after the last one used
    static constexpr int mesma = -2;    // the row of the last control placed

    // How a field is made and where it goes. Only the options a control understands are applied to it.
    struct Campo {
        QString nome{};    // object name of the control
        QString rotulo{};  // caption on its left; empty: none
        // ---- the control ----
        int caracteres = 0;     // most characters typed (0: the control's own limit)
        int tag = 0;            // typed fields: TCampo's Tag (0: left as it is)
        QString mascara{};      // number and money fields: display format
        QStringList itens{};    // drop-down lists: the items
        bool editavel = false;  // drop-down lists: free text, the items as suggestions
        QString texto{};        // check boxes and buttons: their text
        QString dica{};         // the hint shown over the control
        int largura_fixa = 0;   // pixels; 0: the layout's choice
        int largura_maxima = 0;
        int largura_minima = 0;
        // ---- the place: the control in `na_coluna`, its caption in the column before ----
        int na_linha = proxima;
        int na_coluna = 1;
        int colunas = 1;  // columns the control spans
        int linhas = 1;   // rows it spans
        Qt::Alignment alinhamento{};         // of the control in its cell
        Qt::Alignment alinhamento_rotulo{};  // of the caption in its cell
        bool ao_lado = false;  // in the cell of the previous control, after it (row and column ignored)
        bool numa_celula = false;  // codes: field, button and description in one cell, the description widest
    };

    // The grid of `area`: its own, or a new one (added at the end of a box layout the area already
    // has). Bound fields go to `campos`.
    explicit LinhasDeCampos(QWidget* area, CamposVinculados* campos = nullptr);

    QWidget* area() const { return area_; }
    QGridLayout* grade() const { return grade_; }

    // A control of type W (QLineEdit, the typed fields, QComboBox, QCheckBox, ...).
    template <typename W>
    W* campo(const Campo& campo, CampoVinculado vinculo = {})
    {
        auto* controle = new W(area_);
        adiciona(controle, campo, std::move(vinculo));
        return controle;
    }
    // A code with its look-up button and description panel (as the definition asks): the field in
    // `na_coluna`, the button in the next column, the description in the one after; the last of
    // them spans `colunas`. With `numa_celula` the three share the field's cell.
    CampoCodigo* codigo(const CampoCodigo::Definicao& definicao, const Campo& campo, CampoVinculado vinculo = {});
    // A sunken read-only panel named `campo.nome`.
    QLabel* painel(const Campo& campo);
    // A caption alone (a column's heading).
    QLabel* rotulo(const QString& texto, const Campo& lugar);
    // A group box titled `titulo` placed like a control (named `lugar.nome`), with rows of its own
    // bound to the same fields; its area() is the box.
    LinhasDeCampos grupo(const QString& titulo, const Campo& lugar);

    // Places a control made elsewhere (with its caption), configures it as campo() does and binds it.
    void adiciona(QWidget* controle, const Campo& campo, CampoVinculado vinculo = {});

private:
    void prepara(QWidget* controle, const Campo& campo) const;
    void coloca(QWidget* controle, const Campo& campo);
    void vincula(QWidget* controle, vinculo::Tipo natural, CampoVinculado vinculo);
    int linha_de(const Campo& campo);

    QWidget* area_ = nullptr;
    QGridLayout* grade_ = nullptr;
    CamposVinculados* campos_ = nullptr;
    int proxima_ = 0;          // the first row no control has used
    int ultima_ = 0;           // the row of the last control placed
    QWidget* anterior_ = nullptr;      // the last control placed
    QHBoxLayout* celula_ = nullptr;    // the cell it shares with the controls beside it
};
