/*
 * Lists the lines of the session's company by code, prefix and description. The return table ties
 * each letter to the form and field that receive the line code.
 */
#include "registry/u_con_linhas.h"
#include "common/session.h"
#include "registry/linha.h"

using namespace Qt::StringLiterals;

Tcon_linhas::Tcon_linhas(QWidget* parent) : TFormConsulta(u"con_linhas"_s, u"Consulta Cadastro de Linhas"_s, parent)
{
    define_colunas({{u"L_COD"_s, u"CÓDIGO"_s, 70},
                    {u"L_PRE"_s, u"PREFIXO"_s, 80},
                    {u"L_DES"_s, u"DESCRIÇÃO"_s, 320}});
    define_campo_codigo(u"L_COD"_s);
    // The letters belong to this look-up alone; "B" means another target in other look-ups.
    define_retornos({{u"A"_s, u"cad_linhas"_s, u"codi"_s},
                     {u"B"_s, u"dig_mapas2"_s, u"lin"_s},
                     {u"C"_s, u"cad_horarios"_s, u"lin"_s},
                     {u"D"_s, u"con_horarios"_s, u"lin"_s}});
}

// The lines of the session's company.
std::optional<db::Listagem> Tcon_linhas::listagem_descrita() const { return linhas::consulta(Session::current().cod_empresa); }
