/*
 * Parses configuration-style whole numbers by hand. It skips spaces, reads a sign and a "$" or
 * "0x" prefix, and checks that every remaining character is a digit of the base. It then converts
 * through a 64-bit value and checks that the result fits in an int.
 */
#include "platform/os/IntegerText.h"

namespace cw {

std::optional<int> parseWholeNumber(const QString& text) {
    qsizetype i = 0;
    // Only spaces are skipped, not tabs; blanks after the digits are not skipped and fail the
    // digit check.
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (text.mid(i, 1) == QLatin1String("$")) {
        base = 16;
        i += 1;
    } else if (text.mid(i, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0) {
        base = 16;
        i += 2;
    }
    const QString digits = text.mid(i);
    if (digits.isEmpty())
        return std::nullopt;
    for (QChar c : digits) {
        // Checking every character first refuses a second sign or prefix, so "--5" and "$0x1" give
        // nothing.
        const bool ok = base == 10 ? (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                                   : QStringLiteral("0123456789abcdefABCDEF").contains(c);
        if (!ok)
            return std::nullopt;
    }
    bool ok = false;
    const qlonglong value = digits.toLongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    // The sign is applied after conversion, so "-$80000000" gives -2147483648, while "$80000000"
    // is 2147483648 and is refused.
    const qlonglong signedValue = negative ? -value : value;
    if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(signedValue);
}

} // namespace cw
