/*
 * Ties the fields of one closed-out ticket range to the talao_agencia functions, which read,
 * check, store and delete it. Leaving the code field drives the screen: codigo_confirmado sets the
 * buttons, then loads the stored record through le_registro or empties the fields. Going the other
 * way, baixa gathers the fields into one value that valida checks and grava_inclusao stores, while
 * deletion needs just the company and the code. The office combo keeps no separate key, so its
 * code is cut out of the item text.
 */
#include "stock/u_dig_talao_agencia.h"
#include "common/fields/tdataedit.h"
#include "common/fields/tintedit.h"
#include "common/forms/linhas_de_campos.h"
#include "common/generic.h"
#include "common/forms/protegido.h"
#include "common/message_service.h"
#include "common/session.h"
#include "registry/agentes.h"
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

Tdig_TalaoAgencia::Tdig_TalaoAgencia(QWidget* parent)
    : TFormCadastro(u"dig_TalaoAgencia"_s, u"Baixa de Talões de Agência"_s, parent)
{
    sem_alteracao();
    Incluir()->setObjectName(u"btnIncluir"_s);
    Excluir()->setObjectName(u"btnExcluir"_s);
    LinhasDeCampos linhas(corpo());
    // Fields are created in the order Enter walks through them.
    LinhasDeCampos geral = linhas.grupo(u" Geral"_s, {.nome = u"geral"_s, .na_coluna = 0});
    intCodigo = geral.campo<TIntEdit>({.nome = u"intCodigo"_s, .rotulo = u"Código:"_s,
                                       .caracteres = talao_agencia::digitos, .largura_fixa = 90});
    // An empty date stays empty, to be refused with a message.
    dteData = geral.campo<TDataEdit>({.nome = u"dteData"_s, .rotulo = u"Data:"_s, .tag = 1, .largura_fixa = 90});
    cboBilheteria = geral.campo<QComboBox>({.nome = u"cboBilheteria"_s, .rotulo = u"Bilheteria:"_s,
                                            .largura_minima = 400});
    intIniciante = geral.campo<TIntEdit>({.nome = u"intIniciante"_s, .rotulo = u"Iniciante:"_s,
                                          .caracteres = talao_agencia::digitos, .largura_fixa = 90});
    intEncerrante = geral.campo<TIntEdit>({.nome = u"intEncerrante"_s, .rotulo = u"Encerrante:"_s,
                                           .caracteres = talao_agencia::digitos, .largura_fixa = 90});
    geral.grade()->setColumnStretch(2, 1);

    connect(intCodigo, &TCampo::saida, this, &Tdig_TalaoAgencia::codigo_confirmado);
    define_campo_chave(intCodigo);
    define_ultimo_campo(intEncerrante);
}

void Tdig_TalaoAgencia::ativado()
{
    // The offices of the user, read once: a later activation keeps the one chosen.
    if (cboBilheteria->count() > 0) return;
    const Session& s = Session::current();
    // The code is padded to agentes::largura_codigo and placed first because bilheteria_escolhida
    // and escolhe_bilheteria take exactly that many characters back. A change to this layout has
    // to be made in all three places.
    for (const talao_agencia::Bilheteria& b : talao_agencia::bilheterias(s.cod_empresa, s.cod_usuario))
        cboBilheteria->addItem(completa_brancos(b.codigo, agentes::largura_codigo) + u"  "_s + b.descricao);
    cboBilheteria->setCurrentIndex(cboBilheteria->count() > 0 ? 0 : -1);
}

void Tdig_TalaoAgencia::limpa_extra() { cboBilheteria->setCurrentIndex(cboBilheteria->count() > 0 ? 0 : -1); }

QString Tdig_TalaoAgencia::bilheteria_escolhida() const
{
    return cboBilheteria->currentIndex() < 0 ? QString() : cboBilheteria->currentText().left(agentes::largura_codigo).trimmed();
}

// A code that is not in the user's list leaves index -1 and the combo blank. codigo_confirmado
// relies on that: an index below 0 after reading a record keeps deletion disabled.
void Tdig_TalaoAgencia::escolhe_bilheteria(const QString& codigo)
{
    int achado = -1;
    for (int i = 0; i < cboBilheteria->count() && achado < 0; ++i)
        if (cboBilheteria->itemText(i).left(agentes::largura_codigo).trimmed() == codigo.trimmed()) achado = i;
    cboBilheteria->setCurrentIndex(achado);
}

talao_agencia::Baixa Tdig_TalaoAgencia::baixa() const
{
    // The leading 0 takes the place of the code, which inclui assigns and returns.
    return {0, bilheteria_escolhida(), dteData->data(), intIniciante->Value(), intEncerrante->Value()};
}

void Tdig_TalaoAgencia::codigo_confirmado()
{
    // Everything goes off before the read, so a read that fails or finds no record leaves no
    // button enabled from the record shown earlier.
    botoes(false, false, false);
    if (intCodigo->Value() < 1) {
        // A code below 1 means a new record: inclusion alone is enabled and the other fields keep
        // what they hold.
        botoes(true, false, false);
        return;
    }
    bool achou = false;
    if (!protegido([&] { achou = le_registro(); })) return;
    if (!achou) {
        // Nothing of the record shown before stays under a code that has none.
        dteData->clear();
        limpa_extra();
        intIniciante->setValue(0);
        intEncerrante->setValue(0);
        return;
    }
    // A stored record may be included again as a new one (the next code); it may be deleted by
    // whoever works for its office.
    botoes(true, cboBilheteria->currentIndex() >= 0, false);
}

bool Tdig_TalaoAgencia::le_registro()
{
    const auto b = talao_agencia::le(empresa_atual(), intCodigo->Value());
    if (!b) return false;
    dteData->setData(b->data);
    escolhe_bilheteria(b->bilheteria);
    intIniciante->setValue(b->iniciante);
    intEncerrante->setValue(b->encerrante);
    return true;
}

bool Tdig_TalaoAgencia::valida()
{
    const auto recusa = talao_agencia::recusa(baixa());
    if (!recusa) return true;
    mostra_mensagem(recusa->mensagem);
    // The refusal names its field by object name, so the names given in the constructor must match
    // those used by recusa; without a match the message still appears but the focus stays put.
    if (QWidget* campo = findChild<QWidget*>(recusa->campo)) campo->setFocus();
    return false;
}

// The code on screen plays no part here, which is how including a displayed record makes a second
// one.
void Tdig_TalaoAgencia::grava_inclusao() { ultimo_codigo_ = talao_agencia::inclui(empresa_atual(), baixa()); }

void Tdig_TalaoAgencia::grava_exclusao() { talao_agencia::exclui(empresa_atual(), intCodigo->Value()); }
