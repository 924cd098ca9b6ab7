// Grid configuration strings applied to a real grid, and the base form's set-up from table GridStr.
#include "main/app/GridStr.h"
#include "main/app/uBase.h"
#include "main/app/uDm.h"
#include "platform/data/DataSource.h"
#include "platform/datawidgets/DataGrid.h"
#include "platform/datawidgets/DataGridModel.h"
#include "platform/widgets/MessageBox.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempInstall.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using cw::DataGrid;
using cw::DataGridColumn;
using cw::InputMethodState;

// Converts a UTF-8 literal to QString, so the Chinese titles and keys in these tests compare
// correctly with what the grid holds.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

// Collects each column's title in column order. An empty grid gives an empty list, which is how
// the tests show that old columns were removed.
QStringList titles(const DataGrid& grid) {
    QStringList result;
    for (int i = 0; i < grid.columnCount(); ++i)
        result << grid.column(i)->title();
    return result;
}

TEST(ApplyGridStr, TheWorkedExampleOfTheFirstEventPage) {
    DataGrid grid;
    // The grid starts read-only, without row sizing and with multi-level titles. The test can then
    // tell the options the string writes (ro) from those it leaves alone (no rsa or umt).
    grid.setReadOnly(true);
    grid.setRowSizingAllowed(false);
    grid.setMultiLevelTitles(true);
    // The string's shape as these tests use it: an option block in parentheses closed by ")#",
    // with options split by ';'. Then come column items split by ';', each
    // "(field,key=value,...)". The cdv=[...] block holds keys applied to every column before the
    // column's own keys.
    ApplyGridStr(&grid, u("(ro=0;rh=22;fc=1;cdv=[lt=1,at=0])#(WriteDate,tc=事项日期,wh=90,df=yyyy-mm-dd);"
                          "(Caption,tc=事项名称,wh=200);(Memo,tc=事项内容,wh=300,rc=1);"
                          "(NoteDate,tc=提醒日期,wh=90,at=1);"));

    EXPECT_FALSE(grid.isReadOnly());
    EXPECT_EQ(grid.defaultRowHeight(), 22);
    EXPECT_EQ(grid.frozenColumnCount(), 1);
    EXPECT_FALSE(grid.rowSizingAllowed()) << "options not written stay as the window had them";
    EXPECT_TRUE(grid.multiLevelTitles());

    ASSERT_EQ(grid.columnCount(), 4);
    const struct {
        const char* field;
        const char* title;
        int width;
        bool readOnly;
        Qt::Alignment horizontal;
        const char* format;
    } expected[] = {
        {"WriteDate", "事项日期", 90, false, Qt::AlignLeft, "yyyy-mm-dd"},
        {"Caption", "事项名称", 200, false, Qt::AlignLeft, ""},
        {"Memo", "事项内容", 300, true, Qt::AlignLeft, ""},
        {"NoteDate", "提醒日期", 90, false, Qt::AlignHCenter, ""}, // its own at=1 wins over the default
    };
    for (int i = 0; i < 4; ++i) {
        const DataGridColumn* c = grid.column(i);
        EXPECT_EQ(c->fieldName(), u(expected[i].field));
        EXPECT_EQ(c->title(), u(expected[i].title));
        EXPECT_EQ(c->width(), expected[i].width);
        EXPECT_EQ(c->isReadOnly(), expected[i].readOnly);
        // Horizontal alignment is an optional. Here it comes from cdv's at=0, or from the column's
        // own at=1.
        EXPECT_EQ(c->horizontalAlignment(), std::optional<Qt::Alignment>(expected[i].horizontal)) << i;
        // The cdv option lt=1 gives every column vertical centring, since none of them sets lt
        // itself.
        EXPECT_EQ(c->verticalAlignment(), Qt::AlignVCenter);
        EXPECT_EQ(c->displayFormat(), u(expected[i].format));
    }
}

TEST(ApplyGridStr, ColumnsAreRemovedFirstAndOptionsOnlyWhereWritten) {
    const struct {
        const char* text;
        QStringList titles;
        bool readOnly;
    } cases[] = {
        {"   \t ", {}, false},                            // blank: columns gone, nothing else
        {"(ro=1)#", {}, true},                            // options without columns
        {"(a,tc=A);(b,tc=B);;", {u("A"), u("B")}, false}, // one ";" removed, the empty item skipped
        {"(a,tc=A); ;(b,tc=B)", {u("A"), u("B")}, false},
        {"(ro=1;cdv=[tc=默认])#(a);(b,tc=B)", {u("默认"), u("B")}, true},
        {"(a,tc=A)", {u("A")}, false}, // no ")#": all columns, no options
    };
    for (const auto& c : cases) {
        DataGrid grid;
        // Each case starts from a grid holding one column titled "old". An empty expected list
        // therefore proves the old column was removed, even when the string adds none.
        grid.addColumn()->setTitle(u("old"));
        ApplyGridStr(&grid, u(c.text));
        EXPECT_EQ(titles(grid), c.titles) << c.text;
        EXPECT_EQ(grid.isReadOnly(), c.readOnly) << c.text;
    }
}

TEST(ApplyGridStr, BlanksSurviveOnlyInsideQuotesAtBothLevels) {
    DataGrid grid;
    // Quotes keep blanks at two levels. Outer quotes around an item keep its blank when items are
    // split. Doubled quotes inside an item keep it when elements are split. In the first item only
    // the outer level is quoted, so the blank still ends the tc value.
    ApplyGridStr(&grid,
                 u("\"(Zy,tc=现金 收入,wh=80)\";\"(Jf,\"\"tc=现金 收入\"\",wh=70)\";(Df,tc=现金 收入)"));
    ASSERT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(grid.column(0)->title(), u("现金"));
    EXPECT_EQ(grid.column(0)->width(), 80) << "the word after the blank is an element without '=', ignored";
    EXPECT_EQ(grid.column(1)->fieldName(), u("Jf"));
    EXPECT_EQ(grid.column(1)->title(), u("现金 收入"));
    EXPECT_EQ(grid.column(1)->width(), 70);
    // Unquoted, the blank already splits the column items: "(Df,tc=现金" and "收入)", each
    // losing a character at both ends.
    EXPECT_EQ(grid.column(2)->fieldName(), u("Df"));
    EXPECT_EQ(grid.column(2)->title(), u("现"));
    // The piece "收入)" loses "收" and ")" and is left as "入". It is taken as a field name with no
    // keys, which gives the fourth column.
    EXPECT_EQ(grid.column(3)->fieldName(), u("入"));
}

TEST(ApplyGridStr, ColumnKeysAndTheirDefaults) {
    // Builds a fresh grid with a single column Zy for each key set, so every check reads column 0
    // and no earlier key carries over. Returning the unique_ptr keeps the grid alive for the
    // chained call.
    const auto apply = [](const char* keys) {
        auto grid = std::make_unique<DataGrid>();
        ApplyGridStr(grid.get(), u("(Zy,") + u(keys) + u(")"));
        return grid;
    };
    const struct {
        const char* keys;
        Qt::Alignment expected;
    } alignments[] = {
        {"at=1", Qt::AlignHCenter}, {"at=2", Qt::AlignRight},  {"at=0", Qt::AlignLeft},
        {"at=x", Qt::AlignRight},   {"at=", Qt::AlignRight},   {"at=3", Qt::AlignLeft},
        {"at=-1", Qt::AlignLeft},   {"at=01", Qt::AlignRight},
    };
    // The texts 0, 1 and 2 give left, centre and right. The table also pins the rest: x, an empty
    // value and 01 end right, while 3 and -1 end left.
    for (const auto& c : alignments)
        EXPECT_EQ(apply(c.keys)->column(0)->horizontalAlignment(), std::optional<Qt::Alignment>(c.expected))
            << c.keys;
    EXPECT_EQ(apply("")->column(0)->horizontalAlignment(), std::nullopt) << "unset: by the field's kind";

    const struct {
        const char* keys;
        InputMethodState expected;
    } inputs[] = {{"im=0", InputMethodState::Off},
                  {"im=1", InputMethodState::On},
                  {"im=2", InputMethodState::Unchanged},
                  {"im=", InputMethodState::Unchanged},
                  {"im=10", InputMethodState::On}};
    // 0 gives Off and 1 gives On. Both 2 and an empty value leave the input method Unchanged, and
    // 10 still gives On.
    for (const auto& c : inputs)
        EXPECT_EQ(apply(c.keys)->column(0)->inputMethod(), c.expected) << c.keys;

    const struct {
        const char* keys;
        Qt::Alignment expected;
    } layouts[] = {{"lt=0", Qt::AlignTop},
                   {"lt=1", Qt::AlignVCenter},
                   {"lt=2", Qt::AlignBottom},
                   {"lt=x", Qt::AlignVCenter}};
    // Values other than 0 and 2, including a non-number, give centre, the same as lt=1.
    for (const auto& c : layouts)
        EXPECT_EQ(apply(c.keys)->column(0)->verticalAlignment(), c.expected) << c.keys;

    // A width that is not a number gives 10. Key names are matched without regard to case, as
    // WH=80 shows.
    EXPECT_EQ(apply("wh=abc")->column(0)->width(), 10);
    EXPECT_EQ(apply("WH=80")->column(0)->width(), 80);
    EXPECT_EQ(apply("wh=50,wh=80")->column(0)->width(), 50) << "the first value is applied both times";
    EXPECT_TRUE(apply("rc=1")->column(0)->isReadOnly());
    EXPECT_FALSE(apply("rc=no")->column(0)->isReadOnly());
    // Quoting the element keeps the commas of the format together. The keys cr, fcr and zz after
    // it leave the format as it is.
    EXPECT_EQ(apply("\"df=#,##0.00\",cr=1,fcr=2,zz=3")->column(0)->displayFormat(), u("#,##0.00"));
    EXPECT_EQ(apply("df=#,##0.00")->column(0)->displayFormat(), u("#"))
        << "unquoted, the ',' splits the format";
    // Only the first '=' separates key from value, so tc=a=b titles the column "a=b".
    EXPECT_EQ(apply("tc=a=b")->column(0)->title(), u("a=b"));

    // The kl and pl values are split at '/' into the key list and the pick list.
    auto lists = apply("kl=1/2/3,pl=现金/银行");
    EXPECT_EQ(lists->column(0)->keyList(), (QStringList{u("1"), u("2"), u("3")}));
    EXPECT_EQ(lists->column(0)->pickList(), (QStringList{u("现金"), u("银行")}));
}

TEST(ApplyGridStr, GridOptionsWithInvalidValuesTakeTheirDefaults) {
    DataGrid grid;
    // Each option starts at the opposite of what its invalid value yields, so every assertion
    // below shows a value actually written.
    grid.setReadOnly(true);
    grid.setRowSizingAllowed(false);
    grid.setMultiLevelTitles(false);
    grid.setFrozenColumnCount(2);
    // Names are matched without regard to case (RO, Rsa). Invalid values give: ro false, rh 19,
    // rsa true, umt true, fc 0.
    ApplyGridStr(&grid, u("(RO=no;rh=abc;Rsa=no;umt=no;fc=x)#(a)"));
    EXPECT_FALSE(grid.isReadOnly());
    EXPECT_EQ(grid.defaultRowHeight(), 19);
    EXPECT_TRUE(grid.rowSizingAllowed());
    EXPECT_TRUE(grid.multiLevelTitles());
    EXPECT_EQ(grid.frozenColumnCount(), 0);

    // With no leading parenthesis, 'x' is taken as the frame, so "rsa=0" is still read. umt=False
    // turns multi-level titles off. rh=$20 is read as hexadecimal 20, which is 32.
    ApplyGridStr(&grid, u("xrsa=0;umt=False;rh=$20)#(a)"));
    EXPECT_FALSE(grid.rowSizingAllowed()) << "the frame character is the first one, whatever it is";
    EXPECT_FALSE(grid.multiLevelTitles());
    EXPECT_EQ(grid.defaultRowHeight(), 32);
}

TEST(ApplyGridStr, ColumnDefaultsFollowEveryColumnAndLoseToItsOwnKeys) {
    DataGrid grid;
    // The column part "(;(b,wh=5);x" splits into three items: "(", "(b,wh=5)" and "x". The
    // one-character items keep no field name but still receive the cdv defaults.
    ApplyGridStr(&grid, u("(cdv=[wh=33,at=0];cdv=[wh=44])#(;(b,wh=5);x"));
    ASSERT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(grid.column(0)->fieldName(), QString()) << "a one-character item is an empty field name";
    EXPECT_EQ(grid.column(0)->width(), 33) << "two cdv elements: the first one's value";
    EXPECT_EQ(grid.column(1)->width(), 5);
    // Column b's own wh=5 beats cdv's 33, while cdv's at=0 still applies and gives left.
    EXPECT_EQ(grid.column(1)->horizontalAlignment(), std::optional<Qt::Alignment>(Qt::AlignLeft));
    EXPECT_EQ(grid.column(2)->fieldName(), QString());
}

// ---- with data ----

class GridForm final : public QWidget, public TfmBase {
public:
    // TfmBase is handed the widget itself. SetupGrid and LoadGridStr, used below, come from it.
    GridForm() : TfmBase(this) {}
};

// Seeds two rows of type 51 and opens the data module, making it reachable through the global
// fmdm. Then attaches a query on those rows to the grid through source, and clears recorded
// message boxes so each test can check that none appeared.
class GridSetup : public ::testing::Test {
protected:
    void SetUp() override {
        install.exec(QStringLiteral("INSERT INTO jz (iType, WriteDate, Caption, Memo, NoteDate) VALUES "
                                    "(51, '2024-03-05', '体检', '空腹', '2024-03-04'),"
                                    "(51, '2024-03-06', '缴费', NULL, '2024-03-06')"));
        dm = std::make_unique<Tfmdm>();
        // The global fmdm points at this test's module for as long as dm lives.
        fmdm = dm.get();
        form = std::make_unique<GridForm>();
        query = std::make_unique<cw::data::Query>(dm->SysConn);
        query->setSql(u("select ID,Caption,Memo,WriteDate,NoteDate,iType from jz Where iType=51"));
        ASSERT_TRUE(query->open().isOk());
        source.setDataSet(query.get());
        grid.setDataSource(&source);
        cw::MessageBox::clearShown();
    }
    void TearDown() override {
        // Detaches the grid from source first, then releases the form, the query and last the
        // module whose connection the query was built on.
        grid.setDataSource(nullptr);
        form.reset();
        query.reset();
        dm.reset();
    }

    // Declared first, so the installation is constructed before, and destroyed after, every member
    // that uses its database.
    cw::test::TempInstall install;
    std::unique_ptr<Tfmdm> dm;
    std::unique_ptr<GridForm> form;
    std::unique_ptr<cw::data::Query> query;
    cw::data::DataSource source;
    DataGrid grid;
};

TEST_F(GridSetup, SetupGridRebuildsTheColumnsFromThePagesRowAndReattaches) {
    // Page 51's GridStr row in the starter book gives the four titles checked below. SetupGrid
    // leaves the grid on the same data source.
    form->SetupGrid(51, &grid);
    EXPECT_EQ(titles(grid), (QStringList{u("事项日期"), u("事项名称"), u("事项内容"), u("提醒日期")}));
    EXPECT_EQ(grid.dataSource(), &source);
    const QAbstractItemModel* model = grid.model();
    ASSERT_EQ(model->rowCount(), 2);
    // Column 0 is WriteDate, so the first row shows its date text.
    EXPECT_EQ(model->index(0, 0).data().toString(), u("2024-03-05"));
    EXPECT_EQ(model->index(0, 1).data().toString(), u("体检"));
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
}

TEST_F(GridSetup, TheRebuildRunsDetachedFromTheRows) {
    QList<int> rowsAtReset;
    QObject listening;
    QObject::connect(grid.model(), &QAbstractItemModel::modelReset, &listening,
                     [&] { rowsAtReset << grid.model()->rowCount(); });
    // One existing column means its removal also produces a reset, which becomes the first
    // recorded count.
    grid.addColumn()->setFieldName(u("Caption"));
    rowsAtReset.clear();
    ApplyGridStr(&grid, u("(Caption);(Memo);(WriteDate);(NoteDate)"));
    ASSERT_GE(rowsAtReset.size(), 3);
    EXPECT_EQ(rowsAtReset.first(), 2) << "the old columns go first, with the grid still attached";
    EXPECT_EQ(rowsAtReset.last(), 2) << "attached again once at the end";
    for (qsizetype i = 1; i + 1 < rowsAtReset.size(); ++i)
        EXPECT_EQ(rowsAtReset[i], 0) << "no rows while columns are added";
}

TEST_F(GridSetup, APageWithoutARowOrWithAnEmptyStringLeavesTheGridAlone) {
    grid.addColumn()->setFieldName(u("Caption"));
    grid.addColumn()->setFieldName(u("Memo"));
    // Page 99 has no row, so LoadGridStr returns a null string and SetupGrid keeps both columns.
    EXPECT_EQ(form->LoadGridStr(99), QString());
    form->SetupGrid(99, &grid);
    EXPECT_EQ(grid.columnCount(), 2);

    // An empty and a NULL GridStr are both treated like a missing row: the columns stay.
    ASSERT_TRUE(dm->SysConn->execute(u("update GridStr set GridStr='' where ID=52")).isOk());
    form->SetupGrid(52, &grid);
    EXPECT_EQ(grid.columnCount(), 2);
    ASSERT_TRUE(dm->SysConn->execute(u("update GridStr set GridStr=NULL where ID=53")).isOk());
    form->SetupGrid(53, &grid);
    EXPECT_EQ(grid.columnCount(), 2);
}

TEST_F(GridSetup, ADatabaseErrorReachesTheCallerUnshown) {
    // Dropping the table makes SetupGrid's lookup fail with a DataError.
    ASSERT_TRUE(dm->SysConn->execute(u("drop table GridStr")).isOk());
    grid.addColumn()->setFieldName(u("Caption"));
    try {
        form->SetupGrid(51, &grid);
        FAIL() << "no error raised";
    } catch (const cw::data::DataError& e) {
        EXPECT_TRUE(e.message().contains(u("GridStr"), Qt::CaseInsensitive)) << e.message().toStdString();
    }
    // The grid keeps its single column, and no message box was shown. The error goes to the caller
    // only.
    EXPECT_EQ(grid.columnCount(), 1);
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
}

} // namespace

namespace {

// A book without its grid table says so in Chinese; the engine's words follow on a line of
// their own.
TEST_F(GridSetup, AMissingGridTableIsNamedInChinese) {
    ASSERT_TRUE(dm->SysConn->execute(u("drop table GridStr")).isOk());
    try {
        form->SetupGrid(51, &grid);
        ADD_FAILURE() << "a missing table raises";
    } catch (const cw::data::DataError& error) {
        // The text is the Chinese sentence naming the table, then the engine's own message, each
        // followed by a \x1F separator.
        EXPECT_EQ(error.message(), u("数据库缺少数据表“GridStr”。\x1Fno such table: GridStr\x1F"));
    }
}

} // namespace
