/*
 * Turns the tracking system's raw trips into attendance records in this system's codes. The query
 * filters by start date alone; each row's line, vehicle and driver numbers are then converted,
 * looked up in the company through a per-call cache, and kept only when found. Vehicle and driver
 * limits are applied after that, on the converted codes, and the list is sorted last.
 */
#include "boarding/frequencia_gps.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/generic.h"
#include "registry/funcionarios.h"
#include "trips/horarios.h"
#include <QHash>
#include <algorithm>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace frequencia_gps {

namespace {

constexpr int largura_motorista = 6;

// One look-up per distinct code: a month of records names a few dozen vehicles and drivers.
class Memoria {
public:
    using Procura = std::function<std::optional<QString>(const QString& codigo)>;
    explicit Memoria(Procura procura) : procura_(std::move(procura)) {}

    // The description of the code, nothing when the company has none.
    std::optional<QString> operator()(const QString& codigo)
    {
        // An empty code, such as a driver number that could not be read, costs no query.
        if (codigo.isEmpty()) return std::nullopt;
        auto achado = lidos_.constFind(codigo);
        // A code that was not found is remembered too, so an unknown vehicle repeated in many rows
        // is asked for once.
        if (achado == lidos_.constEnd()) achado = lidos_.insert(codigo, procura_(codigo));
        return *achado;
    }

private:
    Procura procura_;
    QHash<QString, std::optional<QString>> lidos_;
};

// The plate of a vehicle of the company in service.
std::optional<QString> placa_em_servico(const QString& empresa, const QString& carro)
{
    db::Query q(u"SELECT C_PLA FROM MANCARRO WHERE C_EMP=? AND C_COD=? AND C_CON=?"_s);
    q.add(empresa).add(carro).add(funcionarios::veiculo_ativo).exec();
    if (!q.next()) return std::nullopt;
    return q.text(0);
}

// A record with no code fails as soon as either limit is set. Codes compare as text, which follows
// number order only when they have equal length.
bool fora(const QString& codigo, const QString& de, const QString& ate)
{
    if (!de.isEmpty() && (codigo.isEmpty() || codigo < de)) return true;
    if (!ate.isEmpty() && (codigo.isEmpty() || codigo > ate)) return true;
    return false;
}

}  // namespace

QString codigo_do_carro(const QString& frota)
{
    QString t = frota;
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    // The trailing blanks go first, so a number of one character or none gives an empty code.
    return t.mid(1);
}

QString codigo_do_motorista(const QString& numero)
{
    bool ok = false;
    // Reading a number and padding it again evens out the zeros: "0000123" and "123" both give
    // "000123". Blank, non-numeric or negative input gives an empty code.
    const qint64 n = numero.trimmed().toLongLong(&ok);
    if (!ok || n < 0) return {};
    return completa_zeros(QString::number(n), largura_motorista);
}

QString codigo_da_linha(const QString& linha)
{
    return linha.trimmed().isEmpty() ? QString() : u"0"_s + linha.trimmed();
}

QString carga_horaria(const QDateTime& saida, const QDateTime& chegada)
{
    if (!saida.isValid() || !chegada.isValid()) return {};
    // For example, 93784 seconds give 26 hours, 3 minutes and 4 seconds: "26:03:04". Two is a
    // minimum width, so 100 hours or more are not cut.
    const qint64 segundos = std::abs(saida.secsTo(chegada));
    return u"%1:%2:%3"_s.arg(segundos / 3600, 2, 10, QChar(u'0'))
        .arg(segundos / 60 % 60, 2, 10, QChar(u'0'))
        .arg(segundos % 60, 2, 10, QChar(u'0'));
}

bool tabela_existe()
{
    return db::tabela_existe(tabela);
}

QString mensagem_tabela_ausente()
{
    return u"A tabela %1, que o sistema de rastreamento (GPS) preenche, não existe neste Banco de Dados: "
           u"não há registros de frequência a listar."_s.arg(tabela);
}

QList<Registro> registros(const Filtro& f)
{
    // The always-true condition lets each optional limit start with AND.
    QString sql = u"SELECT MOTORISTA, Frota, Linha, Saida, DataChegadaReal FROM DRH_PontoI WHERE 1=1"_s;
    QVariantList parametros;
    if (f.data1.isValid()) {
        sql += u" AND Saida>=?"_s;
        parametros << QDateTime(f.data1, QTime(0, 0));
    }
    // The whole last day, whatever fraction of a second the tracking system writes.
    if (f.data2.isValid()) {
        sql += u" AND Saida<?"_s;
        parametros << QDateTime(f.data2.addDays(1), QTime(0, 0));
    }
    db::Query q(sql);
    for (const QVariant& p : std::as_const(parametros)) q.add(p);
    q.exec();

    const QString empresa = f.empresa;
    // These live for one call, so the next report reads the registers afresh.
    Memoria linhas([empresa](const QString& c) { return horarios::descricao_da_linha(empresa, c); });
    Memoria veiculos([empresa](const QString& c) { return placa_em_servico(empresa, c); });
    Memoria empregados([empresa](const QString& c) { return horarios::nome_do_funcionario(empresa, c); });
    QList<Registro> lista;
    while (q.next()) {
        Registro r;
        // Gives 0 when the text is not a number; used for sorting.
        r.numero_motorista = q.text(0).trimmed().toInt();
        r.saida = q.value(3).toDateTime();
        r.chegada = q.value(4).toDateTime();
        // The code is stored only with its description, so an unknown line leaves both fields
        // empty. The vehicle and the driver below follow the same rule.
        if (const QString l = codigo_da_linha(q.text(2)); const auto des = linhas(l)) {
            r.linha = l;
            r.descricao = *des;
        }
        if (const QString c = codigo_do_carro(q.text(1)); const auto pla = veiculos(c)) {
            r.carro = c;
            r.placa = *pla;
        }
        if (const QString m = codigo_do_motorista(q.text(0)); const auto nom = empregados(m)) {
            r.motorista = m;
            r.nome = *nom;
        }
        // Runs after the look-ups because the limits are in this system's codes: a vehicle not in
        // service has an empty code here and drops out of a report limited by vehicle.
        if (fora(r.carro, f.carro1, f.carro2) || fora(r.motorista, f.motorista1, f.motorista2)) continue;
        lista << r;
    }
    // Empty descriptions sort first. Stable, so records equal in all three fields keep the order
    // in which they were read.
    std::stable_sort(lista.begin(), lista.end(), [](const Registro& a, const Registro& b) {
        return std::tie(a.descricao, a.numero_motorista, a.saida) < std::tie(b.descricao, b.numero_motorista, b.saida);
    });
    return lista;
}

}  // namespace frequencia_gps
