#pragma once

#include "platform/core/Money.h"
#include "platform/core/Status.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>

namespace cw::data {

class Query;

enum class FieldType { Integer, Boolean, Money, Float, Text, Memo, DateTime };

// Raised where the program asks for a field that its result does not have: a fault of the
// program's own statement, reported by the command handler's fallback like the platform's
// errors were.
class DataError final : public std::runtime_error {
public:
    explicit DataError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// One column of a result set, seen at the result's current row. Reads convert to the asked
// type; writes (in edit or insert state only) convert from it. An empty value (null) is
// distinct from 0 and from empty text.
class Field final {
public:
    using DisplayHandler = std::function<QString(const Field&)>;
    using SetTextHandler = std::function<Status(Field&, const QString&)>;

    Field(Query* owner, int index, QString name, FieldType type, QString originTable, QString originColumn);

    Query* query() const { return m_owner; }
    int index() const { return m_index; }
    const QString& name() const { return m_name; }
    FieldType type() const { return m_type; }
    bool isNumeric() const;
    // The base table and column a write goes to; empty for computed columns, which are read-only.
    const QString& originTable() const { return m_originTable; }
    const QString& originColumn() const { return m_originColumn; }
    bool isReadOnly() const { return m_originColumn.isEmpty(); }

    bool isNull() const;
    // The value in the field's own type: qint64, bool, cw::Money, double, QString or QDateTime;
    // an invalid QVariant when empty.
    QVariant value() const;
    // Money as plain decimal text, dates as stored date text ("YYYY-MM-DD", with the time when
    // there is one), booleans as "True"/"False"; empty text when empty.
    QString asString() const;
    qint64 asInteger() const; // empty gives 0
    bool asBoolean() const;   // empty gives false
    Money asMoney() const;    // empty gives 0, and so does a number out of range
    // The stored number cannot be read as an amount: no amount can hold it (see
    // Query::amountOutOfRange). It then reads as empty.
    bool isOutOfRange() const;
    double asFloat() const;       // empty gives 0
    QDateTime asDateTime() const; // empty gives the zero date-time (30 December 1899)

    // What a person sees: the display handler's text when one is set, else asString().
    QString displayText() const;
    void setDisplayHandler(DisplayHandler handler) { m_display = std::move(handler); }
    bool hasDisplayHandler() const { return bool(m_display); }

    // Writes need the result set in edit or insert state.
    Status setValue(const QVariant& value);
    // Converts text to the field's type; empty text empties a number or date field.
    Status setAsString(const QString& text);
    // What typing does: the set-text handler when one is set, else setAsString().
    Status setText(const QString& text);
    void setSetTextHandler(SetTextHandler handler) { m_setText = std::move(handler); }
    Status clear() { return setValue(QVariant()); }

    // The characters an edit box bound to this field accepts from the keyboard; empty: any.
    void setValidChars(const QString& chars) { m_validChars = chars; }
    const QString& validChars() const { return m_validChars; }
    bool isValidChar(QChar c) const { return m_validChars.isEmpty() || m_validChars.contains(c); }

    // Converts a value of any accepted kind into this field's type; fails with a message for a
    // person when it cannot.
    Status convert(const QVariant& in, QVariant* out) const;

private:
    Query* m_owner;
    int m_index;
    QString m_name;
    FieldType m_type;
    QString m_originTable;
    QString m_originColumn;
    QString m_validChars;
    DisplayHandler m_display;
    SetTextHandler m_setText;
};

} // namespace cw::data

Q_DECLARE_METATYPE(cw::Money)
