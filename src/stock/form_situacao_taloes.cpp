/*
 * Builds the filter bar for book look-ups: a holder kind, a holder code for the kinds that have
 * one, and a series. Choosing a kind or series, or leaving the code field, ends in `ordena(0)`,
 * except when the name search fails. `filtro()` reads the widgets afresh on each call, so they are
 * the sole store of the selection. The position in the kind list doubles as the index into the
 * ledger's holder list, which ties the two orders together.
 */
#include "stock/form_situacao_taloes.h"
#include "common/fields/ttextedit.h"
#include "common/forms/formularios.h"
#include "common/forms/protegido.h"
#include "common/message_service.h"
#include "common/session.h"
#include "stock/movimento_bilhetes.h"
#include "stock/taloes.h"
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
// The holder kinds the look-ups list (the ledger's first six).
constexpr int kinds = 6;
// Kinds 0 to 2 have a holder code: ticket office, agency, employee.
constexpr int kinds_com_codigo = 3;
// Indexed by holder kind like `dicas`, so both must keep the order of the ledger's first
// `kinds_com_codigo` entries.
const QStringList rotulos{u"Bilheteria:"_s, u"Agência:"_s, u"Funcionário:"_s};
const QStringList dicas{u"Consulta Bilheterias"_s, u"Consulta Agências"_s, u"Consulta Funcionários"_s};
}  // namespace

TFormSituacaoTaloes::TFormSituacaoTaloes(const QString& nome, const QString& titulo, const QString& letra_agentes,
                                         const QString& letra_funcionarios, QWidget* parent)
    : TFormConsulta(nome, titulo, parent), letra_agentes_(letra_agentes), letra_funcionarios_(letra_funcionarios)
{
    sit = new QComboBox(this);
    sit->setObjectName(u"sit"_s);
    // Items go in by ledger index, because `codigo_do_portador` later turns the current index back
    // into the kind's letter.
    for (int i = 0; i < kinds; ++i) sit->addItem(bilhetes::portadores()[i].legenda);
    // No kind is preselected, which keeps `filtro()` empty until the user picks one.
    sit->setCurrentIndex(-1);
    adiciona_filtro(u"Situação:"_s, {sit});

    c1 = new QLabel(this);
    c1->setObjectName(u"c1"_s);
    c2 = new TTextEdit(this);
    c2->setObjectName(u"c2"_s);
    c2->setMaxLength(6);
    c3 = new QToolButton(this);
    c3->setObjectName(u"c3"_s);
    c3->setText(u"..."_s);
    c3->setFocusPolicy(Qt::NoFocus);
    c4 = new QLabel(this);
    c4->setObjectName(u"c4"_s);
    c4->setFrameShape(QFrame::Panel);
    c4->setFrameShadow(QFrame::Sunken);
    c4->setMinimumWidth(240);
    adiciona_filtro({}, {c1, c2, c3, c4});
    for (QWidget* w : QList<QWidget*>{c1, c2, c3, c4}) w->setVisible(false);

    ser = new QComboBox(this);
    ser->setObjectName(u"ser"_s);
    ser->setFocusPolicy(Qt::ClickFocus);
    protegido([&] {
        // Qt makes the first item added to an empty combo current, so a series is selected from
        // the start; with none loaded the index stays -1 and there is no filter.
        for (const taloes::Serie& s : taloes::series()) ser->addItem(s.codigo);
    });
    adiciona_filtro(u"Série do Talão:"_s, {ser});

    // `activated` reports choices made by the user, not index changes made in code; code that sets
    // the kind must call `sitClick` itself.
    connect(sit, &QComboBox::activated, this, &TFormSituacaoTaloes::sitClick);
    connect(ser, &QComboBox::activated, this, [this] { ordena(0); });
    connect(c2, &TCampo::saida, this, &TFormSituacaoTaloes::c2Exit);
    connect(c3, &QToolButton::clicked, this, &TFormSituacaoTaloes::c3Click);
}

void TFormSituacaoTaloes::showEvent(QShowEvent* event)
{
    TFormConsulta::showEvent(event);
    sit->setFocus();
}

std::optional<situacao_taloes::Filtro> TFormSituacaoTaloes::filtro() const
{
    if (sit->currentIndex() < 0 || ser->currentIndex() < 0) return std::nullopt;
    // The code field is ignored for kinds from index 3 on, such as stock, which have no holder
    // code.
    const QString codigo = sit->currentIndex() < kinds_com_codigo ? c2->text().trimmed() : QString();
    return situacao_taloes::Filtro{empresa_atual(), ser->currentText(), bilhetes::codigo_do_portador(sit->currentIndex()),
                                   codigo};
}

void TFormSituacaoTaloes::sitClick()
{
    const int k = sit->currentIndex();
    // Cleared before the listing is rebuilt, otherwise a code typed for an agency would filter the
    // employees.
    c2->clear();
    c4->clear();
    const bool com_codigo = k >= 0 && k < kinds_com_codigo;
    for (QWidget* w : QList<QWidget*>{c1, c2, c3, c4}) w->setVisible(com_codigo);
    if (com_codigo) {
        c1->setText(rotulos[k]);
        c3->setToolTip(dicas[k]);
    }
    ordena(0);
}

void TFormSituacaoTaloes::c2Exit()
{
    const QString codigo = c2->text().trimmed();
    if (!codigo.isEmpty()) {
        const QChar portador = bilhetes::codigo_do_portador(sit->currentIndex());
        std::optional<QString> nome;
        // A failed search leaves the typed code and the current listing as they were.
        if (!protegido([&] { nome = situacao_taloes::nome_do_portador(portador, codigo); })) return;
        if (nome) {
            c4->setText(*nome);
        } else {
            mostra_informacao(portador == u'F' ? u"Funcionário não encontrado !"_s : u"Registro não encontrado !"_s);
            // With the unknown code cleared, the `ordena(0)` at the end runs without a holder
            // code.
            c2->clear();
            c4->clear();
            c2->setFocus();
        }
    } else {
        c4->clear();
    }
    ordena(0);
}

void TFormSituacaoTaloes::c3Click()
{
    const int k = sit->currentIndex();
    if (k < 0 || k >= kinds_com_codigo) return;
    if (k == 2) {
        // The return letter is put in the session before the look-up opens. Index 2 is the
        // employee kind; the other two share `con_agentes`, which receives the letter B or A to
        // tell them apart.
        Session::current().retorno_consulta = letra_funcionarios_;
        abre_formulario(u"con_funcionarios"_s, this);
    } else {
        Session::current().retorno_consulta = letra_agentes_;
        abre_formulario(u"con_agentes"_s, this, QString(bilhetes::codigo_do_portador(k)));
    }
}
