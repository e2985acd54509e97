/*
 * Lists employees and ties the chosen code to a field of the form that opened the look-up. The
 * letter in the session's retorno_consulta plays two parts: it stands for the return target and,
 * when it is "I", narrows the list to drivers.
 */
#include "registry/u_con_funcionarios.h"
#include "common/session.h"
#include "registry/funcionarios.h"

using namespace Qt::StringLiterals;

Tcon_funcionarios::Tcon_funcionarios(QWidget* parent)
    : TFormConsulta(u"con_funcionarios"_s, u"Consulta Cadastro de Funcionários"_s, parent)
{
    define_colunas({{u"F_COD"_s, u"CÓDIGO"_s, 70},
                    {u"F_NOM"_s, u"NOME"_s, 240},
                    {u"F_APE"_s, u"APELIDO"_s, 120},
                    {u"F_DE"_s, u"FUNÇÃO"_s, 170}});
    define_campo_codigo(u"F_COD"_s);
    // "I" has to remain the letter of the timetable's mot field, because so_motoristas() tests for
    // it.
    define_retornos({{u"A"_s, u"cad_funcionarios"_s, u"cod"_s, u"cen"_s},
                     {u"B"_s, u"cad_agentes"_s, u"t1a"_s},
                     {u"C"_s, u"con_situacoes"_s, u"c2"_s},
                     {u"D"_s, u"con_tempo"_s, u"c2"_s},
                     {u"E"_s, u"rel_situacoes"_s, u"c2"_s},
                     {u"F"_s, u"rel_tempo"_s, u"c2"_s},
                     {u"G"_s, u"dig_mapas2"_s, u"mot"_s},
                     {u"H"_s, u"cad_parametros"_s, u"res"_s},
                     {u"I"_s, u"cad_horarios"_s, u"mot"_s},
                     {u"J"_s, u"rel_sequencia"_s, u"c2"_s}});
}

// The driver field of the timetable offers drivers only.
bool Tcon_funcionarios::so_motoristas() const { return Session::current().retorno_consulta == u"I"; }

// Employees of every company: no company filter.
std::optional<db::Listagem> Tcon_funcionarios::listagem_descrita() const
{
    // No value means no group filter. The explicit std::optional gives both branches a common
    // type, which a bare value and nullopt lack.
    return funcionarios::consulta(so_motoristas() ? std::optional(funcionarios::grupo_motoristas) : std::nullopt);
}
