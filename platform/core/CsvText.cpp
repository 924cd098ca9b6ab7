/*
 * Writes CSV fields and records. appendField decides on quoting and doubles quotes; field and
 * record are built on it.
 */
#include "platform/core/CsvText.h"

namespace cw::CsvText {
namespace {

bool needsQuotes(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Only these four characters force quotes; spaces at either end do not.
        if (u == u',' || u == u'"' || u == u'\r' || u == u'\n')
            return true;
    }
    return false;
}

} // namespace

QByteArray utf8ByteOrderMark() {
    return QByteArrayLiteral("\xEF\xBB\xBF");
}

void appendField(QString* record, const QString& text, bool first) {
    if (!first)
        record->append(QLatin1Char(','));
    if (!needsQuotes(text)) {
        record->append(text);
        return;
    }
    record->append(QLatin1Char('"'));
    for (const QChar c : text) {
        // Each double quote is written twice inside the quotes, so a"b becomes "a""b".
        if (c == QLatin1Char('"'))
            record->append(QLatin1Char('"'));
        record->append(c);
    }
    record->append(QLatin1Char('"'));
}

QString field(const QString& text) {
    QString out;
    appendField(&out, text, true);
    return out;
}

QString record(const QStringList& fields) {
    QString out;
    // Only index 0 gets no comma before it; an empty list gives just CR LF.
    for (qsizetype i = 0; i < fields.size(); ++i)
        appendField(&out, fields[i], i == 0);
    out.append(QLatin1String(kRecordEnd));
    return out;
}

} // namespace cw::CsvText
