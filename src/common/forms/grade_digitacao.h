#pragma once
#include "common/registro_vinculado.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QVariant>
#include <functional>
#include <type_traits>

class QLineEdit;

// The string grid of the entry forms: fixed columns with their titles, at least a minimum of rows
// and more as they are needed. Some columns are typed in place, cell by cell: Enter accepts the
// value and moves to the next editable cell (to the next row after the last column, adding a row
// past the last one), Up arrow to the same cell of the row above; each value typed is checked by
// the form (define_conferencia) and a refused one is told with the form's message while the cell
// keeps its editor. Enter on the first editable cell of an empty row, Tab, and Up arrow on the
// first row leave the grid as on any field. The other columns are written by the form only
// (acrescenta, define_texto); a grid without typed columns is reached with the mouse only.
//
// Each column has a kind (vinculo::Tipo): a cell keeps its value typed as that kind (QString,
// qint64, Money, QDate) beside the text it shows, so that a form reads values, not texts. GradeDe
// below binds the columns to the members of a row type.
class GradeDigitacao : public QTableWidget {
    Q_OBJECT
public:
    struct Coluna {
        QString titulo;
        int largura = 80;
        bool editavel = false;  // typed in place
        bool a_direita = false; // numbers
        int tamanho = 0;        // most characters a typed value may have; 0: any
        vinculo::Tipo tipo = vinculo::Tipo::Texto;
    };
    // The check of a value typed into a cell: empty when accepted, otherwise the message to show.
    using Conferencia = std::function<QString(int linha, int coluna, const QString& texto)>;

    GradeDigitacao(const QString& nome, const QList<Coluna>& colunas, int linhas_minimas, QWidget* pai = nullptr);

    void define_conferencia(Conferencia conferencia) { conferencia_ = std::move(conferencia); }
    int linhas_minimas() const { return minimo_; }
    bool editavel(int coluna) const;

    QString texto(int linha, int coluna) const;
    void define_texto(int linha, int coluna, const QString& texto);
    // The cell's value as its column's kind (an empty cell: empty text, 0, zero, no date).
    QVariant valor(int linha, int coluna) const;
    // Shows the value as its column's kind writes it (integers plain, money with two decimals,
    // dates dd/MM/yyyy, the rest as text).
    void define_valor(int linha, int coluna, const QVariant& valor);
    // Any value the form keeps with a row and shows in no column; it moves with the row.
    QVariant dado_da_linha(int linha) const;
    void define_dado_da_linha(int linha, const QVariant& dado);
    bool linha_vazia(int linha) const;
    // The first row whose cells are all empty; -1 when there is none.
    int primeira_linha_vazia() const;
    // Puts the values into the first empty row (adding a row when none is empty), selects that row
    // and returns it.
    int acrescenta(const QStringList& valores);
    // Removes the row: the rows below move up, and the grid keeps its minimum of rows.
    void remove_linha(int linha);
    // Back to the minimum of empty rows.
    void limpa();
    // The rows that are not empty, top to bottom.
    QList<QStringList> linhas() const;
    int linhas_preenchidas() const;
    // Puts the cursor on the cell and opens it for typing.
    void edita(int linha, int coluna);

signals:
    // A double-click on a row (on a cell that exists).
    void duplo_clique(int linha);
    // A typed value was accepted and is now in the cell.
    void valor_digitado(int linha, int coluna);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

    // The value of a cell text as the column's kind reads it.
    static QVariant valor_do_texto(vinculo::Tipo tipo, const QString& texto);
    static QString texto_do_valor(vinculo::Tipo tipo, const QVariant& valor);

private:
    class Editor;
    friend class Editor;

    void prepara_linha(int linha);
    // Rows added up to this one.
    void garante_linha(int linha);
    int primeira_editavel() const;
    // The check and the write of a typed value; false (message shown) when refused.
    bool aceita(int linha, int coluna, const QString& texto);
    // What a key does in a cell's editor; true when the grid took it. `fecha` closes the editor.
    bool tecla_no_editor(int linha, int coluna, QLineEdit* editor, int tecla, const std::function<void()>& fecha);
    void proxima_celula(int linha, int coluna);
    void sai(bool adiante);

    QList<Coluna> colunas_;
    int minimo_ = 0;
    Conferencia conferencia_;
};

// One column of a grid bound to a member of the row type `Linha` (as a registry form binds a field
// to a column): the title, the kind and how the member is read from and written into a row.
template <typename Linha>
struct ColunaDaGrade {
    GradeDigitacao::Coluna coluna;
    std::function<QVariant(const Linha&)> le;
    std::function<void(Linha&, const QVariant&)> escreve;  // empty: a column computed from the row
};

namespace grade {

// A column of the member: typed in place when `editavel`; numbers and amounts right-aligned.
template <typename Linha, typename Membro>
ColunaDaGrade<Linha> coluna(const QString& titulo, int largura, vinculo::Tipo tipo, Membro Linha::*membro,
                            bool editavel = false, int tamanho = 0)
{
    const bool a_direita = tipo == vinculo::Tipo::Inteiro || tipo == vinculo::Tipo::Dinheiro;
    return {{titulo, largura, editavel, a_direita, tamanho, tipo},
            [membro](const Linha& l) { return QVariant::fromValue(l.*membro); },
            [membro](Linha& l, const QVariant& v) { l.*membro = v.value<Membro>(); }};
}

// A column shown from the row and never typed (a quantity from the first and last numbers).
template <typename Linha, typename Valor>
ColunaDaGrade<Linha> calculada(const QString& titulo, int largura, vinculo::Tipo tipo, Valor (Linha::*calcula)() const)
{
    const bool a_direita = tipo == vinculo::Tipo::Inteiro || tipo == vinculo::Tipo::Dinheiro;
    return {{titulo, largura, false, a_direita, 0, tipo},
            [calcula](const Linha& l) { return QVariant::fromValue((l.*calcula)()); },
            {}};
}

}  // namespace grade

// The entry grid of a row type: the form puts rows in and reads rows back; each grid row keeps
// the whole row it was given (members shown in no column included), with the typed cells' values
// written over it. The text interface of GradeDigitacao stays for the grid's own keyboard use.
template <typename Linha>
class GradeDe : public GradeDigitacao {
public:
    GradeDe(const QString& nome, const QList<ColunaDaGrade<Linha>>& colunas, int linhas_minimas, QWidget* pai = nullptr)
        : GradeDigitacao(nome, colunas_da_grade(colunas), linhas_minimas, pai), vinculos_(colunas)
    {
        // A typed value changes the row; the computed columns follow it.
        connect(this, &GradeDigitacao::valor_digitado, this, [this](int l, int) { mostra(l, linha(l)); });
    }

    // The row as shown: the row given, with what was typed in its cells.
    Linha linha(int l) const
    {
        Linha valor = dado_da_linha(l).template value<Linha>();
        for (int c = 0; c < vinculos_.size(); ++c)
            if (vinculos_[c].escreve && editavel(c)) vinculos_[c].escreve(valor, this->valor(l, c));
        return valor;
    }
    // The rows that are not empty, top to bottom.
    QList<Linha> linhas() const
    {
        QList<Linha> todas;
        for (int l = 0; l < rowCount(); ++l)
            if (!linha_vazia(l)) todas << linha(l);
        return todas;
    }
    void define_linha(int l, const Linha& valor) { mostra(l, valor); }
    // Into the first empty row (a new one when none is empty), selected; returns its index.
    int acrescenta(const Linha& valor)
    {
        const int l = GradeDigitacao::acrescenta({});
        mostra(l, valor);
        return l;
    }

private:
    static QList<Coluna> colunas_da_grade(const QList<ColunaDaGrade<Linha>>& colunas)
    {
        QList<Coluna> lista;
        for (const ColunaDaGrade<Linha>& c : colunas) lista << c.coluna;
        return lista;
    }
    void mostra(int l, const Linha& valor)
    {
        for (int c = 0; c < vinculos_.size(); ++c) define_valor(l, c, vinculos_[c].le(valor));
        define_dado_da_linha(l, QVariant::fromValue(valor));
    }

    QList<ColunaDaGrade<Linha>> vinculos_;
};
