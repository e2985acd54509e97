/*
 * Lists the active vehicles of the session's company and ties the code to the car field of
 * dig_mapas2 under "A" or of cad_horarios under "B".
 */
#include "registry/u_con_carro.h"
#include "common/session.h"
#include "registry/funcionarios.h"

using namespace Qt::StringLiterals;

Tcon_carro::Tcon_carro(QWidget* parent) : TFormConsulta(u"con_carro"_s, u"Consulta Cadastro de Veículos"_s, parent)
{
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    define_colunas({{u"C_COD"_s, u"Nº ORDEM"_s, 80},
                    {u"C_PLA"_s, u"PLACA"_s, 90},
                    {u"C_CNU"_s, u"CHASSI"_s, 180},
                    {u"C_CFA"_s, u"ANO FABR"_s, 80, direita},
                    {u"C_CMO"_s, u"ANO MODEL"_s, 80, direita}});
    define_campo_codigo(u"C_COD"_s);
    define_retornos({{u"A"_s, u"dig_mapas2"_s, u"car"_s}, {u"B"_s, u"cad_horarios"_s, u"car"_s}});
}

// The vehicles in service of the session's company.
std::optional<db::Listagem> Tcon_carro::listagem_descrita() const
{
    // The company is read from the session for each listing, not kept from the construction of the
    // form.
    return funcionarios::consulta_veiculos(Session::current().cod_empresa, funcionarios::veiculo_ativo);
}
