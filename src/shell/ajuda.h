#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

// The help pages shipped with the program (HTML in a folder `help/`): beside the executable in a
// build, under <prefix>/share/bilheteria/help when installed, and built into the program as well. The forms' help context numbers (the
// number of their menu item, or one a control carries in its property "contexto_ajuda") and the
// forms' names map to the pages through one table.
namespace ajuda {

struct Topico {
    int contexto;        // 0: the form is reached by its name only
    QString formulario;  // registered name of the form (its window's objectName)
    QString pagina;      // file in the help folder
};

const QList<Topico>& topicos();
const QString& pagina_conteudo();
const QString& pagina_como_usar();

// The page of a form or of a context number; empty when there is none.
QString pagina_do_formulario(const QString& formulario);
QString pagina_do_contexto(int contexto);
// The page for the control that has the focus: the first context number found on it or on the
// controls that hold it, else its window's form; the contents when neither has a page.
QString pagina_para(const QWidget* foco);

// Where the folder is looked for, in order, for an executable in `pasta_do_programa`.
QStringList pastas_candidatas(const QString& pasta_do_programa);
// The first candidate folder that exists; empty when none does.
QString pasta(const QString& pasta_do_programa);
// The help folder of this program (the executable's folder, or the one given by
// define_pasta_do_programa); empty when none exists.
QString pasta();
void define_pasta_do_programa(const QString& pasta_do_programa);

// Opens the help window on `pagina`, modal over `dono`; a missing folder or page is told in a
// message instead. Returns false then.
bool abre(const QString& pagina, QWidget* dono);
// F1 anywhere in the application opens the page of the form that has the focus. Lives as long
// as `dono`.
void instala_tecla_f1(QObject* dono);

}  // namespace ajuda
