/*
 * Keeps the daily cash summary of a ticket office (one row per company, date and office) together
 * with the detail lines behind some of its figures. Two tables drive the code: figuras() ties
 * columns to members of Resumo, and tipos() ties each kind of line to the columns it feeds. Writes
 * go through em_transacao, which queues the writers of a day, and they check that the summary is
 * still open before changing it. After a line is added or removed, its kind is summed again into
 * the summary. The remaining functions compute totals and read accounts, offices and permissions.
 */
#include "cash/resumo_bilheteria.h"
#include "common/db/db_error.h"
#include "common/db/insercao.h"
#include "common/db/numeracao.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "common/registro_vinculado.h"
#include "registry/ajustes_empresa.h"
#include <functional>

using namespace Qt::StringLiterals;

namespace resumo_bilheteria {

namespace {

const QString tabela_resumo = u"BIL_RESUMO_BILHETERIA"_s;
const QString chave_resumo = u" WHERE BP_EMP=? AND BP_DAT=? AND BP_BIL=?"_s;
const QString chave_linhas = u" WHERE D_EMP=? AND D_DAT=? AND D_BIL=?"_s;

// Binds the key in the order of the markers in chave_resumo and chave_linhas. In an UPDATE the SET
// values must be added first, because their markers come before the WHERE.
db::Query& com_chave(db::Query& q, const Chave& c) { return q.add(c.empresa).add(c.data).add(c.bilheteria); }

// A write of the day's rows runs as its own transaction, started again when it lost a lock to
// another workstation (a lock wait that ran out, a Firebird update conflict): the next attempt
// sees what the other one committed. Inside a caller's transaction the caller repeats.
template <typename F>
auto em_transacao(const Chave& c, F operacao) -> decltype(operacao())
{
    constexpr int tentativas = 3;
    // Read before tx exists; afterwards a transaction would be active in either case.
    const bool propria = !db::Transaction::active();
    for (int tentativa = 1;; ++tentativa) {
        try {
            db::Transaction tx;
            // The day's writers queue here: sequences and sums are read by one workstation at a time.
            db::serializa(u"BILDETALHES %1 %2 %3"_s.arg(c.empresa, c.data.toString(Qt::ISODate), c.bilheteria));
            // operacao may run up to three times, so it must work out everything afresh on each
            // attempt. A returned refusal is an ordinary result and is committed too; only an
            // exception leaves without the commit.
            auto resultado = operacao();
            tx.commit();
            return resultado;
        } catch (const db::DbError& erro) {
            // With three attempts, a lock failure on the first or second starts the loop again and
            // one on the third is passed on. Other database errors are passed on at once.
            if (!propria || erro.falha() != db::Falha::Bloqueio || tentativa == tentativas) throw;
        }
    }
}

// nullopt says that the day has no summary row yet, which is different from a row whose status is
// blank.
std::optional<QString> situacao_gravada(const Chave& c)
{
    db::Query q(u"SELECT BP_SIT FROM BIL_RESUMO_BILHETERIA"_s + chave_resumo);
    com_chave(q, c).exec();
    if (!q.next()) return std::nullopt;
    return q.text(u"BP_SIT"_s);
}

// A new summary starts with status A. Amounts are rounded to two decimals on the way to the
// database, though they may carry more in memory.
void insere_resumo(const Chave& c, const QString& usuario, const Resumo& r)
{
    db::Insercao ins(tabela_resumo);
    ins.set(u"BP_EMP"_s, c.empresa).set(u"BP_DAT"_s, c.data).set(u"BP_BIL"_s, c.bilheteria);
    ins.set(u"BP_SIT"_s, u"A"_s).set(u"BP_USU"_s, usuario);
    for (const Figura& f : figuras()) {
        if (f.valor) ins.set(f.coluna, (r.*f.valor).rounded(2));
        else ins.set(f.coluna, r.*f.quantidade);
    }
    ins.insere();
}

// The figures that differ from the row as read, each where it still holds what was read.
bool altera_como_lido(const Chave& c, const QString& usuario, const Resumo& r, const Resumo& lido)
{
    // The user is written even when no figure changed, so the update has at least one column to
    // set.
    vinculo::Valores valores{{u"BP_USU"_s, usuario}};
    QVariantMap lidos;
    for (const Figura& f : figuras()) {
        // If r_vlr1 was read as 100 and is now 120 with the rest untouched, only BP_R_VLR1 is set,
        // on condition that it still holds 100. Changes another workstation made to other figures
        // survive.
        if (f.valor && r.*f.valor != lido.*f.valor) {
            valores.append({f.coluna, QVariant::fromValue((r.*f.valor).rounded(2))});
            lidos[f.coluna] = QVariant::fromValue(lido.*f.valor);
        } else if (f.quantidade && r.*f.quantidade != lido.*f.quantidade) {
            valores.append({f.coluna, r.*f.quantidade});
            lidos[f.coluna] = lido.*f.quantidade;
        }
    }
    const vinculo::Valores chave{{u"BP_EMP"_s, c.empresa}, {u"BP_DAT"_s, c.data}, {u"BP_BIL"_s, c.bilheteria}};
    // Any count other than one means the row no longer matches what was read, and grava turns that
    // into a refusal.
    return vinculo::altera(tabela_resumo, valores, chave, lidos) == 1;
}

// Overwrites all the figures without comparing them with an earlier reading; grava uses it when
// the caller has none to offer.
void altera_resumo(const Chave& c, const QString& usuario, const Resumo& r)
{
    QStringList colunas{u"BP_USU=?"_s};
    for (const Figura& f : figuras()) colunas << f.coluna + u"=?"_s;
    db::Query q(u"UPDATE BIL_RESUMO_BILHETERIA SET "_s + colunas.join(u","_s) + chave_resumo);
    q.add(usuario);
    // Must walk figuras() in the same order as the loop that built the column list, since values
    // and markers are matched by position.
    for (const Figura& f : figuras()) {
        if (f.valor) q.add((r.*f.valor).rounded(2));
        else q.add(r.*f.quantidade);
    }
    com_chave(q, c).exec();
}

// The kind's columns set to the sums of its lines (0 when it has none left); the cards total
// follows as credit plus debit.
void soma_linhas_no_resumo(const Chave& c, const Tipo& t)
{
    db::Query s(u"SELECT SUM(D_QTD), SUM(D_VLR) FROM BILDETALHES"_s + chave_linhas + u" AND D_TIP=?"_s);
    com_chave(s, c).add(t.codigo).exec();
    int quantidade = 0;
    Money valor;
    if (s.next()) {
        // SUM over no lines gives NULL, which has to become 0 so that deleting the last line
        // clears the figure.
        quantidade = s.value(0).isNull() ? 0 : s.value(0).toInt();
        valor = s.money(1);
    }
    s.close();
    // Both card kinds share BP_D_VLR1, so each writes its own column first and the total is then
    // taken from the two stored columns. If the credit lines add up to 30 and BP_D_CAR2 holds 50,
    // BP_D_CAR1 becomes 30 and BP_D_VLR1 becomes 80.
    if (t.cartao()) {
        db::Query q(u"UPDATE BIL_RESUMO_BILHETERIA SET %1=?"_s.arg(t.coluna_cartao) + chave_resumo);
        com_chave(q.add(valor), c).exec();
        db::Query total(u"UPDATE BIL_RESUMO_BILHETERIA SET BP_D_VLR1=BP_D_CAR1+BP_D_CAR2"_s + chave_resumo);
        com_chave(total, c).exec();
        return;
    }
    QString sql = u"UPDATE BIL_RESUMO_BILHETERIA SET %1=?"_s.arg(t.coluna_valor);
    if (t.tem_quantidade()) sql += u", %1=?"_s.arg(t.coluna_quantidade);
    db::Query q(sql + chave_resumo);
    q.add(valor);
    // The quantity is bound under the same condition that added its marker, after the amount and
    // before the key.
    if (t.tem_quantidade()) q.add(quantidade);
    com_chave(q, c).exec();
}

Linha linha_lida(db::Query& q)
{
    return {q.integer(u"D_TIP"_s), q.text(u"D_CON"_s), q.integer(u"D_SEQ"_s), q.text(u"D_DES"_s),
            q.integer(u"D_QTD"_s),  q.money(u"D_VLR"_s), q.text(u"D_OBS"_s).trimmed()};
}

}  // namespace

// The single list behind reading, inserting and updating a summary: a figure added here takes part
// in all three. Each entry sets exactly one of the two member pointers, the first for an amount
// and the second for a quantity, and the loops choose the type by testing which one is set.
const QList<Figura>& figuras()
{
    static const QList<Figura> lista{
        {u"BP_R_QTD1"_s, u"r_qtd1"_s, nullptr, &Resumo::r_qtd1},
        {u"BP_R_VLR1"_s, u"r_vlr1"_s, &Resumo::r_vlr1, nullptr},
        {u"BP_R_QTD2"_s, u"r_qtd2"_s, nullptr, &Resumo::r_qtd2},
        {u"BP_R_VLR2"_s, u"r_vlr2"_s, &Resumo::r_vlr2, nullptr},
        {u"BP_R_QTD3"_s, u"r_qtd3"_s, nullptr, &Resumo::r_qtd3},
        {u"BP_R_VLR3"_s, u"r_vlr3"_s, &Resumo::r_vlr3, nullptr},
        {u"BP_R_VLR4"_s, u"r_vlr4"_s, &Resumo::r_vlr4, nullptr},
        {u"BP_D_CAR1"_s, u"d_car1"_s, &Resumo::d_car1, nullptr},
        {u"BP_D_CAR2"_s, u"d_car2"_s, &Resumo::d_car2, nullptr},
        {u"BP_D_VLR1"_s, u"d_vlr1"_s, &Resumo::d_vlr1, nullptr},
        {u"BP_D_VLR2"_s, u"d_vlr2"_s, &Resumo::d_vlr2, nullptr},
        {u"BP_D_VLR3"_s, u"d_vlr3"_s, &Resumo::d_vlr3, nullptr},
        {u"BP_D_VLR4"_s, u"d_vlr4"_s, &Resumo::d_vlr4, nullptr},
        {u"BP_D_VLR5"_s, u"d_vlr5"_s, &Resumo::d_vlr5, nullptr},
        {u"BP_D_VLR6"_s, u"d_vlr6"_s, &Resumo::d_vlr6, nullptr},
        {u"BP_D_VLR7"_s, u"d_vlr7"_s, &Resumo::d_vlr7, nullptr},
        {u"BP_D_VLR8"_s, u"d_vlr8"_s, &Resumo::d_vlr8, nullptr},
        {u"BP_D_VLR9"_s, u"d_vlr9"_s, &Resumo::d_vlr9, nullptr},
        {u"BP_D_VLR10"_s, u"d_vlr10"_s, &Resumo::d_vlr10, nullptr},
        {u"BP_D_VLR11"_s, u"d_vlr11"_s, &Resumo::d_vlr11, nullptr},
        {u"BP_D_VLR12"_s, u"d_vlr12"_s, &Resumo::d_vlr12, nullptr},
        {u"BP_D_QTD5"_s, u"d_qtd5"_s, nullptr, &Resumo::d_qtd5},
        {u"BP_D_QTD6"_s, u"d_qtd6"_s, nullptr, &Resumo::d_qtd6},
        {u"BP_D_QTD7"_s, u"d_qtd7"_s, nullptr, &Resumo::d_qtd7},
        {u"BP_D_VLR13"_s, u"d_vlr13"_s, &Resumo::d_vlr13, nullptr},
        {u"BP_R_VLR5"_s, u"r_vlr5"_s, &Resumo::r_vlr5, nullptr},
        {u"BP_FUNDOTROCO"_s, u"curFundoTroco"_s, &Resumo::fundo_troco, nullptr},
    };
    return lista;
}

Money total_receita(const Resumo& r) { return r.r_vlr1 + r.r_vlr2 + r.r_vlr3; }

// The cards enter only through d_vlr1, which already holds d_car1 plus d_car2; subtracting those
// as well would count them twice. d_vlr11 and d_vlr12 are left to the functions below. With
// revenue of 1000, d_vlr1 of 200 and r_vlr5 of 50, the result is 850.
Money valor_liquido(const Resumo& r)
{
    return total_receita(r) - r.d_vlr1 - r.d_vlr2 - r.d_vlr3 - r.d_vlr4 - r.d_vlr5 - r.d_vlr6 - r.d_vlr7 - r.d_vlr8
           - r.d_vlr9 - r.d_vlr10 - r.d_vlr13 + r.r_vlr5;
}

// Unlike deposito, this does not take off d_vlr11 or the change fund. From 850, with r_vlr4 of 100
// and d_vlr12 of 20, it gives 930.
Money total(const Resumo& r) { return valor_liquido(r) + r.r_vlr4 - r.d_vlr12; }

// Continuing that example with d_vlr11 of 300 and a change fund of 50: 850 + 100 - 300 - 50 - 20 =
// 580.
Money deposito(const Resumo& r) { return valor_liquido(r) + r.r_vlr4 - r.d_vlr11 - r.fundo_troco - r.d_vlr12; }

// A negative deposit is printed as zero; deposito itself keeps the sign for the check below.
Money deposito_impresso(const Resumo& r)
{
    const Money d = deposito(r);
    return d > Money() ? d : Money();
}

Money total_cartoes(const Resumo& r) { return r.d_car1 + r.d_car2; }

// Refuses only when d_vlr11 is positive and the deposit is negative. In the example, raising
// d_vlr11 to 900 gives -20 and is refused, while a negative deposit with d_vlr11 at zero passes.
bool deposito_confere(const Resumo& r)
{
    // At four decimals, as every amount in memory.
    return r.d_vlr11 <= Money() || deposito(r) >= Money();
}

// These are two of the amounts deposito holds back, and they reappear as the next day's opening
// balance through saldo_transportado.
Money saldo_que_transporta(const Resumo& r) { return r.d_vlr12 + r.fundo_troco; }

// The codes are stored in D_TIP and skip 5, so position and code differ; look entries up with
// tipo(). Kinds 6 and 7 name the same value column but separate card columns.
const QList<Tipo>& tipos()
{
    static const QList<Tipo> lista{
        {1, u"BP_R_QTD1"_s, u"BP_R_VLR1"_s, {}, u"P_REC1"_s, u"PASSAGEM VENDIDA EM BILHETERIA"_s, u"bt1"_s, u"r_vlr1"_s, 1},
        {2, u"BP_R_QTD2"_s, u"BP_R_VLR2"_s, {}, u"P_REC2"_s, u"PASSAGEM VENDIDA EM TRÂNSITO"_s, u"bt2"_s, u"r_vlr2"_s, 2},
        {3, u"BP_R_QTD3"_s, u"BP_R_VLR3"_s, {}, u"P_REC3"_s, u"PASSAGEM VENDIDA NO TALÃO"_s, u"bt3"_s, u"r_vlr3"_s, 3},
        {4, {}, u"BP_R_VLR4"_s, {}, {}, u"OUTRAS ENTRADAS"_s, u"bt4"_s, u"r_vlr4"_s, 4},
        {6, {}, u"BP_D_VLR1"_s, u"BP_D_CAR1"_s, u"P_DES1"_s, u"DIGITAÇÃO  DE  DESPESAS  (CARTÃO DE CRÉDITO)"_s, u"bt6"_s,
         u"d_car1"_s, 5},
        {7, {}, u"BP_D_VLR1"_s, u"BP_D_CAR2"_s, u"P_DES9"_s, u"DIGITAÇÃO  DE  DESPESAS  (CARTÃO DE DÉBITO)"_s, u"bt7"_s,
         u"d_car2"_s, 5},
        {8, {}, u"BP_D_VLR2"_s, {}, u"P_DES2"_s, u"TAXA DE EMBARQUE - CDT"_s, u"bt8"_s, u"d_vlr2"_s, 6},
        {9, {}, u"BP_D_VLR3"_s, {}, u"P_DES3"_s, u"VALE TRANSPORTE"_s, u"bt9"_s, u"d_vlr3"_s, 7},
        {10, {}, u"BP_D_VLR4"_s, {}, {}, u"SAÍDA DE CAIXA"_s, u"bt10"_s, u"d_vlr4"_s, 0},
        {11, u"BP_D_QTD5"_s, u"BP_D_VLR5"_s, {}, u"P_DES4"_s, u"CANCELAMENTOS E ANULAÇÕES"_s, u"bt11"_s, u"d_vlr5"_s, 8},
        {12, u"BP_D_QTD6"_s, u"BP_D_VLR6"_s, {}, u"P_DES5"_s, u"CANCELAMENTOS (PASSAGEM RECOLHIDA)"_s, u"bt12"_s,
         u"d_vlr6"_s, 9},
        {13, u"BP_D_QTD7"_s, u"BP_D_VLR7"_s, {}, u"P_DES6"_s, u"REQUISIÇÃO"_s, u"bt13"_s, u"d_vlr7"_s, 10},
        {14, {}, u"BP_D_VLR8"_s, {}, u"P_DES7"_s, u"PEDÁGIO"_s, u"bt14"_s, u"d_vlr8"_s, 11},
        {15, {}, u"BP_D_VLR9"_s, {}, u"P_DES8"_s, u"COMISSÃO DE MOTORISTA"_s, u"bt15"_s, u"d_vlr9"_s, 12},
        {16, {}, u"BP_D_VLR10"_s, {}, {}, u"PAGAMENTO DE FUNCIONÁRIOS"_s, u"bt16"_s, u"d_vlr10"_s, 0},
    };
    return lista;
}

// The pointer leads into the static list and stays valid for the whole run. An unknown code such
// as 5 gives nullptr.
const Tipo* tipo(int codigo)
{
    for (const Tipo& t : tipos())
        if (t.codigo == codigo) return &t;
    return nullptr;
}

// The position in this list is the code kept in D_OBS, not the number inside the text: code 0 is
// "S-2 - RedeShop". Reordering the entries would change the meaning of stored lines.
const QStringList& bandeiras()
{
    static const QStringList lista{u"S-2 - RedeShop"_s, u"S-0 - RedeCard"_s, u"S-1 - Visa Electron"_s,
                                   u"S-3 - Visanet"_s,  u"S-5 - AmEx"_s,     u"S-* - Estorno"_s};
    return lista;
}

QList<int> bandeiras_oferecidas(int tipo)
{
    if (tipo == 6) return {1, 3, 4, estorno};
    if (tipo == 7) return {0, 2, estorno};
    return {};
}

// The code must be a number and be offered for the kind. "2" gives "S-1 - Visa Electron" for kind
// 7 but an empty text for kind 6.
QString texto_da_bandeira(int tipo, const QString& d_obs)
{
    bool ok = false;
    const int codigo = d_obs.trimmed().toInt(&ok);
    return ok && bandeiras_oferecidas(tipo).contains(codigo) ? bandeiras().at(codigo) : QString();
}

// nullopt means that no summary exists for the day, so a caller can tell that from a summary full
// of zeros.
std::optional<Resumo> le(const Chave& c)
{
    db::Query q(u"SELECT * FROM BIL_RESUMO_BILHETERIA"_s + chave_resumo);
    com_chave(q, c).exec();
    if (!q.next()) return std::nullopt;
    Resumo r;
    r.situacao = q.text(u"BP_SIT"_s);
    for (const Figura& f : figuras()) {
        if (f.valor) r.*f.valor = q.money(f.coluna);
        else r.*f.quantidade = q.integer(f.coluna);
    }
    return r;
}

// Looks at the previous calendar day only. If that day has no summary the balance is zero, even
// when an older one exists.
Money saldo_transportado(const Chave& c)
{
    const std::optional<Resumo> anterior = le({c.empresa, c.data.addDays(-1), c.bilheteria});
    return anterior ? saldo_que_transporta(*anterior) : Money();
}

// Creates the summary or updates it, and returns the refusal message or nothing on success.
// Passing lido asks for the guarded update, which refuses when a changed figure was altered
// meanwhile; without it the stored figures are replaced.
std::optional<QString> grava(const Chave& c, const QString& usuario, const Resumo& r, const std::optional<Resumo>& lido)
{
    if (!deposito_confere(r)) return mensagem_deposito;
    return em_transacao(c, [&]() -> std::optional<QString> {
        const std::optional<QString> situacao = situacao_gravada(c);
        if (!situacao) {
            insere_resumo(c, usuario, r);
        } else {
            Resumo gravado;
            // A Resumo carrying only the stored status is enough to ask aberto(), so the rule for
            // an open day stays in one place.
            gravado.situacao = *situacao;
            if (!gravado.aberto()) return mensagem_bloqueado;
            if (!lido) altera_resumo(c, usuario, r);
            else if (!altera_como_lido(c, usuario, r, *lido)) return mensagem_linha_ausente;
        }
        // Lines win over typed figures: any kind that has lines is summed again over what was just
        // written, while a kind without lines keeps the typed value. tipos_com_linhas returns
        // known codes only, so tipo(t) is not null here.
        for (int t : tipos_com_linhas(c)) soma_linhas_no_resumo(c, *tipo(t));
        return std::nullopt;
    });
}

std::optional<QString> inclui(const Chave& c, const QString& usuario, const Resumo& r)
{
    if (!deposito_confere(r)) return mensagem_deposito;
    return em_transacao(c, [&]() -> std::optional<QString> {
        // Tested inside the day's queue, so two workstations creating the same summary get one row
        // and one refusal.
        if (situacao_gravada(c)) return db::mensagem_chave_duplicada();
        insere_resumo(c, usuario, r);
        return std::nullopt;
    });
}

QList<Linha> linhas(const Chave& c, int tipo, Ordem ordem)
{
    QString sql = u"SELECT * FROM BILDETALHES"_s + chave_linhas + u" AND D_TIP=?"_s;
    // Any other order adds no ORDER BY, and the rows then come in whatever order the database
    // gives.
    if (ordem == Ordem::ContaSeq) sql += u" ORDER BY D_EMP,D_DAT,D_BIL,D_TIP,D_CON,D_SEQ"_s;
    else if (ordem == Ordem::Descricao) sql += u" ORDER BY D_EMP,D_DAT,D_BIL,D_TIP,D_DES,D_CON"_s;
    db::Query q(sql);
    com_chave(q, c).add(tipo).exec();
    QList<Linha> lista;
    while (q.next()) lista << linha_lida(q);
    return lista;
}

QList<int> tipos_com_linhas(const Chave& c)
{
    db::Query q(u"SELECT DISTINCT D_TIP FROM BILDETALHES"_s + chave_linhas + u" ORDER BY D_TIP"_s);
    com_chave(q, c).exec();
    QList<int> lista;
    // Codes missing from tipos() are skipped, since they have no summary column to feed.
    while (q.next())
        if (tipo(q.integer(u"D_TIP"_s))) lista << q.integer(u"D_TIP"_s);
    return lista;
}

QMap<int, Money> somas_por_bandeira(const Chave& c, int tipo)
{
    db::Query q(u"SELECT D_OBS, SUM(D_VLR) FROM BILDETALHES"_s + chave_linhas + u" AND D_TIP=? GROUP BY D_OBS"_s);
    com_chave(q, c).add(tipo).exec();
    QMap<int, Money> somas;
    while (q.next()) {
        bool ok = false;
        const int codigo = q.text(0).trimmed().toInt(&ok);
        // Groups whose text gives the same number after trimming are added together. Text that is
        // not a number is left out, so these sums can be lower than the kind's total.
        if (ok) somas[codigo] += q.money(1);
    }
    return somas;
}

// Adds a line and returns its sequence number, or 0 with a message. The first line of a day also
// creates the summary, from novo. linha is taken by value because its seq is replaced here.
Inclusao inclui_linha(const Chave& c, const QString& usuario, Linha linha, const Resumo& novo)
{
    const Tipo* t = tipo(linha.tipo);
    if (!t) return {0, u"Tipo de lançamento inválido"_s};
    return em_transacao(c, [&]() -> Inclusao {
        const std::optional<QString> situacao = situacao_gravada(c);
        if (!situacao) {
            insere_resumo(c, usuario, novo);
        } else {
            Resumo gravado;
            gravado.situacao = *situacao;
            if (!gravado.aberto()) return {0, mensagem_bloqueado};
        }
        db::Query maior(u"SELECT MAX(D_SEQ) FROM BILDETALHES"_s + chave_linhas + u" AND D_TIP=?"_s);
        com_chave(maior, c).add(t->codigo).exec();
        // Numbering runs per kind, across its accounts: after 1, 2 and 4 the next is 5, and the
        // first line gets 1. The queue in em_transacao keeps two workstations from taking the same
        // number.
        linha.seq = (maior.next() && !maior.value(0).isNull() ? maior.value(0).toInt() : 0) + 1;
        maior.close();
        db::Insercao ins(u"BILDETALHES"_s);
        ins.set(u"D_EMP"_s, c.empresa).set(u"D_DAT"_s, c.data).set(u"D_BIL"_s, c.bilheteria);
        ins.set(u"D_TIP"_s, t->codigo).set(u"D_CON"_s, linha.conta).set(u"D_SEQ"_s, linha.seq);
        // The description is cut to 60 characters. A quantity or card code given for a kind that
        // has no use for it is stored as 0 or as an empty text.
        ins.set(u"D_DES"_s, linha.descricao.left(60)).set(u"D_QTD"_s, t->tem_quantidade() ? linha.quantidade : 0);
        ins.set(u"D_VLR"_s, linha.valor).set(u"D_OBS"_s, t->cartao() ? linha.obs : QString());
        ins.insere();
        // Has to follow the insert, so that the sum includes the new line.
        soma_linhas_no_resumo(c, *t);
        return {linha.seq, std::nullopt};
    });
}

// Deletes one line by its full key. Lines may exist without a summary; they can still be removed,
// and then there is nothing to sum again.
std::optional<QString> exclui_linha(const Chave& c, const Linha& linha)
{
    const Tipo* t = tipo(linha.tipo);
    if (!t) return u"Tipo de lançamento inválido"_s;
    return em_transacao(c, [&]() -> std::optional<QString> {
        const std::optional<QString> situacao = situacao_gravada(c);
        if (situacao) {
            Resumo gravado;
            gravado.situacao = *situacao;
            if (!gravado.aberto()) return mensagem_bloqueado;
        }
        db::Query apaga(u"DELETE FROM BILDETALHES"_s + chave_linhas + u" AND D_TIP=? AND D_CON=? AND D_SEQ=?"_s);
        com_chave(apaga, c).add(t->codigo).add(linha.conta).add(linha.seq).exec();
        // No row deleted usually means that another workstation removed the line first, so the
        // user is told and the sums are left alone.
        if (apaga.rowsAffected() != 1) return mensagem_linha_ausente;
        if (situacao) soma_linhas_no_resumo(c, *t);
        return std::nullopt;
    });
}

// Kinds up to 4 accept accounts below 5000 only, and a higher one is reported as not found. From
// kind 6 on, an account ending in 00 is refused first, then one whose C_SN is not 0. For kind 8,
// 4100 stops at the first test while 4101 goes on to the second.
ContaConferida confere_conta(int tipo, const QString& conta)
{
    QString sql = u"SELECT C_DE, C_SN FROM CPGCONTA WHERE C_EM=? AND C_CO=?"_s;
    if (tipo <= 4) sql += u" AND C_CO<?"_s;
    db::Query q(sql);
    // The chart of accounts is the head company's, whichever company works.
    q.add(u"001"_s).add(conta);
    if (tipo <= 4) q.add(u"5000"_s);
    q.exec();
    if (!q.next()) return {Conta::NaoEncontrada, {}};
    if (tipo >= 6 && conta.endsWith(u"00"_s)) return {Conta::NaoPermiteLancamentos, {}};
    if (tipo >= 6 && q.text(u"C_SN"_s).trimmed() != u"0"_s) return {Conta::NaoAtualizaSaldo, {}};
    return {Conta::Aceita, q.text(u"C_DE"_s)};
}

QString mensagem(Conta c)
{
    switch (c) {
    case Conta::Aceita: return {};
    case Conta::NaoEncontrada: return u"Atenção !  Conta não encontrada"_s;
    case Conta::NaoPermiteLancamentos: return u"Atenção !  Conta não permite lançamentos"_s;
    case Conta::NaoAtualizaSaldo: return u"Atenção !  Conta não atualiza Saldo Bancário"_s;
    }
    return {};
}

// Privileged users start from all the offices, others from those registered to their own name,
// compared without case or outer spaces. The restricted list is applied afterwards to both, so a
// user in both settings sees only the restricted offices.
QList<Bilheteria> bilheterias(const QString& empresa, const QString& usuario)
{
    const bool todas = ajustes::contem(empresa, ajustes::usuarios_privilegiados, usuario);
    const bool restrito = ajustes::contem(empresa, ajustes::usuarios_restritos, usuario);
    const QStringList restritas = ajustes::lista(empresa, ajustes::bilheterias_restritas);
    db::Query q(u"SELECT A_COD, A_DES, P_USUARIO FROM BILAGENT WHERE A_TIP=? ORDER BY A_COD"_s);
    q.add(u"B"_s).exec();
    QList<Bilheteria> lista;
    while (q.next()) {
        const QString codigo = q.text(u"A_COD"_s);
        if (!todas && q.text(u"P_USUARIO"_s).trimmed().compare(usuario.trimmed(), Qt::CaseInsensitive) != 0) continue;
        if (restrito && !restritas.contains(codigo.trimmed())) continue;
        lista << Bilheteria{codigo, q.text(u"A_DES"_s)};
    }
    return lista;
}

// Gives an empty text when the office does not exist.
QString nome_da_bilheteria(const QString& bilheteria)
{
    return db::valor_unico(u"SELECT A_DES FROM BILAGENT WHERE A_COD=?"_s, {bilheteria}).toString().trimmed();
}

// The keys are column names, the same ones tipos() holds, so a kind finds its default account
// directly. An unknown office gives an empty map, while a known one has all 13 keys, some possibly
// blank.
QMap<QString, QString> contas_da_bilheteria(const QString& bilheteria)
{
    db::Query q(u"SELECT * FROM BILAGENT WHERE A_COD=?"_s);
    q.add(bilheteria).exec();
    QMap<QString, QString> contas;
    if (!q.next()) return contas;
    for (int n = 1; n <= 4; ++n) contas[u"P_REC%1"_s.arg(n)] = q.text(u"P_REC%1"_s.arg(n)).trimmed();
    for (int n = 1; n <= 9; ++n) contas[u"P_DES%1"_s.arg(n)] = q.text(u"P_DES%1"_s.arg(n)).trimmed();
    return contas;
}

// nullopt means the company has no parameter row; otherwise at most 20 positions are returned, to
// be tested with liberado.
std::optional<QString> bloqueios(const QString& empresa)
{
    db::Query q(u"SELECT P_BLOQ FROM BILPARAM WHERE P_EMP=?"_s);
    q.add(empresa).exec();
    if (!q.next()) return std::nullopt;
    return q.text(u"P_BLOQ"_s).left(20);
}

bool sujeito_a_bloqueios(const QString& empresa, const QString& usuario)
{
    return !ajustes::contem(empresa, ajustes::usuarios_sem_bloqueio, usuario);
}

// Positions count from 1, and only an N releases. With "SNS", position 2 is released, while
// position 4, past the end, reads as empty and stays blocked.
bool liberado(const QString& bloqueios, int posicao) { return bloqueios.mid(posicao - 1, 1) == u"N"_s; }

}  // namespace resumo_bilheteria
