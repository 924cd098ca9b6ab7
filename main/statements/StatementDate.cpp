#include "main/statements/StatementDate.h"

#include "platform/core/DateText.h"

#include <QRegularExpression>

namespace cw::import {

namespace {

// Reads the date by hand: every row of a statement goes through here, often twice, and a
// pattern match costs many times more.
class DateCursor {
public:
    explicit DateCursor(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_at == m_text.size(); }

    // Takes `min` to `max` (at most 4) ASCII digits as a number; -1, and nothing taken, when fewer
    // are there.
    int digits(qsizetype min, qsizetype max) {
        qsizetype end = m_at;
        int value = 0;
        while (end < m_text.size() && end - m_at < max && isDigit(m_text[end])) {
            value = value * 10 + (m_text[end].unicode() - u'0');
            ++end;
        }
        if (end - m_at < min)
            return -1;
        m_at = end;
        return value;
    }

    // Takes one digit or more, whatever their value.
    bool skipDigits() {
        const qsizetype from = m_at;
        while (!atEnd() && isDigit(m_text[m_at]))
            ++m_at;
        return m_at > from;
    }

    bool take(char16_t c) {
        if (atEnd() || m_text[m_at] != c)
            return false;
        ++m_at;
        return true;
    }

    // Takes one of "-", "/" and ".".
    bool takeDateSeparator() { return take(u'-') || take(u'/') || take(u'.'); }

    // Takes the blanks or the "T" between a date and its time.
    bool takeTimeSeparator() {
        if (take(u'T'))
            return true;
        const qsizetype from = m_at;
        while (!atEnd() && isAsciiBlank(m_text[m_at]))
            ++m_at;
        return m_at > from;
    }

private:
    static bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
    static bool isAsciiBlank(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

    QStringView m_text;
    qsizetype m_at = 0;
};

// "M-d", "M/d", "M.d" (one separator of these between each), "M月d日", or "MMdd" after the year.
bool readMonthAndDay(DateCursor& at, int* month, int* day) {
    if (at.takeDateSeparator()) {
        *month = at.digits(1, 2);
        if (*month < 0 || !at.takeDateSeparator())
            return false;
        *day = at.digits(1, 2);
        return *day >= 0;
    }
    if (at.take(u'年')) {
        *month = at.digits(1, 2);
        if (*month < 0 || !at.take(u'月'))
            return false;
        *day = at.digits(1, 2);
        return *day >= 0 && at.take(u'日');
    }
    *month = at.digits(2, 2);
    *day = *month < 0 ? -1 : at.digits(2, 2);
    return *day >= 0;
}

// "H:mm" or "H:mm:ss", with a fraction of a second that is dropped.
bool readTime(DateCursor& at, QTime* time) {
    const int hour = at.digits(1, 2);
    if (hour < 0 || !at.take(u':'))
        return false;
    const int minute = at.digits(2, 2);
    if (minute < 0)
        return false;
    int second = 0;
    if (at.take(u':')) {
        second = at.digits(2, 2);
        if (second < 0)
            return false;
        if (at.take(u'.') && !at.skipDigits())
            return false;
    }
    *time = QTime(hour, minute, second);
    return true;
}

// "M/d", "M-d" or "M月d日" and what follows: never "M.d", which an amount ("12.05") also is.
bool readMonthDayAlone(DateCursor& at, int* month, int* day) {
    *month = at.digits(1, 2);
    if (*month < 0)
        return false;
    if (at.take(u'月')) {
        *day = at.digits(1, 2);
        return *day >= 0 && at.take(u'日');
    }
    if (!at.take(u'/') && !at.take(u'-'))
        return false;
    *day = at.digits(1, 2);
    return *day >= 0;
}

// The month, day and time of a date without its year; false when it is none.
bool readDateWithoutYear(const QString& text, int* month, int* day, QTime* time, bool* timed) {
    DateCursor at(QStringView(text).trimmed());
    if (!readMonthDayAlone(at, month, day) || *month < 1 || *month > 12 || *day < 1 || *day > 31)
        return false;
    *timed = !at.atEnd();
    *time = QTime(0, 0);
    return !*timed || (at.takeTimeSeparator() && readTime(at, time) && at.atEnd());
}

} // namespace

StatementYear statementYearIn(const QString& text) {
    // "2024年01月", "2024年1月"; in a file's name also "2024-01", "2024_01", "202401".
    static const QRegularExpression withMonth(QStringLiteral("((?:19|20)\\d\\d)\\s*年\\s*(\\d{1,2})\\s*月"));
    static const QRegularExpression packed(
        QStringLiteral("(?<!\\d)((?:19|20)\\d\\d)[-_.]?(0[1-9]|1[0-2])(?!\\d)"));
    static const QRegularExpression yearAlone(QStringLiteral("((?:19|20)\\d\\d)\\s*年"));
    for (const QRegularExpression* pattern : {&withMonth, &packed}) {
        const QRegularExpressionMatch match = pattern->match(text);
        const int month = match.hasMatch() ? match.captured(2).toInt() : 0;
        if (month >= 1 && month <= 12)
            return {match.captured(1).toInt(), month};
    }
    if (const QRegularExpressionMatch match = yearAlone.match(text); match.hasMatch())
        return {match.captured(1).toInt(), 0};
    return {};
}

std::optional<QDateTime> parseDateWithoutYear(const QString& text, StatementYear known, bool* hasTime) {
    int month = 0;
    int day = 0;
    QTime time;
    bool timed = false;
    if (known.year <= 0 || !readDateWithoutYear(text, &month, &day, &time, &timed))
        return std::nullopt;
    const int year = known.month > 0 && month > known.month ? known.year - 1 : known.year;
    const QDate date(year, month, day);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    if (hasTime)
        *hasTime = timed;
    return cw::DateText::make(date, time);
}

bool isDateWithoutYear(const QString& text) {
    int month = 0;
    int day = 0;
    QTime time;
    bool timed = false;
    // 2000 is a leap year: 2/29 is a date.
    return readDateWithoutYear(text, &month, &day, &time, &timed) && QDate(2000, month, day).isValid();
}

std::optional<QDateTime> parseRowDate(const QString& text, StatementYear known, bool* hasTime) {
    if (std::optional<QDateTime> full = parseStatementDate(text, hasTime))
        return full;
    return parseDateWithoutYear(text, known, hasTime);
}

std::optional<QDateTime> parseStatementDate(const QString& text, bool* hasTime) {
    DateCursor at(QStringView(text).trimmed());
    const int year = at.digits(4, 4);
    int month = 0;
    int day = 0;
    if (year < 0 || !readMonthAndDay(at, &month, &day))
        return std::nullopt;
    const bool timed = !at.atEnd();
    QTime time(0, 0);
    if (timed && (!at.takeTimeSeparator() || !readTime(at, &time) || !at.atEnd()))
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    if (hasTime)
        *hasTime = timed;
    return cw::DateText::make(date, time);
}

std::optional<QTime> parseStatementTime(const QString& text) {
    const QStringView trimmed = QStringView(text).trimmed();
    DateCursor at(trimmed);
    QTime time;
    if (readTime(at, &time) && at.atEnd())
        return time.isValid() ? std::optional(time) : std::nullopt;
    DateCursor packed(trimmed);
    const int hour = packed.digits(2, 2);
    const int minute = hour < 0 ? -1 : packed.digits(2, 2);
    const int second = minute < 0 ? -1 : packed.digits(2, 2);
    if (second >= 0 && packed.atEnd())
        return QTime(hour, minute, second).isValid() ? std::optional(QTime(hour, minute, second))
                                                     : std::nullopt;
    bool hasTime = false;
    if (const std::optional<QDateTime> moment = parseStatementDate(text, &hasTime); moment && hasTime)
        return moment->time();
    return std::nullopt;
}

} // namespace cw::import
