#pragma once
#include "common/forms/progresso_na_barra.h"
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>

class QProgressBar;
class QPushButton;
class QVBoxLayout;
class TCampo;
class TDataEdit;

// Base of the processing forms (copies, imports, transfers): a few fields, a progress bar and a
// bar of buttons: the process button, optionally "&Limpar", and the exit button. The concrete
// form builds its fields in corpo(), places the bar where it wants it and says when its fields
// allow the process and what the process does; the set-up, the keyboard rule, the busy state,
// the stop and the failures of a run are here.
//
// While a run goes on the form's controls are off and the exit button (or Esc, or closing the
// window) stops it between two steps: the step throws, the run's transaction rolls back and the
// form is as before the run.
class TFormProcesso : public QDialog {
    Q_OBJECT
public:
    struct Botoes {
        QString processar = QStringLiteral("Incluir");  // object name
        QString texto_processar = QStringLiteral("&Processar");
        QString sair = QStringLiteral("Sair");
        QString texto_sair = QStringLiteral("&Sair");
        // Without a tab stop the exit (and Limpar) are reached only by a click or the shortcut.
        bool sair_com_tab = true;
        bool limpar = false;           // a "&Limpar" button, named Limpar, between the two
        bool limpa_ao_fechar = false;  // closing leaves the form clean
        QString barra = QStringLiteral("status");  // the progress bar's object name
    };

    TFormProcesso(const QString& nome, const QString& titulo, const Botoes& botoes, QWidget* parent = nullptr);

    // The process button's handler (public so that tests and openers can drive it): nothing when
    // the button is off or a run goes on.
    void processarClick();
    // Asks the running process to stop at its next step (nothing when none runs).
    void interrompe();
    // Limpar: the form's own fields cleared, the bar emptied, the focus on the first field.
    void limpa();
    // Closing while a run goes on (Esc, the exit button, the window's close) stops the run instead.
    void done(int resultado) override;

    QPushButton* botao_processar() const { return processar_; }
    QPushButton* botao_sair() const { return sair_; }
    QProgressBar* barra() const { return barra_; }

protected:
    // ---- what a concrete form supplies ----
    // The fields allow the process: the process button is enabled by it.
    virtual bool pronto() const = 0;
    // The process button's work (the button enabled); it runs its long part through executa().
    virtual void processa() = 0;
    // Each time the form is opened, before the focus goes to the first field: false closes it
    // (its message already told).
    virtual bool ao_abrir() { return true; }
    // The form's own fields cleared (Limpar, and closing when limpa_ao_fechar).
    virtual void limpa_campos() {}

    // ---- for the concrete form ----
    // Where the fields go, top to bottom (the progress bar among them: see barra()).
    QVBoxLayout* corpo() const { return corpo_; }
    // A date field named `nome` of the usual width; `tag` as TDataEdit's (1: an empty one stays empty).
    TDataEdit* campo_de_data(const QString& nome, int tag);
    // Where the focus goes on opening and on Limpar.
    void define_primeiro_campo(QWidget* campo) { primeiro_campo_ = campo; }
    // The process button follows pronto() (and is off during a run).
    void atualiza_botao();
    // Leaving `campo` re-checks the process button; with `ao_botao`, the focus then moves to the
    // button when it is on (Enter on the last field lands on it).
    void confere_ao_sair(TCampo* campo, bool ao_botao = false);
    // Runs `trabalho` with the form busy, its progress shown on the bar and stoppable. False when it
    // failed (a database error told) or was stopped: then the bar is emptied and nothing of the run
    // was kept. The form's own focus and enabled state come back as they were.
    bool executa(const std::function<void(const ProgressoNaBarra& progresso)>& trabalho);

    // The bar back to empty (0 of 1).
    void esvazia_barra();

    void showEvent(QShowEvent* event) override;

private:
    QVBoxLayout* corpo_ = nullptr;
    QProgressBar* barra_ = nullptr;
    QPushButton* processar_ = nullptr;
    QPushButton* sair_ = nullptr;
    QPointer<QWidget> primeiro_campo_;
    bool limpa_ao_fechar_ = false;
    bool rodando_ = false;
    bool interrompido_ = false;
};
