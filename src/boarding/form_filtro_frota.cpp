/*
 * Builds the date, vehicle and driver range rows on a form's grid and reads them back as plain
 * values. The constructor creates the fields through the LinhasDeCampos it receives, and the
 * accessors read those fields at the moment of the call, so nothing typed is stored here. A
 * missing value comes out as a null date or an empty text, which the report filters take as no
 * limit.
 */
#include "boarding/form_filtro_frota.h"
#include "boarding/embarque.h"
#include "common/fields/tdataedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/linhas_de_campos.h"

using namespace Qt::StringLiterals;

namespace {

CampoCodigo* campo_de_frota(LinhasDeCampos& f, const QString& nome, const QString& rotulo, int largura,
                            const QString& consulta, const QString& coisas)
{
    // No look-up function or message is given, unlike the boarding form's code fields: a range
    // limit need not be an existing code.
    return f.codigo({.nome = nome,
                     .largura = largura,
                     .consulta = consulta,
                     .coisas = coisas,
                     .letra = QString(),
                     .nome_botao = u"btn"_s + nome},
                    {.rotulo = rotulo, .numa_celula = true});
}

QString texto_do_filtro(const TDataEdit* d)
{
    // Returns the text only when it forms a valid date, so a half-typed date is left out of the
    // title just as it is left out of the filter.
    return d->data().isValid() ? d->text() : QString();
}
QString texto_do_filtro(const CampoCodigo* c)
{
    return c->campo()->text().trimmed();
}

}  // namespace

// Members are initialised in the order the struct declares them, not the order written here. Keep
// both the same, as each initialiser also adds its row to the form.
FiltroDeFrota::FiltroDeFrota(LinhasDeCampos& f)
    : dteData1(f.campo<TDataEdit>({.nome = u"dteData1"_s,
                                   .rotulo = u"Data Inicial:"_s,
                                   .tag = 1,
                                   .largura_fixa = 100,
                                   .alinhamento = Qt::AlignLeft})),
      dteData2(f.campo<TDataEdit>({.nome = u"dteData2"_s,
                                   .rotulo = u"Data Final:"_s,
                                   .tag = 1,
                                   .largura_fixa = 100,
                                   .alinhamento = Qt::AlignLeft})),
      txtVeiculo1(campo_de_frota(f, u"txtVeiculo1"_s, u"Veículo Inicial:"_s, embarque::largura_carro, u"con_carro"_s,
                                 u"Veículos"_s)),
      txtVeiculo2(campo_de_frota(f, u"txtVeiculo2"_s, u"Veículo Final:"_s, embarque::largura_carro, u"con_carro"_s,
                                 u"Veículos"_s)),
      txtMotorista1(campo_de_frota(f, u"txtMotorista1"_s, u"Motorista Inicial:"_s, embarque::largura_motorista,
                                   u"con_funcionarios"_s, u"Funcionários"_s)),
      txtMotorista2(campo_de_frota(f, u"txtMotorista2"_s, u"Motorista Final:"_s, embarque::largura_motorista,
                                   u"con_funcionarios"_s, u"Funcionários"_s))
{
}

QDate FiltroDeFrota::data1() const
{
    // An invalid date means no lower limit to the filters.
    return dteData1->data();
}
QDate FiltroDeFrota::data2() const
{
    return dteData2->data();
}
QString FiltroDeFrota::texto_data1() const
{
    return texto_do_filtro(dteData1);
}
QString FiltroDeFrota::texto_data2() const
{
    return texto_do_filtro(dteData2);
}
QString FiltroDeFrota::veiculo1() const
{
    // Trimmed, so a field holding only blanks sets no limit.
    return texto_do_filtro(txtVeiculo1);
}
QString FiltroDeFrota::veiculo2() const
{
    return texto_do_filtro(txtVeiculo2);
}
QString FiltroDeFrota::motorista1() const
{
    return texto_do_filtro(txtMotorista1);
}
QString FiltroDeFrota::motorista2() const
{
    return texto_do_filtro(txtMotorista2);
}
