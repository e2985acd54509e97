/*
 * Turns one Agrupador record into the settings of a registry form and into the look-up of the same
 * kind of group. Both take the membership table and its two columns from that record, so the
 * look-up lists the rows the registry writes. The kinds differ only in strings; no branch here
 * tests which kind it is.
 */
#include "registry/form_agrupador.h"
#include "registry/membros.h"

using namespace Qt::StringLiterals;

namespace {
// Positional: group column before member column. All three are strings, so a swap would still
// compile.
membros::Tabela tabela(const Agrupador& a) { return {a.tabela, a.coluna_grupo, a.coluna_membro}; }
membros::Descricoes descricoes(const Agrupador& a) { return {a.tabela_membros, a.coluna_codigo, a.vigencia}; }
}

TFormMembros::Definicao definicao_agrupador(const Agrupador& a)
{
    TFormMembros::Definicao d;
    d.nome_chave = u"agr"_s;
    d.rotulo_chave = u"Código do Agrupador:"_s;
    d.largura_chave = 2;
    d.consulta = a.consulta;
    d.dica = u"Consulta Agrupadores de "_s + a.coisas;
    d.aviso_chave_invalida = u"Atenção !  Código do Agrupador inválido"_s;
    d.aviso_sem_chave = u"Atenção !  Informe o Código do Agrupador"_s;
    d.titulo_disponiveis = a.coisas + u" Disponíveis"_s;
    d.titulo_agrupadas = a.coisas + u" Agrupadas"_s;
    d.colunas = {{a.coluna_codigo, a.titulo_codigo, 60}, {a.coluna_descricao, u"DESCRIÇÃO"_s, 300}};
    d.coluna_codigo = a.coluna_codigo;
    d.descricoes = descricoes(a);
    d.tabela = a.tabela;
    d.coluna_chave = a.coluna_grupo;
    d.coluna_membro = a.coluna_membro;
    return d;
}

TConsultaAgrupador::TConsultaAgrupador(const Agrupador& a, QWidget* parent)
    : TFormConsulta(a.consulta, u"Consulta Agrupadores de "_s + a.coisas, parent),
      listagem_(membros::consulta(tabela(a), descricoes(a), a.coluna_descricao)
                    .ordem(u"AGRUPADOR"_s, {a.coluna_grupo})
                    .ordem(a.titulo_membro, {a.coluna_membro}))
{
    define_colunas({{a.coluna_grupo, u"AGRUPADOR"_s, 90},
                    {a.coluna_membro, a.titulo_membro, 70},
                    {a.coluna_descricao, u"DESCRIÇÃO"_s, 320}});
    define_campo_codigo(a.coluna_grupo);
    // The field "agr" is the key's object name set in definicao_agrupador; the two must stay
    // equal.
    define_retornos({{u"A"_s, a.cadastro, u"agr"_s}, {u"B"_s, u"cad_taloes"_s, a.campo_taloes}});
}

