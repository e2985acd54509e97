#include "registry/u_ass_linha_secao.h"
#include "common/db/db_error.h"
#include "common/forms/protegido.h"
#include "common/message_service.h"
#include "common/session.h"
#include "registry/linha_secao.h"
#include "registry/secoes.h"

using namespace Qt::StringLiterals;

namespace {
// Associations hold for every validity; both grids show the sections of the latest one.
TFormMembros::Definicao definicao()
{
    return {
        .nome_chave = u"lin"_s,
        .rotulo_chave = u"Linha:"_s,
        .largura_chave = 3,
        .so_digitos = false,  // line codes take any character, as cad_linhas stores them
        .nome_descricao = u"des_lin"_s,
        .consulta = u"con_ass_linha_secao"_s,
        .dica = u"Consulta Linhas"_s,
        .aviso_chave_invalida = {},  // an unknown line is told by aceita_chave()
        .aviso_sem_chave = {},       // no candidates are listed without a line
        .candidatos_so_com_chave = true,
        .titulo_disponiveis = u"Seções Disponíveis"_s,
        .titulo_agrupadas = u"Seções Associadas"_s,
        .colunas = {{u"S_COD"_s, u"COD"_s, 45}, {u"S_DES"_s, u"DESCRIÇÃO"_s, 220}},
        .coluna_codigo = u"S_COD"_s,
        .descricoes = linha_secao::descricoes_das_secoes,
        .tabela = u"BILASSOL"_s,
        .coluna_chave = u"AL_LIN"_s,
        .coluna_membro = u"AL_SEC"_s,
    };
}
}

Tass_linha_secao::Tass_linha_secao(QWidget* parent)
    : TFormMembros(u"ass_linha_secao"_s, u"Associação Linha x Seção"_s, definicao(), parent)
{
    resize(680, 460);
}

void Tass_linha_secao::ativado() { vigencia_ = secoes::ultima_vigencia(); }

QDate Tass_linha_secao::vigencia() const { return vigencia_; }

bool Tass_linha_secao::aceita_chave(const QString& codigo, QString& descricao)
{
    // Lines are per company, associations are not: the session company's name comes first.
    const auto achada = linha_secao::descricao_linha(codigo, Session::current().cod_empresa);
    if (!achada) {
        mostra_mensagem(u"Linha não encontrada"_s);
        return false;
    }
    descricao = *achada;
    return true;
}

Tcon_ass_linha_secao::Tcon_ass_linha_secao(QWidget* parent)
    : TFormConsulta(u"con_ass_linha_secao"_s, u"Consulta Associação Linha x Seção"_s, parent)
{
    define_colunas({
        {u"AL_LIN"_s, u"LINHA"_s, 50},
        {u"L_DES"_s, u"DESCRIÇÃO"_s, 230},
        {u"AL_SEC"_s, u"SEÇÃO"_s, 50},
        {u"S_DES"_s, u"DESCRIÇÃO "_s, 220},
    });
    define_campo_codigo(u"AL_LIN"_s);
    define_retornos({{u"A"_s, u"ass_linha_secao"_s, u"lin"_s}});
}

void Tcon_ass_linha_secao::showEvent(QShowEvent* event)
{
    protegido([&] { vigencia_ = secoes::ultima_vigencia(); });
    TFormConsulta::showEvent(event);
}

// The line names of the session company.
std::optional<db::Listagem> Tcon_ass_linha_secao::listagem_descrita() const
{
    return linha_secao::consulta_associacoes(Session::current().cod_empresa, vigencia_);
}
