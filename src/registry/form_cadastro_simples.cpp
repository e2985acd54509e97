/*
 * Lays out the form of a key-and-description registry and prepares its look-up, both driven by one
 * Tabela record. The concrete form hands in its key field; leaving that field runs the base form's
 * chave_confirmada, while the description is bound straight to its column. The look-up builds its
 * listing once, on construction.
 */
#include "registry/form_cadastro_simples.h"
#include "common/fields/campo.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

TCadastroSimples::TCadastroSimples(const QString& nome, const QString& titulo, const cadastros_simples::Tabela& tabela,
                                   const QString& consulta, const QString& dica, TCampo* chave, QWidget* parent)
    : TFormCadastro(nome, titulo, parent), Ecodi(chave), tabela_(tabela)
{
    // The caller creates the key field; from here the form's body owns and deletes it.
    Ecodi->setParent(corpo());
    Ecodi->setObjectName(u"Ecodi"_s);
    Edesc = new QLineEdit(corpo());
    Edesc->setObjectName(u"Edesc"_s);
    Edesc->setMaxLength(tabela.largura_descricao);
    // Counts 8 pixels a character: a width of 30 gives 240.
    Edesc->setMinimumWidth(8 * tabela.largura_descricao);

    auto* ajuda = new QToolButton(corpo());
    ajuda->setObjectName(u"ajuda"_s);
    ajuda->setText(u"?"_s);
    ajuda->setToolTip(dica);
    ajuda->setFocusPolicy(Qt::NoFocus);
    connect(ajuda, &QToolButton::clicked, this, [this, consulta] { abre_consulta(consulta, u"A"_s); });

    auto* grade = new QGridLayout(corpo());
    grade->addWidget(new QLabel(u"Código"_s, corpo()), 0, 0);
    grade->addWidget(Ecodi, 0, 1);
    grade->addWidget(ajuda, 0, 2, Qt::AlignLeft);
    grade->addWidget(new QLabel(u"Descrição"_s, corpo()), 1, 0);
    grade->addWidget(Edesc, 1, 1, 1, 3);
    grade->setColumnStretch(3, 1);

    define_tabela(tabela.nome);
    vincula(Edesc, tabela.descricao, vinculo::Tipo::Texto);
    connect(Ecodi, &TCampo::saida, this, &TFormCadastro::chave_confirmada);
    define_campo_chave(Ecodi);
    define_ultimo_campo(Edesc);
}

// The first two columns must be code and description, in that order: their titles name the two
// sort orders. A shorter list gives empty titles, as value() does not assert.
TConsultaSimples::TConsultaSimples(const QString& nome, const QString& titulo, const cadastros_simples::Tabela& tabela,
                                   const QList<Coluna>& colunas, const QList<Retorno>& retornos, QWidget* parent)
    : TFormConsulta(nome, titulo, parent),
      listagem_(cadastros_simples::consulta(tabela, colunas.value(0).titulo, colunas.value(1).titulo))
{
    define_colunas(colunas);
    define_campo_codigo(tabela.chave);
    define_retornos(retornos);
}

