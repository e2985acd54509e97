/*
 * Reads and writes the departures in BILHORAR, one at a time by their full key or a whole date at
 * once. Single writes go from Partida or a list of changed columns, through the functions that add
 * the dependent columns, to the vinculo helpers. The transfer reserves the destination date,
 * checks it, reads the origin completely and inserts the copies before committing. Look-ups of
 * lines, vehicles and employees share one single-value query, and the grid is described as a
 * db::Listagem.
 */
#include "trips/horarios.h"
#include "common/db/db_error.h"
#include "common/db/insercao.h"
#include "common/db/numeracao.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/db/transaction.h"

using namespace Qt::StringLiterals;

namespace horarios {

namespace {

const QString colunas_da_partida = u"H_CAR, H_MOT, H_SE1, H_OBS"_s;

// The placeholders are filled by position from valores_da_chave, so the two must keep the same
// column order.
QString condicao_da_chave() { return u"H_EMP=? AND H_DAT=? AND H_TIP=? AND H_LIN=? AND H_SEN=? AND H_HOR=?"_s; }

QVariantList valores_da_chave(const Chave& c)
{
    // In SQL a comparison with NULL is never true, so a key bound with a null date finds no row.
    return {c.empresa, db::Query::dateOrNull(c.data), c.tipo, c.linha, c.sentido, c.hora};
}

// The first column of the first row as text, nothing when there is no row.
std::optional<QString> texto_unico(const QString& sql, const QVariantList& parametros)
{
    db::Query q(sql);
    for (const QVariant& p : parametros) q.add(p);
    q.exec();
    if (!q.next()) return std::nullopt;
    return q.text(0);
}

// Every column of the normal departures of a date, read whole and finished before any write.
QList<QVariantList> normais_da_data(const db::TableDef& definicao, const QString& empresa, const QDate& data)
{
    // The select list comes from the table definition because the copy pairs value i with
    // definicao.columns[i].
    db::Query leitura(u"SELECT %1 FROM BILHORAR WHERE H_EMP=? AND H_DAT=? AND H_TIP=? ORDER BY H_LIN,H_SEN,H_HOR"_s.arg(
        definicao.columnNames().join(u',')));
    leitura.add(empresa).add(data).add(normal).exec();
    QList<QVariantList> linhas;
    while (leitura.next()) {
        QVariantList valores;
        valores.reserve(definicao.columns.size());
        for (int i = 0; i < definicao.columns.size(); ++i) valores << leitura.value(i);
        linhas << valores;
    }
    leitura.close();
    return linhas;
}

}  // namespace

void reserva_a_data(const QString& empresa, const QDate& data)
{
    // The text is the lock's name: company "01" on 10 May 2024 gives "horarios 01 2024-05-10".
    // Writers queue only if they build the same text, which is why the import calls this function
    // too.
    db::serializa(u"horarios %1 %2"_s.arg(empresa, data.toString(Qt::ISODate)));
}

namespace {

Transferencia copia_em_transacao(const QString& empresa, const QDate& origem, const QDate& destino,
                                 const Progresso& progresso)
{
    Transferencia t;
    db::Transaction tx;
    // Another workstation transferring into this date finishes first; the checks below then
    // see what it stored.
    reserva_a_data(empresa, destino);
    if (partidas_normais(empresa, destino) > 0) {
        // Nothing has been written yet, so leaving without a commit loses nothing.
        t.resultado = Resultado::DestinoOcupado;
        return t;
    }
    const db::TableDef& definicao = *db::tabela(tabela);
    const QList<QVariantList> linhas = normais_da_data(definicao, empresa, origem);
    if (linhas.isEmpty()) {
        t.resultado = Resultado::OrigemVazia;
        return t;
    }
    const int total = int(linhas.size());
    if (progresso) progresso(0, total);
    db::Insercao insercao(definicao);
    for (const QVariantList& valores : linhas) {
        // Every column as it was read, the date replaced by the destination.
        for (int i = 0; i < definicao.columns.size(); ++i) insercao.set(definicao.columns[i].name, valores[i]);
        // Must come after the loop, which has just set H_DAT to the origin's date.
        insercao.set(u"H_DAT"_s, destino);
        insercao.insere();
        ++t.partidas;
        // Runs with the transaction still open, so a slow callback prolongs the wait of others
        // reserving this date. Three departures give (0,3), (1,3), (2,3) and (3,3).
        if (progresso) progresso(t.partidas, total);
    }
    tx.commit();
    t.resultado = Resultado::Transferida;
    return t;
}

}  // namespace

QString tipo_do_dia(const QDate& data)
{
    if (!data.isValid()) return {};
    // Asked before the weekday, so a holiday falling on a Sunday is "Feriado". The query goes by
    // date alone: holidays are not kept apart by company.
    if (db::valor_unico(u"SELECT COUNT(*) FROM RECFERIA WHERE F_DA=?"_s, {data}).toInt() > 0) return u"Feriado"_s;
    switch (data.dayOfWeek()) {
    case Qt::Sunday: return u"Domingo"_s;
    case Qt::Saturday: return u"Sábado"_s;
    default: return u"Dia Útil"_s;
    }
}

QString nome_do_tipo(const QString& tipo)
{
    // Blanks around the stored kind are ignored: "1 " is still "Normal".
    if (tipo.trimmed() == normal) return u"Normal"_s;
    if (tipo.trimmed() == extra) return u"Extra"_s;
    return {};
}

QString sentido_digitado(int sentido)
{
    if (sentido == 1) return ida;
    if (sentido == 2) return volta;
    return {};
}

vinculo::Valores colunas_da_chave(const Chave& c)
{
    return {{u"H_EMP"_s, c.empresa}, {u"H_DAT"_s, c.data},   {u"H_TIP"_s, c.tipo},
            {u"H_LIN"_s, c.linha},   {u"H_SEN"_s, c.sentido}, {u"H_HOR"_s, c.hora}};
}

vinculo::Valores extras_inclusao(int servico)
{
    // H_SE1 is missing here because valores() writes it itself; with service 12 all four numbers
    // end up as 12.
    return {{u"H_UTI"_s, u"S"_s}, {u"H_SAB"_s, u"S"_s}, {u"H_SE2"_s, servico}, {u"H_DOM"_s, u"S"_s},
            {u"H_SE3"_s, servico}, {u"H_FER"_s, u"S"_s}, {u"H_SE4"_s, servico}};
}

vinculo::Valores alteracao(const vinculo::Valores& alterados)
{
    // The loop walks `alterados` while appending to this copy, so the list being iterated never
    // changes. A change of H_CAR and H_SE1=7 becomes H_CAR, H_SE1, H_SE2, H_SE3 and H_SE4, the
    // last four all 7.
    vinculo::Valores valores = alterados;
    for (const auto& [coluna, valor] : alterados)
        if (coluna == u"H_SE1")
            for (const QString& outra : {u"H_SE2"_s, u"H_SE3"_s, u"H_SE4"_s}) valores.append({outra, valor});
    return valores;
}

std::optional<Partida> le(const Chave& chave)
{
    db::Query q(u"SELECT %1 FROM BILHORAR WHERE %2"_s.arg(colunas_da_partida, condicao_da_chave()));
    for (const QVariant& v : valores_da_chave(chave)) q.add(v);
    q.exec();
    if (!q.next()) return std::nullopt;
    Partida p;
    // The key is the one asked for, not read back from the row.
    p.chave = chave;
    p.carro = q.text(u"H_CAR"_s);
    p.motorista = q.text(u"H_MOT"_s);
    p.servico = q.integer(u"H_SE1"_s);
    p.observacao = q.text(u"H_OBS"_s);
    return p;
}

vinculo::Valores valores(const Partida& p)
{
    return colunas_da_chave(p.chave)
           + vinculo::Valores{{u"H_CAR"_s, p.carro}, {u"H_MOT"_s, p.motorista}, {u"H_SE1"_s, p.servico},
                              {u"H_OBS"_s, p.observacao}}
           + extras_inclusao(p.servico);
}

void inclui(const Partida& p) { vinculo::inclui(tabela, valores(p)); }

int altera(const Chave& chave, const vinculo::Valores& alterados, const QVariantMap& lidos)
{
    // Only the columns to set are expanded; `lidos` goes on as given, so H_SE2 to H_SE4 are
    // compared only if the caller names them.
    return vinculo::altera(tabela, alteracao(alterados), colunas_da_chave(chave), lidos);
}

void exclui(const Chave& chave) { vinculo::exclui(tabela, colunas_da_chave(chave)); }

std::optional<QString> descricao_da_linha(const QString& empresa, const QString& linha)
{
    return texto_unico(u"SELECT L_DES FROM RECLINHA WHERE L_EMP=? AND L_COD=?"_s, {empresa, linha});
}

std::optional<QString> placa_do_veiculo(const QString& empresa, const QString& carro)
{
    return texto_unico(u"SELECT C_PLA FROM MANCARRO WHERE C_EMP=? AND C_COD=?"_s, {empresa, carro});
}

std::optional<QString> nome_do_funcionario(const QString& empresa, const QString& codigo)
{
    return texto_unico(u"SELECT F_NOM FROM FREFUNCI WHERE F_EMP=? AND F_COD=?"_s, {empresa, codigo});
}

db::Listagem consulta_do_dia(const Filtro& filtro)
{
    // Within one company, date and kind a departure is told apart by line, direction and time.
    const QStringList por_horario{u"H_LIN"_s, u"H_SEN"_s, u"H_HOR"_s};
    // Serves the title "NOME" as well, which therefore sorts by driver code and not
    // alphabetically.
    const QStringList por_motorista{u"H_MOT"_s, u"H_HOR"_s};
    db::Listagem l;
    l.coluna(u"H_TIP"_s).coluna(u"H_LIN"_s).coluna(u"H_SEN"_s).coluna(u"H_HOR"_s).coluna(u"H_CAR"_s)
        .coluna(u"H_MOT"_s).coluna(u"H_SE1"_s, db::Listagem::Tipo::Numero).coluna(u"F_NOM"_s)
        // The driver is an employee of the departure's company; a code not registered shows no name.
        .de(u"BILHORAR LEFT JOIN FREFUNCI ON F_COD=H_MOT AND F_EMP=H_EMP"_s)
        .onde(u"H_EMP=? AND H_DAT=? AND H_TIP=?"_s, {filtro.empresa, db::Query::dateOrNull(filtro.data), filtro.tipo})
        .chave(por_horario);
    // An absent value means no restriction, whereas a present but empty text still filters on that
    // text.
    if (filtro.linha) l.onde(u"H_LIN=?"_s, {*filtro.linha});
    if (filtro.sentido) l.onde(u"H_SEN=?"_s, {*filtro.sentido});
    // The kind is fixed by the filter, so sorting by "TIPO" comes down to line, direction and
    // time.
    for (const QString& titulo : {u"TIPO"_s, u"LINHA"_s, u"SEN"_s, u"HORÁRIO"_s}) l.ordem(titulo, por_horario);
    l.ordem(u"VEÍCULO"_s, {u"H_CAR"_s, u"H_HOR"_s});
    l.ordem(u"MOTORISTA"_s, por_motorista).ordem(u"NOME"_s, por_motorista);
    l.ordem(u"Nº SERVIÇO"_s, {u"H_LIN"_s, u"H_SEN"_s, u"H_SE1"_s});
    return l;
}

QString NomesDosMotoristas::nome(const QString& empresa, const QString& codigo)
{
    // The separator keeps pairs apart: without it "1" with "23" and "12" with "3" would share one
    // entry.
    const QString chave = empresa + u'\n' + codigo;
    if (const auto achado = nomes_.constFind(chave); achado != nomes_.constEnd()) return *achado;
    QString nome;
    try {
        nome = nome_do_funcionario(empresa, codigo).value_or(QString());
    } catch (const db::DbError&) {
        // Asked while a cell is painted: nothing may be thrown there.
    }
    // Failures and unknown codes are stored as empty names too, so repainting does not query the
    // server again for them; a name registered later appears only after limpa().
    nomes_.insert(chave, nome);
    return nome;
}

int partidas_normais(const QString& empresa, const QDate& data)
{
    return db::valor_unico(u"SELECT COUNT(*) FROM BILHORAR WHERE H_EMP=? AND H_DAT=? AND H_TIP=?"_s,
                           {empresa, db::Query::dateOrNull(data), normal})
        .toInt();
}

Transferencia transfere(const QString& empresa, const QDate& origem, const QDate& destino, const Progresso& progresso)
{
    // The copy is a separate function so that its transaction object is already destroyed when the
    // handler counts the destination: the rows found there are another workstation's, not this
    // copy's. While a transaction is still active the count is skipped and the error goes on to
    // the caller.
    try {
        return copia_em_transacao(empresa, origem, destino, progresso);
    } catch (const db::DbError&) {
        // A workstation that did not queue (a departure typed into the destination meanwhile),
        // or one whose server cannot wait and then see the other's rows, got there first: its
        // departures now stand. Anything else is the server's error.
        if (!db::Transaction::active() && partidas_normais(empresa, destino) > 0)
            return {Resultado::DestinoOcupado, 0};
        throw;
    }
}

}  // namespace horarios
