/*
 * Describes a look-up of five columns over taloes::consulta, which takes no filter, with T_COD as
 * the code field and one return, keyed A, that names cad_taloes and tal.
 */
#include "stock/u_con_taloes.h"
#include "stock/taloes.h"

using namespace Qt::StringLiterals;

Tcon_taloes::Tcon_taloes(QWidget* parent)
    : TFormConsulta(u"con_taloes"_s, u"Consulta Cadastro Talões de Passagem"_s, parent)
{
    define_colunas({{u"T_COD"_s, u"CÓDIGO"_s, 60},
                    {u"T_DES"_s, u"DESCRIÇÃO"_s, 180},
                    {u"T_AGL"_s, u"AG.LINHA"_s, 70},
                    {u"T_AGS"_s, u"AG.SECAO"_s, 70},
                    {u"T_QTD"_s, u"QTD/TALÃO"_s, 80, Qt::AlignRight | Qt::AlignVCenter}});
    define_campo_codigo(u"T_COD"_s);
    define_retornos({{u"A"_s, u"cad_taloes"_s, u"tal"_s}});
}

std::optional<db::Listagem> Tcon_taloes::listagem_descrita() const { return taloes::consulta(); }
