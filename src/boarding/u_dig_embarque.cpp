/*
 * Runs the boarding entry form on top of the base record form. Leaving or choosing a key field
 * starts procura, whose look-up reaches le_registro; that checks who owns the row before loading
 * it, and a refused key leaves the write buttons off. Each write checks ownership again, then
 * changes the register, and an inclusion or removal also updates the owner row. The office chosen
 * is remembered apart from its list, so it survives a clearing.
 */
#include "boarding/u_dig_embarque.h"
#include "common/fields/tdataedit.h"
#include "common/fields/thoraedit.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/linhas_de_campos.h"
#include "common/message_service.h"
#include "common/session.h"
#include "trips/horarios.h"
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

// Only the driver, destination and quantity are bound to a column here. Office, date, time and
// vehicle form the key and reach the database through chave().
Tdig_embarque::Tdig_embarque(QWidget* parent) : TFormCadastro(u"dig_embarque"_s, u"Digitação de Embarque"_s, parent)
{
    LinhasDeCampos corpo_do_form(corpo(), &campos());
    LinhasDeCampos g = corpo_do_form.grupo(u"Informações do Embarque"_s, {.nome = u"grpEmbarque"_s, .na_coluna = 0});
    bil = g.campo<QComboBox>({.nome = u"bil"_s, .rotulo = u"Bilheteria:"_s, .largura_minima = 360, .colunas = 3});
    dteData = g.campo<TDataEdit>(
        {.nome = u"dteData"_s, .rotulo = u"Data:"_s, .tag = 1, .largura_fixa = 100, .alinhamento = Qt::AlignLeft});
    hreHorario = g.campo<THoraEdit>(
        {.nome = u"hreHorario"_s, .rotulo = u"Horário:"_s, .largura_fixa = 60, .alinhamento = Qt::AlignLeft});
    // Called at each look-up, so the company is the session's current one rather than the one at
    // construction.
    const auto empresa = [] { return Session::current().cod_empresa; };
    txtVeiculo = g.codigo({.nome = u"txtVeiculo"_s,
                           .largura = embarque::largura_carro,
                           .procura = [empresa](const QString& c) { return horarios::placa_do_veiculo(empresa(), c); },
                           .mensagem = u"Veículo não encontrado"_s,
                           .nome_descricao = u"pnlVeiculo"_s,
                           .consulta = u"con_carro"_s,
                           .coisas = u"Veículos"_s,
                           .letra = QString(),
                           .nome_botao = u"btnVeiculo"_s},
                          {.rotulo = u"Veículo:"_s, .colunas = 3, .numa_celula = true});
    txtMotorista =
        g.codigo({.nome = u"txtMotorista"_s,
                  .largura = embarque::largura_motorista,
                  .procura = [empresa](const QString& c) { return horarios::nome_do_funcionario(empresa(), c); },
                  .mensagem = u"Funcionário não encontrado"_s,
                  .nome_descricao = u"pnlMotorista"_s,
                  .consulta = u"con_funcionarios"_s,
                  .coisas = u"Funcionários"_s,
                  .letra = QString(),
                  .nome_botao = u"btnMotorista"_s},
                 {.rotulo = u"Motorista:"_s, .colunas = 3, .numa_celula = true}, {.coluna = u"EM_CODFUNCI"_s});
    edtDestino = g.campo<TTextEdit>({.nome = u"edtDestino"_s,
                                     .rotulo = u"Destino:"_s,
                                     .caracteres = embarque::largura_destino,
                                     .tag = 1,
                                     .largura_fixa = 200,
                                     .alinhamento = Qt::AlignLeft},
                                    {.coluna = u"EM_DESTINO"_s, .tipo = vinculo::Tipo::Texto});
    edtDestino->setPreenchimento(false);
    edtDestino->setMaiusculas(true);
    intQuantidade = g.campo<TIntEdit>(
        {.nome = u"intQuantidade"_s, .rotulo = u"Quantidade:"_s, .largura_fixa = 80, .alinhamento = Qt::AlignLeft},
        {.coluna = u"EM_QTD"_s});
    g.grade()->setColumnStretch(3, 1);
    corpo_do_form.grade()->setRowStretch(1, 1);

    define_tabela(embarque::tabela);
    define_campo_chave(bil);
    define_ultimo_campo(intQuantidade);
    inclui_sem_confirmar();
    avisa(Incluir(), {u"Registro incluído com sucesso!"_s, u"Algum erro ocorreu ao tentar inserir na tabela."_s});
    avisa(Alterar(), {u"Registro atualizado com sucesso!"_s, u"Algum erro ocorreu ao tentar atualizar na tabela."_s});
    avisa(Excluir(), {u"Registro excluído com sucesso!"_s, u"Algum erro ocorreu ao tentar excluir na tabela."_s});

    // QComboBox emits activated only for the user's choice, so the index changes in ativado and
    // limpa_extra start no look-up and leave bilheteria_ alone.
    connect(bil, &QComboBox::activated, this, [this] {
        bilheteria_ = embarque::codigo_do_item(bil->currentText());
        procura();
    });
    connect(dteData, &TCampo::saida, this, &Tdig_embarque::procura);
    connect(hreHorario, &TCampo::saida, this, &Tdig_embarque::procura);
    connect(txtVeiculo, &CampoCodigo::confirmado, this, &Tdig_embarque::procura);
}

// With no office selected the text is empty, and so is the office code. A blank time field is
// passed as an empty string rather than its displayed text.
embarque::Chave Tdig_embarque::chave_digitada() const
{
    return {Session::current().cod_empresa, embarque::codigo_do_item(bil->currentText()),
            txtVeiculo->campo()->text().trimmed(), dteData->data(),
            hreHorario->vazio() ? QString() : hreHorario->text()};
}

vinculo::Valores Tdig_embarque::chave() const
{
    return embarque::colunas_da_chave(chave_digitada());
}

void Tdig_embarque::procura()
{
    // Cleared first because le_registro only sets it. The buttons are switched off after the
    // base's look-up, so that its own button state does not prevail.
    chave_recusada_ = false;
    chave_confirmada();
    if (chave_recusada_) botoes(false, false, false);
}

bool Tdig_embarque::le_registro()
{
    // Ownership is checked before anything is loaded, so another office's boarding never reaches
    // the fields.
    const embarque::Situacao s = embarque::situacao(chave_digitada());
    if (s.ocupacao == embarque::Ocupacao::DeOutra || s.ocupacao == embarque::Ocupacao::Incerta) {
        // Returning false also means "not found"; this flag is what lets procura tell a refusal
        // from a free key.
        chave_recusada_ = true;
        mostra_mensagem(s.ocupacao == embarque::Ocupacao::DeOutra
                            ? embarque::mensagem_de_outra(s.dono)
                            : embarque::mensagem_incerta(chave_digitada().bilheteria));
        return false;
    }
    if (!le_vinculados()) return false;
    // The register holds just the driver's code, so confirming it here brings up the name.
    txtMotorista->confirma();
    return true;
}

bool Tdig_embarque::valida()
{
    // A quantity of zero counts as not filled in.
    if (!dteData->data().isValid() || hreHorario->vazio() || txtVeiculo->campo()->vazio() ||
        txtMotorista->campo()->vazio() || edtDestino->text().trimmed().isEmpty() || intQuantidade->Value() == 0) {
        mostra_mensagem(u"Preencha todos os campos!"_s);
        return false;
    }
    // Both codes are checked against the current company. When the vehicle fails, the driver is
    // not checked.
    return txtVeiculo->confirma() && txtMotorista->confirma();
}

void Tdig_embarque::grava_inclusao()
{
    // Read once, so the check, and the owner row written last, use the same key. A DbError from
    // the check stops the inclusion before anything is written.
    const embarque::Chave c = chave_digitada();
    embarque::confirma_propria(c, true);
    inclui_vinculados();
    embarque::registra_dono(c);
}

void Tdig_embarque::grava_alteracao()
{
    // The row must still exist and be this office's; a free key throws here instead of passing as
    // it does for an inclusion.
    embarque::confirma_propria(chave_digitada(), false);
    TFormCadastro::grava_alteracao();
}

void Tdig_embarque::grava_exclusao()
{
    const embarque::Chave c = chave_digitada();
    embarque::confirma_propria(c, false);
    exclui_vinculados();
    // An owner row left behind would join to the next register row under this key and credit it to
    // the wrong office.
    embarque::exclui_dono(c);
}

void Tdig_embarque::ativado()
{
    // Fills the list once, since a form can be activated many times. An empty list is read again
    // at the next activation.
    if (bil->count() > 0) return;
    for (const embarque::Bilheteria& b : embarque::bilheterias()) bil->addItem(b.item());
    // Adding the first item to an empty combo box selects it; this undoes that, so the user has to
    // choose an office.
    bil->setCurrentIndex(-1);
}

void Tdig_embarque::limpa_extra()
{
    // The office stays chosen.
    for (int i = 0; i < bil->count(); ++i)
        if (!bilheteria_.isEmpty() && embarque::codigo_do_item(bil->itemText(i)) == bilheteria_)
            bil->setCurrentIndex(i);
}
