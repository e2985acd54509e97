#include "registry/u_ass_linha_secao.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "common/fields/ttextedit.h"
#include "common/forms/formularios.h"
#include "common/forms/modelo_consulta.h"
#include "common/forms/teclado.h"
#include "common/message_service.h"
#include "common/session.h"
#include "registry/secoes.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QList<ColunaConsulta> colunas_das_secoes = {
    {u"S_COD"_s, u"COD"_s, u" ORDER BY S_DAT,S_COD"_s, 45},
    {u"S_DES"_s, u"DESCRIÇÃO"_s, u" ORDER BY S_DAT,S_DES"_s, 220},
};

QTableView* grade_de_secoes(QWidget* pai, const QString& nome)
{
    auto* g = new QTableView(pai);
    g->setObjectName(nome);
    ModeloConsulta::prepara(g);
    (new ModeloConsulta(colunas_das_secoes, g))->mostra_em(g);
    g->setMinimumWidth(290);
    return g;
}

ModeloConsulta* modelo(QTableView* grade) { return static_cast<ModeloConsulta*>(grade->model()); }
}

Tass_linha_secao::Tass_linha_secao(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"ass_linha_secao"_s);
    setWindowTitle(u"Associação Linha x Seção"_s);
    setModal(true);

    auto* identificacao = new QGroupBox(u" Identificação "_s, this);
    lin = new TTextEdit(identificacao);
    lin->setObjectName(u"lin"_s);
    lin->setMaxLength(3);
    lin->setFixedWidth(52);
    auto* ajuda = new QToolButton(identificacao);
    ajuda->setObjectName(u"ajuda"_s);
    ajuda->setText(u"?"_s);
    ajuda->setToolTip(u"Consulta Linhas"_s);
    ajuda->setFocusPolicy(Qt::NoFocus);
    des_lin = new QLabel(identificacao);
    des_lin->setObjectName(u"des_lin"_s);
    des_lin->setFrameShape(QFrame::Panel);
    des_lin->setFrameShadow(QFrame::Sunken);
    des_lin->setMinimumWidth(320);
    auto* gi = new QHBoxLayout(identificacao);
    gi->addWidget(new QLabel(u"Linha:"_s, identificacao));
    gi->addWidget(lin);
    gi->addWidget(ajuda);
    gi->addWidget(des_lin, 1);

    disponiveis = grade_de_secoes(this, u"disponiveis"_s);
    agrupadas = grade_de_secoes(this, u"agrupadas"_s);
    auto* grades = new QGridLayout;
    grades->addWidget(new QLabel(u"Seções Disponíveis"_s, this), 0, 0);
    grades->addWidget(new QLabel(u"Seções Associadas"_s, this), 0, 1);
    grades->addWidget(disponiveis, 1, 0);
    grades->addWidget(agrupadas, 1, 1);

    Limpar = new QPushButton(u"&Limpar"_s, this);
    Limpar->setObjectName(u"Limpar"_s);
    Sair = new QPushButton(u"&Sair"_s, this);
    Sair->setObjectName(u"Sair"_s);
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    for (QPushButton* b : {Limpar, Sair}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::ClickFocus);
        barra->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(identificacao);
    layout->addLayout(grades, 1);
    layout->addLayout(barra);

    connect(lin, &TCampo::saida, this, &Tass_linha_secao::linha_confirmada);
    connect(ajuda, &QToolButton::clicked, this, [this] {
        Session::current().retorno_consulta = u"A"_s;
        abre_formulario(u"con_ass_linha_secao"_s, this);
    });
    connect(disponiveis, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { associa(i.row()); });
    connect(agrupadas, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { dissocia(i.row()); });
    connect(disponiveis->horizontalHeader(), &QHeaderView::sectionClicked, this, &Tass_linha_secao::ordena_disponiveis);
    connect(agrupadas->horizontalHeader(), &QHeaderView::sectionClicked, this, &Tass_linha_secao::ordena_agrupadas);
    connect(Limpar, &QPushButton::clicked, this, &Tass_linha_secao::LimparClick);
    connect(Sair, &QPushButton::clicked, this, &QDialog::reject);
    TecladoFormulario::instala(this);
    resize(680, 460);
}

void Tass_linha_secao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The grids work on the validity in force when the form opened.
    if (!vigencia_lida_) vigencia_lida_ = db::protegido([&] { vigencia_ = secoes::ultima_vigencia(); });
    lin->setFocus();
}

void Tass_linha_secao::reject()
{
    LimparClick();
    QDialog::reject();
}

void Tass_linha_secao::fecha(QTableView* grade)
{
    modelo(grade)->clear();
    modelo(grade)->define_ordenada(-1);
    grade->setProperty("aberta", false);
    grade->horizontalHeader()->viewport()->update();
}

void Tass_linha_secao::LimparClick()
{
    fecha(disponiveis);
    fecha(agrupadas);
    associadas_.clear();
    linha_.clear();
    lin->clear();
    des_lin->clear();
    lin->setFocus();
}

void Tass_linha_secao::linha_confirmada()
{
    des_lin->clear();
    if (lin->vazio()) {
        LimparClick();
        return;
    }
    const QString codigo = lin->text();
    bool achou = false;
    const bool ok = db::protegido([&] {
        // Lines are per company, associations are not: the session company's name comes first.
        db::Query linha(u"SELECT L_EMP, L_DES FROM RECLINHA WHERE L_COD=? ORDER BY L_EMP"_s);
        linha.add(codigo).exec();
        while (linha.next()) {
            if (!achou || linha.text(u"L_EMP"_s) == Session::current().cod_empresa) des_lin->setText(linha.text(u"L_DES"_s));
            achou = true;
        }
        if (!achou) return;
        db::Query assoc(u"SELECT AL_SEC FROM BILASSOL WHERE AL_LIN=? ORDER BY AL_SEC"_s);
        assoc.add(codigo).exec();
        associadas_.clear();
        while (assoc.next()) associadas_ << assoc.text(u"AL_SEC"_s);
    });
    if (!ok) return;
    if (!achou) {
        mostra_mensagem(u"Linha não encontrada"_s);
        LimparClick();
        return;
    }
    linha_ = codigo;
    ordena_disponiveis(0);
    ordena_agrupadas(0);
}

void Tass_linha_secao::abre(QTableView* grade, const QString& sql, const QVariantList& parametros, int coluna)
{
    db::protegido([&] {
        fecha(grade);
        modelo(grade)->abre(sql, parametros);
        modelo(grade)->define_ordenada(coluna);
        grade->setProperty("aberta", true);
        grade->horizontalHeader()->viewport()->update();
        if (modelo(grade)->rowCount() > 0) grade->selectRow(0);
    });
}

void Tass_linha_secao::ordena_disponiveis(int coluna)
{
    if (linha_.isEmpty() || coluna < 0 || coluna > 1) return;
    QString sql = u"SELECT S_COD, S_DES FROM BILSECAO WHERE S_DAT=?"_s;
    QVariantList parametros = {db::Query::dateOrNull(vigencia_)};
    for (const QString& s : associadas_) {
        sql += u" AND S_COD<>?"_s;
        parametros << s;
    }
    abre(disponiveis, sql + colunas_das_secoes[coluna].ordem, parametros, coluna);
}

void Tass_linha_secao::ordena_agrupadas(int coluna)
{
    if (linha_.isEmpty() || coluna < 0 || coluna > 1) return;
    abre(agrupadas,
         u"SELECT S_COD, S_DES FROM BILASSOL, BILSECAO WHERE AL_LIN=? AND S_DAT=? AND S_COD=AL_SEC"_s
             + colunas_das_secoes[coluna].ordem,
         {linha_, db::Query::dateOrNull(vigencia_)}, coluna);
}

QString Tass_linha_secao::codigo_da_linha(QTableView* grade, int linha_da_grade) const
{
    if (linha_.isEmpty() || !grade->property("aberta").toBool()) return {};
    if (linha_da_grade < 0 || linha_da_grade >= modelo(grade)->rowCount()) return {};
    return modelo(grade)->texto_do_campo(linha_da_grade, u"S_COD"_s).trimmed();
}

void Tass_linha_secao::associa(int linha_da_grade)
{
    const QString secao = codigo_da_linha(disponiveis, linha_da_grade);
    if (secao.isEmpty()) return;
    const bool ok = db::protegido([&] {
        db::Transaction tx;
        db::executa(u"INSERT INTO BILASSOL VALUES(?,?)"_s, {linha_, secao});
        tx.commit();
    });
    if (ok) linha_confirmada();
}

void Tass_linha_secao::dissocia(int linha_da_grade)
{
    const QString secao = codigo_da_linha(agrupadas, linha_da_grade);
    if (secao.isEmpty()) return;
    const bool ok = db::protegido([&] {
        db::Transaction tx;
        db::executa(u"DELETE FROM BILASSOL WHERE AL_LIN=? AND AL_SEC=?"_s, {linha_, secao});
        tx.commit();
    });
    if (ok) linha_confirmada();
}

Tcon_ass_linha_secao::Tcon_ass_linha_secao(QWidget* parent)
    : TFormConsulta(u"con_ass_linha_secao"_s, u"Consulta Associação Linha x Seção"_s, parent)
{
    define_colunas({
        {u"AL_LIN"_s, u"LINHA"_s, u" ORDER BY AL_LIN"_s, 50},
        {u"L_DES"_s, u"DESCRIÇÃO"_s, u" ORDER BY L_DES"_s, 230},
        {u"AL_SEC"_s, u"SEÇÃO"_s, u" ORDER BY AL_SEC"_s, 50},
        {u"S_DES"_s, u"DESCRIÇÃO "_s, u" ORDER BY S_DAT,S_DES"_s, 220},
    });
    define_campo_codigo(u"AL_LIN"_s);
    define_retornos({{u"A"_s, u"ass_linha_secao"_s, u"lin"_s}});
}

void Tcon_ass_linha_secao::showEvent(QShowEvent* event)
{
    db::protegido([&] { vigencia_ = secoes::ultima_vigencia(); });
    TFormConsulta::showEvent(event);
}

QString Tcon_ass_linha_secao::listagem() const
{
    // One row per association: the line's name is the session company's.
    return u"SELECT AL_LIN, L_DES, AL_SEC, S_DES, S_DAT FROM BILASSOL, RECLINHA, BILSECAO "
           "WHERE L_COD=AL_LIN AND L_EMP=? AND S_DAT=? AND S_COD=AL_SEC"_s;
}

QVariantList Tcon_ass_linha_secao::parametros() const
{
    return {Session::current().cod_empresa, db::Query::dateOrNull(vigencia_)};
}
