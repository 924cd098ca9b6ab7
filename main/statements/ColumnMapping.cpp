/*
 * Checks, reads and writes a ColumnMapping through kFields, which pairs each column's text name
 * with a member pointer, so isUsable, widestColumn, toText and fromText all walk the same twelve
 * columns. Beside the columns, toText writes the sign convention, a title line and three lists of
 * direction values as name=value parts joined by ';', and fromText reads the same parts back.
 * flowOf classifies direction cells by the person's lists, compared case-insensitively, before
 * falling back to guessDirection's word rules.
 */
#include "main/statements/ColumnMapping.h"

#include <QSet>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <array>
#include <utility>

namespace cw::import {

namespace {

using Field = int ColumnMapping::*;

// The names under which toText writes each column; never change one, books remember them.
constexpr std::array<std::pair<const char*, Field>, 12> kFields{{
    {"date", &ColumnMapping::date},
    {"amount", &ColumnMapping::amount},
    {"income", &ColumnMapping::income},
    {"expense", &ColumnMapping::expense},
    {"summary", &ColumnMapping::summary},
    {"counterparty", &ColumnMapping::counterparty},
    {"remark", &ColumnMapping::remark},
    {"transactionNo", &ColumnMapping::transactionNo},
    {"balance", &ColumnMapping::balance},
    {"time", &ColumnMapping::time},
    {"currency", &ColumnMapping::currency},
    {"direction", &ColumnMapping::direction},
}};

// The names of the conventions beside the columns.
constexpr char kSign[] = "sign";
constexpr char kExpenseSign[] = "expense";
constexpr char kTitleLine[] = "titleLine";
constexpr char kIn[] = "in";
constexpr char kOut[] = "out";
constexpr char kUnclear[] = "unclear";

// Direction values as one part of the text: each percent-encoded, joined by "|".
QString valuesText(const QStringList& values) {
    QStringList encoded;
    for (const QString& value : values)
        encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(value)));
    return encoded.join(QLatin1Char('|'));
}

QStringList valuesFrom(const QString& text) {
    QStringList values;
    for (const QString& part : text.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        values.append(QUrl::fromPercentEncoding(part.toLatin1()));
    return values;
}

bool listed(const QStringList& values, const QString& cell) {
    return std::any_of(values.begin(), values.end(),
                       [&cell](const QString& v) { return v.compare(cell, Qt::CaseInsensitive) == 0; });
}

} // namespace

bool ColumnMapping::isUsable() const {
    const bool signedAmount = amount >= 0;
    const bool inOut = income >= 0 || expense >= 0;
    // signedAmount == inOut rejects both having no amount column and having both conventions; for
    // example, amount=3 with income=4 fails.
    if (date < 0 || signedAmount == inOut || (direction >= 0 && !signedAmount))
        return false;
    QSet<int> used;
    for (const auto& [name, field] : kFields) {
        const int column = this->*field;
        if (column < 0)
            continue;
        if (used.contains(column))
            return false;
        used.insert(column);
    }
    return true;
}

int ColumnMapping::widestColumn() const {
    // Starting at -1 makes a mapping with no columns report -1.
    int widest = -1;
    for (const auto& [name, field] : kFields)
        widest = std::max(widest, this->*field);
    return widest;
}

std::optional<Flow> ColumnMapping::flowOf(const QString& directionCell) const {
    // The lists are checked in order in, out, unclear, so a value listed twice goes to the first
    // list that holds it.
    const QString cell = directionCell.trimmed();
    if (listed(inValues, cell))
        return Flow::In;
    if (listed(outValues, cell))
        return Flow::Out;
    if (listed(unclearValues, cell))
        return std::nullopt;
    return guessDirection(cell);
}

QString ColumnMapping::toText() const {
    QStringList parts;
    for (const auto& [name, field] : kFields) {
        // Unused columns are left out, and fromText's -1 defaults restore them; date 0 and amount
        // 3 give "date=0;amount=3".
        if (this->*field >= 0)
            parts.append(QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(this->*field));
    }
    if (positiveIsExpense)
        parts.append(QStringLiteral("%1=%2").arg(QLatin1String(kSign), QLatin1String(kExpenseSign)));
    // The default 0 is not written, so reading it back yields 0 again.
    if (titleLine > 0)
        parts.append(QStringLiteral("%1=%2").arg(QLatin1String(kTitleLine)).arg(titleLine));
    if (!inValues.isEmpty())
        parts.append(QLatin1String(kIn) + u'=' + valuesText(inValues));
    if (!outValues.isEmpty())
        parts.append(QLatin1String(kOut) + u'=' + valuesText(outValues));
    if (!unclearValues.isEmpty())
        parts.append(QLatin1String(kUnclear) + u'=' + valuesText(unclearValues));
    return parts.join(QLatin1Char(';'));
}

std::optional<Flow> guessDirection(const QString& cell) {
    const QString text = cell.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // The Chinese word first: "贷 Cr" carries both.
    for (const char16_t* word : {u"贷", u"收", u"存", u"入"}) {
        if (text.contains(QStringView(word)))
            return Flow::In;
    }
    // These are substring tests, and in-words are tested first, so a cell holding both 收 and 支
    // counts as In.
    for (const char16_t* word : {u"借", u"支", u"取", u"出"}) {
        if (text.contains(QStringView(word)))
            return Flow::Out;
    }
    // The Latin codes must match the whole cell, so "Credit" is not taken as Cr.
    if (text.compare(u"Cr", Qt::CaseInsensitive) == 0 || text.compare(u"C", Qt::CaseInsensitive) == 0)
        return Flow::In;
    if (text.compare(u"Dr", Qt::CaseInsensitive) == 0 || text.compare(u"D", Qt::CaseInsensitive) == 0)
        return Flow::Out;
    return std::nullopt;
}

std::optional<ColumnMapping> ColumnMapping::fromText(const QString& text) {
    ColumnMapping mapping;
    QSet<QString> seen;
    // Empty text has no parts and yields the default mapping, whose date of -1 makes it unusable.
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // section(1) keeps everything after the first '=', so a value may hold further '='.
        const QString name = part.section(QLatin1Char('='), 0, 0);
        const QString value = part.section(QLatin1Char('='), 1);
        if (seen.contains(name))
            return std::nullopt;
        if (name == QLatin1String(kSign) || name == QLatin1String(kIn) || name == QLatin1String(kOut) ||
            name == QLatin1String(kUnclear)) {
            seen.insert(name);
            // Only "sign=expense" is accepted; any other sign value rejects the whole text.
            if (name == QLatin1String(kSign) && value != QLatin1String(kExpenseSign))
                return std::nullopt;
            mapping.positiveIsExpense = mapping.positiveIsExpense || name == QLatin1String(kSign);
            if (name == QLatin1String(kIn))
                mapping.inValues = valuesFrom(value);
            if (name == QLatin1String(kOut))
                mapping.outValues = valuesFrom(value);
            if (name == QLatin1String(kUnclear))
                mapping.unclearValues = valuesFrom(value);
            continue;
        }
        bool ok = false;
        const int column = value.toInt(&ok);
        // Columns must parse as non-negative numbers, so "date=-1" is refused rather than meaning
        // none.
        if (!ok || column < 0 || seen.contains(name))
            return std::nullopt;
        seen.insert(name);
        bool known = name == QLatin1String(kTitleLine);
        if (known)
            mapping.titleLine = column;
        for (const auto& [fieldName, field] : kFields) {
            if (name == QLatin1String(fieldName)) {
                mapping.*field = column;
                known = true;
            }
        }
        // A name matching neither titleLine nor any kFields entry rejects the whole text.
        if (!known)
            return std::nullopt;
    }
    return mapping;
}

} // namespace cw::import
