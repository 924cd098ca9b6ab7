// Categories on the journal page: the 分类 box of the entry dialogs (chosen, typed, proposed by a
// rule, refused when unknown), the 分类 column of the grid, and 重新分类 with Ctrl+Z.
#include "main/categories/CategoryBox.h"
#include "main/journal/uEntryDialog.h"
#include "platform/datawidgets/DataGrid.h"
#include "tests/main/journal/JournalPageFixture.h"
#include "tests/support/Gui.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Fill = std::function<void(TfmEntryDialog*)>;

// The helpers drive the modal entry dialog that 添加 or 修改 opens, and read categories back from the
// database.
class JournalCategory : public JournalPageFixture {
protected:
    void answerDialog(const Fill& fill) {
        // The handler must be registered before the action is triggered, because it runs when the
        // next modal window opens.
        cw::test::onNextModal([fill](QWidget* w) {
            auto* dialog = qobject_cast<TfmEntryDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            // The amount and bank go in before `fill`, so a test's own filling can still change
            // them.
            giveAmount(dialog);
            giveBank(dialog);
            fill(dialog);
            dialog->btn1->click();
            // A dialog still shown after btn1 means the save was refused. The failure lists the
            // messages shown, and btn2 is clicked so the test does not stay inside the dialog.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open: " << shownTexts().join(QLatin1Char('|')).toStdString();
                dialog->btn2->click();
            }
        });
    }
    // An entry needs an amount to be saved: a new one gets 12 in its first box.
    static void giveAmount(TfmEntryDialog* dialog) {
        // The box is looked up by object name; when it is absent or already filled, it is left
        // alone.
        auto* jf = dialog->findChild<QLineEdit*>(QStringLiteral("jf"));
        if (jf && jf->text().trimmed().isEmpty())
            type(jf, "12");
    }
    static void type(QLineEdit* box, const char* text) {
        // Select-all plus Delete empties the box first, so an empty `text` leaves it cleared and
        // any other text replaces what was there.
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        if (*text)
            cw::test::commitText(box, QString::fromUtf8(text));
    }
    // The categories of the page's stored entries, by name, in ID order.
    QStringList categories(int code) const {
        // ifnull reports 未分类 both for an entry with no CategoryID and for one whose ID has no
        // Category row.
        cw::data::Query q(fmdm->SysConn);
        q.setSql(QStringLiteral(
                     "select ifnull((select Name from Category c where c.ID = jz.CategoryID), '未分类') "
                     "from jz where iType=%1 order by ID")
                     .arg(code));
        QStringList names;
        // A query that fails to open gives an empty list, which the comparisons then flag.
        if (q.open()) {
            for (int row = 0; row < q.rowCount(); ++row)
                names << q.stringAt(row, 0);
        }
        return names;
    }
};

TEST_F(JournalCategory, EveryDialogHasTheBoxAndTheGridItsColumn) {
    // Each account code has its own page and its own dialog, so every one is checked for the box
    // and the column.
    for (const int code : {11, 12, 13, 14, 15}) {
        SCOPED_TRACE(code);
        addRow(code, QStringLiteral("2026-03-01"), QStringLiteral("50"), QStringLiteral("0"),
               QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("期初"));
        load(code);
        QStringList titles;
        for (int i = 0; i < page->DbGrd->columnCount(); ++i)
            titles << page->DbGrd->column(i)->title();
        EXPECT_TRUE(titles.contains(QStringLiteral("分类"))) << titles.join(QLatin1Char(',')).toStdString();
        bool boxShown = false;
        QString name;
        answerDialog([&](TfmEntryDialog* d) {
            boxShown = d->category->isVisible() && d->lblCategory->isVisible();
            name = d->category->accessibleName();
            // "美团 外卖" matches a starter rule. The new entry has the highest ID, so it is the last
            // name in categories(code).
            type(d->zy, "美团 外卖");
        });
        page->aAdd->trigger();
        EXPECT_TRUE(boxShown);
        EXPECT_EQ(name, QStringLiteral("分类"));
        EXPECT_EQ(categories(code).last(), QStringLiteral("餐饮美食")) << "proposed by the starter rule";
    }
}

TEST_F(JournalCategory, ThePersonsChoiceBeatsTheRuleAndShowsInTheGrid) {
    addRow(11, QStringLiteral("2026-03-01"), QStringLiteral("50"));
    load(11);
    answerDialog([](TfmEntryDialog* d) {
        // Chosen first, then a 摘要 a rule knows: the choice stays.
        d->category->setFocus();
        // The category is chosen before the 摘要 is typed, so the rule that matches 美团 must not
        // replace the choice afterwards.
        cw::test::commitText(d->category->lineEdit(), QStringLiteral("宠物"));
        type(d->zy, "美团 猫粮");
        EXPECT_EQ(d->category->currentText(), QStringLiteral("宠物"));
    });
    page->aAdd->trigger();
    // The row from addRow has no category, so it reads 未分类.
    EXPECT_EQ(categories(11), L({"未分类", "宠物"}));
    // column() reads the page's query in memory, so this shows the page updated its row without
    // listing again.
    EXPECT_EQ(column("CategoryName").last(), QStringLiteral("宠物")) << "the grid shows it without a reload";

    // Editing: an entry keeps its category while its 摘要 changes; emptied, it is 未分类 again.
    ASSERT_TRUE(page->qry2->last().isOk());
    answerDialog([](TfmEntryDialog* d) {
        EXPECT_EQ(d->category->currentText(), QStringLiteral("宠物"));
        type(d->zy, "滴滴 快车");
        EXPECT_EQ(d->category->currentText(), QStringLiteral("宠物"));
        // With the box emptied, the entry is stored with no category, while the grid's column
        // holds empty text.
        d->category->setFocus();
        d->category->lineEdit()->selectAll();
        QTest::keyClick(d->category->lineEdit(), Qt::Key_Delete);
    });
    page->aAedit->trigger();
    EXPECT_EQ(categories(11), L({"未分类", "未分类"}));
    EXPECT_EQ(column("CategoryName").last(), QString());
}

TEST_F(JournalCategory, AnUnknownNameKeepsTheDialogOpenUntilItIsMended) {
    addRow(11, QStringLiteral("2026-03-01"), QStringLiteral("50"));
    load(11);
    QStringList said;
    bool stayedOpen = false;
    // Not answerDialog: here the first btn1 click must leave the dialog open, so the handler mends
    // the name itself and clicks again.
    cw::test::onNextModal([&](QWidget* w) {
        auto* d = qobject_cast<TfmEntryDialog*>(w);
        ASSERT_NE(d, nullptr);
        giveAmount(d);
        type(d->zy, "书");
        d->category->setFocus();
        cw::test::commitText(d->category->lineEdit(), QStringLiteral("读书"));
        d->btn1->click();
        // Both values are taken before the name is mended, while the refusal is still in view.
        stayedOpen = d->isVisible();
        said = shownTexts();
        EXPECT_TRUE(d->focusWidget() == d->category || d->focusWidget() == d->category->lineEdit());
        // The rejected text is selected so that the new name replaces it.
        d->category->lineEdit()->selectAll();
        cw::test::commitText(d->category->lineEdit(), QStringLiteral("文化休闲"));
        d->btn1->click();
    });
    page->aAdd->trigger();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said.first().startsWith(QStringLiteral("没有名为“读书”的分类")))
        << said.first().toStdString();
    EXPECT_EQ(categories(11), L({"未分类", "文化休闲"}));
}

// Two summaries match starter rules and 杂物 matches none, so reclassifying fills two rows and
// leaves the third 未分类.
TEST_F(JournalCategory, ReclassifyIsOneStepThatCtrlZTakesBack) {
    addRow(11, QStringLiteral("2026-03-01"), QStringLiteral("0"), QStringLiteral("30"), QStringLiteral("0"),
           QStringLiteral("0"), QStringLiteral("美团 外卖"));
    addRow(11, QStringLiteral("2026-03-02"), QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("0"),
           QStringLiteral("0"), QStringLiteral("地铁"));
    addRow(11, QStringLiteral("2026-03-03"), QStringLiteral("0"), QStringLiteral("9"), QStringLiteral("0"),
           QStringLiteral("0"), QStringLiteral("杂物"));
    load(11);
    page->actreclassify->trigger();
    EXPECT_EQ(categories(11), L({"餐饮美食", "公共交通", "未分类"}));
    EXPECT_EQ(column("CategoryName"), L({"餐饮美食", "公共交通", ""}));
    EXPECT_TRUE(page->CanUndo());

    // The panel must be the active window with the grid focused, or the Ctrl+Z shortcut would not
    // reach the page.
    panel->show();
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    page->DbGrd->setFocus();
    QTest::keyClick(page->DbGrd, Qt::Key_Z, Qt::ControlModifier);
    // A single Ctrl+Z clears both categories the rules set, which shows that 重新分类 was recorded as
    // one step.
    EXPECT_EQ(categories(11), L({"未分类", "未分类", "未分类"}));
    EXPECT_EQ(column("CategoryName"), L({"", "", ""}));

    // Nothing left to classify says so, and there is nothing to undo.
    install.exec(QStringLiteral("DELETE FROM CategoryRule"));
    page->actreclassify->trigger();
    EXPECT_EQ(shownTexts().last(), QStringLiteral("没有可按规则分类的未分类记录。"));
}

} // namespace
