#include "common/forms/caixa_mensagens.h"
#include "shell/inicio.h"
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    MessageService::install(std::make_unique<DialogMessageService>());
    return executa_aplicacao(app);
}
