// The road of one entry through the journal page and its entry dialog, for every account kind:
// 添加 or 修改, the dialog, 确定 or 取消, the row stored or not, the bar rebuilt; the opening
// balance; and the bank names a deposit entry adds.
#include "main/journal/EntryDialogOpen.h"
#include "main/journal/uEntryDialog.h"
#include "main/journal/uck.h"
#include "platform/data/DataSource.h"
#include "platform/datawidgets/DataGrid.h"
#include "tests/main/journal/JournalPageFixture.h"
#include "tests/support/Gui.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <map>

namespace {

using Fill = std::function<void(TfmEntryDialog*)>;

// Drives the journal page while answering its dialogs; the four lists get one entry per dialog
// answered, and the tests take the entries off as they check them.
class JournalEntry : public JournalPageFixture {
protected:
    // Answers the next entry dialog: fills it, then presses 确定 or 取消.
    void answerDialog(const Fill& fill, bool accept = true) {
        // Registered before the page action is triggered and run once, when the next dialog goes
        // modal.
        cw::test::onNextModal([this, fill, accept](QWidget* w) {
            auto* dialog = qobject_cast<TfmEntryDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            dialogs.append(dialog->objectName());
            // Read while the dialog is up, so it records the flag's value during the dialog.
            openFlags.append(EntryDialogOpen);
            openingModes.append(dialog->isOpeningBalance());
            titles.append(dialog->windowTitle());
            // fill runs before giveBank, and giveBank runs only when accepting, so a cancelled
            // dialog is left as fill left it.
            fill(dialog);
            if (accept)
                giveBank(dialog);
            (accept ? dialog->btn1 : dialog->btn2)->click();
            // A refused entry would keep the dialog, and the test, waiting.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open: " << shownTexts().join(QLatin1Char('|')).toStdString();
                dialog->btn2->click();
            }
        });
    }

    // Types into an amount or summary box as a person would.
    static void type(TfmEntryDialog* dialog, const char* box, const QString& text) {
        auto* edit = dialog->findChild<QLineEdit*>(QLatin1String(box));
        ASSERT_NE(edit, nullptr) << box;
        edit->setFocus();
        // Select all and Delete empty the box first, so an empty text leaves the box cleared.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        if (!text.isEmpty())
            cw::test::commitText(edit, text);
    }
    // Fails the test when the dialog is not the deposit dialog, the only one here with cbb1.
    static void typeBank(TfmEntryDialog* dialog, const QString& name) {
        auto* deposit = qobject_cast<Tfmck*>(dialog);
        ASSERT_NE(deposit, nullptr);
        deposit->cbb1->setFocus();
        deposit->cbb1->lineEdit()->selectAll();
        QTest::keyClick(deposit->cbb1->lineEdit(), Qt::Key_Delete);
        cw::test::commitText(deposit->cbb1->lineEdit(), name);
    }

    // Bank names in ID order; the list is empty when the query does not open.
    QStringList banks() const {
        cw::data::Query q(fmdm->SysConn);
        q.setSql(QStringLiteral("select yh from yh order by ID"));
        QStringList names;
        if (!q.open())
            return names;
        // Stops at the end of the rows or when next fails, whichever comes first.
        for (cw::Status moved = cw::Status::ok(); moved && !q.eof(); moved = q.next())
            names.append(q.field(0)->isNull() ? QStringLiteral("<null>") : q.field(0)->asString());
        return names;
    }

    QStringList dialogs;
    QList<bool> openFlags;
    QList<bool> openingModes;
    QStringList titles;
};

TEST_F(JournalEntry, OneEntryOfEachKindIsStoredAndTheBarFollows) {
    struct Case {
        int code;
        const char* dialog;
        std::map<const char*, const char*> typed;
        QStringList stored; // jf, df, jfother, dfother of the new row
        QString balance;    // 累计到当前余额共 after the entry
        QString net;        // 本月净收益 after the entry
    };
    const Case cases[] = {
        {11,
         "fmxj",
         {{"jf", "12.5"}},
         L({"12.5", "0", "0", "0"}),
         QStringLiteral("62.50"),
         QStringLiteral("12.50")},
        {12,
         "fmxj",
         {{"jf", "7"}, {"df", "0.5"}},
         L({"7", "0.5", "0", "0"}),
         QStringLiteral("56.50"),
         QStringLiteral("6.50")},
        {13,
         "fmck",
         {{"jf", "100"}, {"df", "20"}, {"jfother", "1.5"}, {"dfother", "0.25"}},
         L({"100", "20", "1.5", "0.25"}),
         QStringLiteral("131.25"),
         QStringLiteral("81.25")},
        {14,
         "fmtz",
         {{"jf", "3"}, {"df", "1"}, {"jfother", "1000"}},
         L({"3", "1", "1000", "0"}),
         QStringLiteral("1,052.00"),
         QStringLiteral("1,002.00")},
        {15,
         "fmjk",
         {{"jf", "200"}, {"df", "80.01"}},
         L({"200", "80.01", "0", "0"}),
         QStringLiteral("169.99"),
         QStringLiteral("119.99")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The balance counts this 50 row and the net does not: for 13, 50 + 100 − 20 + 1.5 − 0.25
        // = 131.25, and the net is 81.25.
        addRow(c.code, QStringLiteral("2026-03-01"), QStringLiteral("50"));
        load(c.code);
        answerDialog([&c](TfmEntryDialog* d) {
            for (const auto& [box, text] : c.typed)
                type(d, box, QString::fromUtf8(text));
            type(d, "zy", QStringLiteral("第一笔"));
        });
        // Triggering 添加 runs the dialog modally; the answer registered above fills it and presses
        // 确定.
        page->aAdd->trigger();
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_EQ(dialogs.takeFirst(), QLatin1String(c.dialog));
        EXPECT_TRUE(openFlags.takeFirst()) << "EntryDialogOpen while the dialog is open";
        EXPECT_FALSE(openingModes.takeFirst());
        // The flag is cleared once the dialog has closed.
        EXPECT_FALSE(EntryDialogOpen);
        // The page posts the row after 确定 and the data set returns to Browse.
        EXPECT_EQ(page->qry2->state(), cw::data::DataSetState::Browse);
        EXPECT_EQ(page->qry2->rowCount(), 2);

        // stored returns the column over the account's rows; index 1 is the new row after the 50
        // row.
        const auto last = [&](const char* column) { return stored(c.code, column).value(1); };
        EXPECT_EQ((QStringList{last("jf"), last("df"), last("jfother"), last("dfother")}), c.stored);
        EXPECT_EQ(last("zy"), QStringLiteral("第一笔"));
        // The new row carries the date the dialog takes as today.
        EXPECT_EQ(last("WriteDate"), QStringLiteral("2026-05-15"));
        EXPECT_EQ(last("iType"), QString::number(c.code));
        EXPECT_EQ(bar()[0][7], QStringLiteral("累计到当前余额共：") + c.balance);
        EXPECT_EQ(bar()[0][9], QStringLiteral("本月净收益:") + c.net);
    }
}

// A fraction of a cent would be listed rounded and summed whole: every amount box of every
// dialog refuses it with the reason when 确定 is pressed, and the dialog stays until the amount
// is one the book keeps.
TEST_F(JournalEntry, AnAmountWithMoreThanTwoDecimalsIsRefusedInEveryDialog) {
    // Account 12 is left out; it opens the same dialog as 11.
    for (const int code : {11, 13, 14, 15}) {
        SCOPED_TRACE(code);
        addRow(code, QStringLiteral("2026-03-01"), QStringLiteral("50"));
        load(code);
        QStringList told;
        QList<bool> stayed;
        answerDialog([&](TfmEntryDialog* d) {
            // Only the boxes the dialog has are tried; Cash and Loan have no jfother or dfother.
            for (const char* name : {"jf", "df", "jfother", "dfother"}) {
                if (!d->findChild<QLineEdit*>(QLatin1String(name)))
                    continue;
                cw::MessageBox::clearShown();
                type(d, name, QStringLiteral("-12.345"));
                d->btn1->click();
                told << shownTexts();
                stayed << d->isVisible();
                // Empties the box again, so each refusal is about its own box only.
                type(d, name, QString());
            }
            // Two decimals are accepted, which closes the dialog.
            type(d, "jf", QStringLiteral("-12.34"));
        });
        page->aAdd->trigger();
        EXPECT_FALSE(told.isEmpty());
        for (const QString& text : told)
            EXPECT_EQ(text, QStringLiteral("“-12.345”的小数超过两位，金额最多两位小数"));
        EXPECT_FALSE(stayed.contains(false));
        // The refusals stored nothing; only the 50 row and the final −12.34 are there.
        EXPECT_EQ(stored(code, "jf"), L({"50", "-12.34"}));
    }
}

TEST_F(JournalEntry, AnEmptyListAsksForTheOpeningBalance) {
    // A kind without rows; one whose list is narrowed to a date without rows; 修改 on an empty list.
    enum class Open { Add, Narrowed, Change };
    struct Case {
        const char* name;
        int code;
        Open open;
    };
    const Case cases[] = {
        {"add", 11, Open::Add},  {"narrowed", 13, Open::Narrowed},  {"change", 14, Open::Change},
        {"loan", 15, Open::Add}, {"other accounts", 12, Open::Add},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cw::MessageBox::clearShown();
        if (c.open == Open::Narrowed)
            addRow(c.code, QStringLiteral("2026-03-01"), QStringLiteral("50"));
        // Counted before, so the narrowed case, whose account already has a row, expects one more.
        const int before = stored(c.code, "ID").size();
        answerDialog([](TfmEntryDialog* d) { type(d, "jf", QStringLiteral("1000")); });
        if (c.open == Open::Narrowed) {
            // Narrowed to a date without rows, so the list is empty although the account is not.
            load(c.code, jmToday);
        } else {
            load(c.code);
        }
        (c.open == Open::Change ? page->aAedit : page->aAdd)->trigger();
        ASSERT_EQ(openingModes.size(), 1);
        EXPECT_TRUE(openingModes.takeFirst());
        EXPECT_EQ(titles.takeFirst(), QStringLiteral("期初设置"));
        dialogs.clear();
        openFlags.clear();
        EXPECT_EQ(shownTexts(), L({"请设置期初金额"}));
        const QStringList zy = stored(c.code, "zy");
        ASSERT_EQ(zy.size(), before + 1);
        EXPECT_EQ(zy.last(), QStringLiteral("期初余额"));
        EXPECT_EQ(stored(c.code, "jf").last(), QStringLiteral("1000"));
        // Account 13's total also counts its earlier 50 row, giving 1,050.00.
        EXPECT_EQ(bar()[0][5], QStringLiteral("累计到当前共收入：") +
                                   (c.code == 13 ? QStringLiteral("1,050.00") : QStringLiteral("1,000.00")));
    }
}

TEST_F(JournalEntry, CancelLeavesNoRowAndRestoresAnEditedOne) {
    load(11);
    // Cancels the opening-balance dialog; the page drops the row, summary included.
    answerDialog([](TfmEntryDialog* d) { type(d, "jf", QStringLiteral("1000")); }, false);
    page->aAdd->trigger();
    EXPECT_EQ(shownTexts(), L({"请设置期初金额"}));
    EXPECT_TRUE(stored(11, "ID").isEmpty()) << "a cancelled opening balance is gone with its summary";
    EXPECT_TRUE(page->qry2->isEmpty());

    addRow(11, QStringLiteral("2026-03-01"), QStringLiteral("50"), QStringLiteral("0"), QStringLiteral("0"),
           QStringLiteral("0"), QStringLiteral("工资"));
    load(11);
    answerDialog(
        [](TfmEntryDialog* d) {
            type(d, "jf", QStringLiteral("99"));
            type(d, "zy", QStringLiteral("奖金"));
        },
        false);
    // Cancelling 修改 brings the row's stored values back in the list and leaves the table
    // unchanged.
    page->aAedit->trigger();
    EXPECT_EQ(page->qry2->state(), cw::data::DataSetState::Browse);
    EXPECT_EQ(page->qry2->fieldByName(QStringLiteral("jf")).asString(), QStringLiteral("50"));
    EXPECT_EQ(page->qry2->fieldByName(QStringLiteral("zy")).asString(), QStringLiteral("工资"));
    EXPECT_EQ(stored(11, "jf"), L({"50"}));

    // Accepting 修改 updates the row in place; no second row appears.
    answerDialog([](TfmEntryDialog* d) { type(d, "jf", QStringLiteral("99")); });
    page->aAedit->trigger();
    EXPECT_EQ(stored(11, "jf"), L({"99"}));
    EXPECT_EQ(page->qry2->rowCount(), 1);
}

TEST_F(JournalEntry, ADepositEntryAddsItsBankNameAsTypedUnlessAKnownNameMatches) {
    addRow(13, QStringLiteral("2026-03-01"), QStringLiteral("50"));
    load(13);
    const QStringList starter = banks();
    struct Case {
        const char* typed;
        bool accept;
        const char* added; // nullptr: no bank row added
    };
    const Case cases[] = {
        {" 招商银行 ", true, nullptr},          // differs only by blanks at the ends
        {"O'Brien Bank", true, "O'Brien Bank"}, // a quote is looked up and stored as typed
        {"O'Brien Bank", true, nullptr},
        {"  新银行  ", false, "  新银行  "}, // cancelled, still remembered, untrimmed
        {"", true, ""},                      // no bank: the empty name, once
        {"", true, nullptr},
        {"   ", true, nullptr},
    };
    // Grows by one name only where a case adds a bank.
    QStringList expected = starter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        answerDialog(
            [&c](TfmEntryDialog* d) {
                type(d, "jf", QStringLiteral("1"));
                // An empty typed name leaves the combo box as the dialog opened it.
                if (*c.typed)
                    typeBank(d, QString::fromUtf8(c.typed));
            },
            c.accept);
        // Counted before the trigger, so an accepted case adds exactly one row and a cancelled one
        // none.
        const int rowsBefore = stored(13, "ID").size();
        page->aAdd->trigger();
        if (c.added)
            expected.append(QString::fromUtf8(c.added));
        EXPECT_EQ(banks(), expected);
        EXPECT_EQ(stored(13, "ID").size(), rowsBefore + (c.accept ? 1 : 0));
        if (c.accept && *c.typed) {
            // The entry keeps the bank as typed, blanks included, even when no bank row was added
            // for it.
            EXPECT_EQ(stored(13, "yh").last(), QString::fromUtf8(c.typed));
        }
    }
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(JournalEntry, TheDialogDecidesAlsoWhenTheListHadTheFocus) {
    addRow(11, QStringLiteral("2026-03-01"), QStringLiteral("50"));
    panel->show();
    panel->activateWindow();
    // The panel must be the active window for the grid's key press to reach the page.
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    load(11);
    page->DbGrd->setFocus();
    ASSERT_TRUE(page->DbGrd->hasFocus());
    answerDialog([](TfmEntryDialog* d) { type(d, "jf", QStringLiteral("7")); }, false);
    // Ctrl+N from the grid opens the entry dialog; the answer types an amount and cancels.
    QTest::keyClick(page->DbGrd, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(stored(11, "jf"), L({"50"})) << "the dialog opening over the row does not post it";
    EXPECT_EQ(page->qry2->rowCount(), 1);
}

} // namespace
