// Reading a file whatever its name says: the format and the encoding found from its bytes, the
// inputs that are refused with a reason, and progress with cancelling over long reads.
#include "platform/sheet/ReadProgress.h"
#include "platform/sheet/Sheet.h"
#include "tests/platform/sheet/SheetFixtures.h"
#include "tests/support/Files.h"
#include "tests/support/QtPrinters.h"

#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

using cw::test::ExpectedRow;

QByteArray gbk(const QString& text) {
    QStringEncoder encoder("GBK");
    return encoder(text);
}

// The string's UTF-16 code units as raw bytes, two per unit; callers put the FF FE mark in front
// themselves.
QByteArray utf16le(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// QByteArray built from a const char* stops at the first zero byte, so the cases that hold zero
// bytes build their arrays with an explicit length instead.
QByteArray utf8(const char* text) {
    return QByteArray(text);
}

// A statement of the web export's shape: free text above the column row, cells padded and
// followed by a comma, a footer after the rows.
const QString kStatement =
    QStringLiteral("支付宝交易记录明细查询\r\n"
                   "账号:[20880000000000000156]\r\n"
                   "---------------------------------交易记录明细列表------------------------------------\r\n"
                   "交易号                  ,交易创建时间              ,金额（元）   ,收/支     ,\r\n"
                   "2019010122001400000000000000\t,2019-01-01 12:00:00 ,28.16       ,支出      ,\r\n"
                   "------------------------------------------------------------------------------------\r\n"
                   "共1笔记录\r\n");

// Padding and the TAB after the transaction number are trimmed. The trailing comma of rows 4 and 5
// adds an empty last cell, and lines without commas become one-cell rows, all keeping their line
// numbers.
const std::vector<ExpectedRow> kStatementRows{
    {1, {QStringLiteral("支付宝交易记录明细查询")}},
    {2, {QStringLiteral("账号:[20880000000000000156]")}},
    {3,
     {QStringLiteral(
         "---------------------------------交易记录明细列表------------------------------------")}},
    {4,
     {QStringLiteral("交易号"), QStringLiteral("交易创建时间"), QStringLiteral("金额（元）"),
      QStringLiteral("收/支"), QString()}},
    {5,
     {QStringLiteral("2019010122001400000000000000"), QStringLiteral("2019-01-01 12:00:00"),
      QStringLiteral("28.16"), QStringLiteral("支出"), QString()}},
    {6,
     {QStringLiteral(
         "------------------------------------------------------------------------------------")}},
    {7, {QStringLiteral("共1笔记录")}},
};

// One Sheet is shared by every case in a test, so each read must replace whatever the previous one
// left in it.
class ReadSheet : public ::testing::Test {
protected:
    // Writes the bytes under the given name in the temporary folder, then reads that path into
    // m_sheet.
    cw::Status read(const QString& name, const QByteArray& bytes) {
        m_path = m_files.put(name, bytes);
        return cw::sheet::readSheet(m_path, m_sheet);
    }

    cw::test::SheetFiles m_files;
    QString m_path;
    cw::sheet::Sheet m_sheet;
};

// The names ending in .xls, .xlsx or nothing all hold text and are read as CSV, and all five byte
// forms yield the same seven rows.
TEST_F(ReadSheet, TheBytesDecideTheFormatAndTheEncodingNotTheName) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* format;
        const char* encoding;
    } cases[] = {
        {"账单.csv", gbk(kStatement), "csv", "GB18030"},
        {"账单.xls", gbk(kStatement), "csv", "GB18030"},
        {"账单.xlsx", "\xEF\xBB\xBF" + kStatement.toUtf8(), "csv", "UTF-8"},
        {"账单", kStatement.toUtf8(), "csv", "UTF-8"},
        {"账单.txt", QByteArray("\xFF\xFE", 2) + utf16le(kStatement), "csv", "UTF-16"},
    };
    for (const auto& c : cases) {
        const cw::Status status = read(QString::fromUtf8(c.name), c.bytes);
        ASSERT_TRUE(status.isOk()) << c.name << ": " << status.message().toStdString();
        EXPECT_EQ(m_sheet.format, QLatin1String(c.format)) << c.name;
        EXPECT_EQ(m_sheet.encoding, QLatin1String(c.encoding)) << c.name;
        EXPECT_EQ(cw::test::rowsOf(m_sheet.rows), kStatementRows) << c.name;
    }

    // The reverse: a zipped workbook named .csv is read as xlsx, which has no text encoding.
    cw::test::XlsxParts workbook;
    ASSERT_TRUE(read(QStringLiteral("账单.csv"), workbook.zipped()).isOk());
    EXPECT_EQ(m_sheet.format, QStringLiteral("xlsx"));
    EXPECT_TRUE(m_sheet.encoding.isEmpty());
}

// The reader gives the kind of a refusal and leaves the words to the window that tells it; only
// damage inside a text or workbook comes with words, naming where.
TEST_F(ReadSheet, FilesThatAreNoStatementAreRefusedByKind) {
    using Kind = cw::Status::Kind;
    const QByteArray statement = kStatement.toUtf8();
    // kStatement ends in 共1笔记录 and CR LF, so chopping three GBK bytes removes the line end and one
    // of the two bytes of its last character.
    const QByteArray gbkStatement = gbk(kStatement);
    const struct {
        const char* name;
        QByteArray bytes;
        Kind kind;
        const char* detail;
        const char* message;
    } cases[] = {
        {"no bytes", QByteArray(), Kind::EmptyFile, "", ""},
        {"blank lines only", utf8("\r\n \t\r\n,,\r\n\xE3\x80\x80\n"), Kind::NoContent, "csv", ""},
        {"a byte-order mark only", utf8("\xEF\xBB\xBF"), Kind::NoContent, "csv", ""},
        {"binary with zero bytes", QByteArray("\x00\x01\x02\x03\x7F\xFE\xFF\x00", 8), Kind::Unrecognised, "",
         ""},
        {"valid UTF-8 full of control characters", utf8("MZ\x01\x02\x03 program\x1B\x04"), Kind::Unrecognised,
         "", ""},
        {"bytes that are neither UTF-8 nor GB18030", utf8("a,b\r\n\xFF\xFF\xFF\xFF,c\r\n"),
         Kind::Unrecognised, "", ""},
        {"a byte-order mark before bytes that are not UTF-8",
         utf8("\xEF\xBB\xBF"
              "a\xC0\xC1\xFF"),
         Kind::Unrecognised, "", ""},
        {"UTF-8 cut inside its last character", statement + "支" + utf8("\xE4\xBB"), Kind::CutOff, "", ""},
        {"GBK cut inside its last character", gbkStatement.chopped(3), Kind::CutOff, "", ""},
        {"UTF-16 cut inside its last character", QByteArray("\xFF\xFE", 2) + utf16le(kStatement).chopped(1),
         Kind::CutOff, "", ""},
        {"cut inside a quoted cell", utf8("交易号,金额\r\n2019,\"1,234"), Kind::Failed, "",
         "第 2 行的引号没有结束。"},
    };
    for (const auto& c : cases) {
        // A stale row is pushed before each read so the check below shows that a refusal empties
        // the rows; the format stays empty too.
        m_sheet.rows.push_back({1, {QStringLiteral("stale")}});
        const cw::Status status = read(QStringLiteral("账单.csv"), c.bytes);
        EXPECT_EQ(status.kind(), c.kind) << c.name;
        // Only the NoContent cases carry a detail, csv; every other kind has none.
        EXPECT_EQ(status.detail(), QString::fromUtf8(c.detail)) << c.name;
        EXPECT_EQ(status.message(), QString::fromUtf8(c.message)) << c.name;
        EXPECT_TRUE(m_sheet.rows.empty()) << c.name;
        EXPECT_TRUE(m_sheet.format.isEmpty()) << c.name;
    }
}

TEST_F(ReadSheet, AFileThatCannotBeReadAtAllIsRefusedByKind) {
    using Kind = cw::Status::Kind;
    m_path = m_files.path(QStringLiteral("不存在.csv"));
    EXPECT_EQ(cw::sheet::readSheet(m_path, m_sheet).kind(), Kind::NotFound);
    // An empty name makes the path the temporary folder itself, which exists but cannot be read as
    // a file, giving NoAccess.
    m_path = m_files.path(QString());
    EXPECT_EQ(cw::sheet::readSheet(m_path, m_sheet).kind(), Kind::NoAccess);
    // A sparse file: its size is all that is looked at.
    m_path = m_files.put(QStringLiteral("huge.csv"), QByteArrayLiteral("a,b\r\n"));
    // Resizing to one byte past 200 MiB makes the file too large without writing its bytes; the
    // detail names the limit in megabytes.
    ASSERT_TRUE(QFile::resize(m_path, 200LL * 1024 * 1024 + 1));
    const cw::Status huge = cw::sheet::readSheet(m_path, m_sheet);
    EXPECT_EQ(huge.kind(), Kind::TooLarge);
    EXPECT_EQ(huge.detail(), QStringLiteral("200"));
}

// A statement of 100,000 rows in each format that can hold it here, read whole with progress,
// and cancelled part-way.
TEST_F(ReadSheet, LongReadsReportProgressAndCanBeCancelled) {
    // One column row and 100000 data rows make the 100001 rows expected; the amount is quoted so
    // its comma stays inside the cell.
    QString csv = QStringLiteral("交易时间,交易对方,金额\r\n");
    QString sheetRows;
    for (int i = 1; i <= 100000; ++i)
        csv += QStringLiteral("2025-01-02 10:%1:00,美团,\"1,%2.16\"\r\n")
                   .arg(i % 60, 2, 10, QLatin1Char('0'))
                   .arg(i);
    // Each xlsx row holds one number cell, A1 to A5000, with the values 1.5 to 5000.5.
    for (int i = 1; i <= 5000; ++i)
        sheetRows += QStringLiteral("<row r=\"%1\"><c r=\"A%1\"><v>%1.5</v></c></row>").arg(i);
    cw::test::XlsxParts workbook;
    workbook.setRows(sheetRows);
    const struct {
        const char* name;
        QByteArray bytes;
        std::size_t rows;
    } cases[] = {
        {"a GBK CSV", gbk(csv), 100001},
        {"an xlsx", workbook.zipped(), 5000},
        {"an xls", cw::test::xlsFixture("sheet-fixture.xls"), 7},
    };
    for (const auto& c : cases) {
        m_path = m_files.put(QStringLiteral("long"), c.bytes);
        std::vector<std::pair<qint64, qint64>> seen;
        const cw::Status status = cw::sheet::readSheet(m_path, m_sheet, [&](qint64 done, qint64 total) {
            seen.emplace_back(done, total);
            return true;
        });
        ASSERT_TRUE(status.isOk()) << c.name << ": " << status.message().toStdString();
        EXPECT_EQ(m_sheet.rows.size(), c.rows) << c.name;
        ASSERT_GE(seen.size(), 3u) << c.name;
        // Pairs are compared done first, so being sorted means the done values never go backwards.
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << c.name;
        EXPECT_EQ(seen.back().first, seen.back().second) << c.name << ": the last report is the end";

        int calls = 0;
        const cw::Status cancelled =
            cw::sheet::readSheet(m_path, m_sheet, [&](qint64, qint64) { return ++calls < 2; });
        EXPECT_TRUE(cw::sheet::isCancelled(cancelled)) << c.name;
        EXPECT_TRUE(cancelled.message().isEmpty()) << c.name << ": the window words it";
        EXPECT_EQ(calls, 2) << c.name;
        EXPECT_TRUE(m_sheet.rows.empty()) << c.name;
    }
    // A refusal of another kind, here an empty file, is not a cancel.
    EXPECT_FALSE(cw::sheet::isCancelled(read(QStringLiteral("empty"), QByteArray())));
}

// Whether a read was cancelled is its kind, whatever words a status carries.
TEST(ReadProgress, ACancelIsToldByItsKindNotItsWords) {
    using Kind = cw::Status::Kind;
    // Only the Cancelled kind counts: a cancel's words under another kind, or in an error given no
    // kind, do not make a cancel.
    const struct {
        const char* name;
        cw::Status status;
        bool cancelled;
    } cases[] = {
        {"the reader's own cancel", cw::sheet::ReadProgress::cancelled(), true},
        {"a cancel a window has worded",
         cw::Status::error(Kind::Cancelled, QStringLiteral("已取消读取文件“a”。")), true},
        {"the old words of a cancel, as any failure", cw::Status::error(QStringLiteral("已取消读取。")),
         false},
        {"another kind with a cancel's words",
         cw::Status::error(Kind::ReadFailed, QStringLiteral("已取消读取")), false},
        {"success", cw::Status::ok(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cw::sheet::isCancelled(c.status), c.cancelled) << c.name;

    // The reader's progress stops at the caller's first no and reports that kind.
    int calls = 0;
    const cw::sheet::Progress progress = [&](qint64, qint64) { return ++calls < 2; };
    // The first at() is the callback's first call and agrees; at(500) is its second call and
    // refuses, so at() returns false.
    cw::sheet::ReadProgress report(progress, 1000);
    EXPECT_TRUE(report.at(0));
    EXPECT_FALSE(report.at(500));
}

} // namespace
