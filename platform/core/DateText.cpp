#include "platform/core/DateText.h"

#include <QLocale>
#include <QRegularExpression>

namespace cw::DateText {

QDateTime make(const QDate& date, const QTime& time) {
    return QDateTime(date, time, Qt::UTC);
}

QDateTime zeroDateTime() {
    return make(QDate(1899, 12, 30));
}

QString format(const QDateTime& value) {
    const QTime t = value.time();
    const QString date = format(value.date());
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return date;
    return date + QLatin1Char(' ') + t.toString(Qt::ISODate);
}

QString format(const QDate& value) {
    // The ISO form is the stored form for four-digit years, and much quicker than a pattern,
    // which a chart of ten thousand dates notices.
    if (value.year() >= 0 && value.year() <= 9999)
        return value.toString(Qt::ISODate);
    return value.toString(u"yyyy-MM-dd");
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
