#pragma once
#include <QDialog>
#include <functional>

class PainelNota;

// "Nota do Autor": the credits window hidden in the typed fields. A silver panel whose content
// rolls upward 4 pixels every 100 ms and starts over after `reinicio` pixels; a click on the
// panel closes the window.
class TNota_do_autor : public QDialog {
    Q_OBJECT
public:
    explicit TNota_do_autor(int reinicio, QWidget* parent = nullptr);

    int reinicio() const;
    int deslocamento() const;
    QWidget* painel() const;
    // One step of the roll (what the timer does every 100 ms).
    void avanca();

private:
    PainelNota* painel_;
};

// How a field opens the credits window: by default a modal TNota_do_autor over the field's
// window. Replaceable, so that a test sees the opening without a modal loop.
std::function<void(QWidget* campo, int reinicio)>& abre_nota_do_autor();
