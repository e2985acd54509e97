#pragma once
#include <QDialog>
#include <QString>
#include <QVariant>

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class TCampo;

// Base of every registry form: the user types a key, the form finds the record or not, and the
// buttons offer inclusion, change or deletion accordingly. A concrete form builds its fields in
// corpo(), and implements the find, the writes and its checks; the life cycle lives here.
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
    // Sets the three write buttons: Incluir, Excluir, Alterar.
    void botoes(bool incluir, bool excluir, bool alterar);
    // The field that receives the focus on activation and after every clear.
    void define_campo_chave(QWidget* campo) { campo_chave_ = campo; }
    // The last field: Enter on it lands on Incluir or Alterar, whichever is enabled.
    // (A typed field on its exit handler, a plain edit when editing finishes.)
    void define_ultimo_campo(QWidget* campo);
    // Adds the company switch `todas_as_empresas` at the top of the form.
    void usa_troca_de_empresa();
    // Opens a look-up form that hands its choice back through `letra` (first protocol);
    // `argumento` reaches the look-up's factory (the target field of a look-up shared by fields).
    void abre_consulta(const QString& formulario, const QString& letra, const QVariant& argumento = {});
    // Opens a look-up form and returns the chosen code, or empty (second protocol).
    QString escolhe_em_consulta(const QString& formulario);

    // ---- what a concrete form supplies ----
    virtual bool chave_vazia() const = 0;
    // Reads the record by its full key and fills the fields; true when found.
    virtual bool le_registro() = 0;
    // Checks the mandatory fields; shows the form's message and focuses the field on failure.
    virtual bool valida() { return true; }
    // The statements of each write; the base runs them inside one transaction.
    virtual void grava_inclusao() = 0;
    virtual void grava_alteracao() = 0;
    virtual void grava_exclusao() = 0;
    // Fills drop-down lists that come from other tables (on each activation).
    virtual void ativado() {}
    // Extra clearing beyond the generic one (detail grids, descriptions).
    virtual void limpa_extra() {}

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void reject() override;

private:
    void escreve(const QString& operacao, void (TFormCadastro::*grava)());
    void limpa_campos();
    void copia_empresas();

    QWidget* corpo_ = nullptr;
    QWidget* campo_chave_ = nullptr;
    QComboBox* todas_as_empresas_ = nullptr;
    QPushButton* incluir_ = nullptr;
    QPushButton* excluir_ = nullptr;
    QPushButton* alterar_ = nullptr;
    QPushButton* limpar_ = nullptr;
    QPushButton* sair_ = nullptr;
};
