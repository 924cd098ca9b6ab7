// xls (BIFF8) workbooks through libfreexl, on the workbook that make_xls_fixture.py writes at
// build time.
#include "platform/sheet/Sheet.h"
#include "platform/sheet/XlsReader.h"
#include "tests/platform/sheet/SheetFixtures.h"
#include "tests/support/Files.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using cw::test::ExpectedRow;

QStringList cells(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* text : texts)
        out << QString::fromUtf8(text);
    return out;
}

QByteArray fixture() {
    const QByteArray bytes = cw::test::contentOf(QStringLiteral(CW_XLS_FIXTURE));
    EXPECT_FALSE(bytes.isEmpty()) << "the build writes " << CW_XLS_FIXTURE;
    return bytes;
}

TEST(Xls, TheFirstWorksheetIsReadWithTextsNumbersAndDates) {
    cw::test::SheetFiles files;
    // Read by its bytes: the name says CSV.
    const QString path = files.put(QStringLiteral("交易明细.csv"), fixture());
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
        {7, cells({"合计", "", "", "", "100"})},
    };
    EXPECT_EQ(cw::test::rowsOf(sheet.rows), expected);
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

TEST(Xls, DamagedWorkbooksAreRefusedWithAReason) {
    const QByteArray whole = fixture();
    const QByteArray ole2("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut off", whole.left(whole.size() / 2)},
        {"a compound document signature before garbage", ole2 + QByteArray(600, '\x5A')},
        {"a signature alone", ole2},
        {"a bare BIFF record that ends at once", QByteArray("\x09\x08\x10\x00\x00\x06", 6)},
    };
    cw::test::SheetFiles files;
    for (const auto& c : cases) {
        const QString path = files.put(QStringLiteral("bad.xls"), c.bytes);
        cw::sheet::Sheet sheet;
        EXPECT_EQ(cw::sheet::readSheet(path, sheet).message(),
                  QStringLiteral("无法读取文件“%1”：Excel 工作簿（xls）已损坏或不完整，无法读取。").arg(path))
            << c.name;
        EXPECT_TRUE(sheet.rows.empty()) << c.name;
    }
}

} // namespace
