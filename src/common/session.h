#pragma once
#include <QString>

// The values shared by every form for the whole run: who is logged in, to which company,
// with which rights, and how a look-up form hands its choice back.
struct Session {
    QString cod_empresa = QStringLiteral("   ");  // company code, 3 characters
    QString nome_empresa;                        // company name, blank-padded to 40
    QString cod_usuario;                         // user code, trimmed
    int num_usuario = 0;                         // U_NUM of the user; 0 while nobody is identified
    QString senha_usuario;                       // stored password of the user being identified
    QString acessos;                             // access string, one character per menu command
    QString retorno_consulta;                    // one-letter caller code for look-up forms
    QString fmt_gravacao = QStringLiteral("dd/mm/yyyy");
    QString formato_data = QStringLiteral("dd/mm/yyyy");  // the application's short date format
    QString dir_sistema;                          // folder of the configuration file
    QString chave_cofre;                          // key file of the secrets in shared tables (Cofre)

    // True when the character at 1-based `position` of the access string is above "0".
    bool permite(int position) const;
    // Clears everything that belongs to the logged user and company.
    void limpa_login();

    static Session& current();
};

// The company the session works on.
inline QString empresa_atual() { return Session::current().cod_empresa; }

// Qt date format equivalent of a Delphi-style format ("dd/mm/yyyy" -> "dd/MM/yyyy").
QString qtDateFormat(const QString& delphiFormat);
