#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The reads behind the login panel, kept apart from the widgets.

struct UsuarioCadastrado {
    QString nome;       // U_NOM
    QString senha;      // U_SEN, 10 characters
    QString acessos;    // U_SI13
    int numero = 0;     // U_NUM
    bool liberado = false;  // U_LIB = "S"
};

// Name of the company with this code, or nothing when there is none.
std::optional<QString> le_empresa(const QString& codigo);
// "<E_CO> <E_NO>" for every company, ordered by code.
QStringList le_lista_empresas();
// The user with this code (blank-padded to 10), or nothing.
std::optional<UsuarioCadastrado> le_usuario(const QString& codigo);
