/*
 * Turns each value read from a table into a pair, the text that is checksummed and the value bound
 * on the target, and folds whole rows into an order-independent digest. valor_canonico sets nulls
 * aside, then picks a converter by the column's declared type; a value that does not fit its
 * column is thrown as ValorInvalido. The copy and the later read-back both pass through here, so
 * two readings of one value must end in the same text or the comparison fails. Soma consumes only
 * the null flag and that text, not the bound value.
 */
#include "migracao/valor_canonico.h"
#include "common/money.h"
#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace migracao {

namespace {

const QString formato_data_hora = u"yyyy-MM-ddTHH:mm:ss.zzz"_s;

QString sem_brancos_a_direita(const QString& texto)
{
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1) == u' ') --fim;
    return texto.left(fim);
}

// The limit counts UTF-16 units, and a CHAR is measured after its padding is cut, so "AB   " fits
// a CHAR of length 2. A Text column declared with length 0 is held to 4000.
Valor texto(const db::ColumnDef& coluna, const QVariant& lido)
{
    const QString t = coluna.type == db::ColumnType::Char ? sem_brancos_a_direita(lido.toString()) : lido.toString();
    const int limite = coluna.type == db::ColumnType::Text && coluna.length == 0 ? 4000 : coluna.length;
    if (t.size() > limite)
        throw ValorInvalido{u"o texto tem %1 caracteres, mais que os %2 da coluna"_s.arg(t.size()).arg(limite)};
    return {false, t, t};
}

Valor data(const QVariant& lido)
{
    QDate d;
    if (lido.typeId() == QMetaType::QDate) d = lido.toDate();
    else if (lido.typeId() == QMetaType::QDateTime) d = lido.toDateTime().date();
    else d = QDate::fromString(lido.toString().left(10), Qt::ISODate);
    if (!d.isValid()) throw ValorInvalido{u"\"%1\" não é uma data"_s.arg(lido.toString())};
    return {false, d.toString(Qt::ISODate), d};
}

// The target protocol changes only the bound value, not the canonical text; soma_da_tabela relies
// on this when it passes SQLite for any connection.
Valor data_hora(const QVariant& lido, db::Protocol destino)
{
    QDateTime dh;
    if (lido.typeId() == QMetaType::QDateTime) {
        dh = lido.toDateTime();
    } else if (lido.typeId() == QMetaType::QDate) {
        dh = lido.toDate().startOfDay();
    } else {
        QString t = lido.toString().trimmed();
        // A blank between date and time becomes the ISO "T", so both spellings give one canonical
        // text.
        if (t.size() > 10 && t.at(10) == u' ') t[10] = u'T';
        dh = QDateTime::fromString(t, Qt::ISODateWithMs);
    }
    if (!dh.isValid()) throw ValorInvalido{u"\"%1\" não é uma data e hora"_s.arg(lido.toString())};
    const QString canonico = dh.toString(formato_data_hora);
    // The wall-clock time as text where the driver would otherwise turn a date-time into UTC
    // with the session's time zone on the way in (PostgreSQL); SQLite keeps the program's form.
    if (destino == db::Protocol::SQLite) return {false, canonico, dh};
    return {false, canonico, dh.toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s)};
}

Valor inteiro(const QVariant& lido)
{
    bool ok = false;
    // Parsing the text keeps all 64 bits; "12.0", an empty text or an overflowing number is
    // refused rather than rounded.
    const qlonglong n = lido.toString().trimmed().toLongLong(&ok);
    if (!ok) throw ValorInvalido{u"\"%1\" não é um número inteiro"_s.arg(lido.toString())};
    return {false, QString::number(n), n};
}

Valor numero(const db::ColumnDef& coluna, const QVariant& lido, Leitura leitura)
{
    // The canonical text has four decimals, so a larger scale is treated as 4.
    const int casas = std::min(coluna.scale, 4);
    const auto muitas_casas = [&](const QString& valor) {
        return ValorInvalido{u"%1 tem mais casas decimais que as %2 da coluna"_s.arg(valor).arg(casas)};
    };
    // A double (SQLite's REAL read without high precision) is the nearest 1/10000; so is a server's
    // value with digits beyond the column's decimals, which can only be the driver's rounding.
    const auto ruido_do_driver = [&](const QString& texto) {
        const qsizetype ponto = texto.indexOf(u'.');
        return leitura == Leitura::Servidor && ponto >= 0 && texto.size() - ponto - 1 > casas;
    };
    if (lido.typeId() == QMetaType::Double || lido.typeId() == QMetaType::Float || ruido_do_driver(lido.toString())) {
        const Money lida = Money::fromVariant(lido);
        // Server digits are rounded to the column before the check below, while a SQLite double
        // with excess decimals is refused by it.
        const Money m = leitura == Leitura::Servidor ? lida.rounded(casas) : lida;
        if (m.rounded(casas) != m) throw muitas_casas(m.toPlainString());
        return {false, m.toString(4), m.toPlainString()};
    }
    // Exact decimal text (the drivers' high-precision reading) or a whole number, written again
    // with four decimals and no leading zeros: no conversion that could round or overflow (a
    // counter of 18 digits is beyond Money).
    const QString lido_texto = lido.toString().trimmed();
    static const QRegularExpression forma(u"^([-+]?)([0-9]*)(?:\\.([0-9]*))?$"_s);
    const QRegularExpressionMatch partes = forma.match(lido_texto);
    // The pattern alone would accept "", "-" or "."; at least one digit is required, so ".5" and
    // "5." pass.
    if (!partes.hasMatch() || (partes.capturedLength(2) == 0 && partes.capturedLength(3) == 0))
        throw ValorInvalido{u"\"%1\" não é um número"_s.arg(lido_texto)};
    QString inteira = partes.captured(2);
    QString fracao = partes.captured(3);
    while (fracao.endsWith(u'0')) fracao.chop(1);
    // Checked after the trailing zeros go: with two decimals "007.500" passes, giving "7.5000" as
    // text and "7.5" to bind, while "7.505" is refused.
    if (fracao.size() > casas) throw muitas_casas(lido_texto);
    while (inteira.size() > 1 && inteira.startsWith(u'0')) inteira.remove(0, 1);
    if (inteira.isEmpty()) inteira = u"0"_s;
    // Zero loses its sign, so "-0.00" and "0" share the text "0.0000".
    const bool negativo = partes.captured(1) == u"-" && (inteira != u"0" || !fracao.isEmpty());
    const QString sinal = negativo ? u"-"_s : QString();
    const QString gravavel = sinal + inteira + (fracao.isEmpty() ? QString() : u'.' + fracao);
    return {false, sinal + inteira + u'.' + fracao.leftJustified(4, u'0'), gravavel};
}

QVariant nulo_de(const db::ColumnDef& coluna)
{
    switch (coluna.type) {
    case db::ColumnType::Date: return QVariant(QMetaType::fromType<QDate>());
    case db::ColumnType::SmallInt:
    case db::ColumnType::Integer:
    case db::ColumnType::BigInt: return QVariant(QMetaType::fromType<qlonglong>());
    default: return QVariant(QMetaType::fromType<QString>());
    }
}

}  // namespace

Valor valor_canonico(const db::ColumnDef& coluna, const QVariant& lido, Leitura leitura, db::Protocol destino)
{
    if (lido.isNull()) return {true, {}, nulo_de(coluna)};
    switch (coluna.type) {
    case db::ColumnType::Char:
    case db::ColumnType::Varchar:
    case db::ColumnType::Text: return texto(coluna, lido);
    case db::ColumnType::Date: return data(lido);
    case db::ColumnType::Timestamp: return data_hora(lido, destino);
    case db::ColumnType::SmallInt:
    case db::ColumnType::Integer:
    case db::ColumnType::BigInt: return inteiro(lido);
    case db::ColumnType::Numeric: return numero(coluna, lido, leitura);
    }
    throw ValorInvalido{u"tipo de coluna desconhecido"_s};
}

void Soma::adiciona(const QList<Valor>& linha)
{
    // "AB", a null and an empty text give "2:AB;N;0:;". The length is in UTF-8 bytes.
    QByteArray texto;
    for (const Valor& v : linha) {
        if (v.nulo) {
            texto += "N;";
            continue;
        }
        const QByteArray utf8 = v.texto.toUtf8();
        texto += QByteArray::number(utf8.size()) + ':' + utf8 + ';';
    }
    const QByteArray digest = QCryptographicHash::hash(texto, QCryptographicHash::Sha256);
    unsigned transporte = 0;
    // Adds the digest as a big-endian number, byte 31 first: 200 + 100 stores 44 and carries 1.
    // The carry out of byte 0 is dropped.
    for (int i = 31; i >= 0; --i) {
        const unsigned s = total_[i] + quint8(digest[i]) + transporte;
        total_[i] = quint8(s);
        transporte = s >> 8;
    }
    ++linhas_;
}

QString Soma::hex() const
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(total_.data()), total_.size()).toHex());
}

}  // namespace migracao
