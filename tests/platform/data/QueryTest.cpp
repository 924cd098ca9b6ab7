// The data-set behaviour the windows rely on: states, writing back, the static cursor, events,
// empty values, dates and money.
#include "platform/core/DateText.h"
#include "tests/platform/data/JournalFixture.h"

#include <QSignalSpy>

namespace {

using cw::Money;
using cw::data::DataSetState;
using cw::data::Query;
using cw::test::JournalDb;

// Adds journal(), which opens the journal rows of one kind ordered by date then ID, and money(),
// which parses text for the running totals.
class QueryTest : public JournalDb {
protected:
    // The code selects iType: the default 11 lists starter rows 1, 2 and 3, while 14 has no rows
    // at all.
    std::unique_ptr<Query> journal(int code = 11) {
        auto q = std::make_unique<Query>(&connection);
        q->setSql(
            QStringLiteral(
                "Select ID,jfother,Jf,Df,Dfother,WriteDate,iType,Memo,Zy,yh from Jz where iType=%1      "
                "order by WriteDate,ID")
                .arg(code));
        // A failed open is recorded, but the query is still returned so the test's own
        // expectations report what follows.
        EXPECT_TRUE(q->open().isOk());
        return q;
    }
    // The optional is dereferenced unchecked, so only valid decimal text may be passed.
    Money money(const char* text) { return *Money::parse(QString::fromUtf8(text)); }
};

// Names match regardless of case, and each value is read in its own type: money, date-time,
// integer. An unknown name makes fieldByName throw DataError, while findField returns nullptr for
// it.
TEST_F(QueryTest, FieldsAreFoundWithoutRegardToCaseAndReadInTheirTypes) {
    auto q = journal();
    EXPECT_EQ(q->rowCount(), 3);
    EXPECT_EQ(q->fieldByName(QStringLiteral("JF")).asMoney(), Money::fromInteger(100));
    EXPECT_EQ(q->fieldByName(QStringLiteral("writedate")).asDateTime(),
              cw::DateText::make(QDate(2025, 12, 20)));
    EXPECT_EQ(q->fieldByName(QStringLiteral("ITYPE")).asInteger(), 11);
    EXPECT_TRUE(q->fieldByName(QStringLiteral("memo")).isNull());
    EXPECT_FALSE(q->fieldByName(QStringLiteral("df")).isNull()); // 0 is not empty
    EXPECT_THROW(q->fieldByName(QStringLiteral("nosuch")), cw::data::DataError);
    EXPECT_EQ(q->findField(QStringLiteral("nosuch")), nullptr);
}

// The loop ends when a move fails or eof is reached. Afterwards recNo is still 2, the last of rows
// 0 to 2.
TEST_F(QueryTest, WalksRowsForward) {
    auto q = journal();
    QList<qint64> ids;
    for (cw::Status moved = q->first(); moved && !q->eof(); moved = q->next())
        ids << q->fieldByName(QStringLiteral("ID")).asInteger();
    EXPECT_EQ(ids, (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(q->recNo(), 2);
}

// append enters Insert and fires afterInsert, but the new row is counted only after post. Post
// fires afterPost, returns to Browse with four rows and gives ID 8, one above the largest of the
// seven starter IDs. The text 0.1 comes back from the table as 0.1, not a binary approximation.
TEST_F(QueryTest, AppendPostsANewRowWithAnIncreasingId) {
    auto q = journal();
    QSignalSpy inserted(q.get(), &Query::afterInsert);
    QSignalSpy posted(q.get(), &Query::afterPost);
    ASSERT_TRUE(q->append().isOk());
    EXPECT_EQ(q->state(), DataSetState::Insert);
    EXPECT_EQ(q->rowCount(), 3) << "the row being appended is not counted";
    EXPECT_EQ(inserted.count(), 1);
    ASSERT_TRUE(q->fieldByName(QStringLiteral("iType")).setValue(11).isOk());
    ASSERT_TRUE(q->fieldByName(QStringLiteral("WriteDate")).setAsString(QStringLiteral("2026-02-01")).isOk());
    ASSERT_TRUE(q->fieldByName(QStringLiteral("jf")).setAsString(QStringLiteral("0.1")).isOk());
    ASSERT_TRUE(q->post().isOk());
    EXPECT_EQ(posted.count(), 1);
    EXPECT_EQ(q->state(), DataSetState::Browse);
    EXPECT_EQ(q->rowCount(), 4);
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID")).asInteger(), 8);
    EXPECT_EQ(rowsOf(QStringLiteral("select jf, WriteDate from jz where ID=8")),
              QStringList{QStringLiteral("0.1\t2026-02-01")});
}

// cancel after an append drops the new row and returns to the row that was current, recNo 1.
// cancel after an edit restores the old text. Neither reaches the table, which still holds seven
// rows.
TEST_F(QueryTest, CancelDropsTheNewRowAndEditRestoresValues) {
    auto q = journal();
    ASSERT_TRUE(q->moveTo(1).isOk());
    ASSERT_TRUE(q->append().isOk());
    q->cancel();
    EXPECT_EQ(q->rowCount(), 3);
    EXPECT_EQ(q->recNo(), 1);
    ASSERT_TRUE(q->edit().isOk());
    ASSERT_TRUE(q->fieldByName(QStringLiteral("zy")).setAsString(QStringLiteral("晚餐")).isOk());
    q->cancel();
    EXPECT_EQ(q->fieldByName(QStringLiteral("zy")).asString(), QStringLiteral("午餐"));
    EXPECT_EQ(rowsOf(QStringLiteral("select count(*) from jz")), QStringList{QStringLiteral("7")});
}

// A posted change to the sort key does not move the row in the open list: it stays at recNo 0.
// Only reopening re-sorts, and row 1 then comes last because its date is now the latest.
TEST_F(QueryTest, AfterAPostTheListKeepsItsOrderUntilReopened) {
    auto q = journal();
    ASSERT_TRUE(q->first().isOk());
    ASSERT_TRUE(q->edit().isOk());
    ASSERT_TRUE(q->fieldByName(QStringLiteral("WriteDate")).setAsString(QStringLiteral("2026-03-01")).isOk());
    ASSERT_TRUE(q->post().isOk());
    EXPECT_EQ(q->recNo(), 0);
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID")).asInteger(), 1);
    EXPECT_EQ(q->fieldByName(QStringLiteral("WriteDate")).asString(), QStringLiteral("2026-03-01"));
    ASSERT_TRUE(q->open().isOk());
    ASSERT_TRUE(q->last().isOk());
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID")).asInteger(), 1);
}

// remove deletes the row from the table and from the list and fires afterDelete. The cursor then
// rests on the row that followed, ID 3.
TEST_F(QueryTest, DeleteRemovesTheRowFromTableAndList) {
    auto q = journal();
    QSignalSpy deleted(q.get(), &Query::afterDelete);
    ASSERT_TRUE(q->moveTo(1).isOk());
    ASSERT_TRUE(q->remove().isOk());
    EXPECT_EQ(deleted.count(), 1);
    EXPECT_EQ(q->rowCount(), 2);
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID")).asInteger(), 3);
    EXPECT_TRUE(rowsOf(QStringLiteral("select ID from jz where ID=2")).isEmpty());
}

// rowOfId maps a table ID to its position in the list's own order. With IDs descending, ID 3 is at
// 0 and ID 1 at 2, and an ID outside the list gives -1.
TEST_F(QueryTest, RowsAreFoundByTheirIdInTheListsOwnOrder) {
    Query q(&connection);
    q.setSql(QStringLiteral("Select Zy from Jz where iType=11 order by ID desc"));
    ASSERT_TRUE(q.open().isOk());
    EXPECT_EQ(q.rowOfId(3), 0);
    EXPECT_EQ(q.rowOfId(1), 2);
    EXPECT_EQ(q.rowOfId(4), -1) << "a row of another kind is not listed";

    // A sum query has no row ids, so even ID 0 gives -1.
    Query sums(&connection);
    sums.setSql(QStringLiteral("Select Sum(jf) as s from jz"));
    ASSERT_TRUE(sums.open().isOk());
    EXPECT_EQ(sums.rowOfId(0), -1) << "a result that cannot be written has no row ids";
}

// Kind 14 lists no rows, so edit switches to Insert and fires afterInsert as append would.
TEST_F(QueryTest, EditOnAnEmptyListStartsANewRow) {
    auto q = journal(14);
    QSignalSpy inserted(q.get(), &Query::afterInsert);
    ASSERT_TRUE(q->edit().isOk());
    EXPECT_EQ(q->state(), DataSetState::Insert);
    EXPECT_EQ(inserted.count(), 1);
}

// A second append while the first new row is still untouched drops that row without posting it.
// Once a field is set, moving with first() posts the row and returns to Browse with four rows.
TEST_F(QueryTest, MovingPostsAChangedRowAndDropsAnUnchangedOne) {
    auto q = journal();
    ASSERT_TRUE(q->append().isOk());
    ASSERT_TRUE(q->append().isOk()); // the first one was unchanged: dropped
    EXPECT_EQ(q->rowCount(), 3);
    ASSERT_TRUE(q->fieldByName(QStringLiteral("iType")).setValue(11).isOk());
    ASSERT_TRUE(q->first().isOk());
    EXPECT_EQ(q->state(), DataSetState::Browse);
    EXPECT_EQ(q->rowCount(), 4);
}

// edit, post, append, cancel and close make five changes, and each emits stateChanged once; close
// leaves the query Inactive.
TEST_F(QueryTest, StateChangesAreSignalled) {
    auto q = journal();
    QSignalSpy changes(q.get(), &Query::stateChanged);
    ASSERT_TRUE(q->edit().isOk());
    ASSERT_TRUE(q->post().isOk());
    ASSERT_TRUE(q->append().isOk());
    q->cancel();
    q->close();
    EXPECT_EQ(changes.count(), 5);
    EXPECT_EQ(q->state(), DataSetState::Inactive);
}

// tj is read through the aliases ssye and sDate, and values set on those fields land in the
// columns ye and WriteDate. The IDs 1 to 3 show that tj starts empty in the starter install.
TEST_F(QueryTest, WritesGoThroughAliasedColumns) {
    Query tj(&connection);
    tj.setSql(QStringLiteral("select ye as ssye,WriteDate as sDate  from  tj order by ID "));
    ASSERT_TRUE(tj.open().isOk());
    Money running;
    // The running balance is 100, then 100 - 18.25 = 81.75, then 81.75 + 0.1 = 81.85, and each
    // step must be stored exactly.
    for (const char* step : {"100", "-18.25", "0.1"}) {
        running += money(step);
        ASSERT_TRUE(tj.append().isOk());
        ASSERT_TRUE(tj.fieldByName(QStringLiteral("ssye")).setValue(QVariant::fromValue(running)).isOk());
        ASSERT_TRUE(
            tj.fieldByName(QStringLiteral("sDate")).setValue(cw::DateText::make(QDate(2026, 1, 5))).isOk());
        ASSERT_TRUE(tj.post().isOk());
    }
    EXPECT_EQ(rowsOf(QStringLiteral("select ID, ye, WriteDate from tj order by ID")),
              (QStringList{QStringLiteral("1\t100\t2026-01-05"), QStringLiteral("2\t81.75\t2026-01-05"),
                           QStringLiteral("3\t81.85\t2026-01-05")}));
}

// A result of aggregates has no table to write to, so canModify is false and edit fails.
TEST_F(QueryTest, ComputedResultsCannotBeWritten) {
    Query sums(&connection);
    sums.setSql(QStringLiteral("Select Sum(jf) as s from jz"));
    ASSERT_TRUE(sums.open().isOk());
    EXPECT_FALSE(sums.canModify());
    EXPECT_FALSE(sums.edit().isOk());
}

// The display handler hides a zero amount, so row 0 with df 0 shows empty while row 1 shows 30.5.
// The set-text handler turns blank input into zero rather than null, and text that is not an
// amount is refused. isValidChar accepts a digit and refuses a letter for this money field.
TEST_F(QueryTest, HandlersShapeWhatIsShownAndTyped) {
    auto q = journal();
    cw::data::Field& df = q->fieldByName(QStringLiteral("df"));
    df.setDisplayHandler(
        [](const cw::data::Field& f) { return f.asMoney().isZero() ? QString() : f.asString(); });
    df.setSetTextHandler([](cw::data::Field& f, const QString& text) {
        return text.trimmed().isEmpty() ? f.setValue(0) : f.setAsString(text);
    });
    EXPECT_EQ(q->displayTextAt(0, df.index()), QString());
    EXPECT_EQ(q->displayTextAt(1, df.index()), QStringLiteral("30.5"));
    ASSERT_TRUE(q->moveTo(1).isOk());
    ASSERT_TRUE(q->edit().isOk());
    ASSERT_TRUE(df.setText(QStringLiteral("  ")).isOk());
    EXPECT_EQ(df.asMoney(), Money());
    EXPECT_FALSE(df.isNull());
    EXPECT_FALSE(df.setText(QStringLiteral("abc")).isOk());
    EXPECT_TRUE(df.isValidChar(QLatin1Char('5')));
    EXPECT_FALSE(df.isValidChar(QLatin1Char('x')));
}

// A date-time at midnight is stored as a date only, and that stored text matches a # date in a
// translated query.
TEST_F(QueryTest, DatesAreStoredWithoutTimeOfDayAndEmptyDatesReadAsDayZero) {
    auto q = journal();
    ASSERT_TRUE(q->append().isOk());
    ASSERT_TRUE(q->fieldByName(QStringLiteral("iType")).setValue(11).isOk());
    ASSERT_TRUE(q->fieldByName(QStringLiteral("WriteDate"))
                    .setValue(QDateTime(QDate(2026, 5, 1), QTime(0, 0)))
                    .isOk());
    ASSERT_TRUE(q->post().isOk());
    EXPECT_EQ(rowsOf(QStringLiteral("select WriteDate from jz where ID=8")),
              QStringList{QStringLiteral("2026-05-01")});
    EXPECT_EQ(rowsOf(QStringLiteral("select ID from jz where WriteDate=#2026-05-01#")),
              QStringList{QStringLiteral("8")});

    // Writing zeroDateTime stores the day-zero date text, and reading a null Memo as a date-time
    // on the appended row gives zeroDateTime back.
    Query events(&connection);
    events.setSql(QStringLiteral("select ID, NoteDate from jz where ID=6"));
    ASSERT_TRUE(events.open().isOk());
    ASSERT_TRUE(events.edit().isOk());
    ASSERT_TRUE(events.fieldByName(QStringLiteral("NoteDate")).setValue(cw::DateText::zeroDateTime()).isOk());
    ASSERT_TRUE(events.post().isOk());
    EXPECT_EQ(rowsOf(QStringLiteral("select NoteDate from jz where ID=6")),
              QStringList{QStringLiteral("1899-12-30")});
    EXPECT_EQ(q->fieldByName(QStringLiteral("Memo")).asDateTime(), cw::DateText::zeroDateTime());
}

// Ten thousand rows of 0.1 and 0.2 are inserted, and the engine's sums must come back as exactly
// 1000, 3000 and -1000 with no floating-point tail.
TEST_F(QueryTest, SumsOfMoneyAreExact) {
    install.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<10000) "
                                "INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother) "
                                "SELECT 14, '2026-01-01', 0.1, 0.2, 0, 0 FROM n;"));
    EXPECT_EQ(rowsOf(QStringLiteral(
                  "select Sum(jf) as a, Sum(jf+df) as b, Sum(jf-df) as c from jz where iType=14")),
              QStringList{QStringLiteral("1000\t3000\t-1000")});
}

// Closing the connection closes the queries opened on it and lets go of the file, so an exclusive
// lock on it succeeds. After the connection is reopened, the same query object opens again.
TEST_F(QueryTest, ClosingTheConnectionClosesItsResultsAndReleasesTheFile) {
    auto q = journal();
    connection.close();
    EXPECT_FALSE(q->isOpen());
    cw::FileLock exclusive;
    EXPECT_TRUE(exclusive.tryLock(install.databasePath(), cw::FileLock::Mode::Exclusive));
    // The lock is released before the connection is opened again on the same file.
    exclusive.unlock();
    ASSERT_TRUE(connection.open().isOk());
    EXPECT_TRUE(q->open().isOk());
}

// Opening a missing file fails with its name in the message. A file of 4096 'x' bytes is not a
// database, so opening it fails and leaves the connection closed.
TEST_F(QueryTest, AMissingOrForeignFileIsNamedInTheError) {
    cw::data::Connection other;
    other.setDatabasePath(install.folder() + QStringLiteral("nothere.mdb"));
    const cw::Status missing = other.open();
    EXPECT_FALSE(missing.isOk());
    EXPECT_TRUE(missing.message().contains(QStringLiteral("nothere.mdb")));
    QFile junk(install.folder() + QStringLiteral("junk.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    other.setDatabasePath(junk.fileName());
    EXPECT_FALSE(other.open().isOk());
    EXPECT_FALSE(other.isOpen());
}

} // namespace
