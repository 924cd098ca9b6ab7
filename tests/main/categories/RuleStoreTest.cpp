// What 分类规则 writes, what 试一试 counts, and 重新分类 with its undo.
#include "main/categories/RuleStore.h"
#include "main/categories/Reclassify.h"
#include "tests/main/categories/CategoryBookFixture.h"

namespace {

using namespace cw::categories;

class RuleStoreTest : public cw::test::CategoryBook {
protected:
    // Loads a fresh RuleSet on every call, so each read sees what the store last wrote;
    // EXPECT_TRUE is used rather than ASSERT_TRUE because gtest's ASSERT macros only work in
    // functions returning void.
    RuleSet rules() {
        RuleSet set;
        EXPECT_TRUE(set.load(&connection).isOk());
        return set;
    }
    // Only the pattern and category are set. Field and match keep CategoryRule's defaults, and the
    // cases below rely on those defaults to catch a summary holding the text, e.g. 美团 in 美团 外卖.
    CategoryRule contains(const char* text, qint64 category) {
        CategoryRule r;
        r.pattern = QString::fromUtf8(text);
        r.categoryId = category;
        return r;
    }
    // The store writes through the same connection that rules() reads from.
    RuleStore store{&connection};
};

TEST_F(RuleStoreTest, TheStarterRulesGiveTheEverydayCategories) {
    const RuleSet starter = rules();
    // Each case pairs a summary, with an optional memo, and the category the starter rules must
    // give it.
    const struct {
        const char* summary;
        const char* category; // empty: 未分类
        const char* memo = "";
    } cases[] = {
        {"结息", "利息"},
        {"代发工资", "工资薪金"},
        {"招商银行信用卡还款", "信用卡还款"},
        {"花呗还款", "转账"},
        {"美团 外卖订单", "餐饮美食"},
        {"饿了么 午餐", "餐饮美食"},
        {"滴滴出行 快车", "交通出行"},
        {"地铁 乘车码", "公共交通"},
        {"话费充值", "话费网费"},
        {"余额宝-收益发放", "投资收益"},
        {"余额宝 转入", "余额宝转入转出"},
        {"转入零钱通-来自工商银行(9876)", "零钱转入转出"},
        {"招商银行() 零钱提现服务费", "其他"},
        // An imported memo names how a purchase was paid: paying from 零钱通 or 余额宝 is spending.
        {"某餐厅 收款方备注:二维码收款", "", "12:00:00 · 零钱通 · 支付成功"},
        {"某超市 购物", "日用百货", "余额宝 · 交易成功"},
    };
    for (const auto& c : cases) {
        RuleSubject s;
        s.summary = QString::fromUtf8(c.summary);
        // The counterparty is derived from the summary just as preview rows derive it, so
        // counterparty rules see the same text.
        s.counterparty = CounterpartyOf(s.summary);
        s.memo = QString::fromUtf8(c.memo);
        const std::optional<qint64> got = starter.categoryFor(s);
        // *c.category is false only for an empty name; then no answer is expected and value_or(0)
        // must give 0. The summary is printed on failure to show which case broke.
        EXPECT_EQ(got.value_or(0), *c.category ? idOf(c.category) : 0) << c.summary;
    }
}

TEST_F(RuleStoreTest, AddedRulesGoLastALearnedOneFirstAndMovesRenumber) {
    // A rule added with false goes to the end and one added with true goes to the front. The
    // learned 美团 rule then answers 宠物 for 美团 外卖, ahead of the starter rule that gives 餐饮美食.
    const qint64 pets = idOf("宠物");
    qint64 last = 0;
    qint64 first = 0;
    ASSERT_TRUE(store.add(contains("猫粮", pets), false, &last).isOk());
    ASSERT_TRUE(store.add(contains("美团", pets), true, &first).isOk());
    EXPECT_EQ(rules().rules().back().id, last);
    EXPECT_EQ(rules().rules().front().id, first);
    RuleSubject meituan;
    meituan.summary = QStringLiteral("美团 外卖");
    EXPECT_EQ(rules().categoryFor(meituan), pets) << "the learned rule beats the starter rule";

    // move(first, false) moves the rule one place toward the end: from the front to index 1.
    ASSERT_TRUE(store.move(first, false).isOk());
    EXPECT_EQ(rules().rules()[1].id, first);
    // Moving the last rule further toward the end must still succeed and leave it last.
    ASSERT_TRUE(store.move(last, false).isOk()) << "at the end nothing moves";
    EXPECT_EQ(rules().rules().back().id, last);
    // After the moves, every sortOrder must be greater than the one before, so no two rules share
    // a place; the first must also be above 0.
    int order = 0;
    const RuleSet all = rules();
    for (const CategoryRule& r : all.rules()) {
        EXPECT_GT(r.sortOrder, order);
        order = r.sortOrder;
    }

    // Every editable field is changed and read back after update. maxAmount was never set, so it
    // must still read as absent.
    CategoryRule changed = rules().rules().back();
    changed.field = RuleField::Memo;
    changed.match = MatchKind::Equals;
    changed.minAmount = cw::Money::fromInteger(5);
    changed.page = 13;
    changed.bank = QStringLiteral("招商银行");
    ASSERT_TRUE(store.update(changed).isOk());
    const CategoryRule read = rules().rules().back();
    EXPECT_EQ(read.field, RuleField::Memo);
    EXPECT_EQ(read.match, MatchKind::Equals);
    EXPECT_EQ(read.minAmount, cw::Money::fromInteger(5));
    EXPECT_EQ(read.maxAmount, std::nullopt);
    EXPECT_EQ(read.page, 13);
    EXPECT_EQ(read.bank, QStringLiteral("招商银行"));

    ASSERT_TRUE(store.remove(last).isOk());
    EXPECT_NE(rules().rules().back().id, last);
}

TEST_F(RuleStoreTest, ARuleWithoutTextOrCategoryOrWithAnUpsideDownRangeIsRefused) {
    // Three refusals follow: a pattern of only a space, category 0, and a minimum of 9 over a
    // maximum of 1. The rule count before and after proves none was written.
    const qint64 count = rules().rules().size();
    CategoryRule upsideDown = contains("x", idOf("宠物"));
    upsideDown.minAmount = cw::Money::fromInteger(9);
    upsideDown.maxAmount = cw::Money::fromInteger(1);
    qint64 id = 0;
    EXPECT_FALSE(store.add(contains(" ", idOf("宠物")), false, &id).isOk());
    EXPECT_FALSE(store.add(contains("x", 0), false, &id).isOk());
    EXPECT_FALSE(store.add(upsideDown, false, &id).isOk());
    EXPECT_EQ(qint64(rules().rules().size()), count);
}

TEST_F(RuleStoreTest, TryOutCountsEveryCaughtEntryAndListsTheFirst) {
    // i % 5 spreads five 美团 外卖 entries over pages 11 to 15, one each.
    for (int i = 0; i < 5; ++i)
        addEntry(11 + i % 5, "美团 外卖");
    addEntry(11, "地铁");
    // Page 51 holds an entry whose summary matches, but, per the count below, it is not a journal
    // entry.
    addEntry(51, "美团 不是帐目");
    int count = 0;
    std::vector<RuledEntry> shown;
    // Asks for at most 3 entries to list. count must still cover all 5 caught, while 地铁 and the
    // page 51 entry are left out.
    ASSERT_TRUE(EntriesCaughtBy(&connection, contains("美团", 1), 3, &count, &shown).isOk());
    EXPECT_EQ(count, 5) << "journal pages only";
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].summary, QStringLiteral("美团 外卖"));
    // The expected 10 is the amount the fixture's addEntry records.
    EXPECT_EQ(shown[0].amount, cw::Money::fromInteger(10));
}

// Traced on page 11: the uncategorized 美团 外卖 gets 餐饮美食 and 地铁 gets 公共交通, the two entries recorded
// in done. 美团 猫粮 already holds the person's 宠物 and stays. 买书 matches no rule and stays empty. The
// page 12 entry is never touched.
TEST_F(RuleStoreTest, ReclassifyFillsOnlyUncategorizedEntriesOfThePageAndItsUndoOnlyWhatItDid) {
    const qint64 chosen = idOf("宠物");
    const qint64 meituan = addEntry(11, "美团 外卖");
    const qint64 own = addEntry(11, "美团 猫粮", chosen);
    const qint64 unknown = addEntry(11, "买书");
    const qint64 otherPage = addEntry(12, "美团 外卖");
    const qint64 subway = addEntry(11, "地铁");
    Reclassified done;
    ASSERT_TRUE(ReclassifyPage(&connection, rules(), 11, &done).isOk());
    EXPECT_EQ(done.entries.size(), 2u);
    // ifnull shows a missing category as 0; ordering by ID lists the entries in the order they
    // were added, as the expected lists assume.
    const auto categories = [&] {
        return column(
            QStringLiteral("select ifnull(CategoryID, 0) from jz where ID in (%1,%2,%3,%4,%5) order by ID")
                .arg(meituan)
                .arg(own)
                .arg(unknown)
                .arg(otherPage)
                .arg(subway));
    };
    EXPECT_EQ(categories(),
              (QStringList{QString::number(idOf("餐饮美食")), QString::number(chosen), QStringLiteral("0"),
                           QStringLiteral("0"), QString::number(idOf("公共交通"))}));

    // Changed by the person since: the undo leaves it.
    ASSERT_TRUE(
        connection.execute(QStringLiteral("UPDATE jz SET CategoryID = ? WHERE ID = ?"), {chosen, subway})
            .isOk());
    // The undo clears 美团 外卖, which still holds what the reclassify wrote. It leaves subway's newer
    // 宠物 and every entry the reclassify did not touch.
    ASSERT_TRUE(UndoReclassify(&connection, done).isOk());
    EXPECT_EQ(categories(), (QStringList{QStringLiteral("0"), QString::number(chosen), QStringLiteral("0"),
                                         QStringLiteral("0"), QString::number(chosen)}));
}

} // namespace
