/*
 * Moves ticket books between holders by rewriting their rows in BILBILHE, and records each move as
 * a receipt of one BILTRANS row per book plus one BILTRANS_ORIGEM row. The transfer takes the
 * receipt number, moves the books and writes the receipt inside one transaction, so leaving before
 * the commit stores nothing. Reading goes the other way: the rows of a number become a Recibo,
 * which is then turned into printed labels with names looked up in BILAGENT and FREFUNCI.
 * Throughout, the kind letter of a holder decides whether its code counts or is ignored and stored
 * as blanks.
 */
#include "stock/transferencias.h"
#include "common/db/db_error.h"
#include "common/db/insercao.h"
#include "common/db/numeracao.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "common/generic.h"
#include "stock/movimento_bilhetes.h"

using namespace Qt::StringLiterals;

namespace transferencias {

namespace {
// Used for padding real codes and for the blank code alike, so both have the same length in B_FUN,
// T_FUN and O_FUN.
constexpr int largura_do_codigo = 6;

// Tells the numbering where receipts already exist: column T_DOC of the BILTRANS rows with this
// company and series. It must select the same company and series as the counter name built in
// transfere.
db::NumerosGravados recibos_gravados(const QString& empresa, const QString& serie)
{
    return {u"BILTRANS"_s, u"T_DOC"_s, {{u"T_EMP"_s, empresa}, {u"T_SER"_s, serie}}};
}

QString legenda_do_tipo(QChar tipo)
{
    // A kind that is not in the table gives a negative index, which must be caught before indexing
    // and yields an empty caption.
    const int i = bilhetes::indice_do_portador(tipo);
    return i < 0 ? QString() : bilhetes::portadores()[i].legenda;
}

// An invalid variant becomes nullopt; anything else is returned without the blanks that pad stored
// codes. A blank column therefore comes back as an empty string, and callers that need a code test
// for both.
std::optional<QString> texto(const QString& sql, const QVariantList& valores)
{
    const QVariant v = db::valor_unico(sql, valores);
    if (!v.isValid()) return std::nullopt;
    return v.toString().trimmed();
}

// An unknown code gives an empty name instead of nullopt, so the printed line just stays blank.
QString nome_do_funcionario(const QString& codigo)
{
    return texto(u"SELECT F_NOM FROM FREFUNCI WHERE F_COD=?"_s, {codigo}).value_or(QString());
}

// Books moved by one statement: well below every server's limit of parameters.
constexpr qsizetype livros_por_comando = 200;

// The books still with the origin take the destination, a statement per run of books; the first
// book that was not with the origin any more (another workstation moved it meanwhile), if any.
std::optional<Livro> muda_portadores(const Transferencia& t)
{
    // The values follow the order of the question marks: three for SET, then three for WHERE. The
    // origin's code and the book numbers are bound after them.
    const QVariantList valores{QString(t.destino.tipo), codigo_gravado(t.destino), t.momento,
                               t.empresa,               t.serie,                   QString(t.origem.tipo)};
    QString sql = u"UPDATE BILBILHE SET B_SIT=?, B_FUN=?, B_MOV=? WHERE B_EMP=? AND B_SER=? AND B_SIT=?"_s;
    QVariantList da_origem;
    // Stock, cancelled and written off are recognised by B_SIT alone, whatever B_FUN holds; other
    // kinds must match on the code too.
    if (!sem_codigo(t.origem.tipo)) {
        sql += u" AND B_FUN=?"_s;
        da_origem << codigo_gravado(t.origem);
    }
    // With 450 books this runs three statements, of 200, 200 and 50 books; mid shortens the last
    // run by itself.
    for (qsizetype de = 0; de < t.livros.size(); de += livros_por_comando) {
        const QList<Livro> parte = t.livros.mid(de, livros_por_comando);
        QStringList marcas(parte.size(), u"?"_s);
        // Only the full run is kept prepared: the short ones vary with each transfer.
        db::Query q(sql + u" AND B_INI IN ("_s + marcas.join(u',') + u")"_s,
                    parte.size() == livros_por_comando ? db::Preparo::Guardado : db::Preparo::Unico);
        for (const QVariant& v : valores + da_origem) q.add(v);
        for (const Livro& l : parte) q.add(l.primeiro);
        q.exec();
        // The WHERE still demands the origin, so a count equal to the run proves that each of its
        // books was there. On a shorter count the function returns at once, and the runs already
        // updated depend on the caller not committing.
        if (q.rowsAffected() == parte.size()) continue;
        // Told by the first book that did not take the destination.
        for (const Livro& l : parte) {
            // Reads after the update in the same transaction, so the books that moved already show
            // the destination and the first one that does not is the culprit.
            db::Query c(u"SELECT B_SIT, B_FUN FROM BILBILHE WHERE B_EMP=? AND B_SER=? AND B_INI=?"_s);
            c.add(t.empresa).add(t.serie).add(l.primeiro).exec();
            if (!c.next() || c.text(0) != QString(t.destino.tipo) || c.text(1).trimmed() != t.destino.codigo.trimmed())
                return l;
        }
        // Reached when every book reads as being with the destination although the count differs,
        // for instance when the same first number is listed twice and IN matches one row for two
        // entries. The transfer is still refused, naming the first book of the run.
        return parte.first();
    }
    return std::nullopt;
}
}  // namespace

// Decides whether the code takes part in comparing, filtering and storing a holder. A kind not
// listed here counts as having a code.
bool sem_codigo(QChar tipo) { return tipo == u'E' || tipo == u'C' || tipo == u'X'; }

QString codigo_gravado(const Portador& p)
{
    // Trimmed before padding, so blanks already around the code do not count towards the width. A
    // code left on a kind without one is dropped here.
    return sem_codigo(p.tipo) ? QString(largura_do_codigo, u' ') : completa_brancos(p.codigo.trimmed(), largura_do_codigo);
}

bool mesmo_portador(const Portador& a, const Portador& b)
{
    // An employee "12" equals an employee "12" padded with blanks, and stock equals stock whatever
    // the two codes contain.
    return a.tipo == b.tipo && (sem_codigo(a.tipo) || a.codigo.trimmed() == b.codigo.trimmed());
}

QList<Detentor> detentores(QChar tipo, const QString& codigo, Ordem ordem)
{
    const bool funcionarios = tipo == u'F';
    // WHERE 1=1 lets the code condition start with AND in both cases, and the empty third column
    // gives both queries the same shape for the reading loop.
    QString sql = funcionarios ? u"SELECT F_COD, F_NOM, F_APE FROM FREFUNCI WHERE 1=1"_s
                               : u"SELECT A_COD, A_DES, '' FROM BILAGENT WHERE A_TIP=?"_s;
    QVariantList valores;
    if (!funcionarios) valores << QString(tipo);
    // A blank code adds no condition and lists all holders of the kind.
    if (!codigo.trimmed().isEmpty()) {
        sql += funcionarios ? u" AND F_COD=?"_s : u" AND A_COD=?"_s;
        valores << codigo.trimmed();
    }
    const QString chave = funcionarios ? u"F_COD"_s : u"A_COD"_s;
    // The code is the tie-breaker for equal names. Ticket offices and agencies have no short name
    // in this query, so that order falls back to their code.
    switch (ordem) {
    case Ordem::Codigo: sql += u" ORDER BY "_s + chave; break;
    case Ordem::Descricao: sql += funcionarios ? u" ORDER BY F_NOM, F_COD"_s : u" ORDER BY A_DES, A_COD"_s; break;
    case Ordem::Apelido: sql += funcionarios ? u" ORDER BY F_APE, F_COD"_s : u" ORDER BY A_COD"_s; break;
    }
    db::Query q(sql);
    for (const QVariant& v : valores) q.add(v);
    q.exec();
    QList<Detentor> lista;
    while (q.next()) lista.append({q.text(0), q.text(1), q.text(2)});
    return lista;
}

QList<TalaoDoPortador> taloes(const QString& empresa, const QString& serie, const Portador& portador)
{
    QString sql = u"SELECT B_INI, B_FIN, B_QTD, B_DAT FROM BILBILHE WHERE B_EMP=? AND B_SER=? AND B_SIT=?"_s;
    QVariantList valores{empresa, serie, QString(portador.tipo)};
    // The same conditions on kind and code as in muda_portadores, so the books listed for a holder
    // are the ones a transfer from it can move.
    if (!sem_codigo(portador.tipo)) {
        sql += u" AND B_FUN=?"_s;
        valores << codigo_gravado(portador);
    }
    db::Query q(sql + u" ORDER BY B_EMP, B_SER, B_INI"_s);
    for (const QVariant& v : valores) q.add(v);
    q.exec();
    QList<TalaoDoPortador> lista;
    while (q.next())
        lista.append({{q.integer(u"B_INI"_s), q.integer(u"B_FIN"_s), q.integer(u"B_QTD"_s)}, q.date(u"B_DAT"_s)});
    return lista;
}

std::optional<QString> confere_retidos(int de, int ate, const QList<Livro>& livros)
{
    // A zero or negative end means no range was given, even if the other end is filled in;
    // grava_recibo then stores both as zero.
    if (de <= 0 || ate <= 0) return std::nullopt;
    if (ate < de) return mensagem_retidos_incoerentes;
    // Both ends must fall in the same book. With books 101 to 200 and 201 to 300, the range 150 to
    // 160 is accepted but 190 to 210 is refused, although each end lies in some book.
    for (const Livro& l : livros)
        if (l.primeiro <= de && de <= l.ultimo && l.primeiro <= ate && ate <= l.ultimo) return std::nullopt;
    return mensagem_retidos_fora;
}

// Opens no transaction of its own, so the caller must hold one for the book rows and the origin
// row to stand or fall together.
void grava_recibo(const Transferencia& t, qint64 recibo)
{
    // Every row or none: a refused batch fails the whole receipt.
    std::optional<db::DbError> recusa;
    // The callback only notes the first refusal; it is thrown after the flush, once the batch has
    // finished.
    db::InsercaoEmLote linhas(u"BILTRANS"_s, [&](qsizetype, const db::DbError& e) {
        if (!recusa) recusa = e;
    });
    for (const Livro& l : t.livros) {
        linhas.set(u"T_EMP"_s, t.empresa).set(u"T_SER"_s, t.serie).set(u"T_DAT"_s, t.momento);
        linhas.set(u"T_INI"_s, l.primeiro).set(u"T_FIN"_s, l.ultimo).set(u"T_QTD"_s, l.quantidade);
        linhas.set(u"T_SIT"_s, QString(t.destino.tipo)).set(u"T_FUN"_s, codigo_gravado(t.destino)).set(u"T_DOC"_s, recibo);
        linhas.adiciona();
    }
    // Sends the rows still held in the batch. The test for a refusal has to come after it, or an
    // error in the last rows would go unnoticed.
    linhas.descarrega();
    if (recusa) throw *recusa;
    // A range with only one end, such as 150 and 0, is stored as 0 and 0, matching the test
    // conteudo makes when it prints the note.
    const bool retidos = t.retido_de > 0 && t.retido_ate > 0;
    db::Insercao origem(u"BILTRANS_ORIGEM"_s, db::Preparo::Guardado);
    origem.set(u"O_EMP"_s, t.empresa).set(u"O_SER"_s, t.serie).set(u"O_DOC"_s, recibo);
    origem.set(u"O_SIT"_s, QString(t.origem.tipo)).set(u"O_FUN"_s, codigo_gravado(t.origem));
    origem.set(u"O_RET_INI"_s, retidos ? t.retido_de : 0).set(u"O_RET_FIN"_s, retidos ? t.retido_ate : 0);
    origem.insere();
}

Resultado transfere(const Transferencia& t)
{
    // Tested before the transaction starts, so a refused transfer to the same holder takes no
    // receipt number.
    if (mesmo_portador(t.origem, t.destino)) return {0, mensagem_mesmo_destino};
    db::Transaction tx;
    // Receipts are counted separately for each company and series, since both are part of the
    // counter's name.
    const qint64 recibo = db::proximo_numero(u"BILTRANS %1 %2"_s.arg(t.empresa, t.serie), recibos_gravados(t.empresa, t.serie));
    // Returning here abandons the transaction without a commit, which also undoes the books moved
    // by earlier runs.
    if (const std::optional<Livro> l = muda_portadores(t))
        return {0, u"O talão %1 a %2 não está mais com a origem (transferido por outra estação). Nada foi gravado."_s
                       .arg(l->primeiro).arg(l->ultimo)};
    grava_recibo(t, recibo);
    tx.commit();
    return {recibo, {}};
}

std::optional<Recibo> le_recibo(const QString& empresa, const QString& serie, qint64 numero, const QDate& dia)
{
    QString sql = u"SELECT T_DAT, T_INI, T_FIN, T_QTD, T_SIT, T_FUN FROM BILTRANS WHERE T_EMP=? AND T_SER=? AND T_DOC=?"_s;
    QVariantList valores{empresa, serie, numero};
    if (dia.isValid()) {
        // T_DAT holds the time of the transfer: the whole day.
        sql += u" AND T_DAT>=? AND T_DAT<?"_s;
        // The upper bound is exclusive: for 10 March it is the start of 11 March, so a transfer
        // made at 23:59 on the 10th is still found.
        valores << dia << dia.addDays(1);
    }
    db::Query q(sql + u" ORDER BY T_EMP, T_SER, T_DAT, T_INI"_s);
    for (const QVariant& v : valores) q.add(v);
    q.exec();
    std::optional<Recibo> r;
    while (q.next()) {
        // Date and destination repeat on each row of a receipt, so they are taken from the first;
        // every row then adds its book.
        if (!r) {
            r = Recibo{empresa, serie, numero, q.value(u"T_DAT"_s).toDateTime(), std::nullopt,
                       {q.text(u"T_SIT"_s).at(0), q.text(u"T_FUN"_s)}, {}, 0, 0};
            // When the value does not convert to a date and time, the date alone is used; Qt turns
            // the null time into midnight.
            if (!r->momento.isValid()) r->momento = QDateTime(q.date(u"T_DAT"_s), QTime());
        }
        r->livros.append({q.integer(u"T_INI"_s), q.integer(u"T_FIN"_s), q.integer(u"T_QTD"_s)});
    }
    if (!r) return r;
    db::Query o(u"SELECT O_SIT, O_FUN, O_RET_INI, O_RET_FIN FROM BILTRANS_ORIGEM WHERE O_EMP=? AND O_SER=? AND O_DOC=?"_s);
    o.add(empresa).add(serie).add(numero).exec();
    // Without an origin row, origem stays empty and the kept-back range stays zero; conteudo then
    // prints stock as the sender and no note.
    if (o.next()) {
        r->origem = Portador{o.text(u"O_SIT"_s).at(0), o.text(u"O_FUN"_s)};
        r->retido_de = o.integer(u"O_RET_INI"_s);
        r->retido_ate = o.integer(u"O_RET_FIN"_s);
    }
    return r;
}

std::optional<std::pair<QString, QString>> responsavel_do_agente(const QString& codigo)
{
    const std::optional<QString> funcionario = texto(u"SELECT A_FUN FROM BILAGENT WHERE A_COD=?"_s, {codigo.trimmed()});
    // No such agent and an agent with a blank A_FUN give the same result. When there is a code,
    // the name beside it may still be empty.
    if (!funcionario || funcionario->isEmpty()) return std::nullopt;
    return std::pair{*funcionario, nome_do_funcionario(*funcionario)};
}

QString responsavel_do_estoque(const QString& empresa)
{
    const std::optional<QString> codigo = texto(u"SELECT P_RES FROM BILPARAM WHERE P_EMP=?"_s, {empresa});
    return codigo && !codigo->isEmpty() ? nome_do_funcionario(*codigo) : QString();
}

Descricao descreve(const Portador& p, const QString& responsavel_estoque)
{
    const QString codigo = p.codigo.trimmed();
    if (p.tipo == u'F') return {codigo + u" - Funcionário"_s, nome_do_funcionario(codigo), {}};
    if (p.tipo == u'B' || p.tipo == u'A') {
        // An agency prints A_NOM as its responsible person, while a ticket office prints the name
        // of the employee in A_FUN. An unknown code keeps its first line and leaves the other two
        // empty.
        db::Query q(u"SELECT A_DES, A_FUN, A_NOM FROM BILAGENT WHERE A_COD=?"_s);
        q.add(codigo).exec();
        const bool achou = q.next();
        const QString des = achou ? q.text(u"A_DES"_s) : QString();
        if (p.tipo == u'A') return {codigo + u" - Agência"_s, des, achou ? q.text(u"A_NOM"_s) : QString()};
        const QString funcionario = achou ? q.text(u"A_FUN"_s) : QString();
        return {codigo + u" - Bilheteria"_s, des, funcionario.isEmpty() ? QString() : nome_do_funcionario(funcionario)};
    }
    // The seven blanks take the place of a six-character code and its space, so the dash lines up
    // with that of the other kinds.
    return {u"       - "_s + legenda_do_tipo(p.tipo), {}, responsavel_estoque};
}

QString linha_do_livro(const QString& serie, const Livro& l)
{
    return serie + mascara_numero(double(l.primeiro), 8, 0) + u" a "_s + mascara_numero(double(l.ultimo), 8, 0);
}

ConteudoRecibo conteudo(const Recibo& r, const QString& nome_empresa, const QString& responsavel_estoque)
{
    ConteudoRecibo c;
    c.empresa = nome_empresa.trimmed();
    c.num = u"Recibo Nº %1"_s.arg(r.numero);
    c.dat = r.momento.date().toString(u"dd/MM/yyyy"_s) + u" ("_s + r.momento.time().toString(u"hh:mm:ss"_s) + u")"_s;
    // A receipt written before origins were kept names the stock, as it always did.
    const Portador origem = r.origem.value_or(Portador{u'E', {}});
    c.rem1 = legenda_do_tipo(origem.tipo).trimmed();
    if (sem_codigo(origem.tipo)) {
        c.rem2 = c.rem5 = c.rem3 = c.rem4 = u" "_s;
    } else {
        const Descricao d = descreve(origem, responsavel_estoque);
        c.rem2 = c.rem5 = origem.codigo.trimmed();
        c.rem3 = c.rem4 = d.nome;
    }
    const Descricao d = descreve(r.destino, responsavel_estoque);
    c.des1 = d.codigo_e_tipo;
    c.des2 = d.nome;
    c.des3 = d.responsavel;
    c.des4 = d.nome;
    c.des5 = d.responsavel;
    // For ticket offices and agencies, the code and name of the employee in A_FUN replace the
    // values set above; without such an employee those values stay.
    if (!sem_codigo(r.destino.tipo) && r.destino.tipo != u'F')
        if (const auto responsavel = responsavel_do_agente(r.destino.codigo)) {
            c.des5 = responsavel->first;
            c.des4 = responsavel->second;
        }
    // Books are dealt across the four columns: of six books, the first and fifth go to column 0,
    // the second and sixth to column 1. Reading across the rows keeps the receipt's order.
    for (qsizetype i = 0; i < r.livros.size(); ++i) c.colunas[i % 4] << linha_do_livro(r.serie, r.livros[i]);
    c.ressalva = r.retido_de > 0 && r.retido_ate > 0
                     ? u"Os bilhetes de %1 a %2 não fazem parte dos talões acima relacionados"_s.arg(r.retido_de).arg(r.retido_ate)
                     : u" "_s;
    return c;
}

// These captions are separate from those of bilhetes::portadores() used by legenda_do_tipo, so a
// new kind needs a case here as well as an entry there.
QString legenda_da_situacao(QChar tipo)
{
    switch (tipo.unicode()) {
    case u'B': return u"Bilheteria"_s;
    case u'A': return u"Agência"_s;
    case u'F': return u"Funcionário"_s;
    case u'E': return u"Estoque"_s;
    case u'C': return u"Cancelado"_s;
    case u'X': return u"Baixado"_s;
    default: return {};
    }
}

db::Listagem consulta(const Filtro& f)
{
    using T = db::Listagem::Tipo;
    db::Listagem l;
    l.coluna(u"T_DAT"_s, T::Data).coluna(u"T_DOC"_s, T::Numero).coluna(u"T_SIT"_s).coluna(u"T_FUN"_s)
        .coluna(u"T_INI"_s, T::Numero).coluna(u"T_FIN"_s, T::Numero).coluna(u"T_QTD"_s, T::Numero)
        .de(u"BILTRANS"_s)
        .onde(u"T_EMP=?"_s, {f.empresa})
        .onde(u"T_SER=?"_s, {f.serie})
        // T_DAT holds the time of the transfer: from the first day's start to the end of the last.
        .onde(u"T_DAT>=?"_s, {f.de})
        .onde(u"T_DAT<?"_s, {f.ate.addDays(1)});
    // Each limit is applied on its own, so giving only the first number lists everything from that
    // receipt on.
    if (f.doc_de != 0) l.onde(u"T_DOC>=?"_s, {f.doc_de});
    if (f.doc_ate != 0) l.onde(u"T_DOC<=?"_s, {f.doc_ate});
    if (!f.destino.isNull()) l.onde(u"T_SIT=?"_s, {QString(f.destino)});
    // Books of one receipt share date and number, and T_INI tells them apart; company and series
    // are already fixed by the filter.
    return l.chave({u"T_DAT"_s, u"T_DOC"_s, u"T_INI"_s})
        .ordem(u"DATA"_s, {u"T_DAT"_s, u"T_INI"_s})
        .ordem(u"DOCUMENTO"_s, {u"T_DOC"_s, u"T_INI"_s})
        .ordem(u"SITUAÇÃO"_s, {u"T_SIT"_s, u"T_FUN"_s})
        .ordem(u"CÓDIGO"_s, {u"T_FUN"_s, u"T_DAT"_s})
        .ordem(u"INICIANTE"_s, {u"T_INI"_s, u"T_DAT"_s})
        .ordem(u"ENCERRANTE"_s, {u"T_FIN"_s, u"T_DAT"_s})
        .ordem(u"QUANT"_s, {u"T_QTD"_s, u"T_DAT"_s});
}

}  // namespace transferencias
