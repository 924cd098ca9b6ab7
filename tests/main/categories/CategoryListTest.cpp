// The category list: its order (kinds, then order, sub-categories under their parent) and its
// lookups.
#include "main/categories/CategoryList.h"

#include <gtest/gtest.h>

namespace {

// A list of texts written as UTF-8 literals.
QStringList L(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

using namespace cw::categories;

Category category(qint64 id, const char* name, CategoryKind kind, qint64 parent = 0, int order = 0,
                  bool hidden = false) {
    return {id, QString::fromUtf8(name), kind, parent, order, hidden};
}

QStringList namesOf(const std::vector<const Category*>& categories) {
    QStringList names;
    for (const Category* c : categories)
        names << c->name;
    return names;
}

// Fields go in the order id, name, kind, parent, order, hidden; a parent of 0 stands for the top
// level.
TEST(CategoryList, OrdersByKindAndOrderWithSubCategoriesUnderTheirParent) {
    CategoryList list;
    list.assign({
        category(1, "工资薪金", CategoryKind::Income, 0, 1),
        category(2, "午餐", CategoryKind::Spending, 4, 2), category(3, "转账", CategoryKind::Transfer, 0, 0),
        category(4, "餐饮美食", CategoryKind::Spending, 0, 5),
        category(5, "早餐", CategoryKind::Spending, 4, 1),
        category(6, "交通出行", CategoryKind::Spending, 0, 9),
        category(7, "孤儿", CategoryKind::Spending, 42, 7),      // its parent is gone
        category(8, "孙辈", CategoryKind::Spending, 5, 0),       // under a sub-category
        category(9, "宠物", CategoryKind::Spending, 0, 8, true), // hidden
        category(10, "猫粮", CategoryKind::Spending, 9, 1),      // under a hidden one
    });
    QStringList all;
    for (const Category& c : list.all())
        all << c.name;
    // Spending comes before income and transfer; within a kind, top-level categories go by order,
    // each followed by its children by order. 孤儿 (parent 42 is absent) and 孙辈 (its parent is
    // itself a sub-category) both stand at the top level, and 孙辈 comes first because its order is
    // 0.
    EXPECT_EQ(
        all, L({"孙辈", "餐饮美食", "早餐", "午餐", "孤儿", "宠物", "猫粮", "交通出行", "工资薪金", "转账"}));
    // choosable drops the hidden 宠物 and also 猫粮, whose parent is hidden.
    EXPECT_EQ(namesOf(list.choosable()),
              L({"孙辈", "餐饮美食", "早餐", "午餐", "孤儿", "交通出行", "工资薪金", "转账"}));
    EXPECT_EQ(namesOf(list.childrenOf(4)), L({"早餐", "午餐"}));
    // The orphan's missing parent is read back as 0.
    EXPECT_EQ(list.byId(7)->parentId, 0);
}

TEST(CategoryList, LooksUpByNumberAndByName) {
    CategoryList list;
    list.assign({category(1, "餐饮美食", CategoryKind::Spending), category(2, "退款", CategoryKind::Income)});
    // Surrounding spaces are ignored, but a part of a name (退) or an empty name finds nothing.
    ASSERT_NE(list.byName(QStringLiteral(" 退款 ")), nullptr);
    EXPECT_EQ(list.byName(QStringLiteral("退款"))->id, 2);
    EXPECT_EQ(list.byName(QStringLiteral("退")), nullptr);
    EXPECT_EQ(list.byName(QString()), nullptr);
    EXPECT_EQ(list.byId(1)->name, QStringLiteral("餐饮美食"));
    EXPECT_EQ(list.byId(3), nullptr);
    // kindName gives the display text of a kind, 收入 for Income.
    EXPECT_EQ(kindName(list.byId(2)->kind), QStringLiteral("收入"));
}

} // namespace
