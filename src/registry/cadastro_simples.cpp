/*
 * Generic registry and look-up forms for tables made of a code and a description. The registry
 * form takes its table and column names from a Tabela and supplies the read, insert, update and
 * delete steps to TFormCadastro, all keyed by valor_chave(). The look-up form passes its columns
 * and return fields to TFormConsulta and lists the whole table.
 */
#include "registry/cadastro_simples.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/fields/campo.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

TCadastroSimples::TCadastroSimples(const QString& nome, const QString& titulo, const Tabela& tabela, TCampo* chave,
                                   QWidget* parent)
    : TFormCadastro(nome, titulo, parent), Ecodi(chave), tabela_(tabela)
{
    // The caller creates the key field; from here on its Qt parent, the form's body, owns it and
    // deletes it.
    Ecodi->setParent(corpo());
    Ecodi->setObjectName(u"Ecodi"_s);
    Edesc = new QLineEdit(corpo());
    Edesc->setObjectName(u"Edesc"_s);
    Edesc->setMaxLength(tabela.largura_descricao);
    // Reserves 8 pixels per character, so a 40-character description gets at least 320.
    Edesc->setMinimumWidth(8 * tabela.largura_descricao);

    auto* ajuda = new QToolButton(corpo());
    ajuda->setObjectName(u"ajuda"_s);
    ajuda->setText(u"?"_s);
    ajuda->setToolTip(tabela.dica);
    // Clicking the button leaves the keyboard focus where it was.
    ajuda->setFocusPolicy(Qt::NoFocus);
    connect(ajuda, &QToolButton::clicked, this, [this] { abre_consulta(tabela_.consulta, u"A"_s); });

    auto* grade = new QGridLayout(corpo());
    grade->addWidget(new QLabel(u"Código"_s, corpo()), 0, 0);
    grade->addWidget(Ecodi, 0, 1);
    grade->addWidget(ajuda, 0, 2, Qt::AlignLeft);
    grade->addWidget(new QLabel(u"Descrição"_s, corpo()), 1, 0);
    grade->addWidget(Edesc, 1, 1, 1, 3);
    grade->setColumnStretch(3, 1);

    connect(Ecodi, &TCampo::saida, this, &TFormCadastro::chave_confirmada);
    define_campo_chave(Ecodi);
    define_ultimo_campo(Edesc);
}

bool TCadastroSimples::chave_vazia() const { return Ecodi->vazio(); }

bool TCadastroSimples::le_registro()
{
    // Placeholders can bind only values, so the names are put into the SQL text and must come from
    // the program, never from typed input.
    db::Query q(u"SELECT %1, %2 FROM %3 WHERE %1=?"_s.arg(tabela_.chave, tabela_.descricao, tabela_.nome));
    q.add(valor_chave()).exec();
    // A row whose key reads as empty counts as not found, and Edesc then keeps its text.
    if (!q.next() || q.text(tabela_.chave).isEmpty()) return false;
    Edesc->setText(q.text(tabela_.descricao));
    return true;
}

void TCadastroSimples::grava_inclusao()
{
    // No column names are passed, so the order matters: key, description, then `extras` for the
    // remaining columns.
    db::executa(db::positionalInsert(tabela_.nome), QVariantList{valor_chave(), Edesc->text()} + tabela_.extras);
}

void TCadastroSimples::grava_alteracao()
{
    // The key itself is never rewritten; it only selects the row.
    db::executa(u"UPDATE %1 SET %2=? WHERE %3=?"_s.arg(tabela_.nome, tabela_.descricao, tabela_.chave),
                {Edesc->text(), valor_chave()});
}

void TCadastroSimples::grava_exclusao()
{
    db::executa(u"DELETE FROM %1 WHERE %2=?"_s.arg(tabela_.nome, tabela_.chave), {valor_chave()});
}

TConsultaSimples::TConsultaSimples(const QString& nome, const QString& titulo, const QString& tabela,
                                   const QList<Coluna>& colunas, const QString& campo_codigo,
                                   const QList<Retorno>& retornos, QWidget* parent)
    : TFormConsulta(nome, titulo, parent), tabela_(tabela)
{
    define_colunas(colunas);
    define_campo_codigo(campo_codigo);
    define_retornos(retornos);
}

QString TConsultaSimples::listagem() const { return u"SELECT * FROM %1"_s.arg(tabela_); }
