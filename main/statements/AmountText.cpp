/*
 * Parses typed text into cw::Money by collecting its digits and counting those after the
 * separator, then scaling the integer to four-decimal units.
 */
#include "main/statements/AmountText.h"

#include <QLocale>

cw::Status ParseAmount(const QString& text, cw::Money* amount) {
    const QString t = text.trimmed();
    const QString refused = QStringLiteral("“%1”不是有效的金额，请输入数字，例如 12.5").arg(t);
    int i = 0;
    bool negative = false;
    if (!t.isEmpty() && (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+'))) {
        negative = t[0] == QLatin1Char('-');
        ++i;
    }
    const QString localePoint = QLocale().decimalPoint();
    QString digits;
    int decimals = -1; // digits after the separator; -1 before it
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // A second separator, whether '.' or the locale's, is refused.
        if (c == QLatin1Char('.') || QString(c) == localePoint) {
            if (decimals >= 0)
                return cw::Status::error(refused);
            decimals = 0;
            continue;
        }
        if (c.unicode() < '0' || c.unicode() > '9')
            return cw::Status::error(refused);
        digits.append(c);
        if (decimals >= 0)
            ++decimals;
    }
    if (digits.isEmpty())
        return cw::Status::error(refused);
    // Zeros past the second decimal change nothing; any other digit there is a fraction of a cent.
    while (decimals > 2 && digits.endsWith(QLatin1Char('0'))) {
        digits.chop(1);
        --decimals;
    }
    if (decimals > 2)
        return cw::Status::error(QStringLiteral("“%1”的小数超过两位，金额最多两位小数").arg(t));
    // Leading zeros are stripped so they do not count toward the 15-digit limit; "000012" still
    // passes.
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    // For "12.5", digits are "125" with 1 decimal, so scaleDigits is 3 and units are 125000.
    const int scaleDigits = 4 - std::max(decimals, 0);
    const auto tooLarge = [&] {
        return cw::Status::error(
            QStringLiteral("“%1”太大，金额不能超过 %2").arg(t, kMaxAmount.toPlainString()));
    };
    // Checking the length before multiplying keeps units below 10^15, so the int64 cannot
    // overflow.
    if (digits.size() + scaleDigits > 15)
        return tooLarge();
    bool ok = false;
    std::int64_t units = digits.toLongLong(&ok);
    for (int k = 0; k < scaleDigits; ++k)
        units *= 10;
    if (!ok || units > kMaxAmount.units())
        return tooLarge();
    *amount = cw::Money::fromUnits(negative ? -units : units);
    return cw::Status::ok();
}
