// Codes 11 to 15 of the main window open one journal page, reused across account kinds.
#include "main/journal/uJz.h"
#include "tests/main/shell/MainWindowFixture.h"
#include "tests/support/QtPrinters.h"

namespace {

using JournalCommands = MainWindowFixture;

TEST_F(JournalCommands, OneJournalPageServesEveryKindUntilAnotherPageIsChosen) {
    // Rows only for accounts 11 and 13, so only those two lists show one row each.
    install.exec(QStringLiteral("INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother) VALUES "
                                "(11, '2026-01-02', 5, 0, 0, 0), (13, '2026-01-03', 7, 0, 0, 0)"));
    TfmMain_TY& w = showWindow();
    w.RunCommand(11, QStringLiteral("现金帐户"));
    // QPointer turns null once the page is deleted, which the check after command 51 relies on.
    const QPointer<Tfmjz> journal = qobject_cast<Tfmjz*>(w.CurrentPage.data());
    ASSERT_TRUE(journal);
    EXPECT_TRUE(journal->isVisible());
    EXPECT_EQ(journal->PageCode, 11);
    EXPECT_EQ(journal->windowTitle(), QStringLiteral("现金帐户"));
    EXPECT_EQ(journal->qry2->rowCount(), 1);
    EXPECT_EQ(w.StatusText(0), QStringLiteral("当前操作：现金帐户"));

    // Each code reuses the same page object and changes only its PageCode, title and listed rows.
    for (const int code : {13, 12, 14, 15}) {
        SCOPED_TRACE(code);
        w.RunCommand(code, QStringLiteral("帐户%1").arg(code));
        EXPECT_EQ(w.CurrentPage, journal.data());
        EXPECT_EQ(journal->PageCode, code);
        EXPECT_EQ(journal->windowTitle(), QStringLiteral("帐户%1").arg(code));
        EXPECT_EQ(journal->qry2->rowCount(), code == 13 ? 1 : 0);
    }

    w.RunCommand(51, QStringLiteral("事件"));
    EXPECT_FALSE(journal) << "any other page frees the journal page";
    // A journal command after another page builds a new page, sized to fill its parent.
    w.RunCommand(15, QStringLiteral("借贷帐户"));
    auto* fresh = qobject_cast<Tfmjz*>(w.CurrentPage.data());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->PageCode, 15);
    EXPECT_EQ(fresh->parentWidget()->size(), fresh->size()) << "it fills the panel";
    EXPECT_TRUE(shownTexts().isEmpty());
}

} // namespace
