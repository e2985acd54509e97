#pragma once
#include <QObject>
#include <functional>

class QComboBox;
class QWidget;

// The company switch `todas_as_empresas` of a form: the main form's company list with the
// session's company selected. Choosing another company switches the session to it (every form
// opened afterwards works on it) and then runs the form's own reaction (its clearing).
class TrocaDeEmpresa : public QObject {
    Q_OBJECT
public:
    TrocaDeEmpresa(QWidget* form, std::function<void()> depois_da_troca);

    QComboBox* lista() const { return lista_; }
    // The list copied again from the main form, the session's company selected (each activation).
    void atualiza();
    // Switches the session to the company `codigo` and selects it.
    void troca(const QString& codigo);

private:
    QComboBox* lista_ = nullptr;
    std::function<void()> depois_;
};
