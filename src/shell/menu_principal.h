#pragma once
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One entry of the main menu, in display order. The table is data: captions, positions in the
// access string, shortcuts and what each command does.
struct ItemMenu {
    enum class Tipo { Topo, Submenu, Comando, Separador };
    enum class Acao { Nenhuma, AbreFormulario, AbreConsulta, LogOff, Fim, Ajuda, Atualizacao };

    QString nome;       // objectName of the item
    QString titulo;     // caption
    int posicao = 0;    // 1-based position in `acessos`; 0: not access-controlled
    QString pai;        // objectName of the menu it belongs to
    Tipo tipo = Tipo::Comando;
    Acao acao = Acao::Nenhuma;
    QString formulario; // form opened by the command (Ajuda: the help page)
    QVariant argumento; // handed to the form (a filter made visible, a mode)
    QKeySequence atalho;
};

const QList<ItemMenu>& itens_menu_principal();
// The item with this objectName, or null.
const ItemMenu* item_menu(const QString& nome);
// The item's own name followed by the names of every menu above it.
QStringList caminho_menu(const QString& nome);
