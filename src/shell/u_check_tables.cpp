/*
 * Runs the database check on request and shows its counts in a small table. The constructor fills
 * the captions once and then calls mostra_resultado for the figures. A click on the button reaches
 * verificar, which resets resultado_, runs db::verifica_tabelas with a callback that writes
 * progress to the status bar, and shows the new counts. The linhas array ties the parts together:
 * its order gives the table row of each kind of statement.
 */
#include "shell/u_check_tables.h"
#include "common/db/database.h"
#include "common/forms/teclado.h"
#include "common/message_service.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <iterator>

namespace {
using db::TipoComando;

// The index here is the table row, used for both caption and counts, so a kind added here gets its
// row without other changes than a caption in legenda. Outro is left out and has no row.
constexpr TipoComando linhas[] = {TipoComando::CriacaoTabela, TipoComando::CriacaoIndice,
                                  TipoComando::AlteracaoTabela, TipoComando::Atualizacao};

QString legenda(TipoComando tipo)
{
    switch (tipo) {
    case TipoComando::CriacaoTabela: return QStringLiteral("Criação de Tabelas");
    case TipoComando::CriacaoIndice: return QStringLiteral("Criação de Índices");
    case TipoComando::AlteracaoTabela: return QStringLiteral("Alteração de Tabelas");
    case TipoComando::Atualizacao: return QStringLiteral("Atualizações (Update)");
    case TipoComando::Outro: break;
    }
    return {};
}

// Enabled is the sole flag, so the cell can be neither selected nor edited. The caller hands the
// item to the table, which then owns it.
QTableWidgetItem* celula(const QString& texto, Qt::Alignment alinhamento)
{
    auto* item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(alinhamento | Qt::AlignVCenter);
    return item;
}
}  // namespace

Tcheck_tables::Tcheck_tables(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("check_tables"));
    setWindowTitle(QStringLiteral("Verificação de Tabelas e Índices"));

    auto* titulo = new QLabel(QStringLiteral("Check Tabelas e Índices"), this);
    QFont grande = titulo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    titulo->setFont(grande);
    cabeca_ = new QLabel(db::Database::settings().protocol, this);
    cabeca_->setObjectName(QStringLiteral("cabeca"));
    cabeca_->setFont(grande);
    cabeca_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* topo = new QHBoxLayout;
    topo->addWidget(titulo);
    topo->addStretch();
    topo->addWidget(cabeca_);

    auto* titulo_resultado = new QLabel(QStringLiteral("RESULTADO  DA  VERIFICAÇÃO"), this);
    titulo_resultado->setObjectName(QStringLiteral("titulo_resultado"));
    titulo_resultado->setAlignment(Qt::AlignCenter);
    QFont negrito = titulo_resultado->font();
    negrito.setBold(true);
    titulo_resultado->setFont(negrito);

    tabela_ = new QTableWidget(int(std::size(linhas)), 3, this);
    tabela_->setObjectName(QStringLiteral("resultado"));
    tabela_->setHorizontalHeaderLabels({QStringLiteral("AÇÃO"), QStringLiteral("REALIZADA"), QStringLiteral("OK")});
    tabela_->verticalHeader()->hide();
    tabela_->setSelectionMode(QAbstractItemView::NoSelection);
    tabela_->setFocusPolicy(Qt::NoFocus);
    tabela_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int i = 0; i < int(std::size(linhas)); ++i) tabela_->setItem(i, 0, celula(legenda(linhas[i]), Qt::AlignLeft));
    mostra_resultado();
    tabela_->setMinimumWidth(420);
    tabela_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabela_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Header, rows and both frame edges add up to the exact height, since the scroll bars are off
    // and a hidden row could not be reached. With a header of 25, four rows of 30 and a frame of
    // 1, that is 25 + 120 + 2 = 147. The rows must exist before this is computed.
    tabela_->setFixedHeight(tabela_->horizontalHeader()->sizeHint().height() + tabela_->verticalHeader()->length()
                            + 2 * tabela_->frameWidth());

    verificar_ = new QPushButton(QStringLiteral("Verificar agora"), this);
    verificar_->setObjectName(QStringLiteral("verificar"));
    connect(verificar_, &QPushButton::clicked, this, &Tcheck_tables::verificar);

    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addSpacing(8);
    layout->addWidget(titulo_resultado);
    layout->addWidget(tabela_);
    layout->addWidget(verificar_, 0, Qt::AlignHCenter);
    layout->addWidget(status_);

    TecladoFormulario::instala(this);
}

// setItem deletes the item it replaces, so this can run again after each check.
void Tcheck_tables::mostra_resultado()
{
    for (int i = 0; i < int(std::size(linhas)); ++i) {
        const db::ContagemComando& c = resultado_[linhas[i]];
        tabela_->setItem(i, 1, celula(QString::number(c.realizada), Qt::AlignRight));
        tabela_->setItem(i, 2, celula(QString::number(c.ok), Qt::AlignRight));
    }
}

void Tcheck_tables::verificar()
{
    // Resetting first means that a run ended by an exception leaves the reset counts, not those of
    // the previous run.
    resultado_ = {};
    mostra_resultado();
    resultado_ = db::verifica_tabelas([this](const QString& texto) {
        status_->showMessage(texto);
        // showMessage merely schedules a paint, which would wait for the event loop; repaint draws
        // the text while the check is still running.
        status_->repaint();
    });
    mostra_resultado();
    status_->clearMessage();
    mostra_informacao(QStringLiteral("Fim da Verificação"));
}
