// The sales-movement file: one line judged field by field, and whole files (one per case under
// tests/fixtures/vendas) counted, listed and logged.
#include "trips/importacao_vendas.h"
#include "trips/movimento_vendas.h"
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using vendas::Situacao;

namespace {

// The sale date passed to le_registro throughout. It equals the default data_venda below, so an
// unchanged Campos is accepted, while a valid sale date of another day gives OutraData. Day 5 and
// month 3 differ, so swapping the two would show.
const QDate competencia(2025, 3, 5);

// The fields of one line as the sales system writes them; each test changes the ones it needs.
struct Campos {
    // Blanks on either side of the digits are allowed: this fills the four positions as "  12" and
    // reads as 12.
    QString servico = u"  12"_s;
    QString data_viagem = u"05032025"_s;
    QString hora = u"1430"_s;
    QString data_venda = u"05032025"_s;
    QString cancelada = u" "_s;
    // These hold only the significant characters; linha_de_venda pads them on the left to the
    // field's width, and those blanks reappear in the expected rejection texts.
    QString tarifa = u"45.90"_s, taxa = u"4.50"_s, seguro = u"1.20"_s, pedagio = u"0.00"_s, outros = u"0.00"_s;
    QString linha = u"001"_s;
    QString bilhete = u"123456"_s;
    QString agencia = u"1001"_s;
};

// inicio counts from 1 and replace() from 0, hence the minus one below. Characters are
// overwritten, not inserted, so the line keeps its length and the later positions stay put.
void poe(QString& linha, int inicio, int largura, const QString& texto, bool a_direita = false)
{
    const QString t = a_direita ? texto.rightJustified(largura) : texto.leftJustified(largura);
    // Justifying pads but does not cut, so a text longer than largura fails here, before it could
    // lengthen the line and shift every field after it. A failed QCOMPARE does a bare return,
    // which is why this helper returns void.
    QCOMPARE(t.size(), largura);
    linha.replace(inicio - 1, largura, t);
}

// Starts from 262 blanks, the end of the last field (258 + 5 - 1), and overlays each field at its
// position. Gaps such as 37 and 78 stay blank. The literals written here instead of being taken
// from Campos are the same on every line, so no test depends on changing them.
QString linha_de_venda(const Campos& c)
{
    QString l(262, u' ');
    poe(l, 1, 4, c.servico);
    poe(l, 5, 20, u"00010001"_s);
    poe(l, 25, 8, c.data_viagem);
    poe(l, 33, 4, c.hora);
    poe(l, 38, 15, u"BELO HORIZONTE"_s);
    poe(l, 65, 8, c.data_venda);
    poe(l, 73, 4, u"0912"_s);
    poe(l, 77, 1, c.cancelada);
    // Right-justified in 14 positions: "45,90" becomes nine blanks and five characters, exactly
    // what a rejection shows between its brackets.
    poe(l, 79, 14, c.tarifa, true);
    poe(l, 93, 12, c.taxa, true);
    poe(l, 105, 12, c.seguro, true);
    poe(l, 117, 12, c.pedagio, true);
    poe(l, 129, 12, c.outros, true);
    poe(l, 166, 2, u"01"_s);
    poe(l, 230, 3, c.linha);
    poe(l, 244, 9, c.bilhete, true);
    poe(l, 258, 5, c.agencia, true);
    return l;
}

QString fixture(const char* nome)
{
    // An empty result means the file was not found. qFatal ends the run at once, because QVERIFY's
    // bare return would not compile in a function that returns a QString.
    const QString caminho = QFINDTESTDATA(u"../fixtures/vendas/"_s + QString::fromLatin1(nome));
    if (caminho.isEmpty()) qFatal("fixture %s não encontrada", nome);
    return caminho;
}

}  // namespace

// Makes Campos a metatype so that the "campos" column can store it and QFETCH can read it back.
// The macro has to stand at global scope, hence its place after the anonymous namespace.
Q_DECLARE_METATYPE(Campos)

class TstMovimentoVendas : public QObject {
    Q_OBJECT

private slots:
    void venda_aceita_com_cada_campo()
    {
        Campos c;
        c.tarifa = u"00000000045.90"_s;  // 14 characters, zero-filled
        // Right-justified in 117-128, this puts "1" at 122 and "." at 124. Positions 124-131 then
        // hold ".3456" and three of the blanks that pad outros, which is where the expected carro
        // comes from. Changing this value or the length of outros changes carro too.
        c.pedagio = u"12.3456"_s;
        c.outros = u"0.00005"_s;         // beyond four decimals: rounded half away from zero
        c.linha = u"007"_s;
        c.bilhete = u"000123456"_s;
        c.agencia = u"02104"_s;
        const vendas::Registro r = vendas::le_registro(linha_de_venda(c), competencia);
        QCOMPARE(r.situacao, Situacao::Aceita);
        QVERIFY(r.motivo.isEmpty());
        const vendas::Venda& v = r.venda;
        QCOMPARE(v.servico, 12);
        QCOMPARE(v.data_viagem, competencia);
        QCOMPARE(v.hora, u"14:30"_s);
        // linha stays text and keeps its zeros, whereas bilhete and agencia become numbers and
        // lose theirs: "02104" gives 2104.
        QCOMPARE(v.linha, u"007"_s);
        QCOMPARE(v.bilhete, 123456);
        QCOMPARE(v.agencia, 2104);
        // One unit is a ten-thousandth, so 45.90 is 459000 units.
        QCOMPARE(v.tarifa.units(), 459000);
        QCOMPARE(v.taxa.units(), 45000);
        QCOMPARE(v.seguro.units(), 12000);
        QCOMPARE(v.pedagio.units(), 123456);
        // 0.00005 is half a unit, which rounds up to 1; truncation would give 0.
        QCOMPARE(v.outros.units(), 1);
        // The vehicle's positions 124-131 lie over the toll's end and the start of "other amounts".
        QCOMPARE(v.carro, u".3456"_s);
        // Two decimals are applied only when the row is written: 123456 units print as 12.35, and
        // the single unit of outros prints as 0.00.
        QCOMPARE(vendas::linha_do_movimento(v), u"05/03/2025  14:30  007  2104    45.90    4.50    1.20   12.35    0.00"_s);
    }

    void linha_do_movimento_alinha_as_colunas()
    {
        vendas::Venda v;
        v.data_viagem = QDate(2025, 2, 28);
        v.hora = u"23:30"_s;
        v.linha = u"011"_s;
        // The agency is left-justified in five columns, so "7" is followed by four blanks and then
        // the two that separate the columns.
        v.agencia = 7;
        // Prints as 99,999,999,999.99. The amounts after it move to the right but keep their own
        // widths.
        v.tarifa = Money::fromUnits(999999999999900);  // wider than its six: never cut
        v.taxa = Money::fromUnits(50);                 // 0.005 rounds up to 0.01
        v.seguro = Money::fromUnits(49);               // 0.0049 rounds down
        QCOMPARE(vendas::linha_do_movimento(v),
                 u"28/02/2025  23:30  011  7      99,999,999,999.99    0.01    0.00    0.00    0.00"_s);
        const QString cabecalho = vendas::cabecalho_do_movimento();
        // Each amount's title ends where its figures end.
        vendas::Venda zerada;
        // The amounts are left at zero so that each ends in "0", and the five-digit agency fills
        // its column; the loop below relies on that final "0".
        zerada.data_viagem = competencia;
        zerada.hora = u"14:30"_s;
        zerada.linha = u"001"_s;
        zerada.agencia = 12345;
        const QString uma = vendas::linha_do_movimento(zerada);
        // The titles must be spelled as the heading spells them. A missing one fails as well:
        // indexOf gives -1, so TARIFA would read index 4 of the row, the "3" of 05/03/2025, not a
        // "0".
        for (const QString& titulo : {u"TARIFA"_s, u"TAXA"_s, u"SEGURO"_s, u"PEGADIO"_s, u"OUTROS"_s})
            QCOMPARE(uma.at(cabecalho.indexOf(titulo) + titulo.size() - 1), u'0');
        QVERIFY(cabecalho.endsWith(u"CARRO"_s));
    }

    // Each check in its turn: the first that fails decides, with the log text of a rejection.
    void checagens_data()
    {
        // The values streamed into each row must follow the order and types of these columns, and
        // the names must match the QFETCH calls in checagens().
        QTest::addColumn<Campos>("campos");
        QTest::addColumn<Situacao>("situacao");
        QTest::addColumn<QString>("motivo");
        // Every case starts from a line that would be accepted and changes only what muda touches,
        // so the outcome can be traced to that change. motivo is left out for cases that are not
        // rejections, which must carry an empty text.
        auto caso = [](const char* nome, auto muda, Situacao s, const QString& motivo = {}) {
            Campos c;
            muda(c);
            QTest::newRow(nome) << c << s << motivo;
        };
        using S = Situacao;
        // The text shown is the raw field with slashes put in after the second and fourth
        // characters, not a date formatted again; that is how an impossible day can still be
        // reported.
        caso("venda inexistente", [](Campos& c) { c.data_venda = u"31022025"_s; }, S::Rejeitada,
             u"Data da venda incoerente (31/02/2025)"_s);
        // An empty text is padded to eight blanks, so the slashes stand between blanks.
        caso("venda em branco", [](Campos& c) { c.data_venda = u""_s; }, S::Rejeitada,
             u"Data da venda incoerente (  /  /    )"_s);
        // The first character is the letter O, not a zero.
        caso("venda com letra", [](Campos& c) { c.data_venda = u"O5032025"_s; }, S::Rejeitada,
             u"Data da venda incoerente (O5/03/2025)"_s);
        // Another day's sale is skipped before anything else of it is judged.
        caso("outra data vence tudo", [](Campos& c) { c.data_venda = u"04032025"_s; c.hora = u"2575"_s; c.servico = u"X"_s; },
             S::OutraData);
        caso("viagem inexistente", [](Campos& c) { c.data_viagem = u"00002025"_s; }, S::Rejeitada,
             u"Data da Viagem incoerente (00/00/2025)"_s);
        // The digits are well formed, but QDate has no year 0, so the date is invalid.
        caso("viagem no ano zero", [](Campos& c) { c.data_viagem = u"01010000"_s; }, S::Rejeitada,
             u"Data da Viagem incoerente (01/01/0000)"_s);
        // Together with the next cases this fixes the limits: hours 00 to 23 and minutes 00 to 59,
        // with 2359 and 0000 accepted and 2400 and 1060 refused.
        caso("hora 2575", [](Campos& c) { c.hora = u"2575"_s; }, S::Rejeitada, u"Hora da Viagem incoerente (25:75)"_s);
        caso("hora 2400", [](Campos& c) { c.hora = u"2400"_s; }, S::Rejeitada, u"Hora da Viagem incoerente (24:00)"_s);
        caso("minuto 60", [](Campos& c) { c.hora = u"1060"_s; }, S::Rejeitada, u"Hora da Viagem incoerente (10:60)"_s);
        // All four characters must be digits; a one-digit hour filled out with a blank is not read
        // as 09:30.
        caso("hora com branco", [](Campos& c) { c.hora = u"9 30"_s; }, S::Rejeitada, u"Hora da Viagem incoerente (9 :30)"_s);
        caso("hora 2359", [](Campos& c) { c.hora = u"2359"_s; }, S::Aceita);
        caso("hora 0000", [](Campos& c) { c.hora = u"0000"_s; }, S::Aceita);
        // The time is judged before the cancellation flag, the service after it.
        caso("cancelada com hora errada", [](Campos& c) { c.cancelada = u"C"_s; c.hora = u"2575"_s; }, S::Rejeitada,
             u"Hora da Viagem incoerente (25:75)"_s);
        // The service and the fare are both wrong here, yet the line counts as cancelled with no
        // reason given: the flag is decided before either is judged.
        caso("cancelada", [](Campos& c) { c.cancelada = u"C"_s; c.servico = u"12A"_s; c.tarifa = u"X"_s; }, S::Cancelada);
        caso("c minúsculo não cancela", [](Campos& c) { c.cancelada = u"c"_s; }, S::Aceita);
        caso("serviço com letra", [](Campos& c) { c.servico = u"12A"_s; }, S::Rejeitada, u"Nº do serviço incoerente (12A )"_s);
        caso("serviço em branco", [](Campos& c) { c.servico = u""_s; }, S::Rejeitada, u"Nº do serviço incoerente (    )"_s);
        // Only digits make up a number, so a sign is refused even though a plain integer
        // conversion would take it.
        caso("serviço negativo", [](Campos& c) { c.servico = u"-12"_s; }, S::Rejeitada,
             u"Nº do serviço incoerente (-12 )"_s);
        caso("serviço com brancos em volta", [](Campos& c) { c.servico = u" 7 "_s; }, S::Aceita);
        // Amounts: digits with one "." only; never negative, never blank.
        caso("tarifa com vírgula", [](Campos& c) { c.tarifa = u"45,90"_s; }, S::Rejeitada,
             u"Valor da tarifa incoerente (         45,90)"_s);
        caso("taxa negativa", [](Campos& c) { c.taxa = u"-4.50"_s; }, S::Rejeitada, u"Valor da taxa incoerente (       -4.50)"_s);
        caso("seguro com letras", [](Campos& c) { c.seguro = u"ABC"_s; }, S::Rejeitada,
             u"Valor do seguro incoerente (         ABC)"_s);
        caso("pedágio em branco", [](Campos& c) { c.pedagio = u""_s; }, S::Rejeitada,
             u"Valor do pedágio incoerente (            )"_s);
        caso("outros com dois pontos", [](Campos& c) { c.outros = u"1.2.3"_s; }, S::Rejeitada,
             u"Valor de outros incoerente (       1.2.3)"_s);
        caso("ponto sozinho", [](Campos& c) { c.outros = u"."_s; }, S::Rejeitada, u"Valor de outros incoerente (           .)"_s);
        caso("branco no meio", [](Campos& c) { c.tarifa = u"1 000.00"_s; }, S::Rejeitada,
             u"Valor da tarifa incoerente (      1 000.00)"_s);
        // These are Arabic-Indic digits for 45. Unicode classes them as digits, so a check with
        // QChar::isDigit would let them through; only 0 to 9 may count.
        caso("dígitos de outra escrita", [](Campos& c) { c.tarifa = u"\u0664\u0665.90"_s; }, S::Rejeitada,
             u"Valor da tarifa incoerente (         \u0664\u0665.90)"_s);
        // A digit on one side of the point is enough, and the point itself is optional. The lone
        // "." above is refused because it has no digit at all.
        caso("decimais sem inteiro e sem decimais", [](Campos& c) { c.taxa = u".5"_s; c.seguro = u"7"_s; c.pedagio = u"3."_s; },
             S::Aceita);
        caso("bilhete com letra", [](Campos& c) { c.bilhete = u"12345X"_s; }, S::Rejeitada,
             u"Nº do bilhete incoerente (   12345X)"_s);
        caso("agência em branco", [](Campos& c) { c.agencia = u""_s; }, S::Rejeitada, u"Nº da agência incoerente (     )"_s);
        // What the file holds is shown, escaped: a control or format character never reaches the log raw.
        caso("serviço com escape de terminal", [](Campos& c) { c.servico = u"\x1b[2J"_s; }, S::Rejeitada,
             u"Nº do serviço incoerente (\\x1B[2J)"_s);
        // NUL is escaped as \x00 and the "3" after it is the field's own digit, so \x003 is two
        // characters of the file. The padding is counted before escaping: five characters in nine
        // positions leave four blanks.
        caso("bilhete com NUL e DEL", [](Campos& c) { c.bilhete = u"12"_s + QChar(0) + u"3\x7f"_s; }, S::Rejeitada,
             u"Nº do bilhete incoerente (    12\\x003\\x7F)"_s);
        caso("data com controle C1", [](Campos& c) { c.data_viagem = u"0503202\u0085"_s; }, S::Rejeitada,
             u"Data da Viagem incoerente (05/03/202\\x85)"_s);
        caso("agência com inversão de direção", [](Campos& c) { c.agencia = u"1\u202e001"_s; }, S::Rejeitada,
             u"Nº da agência incoerente (1\\u202E001)"_s);
    }

    void checagens()
    {
        QFETCH(Campos, campos);
        QFETCH(Situacao, situacao);
        QFETCH(QString, motivo);
        const vendas::Registro r = vendas::le_registro(linha_de_venda(campos), competencia);
        // The reason is compared first because a failed QCOMPARE ends the test, and the text tells
        // more about a wrong outcome than the enum value does.
        QCOMPARE(r.motivo, motivo);
        QCOMPARE(r.situacao, situacao);
    }

    // Short lines read as blanks where they end; a line break left on the line is no field's text.
    void linhas_curtas_e_quebras_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<Situacao>("situacao");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<int>("agencia");
        const QString inteira = linha_de_venda({});
        // The agency written left-justified, the line's trailing blanks dropped: "12" then the CR.
        QString agencia_curta = inteira;
        // Index 257 is position 258, where the agency starts.
        agencia_curta.replace(257, 5, u"12   "_s);
        while (agencia_curta.endsWith(u' ')) agencia_curta.chop(1);
        // The digits take positions 258 and 259, so the CR falls on 260, inside the agency's five.
        // It has to count as a blank for the field to read as 12.
        agencia_curta += u"\r"_s;
        QTest::newRow("vazia") << QString() << Situacao::Rejeitada << u"Data da venda incoerente (  /  /    )"_s << 0;
        QTest::newRow("só CR") << u"\r"_s << Situacao::Rejeitada << u"Data da venda incoerente (  /  /    )"_s << 0;
        // Position 72 is the last of the sale date. The trip date, time and service are present
        // and the missing cancellation flag reads as blank, so the fare is the first field to
        // fail, as 14 blanks.
        QTest::newRow("até a data da venda") << inteira.left(72) << Situacao::Rejeitada
                                             << u"Valor da tarifa incoerente (              )"_s << 0;
        // Position 140 ends the last amount, so the ticket number at 244 is the first blank field
        // to be refused; the blank linha at 230 causes no rejection before it.
        QTest::newRow("até os valores") << inteira.left(140) << Situacao::Rejeitada
                                        << u"Nº do bilhete incoerente (         )"_s << 0;
        QTest::newRow("inteira com CR LF") << inteira + u"\r\n"_s << Situacao::Aceita << QString() << 1001;
        QTest::newRow("CR dentro da agência") << agencia_curta << Situacao::Aceita << QString() << 12;
        // The extra digits follow the agency directly, so reading even one position too many would
        // change 1001.
        QTest::newRow("mais longa que os campos") << inteira + QString(5000, u'9') << Situacao::Aceita << QString() << 1001;
    }

    void linhas_curtas_e_quebras()
    {
        QFETCH(QString, linha);
        QFETCH(Situacao, situacao);
        QFETCH(QString, motivo);
        QFETCH(int, agencia);
        const vendas::Registro r = vendas::le_registro(linha, competencia);
        QCOMPARE(r.motivo, motivo);
        QCOMPARE(r.situacao, situacao);
        // Rejected rows expect 0, since each of them fails before the agency is read.
        QCOMPARE(r.venda.agencia, agencia);
    }

    // Whole files: the counters, the log numbered by line and the sorted list.
    void arquivos_data()
    {
        QTest::addColumn<QString>("arquivo");
        // The order must match the list built from Contadores in arquivos(). In each row here the
        // last four add up to the first, as a line falls into exactly one of them.
        QTest::addColumn<QList<int>>("contadores");  // read, accepted, rejected, cancelled, other dates
        QTest::addColumn<QStringList>("rejeitados");
        QTest::addColumn<QStringList>("movimento");
        // The tail shared by rows with the default seguro, pedagio and outros, each
        // right-justified in six columns after two blanks.
        const QString fim = u"    1.20    0.00    0.00"_s;
        QTest::newRow("outra data de venda")
            << fixture("tres_linhas.txt") << QList<int>{3, 2, 0, 0, 1} << QStringList()
            << QStringList{u"05/03/2025  07:15  003  2101    38.40    3.75"_s + fim,
                           u"05/03/2025  14:30  001  1001    45.90    4.50"_s + fim};
        // 1: cancelled; 2: cancelled but of another date; 3: cancelled with a bad time; 4: cancelled
        // with a bad service; 5: a small "c".
        QTest::newRow("canceladas")
            << fixture("canceladas.txt") << QList<int>{5, 1, 1, 2, 1}
            << QStringList{u"<Reg 3> Hora da Viagem incoerente (25:75)"_s}
            << QStringList{u"05/03/2025  14:30  001  1001    45.90    4.50"_s + fim};
        QTest::newRow("hora 2575")
            << fixture("hora_2575.txt") << QList<int>{4, 1, 3, 0, 0}
            << QStringList{u"<Reg 1> Hora da Viagem incoerente (25:75)"_s, u"<Reg 3> Hora da Viagem incoerente (24:00)"_s,
                           u"<Reg 4> Hora da Viagem incoerente (12: 5)"_s}
            << QStringList{u"05/03/2025  23:59  001  1001    45.90    4.50"_s + fim};
        QTest::newRow("valores incoerentes")
            << fixture("valores_incoerentes.txt") << QList<int>{5, 1, 4, 0, 0}
            << QStringList{u"<Reg 1> Valor da tarifa incoerente (         45,90)"_s,
                           u"<Reg 2> Valor da taxa incoerente (       -4.50)"_s,
                           u"<Reg 3> Valor do pedágio incoerente (            )"_s,
                           u"<Reg 4> Nº do bilhete incoerente (   12345X)"_s}
            << QStringList{u"05/03/2025  14:30  001  1001   99,999,999,999.99    0.50    7.00    3.00    0.12"_s};
        // CR LF endings; the second line's trailing blanks dropped after a left-justified agency;
        // the last line without an ending.
        QTest::newRow("CR LF")
            << fixture("crlf.txt") << QList<int>{3, 3, 0, 0, 0} << QStringList()
            << QStringList{u"05/03/2025  14:30  001  1001    45.90    4.50"_s + fim,
                           u"05/03/2025  14:30  001  12      45.90    4.50"_s + fim,
                           u"05/03/2025  15:00  001  1002    45.90    4.50"_s + fim};
        QTest::newRow("linhas curtas")
            << fixture("linhas_curtas.txt") << QList<int>{5, 1, 4, 0, 0}
            << QStringList{u"<Reg 1> Data da venda incoerente (  /  /    )"_s,
                           u"<Reg 2> Valor da tarifa incoerente (              )"_s,
                           u"<Reg 3> Valor da tarifa incoerente (              )"_s,
                           u"<Reg 4> Nº do bilhete incoerente (         )"_s}
            << QStringList{u"05/03/2025  14:30  001  1001    45.90    4.50"_s + fim};
        // An accented place name before the dates: positions count characters, not bytes.
        for (const char* arquivo : {"latin1.txt", "utf8.txt"})
            QTest::newRow(arquivo) << fixture(arquivo) << QList<int>{2, 2, 0, 0, 0} << QStringList()
                                   << QStringList{u"05/03/2025  09:30  007  2106    45.90    4.50"_s + fim,
                                                  u"05/03/2025  14:30  007  2104    45.90    4.50"_s + fim};
        // Trips across the month's turn: by date, not by the day-first text.
        QTest::newRow("ordem") << fixture("ordem.txt") << QList<int>{4, 4, 0, 0, 0} << QStringList()
                               << QStringList{u"28/02/2025  23:30  001  1001    45.90    4.50"_s + fim,
                                              u"05/03/2025  07:00  001  1001    45.90    4.50"_s + fim,
                                              u"05/03/2025  08:00  001  1001    45.90    4.50"_s + fim,
                                              u"10/03/2025  06:00  001  1001    45.90    4.50"_s + fim};
        // An empty file is a valid one: arquivos() expects no error, just zero counters and empty
        // lists.
        QTest::newRow("vazio") << fixture("vazio.txt") << QList<int>{0, 0, 0, 0, 0} << QStringList() << QStringList();
    }

    void arquivos()
    {
        QFETCH(QString, arquivo);
        QFETCH(QList<int>, contadores);
        QFETCH(QStringList, rejeitados);
        QFETCH(QStringList, movimento);
        const vendas::Resultado r = vendas::processa_arquivo(arquivo, competencia);
        // Checked before the counters so that a file that could not be read reports its error
        // instead of a puzzling difference in counts.
        QCOMPARE(r.erro, QString());
        const vendas::Contadores& c = r.contadores;
        // The outer parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        QCOMPARE((QList<int>{c.lidos, c.aceitos, c.rejeitados, c.canceladas, c.outras_datas}), contadores);
        QCOMPARE(r.rejeitados, rejeitados);
        // Compares the order as well as the content, so a change in how sales are sorted fails
        // here.
        QCOMPARE(r.movimento, movimento);
    }

    // The total is told before the first line, then each line once, in order.
    void progresso_linha_a_linha()
    {
        // Five lines give six calls, the first with lidos at 0. The fixture mixes accepted,
        // rejected, cancelled and other-date lines, so each outcome has to report progress, not
        // just the accepted ones.
        QList<std::pair<int, int>> avisos;
        const vendas::Resultado r = vendas::processa_arquivo(
            fixture("canceladas.txt"), competencia,
            [&](const vendas::Contadores& c, int total) { avisos.append({c.lidos, total}); });
        QCOMPARE(avisos, (QList<std::pair<int, int>>{{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
        QCOMPARE(r.contadores.lidos, 5);
    }

    void erros_de_leitura()
    {
        QTemporaryDir pasta;
        const QString sumido = pasta.filePath(u"SUMIDO.TXT"_s);
        vendas::Resultado r = vendas::processa_arquivo(sumido, competencia);
        QCOMPARE(r.erro, u"Erro lendo arquivo (ROTINA 1)\n"_s + sumido);
        QCOMPARE(r.contadores.lidos, 0);

        // The directory exists but cannot be read as a file, and it has to give the same error as
        // a missing path.
        r = vendas::processa_arquivo(pasta.path(), competencia);
        QCOMPARE(r.erro, u"Erro lendo arquivo (ROTINA 1)\n"_s + pasta.path());

        // Counted, then gone before the lines are judged.
        const QString copia = pasta.filePath(u"vendas.txt"_s);
        // Works on a copy because the callback deletes the file, and the fixture is needed by
        // other tests.
        QVERIFY(QFile::copy(fixture("tres_linhas.txt"), copia));
        // The call with lidos at 0 comes after the counting and before the first line is judged,
        // the only moment at which removal makes the second opening fail. If the file were held
        // open across both steps, ROTINA 2 would not be reached this way.
        r = vendas::processa_arquivo(copia, competencia, [&](const vendas::Contadores& c, int) {
            if (c.lidos == 0) QFile::remove(copia);
        });
        QCOMPARE(r.erro, u"Erro lendo arquivo (ROTINA 2)\n"_s + copia);
        QCOMPARE(r.contadores.lidos, 0);
    }

    // A file without line breaks is one line, read up to its fields and no further.
    void linha_enorme_sem_quebra()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(u"enorme.txt"_s);
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 8 << 20 adds 8,388,608 digits right after the agency. The rest of the line must be
        // skipped up to its break; if it were read in pieces taken as lines, lidos would exceed 2
        // and the next line would not be number 2.
        f.write(linha_de_venda({}).toLatin1() + QByteArray(8 << 20, '7') + "\n");
        // Only hora is named, so the other fields keep their defaults. The line has no ending and
        // must still be counted.
        f.write(linha_de_venda({.hora = u"2575"_s}).toLatin1());
        // Writes out what QFile still holds in its buffer; without it processa_arquivo could miss
        // the end of the file.
        f.close();
        const vendas::Resultado r = vendas::processa_arquivo(caminho, competencia);
        QCOMPARE(r.contadores.lidos, 2);
        QCOMPARE(r.contadores.aceitos, 1);
        QCOMPARE(r.rejeitados, QStringList{u"<Reg 2> Hora da Viagem incoerente (25:75)"_s});
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstMovimentoVendas)
#include "tst_movimento_vendas.moc"
