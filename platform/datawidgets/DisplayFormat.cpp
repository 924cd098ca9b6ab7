/*
 * Implements DisplayFormat::format. Date-time values go to formatDate, which copies quoted text
 * and expands runs of date letters. Every other value goes to formatNumber, which parses the
 * pattern with a regular expression and turns the value into Money: integers directly, doubles
 * through roundedFloat, money as it is. It then writes the result with toFixedString. A nullopt at
 * any step means the pattern does not apply.
 */
#include "platform/datawidgets/DisplayFormat.h"

#include "platform/core/Money.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace cw::DisplayFormat {
namespace {

// Values at or above this magnitude are refused rather than converted.
constexpr double kMoneyLimit = 9.0e14; // what a money value can hold, with room to round

bool isDateLetter(QChar c) {
    return QStringLiteral("ymdhns").contains(c.toLower());
}

QString padded(int number, int width) {
    return QString::number(number).rightJustified(width, QLatin1Char('0'));
}

std::optional<QString> formatDate(const QDateTime& value, const QString& pattern) {
    bool anyToken = false;
    // A pattern with no date letter, such as "0.00" for a date, does not apply.
    for (const QChar c : pattern)
        anyToken = anyToken || isDateLetter(c);
    if (!anyToken)
        return std::nullopt;

    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    QChar previousToken;
    qsizetype pos = 0;
    while (pos < pattern.size()) {
        const QChar c = pattern.at(pos);
        // An unclosed quote copies the rest of the pattern as text.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype close = pattern.indexOf(c, pos + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            out += pattern.mid(pos + 1, end - pos - 1);
            pos = end + 1;
            continue;
        }
        if (!isDateLetter(c)) {
            out += c;
            ++pos;
            continue;
        }
        // Letters are matched without regard to case, and a run counts repeated letters: "YYYY" is
        // a run of 4.
        const QChar token = c.toLower();
        qsizetype run = 1;
        while (pos + run < pattern.size() && pattern.at(pos + run).toLower() == token)
            ++run;
        pos += run;
        // A run of 1 is written unpadded, 2 or more is padded to two digits, so "ddd" still gives
        // two.
        const int width = run >= 2 ? 2 : 1;
        switch (token.unicode()) {
        case u'y':
            // Three or more y's give the four-digit year; one or two give the year modulo 100,
            // padded to two.
            out += run >= 3 ? padded(date.year(), 4) : padded(date.year() % 100, 2);
            break;
        case u'm':
            // In "hh:mm" the ':' is not a token, so previousToken is still 'h' and "mm" writes
            // minutes.
            out += previousToken == QLatin1Char('h') ? padded(time.minute(), width)
                                                     : padded(date.month(), width);
            break;
        case u'd':
            out += padded(date.day(), width);
            break;
        case u'h':
            out += padded(time.hour(), width);
            break;
        case u'n':
            out += padded(time.minute(), width);
            break;
        default: // 's'
            out += padded(time.second(), width);
            break;
        }
        previousToken = token;
    }
    return out;
}

struct NumberPattern {
    int decimals = 0;
    bool group = false;
    bool leadingZero = true; // a '0' before the point: a zero integer part is written
};

std::optional<NumberPattern> parseNumberPattern(const QString& pattern) {
    // Group 1 holds the '#' and ',' run, group 2 the optional '0', group 3 one to four decimals.
    // "#,##0.00" gives 2 decimals, grouping and a leading zero; "#" gives 0 decimals and no
    // leading zero.
    static const QRegularExpression grammar(QStringLiteral("^([#,]*)(0?)(?:\\.(0{1,4}))?$"));
    const QRegularExpressionMatch m = grammar.match(pattern);
    if (!m.hasMatch())
        return std::nullopt;
    return NumberPattern{int(m.capturedLength(3)), m.captured(1).contains(QLatin1Char(',')),
                         m.capturedLength(2) > 0};
}

// A floating value rounded half away from zero at `decimals`, judged on its shortest decimal
// text, so that 1.005 rounds up as written rather than as its binary neighbour 1.00499...
std::optional<Money> roundedFloat(double value, int decimals) {
    if (!std::isfinite(value) || std::abs(value) >= kMoneyLimit)
        return std::nullopt;
    // 1.005 gives "1.005": point 1, digits "1005", keep 1+2=3, and digit '5' rounds up. So "100"
    // becomes 101 units, scaled to 10100, which is 1.01 at four places.
    const QString text = QString::number(std::abs(value), 'g', 15);
    // Below the limit, exponent notation only appears for very small values.
    if (text.contains(QLatin1Char('e')))
        return Money::fromDouble(value); // tiny: nothing at four decimals or less to round
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString digits = point < 0 ? text : text.left(point) + text.mid(point + 1);
    const qsizetype integerDigits = point < 0 ? text.size() : point;
    const qsizetype keep = integerDigits + decimals;
    const bool roundUp = keep < digits.size() && digits.at(keep) >= QLatin1Char('5');
    digits.truncate(keep);
    // Pads missing decimals: 2.5 at 2 decimals gives digits "25", padded to "250".
    digits = digits.leftJustified(keep, QLatin1Char('0'));
    qint64 units = digits.toLongLong();
    if (roundUp)
        ++units;
    for (int d = decimals; d < 4; ++d)
        units *= 10;
    return Money::fromUnits(value < 0 ? -units : units);
}

std::optional<QString> formatNumber(const QVariant& value, const QString& pattern) {
    const std::optional<NumberPattern> p = parseNumberPattern(pattern);
    if (!p)
        return std::nullopt;
    std::optional<Money> amount;
    int decimals = p->decimals;
    if (value.metaType() == QMetaType::fromType<Money>()) {
        amount = value.value<Money>();
        // A money value keeps any decimals beyond the pattern's.
        decimals = std::max(decimals, amount->decimals());
    } else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
        const qint64 whole = value.toLongLong();
        // An integer at or beyond the limit gives nothing.
        if (std::abs(double(whole)) < kMoneyLimit)
            amount = Money::fromInteger(whole);
    } else if (value.typeId() == QMetaType::Double) {
        amount = roundedFloat(value.toDouble(), p->decimals);
    }
    if (!amount)
        return std::nullopt;
    QString text = amount->toFixedString(decimals, p->group);
    if (!p->leadingZero) {
        // "#" patterns write no zero before the point: 0.5 by #.00 is ".50", 0 by # is empty.
        const qsizetype sign = text.startsWith(QLatin1Char('-')) ? 1 : 0;
        // "-0.50" keeps "-" and loses the zero, giving "-.50". "0" becomes empty. "10" is left
        // alone.
        const bool zeroWhole = text.mid(sign, 1) == QLatin1String("0") &&
                               (text.size() == sign + 1 || text.at(sign + 1) == QLatin1Char('.'));
        if (zeroWhole)
            text.remove(sign, 1);
    }
    return text;
}

} // namespace

std::optional<QString> format(const QVariant& value, const QString& pattern) {
    if (!value.isValid() || pattern.isEmpty())
        return std::nullopt;
    // Only QDateTime values take the date path. Bools and strings reach formatNumber, where no
    // branch sets an amount, so they give nothing.
    if (value.typeId() == QMetaType::QDateTime)
        return formatDate(value.toDateTime(), pattern);
    return formatNumber(value, pattern);
}

} // namespace cw::DisplayFormat
