/*
 * Puts four books from an older print run into BILBILHE, then applies seven ticket movements to
 * them through baixa_bilhetes::grava, the same routine the write-off form uses. The books have to
 * be stored first, since each movement names its book by series and first number. Both steps read
 * the book size from BILTALAO. A refused movement is thrown as an exception, which keeps the
 * caller from reaching its commit.
 */
#include "demo/demo_baixas.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "stock/baixa_bilhetes.h"
#include "stock/movimento_bilhetes.h"
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace demo {

namespace {

// A book of an earlier print run, numbered below the on-board books the demo hands out.
struct TalaoDoLoteAnterior {
    const char* empresa;
    const char* serie;
    const char* documento;
    int primeiro;
};

// A movement of the write-off form.
struct MovimentoDemo {
    const char* empresa;
    const char* serie;
    // First number of the book, equal to its B_INI, not a sequence number; `de` and `ate` are the
    // inclusive range of tickets moved inside it.
    int talao;
    int de;
    int ate;
    char16_t situacao;
    int dias_atras;
    int hora;
    int minuto;
};

int por_talao_da_serie(const QString& serie)
{
    return db::valor_unico(u"SELECT T_QTD FROM BILTALAO WHERE T_COD=?"_s, {serie}).toInt();
}

}  // namespace

void preenche_baixas(const QDate& hoje)
{
    const TalaoDoLoteAnterior taloes[] = {
        {"001", "01", "1399", 249851},
        {"001", "01", "1399", 249901},
        {"001", "01", "1399", 249951},
        {"002", "02", "2399", 79901},
    };
    // Ninety days back puts the entry into stock before the oldest movement, which is 40 days
    // back.
    const QDate entrada = hoje.addDays(-90);
    db::Insercao talao(u"BILBILHE"_s);
    for (const TalaoDoLoteAnterior& t : taloes) {
        const QString serie = QString::fromLatin1(t.serie);
        const int q = por_talao_da_serie(serie);
        talao.set(u"B_EMP"_s, QString::fromLatin1(t.empresa)).set(u"B_SER"_s, serie);
        talao.set(u"B_DOC"_s, u"%1/%2"_s.arg(QString::fromLatin1(t.documento)).arg(entrada.year() % 100, 2, 10, QChar(u'0')));
        // The last number is inclusive, hence the -1: with 50 tickets to a book, 249851 ends at
        // 249900 and the next book starts at 249901. Another T_QTD would make these fixed first
        // numbers overlap or leave gaps.
        talao.set(u"B_INI"_s, t.primeiro).set(u"B_FIN"_s, t.primeiro + q - 1).set(u"B_QTD"_s, q);
        talao.set(u"B_DAT"_s, entrada).set(u"B_SIT"_s, u"E"_s).set(u"B_PAS"_s, bilhetes::pas_inicial(q));
        talao.insere();
    }

    // Damaged tickets written off, misprints cancelled, a lost book suspended while it is sought.
    const MovimentoDemo movimentos[] = {
        {"001", "01", 249851, 249851, 249853, u'B', 40, 9, 12},
        {"001", "01", 249851, 249860, 249860, u'C', 40, 9, 15},
        {"001", "01", 249851, 249870, 249879, u'S', 25, 14, 40},
        {"001", "01", 249901, 249901, 249950, u'S', 12, 10, 5},
        {"001", "01", 249951, 249975, 249976, u'C', 6, 16, 30},
        {"002", "02", 79901, 79901, 79905, u'B', 18, 11, 20},
        {"002", "02", 79901, 79950, 79950, u'C', 3, 8, 45},
    };
    // Within a book the movements run from oldest to newest, so each one is applied to the state
    // the earlier ones left.
    for (const MovimentoDemo& m : movimentos) {
        const QString serie = QString::fromLatin1(m.serie);
        const baixa_bilhetes::Movimento movimento{QString::fromLatin1(m.empresa), hoje.addDays(-m.dias_atras),
                                                  QTime(m.hora, m.minuto), serie, por_talao_da_serie(serie),
                                                  m.talao, m.de, m.ate, QChar(m.situacao)};
        const baixa_bilhetes::Gravacao g = baixa_bilhetes::grava(movimento);
        if (!g.ok()) throw std::runtime_error(baixa_bilhetes::mensagem_de_recusa(movimento, g).toStdString());
    }
}

}  // namespace demo
