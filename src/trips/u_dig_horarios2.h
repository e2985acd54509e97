#pragma once
#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TDataEdit;

// Loads the timetable of one date from the import file or from the fleet-tracking service.
class Tdig_horarios2 : public QDialog {
    Q_OBJECT
public:
    explicit Tdig_horarios2(QWidget* parent = nullptr);

    // The file-search button: the open dialog, then the file shown in "Arquivo lido".
    void helpClick();
    // "Localizar na Internet": the trips of the date asked to the service and shown.
    void btnInternetClick();
    // "&Importar": the file import when "Arquivo:" is checked, else the web import.
    void IncluirClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A click on either source: the chosen file, the web status and what was read are cleared.
    void troca_origem();
    void atualiza_botao();
    // Reads the file into the lines to import and the "Arquivo lido" page; false (and the
    // message told) when it does not exist or cannot be read.
    bool carrega_arquivo(const QString& nome);
    void mostra_lidas(const QStringList& linhas);
    void importa();

    TDataEdit* dat1;
    QRadioButton* radArquivo;
    QRadioButton* radInternet;
    QLineEdit* arquivo;
    QToolButton* help;
    QToolButton* btnInternet;
    QLineEdit* edtStatusInternet;
    QPushButton* Incluir;
    QPushButton* Sair;
    QProgressBar* status;
    QTabWidget* paginas;
    QPlainTextEdit* lido;
    QPlainTextEdit* log;

    QStringList linhas_;  // what "Arquivo lido" shows, one entry per line
};
