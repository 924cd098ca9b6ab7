// Units of work: what is written inside a transaction lands together or not at all, also when
// transactions nest and when rows are posted through a result set.
#include "platform/data/Transaction.h"
#include "tests/platform/data/JournalFixture.h"

namespace {

using cw::data::Query;
using cw::data::Transaction;
using cw::test::JournalDb;

class TransactionTest : public JournalDb {
protected:
    // An ASSERT_TRUE in a helper returns only from the helper: a failed insert marks the test as
    // failed, but the test body goes on.
    void addBank(const QString& name) {
        ASSERT_TRUE(connection.execute(QStringLiteral("insert into yh (yh) values (?)"), {name}).isOk());
    }
    // The banks added by a test, as another program sees the file.
    QStringList banksOnDisk() {
        // A second Connection on the same file sees only what has been committed, which is how
        // these tests tell a pending write from a stored one. ID>7 skips the seven rows the
        // journal starts with.
        cw::data::Connection other;
        other.setDatabasePath(install.databasePath());
        EXPECT_TRUE(other.open().isOk());
        Query q(&other);
        q.setSql(QStringLiteral("select yh from yh where ID>7 order by ID"));
        // These are EXPECT rather than ASSERT checks, since googletest's ASSERT macros only work
        // in functions that return void.
        EXPECT_TRUE(q.open().isOk());
        QStringList names;
        // first and next return a Status that tests as false on failure, so the loop stops either
        // at the end of the rows or at the first move that fails.
        for (cw::Status moved = q.first(); moved && !q.eof(); moved = q.next())
            names << q.fieldByName(QStringLiteral("yh")).asString();
        return names;
    }
};

TEST_F(TransactionTest, CommitMakesTheWritesVisibleTogether) {
    Transaction tx(&connection);
    ASSERT_TRUE(tx.status().isOk());
    addBank(QStringLiteral("甲"));
    addBank(QStringLiteral("乙"));
    EXPECT_TRUE(banksOnDisk().isEmpty()) << "nothing is visible to other readers before the commit";
    ASSERT_TRUE(tx.commit().isOk());
    EXPECT_EQ(banksOnDisk(), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
    EXPECT_FALSE(tx.commit().isOk()) << "a transaction commits once";
}

// Dropping the Transaction without a commit rolls it back. rowsOf here goes through the same
// connection, so the rows are truly undone and not merely unseen by other readers.
TEST_F(TransactionTest, LeavingTheScopeWithoutCommitUndoesEverything) {
    {
        Transaction tx(&connection);
        addBank(QStringLiteral("甲"));
        addBank(QStringLiteral("乙"));
    }
    EXPECT_TRUE(rowsOf(QStringLiteral("select yh from yh where ID>7")).isEmpty());
    // The connection is usable afterwards, in autocommit again.
    addBank(QStringLiteral("丙"));
    EXPECT_EQ(banksOnDisk(), QStringList{QStringLiteral("丙")});
}

// A Transaction opened while another is active on the same connection nests inside it. Rolling the
// inner one back at the end of its scope removes only its own row, and committing it hands its row
// to the outer one, which alone reaches the file. The expected order follows ID, so the row from
// the inner commit comes last.
TEST_F(TransactionTest, AnInnerRollbackKeepsTheOuterWrites) {
    Transaction outer(&connection);
    addBank(QStringLiteral("外一"));
    {
        Transaction inner(&connection);
        ASSERT_TRUE(inner.status().isOk());
        addBank(QStringLiteral("内"));
    }
    addBank(QStringLiteral("外二"));
    {
        Transaction inner(&connection);
        addBank(QStringLiteral("内提交"));
        ASSERT_TRUE(inner.commit().isOk());
        EXPECT_TRUE(banksOnDisk().isEmpty()) << "an inner commit goes into the outer transaction";
    }
    ASSERT_TRUE(outer.commit().isOk());
    EXPECT_EQ(banksOnDisk(),
              (QStringList{QStringLiteral("外一"), QStringLiteral("外二"), QStringLiteral("内提交")}));
}

// Objects are destroyed in reverse order, so inner, already committed, goes first, and outer,
// already rolled back, goes after it. The explicit rollback also takes back the row that the inner
// commit had handed over.
TEST_F(TransactionTest, AnOuterRollbackUndoesCommittedInnerWrites) {
    {
        Transaction outer(&connection);
        addBank(QStringLiteral("外"));
        Transaction inner(&connection);
        addBank(QStringLiteral("内"));
        ASSERT_TRUE(inner.commit().isOk());
        outer.rollback();
        EXPECT_FALSE(outer.commit().isOk()) << "a rolled back transaction cannot commit";
    }
    EXPECT_TRUE(banksOnDisk().isEmpty());
}

// Posts journal rows one by one through a result set; the third repeats a row key that exists.
cw::Status postRows(Query* q, const QList<int>& ids) {
    // Each row is appended, filled and posted before the next one starts. The setter results are
    // thrown away, so only append and post can stop the loop. The first failing status is returned
    // with the query still holding the row that was not posted.
    for (const int id : ids) {
        if (cw::Status s = q->append(); !s)
            return s;
        (void)q->fieldByName(QStringLiteral("ID")).setValue(id);
        (void)q->fieldByName(QStringLiteral("iType")).setValue(11);
        (void)q->fieldByName(QStringLiteral("WriteDate")).setAsString(QStringLiteral("2026-03-01"));
        (void)q->fieldByName(QStringLiteral("jf")).setAsString(QStringLiteral("1.5"));
        if (cw::Status s = q->post(); !s)
            return s;
    }
    return cw::Status::ok();
}

TEST_F(TransactionTest, RowsPostedThroughAResultSetLandTogetherOrNotAtAll) {
    const QString journal = QStringLiteral("Select ID,iType,WriteDate,jf from Jz where iType=11 order by ID");
    Query q(&connection);
    q.setSql(journal);
    ASSERT_TRUE(q.open().isOk());
    {
        Transaction tx(&connection);
        // Rows 100 and 101 are posted, row 2 fails because that key already exists, and row 102 is
        // never tried.
        const cw::Status s = postRows(&q, {100, 101, 2, 102});
        EXPECT_FALSE(s.isOk()) << "row key 2 exists";
        // cancel drops the pending row from the query before the transaction rolls back at the end
        // of the scope, and that rollback takes 100 and 101 with it.
        q.cancel();
    }
    EXPECT_TRUE(rowsOf(QStringLiteral("select ID from jz where ID>=100")).isEmpty())
        << "the rows posted before the failure are gone too";

    // The query is opened again after the rollback, and the same rows are then posted inside a
    // transaction that commits.
    ASSERT_TRUE(q.open().isOk());
    Transaction tx(&connection);
    ASSERT_TRUE(postRows(&q, {100, 101, 102}).isOk());
    ASSERT_TRUE(tx.commit().isOk());
    EXPECT_EQ(
        rowsOf(QStringLiteral("select ID, jf from jz where ID>=100 order by ID")),
        (QStringList{QStringLiteral("100\t1.5"), QStringLiteral("101\t1.5"), QStringLiteral("102\t1.5")}));
}

TEST_F(TransactionTest, SeveralStatementsRunAsOne) {
    // The three statements separated by semicolons run as one unit: the middle one repeats ID 1
    // and fails, and the first insert is undone along with it.
    const cw::Status s = connection.execute(
        QStringLiteral("insert into yh (yh) values ('甲'); insert into yh (ID, yh) values (1, '重复'); "
                       "insert into yh (yh) values ('乙')"));
    EXPECT_FALSE(s.isOk());
    EXPECT_TRUE(banksOnDisk().isEmpty()) << "the statement before the failing one is undone";

    // A middle statement that has nothing to change, such as a delete on the empty tj, does not
    // count as a failure.
    ASSERT_TRUE(connection
                    .execute(QStringLiteral("insert into yh (yh) values ('甲'); delete from tj; "
                                            "insert into yh (yh) values ('乙')"))
                    .isOk());
    EXPECT_EQ(banksOnDisk(), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
}

} // namespace
