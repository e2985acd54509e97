/*
 * Runs the filter dialog of a report, from its fields to the preview, the printer or a document
 * returned to the caller. Subclasses add the fields and declare which are required; the preview
 * and print buttons stay disabled until those are filled. All three outputs go through com_layout,
 * which prepares, creates and fills a layout, lends it to the output and then frees it. Filters
 * can also be set by name with define_campo, which puts typed fields through the same keystrokes
 * and exit check as a user.
 */
#include "common/report/form_relatorio.h"
#include "common/db/db_error.h"
#include "common/fields/campo.h"
#include "common/fields/tdataedit.h"
#include "common/forms/controles_de_processo.h"
#include "common/forms/protegido.h"
#include "common/forms/teclado.h"
#include "common/report/forms/impressao.h"
#include "common/report/forms/janela_visualizacao.h"
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ParametrosDeRelatorio::ParametrosDeRelatorio(const QString& nome, const QString& titulo, const Estilo& estilo,
                                             QWidget* dono)
    : QDialog(dono)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    setModal(true);
    auto* corpo = new QVBoxLayout(this);
    filtro_ = new QGroupBox(estilo.filtro, this);
    filtro_->setObjectName(u"filtro"_s);
    linhas_.emplace(filtro_);
    corpo->addWidget(filtro_, 1);
    barra_ = new QHBoxLayout;
    barra_->addStretch();
    corpo->addLayout(barra_);
    TecladoFormulario::instala(this);

    visualizar_ = botao(estilo.visualizar, u"&Visualizar"_s);
    imprimir_ = botao(estilo.imprimir, u"&Imprimir"_s);
    QPushButton* cancelar = botao(estilo.cancelar, u"&Cancelar"_s);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(visualizar_, &QPushButton::clicked, this, [this] { executa(Destino::Visualizar); });
    connect(imprimir_, &QPushButton::clicked, this, [this] { executa(Destino::Imprimir); });
    // No field is required yet, so both buttons start enabled; each call to obrigatorio evaluates
    // them again.
    atualiza_botoes();
}

void ParametrosDeRelatorio::adiciona_campo(const QString& legenda, QWidget* campo)
{
    linhas_->adiciona(campo, {.rotulo = legenda});
}

QPushButton* ParametrosDeRelatorio::botao(const QString& nome, const QString& texto)
{
    QPushButton* b = botao_de_processo(nome, texto, this);
    barra_->addWidget(b);
    return b;
}

// The buttons are updated when the field signals its exit, not at each key, and once right away
// because the field may still be empty.
void ParametrosDeRelatorio::obrigatorio(TCampo* campo)
{
    obrigatorios_ << campo;
    connect(campo, &TCampo::saida, this, &ParametrosDeRelatorio::atualiza_botoes);
    atualiza_botoes();
}

void ParametrosDeRelatorio::obrigatorio(QComboBox* lista)
{
    listas_obrigatorias_ << lista;
    connect(lista, &QComboBox::currentIndexChanged, this, &ParametrosDeRelatorio::atualiza_botoes);
    atualiza_botoes();
}

bool ParametrosDeRelatorio::preenchido(const TCampo* campo) const
{
    // A date field counts as filled only with a valid date, so a half-typed one keeps the buttons
    // disabled.
    if (auto* data = qobject_cast<const TDataEdit*>(campo)) return data->data().isValid();
    return !campo->vazio();
}

void ParametrosDeRelatorio::atualiza_botoes()
{
    bool todos = true;
    for (const TCampo* c : obrigatorios_) todos = todos && preenchido(c);
    // Index -1 means that nothing is selected in the list.
    for (const QComboBox* l : listas_obrigatorias_) todos = todos && l->currentIndex() >= 0;
    if (visualizar_) visualizar_->setEnabled(todos);
    if (imprimir_) imprimir_->setEnabled(todos);
}

// The state of the preview button doubles as the record that the required filters are filled;
// executa and gera_documento both rely on it.
bool ParametrosDeRelatorio::pronto() const { return !visualizar_ || visualizar_->isEnabled(); }

void ParametrosDeRelatorio::showEvent(QShowEvent* event)
{
    // Done at the first showing because the subclass has added its fields by then. Later showings
    // leave the order and the focus alone.
    if (!ordem_definida_) {
        ordem_definida_ = true;
        coloca_botoes_no_fim_da_tabulacao();
        // The user starts typing the filter at once; Enter must never reach a button first.
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
            if (filtro_->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()) {
                w->setFocus();
                break;
            }
    }
    QDialog::showEvent(event);
}

// The filter fields are created by the subclass after the buttons; Tab and Enter must still go
// through the fields first and reach the buttons last. The fields are moved forward, right behind
// the group box (Qt 6.4 does not move a widget behind the last one of the chain).
void ParametrosDeRelatorio::coloca_botoes_no_fim_da_tabulacao()
{
    // Collected before anything moves, since setTabOrder changes the very chain this loop walks.
    QList<QWidget*> campos;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (filtro_->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) campos << w;
    const Qt::FocusPolicy politica = filtro_->focusPolicy();
    // setTabOrder ignores a widget that takes no focus, so the group box accepts Tab just while it
    // anchors the chain; its own policy comes back afterwards.
    filtro_->setFocusPolicy(Qt::TabFocus);
    QWidget* anterior = filtro_;
    for (QWidget* c : campos) {
        QWidget::setTabOrder(anterior, c);
        anterior = c;
    }
    filtro_->setFocusPolicy(politica);
}

namespace {

void envia_tecla(TCampo* campo, int tecla, const QString& texto = {})
{
    // sendEvent delivers the key before returning, which lets digita compare the text right after
    // each one.
    QKeyEvent evento(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(campo, &evento);
}

void esvazia(TCampo* campo)
{
    campo->selectAll();
    envia_tecla(campo, Qt::Key_Delete);
    // Typing must start at the first position of the emptied field.
    campo->setCursorPosition(0);
}

// Types `valor` into the emptied field key by key, as the keyboard would; a key the field refuses
// (a character it does not take, no room left) is ignored as it is for the user, and returned.
// A separator of the field's own shape typed where the field has just put it is no refusal.
QString digita(TCampo* campo, const QString& valor)
{
    esvazia(campo);
    QString recusadas;
    for (QChar c : valor) {
        const QString antes = campo->text();
        envia_tecla(campo, Qt::Key_unknown, QString(c));
        // A changed text is the sign that the key was taken. Otherwise, with "12/" and the cursor
        // at 3, a typed "/" equals the character before the cursor and is not counted as refused.
        if (campo->text() != antes) continue;
        const int cursor = campo->cursorPosition();
        const bool separador = !c.isLetterOrNumber() && !c.isSpace() && cursor > 0 && antes.at(cursor - 1) == c;
        if (!separador) recusadas += c;
    }
    return recusadas;
}

}  // namespace

bool ParametrosDeRelatorio::define_campo(const QString& nome, const QString& valor, QString* erro)
{
    // Fills the message when the caller wants one and returns false, so each refusal is a single
    // return.
    auto recusa = [&](const QString& texto) {
        if (erro) *erro = texto;
        return false;
    };
    // findChild without a name would return the first widget it meets, so an empty name is refused
    // beforehand.
    QWidget* w = nome.isEmpty() ? nullptr : filtro_->findChild<QWidget*>(nome);
    if (!w) return recusa(u"Campo desconhecido: "_s + nome);
    const QString invalido = u"Valor inválido para %1: %2"_s.arg(nome, valor);

    if (auto* campo = qobject_cast<TCampo*>(w)) {
        // The exit runs on what the field took, and refuses in the field's own words.
        const QString recusadas = digita(campo, valor);
        if (!campo->executaSaida()) return recusa(invalido);
        if (!recusadas.isEmpty()) {
            // What was typed before or after a refused character must not stay behind as if it
            // were the requested filter.
            esvazia(campo);
            return recusa(invalido + u" (o campo não aceita \"%1\")"_s.arg(recusadas));
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // An exact item wins over an earlier one that merely starts with the value. An empty value
        // skips the prefix search, which would match any item.
        int i = combo->findText(valor, Qt::MatchExactly);
        if (i < 0 && !valor.isEmpty()) i = combo->findText(valor, Qt::MatchStartsWith);
        if (i < 0) return recusa(invalido);
        combo->setCurrentIndex(i);
    } else if (auto* marca = qobject_cast<QCheckBox*>(w)) {
        if (valor != u"S"_s && valor != u"N"_s) return recusa(invalido);
        marca->setChecked(valor == u"S"_s);
    } else if (auto* opcao = qobject_cast<QRadioButton*>(w)) {
        // One option of a group is chosen, which leaves the others.
        if (valor != u"S"_s) return recusa(invalido);
        opcao->setChecked(true);
    } else if (auto* linha = qobject_cast<QLineEdit*>(w)) {
        linha->setText(valor);
    } else {
        return recusa(u"Campo desconhecido: "_s + nome);
    }
    return true;
}

bool ParametrosDeRelatorio::periodo_invertido() const
{
    QList<QDate> datas;
    for (const TDataEdit* campo : filtro_->findChildren<TDataEdit*>())
        if (campo->isEnabled()) datas << campo->data();
    // Judges only a filter with exactly two enabled date fields, the first found taken as the
    // start. From the 10th to the 1st of a month is inverted; equal dates, or an empty one, are
    // not.
    return datas.size() == 2 && datas[0].isValid() && datas[1].isValid() && datas[0] > datas[1];
}

// False covers both a refusal by prepara and an error reported by protegido. The layout exists
// only during the call, so uso must not keep a reference to it.
bool ParametrosDeRelatorio::com_layout(const std::function<void(TLayoutRelatorio&)>& uso)
{
    bool recusado = false;
    const bool sem_erro = protegido([&] {
        recusado = !prepara();
        if (recusado) return;
        std::unique_ptr<TLayoutRelatorio> layout = cria_layout();
        // The reference is cleared before the layout is freed, also when the report fails.
        struct Referencia {
            TLayoutRelatorio*& ref;
            ~Referencia() { ref = nullptr; }
        } referencia{layout_};
        // Set before preenche so that layout_ already points to the layout while it is filled and
        // used.
        layout_ = layout.get();
        preenche(*layout);
        uso(*layout);
    });
    return sem_erro && !recusado;
}

void ParametrosDeRelatorio::executa(Destino destino)
{
    if (!pronto()) return;
    com_layout([&](TLayoutRelatorio& layout) {
        if (destino == Destino::Visualizar) {
            // The window receives a function and not a finished document, so it can generate
            // again. Capturing the layout by reference works because exec returns only after the
            // window closes.
            JanelaVisualizacao janela([&layout] { return layout.gera(); }, this);
            janela.exec();
        } else {
            ServicoImpressao::instancia().imprime(layout.gera());
        }
    });
}

std::optional<relatorio::Documento> ParametrosDeRelatorio::gera_documento()
{
    std::optional<relatorio::Documento> documento;
    if (!pronto()) return documento;
    // Assigned only once gera has returned, so the result stays empty when the filters are not
    // ready, prepara refuses or the generation fails.
    com_layout([&](TLayoutRelatorio& layout) { documento = layout.gera(); });
    return documento;
}

// Differs from TRecParametros only in the caption of the group box and the object names of the
// buttons.
TRelParametros::TRelParametros(const QString& nome, const QString& titulo, QWidget* dono)
    : ParametrosDeRelatorio(nome, titulo, {u" Filtro "_s, u"visualizar"_s, u"imprimir"_s, u"BitBtn2"_s}, dono)
{
}

TRecParametros::TRecParametros(const QString& nome, const QString& titulo, QWidget* dono)
    : ParametrosDeRelatorio(nome, titulo, {u"Filtro"_s, u"btnVisualizar"_s, u"btnImprimir"_s, u"btnCancelar"_s}, dono)
{
}
