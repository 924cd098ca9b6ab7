// What the four entry dialogs share, walked through each of them: the modes, the boxes bound to
// the journal row, the focus order with Enter, the date picker and the two buttons.
#include "main/journal/uJk.h"
#include "main/journal/uck.h"
#include "main/journal/utz.h"
#include "main/journal/uxj.h"
#include "tests/main/journal/EntryDialogFixture.h"
#include "tests/support/Gui.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ShownTexts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// One row per dialog kind, read by every TEST_P through GetParam(); the lists hold widget object
// names, so renaming a widget in a dialog means renaming it here too.
struct DialogCase {
    const char* name;
    // The iType the rows are stored and listed under; kDialogs pairs 11 with Cash, 13 with
    // Deposit, 14 with Investment and 15 with Loan.
    int code;
    // Opens the dialog through the fixture on the current journal row; openNew appends that row
    // first, while the edit tests call it after editRow.
    std::function<TfmEntryDialog*(cw::test::EntryDialogFixture&)> open;
    QString formName;
    QString memoName;
    // Expected dialog height in pixels; the width expected for all four is 368.
    int height;
    // Label name, column and caption of each amount box, in screen order.
    QList<QStringList> amounts;
    QStringList focusOrder; // names, in reading order; 确定 and 取消 follow
    QString firstFocus;     // where a new entry starts
    // Boxes where Enter moves the focus to the next control of focusOrder; in any other control of
    // focusOrder Enter leaves the focus where it is.
    QStringList enterBoxes;
    // Amount boxes hidden, together with their labels, when the account has no rows and the dialog
    // asks for the opening balance.
    QStringList hiddenForOpening;
    QString openingLabel; // the label that reads "期初余额" in opening-balance mode
};

// GoogleTest prints a parameter through this overload, so failure messages show the dialog's name
// instead of raw bytes.
void PrintTo(const DialogCase& c, std::ostream* out) {
    *out << c.name;
}

// Parameterised over kDialogs; the fixture supplies the journal data set, the row helpers and the
// dialog it keeps in its dialog member.
class EntryDialogTest : public ::testing::TestWithParam<DialogCase>, protected cw::test::EntryDialogFixture {
protected:
    // The new row is appended before the dialog opens, so the dialog binds to a row in Insert
    // state.
    TfmEntryDialog* openNew() {
        appendRow();
        return GetParam().open(*this);
    }
    // A missing name records a failure that carries the name, but the call still returns null, so
    // later dereferences can still crash.
    QWidget* child(const QString& name) const {
        QWidget* w = dialog->findChild<QWidget*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    // Null both when the name is missing and when the widget is not a QLineEdit, such as the combo
    // box, the date picker or the memo.
    QLineEdit* box(const QString& name) const { return qobject_cast<QLineEdit*>(child(name)); }
    // Names of the focus order as Tab walks it from the first control, once round.
    QStringList tabWalk(Qt::Key key) {
        QStringList walk;
        // focusOrder, then 确定 and 取消, then the return to the start: for Cash's six names the loop
        // runs for i from 0 to 8 and records nine names.
        const qsizetype rounds = GetParam().focusOrder.size() + 2;
        for (qsizetype i = 0; i <= rounds; ++i) {
            // The name is read before the key is sent, so the first entry is the control that held
            // the focus when the walk began.
            walk << focused()->objectName();
            QTest::keyClick(focused(), key);
        }
        return walk;
    }
    // The one message shown on opening an empty list; the size check fails if any other message
    // was shown earlier in the same test.
    void expectOpeningMessage() {
        ASSERT_EQ(cw::MessageBox::shown().size(), 1);
        const cw::MessageRequest& box = cw::MessageBox::shown().first();
        EXPECT_EQ(box.text, QStringLiteral("请设置期初金额"));
        EXPECT_EQ(box.caption, QStringLiteral("提示"));
        EXPECT_EQ(box.icon, cw::MessageIcon::Information);
        EXPECT_EQ(box.buttons, cw::MessageButtons::Ok);
        EXPECT_EQ(box.owner, dialog.get());
    }
};

// The journal page's way: created with the page as owner, bound, run modally.
class ModalEntryDialogTest : public ::testing::Test, protected cw::test::EntryDialogFixture {};

// One stored row of account 11 keeps the dialog out of opening-balance mode, so its focus starts
// in jf.
TEST_F(ModalEntryDialogTest, RunModallyItOpensCentredOnTheFirstBoxAndAnswersWithTheButtonPressed) {
    storeRow(11, QStringLiteral("2026-03-01"));
    list(11);
    appendRow();
    QWidget page;
    page.setGeometry(0, 0, 200, 100);
    page.show();
    // Owned by page as the journal page does it; BindEntry ties it to the appended row before each
    // exec.
    Tfmxj d(&page);
    d.BindEntry(ds1.get());
    QWidget* firstFocus = nullptr;
    // exec blocks, so the keys are sent from this callback, which runs once the modal dialog is
    // up.
    cw::test::onNextModal([&](QWidget* modal) {
        firstFocus = modal->focusWidget();
        QTest::keyClicks(modal->focusWidget(), QStringLiteral("88"));
        // Enter in jf moves the focus on to df, which is where the "2" lands.
        QTest::keyClick(modal->focusWidget(), Qt::Key_Enter);
        QTest::keyClicks(modal->focusWidget(), QStringLiteral("2"));
        // Space on the focused 确定 button accepts, so exec returns Accepted.
        d.btn1->setFocus();
        QTest::keyClick(d.btn1, Qt::Key_Space);
    });
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_EQ(firstFocus, d.jf);
    EXPECT_EQ(d.frameGeometry().center(), d.screen()->availableGeometry().center())
        << "centred on the screen";
    EXPECT_EQ(field("jf").asMoney().toPlainString(), QStringLiteral("88"));
    EXPECT_EQ(field("df").asMoney().toPlainString(), QStringLiteral("2"));

    // The same dialog object runs twice more: Escape and closing the window both answer Rejected.
    cw::test::onNextModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    cw::test::onNextModal([](QWidget* modal) { modal->close(); });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
}

TEST_P(EntryDialogTest, LooksAsDesignedWithAnEmptyCaptionWhenTheAccountHasEntries) {
    const DialogCase& c = GetParam();
    // A row of the listed account keeps the dialog in normal mode, so no message is shown and the
    // caption stays empty.
    storeRow(c.code, QStringLiteral("2026-03-01"), QStringLiteral("50"));
    list(c.code);
    TfmEntryDialog* d = openNew();
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
    EXPECT_FALSE(d->isOpeningBalance());
    EXPECT_EQ(d->objectName(), c.formName);
    EXPECT_EQ(d->windowTitle(), QString());
    EXPECT_EQ(d->size(), QSize(368, c.height));
    EXPECT_EQ(d->lbl3->text(), QStringLiteral("摘要信息："));
    EXPECT_EQ(d->lbl4->text(), QStringLiteral("备注信息："));
    EXPECT_EQ(d->lbl5->text(), QStringLiteral("记帐日期："));
    EXPECT_EQ(d->btn1->text(), QStringLiteral("确定"));
    EXPECT_EQ(d->btn2->text(), QStringLiteral("取消"));
    EXPECT_EQ(d->btn1->size(), QSize(71, 23));
    EXPECT_EQ(d->btn2->size(), QSize(69, 23));
    // 确定 starts in the left half and 取消 starts to the right of 确定's last pixel, so the two never
    // overlap.
    EXPECT_LT(d->btn1->x(), d->width() / 2);
    EXPECT_GT(d->btn2->x(), d->btn1->x() + d->btn1->width() - 1);
    EXPECT_EQ(d->zy->width(), 348);
    EXPECT_EQ(d->memo->objectName(), c.memoName);
    EXPECT_EQ(d->memo->size(), QSize(348, 89));
    EXPECT_TRUE(d->grp1->title().isEmpty());
    // The date text box stays hidden; the date is edited through dtp1.
    EXPECT_FALSE(d->date->isVisible());
    for (const QStringList& amount : c.amounts) {
        auto* label = dialog->findChild<QLabel*>(amount[0]);
        ASSERT_TRUE(label) << amount[0].toStdString();
        EXPECT_EQ(label->text(), amount[2]);
        EXPECT_EQ(label->buddy(), box(amount[1])) << "assistive technology names the box by its label";
        EXPECT_TRUE(label->isVisible());
        EXPECT_TRUE(box(amount[1])->isVisible());
        EXPECT_TRUE(d->grp1->isAncestorOf(box(amount[1])));
        // The fixture's new row has zero amounts, and a zero must show as an empty box.
        EXPECT_TRUE(box(amount[1])->text().isEmpty()) << "0 shows empty";
    }
    EXPECT_TRUE(d->zy->text().isEmpty());
    EXPECT_EQ(field("zy").asString(), QString());
    // Cash, Loan and Investment start in jf, Deposit starts in zy.
    EXPECT_EQ(focused(), child(c.firstFocus));
}

TEST_P(EntryDialogTest, AnEmptyListAsksForTheOpeningBalance) {
    const DialogCase& c = GetParam();
    // Rows of other accounts do not count.
    storeRow(c.code == 11 ? 13 : 11, QStringLiteral("2026-03-01"), QStringLiteral("50"));
    list(c.code);
    TfmEntryDialog* d = openNew();
    expectOpeningMessage();
    EXPECT_TRUE(d->isOpeningBalance());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("期初设置"));
    EXPECT_EQ(field("zy").asString(), QStringLiteral("期初余额"));
    EXPECT_EQ(d->zy->text(), QStringLiteral("期初余额"));
    for (const QStringList& amount : c.amounts) {
        const bool hidden = c.hiddenForOpening.contains(amount[1]);
        EXPECT_EQ(dialog->findChild<QLabel*>(amount[0])->isVisible(), !hidden) << amount[0].toStdString();
        EXPECT_EQ(box(amount[1])->isVisible(), !hidden) << amount[1].toStdString();
        // Only the openingLabel changes its caption; Loan has none, so each of its labels keeps
        // its caption and no box is hidden.
        const QString expected = amount[0] == c.openingLabel ? QStringLiteral("期初余额") : amount[2];
        EXPECT_EQ(dialog->findChild<QLabel*>(amount[0])->text(), expected);
    }
    // The boxes left keep their places.
    for (const QStringList& amount : c.amounts) {
        if (!c.hiddenForOpening.contains(amount[1])) {
            // A box's geometry is relative to grp1, so it is shifted by grp1's position before
            // being compared with grp1's geometry in the dialog.
            EXPECT_TRUE(d->grp1->geometry().contains(box(amount[1])->geometry().translated(d->grp1->pos())));
        }
    }
}

TEST_P(EntryDialogTest, AListNarrowedToADateWithoutEntriesAlsoAsksAndEditOnItStartsANewRow) {
    const DialogCase& c = GetParam();
    // The only row is dated apart from the narrowed date, so the listed account is empty although
    // its table is not.
    storeRow(c.code, QStringLiteral("2026-03-01"), QStringLiteral("50"));
    list(c.code, QStringLiteral("2026-03-02"));
    // 修改 on an empty list starts a new row.
    editRow(0);
    ASSERT_EQ(journal->state(), cw::data::DataSetState::Insert);
    c.open(*this);
    expectOpeningMessage();
    EXPECT_EQ(field("zy").asString(), QStringLiteral("期初余额"));
}

TEST_P(EntryDialogTest, EditShowsTheStoredRowAndWritesNothingUntilThePersonTypes) {
    const DialogCase& c = GetParam();
    storeRow(c.code, QStringLiteral("2026-02-03"), QStringLiteral("12.5"), QStringLiteral("工资"));
    list(c.code);
    editRow(0);
    TfmEntryDialog* d = c.open(*this);
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
    EXPECT_EQ(d->zy->text(), QStringLiteral("工资"));
    // The stored 12.5 is shown with two decimals.
    EXPECT_EQ(box(QStringLiteral("jf"))->text(), QStringLiteral("12.50"));
    EXPECT_EQ(d->dtp1->date(), QDate(2026, 2, 3));
    EXPECT_FALSE(journal->isModified()) << "showing the row's date is no change";
    EXPECT_EQ(field("WriteDate").asString(), QStringLiteral("2026-02-03"));
}

TEST_P(EntryDialogTest, TheDatePickerWritesTheDateOnlyWhenThePersonChangesIt) {
    const DialogCase& c = GetParam();
    storeRow(c.code, QStringLiteral("2026-03-01"));
    list(c.code);
    TfmEntryDialog* d = openNew();
    // The expected date is the one the dialog takes as today; a new row gets it in WriteDate as
    // soon as the dialog opens.
    EXPECT_EQ(d->dtp1->date(), QDate(2026, 3, 15)) << "a new row is dated today";
    EXPECT_EQ(field("WriteDate").asString(), QStringLiteral("2026-03-15"));

    // Down on the day part of the picker, from the keyboard.
    d->dtp1->setFocus();
    // Down in the day section steps the date back by one day, and the change reaches WriteDate at
    // once.
    d->dtp1->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(d->dtp1, Qt::Key_Down);
    EXPECT_EQ(field("WriteDate").asString(), QStringLiteral("2026-03-14"));
    // Picking in the calendar; the stored date never has a time of day.
    d->dtp1->setDate(QDate(2025, 12, 31));
    EXPECT_EQ(field("WriteDate").value().toDateTime(), cw::DateText::make(QDate(2025, 12, 31)));
    EXPECT_EQ(field("WriteDate").asString(), QStringLiteral("2025-12-31"));
    EXPECT_EQ(d->date->text(), QStringLiteral("2025-12-31")) << "the hidden date box follows";
}

TEST_P(EntryDialogTest, EnterMovesOnFromTheAmountBoxesOnlyAndTabWalksTheWholeOrderRound) {
    const DialogCase& c = GetParam();
    storeRow(c.code, QStringLiteral("2026-03-01"));
    list(c.code);
    TfmEntryDialog* d = openNew();
    QStringList order = c.focusOrder;
    // The two buttons close the Tab order after the last named control, so Tab from 取消 returns to
    // the first name.
    order << QStringLiteral("btn1") << QStringLiteral("btn2");

    QStringList forward = order;
    forward << order.first();
    child(order.first())->setFocus();
    // forward has focusOrder.size() + 3 names, exactly as many as tabWalk records, so both lists
    // cover one full round.
    EXPECT_EQ(tabWalk(Qt::Key_Tab).mid(0, forward.size()), forward);
    QStringList backward = forward;
    std::reverse(backward.begin(), backward.end());
    child(order.first())->setFocus();
    // Backtab walks the same round in reverse, starting and ending at the first name.
    EXPECT_EQ(tabWalk(Qt::Key_Backtab).mid(0, backward.size()), backward);

    for (qsizetype i = 0; i < c.focusOrder.size(); ++i) {
        QWidget* w = child(c.focusOrder[i]);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        // order has two names more than focusOrder, so i + 1 stays in range; for Cash, Enter in
        // df, the last box, moves to btn1 without pressing it.
        const QString expected = c.enterBoxes.contains(c.focusOrder[i]) ? order[i + 1] : c.focusOrder[i];
        EXPECT_EQ(focused()->objectName(), expected) << "Enter in " << c.focusOrder[i].toStdString();
    }
    EXPECT_TRUE(d->isVisible()) << "Enter in a box presses no button";
    // No Enter accepted the dialog, so the row is still unposted.
    EXPECT_EQ(journal->state(), cw::data::DataSetState::Insert);
}

TEST_P(EntryDialogTest, InOpeningBalanceModeTheFocusSkipsTheHiddenBoxes) {
    const DialogCase& c = GetParam();
    // No rows are stored, so the dialog opens in opening-balance mode.
    list(c.code);
    openNew();
    expectOpeningMessage();
    QStringList visible;
    for (const QString& name : c.focusOrder)
        if (!c.hiddenForOpening.contains(name))
            visible << name;
    // For Cash, with df hidden, the expected walk is zy, category, mm, dtp1, jf, btn1, btn2 and
    // back to zy.
    visible << QStringLiteral("btn1") << QStringLiteral("btn2") << visible.first();
    child(visible.first())->setFocus();
    EXPECT_EQ(tabWalk(Qt::Key_Tab).mid(0, visible.size()), visible);
    for (const QString& name : c.enterBoxes) {
        if (c.hiddenForOpening.contains(name))
            continue;
        child(name)->setFocus();
        QTest::keyClick(child(name), Qt::Key_Enter);
        // In Cash the control after jf among the visible ones is btn1, because the hidden df is
        // skipped.
        EXPECT_EQ(focused()->objectName(), visible[visible.indexOf(name) + 1]) << name.toStdString();
    }
}

TEST_P(EntryDialogTest, AmountBoxesTakeOnlyTheCharactersOfANumber) {
    const DialogCase& c = GetParam();
    storeRow(c.code, QStringLiteral("2026-03-01"));
    list(c.code);
    openNew();
    for (const QStringList& amount : c.amounts) {
        QLineEdit* b = box(amount[1]);
        b->setFocus();
        // Letters, the comma and the percent sign are dropped as typed, leaving 123.5.
        QTest::keyClicks(b, QStringLiteral("a1b2,3x.5%"));
        EXPECT_EQ(b->text(), QStringLiteral("123.5")) << amount[1].toStdString();
        EXPECT_FALSE(b->testAttribute(Qt::WA_InputMethodEnabled)) << "no input method in an amount box";
    }
}

TEST_P(EntryDialogTest, AnAmountTypedWithTheKeyboardAloneIsInTheRowWhenOkCloses) {
    const DialogCase& c = GetParam();
    storeRow(c.code, QStringLiteral("2026-03-01"));
    list(c.code);
    TfmEntryDialog* d = openNew();
    ASSERT_EQ(focused(), child(c.firstFocus));
    // The first amount box of the order takes the amount; Tab walks on to 确定.
    const QString first = c.enterBoxes.first();
    while (focused()->objectName() != first)
        QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClicks(focused(), QStringLiteral("1234.56"));
    // Return moves the focus on from the amount box without accepting the dialog.
    QTest::keyClick(focused(), Qt::Key_Return);
    while (focused() != d->btn1)
        QTest::keyClick(focused(), Qt::Key_Tab);
    // Return on the focused 确定 accepts.
    QTest::keyClick(d->btn1, Qt::Key_Return);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(journal->state(), cw::data::DataSetState::Insert) << "the page posts, not the dialog";
    // field takes a const char*, so the box name goes through toLatin1.
    EXPECT_EQ(field(first.toLatin1().constData()).asMoney().toPlainString(), QStringLiteral("1234.56"));
    // Posting here shows the typed value reaches the table as the same decimal text.
    ASSERT_TRUE(journal->post());
    EXPECT_EQ(stored(QStringLiteral("select %1 from jz where iType=%2 and WriteDate=#2026-03-15#")
                         .arg(first)
                         .arg(c.code)),
              QStringLiteral("1234.56"));
}

TEST_P(EntryDialogTest, OkWritesWhatIsStillTypedAndARefusedTextKeepsTheDialogOpen) {
    const DialogCase& c = GetParam();
    storeRow(c.code, QStringLiteral("2026-03-01"));
    list(c.code);
    TfmEntryDialog* d = openNew();
    QLineEdit* jf = box(QStringLiteral("jf"));
    jf->setFocus();
    // A lone minus sign gets into the box while typing but is refused when 确定 is pressed.
    QTest::keyClicks(jf, QStringLiteral("-"));
    d->btn1->click(); // as a shortcut would, without taking the focus
    ASSERT_EQ(cw::MessageBox::shown().size(), 1);
    EXPECT_EQ(cw::MessageBox::shown().first().caption, QStringLiteral("错误"));
    EXPECT_TRUE(d->isVisible());
    // After the refusal the focus goes back to the refused box.
    EXPECT_EQ(focused(), jf);
    EXPECT_TRUE(field("jf").asMoney().isZero()) << "the old value stays";

    // Typing after the minus gives "-7", which 确定 accepts.
    QTest::keyClicks(jf, QStringLiteral("7"));
    d->btn1->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(field("jf").asMoney().toPlainString(), QStringLiteral("-7"));
}

// An entry needs an amount on one side, the opening balance too: 确定 with every amount box empty
// names the boxes shown, leaves the focus in the first of them and keeps the dialog.
TEST_P(EntryDialogTest, OkWithoutAnAmountSaysWhichBoxesTakeOneAndKeepsTheDialog) {
    const DialogCase& c = GetParam();
    // Both modes run for the same dialog kind; emptying the table lets the entry pass store its
    // one row while the opening pass finds none.
    for (const bool opening : {false, true}) {
        SCOPED_TRACE(opening ? "opening balance" : "entry");
        install.exec(QStringLiteral("DELETE FROM jz"));
        if (!opening)
            storeRow(c.code, QStringLiteral("2026-03-01"), QStringLiteral("50"));
        list(c.code);
        TfmEntryDialog* d = openNew();
        // Drops the opening-balance message, so shownTexts holds only the refusal.
        cw::MessageBox::clearShown();
        d->zy->setFocus();
        cw::test::commitText(d->zy, QStringLiteral("忘了金额"));
        d->btn1->click();
        QStringList captions;
        for (const QStringList& amount : c.amounts) {
            // In opening mode only the visible boxes are named, the opening label under 期初余额;
            // chopped(1) drops the trailing colon, so 收入金额： becomes 收入金额.
            if (!opening || !c.hiddenForOpening.contains(amount[1]))
                captions << (opening && amount[0] == c.openingLabel ? QStringLiteral("期初余额")
                                                                    : amount[2].chopped(1));
        }
        const QStringList texts = cw::test::shownTexts();
        ASSERT_EQ(texts.size(), 1);
        EXPECT_EQ(cw::MessageBox::shown().first().caption, QStringLiteral("错误"));
        EXPECT_TRUE(texts[0].startsWith(QStringLiteral("请在“"))) << texts[0].toStdString();
        EXPECT_TRUE(texts[0].endsWith(QStringLiteral("”中输入金额"))) << texts[0].toStdString();
        for (const QString& caption : captions)
            EXPECT_TRUE(texts[0].contains(QStringLiteral("“%1”").arg(caption))) << texts[0].toStdString();
        // Each named caption brings one opening quote, the first being the one inside the "请在“"
        // prefix, so the count equals the number of boxes named.
        EXPECT_EQ(texts[0].count(QStringLiteral("“")), captions.size());
        EXPECT_TRUE(d->isVisible());
        auto* amountBox = qobject_cast<QLineEdit*>(focused());
        ASSERT_NE(amountBox, nullptr);
        EXPECT_TRUE(d->grp1->isAncestorOf(amountBox));

        // A negative amount is accepted; only an entry with every amount empty is refused.
        QTest::keyClicks(amountBox, QStringLiteral("-3"));
        d->btn1->click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(field(amountBox->objectName().toLatin1().constData()).asMoney().toPlainString(),
                  QStringLiteral("-3"));
        // Drops the inserted row before the next pass.
        journal->cancel();
    }
}

TEST_P(EntryDialogTest, CancelAndTheCloseBoxRejectAndLeaveTheRowToThePage) {
    const DialogCase& c = GetParam();
    list(c.code);
    TfmEntryDialog* d = openNew();
    expectOpeningMessage();
    // Space on 取消 rejects.
    QTest::keyClick(d->btn2, Qt::Key_Space);
    EXPECT_EQ(d->result(), QDialog::Rejected);
    // The row is still in Insert after 取消; the test cancels it itself and then finds no row
    // stored.
    EXPECT_EQ(journal->state(), cw::data::DataSetState::Insert);
    journal->cancel();
    EXPECT_EQ(stored(QStringLiteral("select count(*) from jz where iType=%1").arg(c.code)),
              QStringLiteral("0"))
        << "cancel in opening-balance mode drops the row and its summary";

    // The list is still empty, so the second open asks for the opening balance again, which makes
    // two messages in all.
    appendRow();
    d = c.open(*this);
    EXPECT_EQ(cw::MessageBox::shown().size(), 2);
    // Setting Accepted before close shows that closing the window answers Rejected whatever the
    // result was before.
    d->setResult(QDialog::Accepted);
    d->close();
    EXPECT_EQ(d->result(), QDialog::Rejected);
}

TEST_P(EntryDialogTest, TheOpeningSummaryCanBeReplaced) {
    const DialogCase& c = GetParam();
    list(c.code);
    TfmEntryDialog* d = openNew();
    expectOpeningMessage();
    d->zy->setFocus();
    // selectAll makes the committed text replace 期初余额 instead of being added to it.
    d->zy->selectAll();
    cw::test::commitText(d->zy, QStringLiteral("上月结余"));
    d->memo->setFocus();
    cw::test::commitText(d->memo, QStringLiteral("第一行"));
    box(QStringLiteral("jf"))->setFocus();
    QTest::keyClicks(box(QStringLiteral("jf")), QStringLiteral("100"));
    d->btn1->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    ASSERT_TRUE(journal->post());
    EXPECT_EQ(stored(QStringLiteral("select zy from jz where iType=%1").arg(c.code)),
              QStringLiteral("上月结余"));
    EXPECT_EQ(stored(QStringLiteral("select Memo from jz where iType=%1").arg(c.code)),
              QStringLiteral("第一行"));
}

// 修改 of an entry: the focus starts in the box that holds its amount, written with two
// decimals, and a 摘要 longer than its box shows its start.
TEST_P(EntryDialogTest, EditStartsInTheAmountAndShowsTheSummaryFromItsStart) {
    const DialogCase& c = GetParam();
    // Eighty copies of one character between a start and an end make the summary longer than the
    // box.
    const QString summary = QStringLiteral("超市购物：") + QString(80, QChar(0x7C73)) + QStringLiteral("结尾");
    // One pass per amount column, each from an emptied table whose single row has its amount in
    // that column only.
    for (const QStringList& amount : c.amounts) {
        SCOPED_TRACE(amount[1].toStdString());
        install.exec(QStringLiteral("DELETE FROM jz"));
        install.exec(QStringLiteral("INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother, zy, yh) "
                                    "VALUES (%1, '2026-03-01', 0, 0, 0, 0, '%2', '中国银行')")
                         .arg(c.code)
                         .arg(summary));
        // The amount is written straight into the table, so each pass checks that the focus goes
        // to whichever box holds the nonzero amount.
        install.exec(QStringLiteral("UPDATE jz SET %1 = 87.9").arg(amount[1]));
        list(c.code);
        editRow(0);
        TfmEntryDialog* d = c.open(*this);
        EXPECT_EQ(focused(), box(amount[1]));
        EXPECT_EQ(box(amount[1])->text(), QStringLiteral("87.90"));
        EXPECT_EQ(d->zy->text(), summary);
        // The cursor at 0 keeps the line edit scrolled to its start; the cursor rectangle within
        // the first quarter of the box confirms that.
        EXPECT_EQ(d->zy->cursorPosition(), 0);
        EXPECT_LT(d->zy->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), d->zy->width() / 4) << "the start is in view";
        EXPECT_FALSE(journal->isModified());
        // Releases the fixture's dialog before cancelling, so the next pass opens a new one on a
        // reloaded list.
        dialog.reset();
        journal->cancel();
    }
}

// Names, captions, sizes and focus rules of each dialog, in DialogCase field order.
const DialogCase kDialogs[] = {
    {"Cash",
     11,
     [](cw::test::EntryDialogFixture& f) -> TfmEntryDialog* { return f.template open<Tfmxj>(); },
     QStringLiteral("fmxj"),
     QStringLiteral("mm"),
     289,
     {{u"lbl1"_s, u"jf"_s, u"收入金额："_s}, {u"lbl2"_s, u"df"_s, u"支出金额："_s}},
     {u"zy"_s, u"category"_s, u"mm"_s, u"dtp1"_s, u"jf"_s, u"df"_s},
     u"jf"_s,
     {u"jf"_s, u"df"_s},
     {u"df"_s},
     u"lbl1"_s},
    {"Deposit",
     13,
     // A deposit needs a bank; an account without entries offers none.
     [](cw::test::EntryDialogFixture& f) -> TfmEntryDialog* {
         // The fixture opens the dialog first; the bank is set only when the combo box shows none,
         // so a bank it already shows is kept.
         auto* d = f.template open<Tfmck>();
         if (d->cbb1->currentText().isEmpty())
             d->cbb1->setEditText(QStringLiteral("中国银行"));
         return d;
     },
     QStringLiteral("fmck"),
     QStringLiteral("dbmmoMM"),
     311,
     {{u"lbl1"_s, u"jf"_s, u"存入金额："_s},
      {u"lbl2"_s, u"df"_s, u"取出金额："_s},
      {u"lbl6"_s, u"jfother"_s, u"利息收入："_s},
      {u"lbl7"_s, u"dfother"_s, u"扣除手续费："_s}},
     {u"zy"_s, u"category"_s, u"dbmmoMM"_s, u"dtp1"_s, u"cbb1"_s, u"jf"_s, u"df"_s, u"jfother"_s, u"dfother"_s},
     u"zy"_s,
     {u"jf"_s, u"df"_s, u"jfother"_s, u"dfother"_s},
     {u"df"_s, u"jfother"_s, u"dfother"_s},
     u"lbl1"_s},
    {"Loan",
     15,
     [](cw::test::EntryDialogFixture& f) -> TfmEntryDialog* { return f.template open<Tfmjk>(); },
     QStringLiteral("fmjk"),
     QStringLiteral("dbmmomem"),
     296,
     {{u"lbljf"_s, u"jf"_s, u"借入金额："_s}, {u"lbldf"_s, u"df"_s, u"借出金额："_s}},
     {u"zy"_s, u"category"_s, u"dbmmomem"_s, u"dtp1"_s, u"jf"_s, u"df"_s},
     u"jf"_s,
     {u"jf"_s, u"df"_s},
     {},
     QString()},
    {"Investment",
     14,
     [](cw::test::EntryDialogFixture& f) -> TfmEntryDialog* { return f.template open<Tfmtz>(); },
     QStringLiteral("fmtz"),
     QStringLiteral("dbmmomm"),
     296,
     {{u"lbl6"_s, u"jfother"_s, u"投资金额："_s},
      {u"lbl1"_s, u"jf"_s, u"投资收益："_s},
      {u"lbl2"_s, u"df"_s, u"投资损益："_s}},
     {u"zy"_s, u"category"_s, u"dbmmomm"_s, u"dtp1"_s, u"jfother"_s, u"jf"_s, u"df"_s},
     u"jf"_s,
     {u"jf"_s, u"df"_s},
     {u"df"_s},
     u"lbl6"_s},
};

// The test name suffix comes from the name field, for example
// Dialogs/EntryDialogTest.EditShowsTheStoredRowAndWritesNothingUntilThePersonTypes/Cash.
INSTANTIATE_TEST_SUITE_P(Dialogs, EntryDialogTest, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
