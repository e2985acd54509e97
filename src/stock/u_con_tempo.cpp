/*
 * Lists ticket books with the days counted from B_MOV to today. The filter of the base form is
 * joined by dias, and leaving that field lists again. The query and the DIAS column both take the
 * date from hoje(), so they count by the same clock.
 */
#include "stock/u_con_tempo.h"
#include "common/fields/tintedit.h"
#include <QSqlRecord>

using namespace Qt::StringLiterals;
using namespace situacao_taloes;

namespace {

// The days are counted to the workstation's date, the one clock of these look-ups.
QDate hoje() { return QDate::currentDate(); }
}  // namespace

Tcon_tempo::Tcon_tempo(QWidget* parent)
    : TFormSituacaoTaloes(u"con_tempo"_s, u"Consulta Tempo de Permanência de Talões"_s, u"C"_s, u"D"_s, parent)
{
    dias = new TIntEdit(this);
    dias->setObjectName(u"dias"_s);
    // Two characters keep the number typed at 99 or less.
    dias->setMaxLength(2);
    dias->setFixedWidth(40);
    adiciona_filtro(u"Nº dias de Permanência a partir de:"_s, {dias});
    connect(dias, &TCampo::saida, this, &Tcon_tempo::relista);

    define_colunas({{u"B_FUN"_s, u"CÓDIGO"_s, 70},
                    {u"NOME"_s, u"NOME"_s, 220},
                    {u"B_INI"_s, u"INICIANTE"_s, 80, alinhado_a_direita},
                    {u"B_FIN"_s, u"ENCERRANTE"_s, 95, alinhado_a_direita},
                    {u"B_QTD"_s, u"QUANT"_s, 55, alinhado_a_direita},
                    {u"B_PAS"_s, u"VENDIDO"_s, 70, alinhado_ao_centro,
                     [](const QSqlRecord& r) {
                         // The sold count is not a field of its own: it is derived from B_PAS
                         // together with B_QTD, so the query must bring both.
                         return texto_contagem(
                             figuras(r.value(u"B_PAS"_s).toString(), r.value(u"B_QTD"_s).toInt()).vendidos);
                     }},
                    {u"B_MOV"_s, u"DESDE"_s, 80},
                    {u"B_MOV"_s, u"DIAS"_s, 50, alinhado_a_direita,
                     [](const QSqlRecord& r) { return texto_dias(r.value(u"B_MOV"_s).toDateTime(), hoje()); },
                     {}, true}});
    define_campo_codigo(u"B_FUN"_s);
    resize(780, 480);
}

std::optional<db::Listagem> Tcon_tempo::listagem_descrita() const
{
    const auto f = filtro();
    if (!f) return std::nullopt;
    // The date is read at each listing, so a form left open past midnight counts to the new day
    // when it lists again.
    return permanencia(*f, dias->Value(), hoje());
}
