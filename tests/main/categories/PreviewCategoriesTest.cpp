// The import preview's categories: the file's own name, else a rule, else 未分类; the person's
// choice final; names the list lacks added on import with the kind their rows show.
#include "main/categories/PreviewCategories.h"
#include "main/categories/RuleStore.h"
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

// Builds one preview row from UTF-8 literals: the category text the import file gave, the kind the
// row is shown as (spending unless stated), and a subject whose counterparty comes from
// CounterpartyOf on the summary, so rules on the counterparty field can match it; the learned-rule
// case below expects CounterpartyOf("星巴克 拿铁") to equal 星巴克.
PreviewRow row(const char* fileCategory, const char* summary, CategoryKind kind = CategoryKind::Spending) {
    PreviewRow r;
    r.fileCategory = QString::fromUtf8(fileCategory);
    r.kindShown = kind;
    r.subject.summary = QString::fromUtf8(summary);
    r.subject.counterparty = CounterpartyOf(r.subject.summary);
    return r;
}

class PreviewCategoriesTest : public cw::test::CategoryBook {
protected:
    // The base fixture sets up the connection first. The category list and rule set are then
    // loaded from it, and ASSERT_TRUE ends the test at once if either load fails, so no case runs
    // against an empty list or rule set.
    void SetUp() override {
        CategoryBook::SetUp();
        ASSERT_TRUE(list.load(&connection).isOk());
        ASSERT_TRUE(rules.load(&connection).isOk());
    }
    // Reads nameAt for every row in order, so one EXPECT_EQ checks all categories at once; an
    // empty string stands for a row left at 未分类.
    QStringList names() const {
        QStringList shown;
        for (int i = 0; i < preview.size(); ++i)
            shown << preview.nameAt(i);
        return shown;
    }
    CategoryList list;
    RuleSet rules;
    PreviewCategories preview;
};

TEST_F(PreviewCategoriesTest, TheFilesNameThenARuleThenUncategorized) {
    // Traced: row 0's file name 餐饮美食 wins over the rule for 滴滴. Row 1 has no file name, and the 美团
    // rule answers 餐饮美食. Row 2 matches nothing. Row 3's "/" is not taken as a name, and the 地铁
    // rule gives 公共交通. 数字服务 is not in the list, yet rows 4 to 6 keep it as a new name, the income
    // row 5 included.
    preview.assign(list, rules,
                   {row("餐饮美食", "滴滴 快车"), row("", "美团 外卖"), row("", "书店"), row("/", "地铁"),
                    row("数字服务", "某应用 会员"), row("数字服务", "某应用 退订", CategoryKind::Income),
                    row("数字服务", "某应用 续费")});
    EXPECT_EQ(names(), L({"餐饮美食", "餐饮美食", "", "公共交通", "数字服务", "数字服务", "数字服务"}));
    EXPECT_EQ(preview.sourceAt(0), CategorySource::File) << "the file's name beats a rule";
    EXPECT_EQ(preview.sourceAt(1), CategorySource::Rule);
    EXPECT_EQ(preview.sourceAt(2), CategorySource::None);
    EXPECT_FALSE(preview.isNewAt(0));
    EXPECT_TRUE(preview.isNewAt(4));

    // Rows 4, 5 and 6 all name 数字服务, so the duplicates merge into one entry. Their kinds are
    // spending, income and spending, and two of three gives spending. Row 0 names a listed
    // category and adds nothing.
    const auto added = preview.newCategories({0, 4, 5, 6});
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].name, QStringLiteral("数字服务"));
    EXPECT_EQ(added[0].kind, CategoryKind::Spending) << "the kind most of its rows show";
    // Rows 0 to 2 carry only a listed name or none, so nothing is added.
    EXPECT_TRUE(preview.newCategories({0, 1, 2}).empty()) << "only for rows written";
}

TEST_F(PreviewCategoriesTest, AFileCategoryCountingTheOtherWayIsLeftToTheRules) {
    // 支付宝 files money received from a person under 转账红包, a spending category: booked there
    // it would make the month's spending negative.
    preview.assign(list, rules,
                   {row("转账红包", "某人 转账", CategoryKind::Income), row("转账红包", "某人 转账"),
                    row("退款", "某店 退款-商品", CategoryKind::Income),
                    row("餐饮美食", "美团 退款", CategoryKind::Income),
                    row("转账红包", "某人 转账", CategoryKind::Transfer)});
    // Traced: row 0 is income filed under the spending 转账红包, so the file's name is dropped, and
    // with no rule for 某人 转账 the row stays at 未分类. The same name on a spending row and on a
    // transfer row is kept. 退款 on an income row is kept. 餐饮美食 on an income row gives way to the
    // rule that answers 退款 for 美团 退款.
    EXPECT_EQ(names(), L({"", "转账红包", "退款", "退款", "转账红包"}));
    EXPECT_EQ(preview.sourceAt(0), CategorySource::None);
    EXPECT_EQ(preview.sourceAt(3), CategorySource::Rule) << "a rule answers instead of the file";
}

TEST_F(PreviewCategoriesTest, ThePersonsChoiceIsFinalAndALearnedRuleMovesTheOthers) {
    // Row 2 then gets the person's choice, and a learned rule for the counterparty 星巴克 is added.
    // applyRules must return only the rows whose category it changed (0 and 1). It leaves the
    // chosen row 2, and row 3 whose file name 日用百货 decides.
    preview.assign(list, rules,
                   {row("", "星巴克 拿铁"), row("", "星巴克 美式"), row("", "星巴克 月饼"),
                    row("日用百货", "星巴克 杯子")});
    preview.choose({2}, QStringLiteral("人情往来"));
    EXPECT_EQ(preview.sourceAt(2), CategorySource::Person);

    CategoryRule learned;
    learned.field = RuleField::Counterparty;
    learned.match = MatchKind::Equals;
    learned.pattern = QStringLiteral("星巴克");
    learned.categoryId = idOf("餐饮美食");
    qint64 id = 0;
    // The true argument adds the rule ahead of all others, as RuleStoreTest checks, so it answers
    // before any starter rule; id receives the new rule's key.
    ASSERT_TRUE(RuleStore(&connection).add(learned, true, &id).isOk());
    // The loaded RuleSet does not follow later writes, so it is loaded again before applyRules is
    // given it.
    ASSERT_TRUE(rules.load(&connection).isOk());
    EXPECT_EQ(preview.applyRules(rules), (std::vector<int>{0, 1}));
    EXPECT_EQ(names(), L({"餐饮美食", "餐饮美食", "人情往来", "日用百货"}));
}

// Traced: rows 0 to 2 are written. 理财收益 is not in the list, so resolve adds it with the income
// kind its row shows and returns its new id. Row 1 has no category and gets 0. Row 2 gets the
// listed 餐饮美食's id. Row 3's new name 未入帐的 is not added because that row is not among those
// written.
TEST_F(PreviewCategoriesTest, ResolveAddsTheNewNamesAndNumbersEveryWrittenRow) {
    preview.assign(list, rules,
                   {row("理财收益", "基金 分红", CategoryKind::Income), row("", "书店"),
                    row("餐饮美食", "午饭"), row("未入帐的", "x")});
    std::vector<qint64> ids;
    ASSERT_TRUE(preview.resolve(&connection, {0, 1, 2}, &ids).isOk());
    CategoryList after;
    ASSERT_TRUE(after.load(&connection).isOk());
    const Category* added = after.byName(QStringLiteral("理财收益"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->kind, CategoryKind::Income);
    EXPECT_EQ(after.byName(QStringLiteral("未入帐的")), nullptr) << "its row was not written";
    EXPECT_EQ(ids, (std::vector<qint64>{added->id, 0, idOf("餐饮美食")}));
}

TEST_F(PreviewCategoriesTest, AMoveBetweenOwnAccountsKeepsOnlyATransferCategory) {
    // Marks a row as a move between the person's own accounts, shown with the transfer kind.
    const auto transfer = [](const char* fileCategory, const char* summary) {
        PreviewRow r = row(fileCategory, summary, CategoryKind::Transfer);
        r.ownTransfer = true;
        return r;
    };
    // Traced per row: the 信用卡还款 rule answers row 0. Row 1 keeps the file's 信用借还. Row 2 matches
    // nothing and gets the book's 转账. Row 3's file name 转账红包 gives way to the rule's 转账到银行卡. Row
    // 4's 充值提现 is kept as a new name. Row 5 is an ordinary spending row that the same 信用卡还款 rule
    // answers.
    preview.assign(list, rules,
                   {transfer("", "信用卡还款"), transfer("信用借还", "信用卡还款"),
                    transfer("", "取现到工资卡"), transfer("转账红包", "转账到银行卡"),
                    transfer("充值提现", "提现-实时提现"), row("", "信用卡还款")});
    EXPECT_EQ(names(), L({"信用卡还款", "信用借还", "转账", "转账到银行卡", "充值提现", "信用卡还款"}))
        << "the file's or a rule's 转账 category, else the book's 转账; a new name is added as one";
    // 充值提现 is new, and as the name of an own-account move it is added with the transfer kind.
    EXPECT_EQ(preview.newCategories({4}).front().kind, CategoryKind::Transfer);

    // The person picks 其他 for row 2, which is not a transfer category. Running the rules again
    // must neither override it nor change row 3's answer.
    preview.choose({2}, QStringLiteral("其他"));
    preview.applyRules(rules);
    EXPECT_EQ(preview.nameAt(2), QStringLiteral("其他")) << "the person's choice stands";
    EXPECT_EQ(preview.nameAt(3), QStringLiteral("转账到银行卡")) << "the rules' answer still";
}

} // namespace
