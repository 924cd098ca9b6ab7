// Rules that fill an entry's category: what each kind of rule catches, and which of several wins.
#include "main/categories/CategoryRules.h"

#include <gtest/gtest.h>

namespace {

using cw::Money;
using namespace cw::categories;

// Only field, match, pattern and target category are set; amounts, page, bank, sort order and id
// keep their defaults.
CategoryRule rule(RuleField field, MatchKind match, const char* pattern, qint64 category = 1) {
    CategoryRule r;
    r.field = field;
    r.match = match;
    r.pattern = QString::fromUtf8(pattern);
    r.categoryId = category;
    return r;
}

RuleSubject subject(const char* summary, const char* memo = "", double amount = 10, int page = 11,
                    const char* bank = "") {
    RuleSubject s;
    s.summary = QString::fromUtf8(summary);
    // The counterparty is derived from the summary, so counterparty rules see what CounterpartyOf
    // makes of it, e.g. 美团 from 美团 外卖订单.
    s.counterparty = CounterpartyOf(s.summary);
    s.memo = QString::fromUtf8(memo);
    s.amount = Money::fromDouble(amount);
    s.page = page;
    s.bank = QString::fromUtf8(bank);
    return s;
}

// Each case pairs one rule with one subject and the expected result of RuleSet::matches alone,
// with no ordering or target category involved.
TEST(CategoryRules, EachFieldAndKindOfMatch) {
    const struct {
        const char* name;
        CategoryRule rule;
        RuleSubject subject;
        bool matches;
    } cases[] = {
        {"contains, in the summary", rule(RuleField::Any, MatchKind::Contains, "美团"),
         subject("北京美团 外卖"), true},
        {"contains, in the memo only", rule(RuleField::Any, MatchKind::Contains, "花呗"),
         subject("午餐", "12:30 · 花呗"), true},
        {"contains ignores letter case", rule(RuleField::Summary, MatchKind::Contains, "kfc"),
         subject("KFC 早餐"), true},
        {"a summary rule does not look at the memo", rule(RuleField::Summary, MatchKind::Contains, "花呗"),
         subject("午餐", "花呗"), false},
        {"a memo rule does not look at the summary", rule(RuleField::Memo, MatchKind::Contains, "午餐"),
         subject("午餐", "花呗"), false},
        {"starts with", rule(RuleField::Summary, MatchKind::StartsWith, "滴滴"), subject("滴滴出行 快车"),
         true},
        {"starts with, not in the middle", rule(RuleField::Summary, MatchKind::StartsWith, "出行"),
         subject("滴滴出行 快车"), false},
        {"equals, the whole text", rule(RuleField::Summary, MatchKind::Equals, "工资"), subject("工资"),
         true},
        {"equals, not a part", rule(RuleField::Summary, MatchKind::Equals, "工资"), subject("代发工资"),
         false},
        {"the counterparty is the summary's first word",
         rule(RuleField::Counterparty, MatchKind::Equals, "美团"), subject("美团 外卖订单"), true},
        {"the item is no counterparty", rule(RuleField::Counterparty, MatchKind::Contains, "外卖"),
         subject("美团 外卖订单"), false},
        {"an empty pattern catches nothing", rule(RuleField::Any, MatchKind::Contains, ""), subject("午餐"),
         false},
    };
    // SCOPED_TRACE adds the case name to any failure inside this iteration.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RuleSet::matches(c.rule, c.subject), c.matches);
    }
}

TEST(CategoryRules, AmountRangeAndAccountNarrowARule) {
    CategoryRule bounded = rule(RuleField::Any, MatchKind::Contains, "转账");
    bounded.minAmount = Money::fromInteger(100);
    bounded.maxAmount = Money::fromInteger(200);
    // Both bounds are inclusive: 99.99 and 200.01 fall outside, while 100 and 200 are caught.
    EXPECT_FALSE(RuleSet::matches(bounded, subject("转账", "", 99.99)));
    EXPECT_TRUE(RuleSet::matches(bounded, subject("转账", "", 100)));
    EXPECT_TRUE(RuleSet::matches(bounded, subject("转账", "", 200)));
    EXPECT_FALSE(RuleSet::matches(bounded, subject("转账", "", 200.01)));

    CategoryRule onBank = rule(RuleField::Any, MatchKind::Contains, "结息");
    onBank.page = 13;
    onBank.bank = QStringLiteral("招商银行");
    // A rule with both a page and a bank catches only when both agree: the wrong bank, or page 11
    // instead of 13, each refuse.
    EXPECT_TRUE(RuleSet::matches(onBank, subject("结息", "", 1, 13, "招商银行")));
    EXPECT_FALSE(RuleSet::matches(onBank, subject("结息", "", 1, 13, "中国银行")));
    EXPECT_FALSE(RuleSet::matches(onBank, subject("结息", "", 1, 11, "招商银行")));
}

TEST(CategoryRules, TheFirstMatchingRuleInOrderWins) {
    CategoryRule general = rule(RuleField::Any, MatchKind::Contains, "还款", 80);
    general.sortOrder = 20;
    CategoryRule particular = rule(RuleField::Any, MatchKind::Contains, "信用卡还款", 81);
    particular.sortOrder = 10;
    CategoryRule sameOrderLaterNumber = rule(RuleField::Any, MatchKind::Contains, "还款", 99);
    sameOrderLaterNumber.sortOrder = 20;
    sameOrderLaterNumber.id = 9;
    general.id = 3;
    // The rules are given out of order, so RuleSet itself must order them, by sortOrder first and
    // then by id.
    const RuleSet rules({sameOrderLaterNumber, general, particular});
    // Both 还款 rules and the 信用卡还款 rule match here; particular has the lowest sortOrder, 10, so 81
    // wins.
    EXPECT_EQ(rules.categoryFor(subject("招商银行信用卡还款")), 81);
    // Only the two order-20 rules match; general's id 3 comes before id 9, giving 80 rather than
    // 99.
    EXPECT_EQ(rules.categoryFor(subject("花呗还款")), 80);
    // No match, and an empty set, give no category at all rather than a zero id.
    EXPECT_EQ(rules.categoryFor(subject("午餐")), std::nullopt);
    EXPECT_EQ(RuleSet().categoryFor(subject("还款")), std::nullopt);
}

} // namespace
