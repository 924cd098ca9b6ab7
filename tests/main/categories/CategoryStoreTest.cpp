// The starter categories and what 分类管理 writes: every change in one step, entries and rules
// following their category, refusals writing nothing.
#include "main/categories/CategoryStore.h"
#include "tests/main/categories/CategoryBookFixture.h"

namespace {

// A list of texts written as UTF-8 literals.
QStringList L(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

using namespace cw::categories;

class CategoryStoreTest : public cw::test::CategoryBook {
protected:
    // The store is built with the fixture's connection when the fixture is constructed, before
    // SetUp opens that connection.
    CategoryStore store{&connection};
};

TEST_F(CategoryStoreTest, TheStarterListHoldsEveryAlipayCategoryAndTheIncomeAndTransferKinds) {
    CategoryList list;
    ASSERT_TRUE(list.load(&connection).isOk());
    const struct {
        const char* names;
        CategoryKind kind;
    } expected[] = {
        {"餐饮美食 交通出行 日用百货 服饰装扮 数码电器 美容美发 母婴亲子 宠物 运动户外 文化休闲 教育培训 "
         "医疗健康 "
         "住房物业 生活服务 充值缴费 酒店旅游 爱车养车 保险 公益捐赠 家居家装 商业服务 转账红包 其他",
         CategoryKind::Spending},
        {"退款 收入 工资薪金 奖金 投资收益 利息 报销 红包转账 其他收入", CategoryKind::Income},
        {"转账 信用卡还款 余额宝转入转出 零钱转入转出 转账到银行卡 投资理财 信用借还",
         CategoryKind::Transfer},
    };
    for (const auto& e : expected) {
        // Each group is split on single spaces, so no starter name may contain one.
        for (const QString& name : QString::fromUtf8(e.names).split(QLatin1Char(' '))) {
            const Category* c = list.byName(name);
            ASSERT_NE(c, nullptr) << name.toStdString();
            EXPECT_EQ(c->kind, e.kind) << name.toStdString();
            // No starter category starts hidden.
            EXPECT_FALSE(c->hidden);
        }
    }
    // Names are unique, and every rule gives a category of the list.
    QSet<QString> names;
    for (const Category& c : list.all())
        names.insert(c.name);
    // A set of the names matches the list's size only when no two categories share a name.
    EXPECT_EQ(names.size(), qsizetype(list.all().size()));
    // This counts rules whose CategoryID has no row in Category; the count comes back as the text
    // 0.
    EXPECT_EQ(
        column(QStringLiteral("select count(*) from CategoryRule where CategoryID not in (select ID from "
                              "Category)")),
        QStringList{QStringLiteral("0")});
}

TEST_F(CategoryStoreTest, AddRenameHideAndMoveKeepTheEntries) {
    qint64 id = 0;
    // The name is trimmed, and the Income kind asked for is ignored: under 餐饮美食 the new category
    // becomes Spending.
    ASSERT_TRUE(store.add(QStringLiteral(" 咖啡 "), CategoryKind::Income, idOf("餐饮美食"), &id).isOk());
    CategoryList list;
    ASSERT_TRUE(list.load(&connection).isOk());
    EXPECT_EQ(list.byId(id)->name, QStringLiteral("咖啡"));
    EXPECT_EQ(list.byId(id)->kind, CategoryKind::Spending) << "a sub-category takes its parent's kind";
    EXPECT_EQ(list.childrenOf(idOf("餐饮美食")).back()->id, id) << "a new one comes last";

    // Entries hold the category's ID, so after the rename the join shows the new name without jz
    // being touched.
    const qint64 entry = addEntry(11, "拿铁", id);
    ASSERT_TRUE(store.rename(id, QStringLiteral("咖啡茶饮")).isOk());
    EXPECT_EQ(column(QStringLiteral(
                         "select c.Name from jz join Category c on c.ID = jz.CategoryID where jz.ID = %1")
                         .arg(entry)),
              QStringList{QStringLiteral("咖啡茶饮")});

    ASSERT_TRUE(store.setHidden(id, true).isOk());
    ASSERT_TRUE(list.load(&connection).isOk());
    EXPECT_TRUE(list.byId(id)->hidden);

    // Moving up is asked twice; the second call, made at the top, returns success rather than a
    // refusal and leaves the order as it was.
    ASSERT_TRUE(store.move(idOf("交通出行"), true).isOk());
    ASSERT_TRUE(list.load(&connection).isOk());
    EXPECT_EQ(list.all().front().name, QStringLiteral("交通出行"));
    ASSERT_TRUE(store.move(idOf("交通出行"), true).isOk()) << "at the top nothing moves";
    ASSERT_TRUE(list.load(&connection).isOk());
    EXPECT_EQ(list.all().front().name, QStringLiteral("交通出行"));
}

TEST_F(CategoryStoreTest, RefusalsSayWhyAndWriteNothing) {
    // This snapshots every category; ifnull keeps a NULL ParentID from turning the whole SQLite
    // concatenation NULL.
    const QStringList before =
        column(QStringLiteral("select ID || Name || ifnull(ParentID, '') from Category"));
    qint64 id = 0;
    // Every call runs while the array is initialized, in this order and before any check; 早餐 is a
    // sub-category of 餐饮美食 in the starter book.
    const struct {
        const char* name;
        cw::Status status;
        const char* says;
    } cases[] = {
        {"an empty name", store.add(QStringLiteral("  "), CategoryKind::Spending, 0, &id), "请输入分类名称"},
        {"a name taken", store.add(QStringLiteral("宠物"), CategoryKind::Spending, 0, &id), "已有名为“宠物”"},
        {"未分类", store.add(QStringLiteral("未分类"), CategoryKind::Spending, 0, &id), "未分类"},
        {"under a sub-category", store.add(QStringLiteral("新"), CategoryKind::Spending, idOf("早餐"), &id),
         "子分类下不能"},
        {"renamed to a name taken", store.rename(idOf("早餐"), QStringLiteral("午餐")), "已有名为“午餐”"},
        {"merged into itself", store.merge(idOf("早餐"), idOf("早餐")), "另一个"},
        {"merged into its own child", store.merge(idOf("餐饮美食"), idOf("早餐")), "子分类"},
        {"entries sent to the deleted one", store.remove(idOf("早餐"), idOf("早餐")), "另选"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.status.isOk());
        EXPECT_TRUE(c.status.message().contains(QString::fromUtf8(c.says)))
            << c.status.message().toStdString();
    }
    // After all eight refusals, the snapshot must be unchanged.
    EXPECT_EQ(column(QStringLiteral("select ID || Name || ifnull(ParentID, '') from Category")), before);
}

// A category moves under another top-level category of its kind and back, its entries keeping
// it; one level of sub-categories, one kind per family.
TEST_F(CategoryStoreTest, MovingUnderAnotherParentKeepsTheEntriesAndOneLevel) {
    const qint64 pets = idOf("宠物");
    const qint64 shops = idOf("日用百货");
    const qint64 entry = addEntry(11, "猫粮", pets);
    // This reads the parent afresh from the book; it gives -1 when the name is absent, so that
    // case cannot be confused with 0, the top level.
    const auto parentOf = [&](const char* name) {
        CategoryList list;
        EXPECT_TRUE(list.load(&connection).isOk());
        const Category* c = list.byName(QString::fromUtf8(name));
        return c ? c->parentId : -1;
    };
    struct Case {
        const char* what;
        const char* name;
        const char* under; // nullptr: the top level
        const char* refusal; // nullptr: allowed
    };
    // Cases run in order on one book and build on each other: 宠物 and then 午餐 end up under 日用百货,
    // which the check after the loop relies on. 外卖 is a sub-category, and 餐饮美食 still has children.
    const Case cases[] = {
        {"a top-level one under another", "宠物", "日用百货", nullptr},
        {"a sub-category to another parent", "午餐", "日用百货", nullptr},
        {"a sub-category back to the top level", "早餐", nullptr, nullptr},
        {"where it already is", "晚餐", "餐饮美食", nullptr},
        {"under a sub-category", "保险", "外卖", "子分类下不能再有子分类"},
        {"a parent with children", "餐饮美食", "日用百货", "“餐饮美食”有子分类"},
        {"under another kind", "公益捐赠", "工资薪金", "“公益捐赠”是支出分类，不能移到收入分类“工资薪金”之下"},
        {"under itself", "保险", "保险", "自己"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The snapshot is taken before each move so that a refusal can be shown to leave every
        // parent as it was.
        const QStringList before = column(QStringLiteral("select ID || '/' || ifnull(ParentID, '') from Category"));
        // A null `under` means the top level, which moveUnder takes as parent 0.
        const qint64 parent = c.under ? idOf(c.under) : 0;
        const cw::Status moved = store.moveUnder(idOf(c.name), parent);
        if (c.refusal) {
            ASSERT_FALSE(moved.isOk());
            EXPECT_TRUE(moved.message().contains(QString::fromUtf8(c.refusal))) << moved.message().toStdString();
            EXPECT_EQ(column(QStringLiteral("select ID || '/' || ifnull(ParentID, '') from Category")), before);
        } else {
            ASSERT_TRUE(moved.isOk()) << moved.message().toStdString();
            EXPECT_EQ(parentOf(c.name), parent);
        }
    }
    CategoryList list;
    ASSERT_TRUE(list.load(&connection).isOk());
    QStringList children;
    for (const Category* c : list.childrenOf(shops))
        children << c->name;
    // 宠物 was moved first, so 午餐, appended after it, comes second.
    EXPECT_EQ(children, L({"宠物", "午餐"})) << "each at the end of its new siblings";
    // Changing the parent leaves the entry's CategoryID on 宠物's own ID.
    EXPECT_EQ(column(QStringLiteral("select CategoryID from jz where ID = %1").arg(entry)),
              QStringList{QString::number(pets)});
    ASSERT_TRUE(store.moveUnder(pets, 0).isOk());
    EXPECT_EQ(parentOf("宠物"), 0);
}

TEST_F(CategoryStoreTest, MergeMovesEntriesRulesAndSubCategories) {
    const qint64 food = idOf("餐饮美食");
    const qint64 shops = idOf("日用百货");
    const qint64 lunch = addEntry(11, "午饭", food);
    const qint64 other = addEntry(11, "牙膏", shops);
    // Merging 餐饮美食 into 日用百货 deletes the first and repoints its entries, rules and sub-categories
    // at the second.
    ASSERT_TRUE(store.merge(food, shops).isOk());
    CategoryList list;
    ASSERT_TRUE(list.load(&connection).isOk());
    EXPECT_EQ(list.byId(food), nullptr);
    EXPECT_EQ(column(QStringLiteral("select CategoryID from jz where ID in (%1, %2)").arg(lunch).arg(other)),
              (QStringList{QString::number(shops), QString::number(shops)}));
    EXPECT_EQ(column(QStringLiteral("select count(*) from CategoryRule where CategoryID = %1").arg(food)),
              QStringList{QStringLiteral("0")});
    // The starter rule for 美团 now gives 日用百货, and no rule is left on the deleted ID.
    EXPECT_EQ(column(QStringLiteral("select CategoryID from CategoryRule where Pattern = '美团'")),
              QStringList{QString::number(shops)});
    QStringList children;
    for (const Category* c : list.childrenOf(shops))
        children << c->name;
    // 日用百货 starts with no sub-categories, so these are exactly 餐饮美食's, kept in their order.
    EXPECT_EQ(children, L({"早餐", "午餐", "晚餐", "外卖", "水果零食"}));
}

TEST_F(CategoryStoreTest, DeleteSendsEntriesWhereAskedAndTakesItsRules) {
    const qint64 car = idOf("爱车养车");
    const qint64 fuel = idOf("加油停车");
    const qint64 a = addEntry(11, "保养", car);
    const qint64 b = addEntry(11, "洗车", car);
    // Entries of the deleted 爱车养车 go to the category asked for, here 生活服务.
    ASSERT_TRUE(store.remove(car, idOf("生活服务")).isOk());
    EXPECT_EQ(column(QStringLiteral("select CategoryID from jz where ID in (%1, %2)").arg(a).arg(b)),
              (QStringList{QString::number(idOf("生活服务")), QString::number(idOf("生活服务"))}));
    CategoryList list;
    ASSERT_TRUE(list.load(&connection).isOk());
    // 加油停车 was a sub-category of 爱车养车; it survives the delete, as byId still finding it shows.
    EXPECT_EQ(list.byId(fuel)->parentId, 0) << "its sub-category stands at the top level";

    const qint64 c = addEntry(11, "加油", fuel);
    // A target of 0 leaves the entries with a NULL CategoryID, which ifnull shows as 未分类.
    ASSERT_TRUE(store.remove(fuel, 0).isOk());
    EXPECT_EQ(column(QStringLiteral("select ifnull(CategoryID, '未分类') from jz where ID = %1").arg(c)),
              QStringList{QStringLiteral("未分类")});
    // No rule still points at the deleted ID.
    EXPECT_EQ(column(QStringLiteral("select count(*) from CategoryRule where CategoryID = %1").arg(fuel)),
              QStringList{QStringLiteral("0")});
}

} // namespace
