// xlsx workbooks zipped by the test: cells in their columns, texts, exact numbers, dates, the
// first worksheet as the workbook orders it, and workbooks that must be refused.
#include "platform/sheet/Sheet.h"
#include "tests/platform/sheet/SheetFixtures.h"
#include "tests/support/QtPrinters.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using cw::test::ExpectedRow;
using cw::test::XlsxParts;
using cw::test::xmlPart;

// Namespace of the workbook, worksheet, styles and shared string parts; each part below fills it
// in through %1.
const QString kMain = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
// Serves twice: as the r: namespace on sheet elements, and as the stem of each relationship Type,
// so "%2/worksheet" and "%2/chartsheet" tell a worksheet from a chart sheet.
const QString kTypes = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
// Namespace of the Relationships root element inside .rels parts.
const QString kRelations = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

// Turns UTF-8 literals into one row's expected texts, so Chinese text written in plain char
// literals compares equal to the QString cells the reader yields.
QStringList cells(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* text : texts)
        out << QString::fromUtf8(text);
    return out;
}

// Zips parts, stores them as a file and reads that file into m_sheet. m_sheet is kept between
// reads within one test, and the refusal test relies on that to see stale rows cleared.
class Xlsx : public ::testing::Test {
protected:
    cw::Status read(const XlsxParts& parts) { return read(parts.zipped()); }
    // Every read stores its bytes under the same non-ASCII file name, so the reader must open a
    // path beyond ASCII, then reads the first worksheet into m_sheet.
    cw::Status read(const QByteArray& zip) {
        m_path = m_files.put(QStringLiteral("账单.xlsx"), zip);
        return cw::sheet::readSheet(m_path, m_sheet);
    }
    // Damage inside a workbook comes with words that name it.
    QString failure(const char* reason) const { return QString::fromUtf8(reason); }

    // Holds the written workbook files for the length of one test.
    cw::test::SheetFiles m_files;
    QString m_path;
    cw::sheet::Sheet m_sheet;
};

TEST_F(Xlsx, CellsAreReadAsTheWorkbookStoresAndFormatsThem) {
    XlsxParts parts;
    // Shared strings 0 to 4: plain text; text kept with its spaces by xml:space; rich text in two
    // runs plus a phonetic run; text with an escaped carriage return; and text whose underscore is
    // itself escaped.
    parts.set(
        QStringLiteral("xl/sharedStrings.xml"),
        xmlPart(QStringLiteral(
                    "<sst xmlns=\"%1\"><si><t>交易时间</t></si>"
                    "<si><t xml:space=\"preserve\">  金额(元)\t </t></si>"
                    "<si><r><rPr><b/></rPr><t>美团</t></r><r><t xml:space=\"preserve\"> 外卖&amp;订单</t></r>"
                    "<rPh sb=\"0\" eb=\"2\"><t>メイトゥアン</t></rPh></si>"
                    "<si><t>第一行_x000D_\n第二行</t></si><si><t>a_x005F_x0041_b</t></si></sst>")
                    .arg(kMain)));
    // Styles 1 to 5: built-in date, built-in date and time, own date-and-time, own Chinese date,
    // own money format. The cell style and differential formats around them must not count.
    parts.set(
        QStringLiteral("xl/styles.xml"),
        xmlPart(
            QStringLiteral(
                "<styleSheet xmlns=\"%1\"><numFmts count=\"3\">"
                "<numFmt numFmtId=\"176\" formatCode=\"yyyy/m/d h:mm\"/>"
                "<numFmt numFmtId=\"177\" formatCode=\"yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;\"/>"
                "<numFmt numFmtId=\"178\" formatCode=\"#,##0.00_);[Red]\\(#,##0.00\\)\"/></numFmts>"
                "<cellStyleXfs count=\"1\"><xf numFmtId=\"14\"/></cellStyleXfs>"
                "<cellXfs count=\"6\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"22\"/>"
                "<xf numFmtId=\"176\"/><xf numFmtId=\"177\"/><xf numFmtId=\"178\"/></cellXfs>"
                "<dxfs count=\"1\"><dxf><numFmt numFmtId=\"176\" formatCode=\"0.00\"/></dxf></dxfs>"
                "</styleSheet>")
                .arg(kMain)));
    // Row 1 skips column C and has an inline string; row 3 mixes a date-time, a raw number, rich
    // text and money; row 7 has dates, booleans, a formula's cached text and an error; row 8 has
    // styles but no values; the last row has no number and mostly no cell references.
    parts.setRows(QStringLiteral(
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
        "<c r=\"D1\" t=\"inlineStr\"><is><t> 备注 </t></is></c></row>"
        "<row r=\"3\" spans=\"1:5\"><c r=\"A3\" s=\"2\"><v>45658.5</v></c><c "
        "r=\"B3\"><v>548.58000000000004</v></c>"
        "<c r=\"C3\" t=\"s\"><v>2</v></c><c r=\"E3\" s=\"5\"><v>-12.5</v></c></row>"
        "<row r=\"7\"><c r=\"A7\" s=\"1\"><v>45659</v></c><c r=\"B7\" s=\"3\"><v>45659.3756944444</v></c>"
        "<c r=\"C7\" s=\"4\"><v>45660</v></c><c r=\"D7\" t=\"b\"><v>1</v></c><c r=\"E7\" t=\"b\"><v>0</v></c>"
        "<c r=\"F7\" t=\"str\"><f>A1&amp;\"\"</f><v>公式</v></c><c r=\"G7\" t=\"e\"><v>#N/A</v></c></row>"
        "<row r=\"8\"><c r=\"A8\" s=\"1\"/><c r=\"C8\" s=\"5\"/></row>"
        "<row><c t=\"s\"><v>3</v></c><c t=\"s\"><v>4</v></c><c "
        "r=\"D9\"><v>1E-3</v></c><c><v>7</v></c></row>"));

    ASSERT_TRUE(read(parts).isOk()) << failure("").toStdString();
    // The format tag names the workbook kind, and encoding stays empty for xlsx.
    EXPECT_EQ(m_sheet.format, QStringLiteral("xlsx"));
    EXPECT_TRUE(m_sheet.encoding.isEmpty());
    // 45658.5 in the 1900 system is noon on 2025-01-01. 0.3756944444 of a day is 541 minutes, so
    // 09:01:00. Format 177 has no hour, so 45660 is a date only. Texts are trimmed at both ends
    // but not inside; rich runs join and the phonetic run is dropped. _x000D_ becomes \r, and
    // _x005F_ yields a plain underscore, leaving the following _x0041_ literal. Numbers keep their
    // stored digits even under the money style, and the dxf that redefines 176 as 0.00 does not
    // apply.
    const std::vector<ExpectedRow> expected{
        {1, cells({"交易时间", "金额(元)", "", "备注"})},
        {3, cells({"2025-01-01 12:00:00", "548.58000000000004", "美团 外卖&订单", "", "-12.5"})},
        {7, cells({"2025-01-02", "2025-01-02 09:01:00", "2025-01-03", "TRUE", "FALSE", "公式", "#N/A"})},
        {9, cells({"第一行\r\n第二行", "a_x0041_b", "", "1E-3", "7"})},
    };
    // Row 8 holds only styled empty cells and is absent. The unnumbered row follows row 8 as 9:
    // its first two cells fill A and B, D9 places the next, and the last cell without a reference
    // lands in E.
    EXPECT_EQ(cw::test::rowsOf(m_sheet.rows), expected);
}

TEST_F(Xlsx, TheFirstWorksheetIsFoundAsThePackageSaysWithItsDateSystem) {
    // The workbook under a name of its own, a chart sheet ahead of the worksheets, and the second
    // worksheet part listed first.
    XlsxParts parts;
    // Without the usual workbook paths, the reader must follow the officeDocument relationship in
    // _rels/.rels, here an absolute target.
    parts.remove(QStringLiteral("xl/workbook.xml"));
    parts.remove(QStringLiteral("xl/_rels/workbook.xml.rels"));
    parts.set(QStringLiteral("_rels/.rels"),
              xmlPart(QStringLiteral("<Relationships xmlns=\"%1\"><Relationship Id=\"rId1\" "
                                     "Type=\"%2/officeDocument\" Target=\"/book/main.xml\"/></Relationships>")
                          .arg(kRelations, kTypes)));
    // date1904 moves the epoch. The chart sheet comes first and the sheetIds run backwards, so
    // only the workbook's own order picks 明细 as the first worksheet.
    parts.set(
        QStringLiteral("book/main.xml"),
        xmlPart(QStringLiteral("<workbook xmlns=\"%1\" xmlns:r=\"%2\"><workbookPr date1904=\"1\"/><sheets>"
                               "<sheet name=\"图表\" sheetId=\"3\" r:id=\"rId9\"/>"
                               "<sheet name=\"明细\" sheetId=\"2\" r:id=\"rId7\"/>"
                               "<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")
                    .arg(kMain, kTypes)));
    // Targets resolve against book/, so ../zz/detail.xml becomes zz/detail.xml. rId1 is listed
    // first and its sheet1.xml exists, yet it must not be chosen. The chart sheet's target is
    // never supplied, so the chart sheet is passed over unopened. The absolute styles target and
    // the external hyperlink must not disturb the read.
    parts.set(
        QStringLiteral("book/_rels/main.xml.rels"),
        xmlPart(QStringLiteral(
                    "<Relationships xmlns=\"%1\">"
                    "<Relationship Id=\"rId1\" Type=\"%2/worksheet\" Target=\"../xl/worksheets/sheet1.xml\"/>"
                    "<Relationship Id=\"rId7\" Type=\"%2/worksheet\" Target=\"../zz/detail.xml\"/>"
                    "<Relationship Id=\"rId9\" Type=\"%2/chartsheet\" Target=\"charts/c.xml\"/>"
                    "<Relationship Id=\"rId3\" Type=\"%2/styles\" Target=\"/xl/styles.xml\"/>"
                    "<Relationship Id=\"rId4\" Type=\"%2/hyperlink\" Target=\"http://x.invalid/\" "
                    "TargetMode=\"External\"/></Relationships>")
                    .arg(kRelations, kTypes)));
    // Style 1 is built-in format 22, date and time.
    parts.set(
        QStringLiteral("xl/styles.xml"),
        xmlPart(QStringLiteral("<styleSheet xmlns=\"%1\"><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"22\"/>"
                               "</cellXfs></styleSheet>")
                    .arg(kMain)));
    // The worksheet's elements carry an x: prefix, so they must be matched by namespace rather
    // than by prefix.
    parts.set(QStringLiteral("zz/detail.xml"),
              xmlPart(QStringLiteral(
                          "<x:worksheet xmlns:x=\"%1\"><x:sheetData><x:row r=\"2\">"
                          "<x:c r=\"B2\" s=\"1\"><x:v>0.25</x:v></x:c>"
                          "<x:c r=\"C2\" s=\"1\"><x:v>366</x:v></x:c></x:row></x:sheetData></x:worksheet>")
                          .arg(kMain)));

    ASSERT_TRUE(read(parts).isOk()) << failure("").toStdString();
    // In the 1904 system, 0.25 is a quarter day past the epoch, 06:00 on 1904-01-01. 1904 is a
    // leap year, so 366 days on is 1905-01-01. Column A has no cell and reads empty.
    const std::vector<ExpectedRow> expected{{2, cells({"", "1904-01-01 06:00:00", "1905-01-01 00:00:00"})}};
    EXPECT_EQ(cw::test::rowsOf(m_sheet.rows), expected);
}

TEST_F(Xlsx, DamagedOrHostileWorkbooksAreRefusedWithAReason) {
    // Each case changes a fresh default workbook and names the exact message expected; an empty
    // reason stands for a read that finds no rows.
    const struct {
        const char* name;
        std::function<void(XlsxParts&)> change;
        const char* reason;
    } cases[] = {
        {"a zip of something else",
         [](XlsxParts& p) {
             // Only a word-processing part remains, so the zip opens but holds no workbook.
             p.clear();
             p.set(QStringLiteral("word/document.xml"), xmlPart(QStringLiteral("<document/>")));
         },
         "文件是一个压缩包，但不是 Excel 工作簿（xlsx）。"},
        {"a DOCTYPE with entities",
         [](XlsxParts& p) {
             // The part is refused for carrying a DOCTYPE at all, whatever its entities would
             // expand to; the message names the part.
             p.set(QStringLiteral("xl/sharedStrings.xml"),
                   xmlPart(QStringLiteral(
                               "<!DOCTYPE sst [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                               "<sst xmlns=\"%1\"><si><t>&b;</t></si></sst>")
                               .arg(kMain)));
         },
         "Excel 工作簿（xlsx）中的“xl/sharedStrings.xml”含有文档类型声明（DOCTYPE），已拒绝读取。"},
        {"elements that do not nest",
         [](XlsxParts& p) { p.setRows(QStringLiteral("<row r=\"1\"><c r=\"A1\"><v>1</v></row>")); },
         "Excel 工作簿（xlsx）中的“xl/worksheets/sheet1.xml”已损坏（第 2 行）。"},
        {"a worksheet that stops half-way",
         [](XlsxParts& p) {
             // A part that ends with elements still open is reported in the same words as elements
             // that do not nest.
             p.set(QStringLiteral("xl/worksheets/sheet1.xml"),
                   xmlPart(QStringLiteral(
                               "<worksheet xmlns=\"%1\"><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c>")
                               .arg(kMain)));
         },
         "Excel 工作簿（xlsx）中的“xl/worksheets/sheet1.xml”已损坏（第 2 行）。"},
        {"a worksheet the workbook names but the zip lacks",
         [](XlsxParts& p) { p.remove(QStringLiteral("xl/worksheets/sheet1.xml")); },
         "Excel 工作簿（xlsx）已损坏：缺少“xl/worksheets/sheet1.xml”。"},
        {"no worksheet at all",
         [](XlsxParts& p) {
             // A workbook whose sheets list is empty.
             p.set(QStringLiteral("xl/workbook.xml"),
                   xmlPart(QStringLiteral("<workbook xmlns=\"%1\"><sheets/></workbook>").arg(kMain)));
         },
         "Excel 工作簿（xlsx）中没有工作表。"},
        {"a shared string that is not there",
         [](XlsxParts& p) {
             // Shared string 1 is not in the default parts; the message names row 4, taken from
             // the row's r.
             p.setRows(QStringLiteral("<row r=\"4\"><c r=\"A4\" t=\"s\"><v>1</v></c></row>"));
         },
         "Excel 工作簿（xlsx）已损坏：第 4 行有无法识别的单元格。"},
        {"a column past the last one",
         [](XlsxParts& p) { p.setRows(QStringLiteral("<row r=\"2\"><c r=\"XFE2\"><v>1</v></c></row>")); },
         "Excel 工作簿（xlsx）已损坏：第 2 行有无法识别的单元格。"},
        {"a first worksheet without values",
         [](XlsxParts& p) { p.setRows(QStringLiteral("<row r=\"1\"><c r=\"A1\" s=\"0\"/></row>")); }, ""},
    };
    for (const auto& c : cases) {
        XlsxParts parts;
        c.change(parts);
        // Each read starts with a stale row already in m_sheet, so the check below shows that
        // failed and empty reads both leave no rows behind.
        m_sheet.rows.push_back({1, {QStringLiteral("stale")}});
        const cw::Status status = read(parts);
        EXPECT_EQ(status.message(), failure(c.reason)) << c.name;
        // A workbook without rows is a kind the window words.
        if (!*c.reason) {
            EXPECT_TRUE(status.is(cw::Status::Kind::NoContent) && status.detail() == u"xlsx") << c.name;
        }
        EXPECT_TRUE(m_sheet.rows.empty()) << c.name;
    }
}

TEST_F(Xlsx, ZipsThatLieOrEndEarlyAreRefusedBeforeTheyAreInflated) {
    const QString worksheet = QStringLiteral("xl/worksheets/sheet1.xml");
    // The valid default workbook that each case bends: withDeclaredSize changes the size recorded
    // for one part, and the other cases cut or replace the whole file.
    const QByteArray zip = XlsxParts().zipped();
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"a part that claims to inflate to 300 MB", XlsxParts::withDeclaredSize(zip, worksheet, 300u << 20),
         "Excel 工作簿（xlsx）中的“xl/worksheets/sheet1.xml”解压后超过 200 MB，已拒绝读取。"},
        {"a part that inflates to more than it claims", XlsxParts::withDeclaredSize(zip, worksheet, 40),
         "Excel 工作簿（xlsx）中的“xl/worksheets/sheet1.xml”已损坏或不完整。"},
        {"a zip cut off before its directory", zip.left(zip.size() / 2),
         "文件已损坏或不完整，无法作为 Excel 工作簿（xlsx）打开。"},
        {"a zip with no entries", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'),
         "文件已损坏或不完整，无法作为 Excel 工作簿（xlsx）打开。"},
    };
    // 300u << 20 is 314,572,800 bytes (300 MB), past the 200 MB cap, so the claim alone refuses
    // the part. A claim of 40 bytes is smaller than the real part, which then counts as damaged.
    // The last case's 22 bytes are an end-of-central-directory record with every count zero,
    // refused in the same words as a cut-off file.
    for (const auto& c : cases) {
        const cw::Status status = read(c.bytes);
        EXPECT_EQ(status.message(), failure(c.reason)) << c.name;
    }
}

} // namespace
