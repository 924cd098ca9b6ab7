// A grid's rows as CSV: which columns, under which titles, and which text each cell gets.
#include "platform/datawidgets/GridCsv.h"
#include "tests/platform/datawidgets/GridFixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using cw::test::u;

// The grid gets six configured columns over the fixture's three rows, and the tests read them as
// CSV titles and cells.
class GridCsvTest : public cw::test::GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        // Zero df amounts display as empty, so in the CSV a zero df cell is empty while a zero jf
        // cell reads 0, as in rows two and three.
        query.fieldByName(u("df")).setDisplayHandler(
            [](const cw::data::Field& f) { return f.asMoney().isZero() ? QString() : f.asString(); });
        // The grid is detached while columns are added and attached again afterwards, the same
        // order GridFixture::useColumns keeps.
        grid->setDataSource(nullptr);
        const struct {
            const char* field;
            const char* title;
            const char* format;
        } columns[] = {{"ID", "", ""},
                       {"WriteDate", "日期", "yyyy年mm月dd日"},
                       {"jf", "金额|收入", "#,##0.00"},
                       {"df", "金额|支出", "#,##0.00"},
                       {"yh", "银行", ""},
                       {"nosuch", "空列", ""}};
        // The ID column has no title and nosuch matches no query field; that column's cells come
        // out empty.
        for (const auto& c : columns) {
            cw::DataGridColumn* column = grid->addColumn();
            column->setFieldName(u(c.field));
            column->setTitle(u(c.title));
            column->setDisplayFormat(u(c.format));
        }
        // The bank column shows key A as 甲 and B as 乙; row three holds Z, which has no key, so its
        // raw value is written.
        grid->column(4)->setKeyList({u("A"), u("B")});
        grid->column(4)->setPickList({u("甲"), u("乙")});
        grid->setDataSource(&source);
        // ID is hidden, so titles leave it out and the cell loop below starts at column 1.
        grid->setColumnHidden(0, true);
    }
};

// A title split by a bar becomes two words joined by a space; dates are written year-month-day and
// amounts without the columns' display formats.
TEST_F(GridCsvTest, ShownColumnsUnderTheirTitlesWithMoneyAndDatesPlain) {
    EXPECT_EQ(cw::GridCsv::titles(*grid),
              (QStringList{u("日期"), u("金额 收入"), u("金额 支出"), u("银行"), u("空列")}));
    const QStringList expected[] = {
        {u("2024-01-02"), u("1234.5"), u(""), u("甲"), u("")},
        {u("2024-01-03"), u("0"), u("88.125"), u("乙"), u("")},
        {u("2024-01-04"), u("0"), u(""), u("Z"), u("")},
    };
    for (int row = 0; row < 3; ++row) {
        QStringList cells;
        for (int column = 1; column < 6; ++column)
            cells << cw::GridCsv::cellText(*grid, row, column);
        EXPECT_EQ(cells, expected[row]) << "row " << row;
    }
    // Cell (0, 2) is jf of the first row, still shown as 1,234.50 by the grid.
    EXPECT_EQ(cell(0, 2), u("1,234.50")) << "the grid itself keeps its format";
}

TEST_F(GridCsvTest, AStoppedExportLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u("rows.csv"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QList<std::pair<int, int>> told;
    bool stopped = false;
    // The callback is told (3, 3) once, after all three rows, and returning false stops the
    // export: the status fails, stopped is set and the old file keeps its three bytes.
    const cw::Status s = cw::GridCsv::write(
        *grid, path,
        [&told](int written, int total) {
            told.append({written, total});
            return false;
        },
        &stopped);
    EXPECT_FALSE(s.isOk());
    EXPECT_TRUE(stopped);
    EXPECT_EQ(told, (QList<std::pair<int, int>>{{3, 3}}));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    old.close();

    // An empty callback lets the export run through, and stopped is cleared again.
    ASSERT_TRUE(cw::GridCsv::write(*grid, path, {}, &stopped).isOk());
    EXPECT_FALSE(stopped);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The file starts with a UTF-8 byte order mark and ends every line with CR LF.
    EXPECT_EQ(old.readAll(), QByteArray("\xEF\xBB\xBF") + u("日期,金额 收入,金额 支出,银行,空列\r\n"
                                                            "2024-01-02,1234.5,,甲,\r\n"
                                                            "2024-01-03,0,88.125,乙,\r\n"
                                                            "2024-01-04,0,,Z,\r\n")
                                                              .toUtf8());
}

} // namespace
