/*
 * Produces one report file from the command line, without windows. executa installs a message
 * service that writes to the terminal, parses the arguments, runs the common start-up and hands
 * over to gera. gera logs the user in, finds the menu command that governs the form, checks the
 * right to it, fills the fields and exports the document. Each stage ends the run with its own
 * exit status, and the order matters: the configuration path must be set before start-up, and the
 * session filled before rights are checked.
 */
#include "shell/linha_de_comando.h"
#include "common/db/database.h"
#include "common/entrada_sem_eco.h"
#include "common/db/db_error.h"
#include "common/forms/formularios.h"
#include "common/forms/protegido.h"
#include "common/generic.h"
#include "common/message_service.h"
#include "common/report/form_relatorio.h"
#include "common/report/forms/saida.h"
#include "common/session.h"
#include "shell/inicio.h"
#include "shell/login.h"
#include "shell/menu_principal.h"
#include "shell/u_MenuPrinc.h"
#include <QApplication>
#include <QDialog>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace linha_de_comando {
namespace {

const QString uso = u"Uso: bilheteria --report <formulário> --empresa <código> --usuario <código> "
                    "[--set <campo>=<valor>]... (--pdf|--csv|--xlsx) <arquivo> [--ini <configuração>]\n"
                    "A senha do usuário vem da variável BILHETERIA_SENHA ou da primeira linha da entrada."_s;

// Messages of a run without windows: printed on standard error; questions are answered "no".
class MensagensNoTerminal : public MessageService {
public:
    // While the start-up runs: it prints its own failures on standard error.
    bool calado = false;

    // With a title the line reads "title: text", otherwise the text alone.
    void show(Kind, const QString& text, const QString& title) override
    {
        if (calado) return;
        std::fprintf(stderr, "%s%s\n", title.isEmpty() ? "" : qPrintable(title + u": "_s), qPrintable(text));
    }
    bool ask(Kind kind, const QString& text, const QString& title) override
    {
        show(kind, text, title);
        return false;
    }
    void beep() override {}
};

// Tells the reason and hands the status back, so a caller can refuse in a single return.
int recusa(int status, const QString& texto)
{
    mostra_erro(texto);
    return status;
}

// The menu command that opens the form, or the form that opens it: the user needs its right. A form
// that two commands open in two modes is asked for by the command's name (its objectName), which
// also gives the mode.
std::optional<ItemMenu> comando_do_formulario(const QString& formulario)
{
    // The first match in menu order wins. rec_SaidaCaixaBilheteria belongs to two commands, so
    // asking for it by form name gives mnuSaidaCaixaBilheteria with mode 0; the name
    // mnuReceitasEventuaisBilheteria is needed to reach mode 1.
    for (const ItemMenu& item : itens_menu_principal())
        if (item.acao == ItemMenu::Acao::AbreFormulario && (item.formulario == formulario || item.nome == formulario))
            return item;
    // A form opened from another form or look-up: the right of the opener's command.
    const QString dono = formulario_que_abre(formulario);
    // A form that nothing opens, or that is its own opener, has no command; the second test also
    // keeps the recursion below from repeating on itself.
    if (dono.isEmpty() || dono == formulario) return std::nullopt;
    for (const ItemMenu& item : itens_menu_principal())
        if (item.formulario == dono && item.acao != ItemMenu::Acao::Nenhuma) return item;
    // The opener is not in the menu either, so the search climbs to whatever opens it.
    return comando_do_formulario(dono);
}

// The login panel's checks, in its words; sets the session's company and user.
std::optional<QString> entra(const Pedido& p, const QString& senha)
{
    // The checks stop at the first refusal, and a locked user is refused before the password is
    // compared. The session is written only after all of them pass, so a refused login leaves it
    // untouched.
    const auto nome_empresa = le_empresa(p.empresa);
    if (!nome_empresa) return u"Atenção !  Empresa não Encontrada"_s;
    // The stored key is blank-padded: "admin" is looked up as "ADMIN" followed by five spaces.
    const auto usuario = le_usuario(completa_brancos(p.usuario.trimmed().toUpper(), 10));
    if (!usuario) return u"Atenção !  Usuario não Encontrado"_s;
    if (!usuario->liberado) return u"Atenção !  Por medida de segurança, sua senha\n encontra-se bloqueada"_s;
    if (completa_zeros(senha.trimmed().toUpper(), 10) != usuario->senha) return u"Atenção !  Sua senha não Confere"_s;
    Session& s = Session::current();
    s.cod_empresa = p.empresa;
    s.nome_empresa = completa_brancos(*nome_empresa, 40);
    s.cod_usuario = p.usuario.trimmed().toUpper();
    s.num_usuario = usuario->numero;
    s.senha_usuario = usuario->senha;
    s.acessos = usuario->acessos;
    return std::nullopt;
}

QString le_senha()
{
    // A variable that is set but empty still counts as the password, so nothing is asked and a
    // script does not hang waiting for input.
    if (qEnvironmentVariableIsSet(variavel_senha)) return qEnvironmentVariable(variavel_senha);
    return entrada::le_linha_sem_eco("Senha: ");
}

}  // namespace

// Works on the raw arguments, so it can be called before a QApplication exists.
bool pedido_de_relatorio(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--report") == 0) return true;
    return false;
}

// Every option takes exactly one value, so the loop walks in pairs from the argument after the
// program name. Options may come in any order; if one other than --set or an output option is
// repeated, the last value stands.
std::optional<Pedido> interpreta(const QStringList& argumentos, QString* erro)
{
    Pedido p;
    auto falha = [&](const QString& motivo) -> std::optional<Pedido> {
        if (erro) *erro = motivo + u'\n' + uso;
        return std::nullopt;
    };
    for (int i = 1; i < argumentos.size(); ++i) {
        const QString& opcao = argumentos[i];
        // This test comes before the option is recognised, so a last argument standing alone is
        // reported as lacking its value even when it is unknown.
        if (i + 1 >= argumentos.size()) return falha(u"Falta o valor de %1."_s.arg(opcao));
        const QString valor = argumentos[++i];
        if (opcao == u"--report") p.relatorio = valor;
        else if (opcao == u"--empresa") p.empresa = valor;
        else if (opcao == u"--usuario") p.usuario = valor;
        else if (opcao == u"--ini") p.ini = valor;
        else if (opcao == u"--set") {
            // Splits at the first "=": "obs=a=b" gives field "obs" and value "a=b", and "dat1="
            // gives an empty value. No "=" (-1) and an empty field name (0) are both refused.
            const qsizetype igual = valor.indexOf(u'=');
            if (igual <= 0) return falha(u"Campo sem valor: %1"_s.arg(valor));
            p.campos.append({valor.left(igual), valor.mid(igual + 1)});
        } else if (opcao == u"--pdf" || opcao == u"--csv" || opcao == u"--xlsx") {
            if (!p.formato.isEmpty()) return falha(u"Peça um só arquivo de saída."_s);
            // Drops the two dashes: "--xlsx" becomes "xlsx".
            p.formato = opcao.mid(2);
            p.arquivo = valor;
        } else {
            return falha(u"Opção desconhecida: %1"_s.arg(opcao));
        }
    }
    if (p.relatorio.isEmpty() || p.empresa.isEmpty() || p.usuario.isEmpty() || p.arquivo.isEmpty())
        return falha(u"Faltam opções."_s);
    return p;
}

int gera(const Pedido& p, const QString& senha)
{
    std::optional<QString> recusado;
    // entra reads the database, so it runs inside protegido; a false result ends the run here,
    // before `recusado` is looked at.
    if (!protegido([&] { recusado = entra(p, senha); })) return acesso_negado;
    if (recusado) return recusa(acesso_negado, *recusado);
    const auto comando = comando_do_formulario(p.relatorio);
    // Asked for by the command's name, the form is the command's (with its mode); a form that
    // another opens is created itself, under the opener's command.
    const QString nome = formulario_disponivel(p.relatorio) ? p.relatorio : comando ? comando->formulario : QString();
    // The mode goes along only when the form created is the command's own; a form reached through
    // its opener gets an empty argument.
    const QVariant argumento = comando && comando->formulario == nome ? comando->argumento : QVariant();
    std::unique_ptr<QDialog> formulario(comando ? cria_formulario(nome, nullptr, argumento) : nullptr);
    auto* parametros = qobject_cast<ParametrosDeRelatorio*>(formulario.get());
    // One test covers three cases: no command found, no form created, or a dialog that is not a
    // report's parameter form. Past it `comando` surely holds a value.
    if (!parametros) return recusa(uso_invalido, u"Relatório desconhecido: %1"_s.arg(p.relatorio));
    // Position 0 marks a command that has no right of its own to check.
    if (comando->posicao > 0 && !Session::current().permite(comando->posicao))
        return recusa(acesso_negado, u"Usuário sem acesso ao relatório %1"_s.arg(p.relatorio));

    for (const auto& [campo, valor] : p.campos) {
        QString erro;
        if (!parametros->define_campo(campo, valor, &erro)) return recusa(uso_invalido, erro);
    }
    if (!parametros->pronto()) return recusa(uso_invalido, u"Preencha os campos obrigatórios do relatório."_s);
    // No document ends the run with the status alone; this function adds no message.
    const std::optional<relatorio::Documento> documento = parametros->gera_documento();
    if (!documento) return relatorio_falhou;
    QString erro;
    // The made-up name "x.pdf" lets the option decide the format whatever the output file is
    // called. The dereference relies on interpreta accepting only pdf, csv and xlsx.
    if (!relatorio::exporta(*documento, *relatorio::formato_do_caminho(u"x."_s + p.formato), p.arquivo, &erro))
        return recusa(relatorio_falhou, erro);
    // An inverted period is only a warning: the file has been written and the status stays 0.
    if (parametros->periodo_invertido()) mostra_aviso(aviso_periodo_invertido);
    return 0;
}

int executa(QApplication& app)
{
    app.setApplicationName(u"Sistema de Arrecadação e Bilheteria"_s);
    auto terminal = std::make_unique<MensagensNoTerminal>();
    // The service takes ownership on the next line, so this reference is the way to reach `calado`
    // afterwards.
    MensagensNoTerminal& mensagens = *terminal;
    MessageService::install(std::move(terminal));
    QString erro;
    const std::optional<Pedido> pedido = interpreta(app.arguments(), &erro);
    if (!pedido) return recusa(uso_invalido, erro);
    if (!pedido->ini.isEmpty()) define_caminho_ini(pedido->ini);

    // falha prints each start-up failure and also shows it through this service; without the
    // silence it would appear twice.
    mensagens.calado = true;
    Inicio inicio = inicia_aplicacao();
    mensagens.calado = false;
    if (!inicio.menu) return inicio.status;
    // Start-up creates the main form, but here only the open connection and the registered forms
    // are needed.
    inicio.menu.reset();
    // The password is asked for after start-up has succeeded, so a failed connection never
    // prompts.
    const int status = gera(*pedido, le_senha());
    db::Database::close();
    return status;
}

}  // namespace linha_de_comando
