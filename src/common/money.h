#pragma once
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

// Exact fixed-point amount with four decimals: the value times 10000 held in an integer.
// Money and unit values are never accumulated in floating point.
class Money {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(int64_t units) { Money m; m.units_ = units; return m; }
    static constexpr Money fromInt(int64_t whole) { return fromUnits(whole * Scale); }
    // Parses "-1234.5", "1234,50" is NOT accepted: the application's decimal separator is ".".
    // Digits beyond the fourth decimal are rounded half away from zero.
    static std::optional<Money> parse(const QString& text);
    // Reads a numeric column value as delivered by the drivers (high-precision text, integer or double).
    static Money fromVariant(const QVariant& v);
    // Rounds a double to the nearest 1/10000 (for values that arrive as doubles, never for sums).
    static Money fromDouble(double d);

    int64_t units() const { return units_; }
    double toDouble() const { return double(units_) / Scale; }
    // Plain decimal text with "." and exactly `decimals` places (0..4), rounded half away from zero.
    QString toString(int decimals = 4) const;
    // Shortest decimal text ("1234.5", "7", "-0.25"), as statements and exports write values.
    QString toPlainString() const;
    // Rounds to `decimals` places (0..4): half away from zero, or half to even when asked.
    Money rounded(int decimals, bool halfToEven = false) const;

    bool isZero() const { return units_ == 0; }
    Money operator+(Money o) const { return fromUnits(units_ + o.units_); }
    Money operator-(Money o) const { return fromUnits(units_ - o.units_); }
    Money operator-() const { return fromUnits(-units_); }
    Money& operator+=(Money o) { units_ += o.units_; return *this; }
    Money& operator-=(Money o) { units_ -= o.units_; return *this; }
    // Amount times a whole quantity (unit value x passengers).
    Money operator*(int64_t q) const { return fromUnits(units_ * q); }
    // Amount times another fixed-point factor, rounded half away from zero to four decimals.
    Money times(Money factor) const;
    // Amount divided by a whole number, rounded half away from zero to four decimals.
    Money dividedBy(int64_t divisor) const;
    auto operator<=>(const Money&) const = default;

private:
    int64_t units_ = 0;
};
