/*
 * Fills a look-up grid from entradas::consulta for the current company. When a row is chosen,
 * devolve_linha reads the cells back as text and passes them to mostra_entrada of the form that
 * opened the look-up.
 */
#include "stock/u_con_entradas.h"
#include "common/session.h"
#include "stock/entradas.h"
#include "stock/u_dig_entradas.h"

using namespace Qt::StringLiterals;

Tcon_entradas::Tcon_entradas(QWidget* parent)
    : TFormConsulta(u"con_entradas"_s, u"Consulta Entradas de Talões de Passagem"_s, parent)
{
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    define_colunas({{u"B_DOC"_s, u"AIDF"_s, 110},
                    {u"B_SER"_s, u"SÉRIE"_s, 50},
                    {u"B_DAT"_s, u"DATA"_s, 90},
                    {u"MI"_s, u"DE"_s, 90, direita},
                    {u"MA"_s, u"ATÉ"_s, 90, direita},
                    {u"QT"_s, u"TALÕES"_s, 70, direita}});
    define_campo_codigo(u"B_DOC"_s);
    define_retornos({{u"A"_s, u"dig_entradas"_s, {}}});
}

std::optional<db::Listagem> Tcon_entradas::listagem_descrita() const { return entradas::consulta(empresa_atual()); }

bool Tcon_entradas::devolve_linha(const Retorno&, QWidget* opener)
{
    // The cast gives null for a null opener or a form of another class, and false then tells the
    // caller that nothing was delivered.
    auto* entrada = qobject_cast<Tdig_entradas*>(opener);
    if (!entrada) return false;
    // A number cell that is empty or not numeric becomes 0 through toInt.
    entrada->mostra_entrada(texto_selecionado(u"B_DAT"_s), texto_selecionado(u"B_DOC"_s), texto_selecionado(u"B_SER"_s),
                            texto_selecionado(u"MI"_s).toInt(), texto_selecionado(u"MA"_s).toInt());
    return true;
}
