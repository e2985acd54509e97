#include "trips/importacao_escala.h"
#include "common/db/database.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "common/session.h"
#include "trips/arquivo_escala.h"
#include "trips/horarios.h"
#include "trips/resposta_viagens.h"
#include <QHash>
#include <QSet>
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

// A departure of the date already stored: its kind, vehicle and driver, and whether this import
// stored it.
struct Guardada {
    QString tipo, carro, motorista;
    bool desta_importacao = false;
};

// Same date, line, direction and time: the same departure, whatever its kind.
QString chave(const QString& linha, const QString& sentido, const QString& hora)
{
    return linha + u'|' + sentido + u'|' + hora;
}

QString chave(const Partida& p) { return chave(p.linha, p.sentido, p.hora); }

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

// The writes of one import, inside its transaction: new departures in batches, changes one by one.
class Gravacao {
public:
    // `recusada`: a departure the server refused, by its position among those given to insere().
    Gravacao(const QDate& data, db::InsercaoEmLote::Recusada recusada)
        : data_(data), lote_(u"BILHORAR"_s, std::move(recusada))
    {
    }

    // A new row (written with its batch); the web's rows run every day.
    void insere(const Partida& p, bool todos_os_dias)
    {
        lote_.set(u"H_EMP"_s, empresa()).set(u"H_TIP"_s, p.tipo).set(u"H_LIN"_s, p.linha).set(u"H_SEN"_s, p.sentido)
            .set(u"H_HOR"_s, p.hora).set(u"H_CAR"_s, p.carro).set(u"H_MOT"_s, p.motorista).set(u"H_DAT"_s, p.data)
            .set(u"H_OBS"_s, p.observacao);
        if (todos_os_dias)
            for (const QString& dia : {u"H_UTI"_s, u"H_SAB"_s, u"H_DOM"_s, u"H_FER"_s}) lote_.set(dia, u"S"_s);
        lote_.adiciona();
    }
    // True while rows given to insere() wait for their batch.
    bool ha_pendentes() const { return lote_.pendentes() > 0; }
    void descarrega() { lote_.descarrega(); }
    qsizetype inseridas() const { return lote_.gravadas(); }

    // The stored departure of kind `tipo_guardado` takes the new kind, vehicle and driver.
    // Returns the server's refusal, if any.
    std::optional<db::DbError> altera(const QString& tipo_guardado, const Partida& p)
    {
        if (!altera_) {
            altera_.emplace(u"UPDATE BILHORAR SET H_TIP=?,H_CAR=?,H_MOT=? "
                            u"WHERE H_EMP=? AND H_DAT=? AND H_TIP=? AND H_LIN=? AND H_SEN=? AND H_HOR=?"_s);
        }
        return db::tenta([&] {
            altera_->add(p.tipo).add(p.carro).add(p.motorista).add(empresa()).add(data_).add(tipo_guardado)
                .add(p.linha).add(p.sentido).add(p.hora).exec();
        });
    }

    void apaga_a_data() { db::executa(u"DELETE FROM BILHORAR WHERE H_EMP=? AND H_DAT=?"_s, {empresa(), data_}); }

private:
    QDate data_;
    db::InsercaoEmLote lote_;
    std::optional<db::Query> altera_;
};

void conta_falha(Resumo& resumo, const QString& linha, const db::DbError& erro)
{
    ++resumo.nao_gravados;
    resumo.log << registro_do_log(linha, u"não gravado: "_s + erro.text().simplified());
}

enum class Permissao { Nada, Acrescentar, Sobrepor };

// Asks when it must: departures already on the date are replaced only when the user said so.
Permissao permissao(const QDate& data, const Sobrepor& sobrepor)
{
    if (!existem_partidas(data)) return Permissao::Acrescentar;
    return sobrepor && sobrepor() ? Permissao::Sobrepor : Permissao::Nada;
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
    const Permissao permitido = permissao(data, sobrepor);
    if (permitido == Permissao::Nada) {
        resumo.cancelada = true;
        return resumo;
    }
    QHash<QString, QList<Guardada>> ja_gravadas;
    // The departures given to the batch, by position, and the keys of those still waiting in it.
    QList<Lida> inseridas;
    QSet<QString> no_lote;
    const auto mesmo_tipo = [](QList<Guardada>& mesmas, const QString& tipo) {
        return std::find_if(mesmas.begin(), mesmas.end(), [&](const Guardada& g) { return g.tipo == tipo; });
    };

    db::Transaction tx;
    horarios::reserva_a_data(empresa(), data);
    Gravacao gravacao(data, [&](qsizetype posicao, const db::DbError& erro) {
        const Lida& lida = inseridas.at(posicao);
        conta_falha(resumo, lida.linha, erro);
        // Not stored after all: a later line of the same departure is a new one again.
        QList<Guardada>& mesmas = ja_gravadas[chave(lida.partida)];
        if (const auto g = mesmo_tipo(mesmas, lida.partida.tipo); g != mesmas.end()) mesmas.erase(g);
    });
    ja_gravadas = guardadas(data);
    percorre(leitura, progresso, [&](const Lida& lida) {
        const Partida& p = lida.partida;
        const QString k = chave(p);
        // A departure met again while its insertion waits in the batch: settled first.
        if (!gravacao.ha_pendentes()) no_lote.clear();
        if (no_lote.contains(k)) {
            gravacao.descarrega();
            no_lote.clear();
        }
        QList<Guardada>& mesmas = ja_gravadas[k];
        if (mesmas.isEmpty()) {
            inseridas << lida;
            mesmas << Guardada{p.tipo, p.carro, p.motorista, true};
            no_lote << k;
            gravacao.insere(p, false);
            return;
        }
        // The stored one of the same kind, else the one of the other kind.
        auto guardada = mesmo_tipo(mesmas, p.tipo);
        if (guardada == mesmas.end()) guardada = mesmas.begin();
        const bool igual = guardada->tipo == p.tipo && guardada->carro == p.carro && guardada->motorista == p.motorista;
        // Typed on another workstation after the date was found empty: nobody was asked.
        const bool sem_permissao = !guardada->desta_importacao && permitido != Permissao::Sobrepor;
        if (igual || sem_permissao) {
            ++resumo.ja_existentes;
            return;
        }
        if (const auto erro = gravacao.altera(guardada->tipo, p)) return conta_falha(resumo, lida.linha, *erro);
        *guardada = Guardada{p.tipo, p.carro, p.motorista, guardada->desta_importacao};
        ++resumo.substituidos;
    });
    gravacao.descarrega();
    tx.commit();
    resumo.gravados = int(gravacao.inseridas()) + resumo.substituidos;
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
    const Permissao permitido = permissao(data, sobrepor);
    if (permitido == Permissao::Nada) {
        resumo.cancelada = true;
        return resumo;
    }
    QList<Lida> inseridas;  // by their position in the batch
    db::Transaction tx;
    horarios::reserva_a_data(empresa(), data);
    Gravacao gravacao(data, [&](qsizetype posicao, const db::DbError& erro) {
        conta_falha(resumo, inseridas.at(posicao).linha, erro);
    });
    // Departures typed on another workstation after the date was found empty: nobody was asked.
    if (permitido == Permissao::Sobrepor) gravacao.apaga_a_data();
    percorre(leitura, progresso, [&](const Lida& lida) {
        inseridas << lida;
        gravacao.insere(lida.partida, true);
    });
    gravacao.descarrega();
    tx.commit();
    resumo.gravados = int(gravacao.inseridas());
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
