#pragma once
#include <QDialog>
#include <QString>
#include <optional>

class QComboBox;
class QPushButton;
class TrocaDeEmpresa;

// Base of the entry forms (dig_...): a document typed field by field and in grids, then saved or
// deleted as a whole. The concrete form builds its fields in corpo() and supplies its checks and
// the write of the document; the buttons Incluir, Excluir, Limpar and Sair, the keyboard rule
// (Enter next, Up arrow previous), the confirmations, the messages of a failed write and the
// clearing (after each write and on closing) are here.
class TFormDigitacao : public QDialog {
    Q_OBJECT
public:
    TFormDigitacao(const QString& nome, const QString& titulo, QWidget* parent = nullptr);

    // Handlers of the buttons (public so that tests and openers can drive them).
    void IncluirClick();
    void ExcluirClick();
    void LimparClick();

    QPushButton* Incluir() const { return incluir_; }
    QPushButton* Excluir() const { return excluir_; }
    QPushButton* Limpar() const { return limpar_; }
    QPushButton* Sair() const { return sair_; }

protected:
    // The area where the concrete form puts its fields.
    QWidget* corpo() const { return corpo_; }
    void botoes(bool incluir, bool excluir);
    // The company switch `todas_as_empresas`, for the form to place; choosing a company clears the form.
    QComboBox* usa_troca_de_empresa();
    // Inside an exit handler: true when the field is left forward (Enter, Tab) or by the program
    // (a look-up handing a code back); false when it is left with Up arrow, Shift+Tab or a click
    // elsewhere. The moves an exit makes towards the next thing to type are made only forward.
    bool saida_adiante() const { return saida_adiante_; }

    // ---- what a concrete form supplies ----
    // The first activation: lists and parameters read, the focus on the first field.
    virtual void ativado() {}
    // Another company was chosen in `todas_as_empresas` (the form is cleared right after): re-read
    // what depends on the company.
    virtual void empresa_trocada() {}
    // Everything the form clears (Limpar, after a write, on closing) and where the focus goes.
    virtual void limpa() {}
    // The document's checks before the confirmation "I" (the field being typed has finished its
    // exit first): each shows its message and puts the focus on the field to correct; false stops
    // the write.
    virtual bool valida_inclusao() { return true; }
    // The document's write: one transaction (the core operation's). A db::DbError is shown with
    // its text; a refusal of the core is returned as its message. Either way nothing was stored
    // and the form keeps its content; otherwise the form is cleared.
    virtual std::optional<QString> grava_inclusao() { return std::nullopt; }
    virtual std::optional<QString> grava_exclusao() { return std::nullopt; }

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void escreve(std::optional<QString> (TFormDigitacao::*grava)());

    QWidget* corpo_ = nullptr;
    QPushButton* incluir_ = nullptr;
    QPushButton* excluir_ = nullptr;
    QPushButton* limpar_ = nullptr;
    QPushButton* sair_ = nullptr;
    TrocaDeEmpresa* troca_de_empresa_ = nullptr;
    bool ativado_ = false;
    bool saida_adiante_ = true;
};
