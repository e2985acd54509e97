/*
 * Asks for the period and ranges of the GPS frequency report and feeds its layout. prepara decides
 * whether the report can be offered, cria_layout makes the empty layout and preenche loads it with
 * the rows.
 */
#include "boarding/u_rec_FrequenciaGPS.h"
#include "boarding/frequencia_gps.h"
#include "boarding/u_qr_FrequenciaGPS.h"
#include "common/forms/protegido.h"
#include "common/message_service.h"
#include "common/session.h"

using namespace Qt::StringLiterals;

Trec_FrequenciaGPS::Trec_FrequenciaGPS(QWidget* dono)
    : TRecParametros(u"rec_FrequenciaGPS"_s, u"Relatório Frequência (GPS)"_s, dono), filtro_(linhas_do_filtro())
{
}

bool Trec_FrequenciaGPS::prepara()
{
    bool existe = false;
    // A check that failed stops here; a check that ran and found no table goes on to its own
    // message.
    if (!protegido([&] { existe = frequencia_gps::tabela_existe(); })) return false;
    if (!existe) mostra_erro(frequencia_gps::mensagem_tabela_ausente());
    return existe;
}

std::unique_ptr<TLayoutRelatorio> Trec_FrequenciaGPS::cria_layout()
{
    return std::make_unique<Tqr_FrequenciaGPS>();
}

void Trec_FrequenciaGPS::preenche(TLayoutRelatorio& layout)
{
    const frequencia_gps::Filtro filtro{
        Session::current().cod_empresa, filtro_.data1(),     filtro_.data2(), filtro_.veiculo1(), filtro_.veiculo2(),
        filtro_.motorista1(),           filtro_.motorista2()};
    // The cast is unchecked, so the layout must be the one made by cria_layout.
    static_cast<Tqr_FrequenciaGPS&>(layout).carrega(filtro_.texto_data1(), filtro_.texto_data2(),
                                                    frequencia_gps::registros(filtro));
}
