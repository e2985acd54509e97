#pragma once
#include <QString>

// Demonstration data for a new, empty database: companies, users and the tables of the other
// modules that the forms read (fleet, chart of accounts, banks, payroll, municipalities, points).
namespace demo {

// The longest password the login field accepts.
inline constexpr int tamanho_maximo_senha = 10;

// True when the text can be a user's password: 1 to 10 characters without blanks.
bool senha_valida(const QString& senha);

// A user of the login: code, name, password as typed (checked with senha_valida()), whether the
// login is allowed, the access string (160 characters) and the user number.
struct Usuario {
    QString codigo, nome, senha;
    bool liberado = true;
    QString acessos;
    int numero = 0;
};
// The access string that enables every menu command.
inline QString acesso_total() { return QString(160, u'1'); }
// Inserts the user with the password stored as the login compares it.
void inclui_usuario(const Usuario& usuario);

// Fills every demo row in one transaction; throws db::DbError (nothing stored) when a row is refused.
// The three users ADMIN, BILHETEIRO and BLOQUEADO all get `senhaUsuarios`, which the caller has
// checked with senha_valida().
void preenche_dados_demo(const QString& senhaUsuarios);

// True when the database has no company yet, the only state in which the demo data may be added.
bool banco_vazio();

}  // namespace demo
