/*
 * Turns a statement's amount text into money in whole cents: it strips a trailing 元, one sign and
 * a currency sign in either order, checks the number's shape, then builds cents digit by digit.
 */
#include "main/journal/import/StatementAmount.h"

#include "main/journal/AmountText.h"

#include <QRegularExpression>

namespace cw::import {

namespace {

// Strips one leading sign into `negative`; false when a second sign is met.
bool takeSign(QString& text, bool& signSeen, bool& negative) {
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')) ||
        text.startsWith(QChar(0x2212))) {
        if (signSeen)
            return false;
        signSeen = true;
        negative = !text.startsWith(QLatin1Char('+'));
        text = text.mid(1).trimmed();
    }
    return true;
}

} // namespace

std::optional<cw::Money> parseStatementAmount(QString text) {
    text = text.trimmed();
    if (text.endsWith(QChar(0x5143))) // 元
        text.chop(1);
    bool signSeen = false;
    bool negative = false;
    if (!takeSign(text, signSeen, negative))
        return std::nullopt;
    if (text.startsWith(QChar(0x00A5)) || text.startsWith(QChar(0xFFE5)))
        text = text.mid(1).trimmed();
    // A sign may stand before or after the currency sign; a second one refuses the text.
    if (!takeSign(text, signSeen, negative))
        return std::nullopt;

    static const QRegularExpression shape(
        QStringLiteral("^(\\d{1,3}(?:,\\d{3})+|\\d*)(?:\\.(\\d*))?(?:[eE]([+-]?\\d{1,4}))?$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString whole = m.captured(1).remove(QLatin1Char(','));
    const QString fraction = m.captured(2);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;

    // The value is 0.digits × 10^point; cents are the digits before point + 2.
    const QString digits = whole + fraction;
    const int point = int(whole.size()) + (m.hasCaptured(3) ? m.captured(3).toInt() : 0);
    const int centsEnd = point + 2;
    std::int64_t cents = 0;
    // For 1,234.567 the digits are 1234567 and point is 4, so the loop reads 123456 cents and the
    // next digit 7 rounds up to 1234.57; for 5e-3 centsEnd is 0, the loop reads nothing and the 5
    // rounds to 0.01.
    for (int i = 0; i < centsEnd; ++i) {
        const int digit = i < digits.size() ? digits[i].digitValue() : 0;
        // Checked before multiplying, so cents never passes kMaxAmount.units()/100 and cannot
        // overflow.
        if (cents > (kMaxAmount.units() / 100 - digit) / 10)
            return std::nullopt;
        cents = cents * 10 + digit;
    }
    if (centsEnd >= 0 && centsEnd < digits.size() && digits[centsEnd].digitValue() >= 5)
        ++cents;
    const cw::Money amount = cw::Money::fromUnits(cents * (cw::Money::kScale / 100));
    if (amount > kMaxAmount)
        return std::nullopt;
    return negative ? -amount : amount;
}

bool isBlankAmount(const QString& text) {
    const QString t = text.trimmed();
    // Dashes or a slash stand for no amount, like an empty cell.
    return t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("--") || t == QLatin1String("/");
}

} // namespace cw::import
