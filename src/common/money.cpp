/*
 * Converts amounts between text, doubles, database values and a count of 1/10000 units, and does
 * the arithmetic that needs rounding. Parsing, rounding, multiplying and dividing share
 * divRound(), which works in 128 bits so that intermediate products do not overflow before they
 * are scaled back.
 */
#include "common/money.h"
#include <cmath>

namespace {
int64_t pow10(int n) { int64_t p = 1; while (n-- > 0) p *= 10; return p; }

// Divides rounding half away from zero (or half to even), for non-zero divisor.
int64_t divRound(__int128 num, int64_t den, bool halfToEven)
{
    // The sign is set aside because integer division truncates toward zero; rounding the magnitude
    // treats both signs alike.
    const bool negative = (num < 0) != (den < 0);
    __int128 a = num < 0 ? -num : num;
    __int128 b = den < 0 ? -__int128(den) : __int128(den);
    __int128 q = a / b, r = a % b;
    // 25/10 leaves q=2, r=5, an exact half: 3 away from zero, 2 to even. 35/10 gives 4 either way.
    if (2 * r > b || (2 * r == b && (!halfToEven || (q % 2) == 1)))
        ++q;
    return int64_t(negative ? -q : q);
}
}

std::optional<Money> Money::parse(const QString& input)
{
    const QString text = input.trimmed();
    if (text.isEmpty()) return std::nullopt;
    int i = 0;
    bool negative = false;
    if (text[0] == u'-' || text[0] == u'+') { negative = text[0] == u'-'; ++i; }
    __int128 whole = 0;
    int digits = 0;
    for (; i < text.size() && text[i].isDigit(); ++i, ++digits) {
        whole = whole * 10 + text[i].digitValue();
        // This limit leaves room to multiply by Scale within 128 bits.
        if (whole > __int128(1) << 100) return std::nullopt;
    }
    __int128 frac = 0;
    int fracDigits = 0;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        for (; i < text.size() && text[i].isDigit(); ++i, ++fracDigits) {
            if (fracDigits < 18) frac = frac * 10 + text[i].digitValue();
            else { ++fracDigits; }
        }
    }
    if (i != text.size() || (digits == 0 && fracDigits == 0)) return std::nullopt;
    const int kept = std::min(fracDigits, 18);
    __int128 scaled = whole * Scale;
    __int128 fracUnits;
    // "0.5" has one digit kept, so 5 * 1000 = 5000 units; "0.12345" becomes 12345/10, rounded to
    // 1235.
    if (kept <= 4) fracUnits = frac * pow10(4 - kept);
    else fracUnits = divRound(frac, pow10(kept - 4), false);
    scaled += fracUnits;
    // Tested on the magnitude, before the sign is applied, so neither conversion to 64 bits can
    // overflow.
    if (scaled > INT64_MAX) return std::nullopt;
    return fromUnits(negative ? -int64_t(scaled) : int64_t(scaled));
}

Money Money::fromDouble(double d)
{
    return fromUnits(int64_t(std::llround(d * Scale)));
}

Money Money::fromVariant(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return {};
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        return fromInt(v.toLongLong());
    case QMetaType::Double: case QMetaType::Float:
        return fromDouble(v.toDouble());
    default: {
        // The exact reading comes first; a double is only the fallback, and unreadable text counts
        // as zero.
        const auto m = parse(v.toString());
        if (m) return *m;
        // Drivers may answer in scientific notation for very small doubles.
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        return ok ? fromDouble(d) : Money{};
    }
    }
}

QString Money::toString(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    // Rounding before the split lets a carry reach the whole part: 1.996 with two places becomes
    // 20000 units, "2.00". The sign also comes from the rounded value, so -0.004 gives "0.00".
    const int64_t r = rounded(decimals).units_;
    const int64_t absUnits = r < 0 ? -r : r;
    QString s = QString::number(absUnits / Scale);
    if (decimals > 0) {
        const int64_t frac = (absUnits % Scale) / pow10(4 - decimals);
        s += u'.' + QString::number(frac).rightJustified(decimals, u'0');
    }
    return r < 0 ? u'-' + s : s;
}

QString Money::toPlainString() const
{
    QString s = toString(4);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    return s == u"-0" ? QStringLiteral("0") : s;
}

Money Money::rounded(int decimals, bool halfToEven) const
{
    decimals = std::clamp(decimals, 0, 4);
    const int64_t step = pow10(4 - decimals);
    return fromUnits(divRound(units_, step, halfToEven) * step);
}

Money Money::times(Money factor) const
{
    // Both factors carry the scale, so one is divided out: 1.5 * 2.25 is 15000 * 22500 / 10000 =
    // 33750 units, or 3.375.
    return fromUnits(divRound(__int128(units_) * factor.units_, Scale, false));
}

Money Money::dividedBy(int64_t divisor) const
{
    return divisor == 0 ? Money{} : fromUnits(divRound(units_, divisor, false));
}
