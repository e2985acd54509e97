/*
 * Moves values between a form's controls and the columns of a row. A row goes in through mostra,
 * which has poe fill each control and then takes a snapshot by reading the controls back through
 * le. Saving reads them again: valores gives every column, alterados those that differ from the
 * snapshot. The bindings, the snapshot and the row read are the shared state, so mostra has to run
 * before alterados can tell a change from an untouched field.
 */
#include "common/forms/campos_vinculados.h"
#include "common/fields/campo.h"
#include "common/fields/tcurrencyedit.h"
#include "common/fields/tdataedit.h"
#include "common/fields/thoraedit.h"
#include "common/fields/tintedit.h"
#include "common/generic.h"
#include "common/money.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {
// Role of an extra list item: the stored value it stands for.
constexpr int papel_guardado = Qt::UserRole + 71;
}

// The storage settings of `coluna` overwrite those in `extra`; the control, the item conversion
// and the initial value are kept from `extra`.
CampoVinculado vinculado(const vinculo::Campo& coluna, CampoVinculado extra)
{
    extra.coluna = coluna.coluna;
    extra.tipo = coluna.tipo;
    extra.largura = coluna.largura;
    extra.sim = coluna.sim;
    extra.nao = coluna.nao;
    extra.para_banco = coluna.para_banco;
    extra.do_banco = coluna.do_banco;
    return extra;
}

vinculo::Campo coluna_de(const CampoVinculado& campo)
{
    return {.coluna = campo.coluna, .tipo = campo.tipo, .largura = campo.largura, .sim = campo.sim, .nao = campo.nao,
            .para_banco = campo.para_banco, .do_banco = campo.do_banco};
}

QList<vinculo::Coluna> CamposVinculados::colunas() const
{
    QList<vinculo::Coluna> lista;
    for (const CampoVinculado& c : campos_) lista << vinculo::Coluna{c.coluna, c.tipo};
    return lista;
}

QString CamposVinculados::valor_do_item(const CampoVinculado& campo, QComboBox* lista, int indice)
{
    if (indice < 0) return u""_s;  // nothing chosen: the empty text
    // An extra item carries the stored value itself, so it skips the item conversion, which might
    // alter it.
    const QVariant guardado = lista->itemData(indice, papel_guardado);
    if (guardado.isValid()) return guardado.toString();
    const QString item = lista->itemText(indice);
    return campo.valor_do_item ? campo.valor_do_item(item) : item;
}

void CamposVinculados::poe(const CampoVinculado& campo, const QVariant& guardado)
{
    const QVariant valor = campo.do_banco ? campo.do_banco(guardado) : guardado;
    QWidget* w = campo.controle;
    // The specific field types are tested before QLineEdit because they are line edits too and
    // would otherwise be filled as plain text. THoraEdit has no branch here and takes its text
    // through that last one.
    if (auto* i = qobject_cast<TIntEdit*>(w)) {
        i->setValue(valor.toInt());
    } else if (auto* m = qobject_cast<TCurrencyEdit*>(w)) {
        m->setValue(valor.metaType() == QMetaType::fromType<Money>() ? valor.value<Money>() : Money::fromVariant(valor));
    } else if (auto* d = qobject_cast<TDataEdit*>(w)) {
        d->setData(valor.toDate());
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
        // A value other than campo.sim, such as a null when sim is "S", shows as unticked.
        c->setChecked(valor.toString().trimmed() == campo.sim.toString());
    } else if (auto* l = qobject_cast<QComboBox*>(w); l && campo.tipo == vinculo::Tipo::Lista) {
        // The item that keeps this value; a value no item shows gets an item of its own, so
        // that the list never turns it into another value (or a blank) by itself.
        const QString procurado = valor.toString().trimmed();
        // Extra items left by the previous row go first, or they would pile up and could match
        // this one. Counting down keeps the indexes still to be visited valid after a removal.
        for (int i = l->count() - 1; i >= 0; --i)
            if (l->itemData(i, papel_guardado).isValid()) l->removeItem(i);
        int achado = -1;
        for (int i = 0; i < l->count() && achado < 0; ++i)
            if (valor_do_item(campo, l, i).trimmed() == procurado) achado = i;
        // With items keeping "A" and "B", a stored "C" is added as a third item at index 2 and
        // selected. A blank value adds nothing and leaves the list with no selection.
        if (achado < 0 && !procurado.isEmpty()) {
            l->addItem(valor.toString());
            achado = l->count() - 1;
            l->setItemData(achado, valor.toString(), papel_guardado);
        }
        l->setCurrentIndex(achado);
    } else if (auto* l = qobject_cast<QComboBox*>(w)) {
        l->setCurrentText(valor.toString());  // editable list: free text with suggestions
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(valor.toString());
    }
}

QVariant CamposVinculados::le(const CampoVinculado& campo) const
{
    QVariant valor;
    QWidget* w = campo.controle;
    if (auto* i = qobject_cast<TIntEdit*>(w)) valor = i->Value();
    else if (auto* m = qobject_cast<TCurrencyEdit*>(w)) valor = QVariant::fromValue(m->Value());
    else if (auto* d = qobject_cast<TDataEdit*>(w)) valor = d->data();
    else if (auto* h = qobject_cast<THoraEdit*>(w)) valor = h->vazio() ? u""_s : h->text();
    else if (auto* c = qobject_cast<QCheckBox*>(w)) valor = c->isChecked() ? campo.sim : campo.nao;
    else if (auto* l = qobject_cast<QComboBox*>(w); l && campo.tipo == vinculo::Tipo::Lista)
        valor = valor_do_item(campo, l, l->currentIndex());
    else if (auto* l = qobject_cast<QComboBox*>(w)) valor = l->currentText();
    else if (auto* e = qobject_cast<QLineEdit*>(w)) valor = e->text();
    return vinculo::guardado(coluna_de(campo), valor);
}

void CamposVinculados::mostra(const QVariantMap& linha)
{
    for (const CampoVinculado& c : std::as_const(campos_)) {
        poe(c, linha.value(c.coluna));
        if (auto* campo = qobject_cast<TCampo*>(c.controle)) campo->guardaLido();
    }
    // The snapshot comes from the controls, not from the row, so a value the control shows
    // differently is no change by itself: a null in a TIntEdit shows 0 and is compared with 0
    // later.
    mostrados_ = valores();
    lidos_ = linha;
}

void CamposVinculados::mostra(QWidget* controle, const QVariant& valor)
{
    // The snapshot is left alone, so a value that differs from the one shown with the row counts
    // as changed in alterados.
    for (const CampoVinculado& c : std::as_const(campos_))
        if (c.controle == controle) poe(c, valor);
}

vinculo::Valores CamposVinculados::valores() const
{
    vinculo::Valores v;
    for (const CampoVinculado& c : campos_) v.append({c.coluna, le(c)});
    return v;
}

vinculo::Valores CamposVinculados::alterados() const
{
    vinculo::Valores v;
    const vinculo::Valores agora = valores();
    // Values are matched by position, which holds because bindings are only ever appended. With no
    // snapshot, as after limpa, every column counts as changed.
    for (qsizetype i = 0; i < agora.size(); ++i)
        if (i >= mostrados_.size() || agora.at(i).second != mostrados_.at(i).second) v.append(agora.at(i));
    return v;
}

QVariant CamposVinculados::valor(QWidget* controle) const
{
    for (const CampoVinculado& c : campos_)
        if (c.controle == controle) return le(c);
    // A control that is not bound gives an invalid QVariant.
    return {};
}

void CamposVinculados::limpa()
{
    for (const CampoVinculado& c : std::as_const(campos_)) {
        if (auto* l = qobject_cast<QComboBox*>(c.controle)) {
            for (int i = l->count() - 1; i >= 0; --i)
                if (l->itemData(i, papel_guardado).isValid()) l->removeItem(i);
            if (!c.inicial.isValid()) l->setCurrentIndex(-1);
        }
        // The initial value passes through poe, and so through do_banco: it must be given in its
        // stored form.
        if (c.inicial.isValid()) poe(c, c.inicial);
        if (auto* campo = qobject_cast<TCampo*>(c.controle)) campo->esqueceLido();
    }
    // Emptied last, so that the next alterados does not compare with the row shown before.
    mostrados_.clear();
    lidos_.clear();
}
