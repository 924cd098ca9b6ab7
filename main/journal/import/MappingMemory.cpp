/*
 * Remembers column mappings in the book's settings under a name made from the column row's titles,
 * and recalls a mapping only when the stored text parses into a usable one.
 */
#include "main/journal/import/MappingMemory.h"

#include "main/app/Settings.h"

#include <QCryptographicHash>

namespace cw::import::MappingMemory {

QString settingName(const QStringList& columnRow) {
    // A separator no title holds, so ("ab","c") and ("a","bc") differ.
    const QByteArray titles = columnRow.join(QChar(0x1F)).toUtf8();
    // Only the first 32 hex digits of the SHA-256 go into the name, so equal rows always share one
    // name.
    return QStringLiteral("ImportColumns.") +
           QString::fromLatin1(QCryptographicHash::hash(titles, QCryptographicHash::Sha256).toHex().left(32));
}

std::optional<ColumnMapping> recall(const QStringList& columnRow, cw::Status* refused) {
    const QString text = Settings::value(settingName(columnRow), QString(), refused);
    if (text.isEmpty())
        return std::nullopt;
    std::optional<ColumnMapping> mapping = ColumnMapping::fromText(text);
    if (!mapping || !mapping->isUsable())
        return std::nullopt;
    return mapping;
}

cw::Status remember(const QStringList& columnRow, const ColumnMapping& mapping) {
    return Settings::setValue(settingName(columnRow), mapping.toText());
}

} // namespace cw::import::MappingMemory
