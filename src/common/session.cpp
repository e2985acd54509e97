/*
 * Keeps the single Session shared by the whole run, answers access checks from its access string,
 * and converts Delphi-style date formats to Qt ones.
 */
#include "common/session.h"

bool Session::permite(int position) const
{
    // With acessos "102", positions 1 and 3 pass, while 0, 2 and 4 are refused.
    if (position < 1 || position > acessos.size()) return false;
    return acessos.at(position - 1) > QLatin1Char('0');
}

void Session::limpa_login()
{
    cod_empresa = QStringLiteral("   ");
    nome_empresa.clear();
    cod_usuario.clear();
    num_usuario = 0;
    senha_usuario.clear();
    acessos.clear();
    retorno_consulta.clear();
}

Session& Session::current()
{
    static Session session;
    return session;
}

QString qtDateFormat(const QString& delphiFormat)
{
    // Delphi formats use "m"/"mm" for months and "nn" for minutes; Qt uses "M"/"MM" and "mm".
    QString out;
    // Lowercasing first makes "MM" and "mm" both mean months, so minutes must come as "nn":
    // "HH:nn" becomes "hh:mm".
    const QString f = delphiFormat.toLower();
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f.at(i);
        if (c == u'm') out += u'M';
        else if (c == u'n') out += u'm';
        else out += c;
    }
    return out;
}
