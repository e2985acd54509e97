/*
 * A table for typing rows with the keyboard, in which a value is checked before it is written. The
 * delegate's editor hands Enter, Up and Tab to tecla_no_editor(), which has aceita() check and
 * store the text and then moves to another cell or out of the grid. Each cell holds its text and,
 * when set by define_valor(), the typed value behind it; changing the text drops that value. Rows
 * are created on demand with all their cells, and a row counts as empty by its texts alone.
 */
#include "common/forms/grade_digitacao.h"
#include "common/message_service.h"
#include "common/money.h"
#include <QDate>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

using namespace Qt::StringLiterals;

namespace {
// Where a cell keeps its typed value, and the first cell of a row the row's own value.
constexpr int papel_do_valor = Qt::UserRole;
// A role of its own, so that define_texto(), which clears the cell's value, leaves the row's data
// in place.
constexpr int papel_do_dado = Qt::UserRole + 1;
}

// The editor of a typed cell: a line without a frame whose Enter, Up arrow and Tab the grid
// handles, so that each value is checked before the cursor moves on.
class GradeDigitacao::Editor : public QStyledItemDelegate {
public:
    explicit Editor(GradeDigitacao* grade) : QStyledItemDelegate(grade), grade_(grade) {}

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex& indice) const override
    {
        auto* editor = new QLineEdit(pai);
        editor->setFrame(false);
        const Coluna& coluna = grade_->colunas_.at(indice.column());
        if (coluna.tamanho > 0) editor->setMaxLength(coluna.tamanho);
        if (coluna.a_direita) editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A number or an amount takes only what it can read.
        if (coluna.tipo == vinculo::Tipo::Inteiro)
            editor->setValidator(new QRegularExpressionValidator(QRegularExpression(u"-?\\d*"_s), editor));
        else if (coluna.tipo == vinculo::Tipo::Dinheiro)
            editor->setValidator(
                new QRegularExpressionValidator(QRegularExpression(u"-?\\d*(\\.\\d{0,4})?"_s), editor));
        // The event filter receives only the editor object, so the cell's position travels with it
        // as properties.
        editor->setProperty("linha", indice.row());
        editor->setProperty("coluna", indice.column());
        return editor;
    }

    // The cell left some other way (a click elsewhere): the value is checked all the same, and a
    // refused one is not written.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& indice) const override
    {
        // An unchanged text is not written back, because define_texto() would drop the stored
        // value. An amount's text comes from toString(2) and can hold fewer decimals than the
        // value, so merely opening and leaving the cell must not replace it.
        const QString valor = static_cast<QLineEdit*>(editor)->text();
        if (valor != grade_->texto(indice.row(), indice.column())) grade_->aceita(indice.row(), indice.column(), valor);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        auto* editor = qobject_cast<QLineEdit*>(objeto);
        if (!editor) return QStyledItemDelegate::eventFilter(objeto, evento);
        if (evento->type() == QEvent::KeyPress) {
            const int linha = editor->property("linha").toInt();
            const int coluna = editor->property("coluna").toInt();
            // Closes without committing: by then aceita() has already stored the text, or there is
            // nothing to store. NoHint keeps the view from choosing the next cell itself.
            const auto fecha = [this, editor] { emit closeEditor(editor, QAbstractItemDelegate::NoHint); };
            if (grade_->tecla_no_editor(linha, coluna, editor, static_cast<QKeyEvent*>(evento)->key(), fecha))
                return true;
        }
        if (evento->type() == QEvent::FocusOut) {
            // A message box or a menu over the form is not leaving the cell: the editor stays.
            const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
            // The base handling would commit and close the editor. A message shown by aceita() can
            // take the focus this way, and tecla_no_editor() still needs the editor afterwards to
            // select its text.
            if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason) return false;
        }
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }

private:
    GradeDigitacao* grade_;
};

GradeDigitacao::GradeDigitacao(const QString& nome, const QList<Coluna>& colunas, int linhas_minimas, QWidget* pai)
    : QTableWidget(pai), colunas_(colunas), minimo_(linhas_minimas)
{
    setObjectName(nome);
    setColumnCount(int(colunas_.size()));
    QStringList titulos;
    for (const Coluna& c : colunas_) titulos << c.titulo;
    setHorizontalHeaderLabels(titulos);
    for (int c = 0; c < colunas_.size(); ++c) setColumnWidth(c, colunas_[c].largura);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing opens a cell; a double-click is the form's (it takes a row back, for instance).
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // With it on, focusNextPrevChild() would move between cells, and sai() could not take the
    // focus out of the grid.
    setTabKeyNavigation(false);
    setItemDelegate(new Editor(this));
    // With nothing to type, Tab passes over the grid; a click still selects a row.
    if (primeira_editavel() < 0) setFocusPolicy(Qt::ClickFocus);
    // Has to follow setColumnCount(), since cells can only be placed in existing columns.
    limpa();
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { emit duplo_clique(linha); });
}

bool GradeDigitacao::editavel(int coluna) const { return coluna >= 0 && coluna < colunas_.size() && colunas_[coluna].editavel; }

int GradeDigitacao::primeira_editavel() const
{
    for (int c = 0; c < colunas_.size(); ++c)
        if (colunas_[c].editavel) return c;
    return -1;
}

// Gives the row an item in every column. A new QTableWidget row has none, and the setters and the
// read-only flags depend on them.
void GradeDigitacao::prepara_linha(int linha)
{
    for (int c = 0; c < colunas_.size(); ++c) {
        auto* celula = new QTableWidgetItem;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (colunas_[c].editavel) flags |= Qt::ItemIsEditable;
        celula->setFlags(flags);
        celula->setTextAlignment(colunas_[c].a_direita ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        setItem(linha, c, celula);
    }
}

QString GradeDigitacao::texto(int linha, int coluna) const
{
    const QTableWidgetItem* celula = item(linha, coluna);
    return celula ? celula->text() : QString();
}

void GradeDigitacao::garante_linha(int linha)
{
    // Adds every row up to the one asked for: with 5 rows, asking for row 7 adds rows 5, 6 and 7.
    while (rowCount() <= linha) {
        insertRow(rowCount());
        prepara_linha(rowCount() - 1);
    }
}

void GradeDigitacao::define_texto(int linha, int coluna, const QString& texto)
{
    garante_linha(linha);
    if (QTableWidgetItem* celula = item(linha, coluna)) {
        celula->setText(texto);
        celula->setData(papel_do_valor, QVariant());  // the value is the text's from now on
    }
}

QVariant GradeDigitacao::valor(int linha, int coluna) const
{
    const QTableWidgetItem* celula = item(linha, coluna);
    const vinculo::Tipo tipo = coluna >= 0 && coluna < colunas_.size() ? colunas_[coluna].tipo : vinculo::Tipo::Texto;
    // A value stored by define_valor() wins; otherwise the text is parsed by the column's type.
    if (celula && celula->data(papel_do_valor).isValid()) return celula->data(papel_do_valor);
    return valor_do_texto(tipo, celula ? celula->text() : QString());
}

void GradeDigitacao::define_valor(int linha, int coluna, const QVariant& valor)
{
    if (coluna < 0 || coluna >= colunas_.size()) return;
    // The text goes first because define_texto() clears the stored value; in the other order the
    // value would be lost.
    define_texto(linha, coluna, texto_do_valor(colunas_[coluna].tipo, valor));
    item(linha, coluna)->setData(papel_do_valor, valor);
}

QVariant GradeDigitacao::dado_da_linha(int linha) const
{
    const QTableWidgetItem* celula = item(linha, 0);
    return celula ? celula->data(papel_do_dado) : QVariant();
}

void GradeDigitacao::define_dado_da_linha(int linha, const QVariant& dado)
{
    garante_linha(linha);
    item(linha, 0)->setData(papel_do_dado, dado);
}

// Never fails: text that can't be read gives the type's default. For an integer " 12 " gives 12
// and an empty text 0; an amount gives Money(), and a date such as 31/02/2024 an invalid QDate.
// Plain text is returned untrimmed.
QVariant GradeDigitacao::valor_do_texto(vinculo::Tipo tipo, const QString& texto)
{
    switch (tipo) {
    case vinculo::Tipo::Inteiro: return texto.trimmed().toLongLong();
    case vinculo::Tipo::Dinheiro: return QVariant::fromValue(Money::parse(texto.trimmed()).value_or(Money()));
    case vinculo::Tipo::Data: return QDate::fromString(texto.trimmed(), u"dd/MM/yyyy"_s);
    default: return texto;
    }
}

QString GradeDigitacao::texto_do_valor(vinculo::Tipo tipo, const QVariant& valor)
{
    switch (tipo) {
    case vinculo::Tipo::Inteiro: return QString::number(valor.toLongLong());
    case vinculo::Tipo::Dinheiro: {
        // A variant that already holds a Money is used as it is; only other types go through the
        // conversion.
        const bool exato = valor.metaType() == QMetaType::fromType<Money>();
        return (exato ? valor.value<Money>() : Money::fromVariant(valor)).toString(2);
    }
    case vinculo::Tipo::Data: return valor.toDate().toString(u"dd/MM/yyyy"_s);
    default: return valor.toString();
    }
}

bool GradeDigitacao::linha_vazia(int linha) const
{
    // Blanks count as empty, but a "0" does not, so an integer cell set to zero makes its row a
    // filled one.
    for (int c = 0; c < columnCount(); ++c)
        if (!texto(linha, c).trimmed().isEmpty()) return false;
    return true;
}

int GradeDigitacao::primeira_linha_vazia() const
{
    for (int r = 0; r < rowCount(); ++r)
        if (linha_vazia(r)) return r;
    return -1;
}

int GradeDigitacao::acrescenta(const QStringList& valores)
{
    // Takes the first gap, not the end: with rows 0 and 2 filled and row 1 blank, the values go to
    // row 1. Values beyond the last column are ignored.
    int linha = primeira_linha_vazia();
    if (linha < 0) {
        linha = rowCount();
        insertRow(linha);
        prepara_linha(linha);
    }
    for (int c = 0; c < valores.size() && c < columnCount(); ++c) define_texto(linha, c, valores[c]);
    setCurrentCell(linha, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return linha;
}

void GradeDigitacao::remove_linha(int linha)
{
    if (linha < 0 || linha >= rowCount()) return;
    removeRow(linha);
    // Tops the grid up with blank rows at the end, so it never shows fewer than minimo_ rows.
    while (rowCount() < minimo_) {
        insertRow(rowCount());
        prepara_linha(rowCount() - 1);
    }
}

void GradeDigitacao::limpa()
{
    // Going through zero rows destroys the old cells together with their stored values and row
    // data.
    setRowCount(0);
    setRowCount(minimo_);
    for (int r = 0; r < minimo_; ++r) prepara_linha(r);
}

QList<QStringList> GradeDigitacao::linhas() const
{
    QList<QStringList> todas;
    for (int r = 0; r < rowCount(); ++r) {
        // Blank rows are left out, so a position in the result is not a grid row: with rows 0 and
        // 2 filled, row 2 comes back at position 1.
        if (linha_vazia(r)) continue;
        QStringList linha;
        for (int c = 0; c < columnCount(); ++c) linha << texto(r, c);
        todas << linha;
    }
    return todas;
}

int GradeDigitacao::linhas_preenchidas() const { return int(linhas().size()); }

void GradeDigitacao::edita(int linha, int coluna)
{
    // Tested before garante_linha(), so a call with column -1, as when no column is editable, adds
    // no row.
    if (!editavel(coluna)) return;
    garante_linha(linha);
    setCurrentCell(linha, coluna);
    edit(model()->index(linha, coluna));
}

bool GradeDigitacao::aceita(int linha, int coluna, const QString& texto)
{
    // An empty answer means accepted, and without a check set every text is accepted.
    const QString recusa = conferencia_ ? conferencia_(linha, coluna, texto) : QString();
    if (!recusa.isEmpty()) {
        mostra_mensagem(recusa);
        return false;
    }
    // Stored before the signal, so its receivers read the new value from the grid.
    define_texto(linha, coluna, texto);
    emit valor_digitado(linha, coluna);
    return true;
}

bool GradeDigitacao::tecla_no_editor(int linha, int coluna, QLineEdit* editor, int tecla,
                                     const std::function<void()>& fecha)
{
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    const bool acima = tecla == Qt::Key_Up;
    const bool tab = tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab;
    // Any other key goes back to the delegate's own handling; true means the key was used up here.
    if (!enter && !acima && !tab) return false;
    const QString valor = editor->text();
    // Nothing typed on a new row: the entry of rows is over.
    if (enter && valor.trimmed().isEmpty() && linha_vazia(linha) && coluna == primeira_editavel()) {
        // Comes before the check, so conferencia_ is not asked about the blank cell that ends the
        // entry.
        fecha();
        sai(true);
        return true;
    }
    if (valor != texto(linha, coluna) && !aceita(linha, coluna, valor)) {
        // The editor stays open with the refused text selected, so the next typing replaces it.
        editor->selectAll();
        return true;
    }
    fecha();
    // Enter goes on to the next cell. Up from row 3 goes to row 2 in the same column; from row 0
    // it leaves the grid backward, as Shift+Tab does from any row. Tab leaves forward.
    if (enter) proxima_celula(linha, coluna);
    else if (acima && linha > 0) edita(linha - 1, coluna);
    else sai(tecla == Qt::Key_Tab);
    return true;
}

void GradeDigitacao::proxima_celula(int linha, int coluna)
{
    // With columns 0 and 2 editable, (4, 0) leads to (4, 2), and (4, 2) to (5, 0); edita() adds
    // row 5 if it does not exist.
    for (int c = coluna + 1; c < columnCount(); ++c) {
        if (editavel(c)) {
            edita(linha, c);
            return;
        }
    }
    edita(linha + 1, primeira_editavel());
}

void GradeDigitacao::sai(bool adiante) { focusNextPrevChild(adiante); }

void GradeDigitacao::keyPressEvent(QKeyEvent* event)
{
    const int tecla = event->key();
    // Covers a grid that has the focus with no editor open. Enter opens the current cell, or the
    // next editable one when the current is read-only; Up on the top row leaves the grid. Without
    // editable columns the table's standard keys apply.
    if (primeira_editavel() >= 0 && state() != QAbstractItemView::EditingState) {
        const QModelIndex atual = currentIndex();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (atual.isValid() && editavel(atual.column())) edita(atual.row(), atual.column());
            else if (atual.isValid()) proxima_celula(atual.row(), atual.column());
            else edita(0, primeira_editavel());
            return;
        }
        if (tecla == Qt::Key_Up && (!atual.isValid() || atual.row() == 0)) {
            sai(false);
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

void GradeDigitacao::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    // Reached from the fields around it (Enter, Up arrow, Tab): the cursor is in a cell at once.
    const bool teclado = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (!teclado || primeira_editavel() < 0 || state() == QAbstractItemView::EditingState) return;
    const QModelIndex atual = currentIndex();
    if (atual.isValid() && editavel(atual.column())) {
        edita(atual.row(), atual.column());
        return;
    }
    const int vazia = primeira_linha_vazia();
    // With every row filled, the row number equals rowCount(), and edita() adds that row.
    edita(vazia >= 0 ? vazia : rowCount(), primeira_editavel());
}
