// Comma-separated text into rows: RFC 4180 and what real statements do beyond it.
#include "platform/sheet/Sheet.h"
#include "tests/platform/sheet/SheetFixtures.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using cw::sheet::parseCsv;
using cw::test::ExpectedRow;
using cw::test::rowsOf;

// Source literals are UTF-8, so each expected text is built from them with fromUtf8; the Chinese
// and full-width characters depend on it.
QString u8(const char* text) {
    return QString::fromUtf8(text);
}

QStringList cells(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* text : texts)
        out << u8(text);
    return out;
}

TEST(Csv, RowsCellsAndLinesAsTheTextHoldsThem) {
    const struct {
        const char* name;
        const char* text;
        std::vector<ExpectedRow> rows;
    } cases[] = {
        {"CR LF, and a last line without its end",
         "a,b\r\nc,d\r\ne",
         {{1, cells({"a", "b"})}, {2, cells({"c", "d"})}, {3, cells({"e"})}}},
        {"LF and lone CR line ends",
         "a\nb\rc\r\n",
         {{1, cells({"a"})}, {2, cells({"b"})}, {3, cells({"c"})}}},
        {"quoted commas and doubled quotes",
         "\"1,234.56\",\"他说\"\"好\"\"\",\"\"\"\"\n",
         {{1, cells({"1,234.56", "他说\"好\"", "\""})}}},
        {"line breaks inside quotes; the next row has its own line",
         "\"一\r\n二\n三\",x\r\ny\n",
         {{1, cells({"一\r\n二\n三", "x"})}, {4, cells({"y"})}}},
        {"cells padded with blanks and ending in a TAB, quoted or not, and a trailing comma",
         "2023-05-02     \t,\"消费                \t\",\"1,234.56            \t\",\n",
         {{1, cells({"2023-05-02", "消费", "1,234.56", ""})}}},
        {"blanks before an opening quote, text after a closing one",
         "  \"a\"  ,\"b\"c, \"\" \n",
         {{1, cells({"a", "bc", ""})}}},
        {"full-width blanks trimmed, inner blanks kept",
         "\xE3\x80\x80金额\xE3\x80\x80,美团 外卖\n",
         {{1, cells({"金额", "美团 外卖"})}}},
        {"a quote inside an unquoted cell is text", "5\"寸,a\"b\"\n", {{1, cells({"5\"寸", "a\"b\""})}}},
        {"rows of different lengths, empty cells kept",
         "a,,c\nd\n,e\n",
         {{1, cells({"a", "", "c"})}, {2, cells({"d"})}, {3, cells({"", "e"})}}},
        {"blank lines left out, the lines after them counted",
         "支付宝交易记录明细查询\n\n,,, \n   \t\n交易号,金额（元）,\n2019001,12.50,\n共1笔记录\n",
         {{1, cells({"支付宝交易记录明细查询"})},
          {5, cells({"交易号", "金额（元）", ""})},
          {6, cells({"2019001", "12.50", ""})},
          {7, cells({"共1笔记录"})}}},
        {"a column repeating its value from row to row, padded, quoted, then changing",
         "花呗,交易成功\n  花呗\t,\"交易成功\"\n花呗x,交易关闭\n花呗,\n",
         {{1, cells({"花呗", "交易成功"})},
          {2, cells({"花呗", "交易成功"})},
          {3, cells({"花呗x", "交易关闭"})},
          {4, cells({"花呗", ""})}}},
        {"nothing at all", "", {}},
    };
    for (const auto& c : cases) {
        std::vector<cw::sheet::SheetRow> rows;
        const cw::Status status = parseCsv(u8(c.text), rows);
        EXPECT_TRUE(status.isOk()) << c.name << ": " << status.message().toStdString();
        // rowsOf turns the rows into (line, cells) pairs so the whole table is compared at once
        // and printed by PrintTo on a mismatch.
        EXPECT_EQ(rowsOf(rows), c.rows) << c.name;
    }
}

TEST(Csv, AQuoteNeverClosedNamesTheLineItOpensOn) {
    const struct {
        const char* text;
        int line;
    } cases[] = {
        {"a\nb,\"c\nd\ne\n", 2},
        {"\"x\"\"\n", 1},
        {"a\r\n\r\n\"x\r\n\"\"\ny", 3},
    };
    for (const auto& c : cases) {
        // The output starts with a stale row so the check below shows that a failed parse clears
        // it.
        std::vector<cw::sheet::SheetRow> rows{{9, {QStringLiteral("old")}}};
        const cw::Status status = parseCsv(u8(c.text), rows);
        EXPECT_EQ(status.message(), QStringLiteral("第 %1 行的引号没有结束。").arg(c.line)) << c.text;
        EXPECT_TRUE(rows.empty()) << c.text;
    }
}

TEST(Csv, ProgressCountsCharactersAndCancelsWhenRefused) {
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("2025-01-02 10:00:00,美团,\"1,%1.00\"\r\n").arg(i);

    std::vector<qint64> seen;
    std::vector<cw::sheet::SheetRow> rows;
    // The total passed on every call is the text's length in UTF-16 units, and the last done value
    // equals it.
    ASSERT_TRUE(parseCsv(text, rows, [&](qint64 done, qint64 total) {
                    EXPECT_EQ(total, text.size());
                    seen.push_back(done);
                    return true;
                }).isOk());
    EXPECT_EQ(rows.size(), 20000u);
    EXPECT_EQ(rows.back().line, 20000);
    EXPECT_EQ(rows.back().cells, cells({"2025-01-02 10:00:00", "美团", "1,19999.00"}));
    ASSERT_GE(seen.size(), 10u) << "reported now and then, not only at the end";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), text.size());

    int calls = 0;
    // The callback agrees on calls 1 and 2 and refuses on call 3. A count of exactly 3 shows no
    // call follows the refusal, and the 20000 rows left from the first parse are gone.
    const cw::Status cancelled = parseCsv(text, rows, [&](qint64, qint64) { return ++calls < 3; });
    EXPECT_TRUE(cw::sheet::isCancelled(cancelled)) << cancelled.message().toStdString();
    EXPECT_EQ(calls, 3) << "the read stops at the first refusal";
    EXPECT_TRUE(rows.empty());
    // An error carrying the unclosed-quote message is not a cancel, and neither is success.
    EXPECT_FALSE(cw::sheet::isCancelled(cw::Status::error(QStringLiteral("第 1 行的引号没有结束。"))));
    EXPECT_FALSE(cw::sheet::isCancelled(cw::Status::ok()));
}

} // namespace
