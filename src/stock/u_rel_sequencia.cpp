/*
 * Builds the filter form of the ticket-book usage report and turns what it holds into the report's
 * filter. The holder kind chosen in `sit` drives the rest: it decides whether the holder row is
 * shown, which look-up opens and which kind code goes out. A holder code comes in typed or from
 * the look-up, and confirming it fills the description beside it. Nothing is gathered in advance:
 * the layout made by cria_layout gets a reference to the form, whose getters read the fields at
 * the moment of the call.
 */
#include "stock/u_rel_sequencia.h"
#include "common/db/db_error.h"
#include "common/fields/ttextedit.h"
#include "common/forms/form_consulta.h"
#include "common/forms/formularios.h"
#include "common/message_service.h"
#include "common/session.h"
#include "stock/movimento_bilhetes.h"
#include "stock/transferencias.h"
#include "stock/u_qr_sequencia.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
// Kinds 0 to 5 are those of the ledger; this report adds books with suspended tickets.
constexpr int tipos_do_razao = 6;
constexpr QChar suspenso = u'S';
// Kinds 0 to 2 (ticket offices, agencies, employees) have a holder of their own.
constexpr int tipos_com_portador = 3;
}  // namespace

Trel_sequencia::Trel_sequencia(QWidget* dono)
    : TRelParametros(u"rel_sequencia"_s, u"Demonstrativo de Utilização de Talões de Passagem"_s, dono)
{
    LinhasDeCampos& f = linhas_do_filtro();
    // The list is kept because the combo box holds only the codes. Row n of `ser` is element n of
    // series_, and both filtro_da_sequencia and por_talao count on that, so neither list may be
    // sorted or filtered alone.
    series_ = taloes::series();
    QStringList codigos;
    for (const taloes::Serie& s : series_) codigos << s.codigo;
    ser = f.campo<QComboBox>({.nome = u"ser"_s, .rotulo = u"Série do Talão:"_s, .itens = codigos, .largura_fixa = 80});
    ser->setFocusPolicy(Qt::ClickFocus);
    if (!series_.isEmpty()) ser->setCurrentIndex(0);

    QStringList tipos;
    // The rows follow the ledger's order, so a row number is also the index of its kind: rows 0 to
    // 5 come from the ledger, and "Suspenso" lands on row 6, the value of tipos_do_razao that
    // tipo() tests for.
    for (int i = 0; i < tipos_do_razao; ++i) tipos << bilhetes::portadores()[i].legenda;
    tipos << u"Suspenso"_s;
    sit = f.campo<QComboBox>({.nome = u"sit"_s, .rotulo = u"Situação:"_s, .itens = tipos, .largura_fixa = 140});
    sit->setCurrentIndex(-1);

    c1 = f.rotulo(QString(), {.nome = u"c1"_s, .na_coluna = 0});
    c1->setObjectName(u"c1"_s);
    c2 = f.campo<TTextEdit>({.nome = u"c2"_s, .caracteres = 6, .tag = 1, .largura_fixa = 70, .na_linha = LinhasDeCampos::mesma,
                             .na_coluna = 1});
    c3 = new QToolButton(f.area());
    c3->setObjectName(u"c3"_s);
    c3->setText(u"..."_s);
    c3->setFocusPolicy(Qt::NoFocus);
    f.adiciona(c3, {.nome = u"c3"_s, .ao_lado = true});
    c4 = f.painel({.nome = u"c4"_s, .largura_minima = 220, .ao_lado = true});

    ini_e = f.campo<TTextEdit>({.nome = u"ini_e"_s, .rotulo = u"Iniciante:"_s, .caracteres = 9, .largura_fixa = 90});
    enc_e = f.campo<TTextEdit>({.nome = u"enc_e"_s, .rotulo = u"Encerrante:"_s, .caracteres = 9, .largura_fixa = 90});
    ini_e->setPreenchimento(false);
    enc_e->setPreenchimento(false);
    falha = f.campo<QCheckBox>({.nome = u"falha"_s, .texto = u"Somente com falhas de sequência"_s});

    obrigatorio(sit);
    connect(sit, &QComboBox::currentIndexChanged, this, [this] { escolhe_tipo(); });
    connect(c2, &TCampo::saida, this, [this] { confirma_portador(); });
    connect(c3, &QToolButton::clicked, this, [this] { consulta_portadores(); });
    // The index was set to -1 before the signal was connected, so this call is what hides the
    // holder row at the start.
    escolhe_tipo();
}

QChar Trel_sequencia::tipo() const
{
    // Row 6 has no entry among the ledger's kinds and is answered here. Every other index goes on
    // as it is, -1 included while no kind is chosen.
    const int i = sit->currentIndex();
    if (i == tipos_do_razao) return suspenso;
    return bilhetes::codigo_do_portador(i);
}

bool Trel_sequencia::com_portador() const { return sit->currentIndex() >= 0 && sit->currentIndex() < tipos_com_portador; }

void Trel_sequencia::escolhe_tipo()
{
    // The same code means another holder under another kind, so code and description go whenever
    // the kind changes.
    c2->clear();
    c4->clear();
    const bool visivel = com_portador();
    for (QWidget* w : std::initializer_list<QWidget*>{c1, c2, c3, c4}) w->setVisible(visivel);
    static const QStringList legendas{u"Bilheteria:"_s, u"Agência:"_s, u"Funcionário:"_s};
    static const QStringList dicas{u"Consulta Bilheterias"_s, u"Consulta Agências"_s, u"Consulta Funcionários"_s};
    // Both lists have three entries and are indexed by the kind. Returning here keeps -1 and rows
    // 3 to 6 from reading outside them.
    if (!visivel) return;
    c1->setText(legendas[sit->currentIndex()]);
    c3->setToolTip(dicas[sit->currentIndex()]);
}

void Trel_sequencia::confirma_portador()
{
    const QString codigo = c2->text().trimmed();
    // The old description goes first, so that an emptied field or a failed search does not leave
    // the previous holder's name beside the code.
    c4->clear();
    if (codigo.isEmpty() || !com_portador()) return;
    try {
        const QList<transferencias::Detentor> achados =
            transferencias::detentores(tipo(), codigo, transferencias::Ordem::Codigo);
        if (!achados.isEmpty()) {
            c4->setText(achados.first().descricao);
            return;
        }
    } catch (const db::DbError& e) {
        // After a database error the typed code stays, since it was not shown to be wrong; only a
        // search that finds nobody clears it and takes the focus back.
        mostra_erro(e.text());
        return;
    }
    mostra_mensagem(tipo() == u'F' ? u"Funcionário não encontrado !"_s : u"Registro não encontrado !"_s);
    c2->clear();
    c2->setFocus();
}

void Trel_sequencia::consulta_portadores()
{
    if (!com_portador()) return;
    // The look-up hands its chosen row back when it closes; the code goes into c2 as if typed.
    Session::current().retorno_consulta.clear();
    // The dialog is a child of this form and may be destroyed while exec runs. The QPointer then
    // turns null, the cast yields null, the delete does nothing and the empty code ends the
    // method.
    QPointer<QDialog> consulta = tipo() == u'F' ? cria_formulario(u"con_funcionarios"_s, this)
                                                : cria_formulario(u"con_agentes"_s, this, QString(tipo()));
    if (!consulta) return;
    consulta->exec();
    auto* lista = qobject_cast<TFormConsulta*>(consulta.data());
    const QString codigo = lista ? lista->codigo_selecionado().trimmed() : QString();
    delete consulta.data();
    if (codigo.isEmpty()) return;
    define_campo(u"c2"_s, codigo);
}

bilhetes::FiltroSequencia Trel_sequencia::filtro_da_sequencia() const
{
    const int serie = ser->currentIndex();
    // No series chosen gives an empty code, and a kind without a holder gives an empty holder
    // code. A ticket number left blank or not numeric becomes 0, because toInt yields 0 when it
    // fails.
    return {.empresa = Session::current().cod_empresa,
            .serie = serie >= 0 && serie < series_.size() ? series_[serie].codigo : QString(),
            .portador = tipo(),
            .codigo_portador = com_portador() ? c2->text().trimmed() : QString(),
            .iniciante = ini_e->text().trimmed().toInt(),
            .encerrante = enc_e->text().trimmed().toInt(),
            .somente_com_falhas = falha->isChecked()};
}

int Trel_sequencia::por_talao() const
{
    const int serie = ser->currentIndex();
    return serie >= 0 && serie < series_.size() ? series_[serie].por_talao : 0;
}

std::unique_ptr<TLayoutRelatorio> Trel_sequencia::cria_layout() { return std::make_unique<Tqr_sequencia>(*this); }
