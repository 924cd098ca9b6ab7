/*
 * Lexes grid configuration strings. splitList cuts a text into elements with quotedElement and
 * skipBlanks, which advance a shared position index through the text. keyOf and valueOf split
 * elements at their first '='. integerOr and booleanOr read values and give the caller's fallback
 * for anything they cannot parse. isBlank covers codes 1 to 32, while trimBlanks strips code 0 as
 * well.
 */
#include "main/app/GridStrParser.h"

#include <QRegularExpression>
#include <limits>

namespace GridStrParser {
namespace {

constexpr QChar kQuote = QLatin1Char('"');

// Reads a quoted element starting at the opening quote; leaves `pos` after the closing quote.
QString quotedElement(const QString& text, qsizetype& pos) {
    QString element;
    ++pos;
    while (pos < text.size()) {
        const QChar c = text.at(pos);
        if (c == kQuote) {
            if (pos + 1 < text.size() && text.at(pos + 1) == kQuote) {
                element += kQuote;
                pos += 2;
                continue;
            }
            ++pos;
            return element;
        }
        element += c;
        ++pos;
    }
    // No closing quote: the element is the rest of the text.
    return element;
}

void skipBlanks(const QString& text, qsizetype& pos) {
    while (pos < text.size() && isBlank(text.at(pos)))
        ++pos;
}

} // namespace

bool isBlank(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= 32;
}

QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

QStringList splitList(const QString& input, QChar delimiter) {
    // The stored strings were once handled as zero-terminated texts: nothing after a NUL counts.
    const qsizetype nul = input.indexOf(QChar(0));
    const QString text = nul < 0 ? input : input.left(nul);

    QStringList elements;
    qsizetype pos = 0;
    skipBlanks(text, pos);
    while (pos < text.size()) {
        if (text.at(pos) == kQuote) {
            elements << quotedElement(text, pos);
        } else {
            const qsizetype begin = pos;
            while (pos < text.size() && text.at(pos) != delimiter && !isBlank(text.at(pos)))
                ++pos;
            elements << text.mid(begin, pos - begin);
        }
        skipBlanks(text, pos);
        // A delimiter adds an empty element only when it is the very last character. "a," gives a
        // and an empty element, but "a, " gives only a, because the blank after the delimiter is
        // skipped and the loop then ends.
        if (pos < text.size() && text.at(pos) == delimiter) {
            if (pos + 1 == text.size())
                elements << QString();
            ++pos;
            skipBlanks(text, pos);
        }
    }
    return elements;
}

QString keyOf(const QString& element) {
    const qsizetype eq = element.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : element.left(eq);
}

QString valueOf(const QStringList& list, const QString& key) {
    for (const QString& element : list) {
        const qsizetype eq = element.indexOf(QLatin1Char('='));
        // Only the key part is compared without regard to case; the first matching element wins
        // and later duplicates are ignored.
        if (eq >= 0 && QStringView(element).left(eq).compare(key, Qt::CaseInsensitive) == 0)
            return element.mid(eq + 1);
    }
    return QString();
}

int integerOr(const QString& value, int fallback) {
    QStringView digits(value);
    bool negative = false;
    if (!digits.isEmpty() && (digits.front() == QLatin1Char('-') || digits.front() == QLatin1Char('+'))) {
        negative = digits.front() == QLatin1Char('-');
        digits = digits.mid(1);
    }
    int base = 10;
    // '$' and a lone 'x' are tested first. "0x10" fails that test, since it starts with '0', and
    // then loses two characters. Example: "-$1F" gives base 16, digits 1F, result -31.
    if (digits.startsWith(QLatin1Char('$')) || digits.startsWith(QLatin1Char('x'), Qt::CaseInsensitive)) {
        base = 16;
        digits = digits.mid(1);
    } else if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        digits = digits.mid(2);
    }
    if (digits.isEmpty())
        return fallback;
    qint64 magnitude = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        int digit = -1;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (base == 16 && u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (base == 16 && u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        if (digit < 0)
            return fallback;
        magnitude = magnitude * base + digit;
        // The bound is INT_MAX + 1 so that "-2147483648" still fits; a positive value that large
        // is caught by the range check after the sign is applied. Checking inside the loop also
        // keeps long digit strings from overflowing the qint64.
        if (magnitude > qint64(std::numeric_limits<int>::max()) + 1)
            return fallback;
    }
    const qint64 result = negative ? -magnitude : magnitude;
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return fallback;
    return int(result);
}

bool booleanOr(const QString& value, bool fallback) {
    static const QRegularExpression number(
        QStringLiteral("^[ ]*[+-]?([0-9]+([.][0-9]*)?|[.][0-9]+)([eE][+-]?[0-9]+)?[ ]*$"));
    // The pattern allows only spaces, not other blanks, around the number. " .5 " and "1e3" are
    // true, "0.0" is false, and "True " with a trailing space falls to the fallback.
    if (number.match(value).hasMatch())
        return value.trimmed().toDouble() != 0;
    if (value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return fallback;
}

QString withoutFrame(const QString& text) {
    return text.size() < 2 ? QString() : text.mid(1, text.size() - 2);
}

} // namespace GridStrParser
