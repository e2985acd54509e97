#include "demo/demo_razao.h"
#include "common/db/insercao.h"
#include "demo/demo_transferencias.h"
#include "stock/movimento_bilhetes.h"
#include "stock/transferencias.h"

using namespace Qt::StringLiterals;

namespace demo {

namespace {
// A pack holds about a thousand tickets: a driver's two or three days of work.
constexpr int bilhetes_por_pacote = 1000;
// Books printed under one fiscal authorisation (AIDF), and books left in stock after the last
// handover.
constexpr int talaos_por_entrada = 200;
constexpr int pacotes_em_estoque = 3;
// Books arrive from the printer a few days before they are first needed.
constexpr int dias_antes_da_entrega = 3;
}  // namespace

void Razao::define_serie(const QString& empresa, const QString& serie, int por_talao, int primeiro_bilhete)
{
    Q_ASSERT(bilhetes::abre_talao(primeiro_bilhete, por_talao));
    series_.insert(empresa, Serie{serie, por_talao, primeiro_bilhete, primeiro_bilhete, 0});
}

int Razao::talaos_por_pacote(const QString& empresa) const
{
    return bilhetes_por_pacote / por_talao(empresa);
}

int Razao::restantes(const Carteira& carteira) const
{
    int total = 0;
    for (const Bilhetes& b : carteira) total += b.quantidade();
    return total;
}

void Razao::entrega(const QString& empresa, const QString& motorista, const QDateTime& quando)
{
    Serie& s = series_[empresa];
    const int talaos = talaos_por_pacote(empresa);
    entregas_.append({empresa, motorista, quando, s.proximo_talao, talaos, ++s.recibos});
    carteiras_[{empresa, motorista}].append({s.proximo_talao, s.proximo_talao + talaos * s.por_talao - 1});
    s.proximo_talao += talaos * s.por_talao;
}

QList<Bilhetes> Razao::usa(const QString& empresa, const QString& motorista, int quantidade, const QDateTime& quando)
{
    const int q = por_talao(empresa);
    QList<Bilhetes> usados;
    while (quantidade > 0) {
        Carteira& carteira = carteiras_[{empresa, motorista}];
        if (carteira.isEmpty()) {
            entrega(empresa, motorista, quando);
            continue;
        }
        Bilhetes& resto = carteira.first();
        // Up to the end of the current book.
        const int fim_do_talao = bilhetes::primeiro_do_talao(resto.primeiro, q) + q - 1;
        const int ultimo = std::min({resto.primeiro + quantidade - 1, fim_do_talao, resto.ultimo});
        usados.append({resto.primeiro, ultimo});
        quantidade -= ultimo - resto.primeiro + 1;
        resto.primeiro = ultimo + 1;
        if (resto.primeiro > resto.ultimo) carteira.removeFirst();
    }
    return usados;
}

void Razao::completa_reservas(const QDateTime& quando)
{
    for (auto it = carteiras_.cbegin(); it != carteiras_.cend(); ++it) {
        const auto& [empresa, motorista] = it.key();
        if (restantes(it.value()) < bilhetes_por_pacote / 2) entrega(empresa, motorista, quando);
    }
}

void Razao::grava() const
{
    for (auto it = series_.cbegin(); it != series_.cend(); ++it) grava_taloes(it.key(), it.value());
    grava_transferencias();
    // Part of what is left in stock goes to the ticket offices and agencies after the last handover.
    const QDateTime depois = entregas_.isEmpty() ? QDateTime::currentDateTime() : entregas_.last().quando;
    for (auto it = series_.cbegin(); it != series_.cend(); ++it)
        transfere_aos_pontos_de_venda(it.key(), it.value().serie, depois.addSecs(30 * 60));
}

void Razao::grava_taloes(const QString& empresa, const Serie& s) const
{
    // Who took each book, by its first ticket.
    QMap<int, const Entrega*> entregue;
    for (const Entrega& e : entregas_)
        if (e.empresa == empresa)
            for (int t = 0; t < e.talaos; ++t) entregue.insert(e.primeiro + t * s.por_talao, &e);
    const int talaos = (s.proximo_talao - s.primeiro_bilhete) / s.por_talao + pacotes_em_estoque * talaos_por_pacote(empresa);
    const QDateTime ultima = entregas_.isEmpty() ? QDateTime::currentDateTime() : entregas_.last().quando;
    // The fiscal authorisations of each company have numbers of their own.
    int aidf = empresa.toInt() * 1000 + 415;

    db::Insercao talao(u"BILBILHE"_s);
    for (int de = 0; de < talaos; de += talaos_por_entrada) {
        const int ate = std::min(talaos, de + talaos_por_entrada);
        const auto primeiro = [&](int indice) { return s.primeiro_bilhete + indice * s.por_talao; };
        const Entrega* primeira = entregue.value(primeiro(de));
        const QDate data = (primeira ? primeira->quando : ultima).date().addDays(-dias_antes_da_entrega);
        const QString documento = u"%1/%2"_s.arg(aidf++).arg(data.year() % 100, 2, 10, QChar(u'0'));
        for (int i = de; i < ate; ++i) {
            const Entrega* e = entregue.value(primeiro(i));
            talao.set(u"B_EMP"_s, empresa).set(u"B_DOC"_s, documento).set(u"B_SER"_s, s.serie);
            talao.set(u"B_INI"_s, primeiro(i)).set(u"B_FIN"_s, primeiro(i) + s.por_talao - 1).set(u"B_QTD"_s, s.por_talao);
            talao.set(u"B_DAT"_s, data).set(u"B_PAS"_s, bilhetes::pas_inicial(s.por_talao));
            if (e) talao.set(u"B_SIT"_s, u"F"_s).set(u"B_FUN"_s, e->motorista).set(u"B_MOV"_s, e->quando);
            else talao.set(u"B_SIT"_s, u"E"_s);
            talao.insere();
        }
    }
}

// Each pack written as the transfer form writes it: its receipt's rows and its origin, the stock.
void Razao::grava_transferencias() const
{
    for (const Entrega& e : entregas_) {
        const Serie s = series_.value(e.empresa);
        transferencias::Transferencia t{e.empresa, s.serie, e.quando, {u'E', {}}, {u'F', e.motorista}, {}, 0, 0};
        for (int i = 0; i < e.talaos; ++i) {
            const int primeiro = e.primeiro + i * s.por_talao;
            t.livros.append({primeiro, primeiro + s.por_talao - 1, s.por_talao});
        }
        transferencias::grava_recibo(t, e.recibo);
    }
}

}  // namespace demo
