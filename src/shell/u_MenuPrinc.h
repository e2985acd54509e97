#pragma once
#include "common/forms/formularios.h"
#include "shell/configuracao.h"
#include <QHash>
#include <QMainWindow>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class TTextEdit;

// The main form: background, login panel, the main menu, the status bar and the hidden
// parameters panel. It also keeps the company list that other forms copy.
class TMenuPrinc : public QMainWindow, public ServicoEmpresas {
    Q_OBJECT
public:
    explicit TMenuPrinc(const Configuracao& configuracao, QWidget* parent = nullptr);
    ~TMenuPrinc() override;

    QStringList empresas() const override;
    void troca_empresa(const QString& codigo) override;

    // Handlers of the login panel (also used by tests and by the company switch of other forms).
    void cod_empExit();
    void cod_usuExit();
    void senha2Exit();
    void SeguirClick();
    void log_off();

    bool logado() const { return logado_; }
    QAction* item(const QString& nome) const { return itens_.value(nome); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void monta_menu();
    void monta_login();
    void monta_parametros(const Configuracao& c);
    void monta_barra_de_status();
    void posiciona_paineis();
    void habilita_menus(bool logado);
    void executa_item(const QString& nome);
    void aviso_e_foco(const QString& texto, QWidget* campo);

    QHash<QString, QAction*> itens_;       // every menu item by objectName
    QList<QMenu*> menus_topo_;             // the six top menus enabled at login
    QFrame* login_ = nullptr;
    TTextEdit* cod_emp_ = nullptr;
    QLabel* des_emp_ = nullptr;
    TTextEdit* cod_usu_ = nullptr;
    QLabel* des_usu_ = nullptr;
    TTextEdit* senha2_ = nullptr;
    QFrame* parametros_ = nullptr;
    QTableWidget* para1_ = nullptr;
    QComboBox* todas_as_empresas_ = nullptr;
    QList<QLabel*> paineis_status_;
    bool logado_ = false;
};
