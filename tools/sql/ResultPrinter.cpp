/*
 * Writes a query's result to standard output as tab-separated text. printResult prints the field
 * names as a header line, then moves from first() and keeps going while each move succeeds and
 * eof() is false. Each cell comes from consoleText, which escapes backslashes and control
 * characters.
 */
#include "tools/sql/ResultPrinter.h"

#include "platform/data/Query.h"

#include <QStringList>
#include <QTextStream>
#include <cstdio>

QString consoleText(const cw::data::Field& field) {
    if (field.isNull())
        return QString();
    if (field.type() == cw::data::FieldType::Boolean)
        return field.asBoolean() ? QStringLiteral("1") : QStringLiteral("0");
    // Backslashes are doubled before the other escapes are added, so a real tab becomes "\t" and
    // is not turned into "\\t".
    QString text = field.asString();
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return text;
}

void printResult(cw::data::Query& query) {
    QTextStream out(stdout);
    QStringList names;
    for (int i = 0; i < query.fieldCount(); ++i)
        names << query.field(i)->name();
    out << names.join(QLatin1Char('\t')) << '\n';
    for (cw::Status moved = query.first(); moved && !query.eof(); moved = query.next()) {
        QStringList cells;
        for (int i = 0; i < query.fieldCount(); ++i)
            cells << consoleText(*query.field(i));
        out << cells.join(QLatin1Char('\t')) << '\n';
    }
}
