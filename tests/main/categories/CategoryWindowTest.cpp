// 分类管理 and 分类规则 driven as a person drives them: buttons, the small questions answered,
// the tree and the list showing what the book holds.
#include "main/categories/CategoryWindow.h"
#include "main/categories/CategoryBox.h"
#include "main/categories/CategoryQuestion.h"
#include "main/categories/RuleEditor.h"
#include "main/categories/RuleWindow.h"
#include "platform/widgets/MessageBox.h"
#include "tests/main/categories/CategoryBookFixture.h"
#include "tests/support/Gui.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using namespace cw::categories;

// Every test starts and ends with an empty record of message boxes, so shown() holds only boxes
// raised by the test itself.
class CategoryWindows : public cw::test::CategoryBook {
protected:
    void SetUp() override {
        CategoryBook::SetUp();
        cw::MessageBox::clearShown();
    }
    void TearDown() override { cw::MessageBox::clearShown(); }

    // Answers the next small question: types `name` or picks the choice whose text starts with it.
    static void answer(const char* text) {
        // The handler is registered before the click that opens the question, as each test does,
        // and it runs when that question appears.
        cw::test::onNextModal([text](QWidget* w) {
            auto* ask = qobject_cast<CategoryQuestion*>(w);
            ASSERT_NE(ask, nullptr);
            // A question with a name box asks for a name; otherwise it offers choices in
            // choiceBox.
            if (ask->nameBox) {
                // Selecting first makes the typed text replace any name already in the box, as
                // happens when renaming.
                ask->nameBox->selectAll();
                cw::test::commitText(ask->nameBox, QString::fromUtf8(text));
            } else {
                const int at = ask->choiceBox->findText(QString::fromUtf8(text), Qt::MatchStartsWith);
                // A failed ASSERT here returns only from the handler.
                ASSERT_GE(at, 0) << text;
                ask->choiceBox->setCurrentIndex(at);
            }
            QTest::mouseClick(ask->okButton, Qt::LeftButton);
        });
    }
    static QTreeWidgetItem* itemNamed(QTreeWidget* tree, const char* name) {
        // This is an exact, recursive search of column 0, giving the first match or nullptr.
        const QList<QTreeWidgetItem*> found =
            tree->findItems(QString::fromUtf8(name), Qt::MatchExactly | Qt::MatchRecursive, 0);
        return found.isEmpty() ? nullptr : found.first();
    }
};

TEST_F(CategoryWindows, AddingARenamingAndASubCategoryShowInTheTree) {
    CategoryWindow window(&connection);
    window.show();
    ASSERT_NE(itemNamed(window.tree, "餐饮美食"), nullptr);
    // With 工资薪金 selected, the add question offers the Income kind, which column 1 shows as 收入.
    window.tree->setCurrentItem(itemNamed(window.tree, "工资薪金"));

    answer("兼职收入");
    QTest::mouseClick(window.addButton, Qt::LeftButton);
    QTreeWidgetItem* added = itemNamed(window.tree, "兼职收入");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->text(1), QStringLiteral("收入")) << "the kind of the selected category is offered";
    // The new category becomes current, so the next add-sub goes under 兼职收入.
    EXPECT_EQ(window.tree->currentItem(), added);

    answer("家教");
    QTest::mouseClick(window.addSubButton, Qt::LeftButton);
    QTreeWidgetItem* sub = itemNamed(window.tree, "家教");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->parent(), itemNamed(window.tree, "兼职收入"));
    // The new sub-category is now current, which is why add-sub is disabled and why the rename
    // below renames 家教.
    EXPECT_FALSE(window.addSubButton->isEnabled()) << "no sub-category under a sub-category";

    answer("家教课");
    QTest::mouseClick(window.renameButton, Qt::LeftButton);
    EXPECT_NE(itemNamed(window.tree, "家教课"), nullptr);
    EXPECT_EQ(itemNamed(window.tree, "家教"), nullptr);
    EXPECT_TRUE(window.changed());

    // A name taken is refused with its reason, and nothing changes.
    answer("宠物");
    QTest::mouseClick(window.renameButton, Qt::LeftButton);
    // There is exactly one box, since SetUp cleared the record and the earlier steps raised none.
    ASSERT_EQ(cw::MessageBox::shown().size(), 1);
    EXPECT_TRUE(cw::MessageBox::shown().first().text.contains(QStringLiteral("已有名为“宠物”")));
    EXPECT_NE(itemNamed(window.tree, "家教课"), nullptr);
}

TEST_F(CategoryWindows, DeletingAUsedCategoryAsksWhereItsEntriesGo) {
    const qint64 pets = idOf("宠物");
    const qint64 a = addEntry(11, "猫粮", pets);
    CategoryWindow window(&connection);
    window.show();
    QTreeWidgetItem* item = itemNamed(window.tree, "宠物");
    ASSERT_NE(item, nullptr);
    // Column 2 counts the category's entries, here the one added above.
    EXPECT_EQ(item->text(2), QStringLiteral("1"));
    window.tree->setCurrentItem(item);

    QString asked;
    cw::test::onNextModal([&asked](QWidget* w) {
        auto* ask = qobject_cast<CategoryQuestion*>(w);
        ASSERT_NE(ask, nullptr);
        asked = ask->prompt->text();
        EXPECT_EQ(ask->choiceBox->currentText(), QStringLiteral("未分类"))
            << "nothing is chosen for the person";
        ask->choiceBox->setCurrentIndex(
            ask->choiceBox->findText(QStringLiteral("日用百货"), Qt::MatchStartsWith));
        QTest::mouseClick(ask->okButton, Qt::LeftButton);
    });
    QTest::mouseClick(window.deleteButton, Qt::LeftButton);
    // The prompt names the category and its entry count before offering a target.
    EXPECT_EQ(asked, QStringLiteral("“宠物”有 1 条记录。删除后，这些记录改为："));
    EXPECT_EQ(itemNamed(window.tree, "宠物"), nullptr);
    EXPECT_EQ(column(QStringLiteral("select CategoryID from jz where ID = %1").arg(a)),
              QStringList{QString::number(idOf("日用百货"))});
    // 日用百货 now counts the moved entry.
    EXPECT_EQ(itemNamed(window.tree, "日用百货")->text(2), QStringLiteral("1"));

    // An unused one asks once, 否 keeping it.
    window.tree->setCurrentItem(itemNamed(window.tree, "保险"));
    // An unused category gets a yes/no box instead of the choice question, and No cancels the
    // delete.
    cw::MessageBox::setNextAnswer(cw::MessageAnswer::No);
    QTest::mouseClick(window.deleteButton, Qt::LeftButton);
    EXPECT_NE(itemNamed(window.tree, "保险"), nullptr);
    ASSERT_FALSE(cw::MessageBox::shown().isEmpty());
    EXPECT_TRUE(cw::MessageBox::shown().last().defaultNo);
}

TEST_F(CategoryWindows, MovingACategoryUnderAnotherAndBackKeepsItsEntries) {
    const qint64 pets = idOf("宠物");
    const qint64 entry = addEntry(11, "猫粮", pets);
    CategoryWindow window(&connection);
    window.show();
    window.tree->setCurrentItem(itemNamed(window.tree, "宠物"));

    QStringList offered;
    cw::test::onNextModal([&offered](QWidget* w) {
        auto* ask = qobject_cast<CategoryQuestion*>(w);
        ASSERT_NE(ask, nullptr);
        // Every choice offered is recorded before 日用百货 is picked.
        for (int i = 0; i < ask->choiceBox->count(); ++i)
            offered << ask->choiceBox->itemText(i);
        ask->choiceBox->setCurrentIndex(ask->choiceBox->findText(QStringLiteral("日用百货")));
        QTest::mouseClick(ask->okButton, Qt::LeftButton);
    });
    QTest::mouseClick(window.moveUnderButton, Qt::LeftButton);
    EXPECT_TRUE(offered.contains(QStringLiteral("餐饮美食")));
    EXPECT_FALSE(offered.contains(QStringLiteral("工资薪金"))) << "only parents of its kind are offered";
    EXPECT_FALSE(offered.contains(QStringLiteral("早餐"))) << "nor sub-categories";
    EXPECT_FALSE(offered.contains(QStringLiteral("（顶层）"))) << "it is at the top level already";
    QTreeWidgetItem* moved = itemNamed(window.tree, "宠物");
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->parent(), itemNamed(window.tree, "日用百货"));
    // The moved item keeps its entry count and stays current.
    EXPECT_EQ(moved->text(2), QStringLiteral("1"));
    EXPECT_EQ(window.tree->currentItem(), moved);
    EXPECT_TRUE(window.changed());

    // The top-level choice appears now that 宠物 sits under 日用百货.
    answer("（顶层）");
    QTest::mouseClick(window.moveUnderButton, Qt::LeftButton);
    EXPECT_EQ(itemNamed(window.tree, "宠物")->parent(), nullptr);
    // Moving there and back leaves the entry on 宠物's ID.
    EXPECT_EQ(column(QStringLiteral("select CategoryID from jz where ID = %1").arg(entry)),
              QStringList{QString::number(pets)});

    // A parent with children stays a parent: refused with the reason, nothing moved.
    window.tree->setCurrentItem(itemNamed(window.tree, "餐饮美食"));
    answer("日用百货");
    QTest::mouseClick(window.moveUnderButton, Qt::LeftButton);
    // Only this refusal has raised a box so far.
    ASSERT_EQ(cw::MessageBox::shown().size(), 1);
    EXPECT_TRUE(cw::MessageBox::shown().first().text.contains(QStringLiteral("“餐饮美食”有子分类")));
    EXPECT_EQ(itemNamed(window.tree, "餐饮美食")->parent(), nullptr);
}

TEST_F(CategoryWindows, MergeAndHideFromTheButtons) {
    const qint64 a = addEntry(11, "宠物医院", idOf("宠物"));
    CategoryWindow window(&connection);
    window.show();
    window.tree->setCurrentItem(itemNamed(window.tree, "宠物"));
    answer("医疗健康");
    // The answer to the merge question, 医疗健康, is the category that receives 宠物's entries.
    QTest::mouseClick(window.mergeButton, Qt::LeftButton);
    EXPECT_EQ(itemNamed(window.tree, "宠物"), nullptr);
    EXPECT_EQ(column(QStringLiteral("select CategoryID from jz where ID = %1").arg(a)),
              QStringList{QString::number(idOf("医疗健康"))});
    // The merge target becomes current, so the hide button below acts on 医疗健康.
    EXPECT_EQ(window.tree->currentItem()->text(0), QStringLiteral("医疗健康"));

    QTest::mouseClick(window.hideButton, Qt::LeftButton);
    // Column 3 marks the hidden state, and the button now offers to show it again.
    EXPECT_EQ(itemNamed(window.tree, "医疗健康")->text(3), QStringLiteral("已隐藏"));
    EXPECT_EQ(window.hideButton->text(), QStringLiteral("显示"));
    CategoryList list;
    ASSERT_TRUE(list.load(&connection).isOk());
    // Hiding is written to the book: a fresh load leaves 医疗健康 out of choosable.
    const auto choosable = list.choosable();
    EXPECT_TRUE(std::none_of(choosable.begin(), choosable.end(),
                             [](const Category* c) { return c->name == QStringLiteral("医疗健康"); }));
}

TEST_F(CategoryWindows, ARuleIsWrittenFromItsEditorAndTriedOnTheBook) {
    // This adds three uncategorized entries of 10 on page 11 and one of 300 on page 13, all with
    // 星巴克 as their first word.
    for (int i = 0; i < 3; ++i)
        addEntry(11, "星巴克 拿铁");
    addEntry(13, "星巴克 会员卡", 0, "300");
    RuleWindow window(&connection);
    window.show();
    const int starterRules = window.list->topLevelItemCount();
    // The starter book brings rules of its own, and the new rule is expected after them at index
    // starterRules.
    ASSERT_GT(starterRules, 20);

    cw::test::onNextModal([](QWidget* w) {
        auto* editor = qobject_cast<RuleEditor*>(w);
        ASSERT_NE(editor, nullptr);
        editor->fieldBox->setCurrentIndex(editor->fieldBox->findText(QStringLiteral("对方")));
        cw::test::commitText(editor->patternBox, QStringLiteral("星巴克"));
        // The maximum of 100 keeps out the 300 entry, so the try finds only the three on page 11.
        cw::test::commitText(editor->maxBox, QStringLiteral("100"));
        editor->categoryBox->setEditText(QStringLiteral("餐饮美食"));
        QTest::mouseClick(editor->tryButton, Qt::LeftButton);
        EXPECT_EQ(editor->caught->text(), QStringLiteral("这条规则会归入 3 条记录。"));
        ASSERT_EQ(editor->caughtList->topLevelItemCount(), 3);
        // Column 1 shows the account of the entry's page, 现金帐户 for page 11, and column 2 shows its
        // summary.
        EXPECT_EQ(editor->caughtList->topLevelItem(0)->text(1), QStringLiteral("现金帐户"));
        EXPECT_EQ(editor->caughtList->topLevelItem(0)->text(2), QStringLiteral("星巴克 拿铁"));
        QTest::mouseClick(editor->okButton, Qt::LeftButton);
    });
    QTest::mouseClick(window.addButton, Qt::LeftButton);
    ASSERT_EQ(window.list->topLevelItemCount(), starterRules + 1);
    QTreeWidgetItem* added = window.list->topLevelItem(starterRules);
    EXPECT_EQ(window.list->currentItem(), added);
    // Column 1 describes field, match and pattern, column 2 the amount range, and column 3 the
    // category.
    EXPECT_EQ(added->text(1), QStringLiteral("对方 包含 “星巴克”"));
    EXPECT_EQ(added->text(2), QStringLiteral("≤ 100.00"));
    EXPECT_EQ(added->text(3), QStringLiteral("餐饮美食"));

    // Up moves it before the rule above it; 删除 asks with 否 as the default.
    QTest::mouseClick(window.upButton, Qt::LeftButton);
    // One step up puts the new rule just before the last starter rule, and it stays current.
    EXPECT_EQ(window.list->indexOfTopLevelItem(window.list->currentItem()), starterRules - 1);
    // Yes confirms the delete, bringing the list back to its starter count.
    cw::MessageBox::setNextAnswer(cw::MessageAnswer::Yes);
    QTest::mouseClick(window.deleteButton, Qt::LeftButton);
    EXPECT_EQ(window.list->topLevelItemCount(), starterRules);
    EXPECT_TRUE(cw::MessageBox::shown().last().defaultNo);
}

TEST_F(CategoryWindows, TheRuleEditorRefusesWhatItCannotKeep) {
    CategoryList list;
    ASSERT_TRUE(list.load(&connection).isOk());
    // This opens an editor for a new, empty rule over the starter categories.
    RuleEditor editor(&connection, list, CategoryRule{});
    editor.show();
    const struct {
        const char* pattern;
        const char* min;
        const char* category;
        const char* says;
    } cases[] = {
        {"", "", "宠物", "请输入要查找的文字"},
        {"猫", "abc", "宠物", "金额范围"},
        {"猫", "", "没有这个", "没有名为“没有这个”的分类"},
        {"猫", "", "", "请选择规则给出的分类"},
    };
    for (const auto& c : cases) {
        // The record is cleared per case so that each check sees only that case's box.
        cw::MessageBox::clearShown();
        // Each case sets all three fields, so values from the previous case do not carry over.
        editor.patternBox->setText(QString::fromUtf8(c.pattern));
        editor.minBox->setText(QString::fromUtf8(c.min));
        editor.categoryBox->setEditText(QString::fromUtf8(c.category));
        QTest::mouseClick(editor.okButton, Qt::LeftButton);
        // OK with a refusal keeps the editor open and shows exactly one box with the reason.
        EXPECT_TRUE(editor.isVisible()) << c.says;
        ASSERT_EQ(cw::MessageBox::shown().size(), 1) << c.says;
        EXPECT_TRUE(cw::MessageBox::shown().first().text.contains(QString::fromUtf8(c.says)))
            << cw::MessageBox::shown().first().text.toStdString();
    }
}

} // namespace
