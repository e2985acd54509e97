#pragma once
#include <QString>

// Where the program's configuration file lives.
// A build, or a copy of the program in a folder of its own, reads the file named after the
// executable with ".INI" beside it. An installed program, whose executable lies in a shared
// "bin" folder that nobody keeps files in, reads the user's own file when there is one
// ($XDG_CONFIG_HOME/bilheteria/bilheteria.INI, ~/.config/... by default), else the workstation's
// /etc/bilheteria/bilheteria.INI, which is also the file named when neither exists. A file beside
// the executable wins wherever the executable is.
struct LugaresDaConfiguracao {
    QString executavel;          // absolute path of the program
    QString pasta_do_usuario;    // the user's configuration folder (XDG_CONFIG_HOME)
    QString pasta_do_sistema = QStringLiteral("/etc");
};

QString arquivo_de_configuracao(const LugaresDaConfiguracao& lugares);
// The same for this process (after the application object exists).
QString arquivo_de_configuracao();
