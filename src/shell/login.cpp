/*
 * Reads companies and users for the login, with parameterised queries on the open connection. An
 * absent row comes back as an empty optional, not as an error.
 */
#include "shell/login.h"
#include "common/db/query.h"

std::optional<QString> le_empresa(const QString& codigo)
{
    db::Query q(QStringLiteral("SELECT E_CO, E_NO FROM CTBEMPR2 WHERE E_CO=?"));
    q.add(codigo).exec();
    // A row whose code is empty counts as no company; le_usuario treats its code likewise.
    if (!q.next() || q.text(QStringLiteral("E_CO")).isEmpty()) return std::nullopt;
    return q.text(QStringLiteral("E_NO"));
}

QStringList le_lista_empresas()
{
    QStringList lista;
    db::Query q(QStringLiteral("SELECT E_CO, E_NO FROM CTBEMPR2 ORDER BY E_CO"));
    q.exec();
    while (q.next()) lista << q.text(QStringLiteral("E_CO")) + u' ' + q.text(QStringLiteral("E_NO"));
    return lista;
}

std::optional<UsuarioCadastrado> le_usuario(const QString& codigo)
{
    db::Query q(QStringLiteral("SELECT U_COD, U_NOM, U_SEN, U_LIB, U_SI13, U_NUM FROM USUARIOS WHERE U_COD=?"));
    q.add(codigo).exec();
    if (!q.next() || q.text(QStringLiteral("U_COD")).isEmpty()) return std::nullopt;
    UsuarioCadastrado u;
    u.nome = q.text(QStringLiteral("U_NOM"));
    // Stored passwords are compared as 10-character texts.
    u.senha = q.value(QStringLiteral("U_SEN")).toString().left(10);
    // One text holds all the user's rights; 160 characters cover the highest menu position, 141.
    u.acessos = q.value(QStringLiteral("U_SI13")).toString().left(160);
    u.numero = q.integer(QStringLiteral("U_NUM"));
    // Any value but exactly "S", an empty one included, leaves the user locked.
    u.liberado = q.text(QStringLiteral("U_LIB")) == u"S";
    return u;
}
