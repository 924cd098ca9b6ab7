#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace cw {

// An exact amount of money: a 64-bit count of ten-thousandths, like the currency type of
// desktop databases. Sums and differences never drift.
class Money final {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t units) { return Money(units); }
    // For whole amounts known to fit (below about 922 trillion); outside values use exactInteger.
    static constexpr Money fromInteger(std::int64_t whole) { return Money(whole * kScale); }
    // Rounds to the nearest ten-thousandth, halves away from zero; for values known to fit,
    // outside values use nearest().
    static Money fromDouble(double value);

    // The checked ways in: nothing when the value lies outside what an amount can hold (about
    // plus or minus 922 trillion) or is not a number, never a wrapped or clamped amount.
    static std::optional<Money> exactInteger(std::int64_t whole);
    static std::optional<Money> nearest(double value);
    // Accepts an optional sign, digits and one '.' (or the locale's decimal separator when given);
    // more than four decimals are rounded. Empty or malformed text gives nothing.
    static std::optional<Money> parse(const QString& text, QChar decimalSeparator = QLatin1Char('.'));

    constexpr std::int64_t units() const { return m_units; }
    double toDouble() const { return double(m_units) / kScale; }
    bool isZero() const { return m_units == 0; }
    bool isWhole() const { return m_units % kScale == 0; }
    // The decimals it holds (0 to 4): 12.5 holds one, 12.345 three.
    int decimals() const;

    // Plain decimal text: no thousands separators, no trailing zeros, "0" for zero.
    QString toPlainString() const;
    // Fixed number of decimals (0 to 4), with thousands separators when asked.
    QString toFixedString(int decimals, bool groupThousands) const;

    friend constexpr Money operator+(Money a, Money b) { return Money(a.m_units + b.m_units); }
    friend constexpr Money operator-(Money a, Money b) { return Money(a.m_units - b.m_units); }
    friend constexpr Money operator-(Money a) { return Money(-a.m_units); }
    Money& operator+=(Money other) {
        m_units += other.m_units;
        return *this;
    }
    Money& operator-=(Money other) {
        m_units -= other.m_units;
        return *this;
    }
    friend constexpr auto operator<=>(Money, Money) = default;

    // Checked arithmetic: nothing when the result leaves the range instead of a wrapped amount.
    // Every sum of amounts that came from outside (a book, a file) goes through these.
    std::optional<Money> plus(Money other) const;
    std::optional<Money> minus(Money other) const;

private:
    constexpr explicit Money(std::int64_t units) : m_units(units) {}
    std::int64_t m_units = 0;
};

} // namespace cw
