/*
 * Implements Field, a view of one column of its owning Query at the query's current row. Every
 * read asks the query for the current value and converts it to the requested type. Every write
 * hands the value to the query's writeField. convert() turns a value of any accepted kind into the
 * field's own type and fails with a Chinese message when text cannot be read. Display and set-text
 * handlers, when set, replace asString and setAsString for what a person sees and types.
 */
#include "platform/data/Field.h"

#include "platform/core/DateText.h"
#include "platform/data/Query.h"

#include <QLocale>
#include <cmath>

namespace cw::data {
namespace {

// Accepts true/false, yes/no, on/off and two Chinese words after trimming and lower-casing, then
// any number, nonzero meaning true: "0.0" gives false and " 2 " gives true. Anything else gives no
// value.
std::optional<bool> parseBoolean(const QString& text) {
    const QString t = text.trimmed().toLower();
    if (t == u"true" || t == u"yes" || t == u"是" || t == u"on")
        return true;
    if (t == u"false" || t == u"no" || t == u"否" || t == u"off")
        return false;
    bool isNumber = false;
    const double number = t.toDouble(&isNumber);
    if (isNumber)
        return number != 0;
    return std::nullopt;
}

bool isMoney(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<Money>();
}

QString plainNumber(double value) {
    // Uses up to 15 significant digits, so 0.1 prints as 0.1 rather than with the binary tail that
    // 17 digits would show.
    return QString::number(value, 'g', 15);
}

} // namespace

Field::Field(Query* owner, int index, QString name, FieldType type, QString originTable, QString originColumn)
    : m_owner(owner), m_index(index), m_name(std::move(name)), m_type(type),
      m_originTable(std::move(originTable)), m_originColumn(std::move(originColumn)) {
    // What a person may type into a number: digits, a sign and (for amounts) the decimal separator.
    if (m_type == FieldType::Integer)
        m_validChars = QStringLiteral("0123456789+-");
    else if (m_type == FieldType::Money || m_type == FieldType::Float)
        m_validChars = QStringLiteral("0123456789+-.") + QLocale().decimalPoint();
}

bool Field::isNumeric() const {
    return m_type == FieldType::Integer || m_type == FieldType::Money || m_type == FieldType::Float;
}

bool Field::isNull() const {
    return !m_owner->currentValue(m_index).isValid();
}

QVariant Field::value() const {
    return m_owner->currentValue(m_index);
}

QString Field::asString() const {
    const QVariant v = value();
    if (!v.isValid())
        return QString();
    switch (m_type) {
    case FieldType::Money:
        return v.value<Money>().toPlainString();
    case FieldType::Float:
        return plainNumber(v.toDouble());
    case FieldType::DateTime:
        return DateText::format(v.toDateTime());
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

qint64 Field::asInteger() const {
    const QVariant v = value();
    if (!v.isValid())
        return 0;
    if (m_type == FieldType::Money)
        return std::llround(v.value<Money>().toDouble());
    if (m_type == FieldType::Float)
        return std::llround(v.toDouble());
    // A date becomes whole days since the zero date-time, so 1 January 1900 gives 2.
    if (m_type == FieldType::DateTime)
        return DateText::zeroDateTime().daysTo(v.toDateTime());
    // Other kinds go through text: " 42 " gives 42, but "4.5" or "abc" fail toLongLong and give 0.
    return v.toString().trimmed().toLongLong();
}

bool Field::asBoolean() const {
    const QVariant v = value();
    if (!v.isValid())
        return false;
    if (m_type == FieldType::Money)
        return !v.value<Money>().isZero();
    // Text is read with the same words accepted when a boolean is typed; text that is no boolean
    // reads as false.
    if (m_type == FieldType::Text || m_type == FieldType::Memo)
        return parseBoolean(v.toString()).value_or(false);
    return v.toBool();
}

Money Field::asMoney() const {
    const QVariant v = value();
    if (!v.isValid())
        return Money();
    switch (m_type) {
    case FieldType::Money:
        return v.value<Money>();
    case FieldType::Integer:
        // An integer or double that no amount can hold gives zero rather than failing.
        return Money::exactInteger(v.toLongLong()).value_or(Money());
    case FieldType::Float:
        return Money::nearest(v.toDouble()).value_or(Money());
    case FieldType::Boolean:
        return Money::fromInteger(v.toBool() ? 1 : 0);
    default:
        return Money::parse(v.toString()).value_or(Money());
    }
}

double Field::asFloat() const {
    const QVariant v = value();
    if (!v.isValid())
        return 0;
    if (m_type == FieldType::Money)
        return v.value<Money>().toDouble();
    return v.toDouble();
}

QDateTime Field::asDateTime() const {
    const QVariant v = value();
    if (!v.isValid())
        return DateText::zeroDateTime();
    if (m_type == FieldType::DateTime)
        return v.toDateTime();
    if (m_type == FieldType::Integer || m_type == FieldType::Float)
        return DateText::zeroDateTime().addSecs(qint64(std::llround(v.toDouble() * 86400.0)));
    return DateText::parse(v.toString()).value_or(DateText::zeroDateTime());
}

bool Field::isOutOfRange() const {
    // The row looked at is the peeked row when m_peekRow is 0 or more, else the current row.
    return m_owner->amountOutOfRange(m_owner->m_peekRow >= 0 ? m_owner->m_peekRow : m_owner->m_current,
                                     m_index);
}

QString Field::displayText() const {
    return m_display ? m_display(*this) : asString();
}

Status Field::setValue(const QVariant& value) {
    return m_owner->writeField(m_index, value);
}

Status Field::setAsString(const QString& text) {
    // Empty text empties non-text fields, since it cannot be a number or a date, but stays empty
    // text in Text and Memo fields, which keeps null and empty text distinct.
    if (text.isEmpty() && m_type != FieldType::Text && m_type != FieldType::Memo)
        return setValue(QVariant());
    return setValue(text);
}

Status Field::setText(const QString& text) {
    return m_setText ? m_setText(*this, text) : setAsString(text);
}

Status Field::convert(const QVariant& in, QVariant* out) const {
    // Both an invalid and a null QVariant give an empty value, whatever the field type.
    if (!in.isValid() || in.isNull()) {
        *out = QVariant();
        return Status::ok();
    }
    const bool fromText = in.typeId() == QMetaType::QString;
    const QString text = fromText ? in.toString() : QString();
    switch (m_type) {
    case FieldType::Integer: {
        if (isMoney(in)) {
            *out = qint64(std::llround(in.value<Money>().toDouble()));
            return Status::ok();
        }
        if (fromText) {
            bool ok = false;
            const qint64 n = text.trimmed().toLongLong(&ok);
            if (!ok)
                return Status::error(QStringLiteral("“%1”不是有效的整数").arg(text));
            *out = n;
            return Status::ok();
        }
        *out = qint64(std::llround(in.toDouble()));
        return Status::ok();
    }
    case FieldType::Boolean: {
        if (fromText) {
            const auto b = parseBoolean(text);
            if (!b)
                return Status::error(QStringLiteral("“%1”不是有效的逻辑值").arg(text));
            *out = *b;
            return Status::ok();
        }
        *out = isMoney(in) ? !in.value<Money>().isZero() : in.toDouble() != 0;
        return Status::ok();
    }
    case FieldType::Money: {
        if (isMoney(in)) {
            *out = in;
            return Status::ok();
        }
        if (fromText) {
            // Text amounts are parsed with the locale's decimal separator.
            const auto m = Money::parse(text, QLocale().decimalPoint().at(0));
            if (!m)
                return Status::error(QStringLiteral("“%1”不是有效的金额").arg(text));
            *out = QVariant::fromValue(*m);
            return Status::ok();
        }
        const int id = in.typeId();
        // Doubles go to the nearest amount; other values must be an exact integer amount. Either
        // way, it fails when no amount can hold the number.
        const std::optional<Money> amount = id == QMetaType::Double || id == QMetaType::Float
                                                ? Money::nearest(in.toDouble())
                                                : Money::exactInteger(in.toLongLong());
        if (!amount)
            return Status::error(QStringLiteral("“%1”超出金额可记录的范围").arg(in.toString()));
        *out = QVariant::fromValue(*amount);
        return Status::ok();
    }
    case FieldType::Float: {
        bool ok = true;
        const double d = isMoney(in) ? in.value<Money>().toDouble()
                         : fromText  ? text.trimmed().toDouble(&ok)
                                     : in.toDouble();
        if (!ok)
            return Status::error(QStringLiteral("“%1”不是有效的数值").arg(text));
        *out = d;
        return Status::ok();
    }
    case FieldType::DateTime: {
        if (in.typeId() == QMetaType::QDateTime) {
            const QDateTime dt = in.toDateTime();
            *out = DateText::make(dt.date(), QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
            return Status::ok();
        }
        if (in.typeId() == QMetaType::QDate) {
            *out = DateText::make(in.toDate());
            return Status::ok();
        }
        const auto parsed = DateText::parse(in.toString());
        if (!parsed)
            return Status::error(QStringLiteral("“%1”不是有效的日期").arg(in.toString()));
        *out = *parsed;
        return Status::ok();
    }
    case FieldType::Text:
    case FieldType::Memo:
        // Amounts and dates become the same text that asString gives for them, so writing a read
        // value into a text field keeps its form.
        if (isMoney(in))
            *out = in.value<Money>().toPlainString();
        else if (in.typeId() == QMetaType::QDateTime)
            *out = DateText::format(in.toDateTime());
        else
            *out = in.toString();
        return Status::ok();
    }
    return Status::ok();
}

} // namespace cw::data
