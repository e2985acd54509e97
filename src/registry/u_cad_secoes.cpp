/*
 * Edits one fare section per tariff validity and offers a look-up over the sections of one
 * validity. The key is the date chosen in dat plus the code in sec; picking a date or leaving the
 * code field confirms it, and le_registro() fills the bound fields and derives the totals. Price
 * fields live in precos_ under their column names, which the grids, the bindings and the totals
 * all have to spell alike. vigencia_ mirrors the date of dat and has to change with it. After a
 * look-up, the form also follows the date that was listed there.
 */
#include "registry/u_cad_secoes.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/fields/tcurrencyedit.h"
#include "common/fields/tdataedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/campo_codigo.h"
#include "common/forms/formularios.h"
#include "common/forms/protegido.h"
#include "common/generic.h"
#include "common/message_service.h"
#include "common/session.h"
#include "registry/linha.h"
#include "registry/secoes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Money fields show two decimals; distances and the commission one.
const QString uma_casa = u",0.0;-,0.0"_s;

// For display only: the list keeps the QDate itself as item data, so this text is not parsed back.
QString mostra_data(const QDate& d) { return d.toString(qtDateFormat(Session::current().formato_data)); }

TTextEdit* codigo(QWidget* pai, const QString& nome, int largura)
{
    auto* c = new TTextEdit(pai);
    c->setObjectName(nome);
    c->setMaxLength(largura);
    // Width grows with the code length: two characters give 12 * 2 + 16 = 40 pixels.
    c->setFixedWidth(12 * largura + 16);
    return c;
}

// An empty format leaves the display format of TCurrencyEdit as it is; distances and the
// commission pass uma_casa.
TCurrencyEdit* valor(QWidget* pai, const QString& nome, const QString& formato = {})
{
    auto* v = new TCurrencyEdit(pai);
    v->setObjectName(nome);
    if (!formato.isEmpty()) v->setDisplayFormat(formato);
    v->setFixedWidth(80);
    return v;
}

// A derived amount: it takes no typing and no focus, is not bound to a column, and gets its value
// from calcula_totais().
TCurrencyEdit* total(QWidget* pai, const QString& nome)
{
    auto* t = valor(pai, nome);
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

}

// The order of the steps matters: the grids create the price, total and fee fields that the
// searches, connections and bindings further down use.
Tcad_secoes::Tcad_secoes(QWidget* parent) : TFormCadastro(u"cad_secoes"_s, u"Cadastro de Seção"_s, parent)
{
    QWidget* c = corpo();
    auto* layout = new QGridLayout(c);

    // Fields are created in the order Enter walks through them.
    auto* identificacao = new QGroupBox(u" Identificação "_s, c);
    auto* gi = new QGridLayout(identificacao);
    sec = codigo(identificacao, u"sec"_s, 2);
    auto* ajuda = new QToolButton(identificacao);
    ajuda->setObjectName(u"ajuda"_s);
    ajuda->setText(u"?"_s);
    ajuda->setToolTip(u"Consulta Seções"_s);
    // Without focus the button stays out of the Tab order, and clicking it does not take the
    // cursor out of the field being typed.
    ajuda->setFocusPolicy(Qt::NoFocus);
    des = new QLineEdit(identificacao);
    des->setObjectName(u"des"_s);
    des->setMaxLength(30);
    des->setMinimumWidth(240);
    comis = valor(identificacao, u"comis"_s, uma_casa);
    dat = new QComboBox(identificacao);
    dat->setObjectName(u"dat"_s);
    dat->setMaxVisibleItems(20);
    grat = new QCheckBox(u"Gratuidade"_s, identificacao);
    grat->setObjectName(u"grat"_s);
    gi->addWidget(new QLabel(u"Código:"_s, identificacao), 0, 0);
    auto* linha_codigo = new QHBoxLayout;
    linha_codigo->addWidget(sec);
    linha_codigo->addWidget(ajuda);
    linha_codigo->addStretch();
    gi->addLayout(linha_codigo, 0, 1);
    gi->addWidget(new QLabel(u"Vigência:"_s, identificacao), 0, 2);
    gi->addWidget(dat, 0, 3);
    gi->addWidget(new QLabel(u"Descrição:"_s, identificacao), 1, 0);
    gi->addWidget(des, 1, 1, 1, 3);
    gi->addWidget(new QLabel(u"Comissão (%):"_s, identificacao), 2, 0);
    gi->addWidget(comis, 2, 1, Qt::AlignLeft);
    gi->addWidget(grat, 2, 3);

    auto* estatistica = new QGroupBox(u" Estatística "_s, c);
    auto* ge = new QGridLayout(estatistica);
    km_i = valor(estatistica, u"km_i"_s, uma_casa);
    km_v = valor(estatistica, u"km_v"_s, uma_casa);
    ge->addWidget(new QLabel(u"Km de Ida:"_s, estatistica), 0, 0);
    ge->addWidget(km_i, 0, 1);
    ge->addWidget(new QLabel(u"Km de Volta:"_s, estatistica), 1, 0);
    ge->addWidget(km_v, 1, 1);

    auto* localidade = new QGroupBox(u" Localidade (trecho) "_s, c);
    auto* gl = new QGridLayout(localidade);
    // Both localities share width, search and message; the description is named after the field,
    // so loc1 gets des_loc1.
    const auto local = [localidade](const QString& nome) {
        return new CampoCodigo({.nome = nome, .largura = 3, .procura = secoes::localidade,
                                .mensagem = u"Localidade não encontrada"_s, .nome_descricao = u"des_"_s + nome},
                               localidade);
    };
    loc1 = local(u"loc1"_s);
    loc2 = local(u"loc2"_s);
    gl->addWidget(new QLabel(u"De:"_s, localidade), 0, 0);
    gl->addWidget(loc1->campo(), 0, 1);
    gl->addWidget(loc1->descricao(), 0, 2);
    gl->addWidget(new QLabel(u"Até:"_s, localidade), 1, 0);
    gl->addWidget(loc2->campo(), 1, 1);
    gl->addWidget(loc2->descricao(), 1, 2);

    // The price grids: one row per direction, one column per component.
    auto grade_de_precos = [&](const QString& titulo, const QStringList& cabecalhos, const QString& canal,
                               const QStringList& componentes, bool com_taxa) {
        // Builds one grid and registers its price fields in precos_. The headings are placed by
        // position only, so they have to follow the order of componentes, then the total, then the
        // fee when com_taxa is set.
        auto* g = new QGroupBox(titulo, c);
        auto* gp = new QGridLayout(g);
        // Headings start at column 1 because column 0 holds the direction labels.
        for (int k = 0; k < cabecalhos.size(); ++k)
            gp->addWidget(new QLabel(cabecalhos[k], g), 0, k + 1, Qt::AlignCenter);
        int linha = 1;
        for (const QString& sentido : {u"I"_s, u"V"_s}) {
            gp->addWidget(new QLabel(sentido == u"I" ? u"Ida"_s : u"Volta"_s, g), linha, 0);
            int coluna = 1;
            for (const QString& componente : componentes) {
                // The column name is also the key in precos_: direction I, component TAR and
                // channel A give S_I_TAR_A.
                const QString nome = u"S_%1_%2_%3"_s.arg(sentido, componente, canal);
                // Dropping the first two characters and lowering the case turns S_I_TAR_A into the
                // object name i_tar_a.
                auto* campo = valor(g, nome.mid(2).toLower());
                precos_.insert(nome, campo);
                gp->addWidget(campo, linha, coluna++);
            }
            // Named like i_tot_a, the name by which the constructor finds the field again; totals
            // stay out of precos_, so they are neither bound nor summed.
            auto* t = total(g, u"%1_tot_%2"_s.arg(sentido.toLower(), canal.toLower()));
            gp->addWidget(t, linha, coluna++);
            if (com_taxa) {
                // Only the grid built with com_taxa fills taxa_i and taxa_v, which have no initial
                // value; the connections and bindings below need both.
                auto* taxa = valor(g, sentido == u"I" ? u"taxa_i"_s : u"taxa_v"_s);
                (sentido == u"I" ? taxa_i : taxa_v) = taxa;
                gp->addWidget(taxa, linha, coluna++);
            }
            ++linha;
        }
        return g;
    };
    auto* agencia = grade_de_precos(u" Tarifa (Agência) "_s,
                                    {u"TARIFA"_s, u"SEGURO"_s, u"TUT"_s, u"PEDÁGIO"_s, u"OUTROS"_s, u"TOTAL"_s,
                                     u"TX EMBARQUE"_s},
                                    u"A"_s, {u"TAR"_s, u"SEG"_s, u"TUT"_s, u"PED"_s, u"OUT"_s}, true);
    auto* transito = grade_de_precos(u" Tarifa (Trânsito) "_s,
                                     {u"TARIFA"_s, u"SEGURO"_s, u"PEDÁGIO"_s, u"OUTROS"_s, u"TOTAL"_s}, u"E"_s,
                                     {u"TAR"_s, u"SEG"_s, u"PED"_s, u"OUT"_s}, false);
    // These names have to match the ones built inside the grid: findChild returns null for an
    // unknown name, and calcula_totais() uses the pointers unchecked.
    i_tot_a = agencia->findChild<TCurrencyEdit*>(u"i_tot_a"_s);
    v_tot_a = agencia->findChild<TCurrencyEdit*>(u"v_tot_a"_s);
    i_tot_e = transito->findChild<TCurrencyEdit*>(u"i_tot_e"_s);
    v_tot_e = transito->findChild<TCurrencyEdit*>(u"v_tot_e"_s);

    auto* alocacao = new QGroupBox(u" Alocação (Linha) "_s, c);
    auto* ga = new QHBoxLayout(alocacao);
    linhas = new QComboBox(alocacao);
    linhas->setObjectName(u"linhas"_s);
    linhas->setMaxVisibleItems(20);
    linhas->setMinimumWidth(320);
    ga->addWidget(linhas);
    ga->addStretch();

    layout->addWidget(identificacao, 0, 0, 1, 2);
    layout->addWidget(estatistica, 1, 0);
    layout->addWidget(localidade, 1, 1);
    layout->addWidget(agencia, 2, 0, 1, 2);
    layout->addWidget(transito, 3, 0, 1, 2);
    layout->addWidget(alocacao, 4, 0, 1, 2);

    connect(sec, &TCampo::saida, this, &TFormCadastro::chave_confirmada);
    // activated fires on a choice by the user, not on setCurrentIndex, so the code that moves the
    // list does not confirm the key by accident. vigencia_ is updated before the confirmation so
    // that limpa_extra() would restore the new date, not the previous one.
    connect(dat, &QComboBox::activated, this, [this](int index) {
        vigencia_ = dat->itemData(index).toDate();
        chave_confirmada();
    });
    connect(ajuda, &QToolButton::clicked, this, &Tcad_secoes::consulta_secoes);
    // Leaving a price field refreshes the totals; they do not follow each keystroke.
    for (TCurrencyEdit* campo : precos_) connect(campo, &TCampo::saida, this, &Tcad_secoes::calcula_totais);
    for (TCurrencyEdit* campo : {taxa_i, taxa_v}) connect(campo, &TCampo::saida, this, &Tcad_secoes::calcula_totais);

    // The allocation list is the last field: Enter there lands on Incluir, or on Alterar.
    QWidget::setTabOrder(linhas, Incluir());
    QWidget::setTabOrder(Incluir(), Alterar());
    QWidget::setTabOrder(Alterar(), Excluir());
    define_campo_chave(sec);

    define_tabela(secoes::tabela);
    vincula(des, u"S_DES"_s, vinculo::Tipo::Texto);
    vincula(comis, u"S_COM"_s, vinculo::Tipo::Dinheiro);
    // Each name given by secoes::colunas_de_preco() needs a field built by the grids, since
    // value() yields a null pointer for a missing key.
    for (const QString& coluna : secoes::colunas_de_preco()) vincula(precos_.value(coluna), coluna, vinculo::Tipo::Dinheiro);
    vincula(km_i, u"S_KM_I"_s, vinculo::Tipo::Dinheiro);
    vincula(km_v, u"S_KM_V"_s, vinculo::Tipo::Dinheiro);
    vincula(loc1->campo(), u"S_LOC1"_s, vinculo::Tipo::Codigo);
    vincula(loc2->campo(), u"S_LOC2"_s, vinculo::Tipo::Codigo);
    // S_LINHA keeps the first three characters of the item: three blanks for "no line".
    vincula(linhas, u"S_LINHA"_s, vinculo::Tipo::Lista,
            {.valor_do_item = [](const QString& item) { return item.left(3); }, .inicial = u"   "_s});
    vincula(grat, u"S_GRAT"_s, vinculo::Tipo::Marca);
    vincula(taxa_i, u"S_TAXA_I"_s, vinculo::Tipo::Dinheiro);
    vincula(taxa_v, u"S_TAXA_V"_s, vinculo::Tipo::Dinheiro);
}

QDate Tcad_secoes::vigencia() const { return dat->currentIndex() < 0 ? QDate() : dat->currentData().toDate(); }

// Sets vigencia_ by hand because setCurrentIndex does not emit activated. For a date that is not
// listed it returns false and leaves both the list and vigencia_ untouched.
bool Tcad_secoes::escolhe_vigencia(const QDate& data)
{
    const int index = dat->findData(data);
    if (index < 0) return false;
    dat->setCurrentIndex(index);
    vigencia_ = data;
    return true;
}

// Fills the two lists on the first activation only, so coming back to the form keeps the user's
// choice and does not repeat the reads.
void Tcad_secoes::ativado()
{
    if (dat->count() == 0) {
        QList<QDate> datas = secoes::vigencias();
        // With no section stored yet, the first validity starts today.
        if (datas.isEmpty()) datas << QDate::currentDate();
        for (const QDate& d : datas) dat->addItem(mostra_data(d), d);
        // The last date of the list is preselected, and vigencia_ is set to the same one.
        dat->setCurrentIndex(dat->count() - 1);
        vigencia_ = datas.last();
    }
    if (!linhas_lidas_) {
        // Before :: only namespaces and types are looked up, so linhas:: is the namespace even
        // though a member has the same name. The blank item comes first and stands for "no line".
        linhas->addItems(QStringList{u"   "_s} + linhas::itens_da_empresa(Session::current().cod_empresa));
        linhas->setCurrentIndex(0);
        linhas_lidas_ = true;
    }
}

// The same section code can exist under several validities, so the date is part of the key.
vinculo::Valores Tcad_secoes::chave() const { return {{u"S_DAT"_s, vigencia()}, {u"S_COD"_s, sec->text()}}; }

// Returns false before touching totals or localities when no record was read. The totals are not
// stored, so they are computed from the prices just loaded.
bool Tcad_secoes::le_registro()
{
    if (!le_vinculados()) return false;
    calcula_totais();
    // The results are dropped here, so a locality that fails its check does not keep the record
    // from loading; valida() does act on them.
    loc1->confirma();
    loc2->confirma();
    return true;
}

// The second locality is not checked while the first one fails, so the user deals with one at a
// time.
bool Tcad_secoes::valida()
{
    // A code typed but never confirmed (a shortcut pressed in the field) is checked here.
    return loc1->confirma() && loc2->confirma();
}

// The column must be a key of precos_, as the pointer is not checked; S_I_TUT_E, for one, has no
// field.
Money Tcad_secoes::preco(const QString& coluna) const { return precos_.value(coluna)->Value(); }

// Adds up each direction separately for the two channels. With fare 10.00, insurance 0.50, TUT
// 1.00, toll 2.00 and others 0.00 in both, the agency total is 13.50 and the in-transit total
// 12.50.
void Tcad_secoes::calcula_totais()
{
    // The boarding fee stays out of every total; in transit there is no TUT.
    for (const QString& s : {u"I"_s, u"V"_s}) {
        Money agencia, transito;
        for (const QString& k : {u"TAR"_s, u"SEG"_s, u"TUT"_s, u"PED"_s, u"OUT"_s}) agencia += preco(u"S_%1_%2_A"_s.arg(s, k));
        for (const QString& k : {u"TAR"_s, u"SEG"_s, u"PED"_s, u"OUT"_s}) transito += preco(u"S_%1_%2_E"_s.arg(s, k));
        (s == u"I" ? i_tot_a : v_tot_a)->setValue(agencia);
        (s == u"I" ? i_tot_e : v_tot_e)->setValue(transito);
    }
}

// The base class saves the record of the current validity first. leva_alocacao() then gets the
// section code without a date, with the values as bound: the line goes as its three characters,
// not as the whole item text.
void Tcad_secoes::grava_alteracao()
{
    TFormCadastro::grava_alteracao();
    // The allocation and the free-fare mark belong to the section in every validity.
    secoes::leva_alocacao(sec->text(), campos().valor(linhas).toString(), campos().valor(grat).toString());
}

// The choice is restored from vigencia_, not from the list's own index. If that date is not
// listed, as before the first activation, the list is left alone.
void Tcad_secoes::limpa_extra()
{
    // The validity list keeps its choice.
    if (const int index = dat->findData(vigencia_); index >= 0) dat->setCurrentIndex(index);
}

void Tcad_secoes::consulta_secoes()
{
    // Set before the look-up is created: "A" is the letter under which Tcon_secoes lists the sec
    // field of this form.
    Session::current().retorno_consulta = u"A"_s;
    // QPointer turns null if the dialog is destroyed while it runs, for instance together with its
    // parent, so the delete below cannot hit it twice.
    QPointer<QDialog> consulta = cria_formulario(u"con_secoes"_s, this);
    if (!consulta) return;
    // Starts the look-up on this form's validity; left empty, it would open on the latest one.
    if (auto* vig = consulta->findChild<TDataEdit*>(u"vig"_s)) vig->setData(vigencia());
    const bool escolheu = consulta->exec() == QDialog::Accepted;
    // The row chosen may belong to another validity than this form's: follow it.
    auto* lista = qobject_cast<Tcon_secoes*>(consulta.data());
    // Read before the dialog is deleted. Without a Tcon_secoes the date stays invalid and the form
    // does not move.
    const QDate listada = lista ? lista->vigencia_listada() : QDate();
    delete consulta.data();
    // escolhe_vigencia() comes last because it changes the list. If the form is on January and a
    // section was picked from the June listing, dat moves to June and the key is confirmed again
    // with that date; with equal dates nothing more is done.
    if (escolheu && listada.isValid() && listada != vigencia() && !sec->vazio() && escolhe_vigencia(listada))
        chave_confirmada();
}

Tcon_secoes::Tcon_secoes(QWidget* parent) : TFormConsulta(u"con_secoes"_s, u"Consulta Cadastro de Seções"_s, parent)
{
    vig = new TDataEdit(this);
    vig->setObjectName(u"vig"_s);
    vig->setTag(0);
    vig->setFixedWidth(90);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u"Vigência:"_s, this));
    topo->addWidget(vig);
    topo->addStretch();
    // Puts the date row above what the base class laid out; the cast relies on that layout being a
    // QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, topo);

    // Makes the formatter of one money column. The column name is captured by value because the
    // formatter is used after the constructor has returned.
    auto dinheiro = [](const QString& coluna) {
        return [coluna](const QSqlRecord& r) { return mascara_numero(Money::fromVariant(r.value(coluna)), 0, 2).trimmed(); };
    };
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    define_colunas({
        {u"S_COD"_s, u"CÓD"_s, 45},
        {u"S_DES"_s, u"DESCRIÇÃO"_s, 250},
        {u"S_LOC1"_s, u"DE"_s, 45},
        {u"S_LOC2"_s, u"ATÉ"_s, 45},
        {u"S_I_TAR_A"_s, u"TARIFA_AG"_s, 80, direita, dinheiro(u"S_I_TAR_A"_s)},
        {u"S_I_TAR_E"_s, u"TARIFA_TR"_s, 80, direita, dinheiro(u"S_I_TAR_E"_s)},
        {u"S_LINHA"_s, u"ALOC"_s, 45},
    });
    define_campo_codigo(u"S_COD"_s);
    // The form and field names are those Tcad_secoes gives itself and its code field.
    define_retornos({{u"A"_s, u"cad_secoes"_s, u"sec"_s}});
}

// The date has to be in place before the base handler runs, since the listing is described from
// it. A date already set by the opener is kept.
void Tcon_secoes::showEvent(QShowEvent* event)
{
    // Opened without a date: the latest validity.
    if (vig->vazio()) protegido([&] { vig->setData(secoes::ultima_vigencia()); });
    TFormConsulta::showEvent(event);
}

// Notes the date in listada_ each time a listing is described, hence the mutable field.
// vigencia_listada() thus answers for the rows on show, even if another date has since been typed
// in vig.
std::optional<db::Listagem> Tcon_secoes::listagem_descrita() const
{
    // A date typed in `vig` takes effect at the next title click.
    listada_ = vig->data();
    return secoes::consulta(listada_);
}
