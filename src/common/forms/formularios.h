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
// A form that no menu command opens, only another form (a report printed from inside a form, a
// registry form's sheet): it is reached with the right of that form's command.
void registra_formulario(const QString& nome, FabricaFormulario fabrica, const QString& aberto_por);
// The form that opens `nome`, as registered; empty for a form of the menu.
QString formulario_que_abre(const QString& nome);
bool formulario_disponivel(const QString& nome);
QDialog* cria_formulario(const QString& nome, QWidget* dono, const QVariant& argumento = {});
// Creates the form, shows it modally and frees it when it closes. Returns false when no such form exists.
bool abre_formulario(const QString& nome, QWidget* dono, const QVariant& argumento = {});
// The open form with this object name (the opener a look-up form hands its choice back to).
QWidget* formulario_aberto(const QString& nome);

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
