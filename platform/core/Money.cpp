/*
 * Converts amounts held as a count of ten-thousandths to and from doubles, whole numbers and text.
 * The checked entry points and plus/minus report overflow as an empty optional instead of a
 * wrapped count. Text is built from the unsigned magnitude, with the sign added last.
 */
#include "platform/core/Money.h"

#include <cmath>
#include <iterator>

namespace cw {

Money Money::fromDouble(double value) {
    // llround rounds halves away from zero; a product outside the 64-bit range is not checked
    // here.
    return Money(static_cast<std::int64_t>(std::llround(value * double(kScale))));
}

std::optional<Money> Money::exactInteger(std::int64_t whole) {
    std::int64_t units = 0;
    // The builtin reports overflow instead of wrapping, so a huge whole gives nothing.
    if (__builtin_mul_overflow(whole, kScale, &units))
        return std::nullopt;
    return Money(units);
}

std::optional<Money> Money::nearest(double value) {
    // 2^63 ten-thousandths is the first value past the range; the comparison is exact in doubles
    // and also refuses NaN.
    constexpr double kLimit = 9223372036854775808.0;
    // 1.23456 gives 12345.6 units, which rounds to 12346.
    const double units = std::round(value * double(kScale));
    if (!(units > -kLimit && units < kLimit))
        return std::nullopt;
    return Money(static_cast<std::int64_t>(units));
}

std::optional<Money> Money::plus(Money other) const {
    std::int64_t units = 0;
    if (__builtin_add_overflow(m_units, other.m_units, &units))
        return std::nullopt;
    return Money(units);
}

std::optional<Money> Money::minus(Money other) const {
    std::int64_t units = 0;
    if (__builtin_sub_overflow(m_units, other.m_units, &units))
        return std::nullopt;
    return Money(units);
}

std::optional<Money> Money::parse(const QString& text, QChar decimalSeparator) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negative = false;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negative = t[0] == QLatin1Char('-');
        ++i;
    }
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    int fractionDigits = 0;
    int roundingDigit = -1;
    bool seenDigit = false;
    bool seenSeparator = false;
    // One below the largest whole count keeps whole * kScale plus a 9999 fraction plus one
    // rounding unit under INT64_MAX.
    constexpr std::int64_t kMaxWhole = INT64_MAX / kScale - 1;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // Both '.' and the given separator count as the separator, so "1.2,3" with ',' is refused
        // as having two.
        if (c == decimalSeparator || c == QLatin1Char('.')) {
            if (seenSeparator)
                return std::nullopt;
            seenSeparator = true;
            continue;
        }
        // isDigit also accepts digits of other scripts; the ASCII bound keeps only '0' to '9'.
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
        const int digit = c.unicode() - '0';
        seenDigit = true;
        if (!seenSeparator) {
            // Refuses a digit that would push whole past kMaxWhole, checked before multiplying so
            // nothing overflows.
            if (whole > (kMaxWhole - digit) / 10)
                return std::nullopt;
            whole = whole * 10 + digit;
        } else if (fractionDigits < 4) {
            fraction = fraction * 10 + digit;
            ++fractionDigits;
        } else if (roundingDigit < 0) {
            // Only the fifth decimal decides the rounding; later digits are ignored, so "0.000049"
            // gives 0 units and "0.00005" gives 1.
            roundingDigit = digit;
        }
    }
    // A lone sign or separator holds no digit and gives nothing.
    if (!seenDigit)
        return std::nullopt;
    // Pads the fraction to four places: "1.5" gives fraction 5000 and 15000 units.
    for (int d = fractionDigits; d < 4; ++d)
        fraction *= 10;
    std::int64_t units = whole * kScale + fraction;
    if (roundingDigit >= 5)
        ++units;
    // Rounding is done on the magnitude before the sign, so halves round away from zero.
    return Money(negative ? -units : units);
}

int Money::decimals() const {
    // For 12.5 the count is 125000 and the fraction 5000; three trailing zeros are dropped,
    // leaving one place. A negative remainder strips the same way.
    std::int64_t fraction = m_units % kScale;
    int places = 4;
    for (; places > 0 && fraction % 10 == 0; --places)
        fraction /= 10;
    return places;
}

QString Money::toPlainString() const {
    // Written into one buffer: keys and memos of whole statements are made of these.
    const std::uint64_t magnitude = m_units < 0 ? 0 - std::uint64_t(m_units) : std::uint64_t(m_units);
    char16_t buffer[32];
    char16_t* end = buffer + std::size(buffer);
    char16_t* begin = end;
    std::uint64_t fraction = magnitude % kScale;
    if (fraction != 0) {
        int places = 4;
        // Drops trailing zeros: 1.25 is 12500 units, fraction 2500 becomes 25 with two places,
        // giving "1.25".
        while (fraction % 10 == 0) {
            fraction /= 10;
            --places;
        }
        for (; places > 0; --places, fraction /= 10)
            *--begin = char16_t(u'0' + fraction % 10);
        *--begin = u'.';
    }
    std::uint64_t whole = magnitude / kScale;
    // A do-while writes at least one digit, so zero gives "0".
    do {
        *--begin = char16_t(u'0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (m_units < 0)
        *--begin = u'-';
    return QString(reinterpret_cast<const QChar*>(begin), end - begin);
}

QString Money::toFixedString(int decimals, bool groupThousands) const {
    // Decimals outside 0 to 4 are brought into that range.
    decimals = std::clamp(decimals, 0, 4);
    std::int64_t divisor = 1;
    for (int d = decimals; d < 4; ++d)
        divisor *= 10;
    // Round half away from zero to the wanted number of decimals.
    std::uint64_t magnitude = m_units < 0 ? 0 - std::uint64_t(m_units) : std::uint64_t(m_units);
    // For 12.3456 (123456 units) at two decimals, the divisor is 100 and (123456 + 50) / 100 gives
    // 1235, which is written "12.35".
    magnitude = (magnitude + std::uint64_t(divisor / 2)) / std::uint64_t(divisor);
    std::uint64_t scale = 1;
    for (int d = 0; d < decimals; ++d)
        scale *= 10;
    QString whole = QString::number(magnitude / scale);
    if (groupThousands) {
        // Commas go in from the right: "1234567" takes one at position 4, then one at position 1,
        // giving "1,234,567".
        for (qsizetype pos = whole.size() - 3; pos > 0; pos -= 3)
            whole.insert(pos, QLatin1Char(','));
    }
    QString text = whole;
    if (decimals > 0)
        text +=
            QLatin1Char('.') + QString::number(magnitude % scale).rightJustified(decimals, QLatin1Char('0'));
    // The sign comes back only when something is left after rounding, so -0.00004 at two decimals
    // reads "0.00".
    if (m_units < 0 && magnitude != 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

} // namespace cw
