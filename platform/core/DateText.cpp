#include "platform/core/DateText.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace cw::DateText {

QDateTime make(const QDate& date, const QTime& time) {
    return QDateTime(date, time, Qt::UTC);
}

QDateTime zeroDateTime() {
    return make(QDate(1899, 12, 30));
}

namespace {

// The stored forms are written and read by hand: a chart of ten thousand dates goes through
// each of them several times, and patterns cost many times more.
QChar* putDigits(QChar* out, int value, int count) {
    for (int i = count - 1; i >= 0; --i, value /= 10)
        out[i] = QChar(u'0' + value % 10);
    return out + count;
}

int digitsAt(QStringView text, qsizetype from, qsizetype count) {
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" exactly; anything else is left to the general reading.
std::optional<QDateTime> parseStored(QStringView text) {
    if ((text.size() != 10 && text.size() != 19) || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    const QDate date(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
    if (text.size() == 10)
        return date.isValid() ? std::optional(make(date)) : std::nullopt;
    if (text[10] != u' ' || text[13] != u':' || text[16] != u':')
        return std::nullopt;
    const QTime time(digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return make(date, time);
}

} // namespace

QString format(const QDateTime& value) {
    const QTime t = value.time();
    const QString date = format(value.date());
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return date;
    QString text(date.size() + 9, Qt::Uninitialized);
    QChar* out = std::copy(date.cbegin(), date.cend(), text.data());
    *out++ = QLatin1Char(' ');
    out = putDigits(out, t.hour(), 2);
    *out++ = QLatin1Char(':');
    out = putDigits(out, t.minute(), 2);
    *out++ = QLatin1Char(':');
    putDigits(out, t.second(), 2);
    return text;
}

QString format(const QDate& value) {
    if (!value.isValid() || value.year() < 0 || value.year() > 9999)
        return value.toString(u"yyyy-MM-dd");
    int year = 0;
    int month = 0;
    int day = 0;
    value.getDate(&year, &month, &day);
    QString text(10, Qt::Uninitialized);
    QChar* out = putDigits(text.data(), year, 4);
    *out++ = QLatin1Char('-');
    out = putDigits(out, month, 2);
    *out++ = QLatin1Char('-');
    putDigits(out, day, 2);
    return text;
}

namespace {

// Two-digit years of a short locale format come back in the 1900s; read them in 1930-2029,
// the window a person writing "26" for this year means.
QDate withCenturyWindow(const QDate& date, const QLocale& locale) {
    const QString pattern = locale.dateFormat(QLocale::ShortFormat);
    const bool twoDigitYear = pattern.contains(u"yy") && !pattern.contains(u"yyyy");
    if (twoDigitYear && date.year() < 1930)
        return date.addYears(100);
    return date;
}

} // namespace

std::optional<QDateTime> parse(const QString& text) {
    if (std::optional<QDateTime> stored = parseStored(text))
        return stored;
    static const QRegularExpression isoLike(QStringLiteral(
        R"(^\s*(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})(?:[ T]+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?(?:\.\d+)?)?\s*$)"));
    const QRegularExpressionMatch m = isoLike.match(text);
    if (m.hasMatch()) {
        const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!date.isValid() || !time.isValid())
            return std::nullopt;
        return make(date, time);
    }
    // The default locale is the system's unless the program chose another.
    const QLocale locale;
    const QString trimmed = text.trimmed();
    QDateTime parsed = locale.toDateTime(trimmed, QLocale::ShortFormat);
    if (!parsed.isValid())
        parsed = QDateTime(locale.toDate(trimmed, QLocale::ShortFormat), QTime(0, 0));
    if (!parsed.isValid())
        return std::nullopt;
    return make(withCenturyWindow(parsed.date(), locale), parsed.time());
}

} // namespace cw::DateText
