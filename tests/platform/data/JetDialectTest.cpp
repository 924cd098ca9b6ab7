/*
 * Checks translateJet, which rewrites a query written in the Jet dialect into the SQL the engine
 * runs. It reports failure through a Status and fills a Translation with the rewritten sql and a
 * hasHiddenRowId flag. The tests cover date literals between # signs, quoting, string joining,
 * first(), the ORDER BY added to groups, and which selects gain a hidden rowid column. Every case
 * goes through translated(), which runs the translation, records any failure with its message and
 * returns the result.
 */
#include "platform/data/JetDialect.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using cw::data::translateJet;
using cw::data::Translation;

namespace {

// The Translation is returned even when the translation fails, so a bad case reports the status
// message and the sql expectation after it still runs.
Translation translated(const char* jet) {
    Translation t;
    const cw::Status s = translateJet(QString::fromUtf8(jet), &t);
    EXPECT_TRUE(s.isOk()) << qPrintable(s.message());
    return t;
}

// A # date becomes quoted text in dash form with two-digit month and day, so a slash form with
// one-digit parts is padded. A time gains its seconds, so 08:30 is written as 08:30:00.
TEST(JetDialect, DateLiteralsBecomeStoredDateText) {
    EXPECT_EQ(translated("select * from jz where WriteDate=#2026-01-05#")
                  .sql.contains(QStringLiteral("'2026-01-05'")),
              true);
    EXPECT_TRUE(translated("select 1 where x=#2026/1/5#").sql.contains(QStringLiteral("'2026-01-05'")));
    EXPECT_TRUE(translated("select 1 where x=#2026-01-05 08:30#")
                    .sql.contains(QStringLiteral("'2026-01-05 08:30:00'")));
    Translation t;
    // A month of 13 with a day of 40, and a date whose closing # is missing, are refused rather
    // than passed through as text.
    EXPECT_FALSE(translateJet(QStringLiteral("select 1 where x=#2026-13-40#"), &t).isOk());
    EXPECT_FALSE(translateJet(QStringLiteral("select 1 where x=#2026-01-05"), &t).isOk());
}

// Each pair is the Jet text and the exact SQL expected. Double quotes become single quotes with
// any inner apostrophe doubled, brackets become a double-quoted identifier, & becomes || and
// first() becomes jet_first(). A # inside a quoted string is left alone, while a plain
// single-table select gains the hidden rowid column before its from.
TEST(JetDialect, LexicalFormsOfTheDialect) {
    const std::pair<const char*, const char*> cases[] = {
        {"update t set a=\"it's\"", "update t set a='it''s'"},
        {"update t set [my col]=1", "update t set \"my col\"=1"},
        {"update t set a = b & c", "update t set a = b || c"},
        {"select first(Caption) from t group by x",
         "select jet_first(Caption) from t group by x ORDER BY x "},
        {"select '#not a date#' from t where 1=0",
         "select '#not a date#' , rowid AS __cw_rowid from t where 1=0"},
    };
    for (const auto& [jet, engine] : cases)
        EXPECT_EQ(translated(jet).sql, QString::fromUtf8(engine)) << jet;
}

// A GROUP BY without an ORDER BY gains ORDER BY on the same key, spelled as in the group clause.
// The spacing of the source is kept, except that the trailing spaces shrink to one.
TEST(JetDialect, GroupsWithoutOrderingComeInKeyOrder) {
    EXPECT_EQ(
        translated(" select Sum(x) as s ,writedate as d from Jz aa  where   iType<>51 Group by  WriteDate  ")
            .sql,
        QStringLiteral(
            " select Sum(x) as s ,writedate as d from Jz aa  where   iType<>51 Group by  WriteDate "
            "ORDER BY WriteDate "));
    // A query that already orders its groups keeps a single order by.
    const QString ordered = translated("select sum(x) from jz group by d order by d desc").sql;
    EXPECT_EQ(ordered.count(QStringLiteral("order by"), Qt::CaseInsensitive), 1);
}

// The hidden row id is expected for a select from one table, even with a table alias or an ORDER
// BY. Aggregates, joins, comma-listed tables, DISTINCT, GROUP BY and a delete each leave it off.
TEST(JetDialect, OnlyPlainSingleTableSelectsGetTheRowId) {
    const std::pair<const char*, bool> cases[] = {
        {"select ye as ssye,WriteDate as sDate  from  tj order by ID ", true},
        {"Select * from ToolsList where (pid=0 and id=3) or pid=3 order by Pid,ID", true},
        {"select * from Jz aa where aa.ID=1", true},
        {"select Sum(jf) as s from jz where iType=11", false},
        {"select a.x from jz a left join ToolsList b on (a.itype=b.itype)", false},
        {"select x from a, b", false},
        {"select distinct yh from jz", false},
        {"select count(*) from jz group by iType", false},
        {"delete from  tj  ", false},
    };
    for (const auto& [jet, rowId] : cases)
        EXPECT_EQ(translated(jet).hasHiddenRowId, rowId) << jet;
}

} // namespace
