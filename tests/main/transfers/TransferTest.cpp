// 转账 on the journal page: the dialog writes two linked entries, one question deletes both,
// Ctrl+Z takes the transfer or the delete back, and an edit of one side offers to follow on the
// other.
#include "main/journal/uJz.h"
#include "main/transfers/TransferPair.h"
#include "main/transfers/uTransfer.h"
#include "platform/data/DataSource.h"
#include "platform/datawidgets/DataGrid.h"
#include "tests/main/search/BookFixture.h"
#include "tests/support/Gui.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using cw::MessageAnswer;
using cw::MessageBox;

// Each test starts from the starter book plus one entry of 1000 in column jf for account 11, with
// the journal page of account 11 shown. category holds the id of the book's own 转账 category, which
// every transfer entry is expected to carry.
class Transfer : public BookFixture {
protected:
    void SetUp() override {
        BookFixture::SetUp();
        category = categoryId(QStringLiteral("转账")); // the starter book's own
        add({11, "2026-05-01", "1000", "0", "工资"});
        // panel owns page as its Qt parent, so resetting panel deletes the page as well.
        panel = std::make_unique<QWidget>();
        panel->resize(1000, 600);
        page = new Tfmjz(panel.get());
        page->setGeometry(panel->rect());
        panel->show();
        page->LoadJournal(11, jmAll, cw::Clock::now());
    }
    void TearDown() override {
        // The page goes before the book fixture tears down, so no query of the page outlives the
        // book.
        panel.reset();
        BookFixture::TearDown();
    }

    // Writes a transfer of `amount` from cash to the bank 招商银行 through the dialog.
    void transfer(const QString& amount) {
        // The callback is registered before the action is triggered, so it is ready to fill and
        // accept the dialog that acttransfer opens. Account 13 is chosen by its item data, not by
        // its position in the list.
        cw::test::onNextModal([amount](QWidget* dialog) {
            auto* transfer = static_cast<TfmTransfer*>(dialog);
            transfer->cbbTo->setCurrentIndex(transfer->cbbTo->findData(13));
            transfer->cbbToBank->setCurrentText(QStringLiteral("招商银行"));
            transfer->edtAmount->setText(amount);
            transfer->buttons->button(QDialogButtonBox::Ok)->click();
        });
        page->acttransfer->trigger();
    }

    // Every entry as "code date jf df yh category partner-code".
    QStringList book() const {
        // Each entry is left-joined to its partner through TransferID. The partner's iType thus
        // stands in the row as the other side's account, and an entry that is no transfer shows
        // empty cells there.
        cw::data::Query q(fmdm->SysConn);
        q.setSql(QStringLiteral("select a.iType, a.WriteDate, a.jf, a.df, a.yh, a.CategoryID, b.iType, a.zy "
                                "from jz a left join jz b on b.ID = a.TransferID order by a.ID"));
        QStringList rows;
        // A failed open yields one marker row, so the comparisons fail visibly instead of matching
        // an empty book.
        if (!q.open())
            return {QStringLiteral("<failed>")};
        // The loop ends at eof or at the first next() that fails.
        for (cw::Status moved = cw::Status::ok(); moved && !q.eof(); moved = q.next()) {
            QStringList cells;
            for (int c = 0; c < q.fieldCount(); ++c)
                cells << q.field(c)->asString();
            rows << cells.join(QLatin1Char(' '));
        }
        return rows;
    }

    qint64 category = 0;
    std::unique_ptr<QWidget> panel;
    Tfmjz* page = nullptr;
};

// 300.5 goes out of account 11 in df and into account 13 in jf with bank 招商银行. Each side names the
// other's account. One undo removes both entries from the book and the transfer's row from the
// page.
TEST_F(Transfer, TheDialogWritesTwoLinkedEntriesThatCtrlZTakesBack) {
    transfer(QStringLiteral("300.5"));
    const QString c = QString::number(category);
    EXPECT_EQ(book(), (QStringList{QStringLiteral("11 2026-05-01 1000 0    工资"),
                                   QStringLiteral("11 2026-05-15 0 300.5  %1 13 转账").arg(c),
                                   QStringLiteral("13 2026-05-15 300.5 0 招商银行 %1 11 转账").arg(c)}));
    EXPECT_EQ(page->qry2->rowCount(), 2);
    EXPECT_EQ(page->qry2->fieldByName(QStringLiteral("df")).asString(), QStringLiteral("300.5"));
    ASSERT_TRUE(page->CanUndo());
    page->UndoLast();
    EXPECT_EQ(book().size(), 1);
    EXPECT_EQ(page->qry2->rowCount(), 1);
}

// Each bad input leaves the dialog not accepted and shows its message in lblError, so the person
// can correct it in place.
TEST_F(Transfer, TheDialogRefusesWhatIsNoTransfer) {
    const struct {
        const char* amount;
        int to;
        const char* error;
    } cases[] = {
        {"", 13, "请输入转账金额。"},
        {"0", 13, "转账金额应大于零。"},
        {"50", 11, "转出和转入应是两个不同的帐户。"},
    };
    for (const auto& c : cases) {
        TfmTransfer dialog(11);
        dialog.cbbTo->setCurrentIndex(dialog.cbbTo->findData(c.to));
        dialog.edtAmount->setText(QString::fromUtf8(c.amount));
        dialog.buttons->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.amount;
        EXPECT_EQ(dialog.lblError->text(), QString::fromUtf8(c.error)) << c.amount;
    }
    // A dialog opened from the bank account 13 must offer cash (11) as its default target.
    TfmTransfer named(13);
    for (QComboBox* box : {named.cbbFrom, named.cbbTo})
        EXPECT_FALSE(box->accessibleName().isEmpty());
    EXPECT_EQ(named.edtAmount->accessibleName(), QStringLiteral("金额"));
    EXPECT_EQ(named.cbbTo->currentData().toInt(), 11); // from the bank, the usual move is to cash
}

// ForgetLastUndo drops the transfer's own undo, so the next undo can only take back the delete.
TEST_F(Transfer, DeletingOneSideDeletesBothAfterOneQuestionAndCtrlZBringsBoth) {
    transfer(QStringLiteral("200"));
    page->ForgetLastUndo();
    const QStringList before = book();
    MessageBox::setNextAnswer(MessageAnswer::Yes);
    page->aADel->trigger();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown()[0].text,
              QStringLiteral("这是一笔转账，另一帐户中对应的一笔将一起删除。是否要删除这两笔记录？"));
    EXPECT_EQ(book().size(), 1);
    ASSERT_TRUE(page->CanUndo());
    page->UndoLast();
    EXPECT_EQ(book(), before);
    EXPECT_EQ(page->qry2->rowCount(), 2);
}

// Answering No changes only this side, leaving the other at 200. Answering Yes makes the other
// side follow to 250. book().last() is account 13's entry, and its third cell is jf.
TEST_F(Transfer, ChangingOneSideOffersToChangeTheOther) {
    transfer(QStringLiteral("200"));
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        // The count of shown messages is cleared each round, so exactly one question per post is
        // checked.
        MessageBox::clearShown();
        ASSERT_TRUE(page->qry2->edit());
        const cw::Money amount = cw::Money::fromInteger(answer == MessageAnswer::Yes ? 250 : 220);
        ASSERT_TRUE(page->qry2->fieldByName(QStringLiteral("df")).setValue(QVariant::fromValue(amount)));
        MessageBox::setNextAnswer(answer);
        ASSERT_TRUE(page->qry2->post());
        ASSERT_EQ(MessageBox::shown().size(), 1);
        EXPECT_EQ(MessageBox::shown()[0].text,
                  QStringLiteral("这是一笔转账。是否同样修改另一帐户中对应的一笔？"));
        EXPECT_EQ(book().last().section(QLatin1Char(' '), 2, 2),
                  answer == MessageAnswer::Yes ? QStringLiteral("250") : QStringLiteral("200"));
    }
}

} // namespace
