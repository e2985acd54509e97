/*
 * Runs the main window: a menu built from the item table, a login panel, a read-only parameters
 * panel and a status bar. Leaving the company and user fields loads their data into the current
 * Session and fills the descriptions; SeguirClick takes those descriptions as proof that the
 * lookups succeeded, checks the password and enables the menus. Menu commands and shortcuts then
 * go through executa_item, which looks the item up again by name. log_off disables the menus and
 * brings the login panel back empty.
 */
#include "shell/u_MenuPrinc.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/fields/ttextedit.h"
#include "common/forms/controles_de_processo.h"
#include "common/forms/protegido.h"
#include "common/forms/teclado.h"
#include "common/generic.h"
#include "common/message_service.h"
#include "common/session.h"
#include "shell/ajuda.h"
#include "shell/atualizacao.h"
#include "shell/login.h"
#include "shell/menu_principal.h"
#include "shell/senha_usuario.h"
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString data_da_versao = u"25/06/2019"_s;
const QString titulo_aplicacao = u"Sistema de Arrecadação e Bilheteria"_s;
// The top menus that are switched off as a whole while nobody is logged in. A top menu missing
// from this list, such as Help1, is never disabled by habilita_menus.
const QStringList nomes_topo = {u"menu100"_s, u"menu200"_s, u"menu300"_s, u"menu400"_s, u"menu500"_s, u"menu600"_s};

// The background picture: the company's blue with the system's title, stretched over the form.
class Fundo : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0x1f, 0x3c, 0x88));
        g.setColorAt(1, QColor(0x9e, 0xb7, 0xe8));
        p.fillRect(rect(), g);
        QFont f = font();
        // The title grows with the form but never drops below 14 points: a height of 560 gives 20,
        // a height of 280 stays at 14.
        f.setPointSize(std::max(14, height() / 28));
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(255, 255, 255, 200));
        p.drawText(rect().adjusted(0, height() / 12, 0, 0), Qt::AlignHCenter | Qt::AlignTop, titulo_aplicacao);
    }
};

// Width a status panel needs to show its whole text in the current font.
int largura_do_texto(const QLabel* painel) { return painel->fontMetrics().horizontalAdvance(painel->text()) + 12; }

// A floating panel of the main form (login, parameters), placed by posiciona_paineis().
QFrame* painel_flutuante(const QString& nome, QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setObjectName(nome);
    f->setFrameShape(QFrame::StyledPanel);
    f->setAutoFillBackground(true);
    return f;
}
}

TMenuPrinc::TMenuPrinc(const Configuracao& configuracao, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(u"MenuPrinc"_s);
    setWindowTitle(titulo_aplicacao);
    auto* fundo = new Fundo(this);
    fundo->setObjectName(u"fundo"_s);
    setCentralWidget(fundo);

    // The order matters: habilita_menus needs the actions made by monta_menu, and the resize and
    // show events lead to posiciona_paineis, which uses the login panel, the parameters panel and
    // the status labels without checking them for null.
    monta_menu();
    monta_login();
    monta_parametros(configuracao);
    monta_barra_de_status();

    // Never shown: it only stores the company list that cod_empExit loads and empresas() returns.
    todas_as_empresas_ = new QComboBox(fundo);
    todas_as_empresas_->setObjectName(u"todas_as_empresas"_s);
    todas_as_empresas_->hide();

    TecladoFormulario::instala(this);
    ajuda::instala_tecla_f1(this);
    ServicoEmpresas::define(this);
    habilita_menus(false);
    resize(1024, 700);
}

TMenuPrinc::~TMenuPrinc()
{
    // The registration is withdrawn only if it is still this window's, so one made later by
    // another object survives.
    if (ServicoEmpresas::atual() == this) ServicoEmpresas::define(nullptr);
}

void TMenuPrinc::monta_menu()
{
    // Menus already created, by objectName. A menu must come before its children in the table: an
    // unknown parent gives a null pointer here, and every type except Topo uses it.
    QHash<QString, QMenu*> menus;
    for (const ItemMenu& item : itens_menu_principal()) {
        QMenu* pai = menus.value(item.pai);
        switch (item.tipo) {
        case ItemMenu::Tipo::Topo:
        case ItemMenu::Tipo::Submenu: {
            QMenu* m = item.tipo == ItemMenu::Tipo::Topo ? menuBar()->addMenu(item.titulo) : pai->addMenu(item.titulo);
            if (nomes_topo.contains(item.nome)) menus_topo_ << m;
            m->setObjectName(item.nome);
            m->menuAction()->setObjectName(item.nome);
            menus.insert(item.nome, m);
            // itens_ holds the action of each menu as well as of each command, so executa_item can
            // test a whole path of names in one place.
            itens_.insert(item.nome, m->menuAction());
            break;
        }
        case ItemMenu::Tipo::Comando: {
            QAction* a = pai->addAction(item.titulo);
            a->setObjectName(item.nome);
            if (!item.atalho.isEmpty()) {
                a->setShortcut(item.atalho);
                a->setShortcutContext(Qt::WindowShortcut);
            }
            const QString nome = item.nome;
            // The action carries only the item's name; what it does is read from the table each
            // time it is triggered.
            connect(a, &QAction::triggered, this, [this, nome] { executa_item(nome); });
            itens_.insert(item.nome, a);
            break;
        }
        case ItemMenu::Tipo::Separador:
            pai->addSeparator();
            break;
        }
    }
}

void TMenuPrinc::monta_login()
{
    login_ = painel_flutuante(u"login"_s, centralWidget());
    auto* grade = new QGridLayout(login_);
    auto* titulo = new QLabel(u"IDENTIFICAÇÃO"_s, login_);
    titulo->setAlignment(Qt::AlignCenter);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titulo->setFont(f);
    grade->addWidget(titulo, 0, 0, 1, 3);

    auto descricao = [this](const QString& nome) { return painel(nome, login_, 260); };
    cod_emp_ = new TTextEdit(login_);
    cod_emp_->setObjectName(u"cod_emp"_s);
    cod_emp_->setMaxLength(3);
    des_emp_ = descricao(u"des_emp"_s);
    cod_usu_ = new TTextEdit(login_);
    cod_usu_->setObjectName(u"cod_usu"_s);
    cod_usu_->setTag(1);
    cod_usu_->setMaxLength(10);
    cod_usu_->setPreenchimento(false);
    cod_usu_->setMaiusculas(true);
    des_usu_ = descricao(u"des_usu"_s);
    senha2_ = new TTextEdit(login_);
    senha2_->setObjectName(u"senha2"_s);
    senha2_->setTag(1);
    senha2_->setMaxLength(10);
    senha2_->setPreenchimento(false);
    senha2_->setMaiusculas(true);
    senha2_->setEchoMode(QLineEdit::Password);

    grade->addWidget(new QLabel(u"Empresa:"_s, login_), 1, 0);
    grade->addWidget(cod_emp_, 1, 1);
    grade->addWidget(des_emp_, 1, 2);
    grade->addWidget(new QLabel(u"Usuário:"_s, login_), 2, 0);
    grade->addWidget(cod_usu_, 2, 1);
    grade->addWidget(des_usu_, 2, 2);
    grade->addWidget(new QLabel(u"Senha:"_s, login_), 3, 0);
    grade->addWidget(senha2_, 3, 1);

    auto* botoes = new QHBoxLayout;
    auto botao = [this, botoes](const QString& nome, const QString& titulo) {
        auto* b = new QPushButton(titulo, login_);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    QPushButton* seguir = botao(u"Seguir"_s, u"&Seguir"_s);
    QPushButton* limpar = botao(u"Limpar"_s, u"&Limpar"_s);
    QPushButton* fim = botao(u"Fim"_s, u"&Fim"_s);
    grade->addLayout(botoes, 4, 0, 1, 3);

    connect(cod_emp_, &TTextEdit::saida, this, &TMenuPrinc::cod_empExit);
    connect(cod_usu_, &TTextEdit::saida, this, &TMenuPrinc::cod_usuExit);
    connect(senha2_, &TTextEdit::saida, this, &TMenuPrinc::senha2Exit);
    connect(seguir, &QPushButton::clicked, this, &TMenuPrinc::SeguirClick);
    // Clearing the login form and logging off are the same operation, so both leave the window in
    // the same state.
    connect(limpar, &QPushButton::clicked, this, &TMenuPrinc::log_off);
    connect(fim, &QPushButton::clicked, this, &TMenuPrinc::close);
    login_->adjustSize();
}

void TMenuPrinc::monta_parametros(const Configuracao& c)
{
    parametros_ = painel_flutuante(u"parametros"_s, centralWidget());
    auto* layout = new QVBoxLayout(parametros_);
    auto* titulo = new QLabel(u"Parâmetros do Sistema"_s, parametros_);
    titulo->setAlignment(Qt::AlignCenter);
    layout->addWidget(titulo);
    // The 17 rows must match the entries of `linhas` below: the loop there places items by index
    // and adds no rows.
    para1_ = new QTableWidget(17, 2, parametros_);
    para1_->setObjectName(u"para1"_s);
    para1_->horizontalHeader()->hide();
    para1_->verticalHeader()->hide();
    para1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    para1_->setColumnWidth(0, 160);
    para1_->setColumnWidth(1, 220);
    para1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    para1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(para1_);

    const QString tipos[] = {u"1 - Matricial"_s, u"2 - DeskJet"_s, u"3 - LaserJet"_s};
    // toInt gives 0 for text that is not a number, so a blank setting or one outside 1 to 3 shows
    // an empty cell instead of reading past the array; "2" shows "2 - DeskJet".
    const int tipo = c.tipo_impressora.toInt();
    const QList<QPair<QString, QString>> linhas = {
        {u"FORMATOS DE DATA"_s, {}},
        {u"Banco de Dados"_s, c.fmt_gravacao},
        {u"Apresentação"_s, c.formato_data},
        {u"BANCO DE DADOS"_s, {}},
        {u"Protocolo     "_s, c.conexao.protocol},
        {u"Host          "_s, c.conexao.host},
        {u"Porta         "_s, QString::number(c.conexao.port)},
        {u"Banco de dados"_s, c.conexao.database},
        {u"Usuário       "_s, c.conexao.user},
        {u"IMPRESSÃO"_s, {}},
        {u"Caminho"_s, c.rota_impressora},
        {u"Tipo de Impressora"_s, tipo >= 1 && tipo <= 3 ? tipos[tipo - 1] : QString()},
        {u"Ascii (Normal)"_s, c.codigo_normal},
        {u"Ascii (Condensado)"_s, c.codigo_condensado},
        {u"Linhas por Página"_s, QString::number(c.linhas_por_pagina)},
        {u"Salto de Página (#)"_s, c.salto_de_pagina},
        {u"Margem Esquerda"_s, QString::number(c.margem_esquerda)},
    };
    for (int row = 0; row < linhas.size(); ++row) {
        para1_->setItem(row, 0, new QTableWidgetItem(linhas[row].first));
        para1_->setItem(row, 1, new QTableWidgetItem(linhas[row].second));
    }
    // Mouse events on a table arrive at its viewport, not at the table itself, so the filter that
    // closes this panel has to sit there.
    para1_->viewport()->installEventFilter(this);
    // Every row and both columns in view: the panel is only read, never scrolled.
    para1_->resizeRowsToContents();
    // The frame takes room on both sides. The hidden headers still know the total length of their
    // sections, which gives the exact size of the contents.
    const int moldura = 2 * para1_->frameWidth();
    para1_->setFixedSize(para1_->horizontalHeader()->length() + moldura, para1_->verticalHeader()->length() + moldura);
    parametros_->adjustSize();
    parametros_->hide();
}

void TMenuPrinc::monta_barra_de_status()
{
    QStatusBar* barra = statusBar();
    barra->setObjectName(u"barra_de_status"_s);
    barra->setSizeGripEnabled(false);
    // Left to right from the bar's left edge; the last panel takes what is left of the width.
    for (int i = 0; i < 4; ++i) {
        QLabel* l = painel(u"painel%1"_s.arg(i), barra);
        paineis_status_ << l;
        barra->addWidget(l, i == 3 ? 1 : 0);
        // The labels and the bar are both watched, so a double-click on a panel or on the space
        // between panels opens the parameters.
        l->installEventFilter(this);
    }
    paineis_status_[0]->setText(u"Vorlani Software Ltda"_s);
    paineis_status_[1]->setMinimumWidth(0);
    paineis_status_[2]->setFixedWidth(110);
    const QDateTime exe = data_do_arquivo(QCoreApplication::applicationFilePath());
    // The date format is taken from the session now and the text is not rebuilt later, so the
    // session must hold the format before this form is created.
    paineis_status_[3]->setText(data_da_versao + u" ("_s + exe.toString(qtDateFormat(Session::current().formato_data))
                                + u")"_s);
    // The fixed panels keep their widths unless the texts need more in this font.
    paineis_status_[0]->setFixedWidth(std::max(120, largura_do_texto(paineis_status_[0])));
    paineis_status_[3]->setMinimumWidth(std::max(80, largura_do_texto(paineis_status_[3])));
    barra->installEventFilter(this);
}

// Places the floating panels, which no layout manages, and gives status panel 1 the remaining
// width. It has to run again whenever the size of the form changes.
void TMenuPrinc::posiciona_paineis()
{
    const QRect area = centralWidget()->rect();
    login_->adjustSize();
    // The login panel sits 55 pixels to the right of the centre; the parameters panel is centred
    // exactly.
    login_->move(area.width() / 2 + 55 - login_->width() / 2, (area.height() - login_->height()) / 2);
    parametros_->move((area.width() - parametros_->width()) / 2, (area.height() - parametros_->height()) / 2);
    const int fixos = paineis_status_[0]->width() + paineis_status_[2]->width() + paineis_status_[3]->minimumWidth();
    // At least 380 pixels are kept for the rest of the bar. With a form 1024 wide and fixed panels
    // of 120, 110 and 80, fixos + 70 is also 380 and panel 1 gets 644; if the fixed panels add up
    // to 340, it gets 614. A very narrow form gives 0, not a negative width.
    paineis_status_[1]->setFixedWidth(std::max(0, width() - std::max(380, fixos + 70)));
}

void TMenuPrinc::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    posiciona_paineis();
}

void TMenuPrinc::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    posiciona_paineis();
    if (login_->isVisible()) cod_emp_->setFocus();
}

void TMenuPrinc::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Back from a form opened before login (Help menu): the user goes on typing the company.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && login_->isVisible()) cod_emp_->setFocus();
}

// Opens the parameters panel with a double-click on the status bar and hides it with one on its
// table. Returning true stops the event there; everything else goes on to the base class.
bool TMenuPrinc::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == para1_->viewport()) {
            parametros_->hide();
            return true;
        }
        if (watched == statusBar() || paineis_status_.contains(watched)) {
            parametros_->show();
            // The login panel is a sibling in the same area, so without this the parameters could
            // open behind it.
            parametros_->raise();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMenuPrinc::closeEvent(QCloseEvent* event)
{
    // The Fim button and the Fim command both call close(), so the connection is ended here,
    // whichever way the window is closed.
    db::Database::close();
    QMainWindow::closeEvent(event);
}

// Sets the login state and brings every controlled item in line with it. It reads the access
// rights from the session, so cod_usuExit must have loaded the user before this is called with
// true.
void TMenuPrinc::habilita_menus(bool logado)
{
    logado_ = logado;
    const Session& s = Session::current();
    for (QMenu* topo : menus_topo_) topo->menuAction()->setEnabled(logado);
    for (const ItemMenu& item : itens_menu_principal()) {
        QAction* a = itens_.value(item.nome);
        if (!a || item.tipo == ItemMenu::Tipo::Topo || item.tipo == ItemMenu::Tipo::Separador) continue;
        // Items of the Help menu work before login; the others follow their top menu.
        if (caminho_menu(item.nome).contains(u"Help1"_s)) continue;
        // Position 0 is open to any logged-in user; an item at position 12 also needs
        // s.permite(12). Submenus follow the same rule, and executa_item refuses a command below a
        // disabled one.
        a->setEnabled(logado && (item.posicao == 0 || s.permite(item.posicao)));
    }
}

void TMenuPrinc::executa_item(const QString& nome)
{
    const ItemMenu* it = item_menu(nome);
    // A name that is not in the table does nothing.
    if (!it) return;
    // A shortcut acts only while its item and every menu above it are enabled.
    for (const QString& n : caminho_menu(nome))
        if (QAction* a = itens_.value(n); a && !a->isEnabled()) return;
    switch (it->acao) {
    case ItemMenu::Acao::Nenhuma:
        return;
    case ItemMenu::Acao::LogOff:
        log_off();
        return;
    case ItemMenu::Acao::Fim:
        close();
        return;
    case ItemMenu::Acao::AbreConsulta:
        // Set before the form opens. Apart from this value, a query opens exactly as any other
        // form does, hence the fallthrough.
        Session::current().retorno_consulta = u"Z"_s;
        [[fallthrough]];
    case ItemMenu::Acao::AbreFormulario:
        // A false result means the form could not be opened by that name, and the user is told
        // that the option is not available.
        if (!abre_formulario(it->formulario, this, it->argumento))
            mostra_informacao(u"Atenção !  Esta opção ainda não está disponível nesta versão do sistema."_s);
        return;
    case ItemMenu::Acao::Ajuda:
        ajuda::abre(it->formulario, this);
        return;
    case ItemMenu::Acao::Atualizacao:
        atualizacao::verifica(this);
        return;
    }
}

// ---- login panel -------------------------------------------------------------------------

QStringList TMenuPrinc::empresas() const
{
    // Gives the list from the last successful company lookup; it is empty while no valid company
    // is chosen.
    QStringList lista;
    for (int i = 0; i < todas_as_empresas_->count(); ++i) lista << todas_as_empresas_->itemText(i);
    return lista;
}

void TMenuPrinc::troca_empresa(const QString& codigo)
{
    // Takes the same path as typing the code and leaving the field, so the description, the
    // session, the company list and the status bar change together.
    cod_emp_->setText(codigo);
    cod_empExit();
}

void TMenuPrinc::cod_empExit()
{
    // The old results go first, before any early return: an empty description is what makes
    // SeguirClick refuse the company.
    todas_as_empresas_->clear();
    des_emp_->clear();
    const QString codigo = cod_emp_->text();
    if (codigo.trimmed().isEmpty()) return;
    protegido([&] {
        const auto nome = le_empresa(codigo);
        // An unknown code stops before the session is touched, so the session keeps the company it
        // had.
        if (!nome) return;
        des_emp_->setText(*nome);
        Session& s = Session::current();
        s.cod_empresa = codigo;
        s.nome_empresa = completa_brancos(*nome, 40);
        todas_as_empresas_->addItems(le_lista_empresas());
        // Before login the status panel stays blank and SeguirClick fills it; afterwards a change
        // of company has to update it here.
        if (logado_) paineis_status_[1]->setText(*nome);
    });
}

void TMenuPrinc::cod_usuExit()
{
    Session& s = Session::current();
    // Reset before the lookup, so a blank, unknown or blocked user, or a failed read, leaves the
    // number at 0.
    s.num_usuario = 0;
    auto limpa = [&] {
        des_usu_->clear();
        senha2_->clear();
        s.senha_usuario.clear();
    };
    if (cod_usu_->text().trimmed().isEmpty()) {
        limpa();
        return;
    }
    // Trimmed first so that blanks typed in front do not count, then padded: "ANA" becomes "ANA"
    // and seven blanks. SeguirClick later reads the user with this padded text, while the session
    // keeps the trimmed code.
    const QString codigo = completa_brancos(cod_usu_->text().trimmed(), 10);
    cod_usu_->setText(codigo);
    protegido([&] {
        const auto usuario = le_usuario(codigo);
        if (!usuario) {
            limpa();
            return;
        }
        if (!usuario->liberado) {
            mostra_aviso(u"Atenção !  Usuário não encontra-se liberado para acesso"_s);
            return;
        }
        des_usu_->setText(usuario->nome);
        // SeguirClick compares the typed password with this value, and the rights stored next to
        // it decide which menu items habilita_menus enables.
        s.senha_usuario = usuario->senha;
        s.acessos = usuario->acessos;
        s.cod_usuario = codigo.trimmed();
        s.num_usuario = usuario->numero;
    });
}

// The field itself is rewritten in the stored form, so "1234" becomes "0000001234" once the user
// leaves it.
void TMenuPrinc::senha2Exit() { senha2_->setText(senha_na_forma_gravada(senha2_->text())); }

void TMenuPrinc::aviso_e_foco(const QString& texto, QWidget* campo)
{
    mostra_aviso(texto);
    campo->setFocus();
}

// Checks company, user, release and password in that order and stops at the first failure. Nothing
// is enabled until all of them pass, so each return leaves the login panel in place.
void TMenuPrinc::SeguirClick()
{
    if (des_emp_->text().isEmpty()) {
        cod_emp_->clear();
        aviso_e_foco(u"Atenção !  Empresa não Encontrada"_s, cod_emp_);
        return;
    }
    if (des_usu_->text().isEmpty()) {
        cod_usu_->clear();
        aviso_e_foco(u"Atenção !  Usuario não Encontrado"_s, cod_usu_);
        return;
    }
    std::optional<UsuarioCadastrado> usuario;
    // The user is read again because he may have been blocked or removed since the field was left.
    // If the read fails, the login stops without changing the fields.
    if (!protegido([&] { usuario = le_usuario(cod_usu_->text()); })) return;
    if (!usuario) {
        cod_usu_->clear();
        aviso_e_foco(u"Atenção !  Usuario não Encontrado"_s, cod_usu_);
        return;
    }
    if (!usuario->liberado) {
        mostra_aviso(u"Atenção !  Por medida de segurança, sua senha\n encontra-se bloqueada"_s);
        return;
    }
    // Covers a password that senha2Exit has not converted yet. Repeating it does no harm, since a
    // text already 10 characters long gets no more zeros.
    senha2_->setText(senha_na_forma_gravada(senha2_->text()));
    if (senha2_->text() != Session::current().senha_usuario) {
        senha2_->clear();
        aviso_e_foco(u"Atenção !  Sua senha não Confere"_s, senha2_);
        return;
    }
    // This also sets logado_, which from now on lets cod_empExit write the company name to the
    // status bar.
    habilita_menus(true);
    paineis_status_[1]->setText(des_emp_->text());
    paineis_status_[2]->setText(cod_usu_->text());
    login_->hide();
}

void TMenuPrinc::log_off()
{
    // The menus go off before anything is cleared, so no command can start with a half-emptied
    // session.
    habilita_menus(false);
    paineis_status_[1]->clear();
    paineis_status_[2]->clear();
    // The panel must be visible again before the company field takes the focus below, because a
    // hidden widget cannot hold it.
    login_->show();
    for (QLineEdit* campo : {static_cast<QLineEdit*>(cod_emp_), static_cast<QLineEdit*>(cod_usu_),
                             static_cast<QLineEdit*>(senha2_)})
        campo->clear();
    des_emp_->clear();
    des_usu_->clear();
    cod_emp_->setFocus();
    Session& s = Session::current();
    // Three blanks, the full width of the company field, stand for no company; code that tests for
    // one has to trim first, as the about box does.
    s.cod_empresa = u"   "_s;
    s.nome_empresa.clear();
}
