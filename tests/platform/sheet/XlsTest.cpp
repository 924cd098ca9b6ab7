// xls workbooks: those make_xls_fixture.py writes at build time (BIFF8 in a compound document,
// one in the mini stream, a bare BIFF5 stream) and record streams built here for what a writer
// may lay out: strings cut between records, cached formula results, crafted numbers.
#include "platform/sheet/Sheet.h"
#include "platform/sheet/XlsReader.h"
#include "tests/platform/sheet/SheetFixtures.h"
#include "tests/support/QtPrinters.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using cw::test::ExpectedRow;
using cw::test::xlsFixture;

QStringList cells(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* text : texts)
        out << QString::fromUtf8(text);
    return out;
}

QString u(const char* text) {
    return QString::fromUtf8(text);
}

std::vector<ExpectedRow> read(const QByteArray& bytes, QString* error = nullptr) {
    cw::test::SheetFiles files;
    const QString path = files.put(QStringLiteral("明细.xls"), bytes);
    cw::sheet::Sheet sheet;
    const cw::Status status = cw::sheet::readSheet(path, sheet);
    if (error)
        *error = status.message();
    else
        EXPECT_TRUE(status.isOk()) << status.message().toStdString();
    return cw::test::rowsOf(sheet.rows);
}

TEST(Xls, TheFirstWorksheetIsReadWithTextsNumbersAndDates) {
    cw::test::SheetFiles files;
    // Read by its bytes: the name says CSV.
    const QString path = files.put(QStringLiteral("交易明细.csv"), xlsFixture("sheet-fixture.xls"));
    cw::sheet::Sheet sheet;
    const cw::Status status = cw::sheet::readSheet(path, sheet);
    ASSERT_TRUE(status.isOk()) << status.message().toStdString();
    EXPECT_EQ(sheet.format, QStringLiteral("xls"));
    EXPECT_TRUE(sheet.encoding.isEmpty());
    const std::vector<ExpectedRow> expected{
        {1, cells({"中国建设银行个人活期账户交易明细"})},
        {3, cells({"序号", "摘要", "交易日期", "交易时间", "支出", "收入", "余额", "对方户名"})},
        {4, cells({"1", "消费", "2025-01-02", "2025-01-02 08:30:15", "548.58", "", "1234567.89", "美团"})},
        {5, cells({"2", "退款", "2025-01-03", "23:59:58", "", "-12.5", "0.30000000000000004"})},
        {6, cells({"3", "", "空串之后"})},
        {7, QStringList{QString(5000, QChar(u'长')), QString(9000, QLatin1Char('x'))}},
        {9, cells({"合计", "", "", "", "100"})},
    };
    EXPECT_EQ(cw::test::rowsOf(sheet.rows), expected);
}

TEST(Xls, SmallWorkbooksAndExcel95StreamsAreRead) {
    const struct {
        const char* name;
        std::vector<ExpectedRow> rows;
    } cases[] = {
        {"sheet-fixture-small.xls",
         {{1, cells({"交易日期", "金额"})}, {2, cells({"2025/12/03  14:06:51", "-3.88"})}}},
        {"sheet-fixture-biff5.xls", {{1, cells({"摘要"})}, {2, cells({"工资收入", "1234.56"})}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(xlsFixture(c.name)), c.rows) << c.name;
}

QByteArray le16(quint16 value) {
    QByteArray out(2, '\0');
    qToLittleEndian(value, out.data());
    return out;
}

QByteArray le32(quint32 value) {
    QByteArray out(4, '\0');
    qToLittleEndian(value, out.data());
    return out;
}

QByteArray record(quint16 type, const QByteArray& body) {
    return le16(type) + le16(quint16(body.size())) + body;
}

QByteArray bof(quint16 kind) {
    return record(0x0809, le16(0x0600) + le16(kind) + QByteArray(12, '\0'));
}

QByteArray cell(quint16 row, quint16 column) {
    return le16(row) + le16(column) + le16(0);
}

// A bare BIFF8 stream: the workbook's records (`globals`), one worksheet pointing at the
// worksheet's records (`sheet`).
QByteArray workbook(const QByteArray& globals, const QByteArray& sheet) {
    const QByteArray sheetRecord = QByteArray("\0\0\x02\0AB", 6);
    const qsizetype sheetAt = bof(5).size() + globals.size() + 8 + sheetRecord.size() + 4;
    return bof(5) + globals + record(0x0085, le32(quint32(sheetAt)) + sheetRecord) + record(0x000A, {}) +
           bof(0x10) + sheet + record(0x000A, {});
}

QByteArray utf16(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

TEST(Xls, RecordsAreReadAsWritersLayThemOut) {
    // A shared string whose one-byte characters run on in a CONTINUE record as two-byte ones,
    // and one with formatting runs and phonetic data to step over.
    const QByteArray strings = record(0x00FC, le32(2) + le32(2) + le16(5) + '\0' + "ab") +
                               record(0x003C, '\x01' + utf16(u("长长长"))) +
                               record(0x003C, le16(2) + '\x0C' + le16(1) + le32(3) + "ok" + le32(0) + "xyz");
    // Formulas with a cached number, a cached text (in the STRING record after it) and a
    // boolean; three numbers in one MULRK; an RK integer and an RK in hundredths.
    const QByteArray formulaTail = le16(0) + le32(0) + le16(0);
    const QByteArray sheet =
        record(0x00FD, cell(0, 0) + le32(0)) + record(0x00FD, cell(0, 1) + le32(1)) +
        record(0x0006, cell(1, 0) + QByteArray::fromHex("0000000000405940") + formulaTail) +
        record(0x0006, cell(1, 1) + QByteArray::fromHex("000000000000ffff") + formulaTail) +
        record(0x0207, le16(3) + '\0' + "abc") +
        record(0x0006, cell(1, 2) + QByteArray::fromHex("010001000000ffff") + formulaTail) +
        record(0x00BD, le16(2) + le16(1) + le16(0) + le32((7 << 2) | 2) + le16(0) +
                           le32(static_cast<quint32>(-250 * 4) | 3) + le16(0) + le32(0x40590000) + le16(3)) +
        record(0x027E, cell(3, 0) + le32((123456 << 2) | 3));
    const std::vector<ExpectedRow> expected{
        {1, cells({"ab长长长", "ok"})},
        {2, cells({"101", "abc", "TRUE"})},
        {3, cells({"", "7", "-2.5", "100"})},
        {4, cells({"1234.56"})},
    };
    EXPECT_EQ(read(workbook(strings, sheet)), expected);
}

TEST(Xls, NumbersAreTheirShortestExactDecimalText) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {548.58000000000004, "548.58"},
        {-12.5, "-12.5"},
        {1234567.89, "1234567.89"},
        {0.1 + 0.2, "0.30000000000000004"},
        {100, "100"},
        {1e20, "100000000000000000000"},
        {1e-7, "0.0000001"},
        {-0.0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cw::sheet::numberText(c.value), QLatin1String(c.text)) << c.text;
}

// `bytes` with `with` written over them at `at`.
QByteArray patched(QByteArray bytes, qsizetype at, const QByteArray& with) {
    return bytes.replace(at, with.size(), with);
}

TEST(Xls, DamagedOrUnreadableWorkbooksAreRefusedWithAReason) {
    const QByteArray whole = xlsFixture("sheet-fixture.xls");
    // The small fixture: sector table in sector 0 (at 512), directory in 1 (at 1024), mini
    // table in 2 (at 1536), the mini stream from sector 3 on.
    const QByteArray small = xlsFixture("sheet-fixture-small.xls");
    const QByteArray ole2("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    const QString damaged = u("Excel 工作簿（xls）已损坏或不完整，无法读取。");
    const struct {
        const char* name;
        QByteArray bytes;
        QString error;
    } cases[] = {
        {"cut off", whole.left(whole.size() / 2), damaged},
        {"a compound document signature before garbage", ole2 + QByteArray(600, '\x5A'), damaged},
        {"a signature alone", ole2, damaged},
        {"a bare BIFF record that ends at once", QByteArray("\x09\x08\x10\x00\x00\x06", 6), damaged},
        {"a chain of big sectors that loops", patched(small, 512 + 4 * 4, le32(3)), damaged},
        {"a chain of mini sectors that loops", patched(small, 1536 + 4 * 5, le32(2)), damaged},
        {"a directory past the end of the file", patched(small, 0x30, le32(1000)), damaged},
        {"a sector table that claims more sectors than the file has", patched(small, 0x2C, le32(100000)),
         damaged},
        {"a stream larger than the file", patched(small, 1024 + 128 + 120, le32(4000000)), damaged},
        {"no workbook in the document", patched(small, 1024 + 128, utf16(u("Document"))),
         u("文件是 Office 文档，但其中没有 Excel 工作簿。")},
        {"a shared string index past the table",
         workbook(record(0x00FC, le32(1) + le32(1) + le16(1) + '\0' + "a"),
                  record(0x00FD, cell(0, 0) + le32(1))),
         damaged},
        {"a password", workbook(record(0x002F, QByteArray(6, '\0')), {}),
         u("Excel 工作簿（xls）设有密码保护，请先在表格软件中取消密码再导入。")},
        {"no worksheet", bof(5) + record(0x000A, {}), u("Excel 工作簿（xls）中没有工作表。")},
        {"Excel 4", QByteArray::fromHex("0904060000001000") + record(0x000A, {}),
         u("Excel 工作簿（xls）的格式太旧，请先在表格软件中另存为较新的格式再导入。")},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_TRUE(read(c.bytes, &error).empty()) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

} // namespace
