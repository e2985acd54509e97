#pragma once
#include <QDialog>

// "Sobre o Sistema": what is installed and in use (the program's version, Qt's, the database and
// its server, the configuration file, the company and the user). No button: it closes with the
// window's close box (or Esc).
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};
