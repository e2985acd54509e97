#include "shell/inicio.h"
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return executa_aplicacao(app);
}
