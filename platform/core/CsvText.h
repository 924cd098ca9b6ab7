#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Comma-separated text as RFC 4180 writes it: fields separated by commas, records ended by CR LF,
// a field holding a comma, a double quote, a CR or an LF enclosed in double quotes with each of
// its double quotes doubled. Every other field is written as it is.
namespace cw::CsvText {

inline constexpr char kRecordEnd[] = "\r\n";

// The three bytes that open a UTF-8 file for the spreadsheet programs that otherwise read it in
// the system's own code page.
QByteArray utf8ByteOrderMark();

// `text` as one field.
QString field(const QString& text);
// Appends `text` as one field to `record`, with the comma before it unless it is the first.
void appendField(QString* record, const QString& text, bool first);
// A whole record with its CR LF.
QString record(const QStringList& fields);

} // namespace cw::CsvText
