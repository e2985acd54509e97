/*
 * Turns short descriptions of controls into captioned, bound fields on a grid. A control goes
 * through prepara, which applies the options its type understands, then coloca, which finds its
 * place, then vincula, which hands its column to the form's bound fields. Placement depends on the
 * calls made before, because the next free row, the last row, the last control and the cell it
 * shares are kept from call to call.
 */
#include "common/forms/linhas_de_campos.h"
#include "common/fields/tcurrencyedit.h"
#include "common/fields/tdataedit.h"
#include "common/fields/thoraedit.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/controles_de_processo.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace {

// The first match wins. An editable combo box fails the list test and ends as Texto, so the answer
// is right only after prepara has applied `editavel`, as adiciona does.
vinculo::Tipo tipo_do_controle(QWidget* controle)
{
    using T = vinculo::Tipo;
    if (qobject_cast<TIntEdit*>(controle)) return T::Inteiro;
    if (qobject_cast<TCurrencyEdit*>(controle)) return T::Dinheiro;
    if (qobject_cast<TDataEdit*>(controle)) return T::Data;
    if (qobject_cast<THoraEdit*>(controle)) return T::Hora;
    if (qobject_cast<TTextEdit*>(controle)) return T::Codigo;
    if (qobject_cast<QCheckBox*>(controle)) return T::Marca;
    if (auto* l = qobject_cast<QComboBox*>(controle); l && !l->isEditable()) return T::Lista;
    return T::Texto;
}

}  // namespace

LinhasDeCampos::LinhasDeCampos(QWidget* area, CamposVinculados* campos) : area_(area), campos_(campos)
{
    // A grid the area already has is used as it is, but rows still count from 0, so rows already
    // filled must be passed over with an explicit `na_linha`.
    grade_ = qobject_cast<QGridLayout*>(area->layout());
    if (grade_) return;
    grade_ = new QGridLayout;
    // Below what a box layout already holds (a form body with a company switch on top).
    if (auto* caixa = qobject_cast<QBoxLayout*>(area->layout())) caixa->addLayout(grade_);
    else area->setLayout(grade_);
}

void LinhasDeCampos::prepara(QWidget* controle, const Campo& campo) const
{
    if (!campo.nome.isEmpty()) controle->setObjectName(campo.nome);
    if (auto* t = qobject_cast<TCampo*>(controle); t && campo.tag != 0) t->setTag(campo.tag);
    if (campo.caracteres > 0) {
        if (auto* codigo = qobject_cast<TTextEdit*>(controle)) codigo->setMaxLength(campo.caracteres);
        else if (auto* e = qobject_cast<QLineEdit*>(controle)) e->setMaxLength(campo.caracteres);
    }
    if (!campo.mascara.isEmpty()) {
        if (auto* m = qobject_cast<TCurrencyEdit*>(controle)) m->setDisplayFormat(campo.mascara);
        else if (auto* i = qobject_cast<TIntEdit*>(controle)) i->setDisplayFormat(campo.mascara);
    }
    if (auto* l = qobject_cast<QComboBox*>(controle)) {
        if (campo.editavel) {
            l->setEditable(true);
            l->setInsertPolicy(QComboBox::NoInsert);  // what is typed is the value, not a new item
            // lineEdit() is null until setEditable(true), so the limit is set here and has no
            // effect on a fixed list.
            if (campo.caracteres > 0) l->lineEdit()->setMaxLength(campo.caracteres);
        }
        l->addItems(campo.itens);
    }
    if (auto* b = qobject_cast<QAbstractButton*>(controle); b && !campo.texto.isEmpty()) b->setText(campo.texto);
    if (qobject_cast<QToolButton*>(controle)) controle->setFocusPolicy(Qt::NoFocus);
    if (!campo.dica.isEmpty()) controle->setToolTip(campo.dica);
    // A fixed width sets both bounds, and the two calls below then replace one each: fixed 100
    // with maximum 200 leaves a control from 100 to 200 wide.
    if (campo.largura_fixa > 0) controle->setFixedWidth(campo.largura_fixa);
    if (campo.largura_maxima > 0) controle->setMaximumWidth(campo.largura_maxima);
    if (campo.largura_minima > 0) controle->setMinimumWidth(campo.largura_minima);
}

int LinhasDeCampos::linha_de(const Campo& campo)
{
    if (campo.na_linha == mesma) return ultima_;
    if (campo.na_linha == proxima) return proxima_;
    return campo.na_linha;
}

void LinhasDeCampos::coloca(QWidget* controle, const Campo& campo)
{
    QLabel* rotulo = campo.rotulo.isEmpty() ? nullptr : new QLabel(campo.rotulo, area_);
    // With no control placed before, `ao_lado` is ignored and the control takes a grid cell of its
    // own.
    if (campo.ao_lado && anterior_) {
        if (!celula_) {
            // The previous control leaves its cell for a row of controls in the same place.
            int linha = 0, coluna = 0, linhas = 1, colunas = 1;
            // The position must be read before removeWidget, which takes the control out of the
            // grid's index. Its caption stays where it was, in the column before.
            grade_->getItemPosition(grade_->indexOf(anterior_), &linha, &coluna, &linhas, &colunas);
            grade_->removeWidget(anterior_);
            celula_ = new QHBoxLayout;
            celula_->addWidget(anterior_);
            celula_->addStretch();
            grade_->addLayout(celula_, linha, coluna, linhas, colunas);
        }
        // The last item is the stretch that keeps the controls to the left, so new ones go in just
        // before it: [A, stretch] becomes [A, caption, stretch], then [A, caption, control,
        // stretch].
        if (rotulo) celula_->insertWidget(celula_->count() - 1, rotulo);
        celula_->insertWidget(celula_->count() - 1, controle, 0, campo.alinhamento);
    } else {
        const int linha = linha_de(campo);
        if (rotulo) grade_->addWidget(rotulo, linha, campo.na_coluna - 1, campo.alinhamento_rotulo);
        grade_->addWidget(controle, linha, campo.na_coluna, campo.linhas, campo.colunas, campo.alinhamento);
        ultima_ = linha;
        // Never goes back: a control two rows high in row 3 makes the next row 5, and one placed
        // later in row 1 leaves it at 5.
        proxima_ = std::max(proxima_, linha + campo.linhas);
        // Closes the shared cell, so the next `ao_lado` starts a new one around this control.
        celula_ = nullptr;
    }
    if (rotulo) rotulo->setBuddy(controle);
    anterior_ = controle;
}

void LinhasDeCampos::vincula(QWidget* controle, vinculo::Tipo natural, CampoVinculado vinculo)
{
    if (vinculo.coluna.isEmpty()) return;
    Q_ASSERT_X(campos_, "LinhasDeCampos", "a column given without the bound fields of the form");
    vinculo.controle = controle;
    // Texto counts as "not given", so it cannot be forced on a control whose own kind is another.
    if (vinculo.tipo == vinculo::Tipo::Texto) vinculo.tipo = natural;
    campos_->adiciona(vinculo);
}

void LinhasDeCampos::adiciona(QWidget* controle, const Campo& campo, CampoVinculado vinculo)
{
    // For a control made elsewhere; one made by campo() already has this parent, and Qt then does
    // nothing.
    controle->setParent(area_);
    prepara(controle, campo);
    coloca(controle, campo);
    vincula(controle, tipo_do_controle(controle), std::move(vinculo));
}

CampoCodigo* LinhasDeCampos::codigo(const CampoCodigo::Definicao& definicao, const Campo& campo,
                                    CampoVinculado vinculo)
{
    auto* codigo = new CampoCodigo(definicao, area_);
    const bool juntos = campo.ao_lado || campo.numa_celula;
    Campo lugar = campo;
    // The last part takes the span, so the field gives it up when others follow. With
    // `numa_celula` it keeps it, because the shared cell inherits the field's span.
    if (!campo.numa_celula && (codigo->botao() || codigo->descricao())) lugar.colunas = 1;
    prepara(codigo->campo(), {.largura_fixa = campo.largura_fixa, .largura_maxima = campo.largura_maxima});
    coloca(codigo->campo(), lugar);
    const int linha = ultima_;
    // With `na_coluna` 1 and `colunas` 3, the button takes column 2 and the description columns 3
    // to 5; without a description, the button itself spans 2 to 4.
    if (codigo->botao())
        coloca(codigo->botao(), {.na_linha = linha, .na_coluna = campo.na_coluna + 1,
                                 .colunas = codigo->descricao() ? 1 : campo.colunas, .alinhamento = Qt::AlignLeft,
                                 .ao_lado = juntos});
    if (codigo->descricao()) {
        coloca(codigo->descricao(), {.na_linha = linha, .na_coluna = campo.na_coluna + 2, .colunas = campo.colunas,
                                     .ao_lado = juntos});
        // There is a shared cell here only when the parts were placed side by side. The trailing
        // stretch has factor 0, so the description gets the spare width.
        if (celula_) celula_->setStretchFactor(codigo->descricao(), 1);
    }
    vincula(codigo->campo(), vinculo::Tipo::Codigo, std::move(vinculo));
    return codigo;
}

QLabel* LinhasDeCampos::painel(const Campo& campo)
{
    // The :: is needed, since the member of the same name hides the free function.
    QLabel* p = ::painel(campo.nome, area_, campo.largura_minima);
    prepara(p, campo);
    coloca(p, campo);
    return p;
}

QLabel* LinhasDeCampos::rotulo(const QString& texto, const Campo& lugar)
{
    auto* r = new QLabel(texto, area_);
    prepara(r, lugar);
    // A lone caption counts as a control placed: it uses up its row, and a following `ao_lado`
    // joins its cell.
    coloca(r, lugar);
    return r;
}

LinhasDeCampos LinhasDeCampos::grupo(const QString& titulo, const Campo& lugar)
{
    auto* caixa = new QGroupBox(titulo, area_);
    prepara(caixa, lugar);
    coloca(caixa, lugar);
    // The box has no layout yet, so the new object makes its own grid and counts its rows from 0,
    // apart from this one's.
    return LinhasDeCampos(caixa, campos_);
}
