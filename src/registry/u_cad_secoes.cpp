#include "registry/u_cad_secoes.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/fields/tcurrencyedit.h"
#include "common/fields/tdataedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/formularios.h"
#include "common/generic.h"
#include "common/message_service.h"
#include "common/session.h"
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

QString mostra_data(const QDate& d) { return d.toString(qtDateFormat(Session::current().formato_data)); }

TTextEdit* codigo(QWidget* pai, const QString& nome, int largura)
{
    auto* c = new TTextEdit(pai);
    c->setObjectName(nome);
    c->setMaxLength(largura);
    c->setFixedWidth(12 * largura + 16);
    return c;
}

TCurrencyEdit* valor(QWidget* pai, const QString& nome, const QString& formato = {})
{
    auto* v = new TCurrencyEdit(pai);
    v->setObjectName(nome);
    if (!formato.isEmpty()) v->setDisplayFormat(formato);
    v->setFixedWidth(80);
    return v;
}

TCurrencyEdit* total(QWidget* pai, const QString& nome)
{
    auto* t = valor(pai, nome);
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

QLabel* nome_de(QWidget* pai, const QString& nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(nome);
    l->setProperty("descricao", true);  // emptied with the form
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(170);
    return l;
}
}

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
    loc1 = codigo(localidade, u"loc1"_s, 3);
    loc2 = codigo(localidade, u"loc2"_s, 3);
    des_loc1 = nome_de(localidade, u"des_loc1"_s);
    des_loc2 = nome_de(localidade, u"des_loc2"_s);
    gl->addWidget(new QLabel(u"De:"_s, localidade), 0, 0);
    gl->addWidget(loc1, 0, 1);
    gl->addWidget(des_loc1, 0, 2);
    gl->addWidget(new QLabel(u"Até:"_s, localidade), 1, 0);
    gl->addWidget(loc2, 1, 1);
    gl->addWidget(des_loc2, 1, 2);

    // The price grids: one row per direction, one column per component.
    auto grade_de_precos = [&](const QString& titulo, const QStringList& cabecalhos, const QString& canal,
                               const QStringList& componentes, bool com_taxa) {
        auto* g = new QGroupBox(titulo, c);
        auto* gp = new QGridLayout(g);
        for (int k = 0; k < cabecalhos.size(); ++k)
            gp->addWidget(new QLabel(cabecalhos[k], g), 0, k + 1, Qt::AlignCenter);
        int linha = 1;
        for (const QString& sentido : {u"I"_s, u"V"_s}) {
            gp->addWidget(new QLabel(sentido == u"I" ? u"Ida"_s : u"Volta"_s, g), linha, 0);
            int coluna = 1;
            for (const QString& componente : componentes) {
                const QString nome = u"S_%1_%2_%3"_s.arg(sentido, componente, canal);
                auto* campo = valor(g, nome.mid(2).toLower());
                precos_.insert(nome, campo);
                gp->addWidget(campo, linha, coluna++);
            }
            auto* t = total(g, u"%1_tot_%2"_s.arg(sentido.toLower(), canal.toLower()));
            gp->addWidget(t, linha, coluna++);
            if (com_taxa) {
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
    connect(dat, &QComboBox::activated, this, [this](int index) {
        vigencia_ = dat->itemData(index).toDate();
        chave_confirmada();
    });
    connect(ajuda, &QToolButton::clicked, this, &Tcad_secoes::consulta_secoes);
    connect(loc1, &TCampo::saida, this, [this] { confirma_localidade(loc1, des_loc1); });
    connect(loc2, &TCampo::saida, this, [this] { confirma_localidade(loc2, des_loc2); });
    for (TCurrencyEdit* campo : precos_) connect(campo, &TCampo::saida, this, &Tcad_secoes::calcula_totais);
    for (TCurrencyEdit* campo : {taxa_i, taxa_v}) connect(campo, &TCampo::saida, this, &Tcad_secoes::calcula_totais);

    // The allocation list is the last field: Enter there lands on Incluir, or on Alterar.
    QWidget::setTabOrder(linhas, Incluir());
    QWidget::setTabOrder(Incluir(), Alterar());
    QWidget::setTabOrder(Alterar(), Excluir());
    define_campo_chave(sec);
}

QDate Tcad_secoes::vigencia() const { return dat->currentIndex() < 0 ? QDate() : dat->currentData().toDate(); }

bool Tcad_secoes::escolhe_vigencia(const QDate& data)
{
    const int index = dat->findData(data);
    if (index < 0) return false;
    dat->setCurrentIndex(index);
    vigencia_ = data;
    return true;
}

void Tcad_secoes::ativado()
{
    if (dat->count() == 0) {
        QList<QDate> datas = secoes::vigencias();
        // With no section stored yet, the first validity starts today.
        if (datas.isEmpty()) datas << QDate::currentDate();
        for (const QDate& d : datas) dat->addItem(mostra_data(d), d);
        dat->setCurrentIndex(dat->count() - 1);
        vigencia_ = datas.last();
    }
    if (!linhas_lidas_) {
        QStringList itens = {u"   "_s};
        db::Query q(u"SELECT L_COD, L_DES FROM RECLINHA WHERE L_EMP=? ORDER BY L_EMP,L_COD"_s);
        q.add(Session::current().cod_empresa).exec();
        while (q.next()) itens << q.text(u"L_COD"_s) + u"  "_s + q.text(u"L_DES"_s);
        linhas->addItems(itens);
        linhas->setCurrentIndex(0);
        linhas_lidas_ = true;
    }
}

bool Tcad_secoes::chave_vazia() const { return sec->vazio() || !vigencia().isValid(); }

bool Tcad_secoes::le_registro()
{
    db::Query q(u"SELECT * FROM BILSECAO WHERE S_DAT=? AND S_COD=?"_s);
    q.add(vigencia()).add(sec->text()).exec();
    if (!q.next() || q.text(u"S_COD"_s).isEmpty()) return false;
    des->setText(q.text(u"S_DES"_s));
    comis->setValue(q.money(u"S_COM"_s));
    for (auto it = precos_.cbegin(); it != precos_.cend(); ++it) it.value()->setValue(q.money(it.key()));
    km_i->setValue(q.money(u"S_KM_I"_s));
    km_v->setValue(q.money(u"S_KM_V"_s));
    loc1->setText(q.text(u"S_LOC1"_s));
    loc2->setText(q.text(u"S_LOC2"_s));
    grat->setChecked(q.text(u"S_GRAT"_s) == u"S");
    taxa_i->setValue(q.money(u"S_TAXA_I"_s));
    taxa_v->setValue(q.money(u"S_TAXA_V"_s));
    const QString linha = q.text(u"S_LINHA"_s).trimmed();
    q.close();
    linhas->setCurrentIndex(0);
    if (!linha.isEmpty()) {
        for (int i = 1; i < linhas->count(); ++i) {
            if (linhas->itemText(i).left(3) == linha) {
                linhas->setCurrentIndex(i);
                break;
            }
        }
    }
    calcula_totais();
    confirma_localidade(loc1, des_loc1);
    confirma_localidade(loc2, des_loc2);
    return true;
}

bool Tcad_secoes::confirma_localidade(TTextEdit* campo, QLabel* nome)
{
    nome->clear();
    if (campo->vazio()) return true;
    const QString codigo = completa_zeros(campo->text(), 3);
    bool achou = false;
    const bool leu = db::protegido([&] {
        db::Query q(u"SELECT L_DE FROM RECLOCAL WHERE L_CO=?"_s);
        q.add(codigo).exec();
        if (q.next()) {
            achou = true;
            nome->setText(q.text(u"L_DE"_s));
        }
    });
    if (!leu) return false;  // the server's error was shown; the code stays for a retry
    if (achou) {
        campo->setText(codigo);
        return true;
    }
    mostra_mensagem(u"Localidade não encontrada"_s);
    campo->clear();
    campo->devolveFoco();
    return false;
}

bool Tcad_secoes::valida()
{
    // A code typed but never confirmed (a shortcut pressed in the field) is checked here.
    for (auto [campo, nome] : {std::pair{loc1, des_loc1}, std::pair{loc2, des_loc2}})
        if (!confirma_localidade(campo, nome)) return false;
    return true;
}

Money Tcad_secoes::preco(const QString& coluna) const { return precos_.value(coluna)->Value(); }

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

QString Tcad_secoes::linha_escolhida() const { return linhas->currentIndex() < 0 ? QString() : linhas->currentText().left(3); }

void Tcad_secoes::grava_inclusao()
{
    db::Query q(db::positionalInsert(u"BILSECAO"_s));
    q.add(sec->text()).add(des->text()).add(comis->Value());
    for (const QString& coluna : secoes::colunas_de_preco()) q.add(preco(coluna));
    q.add(km_i->Value()).add(km_v->Value()).add(loc1->text()).add(loc2->text()).add(vigencia())
        .add(linha_escolhida()).add(grat->isChecked() ? u"S"_s : u"N"_s).add(taxa_i->Value()).add(taxa_v->Value());
    q.exec();
}

void Tcad_secoes::grava_alteracao()
{
    QStringList atribuicoes = {u"S_DES=?"_s, u"S_COM=?"_s};
    for (const QString& coluna : secoes::colunas_de_preco()) atribuicoes << coluna + u"=?"_s;
    atribuicoes << u"S_KM_I=?"_s << u"S_KM_V=?"_s << u"S_LOC1=?"_s << u"S_LOC2=?"_s << u"S_LINHA=?"_s << u"S_GRAT=?"_s
                << u"S_TAXA_I=?"_s << u"S_TAXA_V=?"_s;
    const QString linha = linha_escolhida();
    const QString gratuidade = grat->isChecked() ? u"S"_s : u"N"_s;
    db::Query q(u"UPDATE BILSECAO SET %1 WHERE S_DAT=? AND S_COD=?"_s.arg(atribuicoes.join(u',')));
    q.add(des->text()).add(comis->Value());
    for (const QString& coluna : secoes::colunas_de_preco()) q.add(preco(coluna));
    q.add(km_i->Value()).add(km_v->Value()).add(loc1->text()).add(loc2->text()).add(linha).add(gratuidade)
        .add(taxa_i->Value()).add(taxa_v->Value()).add(vigencia()).add(sec->text());
    q.exec();
    // The allocation and the free-fare mark belong to the section in every validity.
    db::executa(u"UPDATE BILSECAO SET S_LINHA=?, S_GRAT=? WHERE S_COD=?"_s, {linha, gratuidade, sec->text()});
}

void Tcad_secoes::grava_exclusao()
{
    // Only the chosen validity's row: the section stays under the other validities.
    db::executa(u"DELETE FROM BILSECAO WHERE S_DAT=? AND S_COD=?"_s, {vigencia(), sec->text()});
}

void Tcad_secoes::limpa_extra()
{
    // The validity list keeps its choice; the allocation goes back to "no line".
    if (const int index = dat->findData(vigencia_); index >= 0) dat->setCurrentIndex(index);
    if (linhas->count() > 0) linhas->setCurrentIndex(0);
}

void Tcad_secoes::consulta_secoes()
{
    Session::current().retorno_consulta = u"A"_s;
    QPointer<QDialog> consulta = cria_formulario(u"con_secoes"_s, this);
    if (!consulta) return;
    if (auto* vig = consulta->findChild<TDataEdit*>(u"vig"_s)) vig->setData(vigencia());
    const bool escolheu = consulta->exec() == QDialog::Accepted;
    // The row chosen may belong to another validity than this form's: follow it.
    auto* lista = qobject_cast<Tcon_secoes*>(consulta.data());
    const QDate listada = lista ? lista->vigencia_listada() : QDate();
    delete consulta.data();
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
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, topo);

    auto dinheiro = [](const QString& coluna) {
        return [coluna](const QSqlRecord& r) { return mascara_numero(Money::fromVariant(r.value(coluna)), 0, 2).trimmed(); };
    };
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    define_colunas({
        {u"S_COD"_s, u"CÓD"_s, u" ORDER BY S_DAT,S_COD"_s, 45},
        {u"S_DES"_s, u"DESCRIÇÃO"_s, u" ORDER BY S_DAT,S_DES"_s, 250},
        {u"S_LOC1"_s, u"DE"_s, u" ORDER BY S_DAT,S_LOC1"_s, 45},
        {u"S_LOC2"_s, u"ATÉ"_s, u" ORDER BY S_DAT,S_LOC2"_s, 45},
        {u"S_I_TAR_A"_s, u"TARIFA_AG"_s, u" ORDER BY S_DAT,S_I_TAR_A"_s, 80, direita, dinheiro(u"S_I_TAR_A"_s)},
        {u"S_I_TAR_E"_s, u"TARIFA_TR"_s, u" ORDER BY S_DAT,S_I_TAR_E"_s, 80, direita, dinheiro(u"S_I_TAR_E"_s)},
        {u"S_LINHA"_s, u"ALOC"_s, u" ORDER BY S_DAT,S_LINHA"_s, 45},
    });
    define_campo_codigo(u"S_COD"_s);
    define_retornos({{u"A"_s, u"cad_secoes"_s, u"sec"_s}});
}

void Tcon_secoes::showEvent(QShowEvent* event)
{
    // Opened without a date: the latest validity.
    if (vig->vazio()) db::protegido([&] { vig->setData(secoes::ultima_vigencia()); });
    TFormConsulta::showEvent(event);
}

QString Tcon_secoes::listagem() const { return u"SELECT * FROM BILSECAO WHERE S_DAT=?"_s; }

QVariantList Tcon_secoes::parametros() const
{
    // A date typed in `vig` takes effect at the next title click.
    listada_ = vig->data();
    return {db::Query::dateOrNull(listada_)};
}
