#pragma once

#include "platform/core/Money.h"
#include "platform/core/Status.h"

#include <QString>
#include <optional>
#include <vector>

namespace cw::data {
class Connection;
}

namespace cw::categories {

// Where a rule looks. The values are the ones stored in CategoryRule.Field.
enum class RuleField { Any = 0, Summary = 1, Counterparty = 2, Memo = 3 };
// How a rule's text must stand in what it looks at. The values are those of CategoryRule.MatchKind.
enum class MatchKind { Contains = 0, StartsWith = 1, Equals = 2 };

// One rule: when the entry's `field` holds `pattern` as `match` says (letters compared without
// regard to case), and the entry is within the amount range and on the account, the entry gets
// the category. An empty bound, page or bank asks nothing.
struct CategoryRule {
    qint64 id = 0; // 0: not yet written
    int sortOrder = 0;
    RuleField field = RuleField::Any;
    MatchKind match = MatchKind::Contains;
    QString pattern;
    std::optional<cw::Money> minAmount;
    std::optional<cw::Money> maxAmount;
    std::optional<int> page; // the journal page's code (iType), 11 to 15
    QString bank;            // the deposit's bank (yh), for the 银行存款 page
    qint64 categoryId = 0;
};

// What a rule looks at of an entry or a statement row.
struct RuleSubject {
    QString summary;      // 摘要 (zy)
    QString counterparty; // 对方: a statement row's counterparty, or CounterpartyOf(zy) of an entry
    QString memo;         // 备注 (Memo)
    cw::Money amount;     // the money the entry moved, in or out, never negative
    int page = 0;         // iType
    QString bank;         // yh
};

// The counterparty part of an entry's 摘要: an import writes the counterparty first and the item
// after a blank ("美团 外卖订单"), so it is the text before the first blank, or the whole 摘要
// when it has none.
QString CounterpartyOf(const QString& summary);

// What a rule looks at of a journal entry: the money it moved is what came in (jf + jfother) or,
// when nothing came in, what went out (df + dfother).
RuleSubject SubjectOfEntry(const QString& summary, const QString& memo, cw::Money jf, cw::Money jfother,
                           cw::Money df, cw::Money dfother, int page, const QString& bank);

// The rules in their order (SortOrder, then number). The first that matches wins.
class RuleSet {
public:
    RuleSet() = default;
    explicit RuleSet(std::vector<CategoryRule> rules);

    [[nodiscard]] cw::Status load(cw::data::Connection* connection);

    const std::vector<CategoryRule>& rules() const { return m_rules; }
    bool isEmpty() const { return m_rules.empty(); }

    // The category of the first rule that matches; nothing when none does.
    std::optional<qint64> categoryFor(const RuleSubject& subject) const;
    // Whether `rule` matches `subject`, alone.
    static bool matches(const CategoryRule& rule, const RuleSubject& subject);

private:
    std::vector<CategoryRule> m_rules;
    // Each rule's pattern case-folded once, so that a preview of many rows folds each row's texts
    // once and compares them with every rule as they are.
    std::vector<QString> m_folded;
    std::vector<quint64> m_characters; // the characters of each folded pattern, hashed to 64 bits
};

// How a rule's field, match and amount read in the rules window: "摘要 包含 “美团”".
QString fieldName(RuleField field);
QString matchName(MatchKind match);
// The journal pages a rule may be kept to, by code (iType), with their names: 现金帐户 ...
struct JournalPage {
    int code;
    const char* name;
};
inline constexpr JournalPage kJournalPages[] = {
    {11, "现金帐户"}, {12, "其他帐户"}, {13, "银行存款"}, {14, "投资帐户"}, {15, "借贷帐户"}};
inline constexpr int kDepositPage = 13;
QString pageName(int code);
// A rule in one line, as the rules window lists it: "摘要 包含 “美团”".
QString conditionText(const CategoryRule& rule);
// The amount range and account of a rule, empty when it asks neither: "100.00–200.00，银行存款 招商银行".
QString limitsText(const CategoryRule& rule);

} // namespace cw::categories
