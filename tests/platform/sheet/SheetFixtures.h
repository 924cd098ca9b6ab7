#pragma once

#include "platform/sheet/Sheet.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <vector>

namespace cw::test {

// A temporary folder for the files a sheet test writes, and what the reader made of them.
class SheetFiles {
public:
    // Writes `bytes` under `name` and returns the path.
    QString put(const QString& name, const QByteArray& bytes) const;
    QString path(const QString& name) const;

private:
    QTemporaryDir m_dir;
};

// The rows as (line, cells) pairs, for comparing with what a table of cases expects.
struct ExpectedRow {
    int line;
    QStringList cells;
    bool operator==(const ExpectedRow&) const = default;
};
std::vector<ExpectedRow> rowsOf(const std::vector<sheet::SheetRow>& rows);
void PrintTo(const ExpectedRow& row, std::ostream* out);

// The bytes of the xls workbook `name` that make_xls_fixture.py wrote at build time.
QByteArray xlsFixture(const char* name);

// An xlsx workbook as its parts: a minimal valid one to start from (one worksheet, shared strings
// and styles), which a test changes part by part and zips with QuaZip.
class XlsxParts {
public:
    XlsxParts();

    void set(const QString& name, const QString& xml) { m_parts[name] = xml.toUtf8(); }
    void remove(const QString& name) { m_parts.remove(name); }
    void clear() { m_parts.clear(); }
    // The worksheet part with these <row> elements in its sheetData.
    void setRows(const QString& rowsXml);
    // The zip of the parts, deflated.
    QByteArray zipped() const;

    // `zip` with the uncompressed size of `part` in its central directory changed to `size`, as a
    // crafted archive would claim it.
    static QByteArray withDeclaredSize(QByteArray zip, const QString& part, quint32 size);

private:
    QMap<QString, QByteArray> m_parts;
};

// `xml` after an XML declaration, as a workbook's parts begin.
QString xmlPart(const QString& xml);

} // namespace cw::test
