#pragma once
#include "common/registro_vinculado.h"
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QComboBox;
class QWidget;

// One control of a registry form bound to one column of its table.
struct CampoVinculado {
    QWidget* controle = nullptr;
    QString coluna{};
    vinculo::Tipo tipo = vinculo::Tipo::Texto;
    // Texto: blanks added on the right up to this width when written (0: as typed).
    int largura = 0;
    // Marca: the stored values of a ticked and of an unticked box.
    QVariant sim = QStringLiteral("S");
    QVariant nao = QStringLiteral("N");
    // Lista: what the column keeps of an item (default: the whole item). A stored value that no
    // item shows is shown as an extra item with that value, and written back unchanged.
    std::function<QString(const QString& item)> valor_do_item{};
    // Value the control takes when the form is cleared (an invalid QVariant: the plain clearing).
    QVariant inicial{};
    // Special encodings: from the control's value to the stored one and back.
    std::function<QVariant(const QVariant&)> para_banco{};
    std::function<QVariant(const QVariant&)> do_banco{};
};

// A control bound to a column whose storage a data unit describes (a record mapped once, for the
// form and for the tools alike); `extra` adds what only the control knows (list items, initial
// value).
CampoVinculado vinculado(const vinculo::Campo& coluna, CampoVinculado extra = {});
// The storage part of a binding.
vinculo::Campo coluna_de(const CampoVinculado& campo);

// The bound fields of a form: fills them from a row, gives their values for an insertion and
// only the values the user changed for a change.
class CamposVinculados {
public:
    void adiciona(const CampoVinculado& campo) { campos_ << campo; }
    const QList<CampoVinculado>& campos() const { return campos_; }
    QList<vinculo::Coluna> colunas() const;

    // Fills every control from the row read and remembers the row and what the controls show.
    void mostra(const QVariantMap& linha);
    // The row last read (column → value as read), empty after clearing: a change is made only
    // where the columns it writes still hold these values.
    const QVariantMap& lidos() const { return lidos_; }
    // Shows one stored value in its control (a list rebuilt keeps its stored value this way).
    void mostra(QWidget* controle, const QVariant& valor);
    // Every bound column with the value its control holds, as stored.
    vinculo::Valores valores() const;
    // Only the columns whose control changed since the row was shown.
    vinculo::Valores alterados() const;
    // The stored value of one control.
    QVariant valor(QWidget* controle) const;
    // After the form's generic clearing: extra list items removed, initial values put back.
    void limpa();

private:
    void poe(const CampoVinculado& campo, const QVariant& valor);
    QVariant le(const CampoVinculado& campo) const;
    static QString valor_do_item(const CampoVinculado& campo, QComboBox* lista, int indice);

    QList<CampoVinculado> campos_;
    vinculo::Valores mostrados_;  // as stored, right after the row was shown
    QVariantMap lidos_;
};
