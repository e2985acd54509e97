#include "trips/mapa_viagem.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "registry/secoes.h"
#include "stock/movimento_bilhetes.h"
#include <QHash>
#include <QSet>
#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace mapa {

namespace {

// ---- the map's key ----

// "V_EMP=? AND V_DAT=? AND V_HOR=? AND V_LIN=? AND V_SEN=?" for the table's column prefix.
QString condicao_da_chave(QChar prefixo)
{
    return u"%1_EMP=? AND %1_DAT=? AND %1_HOR=? AND %1_LIN=? AND %1_SEN=?"_s.arg(prefixo);
}

db::Query& liga_chave(db::Query& q, const Chave& c)
{
    return q.add(c.empresa).add(c.data).add(c.hora).add(c.linha).add(c.sentido);
}

// ---- departures ----

const QString colunas_da_partida = u"H_LIN, H_SEN, H_HOR, H_TIP, H_CAR, H_MOT, H_SE1, H_SE2, H_SE3, H_SE4"_s;

std::optional<PartidaDoQuadro> primeira_partida(db::Query& q)
{
    q.exec();
    if (!q.next()) return std::nullopt;
    PartidaDoQuadro p;
    p.linha = q.text(u"H_LIN"_s);
    p.sentido = q.text(u"H_SEN"_s);
    p.hora = q.text(u"H_HOR"_s);
    p.tipo = q.text(u"H_TIP"_s);
    p.carro = q.text(u"H_CAR"_s);
    p.motorista = q.text(u"H_MOT"_s);
    for (int i = 0; i < 4; ++i) p.servicos[std::size_t(i)] = q.integer(u"H_SE%1"_s.arg(i + 1));
    return p;
}

// ---- the sections' figures ----

// BILSECAO price column of a kind and side in a direction ("S_I_PED_A"); TUT has none on board.
QString coluna_de_preco(Tipo tipo, Lado lado, const QString& sentido)
{
    static const std::array<QString, quantidade_de_tipos> siglas = {u"TAR"_s, u"SEG"_s, u"TUT"_s, u"PED"_s, u"OUT"_s};
    if (tipo == Tipo::TUT && lado == Lado::Transito) return {};
    return u"S_%1_%2_%3"_s.arg(QChar(sentido == u"V" ? u'V' : u'I'), siglas[std::size_t(tipo)],
                               QChar(lado == Lado::Agencia ? u'A' : u'E'));
}

// A BILMAPAS column: the units or the unit value of one kind and side.
struct ColunaDaSecao {
    QString nome;
    Tipo tipo;
    Lado lado;
    bool unidades;
};

// The twenty figures of BILMAPAS in table order.
const QList<ColunaDaSecao>& colunas_das_figuras()
{
    using enum Tipo;
    constexpr Lado A = Lado::Agencia, T = Lado::Transito;
    static const QList<ColunaDaSecao> colunas = {
        {u"S_AGE_PAS"_s, Passageiros, A, true}, {u"S_AGE_TAR"_s, Passageiros, A, false},
        {u"S_AGE_TAX"_s, TUT, A, false},        {u"S_AGE_PED"_s, Pedagio, A, false},
        {u"S_AGE_OUT"_s, Outros, A, false},     {u"S_TRA_PAS"_s, Passageiros, T, true},
        {u"S_TRA_TAR"_s, Passageiros, T, false}, {u"S_TRA_SEG"_s, Seguro, T, false},
        {u"S_TRA_TUT"_s, TUT, T, false},        {u"S_TRA_OUT"_s, Outros, T, false},
        {u"S_AGE_SEG"_s, Seguro, A, false},     {u"S_TRA_PED"_s, Pedagio, T, false},
        {u"S_AGE_SEGU"_s, Seguro, A, true},     {u"S_AGE_TUTU"_s, TUT, A, true},
        {u"S_AGE_PEDU"_s, Pedagio, A, true},    {u"S_AGE_OUTU"_s, Outros, A, true},
        {u"S_TRA_SEGU"_s, Seguro, T, true},     {u"S_TRA_TUTU"_s, TUT, T, true},
        {u"S_TRA_PEDU"_s, Pedagio, T, true},    {u"S_TRA_OUTU"_s, Outros, T, true},
    };
    return colunas;
}

QStringList nomes_das_figuras()
{
    QStringList nomes;
    for (const ColunaDaSecao& c : colunas_das_figuras()) nomes << c.nome;
    return nomes;
}

FigurasDaSecao figuras_lidas(const db::Query& q)
{
    FigurasDaSecao s;
    for (const ColunaDaSecao& c : colunas_das_figuras()) {
        Figura& f = s.figura(c.tipo, c.lado);
        if (c.unidades) f.unidades = q.integer(c.nome);
        else f.valor = q.money(c.nome);
    }
    return s;
}

const QString secoes_da_vigencia = u" FROM BILASSOL JOIN BILSECAO ON S_COD=AL_SEC WHERE AL_LIN=? AND S_DAT=?"_s;

// The tickets per book of every series, by series code.
QHash<QString, int> tamanhos_dos_taloes()
{
    QHash<QString, int> tamanhos;
    db::Query series(u"SELECT T_COD, T_QTD FROM BILTALAO"_s);
    series.exec();
    while (series.next()) tamanhos.insert(series.text(u"T_COD"_s), series.integer(u"T_QTD"_s));
    return tamanhos;
}

}  // namespace

// ---- identification of the departure ----

std::optional<PartidaDoQuadro> partida_pelo_servico(const QString& empresa, const QDate& data, int servico)
{
    if (servico <= 0) return std::nullopt;
    db::Query q(u"SELECT %1 FROM BILHORAR WHERE H_EMP=? AND H_DAT=? AND H_SE1=? ORDER BY H_HOR, H_LIN, H_SEN, H_TIP"_s.arg(
        colunas_da_partida));
    q.add(empresa).add(data).add(servico);
    return primeira_partida(q);
}

std::optional<PartidaDoQuadro> partida_pelo_horario(const QString& empresa, const QDate& data, const QString& linha,
                                                    const QString& sentido, const QString& hora)
{
    // A normal departure first when the same time has an extra one too.
    db::Query q(u"SELECT %1 FROM BILHORAR WHERE H_EMP=? AND H_DAT=? AND H_LIN=? AND H_SEN=? AND H_HOR=? ORDER BY H_TIP"_s.arg(
        colunas_da_partida));
    q.add(empresa).add(data).add(linha).add(sentido).add(hora);
    return primeira_partida(q);
}

int servico_do_dia(const PartidaDoQuadro& partida, const QString& tipo_do_dia)
{
    static const QStringList tipos = {u"Dia Útil"_s, u"Sábado"_s, u"Domingo"_s, u"Feriado"_s};
    const qsizetype i = tipos.indexOf(tipo_do_dia);
    return i < 0 ? 0 : partida.servicos[std::size_t(i)];
}

QList<QDate> datas_de_vigencia() { return secoes::vigencias(); }

std::optional<QDate> vigencia_para(const QList<QDate>& datas, const QDate& data)
{
    std::optional<QDate> vigente;
    for (const QDate& d : datas)
        if (d <= data && (!vigente || d > *vigente)) vigente = d;
    return vigente;
}

QList<SecaoDaLinha> secoes_da_linha(const QString& linha, const QDate& vigencia, const QString& sentido)
{
    QStringList precos;
    for (int t = 0; t < quantidade_de_tipos; ++t)
        for (Lado lado : {Lado::Agencia, Lado::Transito})
            if (const QString c = coluna_de_preco(Tipo(t), lado, sentido); !c.isEmpty()) precos << c;
    db::Query q(db::Database::dialect().limit(
        u"SELECT S_COD, S_DES, %1%2 ORDER BY AL_LIN, AL_SEC"_s.arg(precos.join(u", "), secoes_da_vigencia),
        maximo_de_secoes));
    q.add(linha).add(vigencia).exec();
    QList<SecaoDaLinha> lista;
    while (q.next()) {
        SecaoDaLinha s;
        s.codigo = q.text(u"S_COD"_s);
        s.descricao = q.text(u"S_DES"_s);
        for (int t = 0; t < quantidade_de_tipos; ++t)
            for (Lado lado : {Lado::Agencia, Lado::Transito})
                if (const QString c = coluna_de_preco(Tipo(t), lado, sentido); !c.isEmpty())
                    s.valores.figura(Tipo(t), lado).valor = q.money(c);
        lista << s;
    }
    return lista;
}

bool excede_secoes(const QString& linha, const QDate& vigencia)
{
    return db::valor_unico(u"SELECT COUNT(*)"_s + secoes_da_vigencia, {linha, vigencia}).toInt() > maximo_de_secoes;
}

QList<SerieDaLinha> series_da_linha(const QString& linha)
{
    db::Query q(u"SELECT T_COD, T_QTD FROM BILAGRUL JOIN BILTALAO ON T_AGL=AGL_COD WHERE AGL_LIN=? ORDER BY T_COD"_s);
    q.add(linha).exec();
    QList<SerieDaLinha> series;
    while (q.next()) series << SerieDaLinha{q.text(u"T_COD"_s), q.integer(u"T_QTD"_s)};
    return series;
}

std::optional<int> passageiros_gravados(const Chave& chave)
{
    db::Query q(u"SELECT SUM(S_AGE_PAS + S_TRA_PAS) FROM BILMAPAS WHERE "_s + condicao_da_chave(u'S'));
    liga_chave(q, chave).exec();
    // SUM over no rows is null.
    if (!q.next() || q.value(0).isNull()) return std::nullopt;
    return int(q.money(0).rounded(0).units() / Money::Scale);
}

// ---- the stored map ----

std::optional<MapaGravado> le_mapa(const Chave& chave)
{
    db::Query cabecalho(u"SELECT V_SIT, V_SER, V_CAR, V_MOT, V_VENDIDO FROM BILMAPAV WHERE "_s + condicao_da_chave(u'V'));
    liga_chave(cabecalho, chave).exec();
    if (!cabecalho.next()) return std::nullopt;
    MapaGravado m;
    m.situacao = cabecalho.text(u"V_SIT"_s);
    m.servico = cabecalho.integer(u"V_SER"_s);
    m.carro = cabecalho.text(u"V_CAR"_s);
    m.motorista = cabecalho.text(u"V_MOT"_s);
    m.vendido = cabecalho.integer(u"V_VENDIDO"_s);
    cabecalho.close();

    db::Query secoes(u"SELECT S_SEC, %1 FROM BILMAPAS WHERE %2 ORDER BY S_SEC"_s.arg(nomes_das_figuras().join(u", "),
                                                                                      condicao_da_chave(u'S')));
    liga_chave(secoes, chave).exec();
    while (secoes.next()) m.secoes.append({secoes.text(u"S_SEC"_s), figuras_lidas(secoes)});
    secoes.close();

    db::Query faixas(u"SELECT T_TIP, T_SEC, T_SER, T_INI, T_ENC FROM BILMAPAT WHERE %1 AND T_TIP IN (?, ?) "
                     u"ORDER BY T_TIP, T_SEC, T_SER, T_INI"_s.arg(condicao_da_chave(u'T')));
    liga_chave(faixas, chave).add(u"A"_s).add(u"E"_s).exec();
    while (faixas.next()) {
        const QString serie = faixas.text(u"T_SER"_s), secao = faixas.text(u"T_SEC"_s);
        const int inicio = faixas.integer(u"T_INI"_s);
        if (faixas.text(u"T_TIP"_s) == u"A") m.agencia << BilheteDeAgencia{serie, secao, inicio};
        else m.transito << Faixa{serie, secao, inicio, faixas.integer(u"T_ENC"_s), 0};
    }
    faixas.close();
    if (!m.transito.isEmpty()) {
        const QHash<QString, int> tamanhos = tamanhos_dos_taloes();
        for (Faixa& f : m.transito) f.por_talao = tamanhos.value(f.serie);
    }
    return m;
}

void aplica(MapaSecoes& figuras, const QStringList& codigos, const MapaGravado& mapa)
{
    for (const auto& [codigo, valores] : mapa.secoes) {
        const qsizetype i = codigos.indexOf(codigo);
        if (i >= 0 && i < maximo_de_secoes) figuras.secao(int(i)) = valores;
    }
}

// ---- ranges typed on the form ----

bool faixa_ja_digitada(const QList<Faixa>& faixas, int primeiro, int ultimo)
{
    for (const Faixa& f : faixas)
        if (primeiro <= f.ultimo && ultimo >= f.primeiro) return true;
    return false;
}

QString Conferencia::mensagem() const
{
    switch (motivo) {
    case Motivo::Nenhum: return {};
    case Motivo::TalaoNaoAlocado:
        return u"Talão de Passagem (%1 a %2) não alocado a este motorista"_s.arg(inicio_do_talao).arg(fim_do_talao);
    case Motivo::NaoDisponivel: return u"Talão de Passagem Nº %1 não disponível"_s.arg(numero);
    }
    return {};
}

namespace {

// The part of a range that falls in one book.
struct TrechoNoTalao {
    int inicio = 0;  // the book's first ticket
    int de = 0, ate = 0;
};
// The books a range falls in, in order; none when no book can be computed for it (no book size,
// or an incoherent range).
QList<TrechoNoTalao> trechos_por_talao(const Faixa& f)
{
    QList<TrechoNoTalao> trechos;
    const int q = f.por_talao;
    if (q <= 0 || f.primeiro <= 0 || f.ultimo < f.primeiro) return trechos;
    for (int inicio = bilhetes::primeiro_do_talao(f.primeiro, q); inicio <= f.ultimo; inicio += q)
        trechos.append({inicio, std::max(f.primeiro, inicio), std::min(f.ultimo, inicio + q - 1)});
    return trechos;
}

}  // namespace

Conferencia confere_faixa(const QString& empresa, const QString& motorista, const Faixa& faixa)
{
    const int q = faixa.por_talao;
    Conferencia c;
    const QList<TrechoNoTalao> trechos = trechos_por_talao(faixa);
    if (trechos.isEmpty()) {
        // No book can be computed for it: no book of the driver holds it.
        c.motivo = Conferencia::Motivo::TalaoNaoAlocado;
        c.inicio_do_talao = faixa.primeiro;
        c.fim_do_talao = faixa.ultimo;
        return c;
    }
    for (const TrechoNoTalao& t : trechos) {
        const auto talao = bilhetes::le_talao(empresa, faixa.serie, t.inicio);
        if (!talao || talao->portador != u'F' || talao->codigo_portador.trimmed() != motorista.trimmed()) {
            c.motivo = Conferencia::Motivo::TalaoNaoAlocado;
            c.inicio_do_talao = t.inicio;
            c.fim_do_talao = t.inicio + q - 1;
            return c;
        }
        for (int n = t.de; n <= t.ate; ++n) {
            // A ticket beyond the hundredth of a book has no situation: never available.
            if (bilhetes::situacao_do_bilhete(talao->pas, t.inicio, n) != bilhetes::situacao::disponivel) {
                c.motivo = Conferencia::Motivo::NaoDisponivel;
                c.numero = n;
                return c;
            }
        }
    }
    return c;
}

// ---- saving and deleting ----

namespace {

const QString mensagem_mapa_ausente = u"Mapa de viagem não encontrado"_s;

// Runs a save or a deletion as its own transaction, again from the start when it lost a row to
// another workstation (a lock that ran out, a deadlock, a Firebird update conflict): the next
// transaction sees what the other one committed. Inside a caller's transaction there is nothing
// to start again: the failure has doomed the caller's whole operation, which is the caller's to
// repeat.
void em_transacao_propria(const std::function<void()>& operacao)
{
    constexpr int tentativas = 3;
    const bool propria = !db::Transaction::active();
    for (int tentativa = 1;; ++tentativa) {
        try {
            db::Transaction tx;
            operacao();
            tx.commit();
            return;
        } catch (const db::DbError& erro) {
            if (!propria || erro.falha() != db::Falha::Bloqueio || tentativa == tentativas) throw;
        }
    }
}

int passageiros_observados(const Documento& d)
{
    const QVariant soma = db::valor_unico(
        u"SELECT SUM(F_PAS) FROM BILFILMAGEM WHERE F_EMP=? AND F_DAT=? AND F_HOR=? AND F_CAR=? AND F_LIN=? AND F_SEN=?"_s,
        {d.chave.empresa, d.chave.data, d.chave.hora, d.carro, d.chave.linha, d.chave.sentido}, db::Preparo::Guardado);
    return soma.isNull() ? 0 : int(Money::fromVariant(soma).rounded(0).units() / Money::Scale);
}

void grava_cabecalho(const Documento& d, int observados)
{
    const Chave& c = d.chave;
    if (d.situacao != u"I") {
        // A header stored meanwhile by another workstation refuses this one (its key exists).
        db::insere(u"BILMAPAV"_s, {{u"V_EMP"_s, c.empresa}, {u"V_DAT"_s, c.data}, {u"V_HOR"_s, c.hora},
                                   {u"V_LIN"_s, c.linha}, {u"V_SEN"_s, c.sentido}, {u"V_SER"_s, d.servico},
                                   {u"V_CAR"_s, d.carro}, {u"V_MOT"_s, d.motorista}, {u"V_SIT"_s, u"D"_s},
                                   {u"V_ESC"_s, QString(d.escala == u'E' ? u'E' : u'N')}, {u"V_FIL"_s, observados},
                                   {u"V_VENDIDO"_s, d.vendido}, {u"V_ENTREGUE"_s, u"S"_s}, {u"V_LOCAL"_s, QString()},
                                   {u"V_GRAT1"_s, 0}, {u"V_GRAT2"_s, 0}, {u"V_GRAT3"_s, 0}},
                   db::Preparo::Guardado);
        return;
    }
    // An imported map is completed once: another workstation may have done it (or deleted it) meanwhile.
    db::Query q(u"UPDATE BILMAPAV SET V_SIT=?, V_ENTREGUE=?, V_SER=?, V_CAR=?, V_MOT=?, V_VENDIDO=?, V_FIL=? "
                u"WHERE %1 AND V_SIT=?"_s.arg(condicao_da_chave(u'V')));
    q.add(u"F"_s).add(u"S"_s).add(d.servico).add(d.carro).add(d.motorista).add(d.vendido).add(observados);
    liga_chave(q, c).add(u"I"_s).exec();
    if (q.rowsAffected() > 0) return;
    db::Query existe(u"SELECT COUNT(*) FROM BILMAPAV WHERE "_s + condicao_da_chave(u'V'));
    liga_chave(existe, c).exec();
    const bool existe_ainda = existe.next() && existe.value(0).toInt() > 0;
    throw Recusa(existe_ainda ? u"Mapa de viagem já digitado em outra estação de trabalho"_s : mensagem_mapa_ausente);
}

void liga_figura(db::Query& q, const ColunaDaSecao& coluna, const FigurasDaSecao& s)
{
    const Figura& f = s.figura(coluna.tipo, coluna.lado);
    if (coluna.unidades) q.add(f.unidades);
    else q.add(f.valor);
}

// Sections of the map that have a row already (an imported map's rows, or rows left behind).
QSet<QString> secoes_gravadas(const Chave& chave)
{
    db::Query q(u"SELECT S_SEC FROM BILMAPAS WHERE "_s + condicao_da_chave(u'S'), db::Preparo::Guardado);
    liga_chave(q, chave).exec();
    QSet<QString> codigos;
    while (q.next()) codigos << q.value(0).toString().trimmed();
    return codigos;
}

// A row of a section that exists already takes the figures; the others are inserted, one prepared
// statement for them all and no savepoint around each.
void grava_secoes(const Documento& d)
{
    const QSet<QString> existentes = secoes_gravadas(d.chave);
    QStringList atribuicoes;
    for (const QString& nome : nomes_das_figuras()) atribuicoes << nome + u"=?"_s;
    const QString atualizacao =
        u"UPDATE BILMAPAS SET %1 WHERE %2 AND S_SEC=?"_s.arg(atribuicoes.join(u", "), condicao_da_chave(u'S'));
    db::Insercao novas(u"BILMAPAS"_s, db::Preparo::Guardado);
    const int secoes = std::min(int(d.codigos.size()), maximo_de_secoes);
    for (int i = 0; i < secoes; ++i) {
        if (!d.figuras.tem_passageiros(i)) continue;
        const FigurasDaSecao& s = d.figuras.secao(i);
        if (existentes.contains(d.codigos[i])) {
            db::Query q(atualizacao);
            for (const ColunaDaSecao& c : colunas_das_figuras()) liga_figura(q, c, s);
            liga_chave(q, d.chave).add(d.codigos[i]).exec();
            continue;
        }
        novas.set(u"S_EMP"_s, d.chave.empresa).set(u"S_DAT"_s, d.chave.data).set(u"S_HOR"_s, d.chave.hora);
        novas.set(u"S_LIN"_s, d.chave.linha).set(u"S_SEN"_s, d.chave.sentido).set(u"S_SEC"_s, d.codigos[i]);
        for (const ColunaDaSecao& c : colunas_das_figuras()) {
            const Figura& f = s.figura(c.tipo, c.lado);
            if (c.unidades) novas.set(c.nome, f.unidades);
            else novas.set(c.nome, f.valor);
        }
        novas.insere();
    }
}

void grava_faixas(const Documento& d)
{
    db::Insercao faixas(u"BILMAPAT"_s, db::Preparo::Guardado);
    for (const Faixa& f : d.faixas) {
        faixas.set(u"T_EMP"_s, d.chave.empresa).set(u"T_DAT"_s, d.chave.data).set(u"T_HOR"_s, d.chave.hora);
        faixas.set(u"T_LIN"_s, d.chave.linha).set(u"T_SEN"_s, d.chave.sentido).set(u"T_SEC"_s, f.secao);
        faixas.set(u"T_TIP"_s, u"E"_s).set(u"T_SER"_s, f.serie).set(u"T_INI"_s, f.primeiro).set(u"T_ENC"_s, f.ultimo);
        faixas.set(u"T_DAT2"_s, d.chave.data).set(u"T_LOC"_s, u"F"_s).set(u"T_FUN"_s, d.motorista);
        faixas.insere();
    }
}

// An on-board range as the ledger marks it: held by `motorista`.
struct FaixaDoMotorista {
    Faixa faixa;
    QString motorista;
};

// What a refused marking tells the user.
struct Mensagens {
    std::function<QString(int inicio, int fim)> talao;  // book missing or with another holder
    std::function<QString(int numero)> bilhete;         // ticket in another situation
};

const QString mensagem_faixa_incoerente = u"Intervalo de Bilhete de passagem incoerente"_s;

// Marks the ranges' tickets `nova`, each book read and written once whatever number of ranges
// fall in it; the first refusal ends it with a Recusa (the caller's transaction then rolls back).
// With `ignorados`, a book no longer with the driver is not a refusal: it is left as it is and
// listed there.
void marca_faixas(const Chave& chave, const QList<FaixaDoMotorista>& faixas, QChar nova, QChar exigida,
                  const Mensagens& mensagens, QList<TalaoIgnorado>* ignorados = nullptr)
{
    struct ChaveDoTalao {
        QString motorista, serie;
        int inicio;
        std::weak_ordering operator<=>(const ChaveDoTalao&) const = default;
    };
    // Books in key order, so that workstations lock them in the same order.
    std::map<ChaveDoTalao, bilhetes::MarcacaoDoTalao> talaos;
    for (const auto& [f, motorista] : faixas) {
        const QList<TrechoNoTalao> trechos = trechos_por_talao(f);
        if (trechos.isEmpty()) throw Recusa(mensagem_faixa_incoerente);
        for (const TrechoNoTalao& t : trechos) {
            const bilhetes::MarcacaoDoTalao nova_marcacao{chave.empresa, f.serie, f.por_talao, {}, nova,
                                                          QString(exigida), u'F', motorista};
            bilhetes::MarcacaoDoTalao& marcacao =
                talaos.try_emplace({motorista, f.serie, t.inicio}, nova_marcacao).first->second;
            marcacao.trechos.append({t.de, t.ate});
        }
    }
    for (const auto& [talao, marcacao] : talaos) {
        const bilhetes::Resultado r = bilhetes::marca_talao_no_razao(marcacao);
        switch (r.motivo) {
        case bilhetes::Motivo::Nenhum: break;
        case bilhetes::Motivo::FaixaInvalida: throw Recusa(mensagem_faixa_incoerente);
        case bilhetes::Motivo::TalaoAusente:
        case bilhetes::Motivo::OutroPortador:
            if (!ignorados) throw Recusa(mensagens.talao(talao.inicio, talao.inicio + marcacao.por_talao - 1));
            ignorados->append({talao.serie, talao.inicio, talao.inicio + marcacao.por_talao - 1});
            break;
        case bilhetes::Motivo::SituacaoDiferente: throw Recusa(mensagens.bilhete(r.numero));
        }
    }
}

void grava_em_transacao(const Documento& d)
{
    grava_cabecalho(d, passageiros_observados(d));
    grava_secoes(d);
    grava_faixas(d);
    QList<FaixaDoMotorista> faixas;
    for (const Faixa& f : d.faixas) faixas.append({f, d.motorista});
    const Mensagens mensagens = {
        [](int inicio, int fim) { return Conferencia{Conferencia::Motivo::TalaoNaoAlocado, inicio, fim, 0}.mensagem(); },
        [](int numero) { return Conferencia{Conferencia::Motivo::NaoDisponivel, 0, 0, numero}.mensagem(); },
    };
    marca_faixas(d.chave, faixas, bilhetes::situacao::vendido, bilhetes::situacao::disponivel, mensagens);
}

// The map's on-board ranges as stored, with the driver they were saved against (the map's driver
// for a row that names none). The book size comes from the series; a series no longer registered
// keeps the size the form knew.
QList<FaixaDoMotorista> faixas_gravadas(const Documento& d)
{
    db::Query q(u"SELECT T_SEC, T_SER, T_INI, T_ENC, T_FUN FROM BILMAPAT WHERE %1 AND T_TIP=? ORDER BY T_SER, T_INI"_s.arg(
        condicao_da_chave(u'T')));
    liga_chave(q, d.chave).add(u"E"_s).exec();
    QList<FaixaDoMotorista> faixas;
    while (q.next()) {
        const QString portador = q.text(u"T_FUN"_s).trimmed();
        faixas.append({Faixa{q.text(u"T_SER"_s), q.text(u"T_SEC"_s), q.integer(u"T_INI"_s), q.integer(u"T_ENC"_s), 0},
                       portador.isEmpty() ? d.motorista : portador});
    }
    q.close();
    QHash<QString, int> por_talao;
    for (const Faixa& f : d.faixas) por_talao.insert(f.serie, f.por_talao);
    por_talao.insert(tamanhos_dos_taloes());
    for (FaixaDoMotorista& f : faixas) f.faixa.por_talao = por_talao.value(f.faixa.serie);
    return faixas;
}

QList<TalaoIgnorado> exclui_em_transacao(const Documento& d)
{
    const QList<FaixaDoMotorista> faixas = faixas_gravadas(d);
    for (const auto& [tabela, prefixo] : {std::pair{u"BILMAPAT"_s, u'T'}, std::pair{u"BILMAPAS"_s, u'S'}}) {
        db::Query q(u"DELETE FROM %1 WHERE %2"_s.arg(tabela, condicao_da_chave(prefixo)));
        liga_chave(q, d.chave).exec();
    }
    db::Query cabecalho(u"DELETE FROM BILMAPAV WHERE "_s + condicao_da_chave(u'V'));
    liga_chave(cabecalho, d.chave).exec();
    if (cabecalho.rowsAffected() == 0) throw Recusa(mensagem_mapa_ausente);
    // A book that moved since the save keeps its tickets sold: its new holder has them now.
    const Mensagens mensagens = {
        {},
        [](int numero) { return u"Talão de Passagem Nº %1 não está vendido"_s.arg(numero); },
    };
    QList<TalaoIgnorado> ignorados;
    marca_faixas(d.chave, faixas, bilhetes::situacao::disponivel, bilhetes::situacao::vendido, mensagens, &ignorados);
    return ignorados;
}

}  // namespace

void grava(const Documento& documento)
{
    em_transacao_propria([&] { grava_em_transacao(documento); });
}

QList<TalaoIgnorado> exclui(const Documento& documento)
{
    QList<TalaoIgnorado> ignorados;
    em_transacao_propria([&] { ignorados = exclui_em_transacao(documento); });
    return ignorados;
}

QString aviso_de_taloes_ignorados(const QList<TalaoIgnorado>& ignorados)
{
    QStringList linhas{
        u"Mapa excluído. Estes talões não estão mais com este motorista e seus bilhetes continuam vendidos:"_s};
    for (const TalaoIgnorado& t : ignorados)
        linhas << u"Série %1: Talão de Passagem (%2 a %3)"_s.arg(t.serie).arg(t.inicio).arg(t.fim);
    return linhas.join(u'\n');
}

}  // namespace mapa
