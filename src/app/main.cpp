#include "common/forms/caixa_mensagens.h"
#include "common/generic.h"
#include "common/local_da_configuracao.h"
#include "shell/inicio.h"
#include "shell/linha_de_comando.h"
#include "shell/pasta_de_execucao.h"
#include <QApplication>

int main(int argc, char** argv)
{
    // The report command needs no display: it draws off-screen unless told otherwise.
    const bool relatorio = linha_de_comando::pedido_de_relatorio(argc, argv);
    if (relatorio && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    garante_pasta_de_execucao();
    QApplication app(argc, argv);
    define_caminho_ini(arquivo_de_configuracao());
    // The desktop entry of the installed program (its icon in the task bar).
    QGuiApplication::setDesktopFileName(QStringLiteral("bilheteria"));
    if (relatorio) return linha_de_comando::executa(app);
    MessageService::install(std::make_unique<DialogMessageService>());
    return executa_aplicacao(app);
}
