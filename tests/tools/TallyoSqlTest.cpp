// The maintenance console, run as a maintainer would run it.
#include "tests/support/QtPrinters.h"
#include "tests/support/TempInstall.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The result of one console run: its exit code and both output streams, decoded as UTF-8.
struct ConsoleRun {
    int exitCode;
    QString out;
    QString err;
};

// Runs the console with the database path and one SQL text as its two arguments, waiting up to 30
// s for it to end.
ConsoleRun tallyoSql(const QString& db, const QString& sql) {
    QProcess p;
    p.start(QStringLiteral(TALLYO_SQL), {db, sql});
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST(TallyoSql, PrintsRowsAsTheProgramShowsThem) {
    cw::test::TempInstall install;
    install.exec(QStringLiteral("INSERT INTO jz (iType,WriteDate,jf,df,jfother,dfother,zy,Memo) VALUES "
                                "(11,'2026-01-05',12.5,0,0,0,'午餐','第一行\n第二行'),(51,'2026-01-05 "
                                "08:30:00',NULL,NULL,NULL,NULL,NULL,NULL);"));
    const ConsoleRun r =
        tallyoSql(install.databasePath(),
                  QStringLiteral("select iType, WriteDate, jf, df, zy, Memo from jz order by ID"));
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // The output is tab-separated with a header row. A newline inside a value prints as
    // backslash-n, and NULL prints as an empty field, so the second row ends in four tabs after
    // the date.
    EXPECT_EQ(r.out, QStringLiteral("iType\tWriteDate\tjf\tdf\tzy\tMemo\n"
                                    "11\t2026-01-05\t12.5\t0\t午餐\t第一行\\n第二行\n"
                                    "51\t2026-01-05 08:30:00\t\t\t\t\n"));
    const ConsoleRun flags =
        tallyoSql(install.databasePath(), QStringLiteral("select vi, loc from ToolsList where ID=401"));
    EXPECT_EQ(flags.out, QStringLiteral("vi\tloc\n1\t1\n"));
}

TEST(TallyoSql, RunsCommandsOfTheProgramsDialect) {
    cw::test::TempInstall install;
    const ConsoleRun insert =
        tallyoSql(install.databasePath(), QStringLiteral("insert into jz (iType, WriteDate, jf, df, jfother, "
                                                         "dfother) values (11, #2026-03-01#, 0.1, 0, 0, 0)"));
    EXPECT_EQ(insert.exitCode, 0) << qPrintable(insert.err);
    // The insert of one row prints a single number, here 1.
    EXPECT_EQ(insert.out, QStringLiteral("1\n"));
    // Dates in #...# form and mixed-case keywords are accepted, and the sum 0.1 + 0 prints as
    // exactly 0.1.
    const ConsoleRun sum = tallyoSql(
        install.databasePath(),
        QStringLiteral("Select Sum(jf+jfother) as sJf from jz Where itype=11 and WriteDate=#2026-03-01#"));
    EXPECT_EQ(sum.out, QStringLiteral("sJf\n0.1\n"));
}

TEST(TallyoSql, ErrorsGoToStandardErrorWithAFailingExitCode) {
    cw::test::TempInstall install;
    // A missing table gives a nonzero exit, nothing on stdout and the table name on stderr. A
    // missing database file likewise names the file.
    const ConsoleRun bad = tallyoSql(install.databasePath(), QStringLiteral("select * from nosuch"));
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_TRUE(bad.err.contains(QStringLiteral("nosuch")));
    const ConsoleRun missing =
        tallyoSql(install.folder() + QStringLiteral("none.mdb"), QStringLiteral("select 1"));
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("none.mdb")));
}

} // namespace
