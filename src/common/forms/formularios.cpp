/*
 * Keeps the program's name-based registries: form factories, the form that prints each report, and
 * the current company service. Entries are added through the registration functions and looked up
 * by exact name; registering a name again replaces its entry.
 */
#include "common/forms/formularios.h"
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <memory>

namespace {
QHash<QString, FabricaFormulario>& fabricas()
{
    // Built on first use, so a registration made during static initialisation already finds the
    // table.
    static QHash<QString, FabricaFormulario> f;
    return f;
}

QHash<QString, QString>& impressos_por_formulario()
{
    static QHash<QString, QString> r;
    return r;
}

ServicoEmpresas*& servicoAtual()
{
    // Null until define() is called. The pointer is not owned: replacing it deletes nothing.
    static ServicoEmpresas* s = nullptr;
    return s;
}
}

void registra_formulario(const QString& nome, FabricaFormulario fabrica) { fabricas().insert(nome, std::move(fabrica)); }

bool formulario_disponivel(const QString& nome) { return fabricas().contains(nome); }

QDialog* cria_formulario(const QString& nome, QWidget* dono, const QVariant& argumento)
{
    const auto it = fabricas().constFind(nome);
    if (it == fabricas().constEnd()) return nullptr;
    QDialog* form = (*it)(dono, argumento);
    // formulario_aberto() searches by object name, so a form whose factory set none gets its
    // registered name.
    if (form && form->objectName().isEmpty()) form->setObjectName(nome);
    return form;
}

bool abre_formulario(const QString& nome, QWidget* dono, const QVariant& argumento)
{
    // The form may be destroyed while exec() runs, for example along with its owner; the QPointer
    // is then null and the delete does nothing.
    QPointer<QDialog> form = cria_formulario(nome, dono, argumento);
    if (!form) return false;
    form->exec();
    delete form.data();
    return true;
}

QWidget* formulario_aberto(const QString& nome)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nome && w->isVisible()) return w;
    return nullptr;
}

void registra_relatorio_de_formulario(const QString& relatorio, const QString& formulario)
{
    impressos_por_formulario().insert(relatorio, formulario);
}

QString formulario_que_imprime(const QString& relatorio) { return impressos_por_formulario().value(relatorio); }

ServicoEmpresas* ServicoEmpresas::atual() { return servicoAtual(); }
void ServicoEmpresas::define(ServicoEmpresas* servico) { servicoAtual() = servico; }
