#pragma once
#include <QString>

// The users' passwords in USUARIOS. The table belongs to the administrative system: its stored
// form (the typed text, zeros added on the left up to 10 characters) is what the login compares,
// and it stays so.

// The typed password in the stored form.
QString senha_na_forma_gravada(const QString& digitada);

// A new password is refused when it is blank or only zeros: in the stored form it could not be
// told from an empty one.
bool senha_nova_aceitavel(const QString& digitada);

enum class TrocaDeSenha {
    Trocada,
    SenhaAtualNaoConfere,  // also a user blocked or removed since the form read it
    NovaSenhaRecusada,
};

// Changes the password of user `codigo` (blank-padded to 10) from `atual` to `nova`, both as typed.
// The current password is checked against the stored one in the same statement that writes the
// new one, so a password changed meanwhile at another workstation is never overwritten.
// Throws db::DbError when the server fails.
TrocaDeSenha troca_senha_do_usuario(const QString& codigo, const QString& atual, const QString& nova);
