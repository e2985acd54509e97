#include "demo/demo_sequencia.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "stock/movimento_bilhetes.h"

using namespace Qt::StringLiterals;

namespace demo {

void preenche_sequencia(const QDate& hoje)
{
    const QString serie = u"01"_s;
    const int q = db::valor_unico(u"SELECT T_QTD FROM BILTALAO WHERE T_COD=?"_s, {serie}).toInt();
    // Used from the first ticket on (in order), and used with tickets skipped. Cancelled: sold
    // tickets come from the trip maps alone.
    const QList<QList<bilhetes::Trecho>> usos{
        {{1, 18}},
        {{1, 3}, {6, 12}},
        {{1, 25}, {30, 30}},
        {{2, 9}},
    };
    // Numbered just below the earlier lot the write-off demo uses.
    const int primeiro_do_lote = 249851 - int(usos.size()) * q;
    const QDate entrada = hoje.addDays(-120);
    // Handed to the driver from stock under one receipt.
    const QDateTime entrega(hoje.addDays(-40), QTime(8, 30));
    // A receipt of the earlier run's own numbering, clear of those the month's trip maps issue.
    constexpr int recibo = 90001;
    db::Insercao talao(u"BILBILHE"_s);
    db::Insercao transferencia(u"BILTRANS"_s);
    for (qsizetype i = 0; i < usos.size(); ++i) {
        const int primeiro = primeiro_do_lote + int(i) * q;
        QString pas = bilhetes::pas_inicial(q);
        for (const bilhetes::Trecho& t : usos[i])
            pas = bilhetes::marca(pas, primeiro, primeiro + t.de - 1, primeiro + t.ate - 1, bilhetes::situacao::cancelado);
        talao.set(u"B_EMP"_s, u"001"_s).set(u"B_SER"_s, serie).set(u"B_DOC"_s, u"1398/%1"_s.arg(entrada.year() % 100, 2, 10, QChar(u'0')));
        talao.set(u"B_INI"_s, primeiro).set(u"B_FIN"_s, primeiro + q - 1).set(u"B_QTD"_s, q);
        talao.set(u"B_DAT"_s, entrada).set(u"B_SIT"_s, u"F"_s).set(u"B_FUN"_s, u"000101"_s);
        talao.set(u"B_MOV"_s, entrega);
        talao.set(u"B_PAS"_s, pas);
        talao.insere();
        transferencia.set(u"T_EMP"_s, u"001"_s).set(u"T_SER"_s, serie).set(u"T_DAT"_s, entrega);
        transferencia.set(u"T_INI"_s, primeiro).set(u"T_FIN"_s, primeiro + q - 1).set(u"T_QTD"_s, q);
        transferencia.set(u"T_SIT"_s, u"F"_s).set(u"T_FUN"_s, u"000101"_s).set(u"T_DOC"_s, recibo);
        transferencia.insere();
    }
    db::Insercao origem(u"BILTRANS_ORIGEM"_s);
    origem.set(u"O_EMP"_s, u"001"_s).set(u"O_SER"_s, serie).set(u"O_DOC"_s, recibo).set(u"O_SIT"_s, u"E"_s);
    origem.set(u"O_FUN"_s, u"      "_s).set(u"O_RET_INI"_s, 0).set(u"O_RET_FIN"_s, 0);
    origem.insere();
}

}  // namespace demo
