#pragma once
#include "common/forms/form_processo.h"
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;

// Loads the timetable of one date from the import file or from the fleet-tracking service.
class Tdig_horarios2 : public TFormProcesso {
    Q_OBJECT
public:
    explicit Tdig_horarios2(QWidget* parent = nullptr);

    // The file-search button: the open dialog, then the file shown in "Arquivo lido".
    void helpClick();
    // "Localizar na Internet": the trips of the date asked to the service and shown.
    void btnInternetClick();

protected:
    bool pronto() const override;
    // "&Importar": the file import when "Arquivo:" is checked, else the web import.
    void processa() override;

private:
    // A click on either source: the chosen file, the web status and what was read are cleared.
    void troca_origem();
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
    QTabWidget* paginas;
    QPlainTextEdit* lido;
    QPlainTextEdit* log;

    QStringList linhas_;  // what "Arquivo lido" shows, one entry per line
};
