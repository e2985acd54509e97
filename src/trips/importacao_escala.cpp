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
#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;
using escala::Partida;

namespace importacao_escala {

namespace {

bool existem_partidas(const QDate& data)
{
    const QString sql = db::Database::dialect().limit(u"SELECT H_HOR FROM BILHORAR WHERE H_EMP=? AND H_DAT=?"_s, 1);
    return db::valor_unico(sql, {empresa_atual(), data}).isValid();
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

// A departure of the date stored before the import: its kind, vehicle and driver.
struct Guardada {
    QString tipo, carro, motorista;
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
    q.add(empresa_atual()).add(data).exec();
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
        lote_.set(u"H_EMP"_s, empresa_atual()).set(u"H_TIP"_s, p.tipo).set(u"H_LIN"_s, p.linha).set(u"H_SEN"_s, p.sentido)
            .set(u"H_HOR"_s, p.hora).set(u"H_CAR"_s, p.carro).set(u"H_MOT"_s, p.motorista).set(u"H_DAT"_s, p.data)
            .set(u"H_OBS"_s, p.observacao);
        if (todos_os_dias)
            for (const QString& dia : {u"H_UTI"_s, u"H_SAB"_s, u"H_DOM"_s, u"H_FER"_s}) lote_.set(dia, u"S"_s);
        lote_.adiciona();
    }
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
            altera_->add(p.tipo).add(p.carro).add(p.motorista).add(empresa_atual()).add(data_).add(tipo_guardado)
                .add(p.linha).add(p.sentido).add(p.hora).exec();
        });
    }

    void apaga_a_data() { db::executa(u"DELETE FROM BILHORAR WHERE H_EMP=? AND H_DAT=?"_s, {empresa_atual(), data_}); }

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
    // The line (1-based) that first named each departure: that line holds, later ones are set aside.
    QHash<QString, int> primeira_linha;
    for (const QString& linha : linhas) {
        escala::LinhaLida lida = escala::le_linha_do_arquivo(linha, data);
        std::optional<Lida> item;
        switch (lida.leitura) {
        case escala::Leitura::Partida:
            if (const int primeira = primeira_linha.value(chave(lida.partida)); primeira > 0) {
                ++l.resumo.repetidos;
                lida.log = registro_do_log(linha, u"horário repetido: vale a linha %1"_s.arg(primeira));
                break;
            }
            primeira_linha.insert(chave(lida.partida), int(l.por_linha.size()) + 1);
            item = Lida{linha, lida.partida};
            ++l.partidas;
            break;
        case escala::Leitura::SemVeiculo: break;
        case escala::Leitura::DataIncoerente: ++l.resumo.datas_incoerentes; break;
        case escala::Leitura::OutraData: ++l.resumo.fora_da_data; break;
        case escala::Leitura::HoraNaoReconhecida: ++l.resumo.horas_nao_reconhecidas; break;
        case escala::Leitura::LongaDemais: ++l.resumo.linhas_longas; break;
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
    QList<Lida> inseridas;  // by their position in the batch
    db::Transaction tx;
    horarios::reserva_a_data(empresa_atual(), data);
    Gravacao gravacao(data, [&](qsizetype posicao, const db::DbError& erro) {
        conta_falha(resumo, inseridas.at(posicao).linha, erro);
    });
    // Each departure comes once from the file (its first line): nothing of this import is met again.
    const QHash<QString, QList<Guardada>> ja_gravadas = guardadas(data);
    percorre(leitura, progresso, [&](const Lida& lida) {
        const Partida& p = lida.partida;
        const QList<Guardada> mesmas = ja_gravadas.value(chave(p));
        if (mesmas.isEmpty()) {
            inseridas << lida;
            gravacao.insere(p, false);
            return;
        }
        // The stored one of the same kind, else the one of the other kind.
        const auto mesmo_tipo =
            std::find_if(mesmas.begin(), mesmas.end(), [&](const Guardada& g) { return g.tipo == p.tipo; });
        const Guardada& guardada = mesmo_tipo != mesmas.end() ? *mesmo_tipo : mesmas.first();
        const bool igual = guardada.tipo == p.tipo && guardada.carro == p.carro && guardada.motorista == p.motorista;
        // Typed on another workstation after the date was found empty: nobody was asked.
        if (igual || permitido != Permissao::Sobrepor) {
            ++resumo.ja_existentes;
            return;
        }
        if (const auto erro = gravacao.altera(guardada.tipo, p)) return conta_falha(resumo, lida.linha, *erro);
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
    horarios::reserva_a_data(empresa_atual(), data);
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
        {u"Linhas longas demais: ", r.linhas_longas},
        {u"Registros não reconhecidos: ", r.nao_reconhecidos},
        {u"Horários já existentes: ", r.ja_existentes},
        {u"Horários repetidos no arquivo: ", r.repetidos},
        {u"Horários substituídos: ", r.substituidos},
        {u"Registros não gravados: ", r.nao_gravados},
    };
    for (const auto& [rotulo, n] : contagens)
        if (n > 0) texto += QString::fromUtf16(rotulo) + QString::number(n) + u'\n';
    return texto + u"     Registros Gravados: %1"_s.arg(r.gravados);
}

}  // namespace importacao_escala
