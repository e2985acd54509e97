#include "shell/inicio.h"
#include <QApplication>

int executa_aplicacao(QApplication&) { return 0; }
