// The settings window: its navigation bar from ToolsList, the rows each node lists, and editing
// the three tables in place.
#include "main/shell/uSetUp.h"
#include "main/app/uDm.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/datawidgets/DataGrid.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/NavBar.h"
#include "platform/widgets/NavBarHeader.h"
#include "tests/main/shell/NavBarCaptions.h"
#include "tests/support/Gui.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempInstall.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A navigation tree with hidden rows, a top row whose ID differs from its code, and a code
// shared by two entries.
const char* const kTree =
    "DELETE FROM ToolsList;"
    "INSERT INTO ToolsList (ID, PID, Caption, iType, vi) VALUES"
    " (1, 0, '日常记帐', 1, 1), (2, 0, '隐藏的组', 2, 0), (3, 0, '第三组', 30, 1),"
    " (10, 1, '现金帐户', 11, 1), (11, 1, '隐藏的项', 12, 0), (12, 2, '隐藏组的项', 13, 1),"
    " (13, 30, '三组的项', 31, 1), (14, 30, '同码的项', 11, 1);";

// Each test gets its own temporary install. openSetup builds a Tfmdm, points the global fmdm at it
// and then builds and shows TfmSetup. TearDown destroys the setup window before the data module
// that fmdm points to.
class SetupTest : public ::testing::Test {
protected:
    // Recorded message boxes are cleared so each test sees only its own.
    void SetUp() override { cw::MessageBox::clearShown(); }
    void TearDown() override {
        setup.reset();
        dm.reset();
    }

    // Pass false when the window is expected to close on its own and so may never become active.
    void openSetup(bool waitUntilActive = true) {
        dm = std::make_unique<Tfmdm>();
        // stored() reads through fmdm as well, so it must point at this test's module.
        fmdm = dm.get();
        setup = std::make_unique<TfmSetup>();
        setup->show();
        if (!waitUntilActive)
            return;
        // Typing into grids needs keyboard focus, which only an active window gets.
        QApplication::setActiveWindow(setup.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(setup.get()));
    }

    // The IDs the upper grid lists, in its order.
    QList<qint64> listedIds() const {
        // Reads qry1's ID column for each grid row, so the list follows the grid's order.
        QList<qint64> ids;
        const int column = setup->qry1->fieldIndex(QStringLiteral("ID"));
        for (int row = 0; row < setup->DBGridEh1->model()->rowCount(); ++row)
            ids << setup->qry1->valueAt(row, column).toLongLong();
        return ids;
    }

    // Returns the first field of the first row as text, or "(none)" when the query gives no rows.
    // A failed open is recorded as a test failure, but the function still returns.
    QString stored(const QString& sql) const {
        cw::data::Query check(fmdm->SysConn);
        check.setSql(sql);
        EXPECT_TRUE(check.open().isOk());
        return check.isEmpty() ? QStringLiteral("(none)") : check.field(0)->asString();
    }

    // Types `text` over the cell's content in place.
    static void typeInto(cw::DataGrid* grid, int row, const QString& field, const QString& text) {
        grid->setFocus();
        const int column = grid->query()->fieldIndex(field);
        grid->setCurrentIndex(grid->model()->index(row, column));
        QTest::keyClick(grid, Qt::Key_F2);
        auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(line, nullptr);
        line->selectAll();
        cw::test::commitText(line, text);
        QTest::keyClick(line, Qt::Key_Return);
    }

    cw::test::TempInstall install;
    std::unique_ptr<Tfmdm> dm;
    std::unique_ptr<TfmSetup> setup;
};

// Hidden group 2 drops out together with its visible item 12, and hidden item 11 is left out too.
// Group 30 lists the rows whose PID is 30. Headers and items carry their codes as tags, so 同码的项
// has tag 11 like 现金帐户.
TEST_F(SetupTest, TheBarShowsTheVisibleRowsOfToolsList) {
    install.exec(QString::fromUtf8(kTree));
    openSetup();
    EXPECT_EQ(setup->windowTitle(), QStringLiteral("参数设置"));
    ASSERT_EQ(headerCaptions(*setup->mpr),
              (QStringList{QStringLiteral("日常记帐"), QStringLiteral("第三组")}));
    const QList<cw::NavBarGroup*> headers = setup->mpr->headers();
    EXPECT_EQ(headers[0]->tag(), 1);
    EXPECT_EQ(headers[1]->tag(), 30);
    EXPECT_EQ(itemCaptions(headers[0]), QStringList{QStringLiteral("现金帐户")});
    EXPECT_EQ(itemCaptions(headers[1]),
              (QStringList{QStringLiteral("三组的项"), QStringLiteral("同码的项")}));
    EXPECT_EQ(headers[1]->items()[1]->tag(), 11);
    // The upper grid lists nothing until a node is chosen; the other two are filled.
    EXPECT_FALSE(setup->qry1->isOpen());
    EXPECT_EQ(setup->DBGrd1->model()->rowCount(),
              stored(QStringLiteral("select count(*) from GridStr")).toInt());
    EXPECT_EQ(setup->DBGridEh2->model()->rowCount(),
              stored(QStringLiteral("select count(*) from yh")).toInt());
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
}

// After hide and show, the bar picks up the new top row without listing any group or item twice.
TEST_F(SetupTest, ShownAgainTheBarIsBuiltOnceFromToolsListAsItIsThen) {
    install.exec(QString::fromUtf8(kTree));
    openSetup();
    setup->hide();
    install.exec(
        QStringLiteral("INSERT INTO ToolsList (ID, PID, Caption, iType, vi) VALUES (4, 0, '新组', 40, 1)"));
    setup->show();
    EXPECT_EQ(headerCaptions(*setup->mpr),
              (QStringList{QStringLiteral("日常记帐"), QStringLiteral("第三组"), QStringLiteral("新组")}));
    EXPECT_EQ(itemCaptions(setup->mpr->headers()[0]), QStringList{QStringLiteral("现金帐户")});
}

// For code 1 the list holds top row 1 and rows 10 and 11, whose PID is 1, hidden ones included.
// For 第三组 (ID 3, code 30) it holds 13 and 14.
TEST_F(SetupTest, AHeaderListsItsTopRowAndTheRowsUnderItsCode) {
    install.exec(QString::fromUtf8(kTree));
    openSetup();
    const QList<cw::NavBarGroup*> headers = setup->mpr->headers();
    QTest::mouseClick(headers[0]->header(), Qt::LeftButton);
    EXPECT_EQ(listedIds(), (QList<qint64>{1, 10, 11})); // the hidden row too: this is its editor
    // A top row whose ID is not its code: only the rows under the code.
    QTest::mouseClick(headers[1]->header(), Qt::LeftButton);
    EXPECT_EQ(listedIds(), (QList<qint64>{13, 14}));
}

// 同码的项 has code 11, so both rows of code 11 are listed: 10 (PID 1) before 14 (PID 30).
TEST_F(SetupTest, AnEntryListsEveryRowWithItsCode) {
    install.exec(QString::fromUtf8(kTree));
    openSetup();
    cw::NavBarGroup* third = setup->mpr->headers()[1];
    QTest::mouseClick(third->header(), Qt::LeftButton);
    QTest::mouseClick(third->items()[1], Qt::LeftButton);
    EXPECT_EQ(listedIds(), (QList<qint64>{10, 14})); // by PID, then ID
    // Called with the window itself as sender, which is no bar node, so the list is left as it
    // was.
    setup->ShowToolsListRows(setup.get());           // any other sender: nothing changes
    EXPECT_EQ(listedIds(), (QList<qint64>{10, 14}));
}

// An empty ToolsList gives no headers but is no error; the other two grids still fill.
TEST_F(SetupTest, AnEmptyToolsListLeavesTheBarEmptyAndFillsTheOtherGrids) {
    install.exec(QStringLiteral("DELETE FROM ToolsList"));
    openSetup();
    EXPECT_TRUE(setup->mpr->headers().isEmpty());
    EXPECT_GT(setup->DBGrd1->model()->rowCount(), 0);
    EXPECT_GT(setup->DBGridEh2->model()->rowCount(), 0);
}

// openSetup(false) is used because the window closes after showing the single SQL error box.
TEST_F(SetupTest, WithoutToolsListTheWindowClosesAfterTheError) {
    install.exec(QStringLiteral("DROP TABLE ToolsList"));
    openSetup(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !setup->isVisible(); }));
    ASSERT_EQ(cw::MessageBox::shown().size(), 1);
    EXPECT_EQ(cw::MessageBox::shown().first().caption, QStringLiteral("SQL执行错误！"));
}

// A changed row is written when the person leaves it: for another row, another grid, another
// node of the bar, or by closing the window.
TEST_F(SetupTest, EditsInEachGridAreWrittenToTheDatabase) {
    install.exec(QString::fromUtf8(kTree));
    openSetup();
    QTest::mouseClick(setup->mpr->headers()[0]->header(), Qt::LeftButton);
    typeInto(setup->DBGridEh1, 1, QStringLiteral("Caption"), QStringLiteral("现金"));
    // Choosing another node leaves the edited row, which writes it.
    QTest::mouseClick(setup->mpr->headers()[1]->header(), Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("select Caption from ToolsList where ID=10")), QStringLiteral("现金"));

    typeInto(setup->DBGrd1, 0, QStringLiteral("GridStr"), QStringLiteral("日期,WriteDate,80"));
    setup->DBGridEh2->setFocus(); // leaving the grid
    EXPECT_EQ(stored(QStringLiteral("select GridStr from GridStr order by ID limit 1")),
              QStringLiteral("日期,WriteDate,80"));

    typeInto(setup->DBGridEh2, 0, QStringLiteral("yh"), QStringLiteral("改过的银行"));
    // Closing the window writes the row still being edited.
    setup->close();
    EXPECT_EQ(stored(QStringLiteral("select yh from yh order by ID limit 1")), QStringLiteral("改过的银行"));
}

// Down on the last row appends a new row, which is written once another row is chosen. Ctrl+Delete
// removes the current row after a Yes to the question.
TEST_F(SetupTest, RowsAreInsertedAndDeletedInPlace) {
    openSetup();
    const int banks = stored(QStringLiteral("select count(*) from yh")).toInt();
    cw::DataGrid* grid = setup->DBGridEh2;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(banks - 1, 1));
    QTest::keyClick(grid, Qt::Key_Down); // a new row at the end
    typeInto(grid, banks, QStringLiteral("yh"), QStringLiteral("新银行"));
    // Moving to row 0 leaves the new row, so it is written.
    grid->setCurrentIndex(grid->model()->index(0, 1));
    EXPECT_EQ(stored(QStringLiteral("select count(*) from yh where yh='新银行'")), QStringLiteral("1"));

    // The answer is set before the key, because the question is asked during the key press.
    cw::MessageBox::setNextAnswer(cw::MessageAnswer::Yes);
    const QString first = stored(QStringLiteral("select yh from yh order by ID limit 1"));
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(stored(QStringLiteral("select count(*) from yh where yh='%1'").arg(first)),
              QStringLiteral("0"));
    // One row was added and one deleted, so the count is back to where it started.
    EXPECT_EQ(stored(QStringLiteral("select count(*) from yh")).toInt(), banks);
    ASSERT_EQ(cw::MessageBox::shown().size(), 1);
    EXPECT_EQ(cw::MessageBox::shown().first().text, QStringLiteral("是否要删除该记录？"));
}

} // namespace
