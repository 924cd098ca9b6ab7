// The barrier between a handler that raises and the toolkit: a handler asking a result set for a
// field it lacks shows one box and ends; the program goes on.
#include "platform/widgets/ErrorBarrier.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/widgets/MessageBox.h"
#include "tests/support/TempInstall.h"

#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The text a box must show when a handler asks the open result set for a "Balance" field; every
// test compares the shown boxes against it.
const QString kMissing = QStringLiteral("数据集中没有字段“Balance”");

class ErrorBarrierTest : public ::testing::Test {
protected:
    void SetUp() override {
        cw::MessageBox::clearShown();
        // The caption check below expects a box to carry the application's display name, so it is
        // set to a known value here.
        QApplication::setApplicationDisplayName(QStringLiteral("Cashwren"));
        connection.setDatabasePath(install.databasePath());
        ASSERT_TRUE(connection.open().isOk());
        // The statement selects every column of yh, so a lookup of "yh" succeeds and "Balance"
        // does not.
        query.setSql(QStringLiteral("select * from yh order by ID"));
        ASSERT_TRUE(query.open().isOk());
    }
    void TearDown() override { cw::MessageBox::clearShown(); }

    // What a handler of a page does: reads a column the statement did not ask for.
    QString readMissingField() const { return query.fieldByName(QStringLiteral("Balance")).asString(); }

    // Collects the texts of the boxes shown so far, in order, so a test can check both how many
    // boxes appeared and what each one said.
    static QStringList texts() {
        QStringList out;
        for (const cw::MessageRequest& r : cw::MessageBox::shown())
            out << r.text;
        return out;
    }

    cw::test::TempInstall install;
    cw::data::Connection connection;
    // Declared after `install` and `connection` so that both exist when the query is built, and
    // destroyed first because members are destroyed in reverse order.
    cw::data::Query query{&connection};
};

TEST_F(ErrorBarrierTest, AButtonHandlerShowsOneBoxAndTheProgramGoesOn) {
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("计算"), &window);
    int reachedEnd = 0;
    int otherHandler = 0;
    // The window is passed to guarded as the box's owner, which the owner check below relies on;
    // it is also the connection's context object.
    QObject::connect(button, &QPushButton::clicked, &window, cw::guarded(&window, [&] {
                         (void)readMissingField();
                         ++reachedEnd;
                     }));
    // Connected after the guarded handler, so its count shows whether the signal still reaches
    // later handlers once the first one has raised.
    QObject::connect(button, &QPushButton::clicked, &window, [&] { ++otherHandler; });
    window.show();

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(texts(), QStringList{kMissing});
    const cw::MessageRequest& box = cw::MessageBox::shown().first();
    EXPECT_EQ(box.caption, QStringLiteral("Cashwren"));
    EXPECT_EQ(box.owner, &window);
    EXPECT_EQ(reachedEnd, 0) << "the handler stops at the error";
    EXPECT_EQ(otherHandler, 1) << "the signal's other handlers still run";

    // A second click must give a second box and a second run of the other handler; a stuck or
    // blocked window would leave the counts at one.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(texts(), (QStringList{kMissing, kMissing})) << "the window still answers";
    EXPECT_EQ(otherHandler, 2);
}

TEST_F(ErrorBarrierTest, HandlersWithArgumentsAndTimersAreGuardedToo) {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    QString seen;
    // The guarded wrapper has to pass the signal's argument through: `seen` is set before the
    // raise, so an empty value would mean the argument was lost.
    QObject::connect(edit, &QLineEdit::textChanged, &window, cw::guarded(&window, [&](const QString& text) {
                         seen = text;
                         (void)readMissingField();
                     }));
    edit->setText(QStringLiteral("午餐"));
    EXPECT_EQ(seen, QStringLiteral("午餐"));
    EXPECT_EQ(texts(), QStringList{kMissing});

    // Cleared so that only the box raised from the timer is counted.
    cw::MessageBox::clearShown();
    // A zero-delay single shot runs on the next pass of the event loop, and qWait spins that loop
    // long enough for it to fire.
    QTimer::singleShot(0, &window, cw::guarded(&window, [&] { (void)readMissingField(); }));
    QTest::qWait(50);
    EXPECT_EQ(texts(), QStringList{kMissing});
}

TEST_F(ErrorBarrierTest, RunGuardedTellsWhetherTheWorkRaised) {
    // With no owner the box is still shown; the false result means the work raised.
    EXPECT_FALSE(cw::runGuarded(nullptr, [&] { (void)readMissingField(); }));
    EXPECT_EQ(texts(), QStringList{kMissing});
    QString name;
    // Here the field exists, so the work ends normally, true comes back, and no second box is
    // added.
    EXPECT_TRUE(cw::runGuarded(nullptr, [&] { name = query.fieldByName(QStringLiteral("yh")).asString(); }));
    EXPECT_FALSE(name.isEmpty());
    EXPECT_EQ(texts().size(), 1);
}

// A window's own event handler that raises: the application object stops it at that event.
class RaisingEdit final : public QLineEdit {
public:
    explicit RaisingEdit(std::function<QString()> read) : m_read(std::move(read)) {}
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // This counts every key press, including the one that raises, so three presses give a
        // count of 3.
        ++keys;
        if (event->key() == Qt::Key_F5)
            (void)m_read();
        QLineEdit::keyPressEvent(event);
    }

private:
    std::function<QString()> m_read;
};

TEST_F(ErrorBarrierTest, AnEventHandlerThatRaisesIsStoppedAtItsEvent) {
    RaisingEdit edit([this] { return readMissingField(); });
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    QTest::keyClick(&edit, Qt::Key_F5);
    EXPECT_EQ(texts(), QStringList{kMissing});
    QTest::keyClicks(&edit, QStringLiteral("ok"));
    EXPECT_EQ(edit.text(), QStringLiteral("ok")) << "later events are handled as usual";
    // One F5 and the two letters of "ok".
    EXPECT_EQ(edit.keys, 3);
}

} // namespace

namespace {

// The programs' own texts are Chinese; so are those the toolkit adds, such as a text box's menu.
TEST(ApplicationTest, TheToolkitsOwnTextsAreChinese) {
    QLineEdit edit;
    // The caller owns the menu that createStandardContextMenu returns, so the unique pointer
    // deletes it.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(QStringLiteral("复制")))
        << texts.join(QLatin1Char('|')).toStdString();
}

// The file dialog writes its files' dates in the system's format; they are Chinese too, as are the
// dates and numbers of the program's own widgets.
TEST(ApplicationTest, DatesAndNumbersAreChineseInTheToolkitsDialogs) {
    const QDateTime time(QDate(2026, 12, 14), QTime(9, 30));
    // This checks three sources: the system locale, the default locale, and the locale a new
    // widget takes; each must be Chinese.
    for (const QLocale& locale : {QLocale::system(), QLocale(), QWidget().locale()}) {
        EXPECT_EQ(locale.language(), QLocale::Chinese);
        const QString date = locale.toString(time, QLocale::ShortFormat);
        // An English month abbreviation in the short format would mean the Chinese locale was not
        // applied.
        EXPECT_FALSE(date.contains(QStringLiteral("Dec"))) << date.toStdString();
        EXPECT_TRUE(date.startsWith(QStringLiteral("2026"))) << date.toStdString();
        EXPECT_EQ(locale.decimalPoint(), QStringLiteral("."));
    }
    EXPECT_EQ(QLocale().monthName(12), QStringLiteral("十二月"));

    const QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("备份.mdb")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A known modification time lets the date shown by the file model be compared with a fixed
    // text.
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    file.close();
    QFileSystemModel files;
    const QModelIndex root = files.setRootPath(folder.path());
    // QFileSystemModel fills its rows in the background, so the test waits until the single file
    // appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return files.rowCount(root) == 1; }));
    // Column 3 of QFileSystemModel is the modification date.
    const QString shown = files.index(0, 3, root).data().toString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("2026/12/14"))) << shown.toStdString();
}

} // namespace
