/*
 * Finds the help page for the control in use and shows it. The F1 filter takes the focused control
 * and climbs through its parents, looking for a context number and then for the window's name in
 * the table of topics. The page found is a bare file name, joined to the first help folder that
 * exists. `abre` then shows it in a new modal window, or in the help window already open when the
 * request comes from there. The program folder can be replaced beforehand, and the folder is
 * looked up again at each opening.
 */
#include "shell/ajuda.h"
#include "common/message_service.h"
#include "shell/u_ajuda.h"
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace ajuda {

// Both lookups walk this list from the top and stop at the first match, so the order decides when
// a number or a name is repeated. The employee form is listed under 107 and 2015: either number
// leads to the same page, and the lookup by name stops at 107. An entry with number 0 can be
// reached only by name.
const QList<Topico>& topicos()
{
    // The number of a form is that of its menu item ("menu101" -> 101); forms opened from other
    // forms, or from items without a number, are found by name.
    static const QList<Topico> t = {
        {101, u"cad_linhas"_s, u"cad_linhas.html"_s},
        {102, u"cad_ag_linhas"_s, u"cad_ag_linhas.html"_s},
        {103, u"cad_secoes"_s, u"cad_secoes.html"_s},
        {104, u"cad_ag_secoes"_s, u"cad_ag_secoes.html"_s},
        {105, u"ass_linha_secao"_s, u"ass_linha_secao.html"_s},
        {106, u"cad_agentes"_s, u"cad_agentes.html"_s},
        {107, u"cad_funcionarios"_s, u"cad_funcionarios.html"_s},
        {2015, u"cad_funcionarios"_s, u"cad_funcionarios.html"_s},
        {108, u"cad_horarios"_s, u"cad_horarios.html"_s},
        {0, u"dig_horarios"_s, u"dig_horarios.html"_s},
        {0, u"dig_horarios2"_s, u"dig_horarios2.html"_s},
        {109, u"cad_taloes"_s, u"cad_taloes.html"_s},
        {110, u"cad_feriados"_s, u"cad_feriados.html"_s},
        {111, u"cad_localidades"_s, u"cad_localidades.html"_s},
        {112, u"cad_tipos"_s, u"cad_tipos.html"_s},
        {0, u"con_tipos"_s, u"con_tipos.html"_s},
        {113, u"cad_parametros"_s, u"cad_parametros.html"_s},
        {0, u"troca_senha"_s, u"troca_senha.html"_s},
        {201, u"dig_mapas2"_s, u"dig_mapas2.html"_s},
        {203, u"dig_entradas"_s, u"dig_entradas.html"_s},
        {204, u"dig_transferencias"_s, u"dig_transferencias.html"_s},
        {205, u"dig_baixa"_s, u"dig_baixa.html"_s},
        {206, u"cad_requerimento"_s, u"cad_requerimento.html"_s},
        {207, u"dig_TalaoAgencia"_s, u"dig_TalaoAgencia.html"_s},
        {208, u"vig_tarifas"_s, u"vig_tarifas.html"_s},
        {209, u"dig_bilheteria"_s, u"dig_bilheteria.html"_s},
        {0, u"cad_dif_bilheteiro"_s, u"cad_dif_bilheteiro.html"_s},
        {213, u"dig_embarque"_s, u"dig_embarque.html"_s},
        {301, u"pro_srvp"_s, u"pro_srvp.html"_s},
        {401, u"con_linhas"_s, u"con_linhas.html"_s},
        {402, u"con_ag_linhas"_s, u"con_ag_linhas.html"_s},
        {403, u"con_secoes"_s, u"con_secoes.html"_s},
        {404, u"con_ag_secoes"_s, u"con_ag_secoes.html"_s},
        {405, u"con_ass_linha_secao"_s, u"con_ass_linha_secao.html"_s},
        {406, u"con_agentes"_s, u"con_agentes.html"_s},
        {407, u"con_funcionarios"_s, u"con_funcionarios.html"_s},
        {408, u"con_horarios"_s, u"con_horarios.html"_s},
        {409, u"con_taloes"_s, u"con_taloes.html"_s},
        {410, u"con_feriados"_s, u"con_feriados.html"_s},
        {411, u"con_localidades"_s, u"con_localidades.html"_s},
        {412, u"con_carro"_s, u"con_carro.html"_s},
        {413, u"con_entradas"_s, u"con_entradas.html"_s},
        {414, u"con_transferencias"_s, u"con_transferencias.html"_s},
        {415, u"con_situacoes"_s, u"con_situacoes.html"_s},
        {416, u"con_tempo"_s, u"con_tempo.html"_s},
        {0, u"con_contas"_s, u"con_contas.html"_s},
        {0, u"rec_embarque"_s, u"rec_embarque.html"_s},
        {510, u"rel_entradas"_s, u"rel_entradas.html"_s},
        {511, u"rel_transferencias"_s, u"rel_transferencias.html"_s},
        {517, u"rel_sequencia"_s, u"rel_sequencia.html"_s},
        {519, u"rel_resumo"_s, u"rel_resumo.html"_s},
        {0, u"rec_FrequenciaGPS"_s, u"rec_FrequenciaGPS.html"_s},
        {0, u"rec_SaidaCaixaBilheteria"_s, u"rec_SaidaCaixaBilheteria.html"_s},
        {601, u"rel_dif_bilheteiro"_s, u"rel_dif_bilheteiro.html"_s},
        {0, u"check_tables"_s, u"check_tables.html"_s},
        {0, u"AboutBox"_s, u"index.html"_s},
        {0, u"ajuda"_s, u"como_usar.html"_s},
    };
    return t;
}

const QString& pagina_conteudo()
{
    static const QString p = u"index.html"_s;
    return p;
}

const QString& pagina_como_usar()
{
    static const QString p = u"como_usar.html"_s;
    return p;
}

QString pagina_do_formulario(const QString& formulario)
{
    // The comparison is exact, upper and lower case included: "dig_TalaoAgencia" is found,
    // "dig_talaoagencia" is not.
    for (const Topico& t : topicos())
        if (t.formulario == formulario) return t.pagina;
    return {};
}

QString pagina_do_contexto(int contexto)
{
    // Without this test a 0 would match the first entry that has no number, and return the page of
    // dig_horarios.
    if (contexto <= 0) return {};
    for (const Topico& t : topicos())
        if (t.contexto == contexto) return t.pagina;
    return {};
}

QString pagina_para(const QWidget* foco)
{
    for (const QWidget* w = foco; w; w = w->parentWidget()) {
        // A control without the property gives 0, hence no page, and the climb goes on. A number
        // absent from the table does not stop it either: the parent is tried next.
        if (const QString p = pagina_do_contexto(w->property("contexto_ajuda").toInt()); !p.isEmpty()) return p;
        // The climb ends at the window even when it has no page. A dialog's parent may be another
        // form, and going on would show that form's help instead.
        if (w->isWindow()) {
            if (const QString p = pagina_do_formulario(w->objectName()); !p.isEmpty()) return p;
            break;
        }
    }
    // Also reached with a null `foco`, since the loop then does not run.
    return pagina_conteudo();
}

namespace {
// The folder given by define_pasta_do_programa, shared by the functions below; empty means the
// executable's own folder. As a static inside a function it is created at first use, whatever the
// initialization order of other files.
QString& pasta_definida()
{
    static QString p;
    return p;
}
}

QStringList pastas_candidatas(const QString& pasta_do_programa)
{
    // For a program in /opt/x/bin the result is /opt/x/bin/help, /opt/x/share/bilheteria/help and
    // the built-in :/ajuda. cleanPath resolves the ".." so that the message in `abre` lists
    // readable paths.
    const QDir d(pasta_do_programa);
    // The folder on disk first (a site may update its pages), then the copy built into the program.
    return {QDir::cleanPath(d.filePath(u"help"_s)), QDir::cleanPath(d.filePath(u"../share/bilheteria/help"_s)),
            u":/ajuda"_s};
}

QString pasta(const QString& pasta_do_programa)
{
    for (const QString& p : pastas_candidatas(pasta_do_programa))
        if (QFileInfo(p).isDir()) return p;
    return {};
}

QString pasta()
{
    return pasta(pasta_definida().isEmpty() ? QCoreApplication::applicationDirPath() : pasta_definida());
}

void define_pasta_do_programa(const QString& pasta_do_programa) { pasta_definida() = pasta_do_programa; }

bool abre(const QString& pagina, QWidget* dono)
{
    // One folder serves the whole request: a page absent from it is reported as not found, not
    // searched for in the candidates that follow.
    const QString p = pasta();
    if (p.isEmpty()) {
        // The same choice of folder as in pasta(), so that the message lists the places really
        // searched.
        const QString programa = pasta_definida().isEmpty() ? QCoreApplication::applicationDirPath() : pasta_definida();
        mostra_aviso(u"A ajuda do sistema não foi encontrada. Pastas procuradas:\n"_s
                     + pastas_candidatas(programa).join(u'\n'));
        return false;
    }
    const QString arquivo = QDir(p).filePath(pagina);
    if (!QFileInfo(arquivo).isFile()) {
        mostra_aviso(u"Página de ajuda não encontrada:\n"_s + arquivo);
        return false;
    }
    // F1 inside the help window turns its own page instead of opening another window.
    if (auto* janela = qobject_cast<TAjuda*>(dono ? dono->window() : nullptr)) {
        janela->mostra(arquivo);
        return true;
    }
    // `dono` is the parent and may be destroyed while exec() runs, taking the window with it. The
    // QPointer then becomes null and the delete below does nothing, instead of deleting the window
    // twice.
    QPointer<TAjuda> janela = new TAjuda(arquivo, dono);
    janela->exec();
    delete janela.data();
    return true;
}

namespace {
class TeclaF1 : public QObject {
public:
    using QObject::QObject;

protected:
    // Installed on the application, so it sees the events of its objects before they do. Returning
    // false lets the event follow its way; returning true consumes the key.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The type is tested first because the casts are valid only for a key event. F1 with
        // Shift, Ctrl or Alt passes through, as does a press delivered to an object that is not a
        // widget, such as a QWindow.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1
            || static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier || !watched->isWidgetType())
            return false;
        // The key goes first to the control that has the focus; the help opens once for it.
        QWidget* foco = QApplication::focusWidget();
        if (!foco) foco = QApplication::activeWindow();
        // The cast cannot fail, since `watched` was tested as a widget above; `foco` is therefore
        // not null from here on.
        if (!foco) foco = qobject_cast<QWidget*>(watched);
        abre(pagina_para(foco), foco->window());
        return true;
    }
};
}

// The filter is a child of `dono` and is deleted with it; Qt drops a destroyed filter from the
// application by itself.
void instala_tecla_f1(QObject* dono) { qApp->installEventFilter(new TeclaF1(dono)); }

}  // namespace ajuda
