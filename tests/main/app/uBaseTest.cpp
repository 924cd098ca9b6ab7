// The base form's services, through a window that derives from it.
#include "main/app/uBase.h"
#include "main/app/uDm.h"
#include "main/app/uWaitForm.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/widgets/MessageBox.h"
#include "tests/support/TempInstall.h"

#include <QApplication>
#include <QDateEdit>
#include <QShowEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// SetUp adds a SetWeb row of type 9 before Tfmdm is built, so the data module opens a database
// that already holds it. It also sets the global fmdm that the form relies on. TearDown destroys
// the form before the data module it was built against.
class BaseFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The type 9 row holds an outside address with a query string, which PageUrl must hand
        // back unchanged.
        install.exec(
            QStringLiteral("INSERT INTO SetWeb (iType, Url, loc) VALUES (9, 'http://example.com/a?b=1', 0)"));
        dm = std::make_unique<Tfmdm>();
        fmdm = dm.get();
        form = std::make_unique<TfmWaitForm>();
        cw::MessageBox::clearShown();
    }
    void TearDown() override {
        form.reset();
        dm.reset();
    }

    cw::test::TempInstall install;
    std::unique_ptr<Tfmdm> dm;
    std::unique_ptr<TfmWaitForm> form;
};

TEST_F(BaseFormTest, PageUrlGivesLocalPagesUnderTheProgramFolderAndOthersAsStored) {
    const QString folderUrl = QStringLiteral("file://") + install.folder(); // the folder begins with '/'
    // Local pages are expected as the folder URL plus a backslash path, with any fragment kept.
    // Code 11 has a row with no address and code 999 has no row; both give an empty string for
    // either flag.
    const struct {
        int code;
        bool fromToolsList;
        QString expected;
    } cases[] = {
        {73, true, folderUrl + QStringLiteral("pages\\help.html")},
        {72, true, folderUrl + QStringLiteral("pages\\help.html#start")},
        {2, false, folderUrl + QStringLiteral("pages\\banner.html")},
        {9, false, QStringLiteral("http://example.com/a?b=1")},
        {11, true, QString()},  // a row without an address
        {999, true, QString()}, // no row
        {999, false, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(form->PageUrl(c.code, c.fromToolsList), c.expected) << c.code << " " << c.fromToolsList;
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
}

TEST_F(BaseFormTest, BlankZeroFieldHidesZeroAndEmptyOnly) {
    // The four values are an exact zero, a tiny non-zero, a negative and NULL, so "zero" must mean
    // exactly zero.
    install.exec(
        QStringLiteral("INSERT INTO jz (iType, jf) VALUES (11, 0), (11, 0.0001), (11, -2.5), (11, NULL)"));
    cw::data::Query query(fmdm->SysConn);
    query.setSql(QStringLiteral("select ID, jf from jz where iType=11 order by ID"));
    ASSERT_TRUE(query.open().isOk());
    // BlankZeroField changes only how jf is shown: 0 and NULL show empty, while 0.0001 keeps its
    // digits and -2.5 its sign.
    TfmBase::BlankZeroField(&query, QStringLiteral("jf"));
    const cw::data::Field& jf = query.fieldByName(QStringLiteral("jf"));

    QStringList shown;
    // Walks the rows while each move succeeds and the end is not reached, collecting one shown
    // text per row.
    for (cw::Status moved = query.first(); moved && !query.eof(); moved = query.next())
        shown << jf.displayText();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0], QString());
    EXPECT_FALSE(shown[1].isEmpty());
    EXPECT_TRUE(shown[1].contains(QStringLiteral("0001"))) << shown[1].toStdString();
    EXPECT_TRUE(shown[2].startsWith(QLatin1Char('-'))) << shown[2].toStdString();
    EXPECT_EQ(shown[3], QString());
}

TEST_F(BaseFormTest, TheZeroDateShowsEmptyAndIsKeptAsStored) {
    // 1899-12-30 is the zero date. Its next day still shows, the zero date with a time of day also
    // shows empty, and NULL shows empty.
    install.exec(
        QStringLiteral("INSERT INTO jz (iType, NoteDate) VALUES (51, '1899-12-30'), (51, '1899-12-31'), "
                       "(51, '2026-05-01'), (51, NULL), (51, '1899-12-30 08:15:00')"));
    cw::data::Query query(fmdm->SysConn);
    query.setSql(QStringLiteral("select ID, NoteDate from jz where iType=51 order by ID"));
    ASSERT_TRUE(query.open().isOk());
    TfmBase::BlankZeroDateField(&query, QStringLiteral("NoteDate"));
    const cw::data::Field& noteDate = query.fieldByName(QStringLiteral("NoteDate"));
    QStringList shown;
    QStringList stored;
    for (cw::Status moved = query.first(); moved && !query.eof(); moved = query.next()) {
        shown << noteDate.displayText();
        stored << noteDate.asString();
    }
    EXPECT_EQ(shown, (QStringList{QString(), QStringLiteral("1899-12-31"), QStringLiteral("2026-05-01"),
                                  QString(), QString()}));
    // Blanking affects only the shown text; the stored value stays the zero date.
    EXPECT_EQ(stored.first(), QStringLiteral("1899-12-30"));

    // A picker shows the zero date empty and gives it back unchanged; other dates show as usual.
    QDateEdit picker;
    picker.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // After this the picker shows the zero date as blank text while date() still returns that
    // date; 2026-05-01 shows in the set format.
    TfmBase::ShowZeroDateEmpty(&picker);
    picker.setDate(QDate(1899, 12, 30));
    EXPECT_TRUE(picker.text().trimmed().isEmpty()) << picker.text().toStdString();
    EXPECT_EQ(picker.date(), QDate(1899, 12, 30));
    picker.setDate(QDate(2026, 5, 1));
    EXPECT_EQ(picker.text(), QStringLiteral("2026-05-01"));
}

// A window that counts the FormShow runs of its base and, when told, fails in it.
class ShowCountingForm final : public QWidget, public TfmBase {
public:
    // The window hands itself to TfmBase as the widget whose showings it watches.
    ShowCountingForm() : TfmBase(this) {}

    int runs = 0;
    int spontaneousShows = 0;
    bool fail = false;

protected:
    // Each base-driven showing counts once; when fail is set it throws a DataError, which the base
    // is expected to tell in one box over this window.
    void FormShow() override {
        ++runs;
        if (fail)
            throw cw::data::DataError(QStringLiteral("无法读取表 Setting"));
    }
    // Counts show events that come from the window system, to prove that the restore really
    // reached the window.
    void showEvent(QShowEvent* event) override {
        if (event->spontaneous())
            ++spontaneousShows;
        QWidget::showEvent(event);
    }
};

TEST_F(BaseFormTest, FormShowRunsAtEveryShowingByTheProgramAndNotWhenTheSystemRestoresTheWindow) {
    ShowCountingForm form;
    EXPECT_EQ(form.runs, 0) << "building the window shows nothing";
    form.show();
    EXPECT_EQ(form.runs, 1);
    // A second show of a visible window, or a raise, is not a new showing.
    form.show(); // already up: no new showing
    form.raise();
    EXPECT_EQ(form.runs, 1);
    form.hide();
    EXPECT_EQ(form.runs, 1);
    form.show();
    EXPECT_EQ(form.runs, 2) << "shown again after a hide";

    form.showMinimized();
    form.showNormal();
    // Delivers the events of the minimize and restore before the counts are read.
    QApplication::processEvents();
    EXPECT_GT(form.spontaneousShows, 0) << "the restore reached the window";
    EXPECT_EQ(form.runs, 2);
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
}

// The FormShow failure must not stop the showing: the window ends up visible, with one box that
// carries the exception's text and is owned by the window.
TEST_F(BaseFormTest, AFailingFormShowIsToldOnceAndTheWindowStillShows) {
    ShowCountingForm form;
    form.fail = true;
    form.show();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(cw::MessageBox::shown().size(), 1);
    EXPECT_EQ(cw::MessageBox::shown().first().text, QStringLiteral("无法读取表 Setting"));
    EXPECT_EQ(cw::MessageBox::shown().first().owner, &form);
}

} // namespace
