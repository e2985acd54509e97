#include "trips/importacao_escala.h"
#include "common/db/database.h"
#include "common/db/insercao.h"
#include "common/db/numeracao.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "common/session.h"
#include "trips/arquivo_escala.h"
#include "trips/resposta_viagens.h"
#include <QHash>
#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;
using escala::Partida;

namespace importacao_escala {

namespace {
QString empresa() { return Session::current().cod_empresa; }

bool existem_partidas(const QDate& data)
{
    const QString sql = db::Database::dialect().limit(u"SELECT H_HOR FROM BILHORAR WHERE H_EMP=? AND H_DAT=?"_s, 1);
    return db::valor_unico(sql, {empresa(), data}).isValid();
}

// A departure read and the line it came from (for the log).
struct Lida {
    QString linha;
    Partida partida;
};

// What is read before anything is asked or written.
struct Leitura {
    Resumo resumo;
    QList<std::optional<Lida>> por_linha;  // one per line: the departure to write, if any
    int partidas = 0;
};

QString registro_do_log(const QString& linha, const QString& motivo)
{
    return escala::sem_estranhos(linha) + u" <"_s + motivo + u'>';
}

// A departure of the date already stored: its kind, vehicle and driver.
struct Guardada {
    QString tipo, carro, motorista;
};

// Same date, line, direction and time: the same departure, whatever its kind.
QString chave(const QString& linha, const QString& sentido, const QString& hora)
{
    return linha + u'|' + sentido + u'|' + hora;
}

QHash<QString, QList<Guardada>> guardadas(const QDate& data)
{
    QHash<QString, QList<Guardada>> partidas;
    db::Query q(u"SELECT H_TIP,H_LIN,H_SEN,H_HOR,H_CAR,H_MOT FROM BILHORAR WHERE H_EMP=? AND H_DAT=?"_s);
    q.add(empresa()).add(data).exec();
    while (q.next())
        partidas[chave(q.text(u"H_LIN"_s), q.text(u"H_SEN"_s), q.text(u"H_HOR"_s))]
            << Guardada{q.text(u"H_TIP"_s), q.text(u"H_CAR"_s), q.text(u"H_MOT"_s)};
    q.close();
    return partidas;
}

// The writes of one import, each statement prepared once.
class Gravacao {
public:
    explicit Gravacao(const QDate& data) : data_(data)
    {
        altera_.prepare(u"UPDATE BILHORAR SET H_TIP=?,H_CAR=?,H_MOT=? "
                        u"WHERE H_EMP=? AND H_DAT=? AND H_TIP=? AND H_LIN=? AND H_SEN=? AND H_HOR=?"_s);
    }

    // A new row; the web's rows run every day. Returns the server's refusal, if any.
    std::optional<db::DbError> insere(const Partida& p, bool todos_os_dias)
    {
        insercao_.set(u"H_EMP"_s, empresa()).set(u"H_TIP"_s, p.tipo).set(u"H_LIN"_s, p.linha)
            .set(u"H_SEN"_s, p.sentido).set(u"H_HOR"_s, p.hora).set(u"H_CAR"_s, p.carro)
            .set(u"H_MOT"_s, p.motorista).set(u"H_DAT"_s, p.data).set(u"H_OBS"_s, p.observacao);
        if (todos_os_dias)
            for (const QString& dia : {u"H_UTI"_s, u"H_SAB"_s, u"H_DOM"_s, u"H_FER"_s}) insercao_.set(dia, u"S"_s);
        return db::tenta([&] { insercao_.insere(); });
    }

    // The stored departure of kind `tipo_guardado` takes the new kind, vehicle and driver.
    std::optional<db::DbError> altera(const QString& tipo_guardado, const Partida& p)
    {
        return db::tenta([&] {
            altera_.add(p.tipo).add(p.carro).add(p.motorista).add(empresa()).add(data_).add(tipo_guardado)
                .add(p.linha).add(p.sentido).add(p.hora).exec();
        });
    }

    void apaga_a_data()
    {
        db::executa(u"DELETE FROM BILHORAR WHERE H_EMP=? AND H_DAT=?"_s, {empresa(), data_});
    }

private:
    QDate data_;
    db::Insercao insercao_{u"BILHORAR"_s};
    db::Query altera_;
};

void conta_falha(Resumo& resumo, const QString& linha, const db::DbError& erro)
{
    ++resumo.nao_gravados;
    resumo.log << registro_do_log(linha, u"não gravado: "_s + erro.text().simplified());
}

// Asks when it must; true when the import goes on.
bool pode_gravar(const QDate& data, const Sobrepor& sobrepor)
{
    return !existem_partidas(data) || (sobrepor && sobrepor());
}

// Inside the import's transaction: two workstations importing the same date go one after the other.
void trava_a_data(const QDate& data)
{
    db::serializa(u"escala %1 %2"_s.arg(empresa(), data.toString(Qt::ISODate)));
}

// `escreve` for each departure read, the progress told per line.
void percorre(const Leitura& leitura, const Progresso& progresso, const std::function<void(const Lida&)>& escreve)
{
    const int total = int(leitura.por_linha.size());
    if (progresso) progresso(0, total);
    for (int i = 0; i < total; ++i) {
        if (leitura.por_linha[i]) escreve(*leitura.por_linha[i]);
        if (progresso) progresso(i + 1, total);
    }
}

Leitura le_arquivo(const QStringList& linhas, const QDate& data)
{
    Leitura l;
    l.resumo.lidos = int(linhas.size());
    for (const QString& linha : linhas) {
        escala::LinhaLida lida = escala::le_linha_do_arquivo(linha, data);
        std::optional<Lida> item;
        switch (lida.leitura) {
        case escala::Leitura::Partida:
            item = Lida{linha, lida.partida};
            ++l.partidas;
            break;
        case escala::Leitura::SemVeiculo: break;
        case escala::Leitura::DataIncoerente: ++l.resumo.datas_incoerentes; break;
        case escala::Leitura::OutraData: ++l.resumo.fora_da_data; break;
        case escala::Leitura::HoraNaoReconhecida: ++l.resumo.horas_nao_reconhecidas; break;
        }
        if (!lida.log.isEmpty()) l.resumo.log << lida.log;
        l.por_linha << item;
    }
    return l;
}

Leitura le_internet(const QStringList& linhas, const QDate& data)
{
    Leitura l;
    for (const QString& linha : linhas) {
        if (linha.trimmed().isEmpty()) continue;
        ++l.resumo.lidos;
        std::optional<Lida> item;
        if (const std::optional<Partida> partida = escala::le_linha_da_resposta(linha); !partida) {
            ++l.resumo.nao_reconhecidos;
            l.resumo.log << registro_do_log(linha, u"registro não reconhecido"_s);
        } else if (partida->data != data) {
            // Asked for one day: a trip of another day is not this date's to replace.
            ++l.resumo.fora_da_data;
        } else {
            item = Lida{linha, *partida};
            ++l.partidas;
        }
        l.por_linha << item;
    }
    return l;
}
}  // namespace

Resumo importa_arquivo(const QStringList& linhas, const QDate& data, const Sobrepor& sobrepor,
                       const Progresso& progresso)
{
    Leitura leitura = le_arquivo(linhas, data);
    Resumo& resumo = leitura.resumo;
    if (leitura.partidas == 0) return resumo;
    if (!pode_gravar(data, sobrepor)) {
        resumo.cancelada = true;
        return resumo;
    }
    db::Transaction tx;
    trava_a_data(data);
    Gravacao gravacao(data);
    QHash<QString, QList<Guardada>> ja_gravadas = guardadas(data);
    percorre(leitura, progresso, [&](const Lida& lida) {
        const Partida& p = lida.partida;
        QList<Guardada>& mesmas = ja_gravadas[chave(p.linha, p.sentido, p.hora)];
        if (mesmas.isEmpty()) {
            if (const auto erro = gravacao.insere(p, false)) return conta_falha(resumo, lida.linha, *erro);
            mesmas << Guardada{p.tipo, p.carro, p.motorista};
            ++resumo.gravados;
            return;
        }
        // The stored one of the same kind, else the one of the other kind.
        auto guardada = std::find_if(mesmas.begin(), mesmas.end(), [&](const Guardada& g) { return g.tipo == p.tipo; });
        if (guardada == mesmas.end()) guardada = mesmas.begin();
        if (guardada->tipo == p.tipo && guardada->carro == p.carro && guardada->motorista == p.motorista) {
            ++resumo.ja_existentes;
            return;
        }
        if (const auto erro = gravacao.altera(guardada->tipo, p)) return conta_falha(resumo, lida.linha, *erro);
        *guardada = Guardada{p.tipo, p.carro, p.motorista};
        ++resumo.gravados;
        ++resumo.substituidos;
    });
    tx.commit();
    return resumo;
}

Resumo importa_internet(const QStringList& linhas, const QDate& data, const Sobrepor& sobrepor,
                        const Progresso& progresso)
{
    Leitura leitura = le_internet(linhas, data);
    Resumo& resumo = leitura.resumo;
    if (leitura.partidas == 0) {
        resumo.nada_a_importar = true;
        return resumo;
    }
    if (!pode_gravar(data, sobrepor)) {
        resumo.cancelada = true;
        return resumo;
    }
    db::Transaction tx;
    trava_a_data(data);
    Gravacao gravacao(data);
    gravacao.apaga_a_data();
    percorre(leitura, progresso, [&](const Lida& lida) {
        if (const auto erro = gravacao.insere(lida.partida, true)) return conta_falha(resumo, lida.linha, *erro);
        ++resumo.gravados;
    });
    tx.commit();
    return resumo;
}

QString mensagem_do_resumo(const Resumo& r)
{
    QString texto = u"Importação realizada com sucesso !\n\n     Registros Lidos: %1\n"_s.arg(r.lidos);
    const std::pair<const char16_t*, int> contagens[] = {
        {u"Datas incoerente: ", r.datas_incoerentes},
        {u"Registros fora da data: ", r.fora_da_data},
        {u"Horários não identificado: ", r.horas_nao_reconhecidas},
        {u"Registros não reconhecidos: ", r.nao_reconhecidos},
        {u"Horários já existentes: ", r.ja_existentes},
        {u"Horários substituídos: ", r.substituidos},
        {u"Registros não gravados: ", r.nao_gravados},
    };
    for (const auto& [rotulo, n] : contagens)
        if (n > 0) texto += QString::fromUtf16(rotulo) + QString::number(n) + u'\n';
    return texto + u"     Registros Gravados: %1"_s.arg(r.gravados);
}

}  // namespace importacao_escala
