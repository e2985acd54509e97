#pragma once
#include "common/forms/campos_vinculados.h"
#include <QDialog>
#include <QHash>
#include <QString>
#include <QVariant>

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class TCampo;
class TrocaDeEmpresa;

// Base of every registry form: the user types a key, the form finds the record or not, and the
// buttons offer inclusion, change or deletion accordingly. A concrete form builds its fields in
// corpo(), binds them to the columns of its table (vincula) and names its key (chave); reading,
// inserting, changing and deleting come from that. It overrides a step only for what the binding
// cannot say (detail rows, statements beyond the row); the life cycle lives here.
class TFormCadastro : public QDialog {
    Q_OBJECT
public:
    explicit TFormCadastro(const QString& nome, const QString& titulo, QWidget* parent = nullptr);

    // Handlers of the buttons (public so that tests and openers can drive them).
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void LimparClick();
    // Exit handler of the last key field: find the record and set the buttons.
    void chave_confirmada();

    QPushButton* Incluir() const { return incluir_; }
    QPushButton* Alterar() const { return alterar_; }
    QPushButton* Excluir() const { return excluir_; }

protected:
    // The area where the concrete form puts its fields.
    QWidget* corpo() const { return corpo_; }
    // A body of page tabs (`paginas`): adds a page (a new one, or `pagina`) named `nome`. Pages are
    // added in the order Enter walks through their fields; clearing returns to the first one.
    QWidget* adiciona_pagina(const QString& nome, const QString& titulo, QWidget* pagina = nullptr);
    QTabWidget* paginas() const { return paginas_; }
    // Sets the three write buttons: Incluir, Excluir, Alterar.
    void botoes(bool incluir, bool excluir, bool alterar);
    // A form without the change operation (a record is corrected by deleting and including it
    // again): Alterar is hidden and never enabled.
    void sem_alteracao();
    // A button of the form's own, placed after the write buttons (named `nome`, disabled at start).
    QPushButton* botao_extra(const QString& nome, const QString& texto);
    // The field that receives the focus on activation and after every clear.
    void define_campo_chave(QWidget* campo) { campo_chave_ = campo; }
    // The last field: moving forward from it (Enter, Tab) lands on Incluir or Alterar, whichever
    // is enabled; Up arrow, Shift+Tab and a click go where the user asked.
    void define_ultimo_campo(QWidget* campo);

    // ---- binding of the fields to the table ----
    // The table the bound fields belong to.
    void define_tabela(const QString& tabela) { tabela_ = tabela; }
    // Binds a control to a column; returns the control.
    template <typename W>
    W* vincula(W* controle, const QString& coluna, vinculo::Tipo tipo, CampoVinculado extra = {})
    {
        extra.controle = controle;
        extra.coluna = coluna;
        extra.tipo = tipo;
        campos_.adiciona(extra);
        return controle;
    }
    CamposVinculados& campos() { return campos_; }
    const CamposVinculados& campos() const { return campos_; }
    // The key columns with the values typed (company of the session first where there is one).
    virtual vinculo::Valores chave() const { return {}; }
    // Columns an insertion writes beyond the bound ones (fixed values of other modules' columns).
    virtual vinculo::Valores extras_inclusao() const { return {}; }
    // Columns a change writes beyond the bound ones the user changed (values the form keeps itself).
    virtual vinculo::Valores extras_alteracao() const { return {}; }
    // The bound row's statements, for forms that add their own around them.
    bool le_vinculados();
    void inclui_vinculados();
    // Writes the columns the user changed, provided they still hold what was read; returns the
    // rows changed (0: another workstation deleted the record or changed one of those columns).
    int altera_vinculados();
    void exclui_vinculados();
    // Adds the company switch `todas_as_empresas` at the top of the form.
    void usa_troca_de_empresa();
    // Switches the session to another company (every form opened afterwards works on it) and
    // selects it in `todas_as_empresas`.
    void troca_empresa(const QString& codigo);
    // What a write tells the user: `sucesso` after it went through (the form already cleared), and
    // `falha` in place of the server's words for a statement the server rejected (a lock, a lost
    // connection, a duplicate key and the program's own refusals keep their own words).
    struct AvisosDeGravacao {
        QString sucesso{};
        QString falha{};
    };
    void avisa(QPushButton* botao, AvisosDeGravacao avisos) { avisos_.insert(botao, std::move(avisos)); }
    // An inclusion written without the confirmation question.
    void inclui_sem_confirmar() { confirma_inclusao_ = false; }
    // Opens a look-up form that hands its choice back through `letra` (first protocol);
    // `argumento` reaches the look-up's factory (the target field of a look-up shared by fields).
    void abre_consulta(const QString& formulario, const QString& letra, const QVariant& argumento = {});
    // Opens a look-up form and returns the chosen code, or empty (second protocol).
    QString escolhe_em_consulta(const QString& formulario);

    // ---- what a concrete form supplies ----
    // Default: some key value is blank.
    virtual bool chave_vazia() const;
    // Reads the record by its full key and fills the fields; true when found.
    virtual bool le_registro() { return le_vinculados(); }
    // Checks the mandatory fields; shows the form's message and focuses the field on failure.
    virtual bool valida() { return true; }
    // Checks that the record may go (rows of other tables that still need it); shows the form's
    // message when it may not. Runs before the confirmation.
    virtual bool pode_excluir() { return true; }
    // The statements of each write; the base runs them inside one transaction.
    virtual void grava_inclusao() { inclui_vinculados(); }
    // Default: the bound columns; refused with mensagem_registro_alterado() when no row matched.
    virtual void grava_alteracao();
    virtual void grava_exclusao() { exclui_vinculados(); }
    // Fills drop-down lists that come from other tables (on each activation).
    virtual void ativado() {}
    // Extra clearing beyond the generic one (detail grids, descriptions).
    virtual void limpa_extra() {}

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    // Finishes the field being typed, checks, confirms and writes in one transaction; the form is
    // cleared only when the write went through.
    void escreve(QPushButton* botao, const QString& operacao, void (TFormCadastro::*grava)());
    // Runs `grava` in one transaction, tells its outcome (avisa) and clears the form when it went through.
    void grava_em_transacao(QPushButton* botao, void (TFormCadastro::*grava)());
    void limpa_campos();
    void ativacao(bool primeira);
    void vai_para_acao();

    QWidget* corpo_ = nullptr;
    QTabWidget* paginas_ = nullptr;
    QWidget* campo_chave_ = nullptr;
    TrocaDeEmpresa* troca_de_empresa_ = nullptr;
    QPushButton* incluir_ = nullptr;
    QPushButton* excluir_ = nullptr;
    QPushButton* alterar_ = nullptr;
    QPushButton* limpar_ = nullptr;
    QPushButton* sair_ = nullptr;
    QHBoxLayout* barra_ = nullptr;
    bool com_alteracao_ = true;
    QWidget* ultimo_campo_ = nullptr;
    bool ultimo_adiante_ = false;  // the last field was left forward (Enter, Tab)
    QString tabela_;
    CamposVinculados campos_;
    QHash<QPushButton*, AvisosDeGravacao> avisos_;
    bool confirma_inclusao_ = true;
};
