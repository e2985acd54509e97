/*
 * Fills the holiday table and the payment types. Fixed holidays are plain dates and the moveable
 * ones are offsets from Easter Sunday, which is computed for each year. After the national
 * holidays are stored, the past timetable days are searched for one, and a municipal holiday is
 * added only if none is found.
 */
#include "demo/demo_calendario.h"
#include "demo/demo_horarios.h"
#include "common/db/insercao.h"
#include "common/db/query.h"

using namespace Qt::StringLiterals;

namespace demo {

QDate pascoa(int ano)
{
    // Anonymous Gregorian algorithm (Meeus/Jones/Butcher).
    const int a = ano % 19, b = ano / 100, c = ano % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // For 2024, h is 4, l is 5 and m is 0, so the sum is 123: 123 / 31 gives month 3 and 123 % 31
    // + 1 gives day 31, Easter on 31 March.
    const int mes = (h + l - 7 * m + 114) / 31, dia = ((h + l - 7 * m + 114) % 31) + 1;
    return QDate(ano, mes, dia);
}

void feriados_nacionais(int ano)
{
    // With Easter on 31 March 2024, the offsets give Carnival on 12 and 13 February, Good Friday
    // on 29 March and Corpus Christi on 30 May.
    const QDate p = pascoa(ano);
    const QList<std::pair<QDate, QString>> lista = {
        {QDate(ano, 1, 1), u"CONFRATERNIZAÇÃO UNIVERSAL"_s},
        {p.addDays(-48), u"CARNAVAL"_s},
        {p.addDays(-47), u"CARNAVAL"_s},
        {p.addDays(-2), u"SEXTA-FEIRA SANTA"_s},
        {QDate(ano, 4, 21), u"TIRADENTES"_s},
        {QDate(ano, 5, 1), u"DIA DO TRABALHO"_s},
        {p.addDays(60), u"CORPUS CHRISTI"_s},
        {QDate(ano, 9, 7), u"INDEPENDÊNCIA DO BRASIL"_s},
        {QDate(ano, 10, 12), u"NOSSA SENHORA APARECIDA"_s},
        {QDate(ano, 11, 2), u"FINADOS"_s},
        {QDate(ano, 11, 15), u"PROCLAMAÇÃO DA REPÚBLICA"_s},
        {QDate(ano, 11, 20), u"DIA DA CONSCIÊNCIA NEGRA"_s},
        {QDate(ano, 12, 25), u"NATAL"_s},
    };
    db::Insercao feriado(u"RECFERIA"_s);
    for (const auto& [data, nome] : lista) feriado.set(u"F_DA"_s, data).set(u"F_FE"_s, nome).insere();
}

namespace {
void tipos_de_pagamento()
{
    const QStringList tipos = {u"DINHEIRO"_s, u"CARTÃO DE CRÉDITO"_s, u"CARTÃO DE DÉBITO"_s, u"VALE TRANSPORTE"_s,
                               u"PIX"_s, u"REQUISIÇÃO"_s, u"CHEQUE"_s};
    // Codes come from the position in the list, "01" to "07", so a new type belongs at the end;
    // inserting one earlier would renumber those after it.
    db::Insercao tipo(u"BILTIPOP"_s);
    for (int i = 0; i < tipos.size(); ++i)
        tipo.set(u"T_COD"_s, u"%1"_s.arg(i + 1, 2, 10, QLatin1Char('0'))).set(u"T_DES"_s, tipos[i]).insere();
}
}

void preenche_feriados_e_tipos(const QDate& hoje)
{
    const QDate mes_passado = primeiro_dia_dos_horarios(hoje);
    // Starts from the year of the first timetable day, which in January can be the previous year.
    for (int ano = mes_passado.year(); ano <= hoje.year() + 1; ++ano) feriados_nacionais(ano);
    const auto feriado = [](const QDate& d) {
        return db::valor_unico(u"SELECT COUNT(*) FROM RECFERIA WHERE F_DA=?"_s, {d}).toInt() > 0;
    };
    bool algum = false;
    // Today is not searched: a holiday falling today does not count as one in the past days.
    for (QDate d = mes_passado; d < hoje && !algum; d = d.addDays(1)) algum = feriado(d);
    if (!algum) {
        // A weekday about two weeks ago.
        QDate d = hoje.addDays(-14);
        while (d.dayOfWeek() > Qt::Friday) d = d.addDays(-1);
        db::insere(u"RECFERIA"_s, {{u"F_DA"_s, d}, {u"F_FE"_s, QString::fromUtf8(feriado_municipal)}});
    }
    tipos_de_pagamento();
}

}  // namespace demo
