// Where the main window opens: a default size that shows every journal's columns, and the size,
// position and maximised state of the last run, kept in the book's Setting table.
#include "main/shell/WindowPlacement.h"
#include "main/journal/uJz.h"
#include "platform/data/DatabaseFile.h"
#include "platform/datawidgets/DataGrid.h"
#include "tests/main/shell/MainWindowFixture.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Helpers that close a window as a person would, read the database file's change counter and read
// one row of the Setting table.
class WindowPlacementTest : public MainWindowFixture {
protected:
    void closeWindow() {
        // Closing asks whether to exit; Yes lets the close go through.
        cw::MessageBox::setNextAnswer(cw::MessageAnswer::Yes);
        ASSERT_TRUE(window->close());
        // Dropping the window lets the next makeWindow build a new one that reads the saved
        // placement again.
        window.reset();
    }
    // The counter is read from the file at install.databasePath(); an unchanged value means the
    // close wrote nothing.
    quint32 changeCounter() const {
        quint32 counter = 0;
        EXPECT_TRUE(cw::data::DatabaseFile::readChangeCounter(install.databasePath(), &counter));
        return counter;
    }
    QString setting(const QString& name) const {
        cw::data::Query query(fmdm->SysConn);
        query.setSql(QStringLiteral("select Value from Setting where Name=?"));
        query.setParams({name});
        EXPECT_TRUE(query.open());
        return query.isEmpty() ? QStringLiteral("<none>") : query.field(0)->asString();
    }
};

// The journals whose columns do not all fit beside the bars of a window of `size`.
QList<int> journalsCut(TfmMain_TY& w, const QSize& size) {
    // Opens journals 11 to 15 in a window of the given size and keeps the codes whose summed
    // column widths exceed the grid's viewport.
    w.resize(size);
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    QList<int> cut;
    for (int code = 11; code <= 15; ++code) {
        w.RunCommand(code, QStringLiteral("帐户"));
        // Lets the new page lay out before its widths are read.
        QCoreApplication::processEvents();
        auto* page = qobject_cast<Tfmjz*>(w.CurrentPage.data());
        EXPECT_NE(page, nullptr);
        if (!page)
            continue;
        const cw::DataGrid* grid = page->DbGrd;
        int columns = 0;
        for (int i = 0; i < grid->model()->columnCount(); ++i)
            columns += grid->columnWidth(i);
        if (columns > grid->viewport()->width())
            cut << code;
    }
    return cut;
}

TEST_F(WindowPlacementTest, TheDefaultSizeShowsEveryColumnOfEveryJournalWhereTheOldOneCutSome) {
    // One entry per journal, with a summary and a memo, so each journal has data in its columns.
    for (int code = 11; code <= 15; ++code)
        install.exec(QStringLiteral("INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother, zy, Memo) "
                                    "VALUES (%1, '2026-05-01', 1, 0, 0, 0, '摘要', '备注')")
                         .arg(code));
    TfmMain_TY& w = makeWindow();
    const QSize roomy =
        WindowPlacement::DefaultSize(WindowPlacement::JournalColumnsWidth(), QRect(0, 0, 1920, 1080));
    EXPECT_EQ(journalsCut(w, roomy), QList<int>());
    // At 923×603 every journal cuts some columns.
    EXPECT_EQ(journalsCut(w, QSize(923, 603)), (QList<int>{11, 12, 13, 14, 15}));
}

TEST_F(WindowPlacementTest, TheDefaultSizeKeepsToTheScreenAndTheMinimum) {
    makeWindow();
    const int columns = WindowPlacement::JournalColumnsWidth();
    EXPECT_EQ(columns, 1000) << "银行存款, the widest journal of the starter book";
    struct Case {
        QRect available;
        QSize expected;
    };
    // On 1920×1080 the width is the journal columns, the analysis bar and 204 more, with height
    // 680; on 1024×600 the size is clamped to the screen; on 640×480 the minimum wins.
    const Case cases[] = {
        {QRect(0, 0, 1920, 1080), QSize(columns + Tfmjz::AnalysisBarWidth() + 204, 680)},
        {QRect(0, 0, 1024, 600), QSize(1024, 600)},
        {QRect(0, 0, 640, 480), WindowPlacement::kMinimumSize},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPlacement::DefaultSize(columns, c.available), c.expected) << c.available.width();
    EXPECT_EQ(window->minimumSize(), WindowPlacement::kMinimumSize);
}

TEST_F(WindowPlacementTest, SizePositionAndMaximisedStateComeBackAtTheNextRun) {
    showWindow().setGeometry(QRect(60, 70, 1000, 650));
    closeWindow();
    // The geometry is stored as "x,y,width,height".
    EXPECT_EQ(setting(QStringLiteral("MainWindowGeometry")), QStringLiteral("60,70,1000,650"));
    EXPECT_EQ(setting(QStringLiteral("MainWindowMaximized")), QStringLiteral("0"));
    EXPECT_EQ(makeWindow().geometry(), QRect(60, 70, 1000, 650));
    EXPECT_FALSE(window->windowState() & Qt::WindowMaximized);

    // A close that changes nothing writes nothing: the book stays as it was.
    showWindow();
    const quint32 before = changeCounter();
    closeWindow();
    // The second close follows an unchanged run, so the file's counter stays the same.
    EXPECT_EQ(changeCounter(), before);

    // Maximised after construction, so the close records a maximised state of 1.
    makeWindow().showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    closeWindow();
    // Maximised once shown, not before: on X11 the web panes have the window's surface made anew
    // as it first shows, which forgets a state given earlier (the window opened normal).
    TfmMain_TY& again = makeWindow();
    EXPECT_FALSE(again.windowState() & Qt::WindowMaximized);
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_TRUE(QTest::qWaitFor([&] { return again.isMaximized(); }));
    // The normal geometry keeps the 60,70,1000,650 saved by the first run.
    EXPECT_EQ(again.normalGeometry(), QRect(60, 70, 1000, 650)) << "the size to go back to";
    closeWindow();
    EXPECT_EQ(setting(QStringLiteral("MainWindowMaximized")), QStringLiteral("1"));
}

TEST_F(WindowPlacementTest, APlaceOffEveryScreenOrUnreadableGivesTheDefault) {
    // An off-screen place, a small size, a non-numeric field and an empty value each give the
    // default size, centred on the screen.
    for (const char* remembered : {"5000,5000,1000,650", "60,70,300,200", "60,70,wide,650", ""}) {
        SCOPED_TRACE(remembered);
        // The old row is deleted first, so exactly one MainWindowGeometry row exists for each
        // case.
        install.exec(QStringLiteral("DELETE FROM Setting WHERE Name='MainWindowGeometry'; "
                                    "INSERT INTO Setting (Name, Value) VALUES ('MainWindowGeometry', '%1')")
                         .arg(QLatin1String(remembered)));
        TfmMain_TY& w = makeWindow();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_EQ(w.size(), WindowPlacement::DefaultSize(WindowPlacement::JournalColumnsWidth(), screen));
        EXPECT_TRUE(screen.contains(w.geometry().center()));
        // The window is dropped so that the next case builds one that reads the new row.
        window.reset();
    }
}

} // namespace
