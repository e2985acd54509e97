#pragma once
#include <QString>
#include <functional>

class QFileDialog;
class QWidget;

// The file-open and file-save dialogs of the forms. Tests put a scripted choice in their place, so
// that no test waits on a modal dialog.
using EscolhaDeArquivo = std::function<QString(QWidget* dono, const QString& titulo, const QString& filtros)>;

// The file the user chose, as chosen; empty when the dialog was cancelled. `filtros` in Qt's form:
// "Arquivo Texto (*.TXT);;Todos os arquivos (*)". The database's own files are never offered, and
// refused when typed: reading or writing them from here would drop the connection's locks.
QString escolhe_arquivo(QWidget* dono, const QString& titulo, const QString& filtros);

// The file to write, from the save dialog (or the scripted choice); empty when cancelled. The filter
// the user picked goes to `filtro_escolhido` (left empty by a scripted choice).
QString escolhe_arquivo_para_gravar(QWidget* dono, const QString& titulo, const QString& filtros,
                                    QString* filtro_escolhido = nullptr);

// The dialog both of the above show, not yet shown (the caller owns it). It never opens a file to
// guess its type or icon, and hides the database's files.
QFileDialog* novo_dialogo_de_arquivo(QWidget* dono, const QString& titulo, const QString& filtros, bool para_gravar);

// Puts `escolha` in place of the dialog (an empty function brings the dialog back) and returns
// what was there, so that a test can put it back.
EscolhaDeArquivo define_escolha_de_arquivo(EscolhaDeArquivo escolha);
