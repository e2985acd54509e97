#pragma once
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class TrocaDeEmpresa;

// Base of the entry forms (dig_...): a document typed field by field and in grids, then saved or
// deleted as a whole. The concrete form builds its fields in corpo() and supplies its checks and
// the write of the document; the buttons Incluir, Excluir, Limpar and Sair, the keyboard rule
// (Enter next, Up arrow previous), the confirmations, the messages of a failed write and the
// clearing (after each write and on closing) are here.
//
// What some documents add, each asked for by the form:
// - loaded by its key: carrega_pela_chave() reads the stored document (le_documento) and leaves it
//   read-only with Excluir, or a new one with Incluir;
// - numbered: usa_numero() shows, after each save, the number the write took inside its
//   transaction (db::proximo_numero) and reported through numero_gravado();
// - confirmed in a panel (a transfer): usa_painel_de_confirmacao() replaces Incluir by the form's
//   own button that opens the panel; the panel's confirm button writes, its cancel writes nothing;
// - printed after the write: apos_gravacao() runs once the write is committed (a receipt).
class TFormDigitacao : public QDialog {
    Q_OBJECT
public:
    TFormDigitacao(const QString& nome, const QString& titulo, QWidget* parent = nullptr);

    // Handlers of the buttons (public so that tests and openers can drive them).
    void IncluirClick();
    void ExcluirClick();
    void LimparClick();
    // The confirm panel: opens it (the form's button), confirms (writes) or cancels it.
    void abre_painel();
    void ConfirmaPainelClick();
    void CancelaPainelClick();

    // The number the last save took (0 before any): a numbered document's.
    qint64 ultimo_numero() const { return ultimo_numero_; }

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

    // A stored document is on the form (Excluir enabled): nothing of it may change.
    bool documento_gravado() const;
    // Reads the document of the key on the form and sets the buttons: a stored one read-only with
    // Excluir, a new one with Incluir; neither when the key is incomplete or the read failed
    // (told). True when a document, stored or new, is on the form.
    bool carrega_pela_chave();

    // A numbered document: after each save the label `numero` shows `legenda` followed by the
    // number (e.g. "Recibo Nº 12"); it stays until the next save.
    QLabel* usa_numero(const QString& legenda);
    // Called by grava_inclusao with the number its transaction took.
    void numero_gravado(qint64 numero) { numero_da_gravacao_ = numero; }

    // A write confirmed in a panel instead of Incluir (Incluir is hidden): a hidden group named
    // `nome` (painel_de_confirmacao(), for the form to place) with the confirm and cancel buttons
    // (`botao_t`, `botao_c`) at its foot; the area above them, returned, takes the panel's fields.
    // While it is shown the rest of the body and the company switch are disabled.
    QWidget* usa_painel_de_confirmacao(const QString& nome, const QString& titulo,
                                       const QString& confirmar = QStringLiteral("&Transferir"),
                                       const QString& cancelar = QStringLiteral("&Cancelar"));
    QGroupBox* painel_de_confirmacao() const { return painel_; }
    QPushButton* ConfirmaPainel() const { return botao_t_; }
    QPushButton* CancelaPainel() const { return botao_c_; }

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
    // The stored document's checks before the confirmation "E" (each tells its message); false
    // stops the deletion.
    virtual bool valida_exclusao() { return true; }
    virtual std::optional<QString> grava_exclusao() { return std::nullopt; }
    // After a save committed (the number shown), before the form is cleared: printing the
    // receipt. What fails here is told and leaves the stored document as it is.
    virtual void apos_gravacao() {}
    // What follows a write (default: the form is cleared); a transfer re-reads its lists instead.
    virtual void depois_da_escrita() { LimparClick(); }
    // The stored document of the key on the form: true when there is one (shown), false when the
    // key is new, none when the key is incomplete. A db::DbError is told by the base.
    virtual std::optional<bool> le_documento() { return std::nullopt; }
    // A stored document shown, or the form open for typing again.
    virtual void somente_leitura(bool sim) { Q_UNUSED(sim); }
    // The panel is about to open: the document's checks (each tells its message) and the panel's
    // contents; false keeps it closed.
    virtual bool prepara_painel() { return true; }

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void escreve(std::optional<QString> (TFormDigitacao::*grava)());
    void mostra_painel(bool sim);

    QWidget* corpo_ = nullptr;
    QHBoxLayout* barra_ = nullptr;
    QPushButton* incluir_ = nullptr;
    QPushButton* excluir_ = nullptr;
    QPushButton* limpar_ = nullptr;
    QPushButton* sair_ = nullptr;
    TrocaDeEmpresa* troca_de_empresa_ = nullptr;
    QLabel* numero_ = nullptr;
    QString legenda_do_numero_;
    qint64 numero_da_gravacao_ = 0;
    qint64 ultimo_numero_ = 0;
    QGroupBox* painel_ = nullptr;
    QPushButton* botao_t_ = nullptr;
    QPushButton* botao_c_ = nullptr;
    QList<QPointer<QWidget>> desativados_pelo_painel_;
    bool ativado_ = false;
    bool saida_adiante_ = true;
};
