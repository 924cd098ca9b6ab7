/*
 * Builds the inputs the sheet tests read and the form they compare results in. SheetFiles writes
 * bytes into a temporary folder that lives as long as the object, and xlsFixture loads workbooks
 * found under CW_XLS_FIXTURES. rowsOf reduces the reader's rows to (line, cells) pairs, and
 * PrintTo shows those pairs in failure messages. XlsxParts holds a workbook as a map from part
 * name to UTF-8 bytes, starting from a minimal one; a test replaces parts and then zips them in
 * memory, and withDeclaredSize can edit one entry's size in that zip. Failures are recorded with
 * EXPECT, so a test goes on with whatever bytes result.
 */
#include "tests/platform/sheet/SheetFixtures.h"
#include "tests/support/Files.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>
#include <ostream>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace cw::test {

// WriteOnly truncates an existing file, so putting the same name twice leaves only the second
// bytes; the file closes when it leaves scope, after its name is taken.
QString SheetFiles::put(const QString& name, const QByteArray& bytes) const {
    QFile file(path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return file.fileName();
}

// Only builds the path and creates nothing, so it also serves for names that must not exist.
QString SheetFiles::path(const QString& name) const {
    return m_dir.filePath(name);
}

QByteArray xlsFixture(const char* name) {
    const QString path = QStringLiteral(CW_XLS_FIXTURES "/") + QLatin1String(name);
    const QByteArray bytes = contentOf(path);
    EXPECT_FALSE(bytes.isEmpty()) << "the build writes " << path.toStdString();
    return bytes;
}

std::vector<ExpectedRow> rowsOf(const std::vector<sheet::SheetRow>& rows) {
    std::vector<ExpectedRow> out;
    for (const sheet::SheetRow& row : rows)
        out.push_back(ExpectedRow{row.line, row.cells});
    return out;
}

void PrintTo(const ExpectedRow& row, std::ostream* out) {
    *out << row.line << ": [" << row.cells.join(QStringLiteral("|")).toStdString() << ']';
}

QString xmlPart(const QString& xml) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n") + xml;
}

XlsxParts::XlsxParts() {
    const QString main = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
    const QString relations = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
    const QString types =
        QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    set(QStringLiteral("[Content_Types].xml"),
        xmlPart(
            QStringLiteral("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                           "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>")));
    set(QStringLiteral("_rels/.rels"),
        xmlPart(
            QStringLiteral("<Relationships xmlns=\"%1\"><Relationship Id=\"rId1\" Type=\"%2/officeDocument\" "
                           "Target=\"xl/workbook.xml\"/></Relationships>")
                .arg(relations, types)));
    set(QStringLiteral("xl/workbook.xml"),
        xmlPart(QStringLiteral("<workbook xmlns=\"%1\" xmlns:r=\"%2\"><sheets>"
                               "<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")
                    .arg(main, types)));
    set(QStringLiteral("xl/_rels/workbook.xml.rels"),
        xmlPart(QStringLiteral(
                    "<Relationships xmlns=\"%1\">"
                    "<Relationship Id=\"rId1\" Type=\"%2/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                    "<Relationship Id=\"rId2\" Type=\"%2/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                    "<Relationship Id=\"rId3\" Type=\"%2/styles\" Target=\"styles.xml\"/>"
                    "</Relationships>")
                    .arg(relations, types)));
    set(QStringLiteral("xl/sharedStrings.xml"),
        xmlPart(QStringLiteral("<sst xmlns=\"%1\"><si><t>交易时间</t></si></sst>").arg(main)));
    set(QStringLiteral("xl/styles.xml"),
        xmlPart(QStringLiteral("<styleSheet xmlns=\"%1\"><cellXfs count=\"1\"><xf numFmtId=\"0\"/></cellXfs>"
                               "</styleSheet>")
                    .arg(main)));
    // The starting worksheet's one cell is a shared-string cell with index 0, which points at the
    // one string in sharedStrings.xml.
    setRows(QStringLiteral("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"));
}

void XlsxParts::setRows(const QString& rowsXml) {
    set(QStringLiteral("xl/worksheets/sheet1.xml"),
        xmlPart(
            QStringLiteral("<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                           "<sheetData>%1</sheetData></worksheet>")
                .arg(rowsXml)));
}

// QMap iterates in key order, so the entries are written sorted by part name, whatever order set
// was called in.
QByteArray XlsxParts::zipped() const {
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    QuaZip zip(&buffer);
    EXPECT_TRUE(zip.open(QuaZip::mdCreate));
    for (auto it = m_parts.cbegin(); it != m_parts.cend(); ++it) {
        QuaZipFile file(&zip);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(it.key())));
        EXPECT_EQ(file.write(it.value()), it.value().size());
        file.close();
    }
    zip.close();
    // Zero is QuaZip's no-error value; the buffer holds the whole archive only after close has
    // written the central directory.
    EXPECT_EQ(zip.getZipError(), 0);
    return buffer.data();
}

QByteArray XlsxParts::withDeclaredSize(QByteArray zip, const QString& part, quint32 size) {
    // A central directory record: its signature, the uncompressed size at 24, the name's length
    // at 28 and the name at 46.
    const QByteArray name = part.toUtf8();
    // Each central directory signature is tried in turn. The length check keeps a longer name that
    // starts with the same bytes as the part from matching.
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4)) {
        if (zip.mid(at + 46, name.size()) == name &&
            quint8(zip[at + 28]) + 256 * quint8(zip[at + 29]) == name.size()) {
            // The size is written little-endian, low byte first: 4000000 is 0x003D0900, which
            // gives the bytes 00 09 3D 00.
            for (int i = 0; i < 4; ++i)
                zip[at + 24 + i] = char((size >> (8 * i)) & 0xFF);
            return zip;
        }
    }
    ADD_FAILURE() << "no central directory record for " << part.toStdString();
    return zip;
}

} // namespace cw::test
