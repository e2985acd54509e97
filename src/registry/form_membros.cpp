#include "registry/form_membros.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/db/transaction.h"
#include "common/fields/ttextedit.h"
#include "common/forms/formularios.h"
#include "common/forms/teclado.h"
#include "common/message_service.h"
#include "common/session.h"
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
bool so_digitos(const QString& texto)
{
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return false;
    return true;
}
}

TFormMembros::TFormMembros(const QString& nome, const QString& titulo, const Definicao& definicao, QWidget* parent)
    : QDialog(parent), def_(definicao)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* identificacao = new QGroupBox(u" Identificação "_s, this);
    auto* linha = new QHBoxLayout(identificacao);
    agr_ = new TTextEdit(identificacao);
    agr_->setObjectName(def_.nome_chave);
    agr_->setMaxLength(def_.largura_chave);
    agr_->setTag(def_.so_digitos ? 0 : 1);
    agr_->setFixedWidth(12 * def_.largura_chave + 16);
    auto* ajuda = new QToolButton(identificacao);
    ajuda->setObjectName(u"ajuda"_s);
    ajuda->setText(u"?"_s);
    ajuda->setToolTip(def_.dica);
    ajuda->setFocusPolicy(Qt::NoFocus);
    linha->addWidget(new QLabel(def_.rotulo_chave, identificacao));
    linha->addWidget(agr_);
    linha->addWidget(ajuda);
    linha->addStretch();
    layout->addWidget(identificacao);

    auto grade = [this](const QString& nome_grade, const QString& rotulo, ModeloConsulta*& modelo) {
        auto* coluna = new QVBoxLayout;
        auto* view = new QTableView(this);
        view->setObjectName(nome_grade);
        ModeloConsulta::prepara(view);
        modelo = new ModeloConsulta(def_.colunas, this);
        modelo->mostra_em(view);
        coluna->addWidget(new QLabel(rotulo, this));
        coluna->addWidget(view, 1);
        return std::pair{coluna, view};
    };
    auto* grades = new QHBoxLayout;
    auto [esquerda, disponiveis] = grade(u"disponiveis"_s, def_.titulo_disponiveis, modelo_disponiveis_);
    auto [direita, agrupadas] = grade(u"agrupadas"_s, def_.titulo_agrupadas, modelo_agrupadas_);
    disponiveis_ = disponiveis;
    agrupadas_ = agrupadas;
    grades->addLayout(esquerda);
    grades->addLayout(direita);
    layout->addLayout(grades, 1);

    auto* barra = new QHBoxLayout;
    barra->addStretch();
    auto botao = [&](const QString& n, const QString& t) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(n);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::ClickFocus);
        barra->addWidget(b);
        return b;
    };
    QPushButton* limpar = botao(u"Limpar"_s, u"&Limpar"_s);
    QPushButton* sair = botao(u"Sair"_s, u"&Sair"_s);
    layout->addLayout(barra);

    connect(agr_, &TCampo::saida, this, &TFormMembros::chave_confirmada);
    connect(ajuda, &QToolButton::clicked, this, [this] {
        Session::current().retorno_consulta = u"A"_s;
        abre_formulario(def_.consulta, this);
    });
    connect(disponiveis_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFormMembros::ordena_disponiveis);
    connect(agrupadas_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFormMembros::ordena_agrupadas);
    connect(disponiveis_, &QTableView::doubleClicked, this, &TFormMembros::inclui_membro);
    connect(agrupadas_, &QTableView::doubleClicked, this, &TFormMembros::retira_membro);
    connect(limpar, &QPushButton::clicked, this, &TFormMembros::LimparClick);
    connect(sair, &QPushButton::clicked, this, &TFormMembros::reject);
    TecladoFormulario::instala(this);
    resize(760, 480);
}

void TFormMembros::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!ativado_) ativado_ = db::protegido([this] { ativado(); });
    agr_->setFocus();
}

void TFormMembros::fecha(ModeloConsulta* modelo, bool& aberta)
{
    modelo->clear();
    modelo->define_ordenada(-1);
    aberta = false;
}

void TFormMembros::chave_confirmada()
{
    membros_.clear();
    chave_.clear();
    fecha(modelo_agrupadas_, agrupadas_aberta_);
    // A blank key empties the members' grid; the candidates keep their last listing.
    if (agr_->vazio()) return;
    const QString codigo = agr_->text();
    if (def_.so_digitos && !so_digitos(codigo)) {
        mostra_aviso(def_.aviso_chave_invalida);
        agr_->clear();
        agr_->setFocus();
        return;
    }
    db::protegido([&] {
        db::Query q(u"SELECT %1 FROM %2 WHERE %3=?"_s.arg(def_.coluna_membro, def_.tabela, def_.coluna_chave));
        q.add(codigo).exec();
        while (q.next()) membros_ << q.text(def_.coluna_membro);
        chave_ = codigo;
        lista_disponiveis(0);
        lista_agrupadas(0);
    });
}

void TFormMembros::lista_disponiveis(int coluna)
{
    QString sql = def_.disponiveis;
    QVariantList valores = parametros();
    bool filtra = sql.contains(u" WHERE "_s, Qt::CaseInsensitive);
    for (const QString& membro : std::as_const(membros_)) {
        sql += (filtra ? u" AND "_s : u" WHERE "_s) + def_.coluna_codigo + u"<>?"_s;
        valores << membro;
        filtra = true;
    }
    fecha(modelo_disponiveis_, disponiveis_aberta_);
    modelo_disponiveis_->abre(sql + def_.colunas.value(coluna).ordem, valores);
    modelo_disponiveis_->define_ordenada(coluna);
    disponiveis_aberta_ = true;
    disponiveis_->horizontalHeader()->viewport()->update();
    if (modelo_disponiveis_->rowCount() > 0) disponiveis_->selectRow(0);
}

void TFormMembros::lista_agrupadas(int coluna)
{
    fecha(modelo_agrupadas_, agrupadas_aberta_);
    modelo_agrupadas_->abre(def_.agrupadas + def_.colunas.value(coluna).ordem, parametros() << chave_);
    modelo_agrupadas_->define_ordenada(coluna);
    agrupadas_aberta_ = true;
    agrupadas_->horizontalHeader()->viewport()->update();
    if (modelo_agrupadas_->rowCount() > 0) agrupadas_->selectRow(0);
}

void TFormMembros::ordena_disponiveis(int coluna)
{
    if (coluna >= 0 && coluna < def_.colunas.size()) db::protegido([&] { lista_disponiveis(coluna); });
}

void TFormMembros::ordena_agrupadas(int coluna)
{
    // Without a key shown there are no members to sort.
    if (coluna >= 0 && coluna < def_.colunas.size() && !chave_.isEmpty())
        db::protegido([&] { lista_agrupadas(coluna); });
}

QString TFormMembros::codigo_da_linha(const ModeloConsulta* modelo, bool aberta, const QModelIndex& linha) const
{
    if (!aberta || !linha.isValid()) return {};
    return modelo->texto_do_campo(linha.row(), def_.coluna_codigo).trimmed();
}

void TFormMembros::grava(const QString& sql, const QVariantList& valores)
{
    const bool gravou = db::protegido([&] {
        db::Transaction tx;
        db::executa(sql, valores);
        tx.commit();
    });
    if (gravou) chave_confirmada();
}

void TFormMembros::inclui_membro(const QModelIndex& linha)
{
    const QString membro = codigo_da_linha(modelo_disponiveis_, disponiveis_aberta_, linha);
    if (membro.isEmpty()) return;
    // The candidates stay listed after the key is blanked: a member needs a key.
    if (chave_.isEmpty()) {
        mostra_aviso(def_.aviso_sem_chave);
        agr_->setFocus();
        return;
    }
    grava(db::positionalInsert(def_.tabela), {chave_, membro});
}

void TFormMembros::retira_membro(const QModelIndex& linha)
{
    const QString membro = codigo_da_linha(modelo_agrupadas_, agrupadas_aberta_, linha);
    if (membro.isEmpty() || chave_.isEmpty()) return;
    grava(u"DELETE FROM %1 WHERE %2=? AND %3=?"_s.arg(def_.tabela, def_.coluna_chave, def_.coluna_membro),
          {chave_, membro});
}

void TFormMembros::LimparClick()
{
    fecha(modelo_disponiveis_, disponiveis_aberta_);
    fecha(modelo_agrupadas_, agrupadas_aberta_);
    membros_.clear();
    chave_.clear();
    agr_->clear();
    agr_->setFocus();
}

void TFormMembros::reject()
{
    // Closing is never refused; the form is left clean.
    LimparClick();
    QDialog::reject();
}
