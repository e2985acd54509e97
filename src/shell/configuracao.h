#pragma once
#include "common/db/database.h"
#include <QString>
#include <optional>

// What the configuration file says, read once at start-up.
struct Configuracao {
    QString fmt_gravacao = QStringLiteral("dd/mm/yyyy");
    QString formato_data = QStringLiteral("dd/mm/yyyy");
    bool skin = false;
    db::ConnectionSettings conexao;
    QString rota_impressora = QStringLiteral("PRN");
    QString tipo_impressora = QStringLiteral("1");
    QString codigo_normal;
    QString codigo_condensado;
    int linhas_por_pagina = 56;
    QString salto_de_pagina = QString(QChar(12));
    int margem_esquerda = 0;
    // [Seguranca] Chave: the key file of the secrets kept in shared tables; a relative name lives
    // beside the configuration file (Cofre::caminho_da_chave).
    QString chave_cofre;

    // Reads the file named by caminho_ini(). Returns nothing and a message in `erro` when the
    // file is missing or a value cannot be used.
    static std::optional<Configuracao> le(QString* erro);
};

// Environment variable that supplies the database password, so that it need not sit in the file.
inline constexpr const char* variavel_senha_banco = "BILHETERIA_DB_SENHA";
