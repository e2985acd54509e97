#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <functional>

class QLineEdit;

// The string grid of the entry forms: fixed columns with their titles, at least a minimum of rows
// and more as they are needed. Some columns are typed in place, cell by cell: Enter accepts the
// value and moves to the next editable cell (to the next row after the last column, adding a row
// past the last one), Up arrow to the same cell of the row above; each value typed is checked by
// the form (define_conferencia) and a refused one is told with the form's message while the cell
// keeps its editor. Enter on the first editable cell of an empty row, Tab, and Up arrow on the
// first row leave the grid as on any field. The other columns are written by the form only
// (acrescenta, define_texto); a grid without typed columns is reached with the mouse only.
class GradeDigitacao : public QTableWidget {
    Q_OBJECT
public:
    struct Coluna {
        QString titulo;
        int largura = 80;
        bool editavel = false;  // typed in place
        bool a_direita = false; // numbers
        int tamanho = 0;        // most characters a typed value may have; 0: any
    };
    // The check of a value typed into a cell: empty when accepted, otherwise the message to show.
    using Conferencia = std::function<QString(int linha, int coluna, const QString& texto)>;

    GradeDigitacao(const QString& nome, const QList<Coluna>& colunas, int linhas_minimas, QWidget* pai = nullptr);

    void define_conferencia(Conferencia conferencia) { conferencia_ = std::move(conferencia); }
    int linhas_minimas() const { return minimo_; }
    bool editavel(int coluna) const;

    QString texto(int linha, int coluna) const;
    void define_texto(int linha, int coluna, const QString& texto);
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

private:
    class Editor;
    friend class Editor;

    void prepara_linha(int linha);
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
