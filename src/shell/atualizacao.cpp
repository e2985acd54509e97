/*
 * Runs the update command set in the configuration file and tells the user how it ended. The
 * command is split into program and arguments and started as a separate process, while a local
 * event loop keeps the screen responsive until it finishes or the user interrupts it. The outcome,
 * the exit code and the last lines of output come back in one result, which `verifica` turns into
 * a message.
 */
#include "shell/atualizacao.h"
#include "common/generic.h"
#include "common/message_service.h"
#include <QEventLoop>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace atualizacao {

namespace {
const QString titulo_do_sistema = u"Sistema de Arrecadação e Bilheteria"_s;
constexpr int linhas_da_saida = 12;

QString ultimas_linhas(const QByteArray& bruta)
{
    // Trimmed first, so that a final line break does not count as a line. Of 20 lines the first 8
    // are skipped; with 5 lines, 5 - 12 is negative and the 0 keeps them all.
    const QStringList linhas = QString::fromLocal8Bit(bruta).trimmed().split(u'\n');
    return linhas.mid(std::max<qsizetype>(0, linhas.size() - linhas_da_saida)).join(u'\n');
}
}

QString comando_configurado() { return le_ini(u"Atualizacao"_s, u"Comando"_s).trimmed(); }

// Double quotes keep a name with spaces together: "a b" c gives two parts, a b and c.
QStringList divide(const QString& comando) { return QProcess::splitCommand(comando); }

Resultado executa(const QString& comando, QWidget* dono)
{
    Resultado r;
    const QStringList partes = divide(comando);
    if (partes.isEmpty()) return r;
    r.programa = partes.first();

    QProcess processo;
    // Error output is joined to normal output, so the single readAll below gets both.
    processo.setProcessChannelMode(QProcess::MergedChannels);
    QEventLoop espera;
    bool interrompida = false;
    QObject::connect(&processo, &QProcess::finished, &espera, &QEventLoop::quit);
    QProgressDialog aguarde(u"Verificando atualização..."_s, u"&Interromper"_s, 0, 0, dono);
    aguarde.setObjectName(u"aguarde_atualizacao"_s);
    aguarde.setWindowModality(Qt::WindowModal);
    aguarde.setMinimumDuration(std::numeric_limits<int>::max());  // shown by the timer below only
    aguarde.reset();
    QObject::connect(&aguarde, &QProgressDialog::canceled, &processo, [&] {
        // Set before the kill, which also makes the process end abnormally; the flag is what tells
        // an interruption from a failure.
        interrompida = true;
        processo.kill();
    });
    QTimer mostra;
    mostra.setSingleShot(true);
    QObject::connect(&mostra, &QTimer::timeout, &aguarde, [&] { aguarde.show(); });

    processo.start(r.programa, partes.mid(1));
    // With -1 the wait has no time limit: it returns when the program has started or could not be
    // started.
    if (processo.waitForStarted(-1)) {
        // Nobody answers a question on a terminal here: the command reads an empty input.
        processo.closeWriteChannel();
        // A command that ends within a second never brings up the waiting dialog.
        mostra.start(1000);
        // The process may have finished already, and a quit() sent before exec() is lost: without
        // this test the loop would wait for a signal that has already gone by.
        if (processo.state() == QProcess::Running) espera.exec();
    }
    mostra.stop();
    aguarde.hide();
    // Tested before the output and the exit code, which mean nothing for a program that did not
    // start.
    if (processo.error() == QProcess::FailedToStart) {
        r.situacao = Situacao::ProgramaAusente;
        return r;
    }
    r.saida = ultimas_linhas(processo.readAll());
    r.status = processo.exitCode();
    // The order matters: a killed process does not exit normally and would otherwise be reported
    // as failed.
    if (interrompida) r.situacao = Situacao::Interrompida;
    else if (processo.exitStatus() != QProcess::NormalExit || r.status != 0) r.situacao = Situacao::Falhou;
    else r.situacao = Situacao::Concluida;
    return r;
}

void verifica(QWidget* dono)
{
    const Resultado r = executa(comando_configurado(), dono);
    MessageService& m = MessageService::instance();
    using K = MessageService::Kind;
    // The output goes after a blank line; with no output the message gets no trailing space.
    const QString saida = r.saida.isEmpty() ? QString() : u"\n\n"_s + r.saida;
    switch (r.situacao) {
    case Situacao::NaoConfigurada:
        m.show(K::Warning,
               u"Nenhum comando de atualização está configurado: informe-o na chave Comando da seção "
               "[Atualizacao] do arquivo de configuração\n"_s + caminho_ini(),
               titulo_do_sistema);
        return;
    case Situacao::ProgramaAusente:
        m.show(K::Warning,
               u"O aplicativo de atualização não foi encontrado, por favor entre em contato com o administrador "
               "do sistema.\n"_s + r.programa,
               titulo_do_sistema);
        return;
    case Situacao::Falhou:
        m.show(K::Warning, u"A atualização terminou com erro (código %1)."_s.arg(r.status) + saida, titulo_do_sistema);
        return;
    case Situacao::Interrompida:
        m.show(K::Warning, u"A atualização foi interrompida."_s + saida, titulo_do_sistema);
        return;
    case Situacao::Concluida:
        m.show(K::Information,
               u"Atualização concluída. Uma nova versão instalada vale a partir da próxima vez que o sistema "
               "for aberto."_s + saida,
               titulo_do_sistema);
        return;
    }
}

}  // namespace atualizacao
