#include "main/statements/ColumnMapping.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <array>
#include <utility>

namespace cw::import {

namespace {

using Field = int ColumnMapping::*;

// The names under which toText writes each column; never change one, books remember them.
constexpr std::array<std::pair<const char*, Field>, 11> kFields{{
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
}};

} // namespace

bool ColumnMapping::isUsable() const {
    const bool signedAmount = amount >= 0;
    const bool inOut = income >= 0 || expense >= 0;
    if (date < 0 || signedAmount == inOut)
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
    int widest = -1;
    for (const auto& [name, field] : kFields)
        widest = std::max(widest, this->*field);
    return widest;
}

QString ColumnMapping::toText() const {
    QStringList parts;
    for (const auto& [name, field] : kFields) {
        if (this->*field >= 0)
            parts.append(QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(this->*field));
    }
    return parts.join(QLatin1Char(';'));
}

std::optional<ColumnMapping> ColumnMapping::fromText(const QString& text) {
    ColumnMapping mapping;
    QSet<QString> seen;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = part.section(QLatin1Char('='), 0, 0);
        const QString value = part.section(QLatin1Char('='), 1);
        bool ok = false;
        const int column = value.toInt(&ok);
        if (!ok || column < 0 || seen.contains(name))
            return std::nullopt;
        seen.insert(name);
        bool known = false;
        for (const auto& [fieldName, field] : kFields) {
            if (name == QLatin1String(fieldName)) {
                mapping.*field = column;
                known = true;
            }
        }
        if (!known)
            return std::nullopt;
    }
    return mapping;
}

} // namespace cw::import
