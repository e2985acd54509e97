/*
 * Fills two sets of demo rows from small tables written inside the function: requests for forms,
 * some sent and some still waiting, and ranges of agency tickets. Every date is counted back from
 * `hoje`, so the rows stay recent whenever the demo is built. Each row goes through the stock
 * module's own `inclui` function, in table order, and no transaction is opened here.
 */
#include "demo/demo_requerimentos.h"
#include "stock/requerimentos.h"
#include "stock/talao_agencia.h"

using namespace Qt::StringLiterals;

namespace demo {

namespace {

struct Pedido {
    const char* empresa;
    int dias_atras;
    const char* solicitante;
    int quantidade;
    // When sent, it is smaller than `dias_atras`, so that the sending follows the request: the
    // first row asks 20 days back and sends 18 days back.
    int enviado_dias_atras;  // < 0: not sent yet
    const char* responsavel;
    int iniciante;
    int encerrante;
};

struct Faixa {
    const char* empresa;
    const char* bilheteria;
    int dias_atras;
    int iniciante;
    int encerrante;
};

}  // namespace

void preenche_requerimentos(const QDate& hoje)
{
    // The ticket clerks ask; the staff of the company's office sends.
    const Pedido pedidos[] = {
        {"001", 20, "000105", 100, 18, "000108", 1, 100},
        {"001", 6, "000106", 50, 5, "000108", 101, 150},
        {"001", 1, "000105", 200, -1, "", 0, 0},
        {"002", 12, "000204", 100, 10, "000202", 1, 100},
        {"002", 2, "000205", 50, -1, "", 0, 0},
    };
    for (const Pedido& p : pedidos) {
        // A request not sent yet gets a null date, and its table row has an empty `responsavel`
        // and a 0 to 0 range to match.
        const QDate envio = p.enviado_dias_atras < 0 ? QDate() : hoje.addDays(-p.enviado_dias_atras);
        requerimentos::inclui(QString::fromLatin1(p.empresa),
                              {hoje.addDays(-p.dias_atras), QString::fromLatin1(p.solicitante), p.quantidade, envio,
                               QString::fromLatin1(p.responsavel), p.iniciante, p.encerrante,
                               requerimentos::total_enviado(p.iniciante, p.encerrante)});
    }

    // Whole books of each company's series: 50 tickets in "01" (001), 100 in "02" (002).
    const Faixa faixas[] = {
        {"001", "000001", 15, 1001, 1050}, {"001", "000001", 8, 1051, 1100}, {"001", "000002", 7, 2001, 2050},
        {"001", "000003", 3, 3001, 3050},  {"002", "000001", 9, 1, 100},     {"002", "000003", 4, 101, 200},
    };
    for (const Faixa& f : faixas)
        talao_agencia::inclui(QString::fromLatin1(f.empresa),
                              {0, QString::fromLatin1(f.bilheteria), hoje.addDays(-f.dias_atras), f.iniciante, f.encerrante});
}

}  // namespace demo
