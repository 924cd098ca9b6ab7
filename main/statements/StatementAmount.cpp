#include "main/statements/StatementAmount.h"

#include "main/statements/AmountText.h"

#include <algorithm>

namespace cw::import {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Strips one leading sign into `negative`; false when a second sign is met.
bool takeSign(QStringView& text, bool& signSeen, bool& negative) {
    if (text.startsWith(u'-') || text.startsWith(u'+') || text.startsWith(QChar(0x2212))) {
        if (signSeen)
            return false;
        signSeen = true;
        negative = !text.startsWith(u'+');
        text = text.sliced(1).trimmed();
    }
    return true;
}

// The parts of "1,234.5e-3": the digits of the whole and of the fraction (the whole without its
// separators) and the exponent. Read by hand, since every amount cell of a statement comes here.
struct NumberParts {
    QString digits; // whole digits, then fraction digits
    qsizetype wholeLength = 0;
    int exponent = 0;
};

qsizetype digitRun(QStringView text, qsizetype from) {
    qsizetype end = from;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - from;
}

// The whole part: plain digits (maybe none), or groups of three after a first group of one to
// three, separated by commas. Appends its digits and returns where it ends; -1 for a bad grouping.
qsizetype readWhole(QStringView text, NumberParts& parts) {
    qsizetype at = digitRun(text, 0);
    parts.digits.append(text.first(at));
    if (at == 0 || at > 3 || at == text.size() || text[at] != u',')
        return at;
    while (at < text.size() && text[at] == u',') {
        if (digitRun(text, at + 1) != 3)
            return -1;
        parts.digits.append(text.sliced(at + 1, 3));
        at += 4;
    }
    return at;
}

bool readNumber(QStringView text, NumberParts& parts) {
    qsizetype at = readWhole(text, parts);
    if (at < 0)
        return false;
    parts.wholeLength = parts.digits.size();
    if (at < text.size() && text[at] == u'.') {
        const qsizetype fraction = digitRun(text, at + 1);
        parts.digits.append(text.sliced(at + 1, fraction));
        at += 1 + fraction;
    }
    if (parts.digits.isEmpty())
        return false;
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        ++at;
        const bool minus = at < text.size() && text[at] == u'-';
        if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
            ++at;
        const qsizetype length = digitRun(text, at);
        if (length < 1 || length > 4)
            return false;
        const int value = text.sliced(at, length).toInt();
        parts.exponent = minus ? -value : value;
        at += length;
    }
    return at == text.size();
}

bool isCapital(QChar c) {
    return c >= u'A' && c <= u'Z';
}

// The three capitals of a currency code ("CNY 123.18", "JPY1000"), as card statements put them
// before an amount; empty when the text starts otherwise.
QStringView currencyCode(QStringView text) {
    if (text.size() < 4 || !isCapital(text[0]) || !isCapital(text[1]) || !isCapital(text[2]) ||
        isCapital(text[3]))
        return {};
    return text.first(3);
}

// Drops what card statements write around an amount: a country after it ("12.50(CN)"), and a
// currency code before it; parentheses around the whole, as accountants write a negative, set
// `negative`.
QStringView withoutMarks(QStringView text, bool& negative) {
    if (text.endsWith(u')')) {
        const qsizetype open = text.lastIndexOf(u'(');
        const QStringView inside = open < 0 ? QStringView() : text.sliced(open + 1).chopped(1);
        if ((inside.size() == 2 || inside.size() == 3) &&
            std::all_of(inside.begin(), inside.end(), isCapital))
            text = text.first(open).trimmed();
    }
    if (text.size() > 2 && text.startsWith(u'(') && text.endsWith(u')')) {
        negative = true;
        text = text.sliced(1).chopped(1).trimmed();
    }
    if (const QStringView code = currencyCode(text); !code.isEmpty())
        text = text.sliced(3).trimmed();
    return text;
}

} // namespace

QString amountCurrency(const QString& text) {
    return currencyCode(QStringView(text).trimmed()).toString();
}

std::optional<cw::Money> parseStatementAmount(QString text) {
    QStringView rest = QStringView(text).trimmed();
    if (rest.endsWith(QChar(0x5143))) // 元
        rest.chop(1);
    bool parenthesised = false;
    rest = withoutMarks(rest, parenthesised);
    bool signSeen = parenthesised;
    bool negative = parenthesised;
    if (!takeSign(rest, signSeen, negative))
        return std::nullopt;
    if (rest.startsWith(QChar(0x00A5)) || rest.startsWith(QChar(0xFFE5)))
        rest = rest.sliced(1).trimmed();
    if (!takeSign(rest, signSeen, negative))
        return std::nullopt;

    NumberParts parts;
    if (!readNumber(rest, parts))
        return std::nullopt;
    // The value is 0.digits × 10^point; cents are the digits before point + 2.
    const QString& digits = parts.digits;
    const int point = int(parts.wholeLength) + parts.exponent;
    const int centsEnd = point + 2;
    std::int64_t cents = 0;
    for (int i = 0; i < centsEnd; ++i) {
        const int digit = i < digits.size() ? digits[i].unicode() - u'0' : 0;
        if (cents > (kMaxAmount.units() / 100 - digit) / 10)
            return std::nullopt;
        cents = cents * 10 + digit;
    }
    if (centsEnd >= 0 && centsEnd < digits.size() && digits[centsEnd] >= u'5')
        ++cents;
    const cw::Money amount = cw::Money::fromUnits(cents * (cw::Money::kScale / 100));
    if (amount > kMaxAmount)
        return std::nullopt;
    return negative ? -amount : amount;
}

bool isBlankAmount(const QString& text) {
    const QStringView t = QStringView(text).trimmed();
    return t.isEmpty() || t == u"-" || t == u"--" || t == u"/";
}

} // namespace cw::import
