/*
 * Reads and changes ticket books stored as rows of BILBILHE, where the character at position p of
 * B_PAS is the situation of the book's p-th ticket. Pure helpers turn ticket numbers into books
 * and positions and edit the text; the database functions build on them. Marking reads a row under
 * lock, checks it, edits a copy of the text and writes it back on condition that the stored text
 * is unchanged. Entries are inserted, listed and removed by company, AIDF and series. The writing
 * functions open no transaction, so the caller must hold one and commit it.
 */
#include "stock/movimento_bilhetes.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include <algorithm>

using namespace Qt::StringLiterals;

namespace bilhetes {

const QList<Portador>& portadores()
{
    // The order is a contract: list indexes are used as combo positions, the first three kinds are
    // those with a holder code, and the situation look-ups show the first six. Inserting a kind in
    // the middle would shift them all.
    static const QList<Portador> lista = {
        {u'B', u"Bilheteria"_s}, {u'A', u"Agências  "_s}, {u'F', u"Funcionário"_s}, {u'E', u"Estoque"_s},
        {u'C', u"Cancelado"_s},  {u'X', u"Baixado"_s},    {u'S', u"Suspenso"_s},
    };
    return lista;
}

QChar codigo_do_portador(int indice)
{
    // An index of -1, which a combo without a selection gives, ends here as a null QChar.
    return indice >= 0 && indice < portadores().size() ? portadores()[indice].codigo : QChar();
}

int indice_do_portador(QChar codigo)
{
    for (int i = 0; i < portadores().size(); ++i)
        if (portadores()[i].codigo == codigo) return i;
    return -1;
}

const QList<SituacaoBilhete>& situacoes()
{
    static const QList<SituacaoBilhete> lista = {
        {situacao::disponivel, u"Disponível (estoque)"_s, 0xFFFFFF},
        {situacao::vendido, u"Vendido"_s, 0x0000FF},
        {situacao::cancelado, u"Cancelado"_s, 0xFF0000},
        {situacao::baixado, u"Baixado"_s, 0xFFFF00},
        {situacao::suspenso, u"Suspenso"_s, 0x00FF00},
    };
    return lista;
}

int primeiro_do_talao(int numero, int por_talao)
{
    if (por_talao <= 0 || numero <= 0) return 0;
    // Integer division drops the ticket's offset in its book: for 150 in books of 50, 149 / 50 is
    // 2 and the book starts at 101. Ticket numbers start at 1, so the 0 returned above can mean
    // invalid input.
    return (numero - 1) / por_talao * por_talao + 1;
}

bool abre_talao(int numero, int por_talao) { return por_talao > 0 && numero > 0 && (numero - 1) % por_talao == 0; }

int posicao(int numero, int primeiro) { return numero - primeiro + 1; }

// A book of 200 tickets gets a text of 100 characters; a negative size gives an empty one.
QString pas_inicial(int por_talao) { return QString(std::clamp(por_talao, 0, posicoes_no_talao), situacao::disponivel); }

QChar situacao_do_bilhete(const QString& pas, int primeiro, int numero)
{
    const int p = posicao(numero, primeiro);
    // A blank counts as no situation, just like a position outside the text. In the book starting
    // at 101, ticket 103 has position 3 and is read at index 2.
    if (p < 1 || p > posicoes_no_talao || p > pas.size() || pas.at(p - 1) == u' ') return {};
    return pas.at(p - 1);
}

QString marca(const QString& pas, int primeiro, int de, int ate, QChar nova)
{
    QString texto = pas.left(posicoes_no_talao);
    const int inicio = std::max(posicao(de, primeiro), 1);
    const int fim = std::min(posicao(ate, primeiro), posicoes_no_talao);
    // Padding makes every index written below exist. Marking tickets 5 and 6 as V in "EEE" of book
    // 1 gives "EEE VV", where the blank leaves ticket 4 without a situation.
    if (fim > texto.size()) texto = texto.leftJustified(fim, u' ');
    for (int p = inicio; p <= fim; ++p) texto[p - 1] = nova;
    return texto;
}

Contagem conta(const QString& pas, int por_talao, int quantidade)
{
    Contagem c;
    const QString contadas = pas.left(std::clamp(por_talao, 0, posicoes_no_talao));
    c.vendidos = int(contadas.count(situacao::vendido));
    c.cancelados = int(contadas.count(situacao::cancelado));
    // Written-off and suspended tickets stay in the balance: 50 tickets with 12 sold, 3 cancelled
    // and 5 written off leave 35.
    c.saldo = quantidade - c.vendidos - c.cancelados;
    return c;
}

namespace {
Talao talao_lido(const db::Query& q)
{
    Talao t;
    t.empresa = q.text(u"B_EMP"_s);
    t.documento = q.text(u"B_DOC"_s);
    t.serie = q.text(u"B_SER"_s);
    t.primeiro = q.integer(u"B_INI"_s);
    t.ultimo = q.integer(u"B_FIN"_s);
    t.quantidade = q.integer(u"B_QTD"_s);
    t.data = q.date(u"B_DAT"_s);
    const QString sit = q.text(u"B_SIT"_s);
    // An empty text has no first character to read, so the kind becomes a null QChar.
    t.portador = sit.isEmpty() ? QChar() : sit.at(0);
    t.codigo_portador = q.text(u"B_FUN"_s);
    t.movimento = q.value(u"B_MOV"_s).toDateTime();
    // Blanks inside the text are positions without a situation: read it exactly.
    t.pas = q.value(u"B_PAS"_s).toString();
    return t;
}

// The leading blank lets it follow a table name or a SET clause directly. Values must be bound as
// company, series and first ticket, after those of any SET clause.
QString chave_do_talao() { return u" WHERE B_EMP=? AND B_SER=? AND B_INI=?"_s; }
}

std::optional<Talao> le_talao(const QString& empresa, const QString& serie, int primeiro)
{
    db::Query q(u"SELECT * FROM BILBILHE"_s + chave_do_talao());
    q.add(empresa).add(serie).add(primeiro).exec();
    if (!q.next()) return std::nullopt;
    return talao_lido(q);
}

Resultado marca_no_razao(const Marcacao& m)
{
    // The fields are filled by position, so a change in the order of `MarcacaoDoTalao` must be
    // repeated here.
    return marca_talao_no_razao(
        {m.empresa, m.serie, m.por_talao, {{m.de, m.ate}}, m.nova, m.exigidas, m.portador, m.codigo_portador});
}

Resultado marca_talao_no_razao(const MarcacaoDoTalao& m)
{
    QList<Trecho> trechos = m.trechos;
    // Sorting a copy puts the lowest ticket first; it determines the book, and the checks below
    // then meet tickets in ascending order.
    std::sort(trechos.begin(), trechos.end(), [](const Trecho& a, const Trecho& b) { return a.de < b.de; });
    if (trechos.isEmpty()) return {Motivo::FaixaInvalida, 0, {}};
    const int primeiro = primeiro_do_talao(trechos.first().de, m.por_talao);
    // Both ends of each stretch must lead to the same first ticket. With books of 50, 40 to 60
    // leads to 1 and 51 and is refused. A `primeiro` of 0 covers a non-positive ticket or book
    // size.
    for (const Trecho& t : trechos)
        if (primeiro == 0 || t.ate < t.de || primeiro_do_talao(t.de, m.por_talao) != primeiro
            || primeiro_do_talao(t.ate, m.por_talao) != primeiro)
            return {Motivo::FaixaInvalida, t.de, {}};
    const int inicio = trechos.first().de;
    const db::Dialect& dialeto = db::Database::dialect();
    // A workstation that wrote the book between our read and our write makes the write miss;
    // the book is then read again. The row lock of the read makes that rare.
    constexpr int tentativas = 5;
    for (int tentativa = 0; tentativa < tentativas; ++tentativa) {
        // The dialect supplies its locking words either after the table name or at the end of the
        // statement.
        db::Query q(u"SELECT * FROM BILBILHE%1%2%3"_s.arg(dialeto.lockHint(), chave_do_talao(), dialeto.forUpdate()),
                    db::Preparo::Guardado);
        q.add(m.empresa).add(m.serie).add(primeiro).exec();
        if (!q.next()) return {Motivo::TalaoAusente, inicio, {}};
        const Talao t = talao_lido(q);
        q.close();
        // Codes are compared without surrounding blanks, so padding in the stored column does not
        // count as another holder.
        if (!m.portador.isNull()
            && (t.portador != m.portador || t.codigo_portador.trimmed() != m.codigo_portador.trimmed()))
            return {Motivo::OutroPortador, inicio, {}};
        if (!m.exigidas.isEmpty()) {
            for (const Trecho& trecho : trechos) {
                for (int n = trecho.de; n <= trecho.ate; ++n) {
                    const QChar atual = situacao_do_bilhete(t.pas, primeiro, n);
                    // A ticket beyond the 100th has no situation, so it is refused as soon as a
                    // situation is required. Without a requirement it passes, and `marca` leaves
                    // it out.
                    if (atual.isNull() || !m.exigidas.contains(atual)) return {Motivo::SituacaoDiferente, n, atual};
                }
            }
        }
        QString novo = t.pas;
        // Each stretch edits the result of the one before, so a single write carries them all;
        // overlapping stretches do no harm because they set the same situation.
        for (const Trecho& trecho : trechos) novo = marca(novo, primeiro, trecho.de, trecho.ate, m.nova);
        // The old text in the condition detects a change made since the read: no row matches, and
        // the loop reads the book and repeats the checks on its new state.
        db::Query grava(u"UPDATE BILBILHE SET B_PAS=?"_s + chave_do_talao() + u" AND B_PAS=?"_s, db::Preparo::Guardado);
        grava.add(novo).add(m.empresa).add(m.serie).add(primeiro).add(t.pas);
        grava.exec();
        if (grava.rowsAffected() == 1) return {};
    }
    // Repeated misses are a lock failure, not a refusal, so they leave as an exception instead of
    // a `Motivo`.
    throw db::DbError(u"O talão %1 da série %2 está sendo alterado por outra estação; tente novamente."_s
                          .arg(primeiro)
                          .arg(m.serie),
                      u"UPDATE BILBILHE"_s, db::Falha::Bloqueio);
}

// ---- Stock entries ----

namespace {
// Unlike `chave_do_talao`, this has no WHERE: the callers write it themselves or pass the bare
// condition to `selectLocking`.
QString chave_da_entrada() { return u"B_EMP=? AND B_DOC=? AND B_SER=?"_s; }
}

int insere_entrada(const EntradaEmEstoque& e)
{
    // A book size of 0 would keep the loop below from advancing.
    if (e.por_talao <= 0 || e.ultimo < e.primeiro) return 0;
    // One refused row refuses the whole entry.
    db::InsercaoEmLote lote(u"BILBILHE"_s, [](qsizetype, const db::DbError& erro) { throw erro; });
    const QString pas = pas_inicial(e.por_talao);
    // An empty holder, not a null one: the readers compare B_FUN with a code.
    const QString sem_portador(u""_s);
    int livros = 0;
    // A remainder smaller than a book is not written: 1 to 120 in books of 50 stores 1-50 and
    // 51-100. `entradas::divide` refuses such ranges beforehand.
    for (int inicio = e.primeiro; inicio + e.por_talao - 1 <= e.ultimo; inicio += e.por_talao, ++livros)
        lote.set(u"B_EMP"_s, e.empresa).set(u"B_DOC"_s, e.documento).set(u"B_SER"_s, e.serie)
            .set(u"B_INI"_s, inicio).set(u"B_FIN"_s, inicio + e.por_talao - 1).set(u"B_QTD"_s, e.por_talao)
            .set(u"B_DAT"_s, e.data).set(u"B_SIT"_s, u"E"_s).set(u"B_FUN"_s, sem_portador).set(u"B_PAS"_s, pas)
            .adiciona();
    // Sends the rows still held in the batch, so that their errors surface before the count is
    // returned.
    lote.descarrega();
    return livros;
}

QList<Talao> taloes_da_entrada(const QString& empresa, const QString& documento, const QString& serie)
{
    db::Query q(u"SELECT * FROM BILBILHE WHERE "_s + chave_da_entrada() + u" ORDER BY B_INI"_s);
    q.add(empresa).add(documento).add(serie).exec();
    QList<Talao> taloes;
    while (q.next()) taloes << talao_lido(q);
    return taloes;
}

std::optional<Talao> talao_na_faixa(const QString& empresa, const QString& serie, int de, int ate)
{
    db::Query q(db::Database::dialect().limit(
        u"SELECT * FROM BILBILHE WHERE B_EMP=? AND B_SER=? AND B_INI<=? AND B_FIN>=? ORDER BY B_INI"_s, 1));
    // `ate` is bound before `de`: two ranges meet when one starts no later than the other ends,
    // and the reverse. Book 51-100 meets 90 to 120 because 51 <= 120 and 100 >= 90.
    q.add(empresa).add(serie).add(ate).add(de).exec();
    if (!q.next()) return std::nullopt;
    return talao_lido(q);
}

bool intacto(const Talao& t)
{
    // The holder is tested as well as the tickets, since a book handed to an agency may still have
    // all its tickets available.
    if (t.portador != u'E') return false;
    for (QChar c : t.pas)
        if (c != situacao::disponivel && c != u' ') return false;
    return true;
}

Remocao remove_entrada(const QString& empresa, const QString& documento, const QString& serie)
{
    const db::Dialect& dialeto = db::Database::dialect();
    db::Query q(dialeto.selectLocking(u"*"_s, u"BILBILHE"_s, chave_da_entrada()));
    q.add(empresa).add(documento).add(serie).exec();
    int taloes = 0;
    bool usada = false;
    while (q.next()) {
        ++taloes;
        usada = usada || !intacto(talao_lido(q));
    }
    q.close();
    // Without this test an unknown key would go on to the DELETE, match zero rows against zero and
    // be reported as `Removida`.
    if (taloes == 0) return Remocao::Ausente;
    if (usada) return Remocao::Usada;
    db::Query apaga(u"DELETE FROM BILBILHE WHERE "_s + chave_da_entrada());
    apaga.add(empresa).add(documento).add(serie).exec();
    // The rows were locked: another workstation cannot have added or taken any in between.
    if (apaga.rowsAffected() != taloes)
        throw db::DbError(u"A entrada mudou durante a exclusão; tente novamente."_s, u"DELETE FROM BILBILHE"_s,
                          db::Falha::Bloqueio);
    return Remocao::Removida;
}

}  // namespace bilhetes
