#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QDialog;
class QWidget;

// Forms are created by name when a menu command (or another form) opens them. Each subsystem
// registers its forms once at start-up; the menu only knows the names.
using FabricaFormulario = std::function<QDialog*(QWidget* dono, const QVariant& argumento)>;

void registra_formulario(const QString& nome, FabricaFormulario fabrica);
bool formulario_disponivel(const QString& nome);
QDialog* cria_formulario(const QString& nome, QWidget* dono, const QVariant& argumento = {});
// Creates the form, shows it modally and frees it when it closes. Returns false when no such form exists.
bool abre_formulario(const QString& nome, QWidget* dono, const QVariant& argumento = {});
// The open form with this object name (the opener a look-up form hands its choice back to).
QWidget* formulario_aberto(const QString& nome);

// A report printed from inside a form (not a menu command of its own) is reached through that
// form's menu command: the headless report command asks for the right to `formulario`.
void registra_relatorio_de_formulario(const QString& relatorio, const QString& formulario);
// The form that prints `relatorio`; empty when none was registered.
QString formulario_que_imprime(const QString& relatorio);

// The company list and the company switch, kept by the main form.
class ServicoEmpresas {
public:
    virtual ~ServicoEmpresas() = default;
    // "<code> <name>" for every company, ordered by code.
    virtual QStringList empresas() const = 0;
    // Switches the session to the company as if its code had been typed at login.
    virtual void troca_empresa(const QString& codigo) = 0;

    static ServicoEmpresas* atual();
    static void define(ServicoEmpresas* servico);
};
