/*
 * Enters a range of ticket numbers into stock, split into books of the series' size, or shows an
 * entry already recorded so that it can be deleted. processarClick starts the loading;
 * le_documento looks the key up and fills the grid with the recorded books or with newly divided
 * ones, which decides between deleting and including. processada_ keeps the field texts as they
 * were at that moment, and a field left with a different value withdraws both buttons until
 * processar runs again.
 */
#include "stock/u_dig_entradas.h"
#include "common/fields/tdataedit.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/controles_de_processo.h"
#include "common/forms/formularios.h"
#include "common/forms/grade_digitacao.h"
#include "common/forms/linhas_de_campos.h"
#include "common/forms/protegido.h"
#include "common/message_service.h"
#include "common/session.h"
#include "stock/taloes.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Tdig_entradas::Tdig_entradas(QWidget* parent)
    : TFormDigitacao(u"dig_entradas"_s, u"Entrada de Talões em Estoque"_s, parent)
{
    auto* layout = new QVBoxLayout(corpo());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* identificacao = new QWidget(corpo());
    layout->addWidget(identificacao);
    LinhasDeCampos id(identificacao);
    todas_as_empresas = usa_troca_de_empresa();
    // Reached by mouse and skipped by Tab, so the keyboard goes straight through the fields.
    todas_as_empresas->setFocusPolicy(Qt::ClickFocus);
    id.adiciona(todas_as_empresas, {.na_linha = 0, .na_coluna = 1, .colunas = 3});
    dat = id.campo<TDataEdit>({.nome = u"dat"_s, .rotulo = u"Data:"_s, .largura_fixa = 90, .na_linha = 1});
    aid = id.campo<TTextEdit>({.nome = u"aid"_s, .rotulo = u"Nº da AIDF:"_s, .caracteres = 10, .tag = 1,
                               .largura_fixa = 110});
    aid->setPreenchimento(false);
    aid->setMaiusculas(true);
    ser = id.campo<QComboBox>({.nome = u"ser"_s, .rotulo = u"Série do Talão:"_s, .largura_minima = 220});
    ini = id.campo<TIntEdit>({.nome = u"ini"_s, .rotulo = u"Iniciante:"_s, .caracteres = 7, .largura_fixa = 90,
                              .alinhamento = Qt::AlignLeft});
    fin = id.campo<TIntEdit>({.nome = u"fin"_s, .rotulo = u"Encerrante:"_s, .caracteres = 7, .largura_fixa = 90,
                              .alinhamento = Qt::AlignLeft});
    BitBtn3 = botao_de_processo(u"BitBtn3"_s, u"..."_s, identificacao);
    // Without focus of its own, the button can be clicked without leaving the field being typed.
    BitBtn3->setFocusPolicy(Qt::NoFocus);
    id.adiciona(BitBtn3, {.dica = u"Consulta Entradas de Talões de Passagem"_s, .largura_fixa = 32, .na_linha = 1,
                          .na_coluna = 3});
    id.grade()->setColumnStretch(2, 1);

    auto* resultado = new QGroupBox(u" Resultado "_s, corpo());
    resultado->setObjectName(u"resultado"_s);
    using entradas::Livro;
    lanca = new GradeDe<Livro>(u"lanca"_s,
                               {grade::coluna(u"   INICIANTE"_s, 100, vinculo::Tipo::Inteiro, &Livro::primeiro),
                                grade::coluna(u"  ENCERRANTE"_s, 100, vinculo::Tipo::Inteiro, &Livro::ultimo),
                                grade::coluna(u"  QUANT"_s, 70, vinculo::Tipo::Inteiro, &Livro::quantidade),
                                grade::coluna(u"     DATA"_s, 100, vinculo::Tipo::Data, &Livro::data),
                                grade::coluna(u"    SITUAÇÃO"_s, 110, vinculo::Tipo::Texto, &Livro::situacao)},
                               12, resultado);
    (new QVBoxLayout(resultado))->addWidget(lanca);
    layout->addWidget(resultado, 1);
    processar = botao_de_processo(u"processar"_s, u"&Processar"_s, corpo());
    layout->addWidget(processar, 0, Qt::AlignLeft);

    for (TCampo* campo : std::initializer_list<TCampo*>{dat, aid, ini, fin})
        connect(campo, &TCampo::saida, this, &Tdig_entradas::identificacao_saida);
    // activated is not fired by setCurrentIndex, so le_series and mostra_entrada can select a
    // series without running the handler.
    connect(ser, &QComboBox::activated, this, &Tdig_entradas::identificacao_saida);
    connect(processar, &QPushButton::clicked, this, &Tdig_entradas::processarClick);
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        // This must be set before the look-up opens, and A is the key under which con_entradas
        // declares its return. The form passes itself as opener, which is where devolve_linha
        // delivers the row.
        Session::current().retorno_consulta = u"A"_s;
        abre_formulario(u"con_entradas"_s, this);
    });
    setTabOrder(fin, processar);
    setTabOrder(processar, Incluir());
    processar->setEnabled(false);
    resize(620, 560);
}

void Tdig_entradas::ativado()
{
    le_series();
    dat->setFocus();
}

void Tdig_entradas::le_series()
{
    protegido([&] {
        // Emptied before reading, so a failed read leaves no series, and identificacao_saida then
        // keeps processar disabled.
        ser->clear();
        for (const taloes::Serie& s : taloes::series()) ser->addItem(s.codigo + u' ' + s.descricao, s.por_talao);
        ser->setCurrentIndex(ser->count() > 0 ? 0 : -1);
    });
}

entradas::Chave Tdig_entradas::chave() const
{
    // le_series puts the code at the start of the item text and the key takes the first two
    // characters back, so codes are expected to be two characters long.
    return {empresa_atual(), aid->text().trimmed().toUpper(), ser->currentText().left(2)};
}

int Tdig_entradas::por_talao() const { return ser->currentData().toInt(); }

// Wider than chave(): the date and the range don't identify an entry, but changing them also makes
// the books shown out of date.
QString Tdig_entradas::identificacao() const
{
    return QStringList{dat->text(), aid->text().trimmed().toUpper(), ser->currentText(), QString::number(ini->Value()),
                       QString::number(fin->Value())}
        .join(u'|');
}

void Tdig_entradas::identificacao_saida()
{
    // Leaving a field without changing it keeps the books shown and their button.
    if (identificacao() == processada_ && (Incluir()->isEnabled() || Excluir()->isEnabled())) return;
    // The rows stay in the grid until processar runs again; with both buttons off they can be
    // neither included nor deleted.
    processada_.clear();
    botoes(false, false);
    processar->setEnabled(dat->data().isValid() && !aid->text().trimmed().isEmpty() && ser->currentIndex() >= 0
                          && ini->Value() > 0 && fin->Value() > 0);
    // The last field typed forward: straight on to processar (it was disabled as the focus moved).
    if (sender() == fin && saida_adiante() && processar->isEnabled()) processar->setFocus();
}

void Tdig_entradas::limpa_resultado()
{
    processada_.clear();
    botoes(false, false);
    lanca->limpa();
}

// The series is left as chosen, and the focus returns to the date for the next entry.
void Tdig_entradas::limpa()
{
    limpa_resultado();
    processar->setEnabled(false);
    dat->clear();
    aid->clear();
    ini->setValue(0);
    fin->setValue(0);
    dat->setFocus();
}

void Tdig_entradas::processarClick()
{
    if (!processar->isEnabled()) return;
    limpa_resultado();
    if (!carrega_pela_chave()) return;
    // Taken after loading, because le_documento may replace the date and the numbers with the
    // recorded ones. A text taken earlier would differ at the next field left and withdraw the
    // buttons at once.
    processada_ = identificacao();
    (Excluir()->isEnabled() ? Excluir() : Incluir())->setFocus();
}

// Gives true for an entry already recorded, false for a new one, and no value when the range is
// refused and nothing was loaded.
std::optional<bool> Tdig_entradas::le_documento()
{
    const QList<entradas::Livro> gravados = entradas::le(chave());
    if (!gravados.isEmpty()) {
        // The key alone finds the entry, so whatever date and range were typed give way to the
        // recorded ones. The range runs from the first book to the last, which relies on
        // entradas::le returning them in number order.
        dat->setData(gravados.first().data);
        ini->setValue(gravados.first().primeiro);
        fin->setValue(gravados.last().ultimo);
        for (const entradas::Livro& l : gravados) lanca->acrescenta(l);
        return true;
    }
    const entradas::Divisao d = entradas::divide(ini->Value(), fin->Value(), por_talao(), dat->data());
    if (!d.recusa.isEmpty()) {
        mostra_mensagem(d.recusa);
        ini->setValue(0);
        fin->setValue(0);
        // Switched off by hand, since setting the numbers to 0 is not relied on to run
        // identificacao_saida.
        processar->setEnabled(false);
        ini->setFocus();
        return std::nullopt;
    }
    // These books are a preview in the grid; nothing is written until grava_inclusao.
    for (const entradas::Livro& l : d.livros) lanca->acrescenta(l);
    return false;
}

bool Tdig_entradas::valida_inclusao()
{
    std::optional<QString> recusa;
    // Overlap is looked for when including, not when loading. No value means no overlap, while a
    // failed check counts as a refusal.
    if (!protegido([&] { recusa = entradas::sobreposicao(chave(), ini->Value(), fin->Value()); })) return false;
    if (!recusa) return true;
    mostra_mensagem(*recusa);
    LimparClick();
    return false;
}

std::optional<QString> Tdig_entradas::grava_inclusao()
{
    // The range and the book size are passed on, not the rows of the grid.
    return entradas::inclui(chave(), dat->data(), ini->Value(), fin->Value(), por_talao());
}

bool Tdig_entradas::valida_exclusao()
{
    std::optional<QString> recusa;
    // Works like valida_inclusao but needs just the key, as a deletion takes the whole entry.
    if (!protegido([&] { recusa = entradas::recusa_da_exclusao(chave()); })) return false;
    if (!recusa) return true;
    mostra_mensagem(*recusa);
    LimparClick();
    return false;
}

std::optional<QString> Tdig_entradas::grava_exclusao() { return entradas::exclui(chave()); }

void Tdig_entradas::mostra_entrada(const QString& data, const QString& aidf, const QString& serie, int inicio, int fim)
{
    dat->setText(data);
    aid->setText(aidf);
    // The code is compared with the start of the item text, as in chave(). A series that is not in
    // the list leaves the earlier choice in place.
    for (int i = 0; i < ser->count(); ++i)
        if (ser->itemText(i).left(2) == serie) ser->setCurrentIndex(i);
    ini->setValue(inicio);
    fin->setValue(fim);
    // Called by hand to enable processar for the values just set. Pressing it then loads the
    // recorded books.
    identificacao_saida();
    processar->setFocus();
}
