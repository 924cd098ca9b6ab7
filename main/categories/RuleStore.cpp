/*
 * Writes the CategoryRule table. add and update first pass the rule through check, which refuses a
 * rule with no text, no category or an upside-down amount range before anything is written. add
 * and move read the current order through RuleSet: a new rule goes ten before the first rule or
 * ten after the last, and move renumbers every rule in one transaction. columnValues gives add and
 * update their shared columns in the order both statements list them.
 */
#include "main/categories/RuleStore.h"

#include "platform/data/Connection.h"
#include "platform/data/Transaction.h"

#include <algorithm>

namespace cw::categories {
namespace {

QVariant amountValue(const std::optional<cw::Money>& amount) {
    return amount ? QVariant::fromValue(*amount) : QVariant();
}

// The order here must match the column lists of both the INSERT and the UPDATE, from Field to
// CategoryID. A missing amount, a missing page or a blank bank is written as NULL, and pattern and
// bank are trimmed first.
QVariantList columnValues(const CategoryRule& rule) {
    return {int(rule.field),
            int(rule.match),
            rule.pattern.trimmed(),
            amountValue(rule.minAmount),
            amountValue(rule.maxAmount),
            rule.page ? QVariant(*rule.page) : QVariant(),
            rule.bank.trimmed().isEmpty() ? QVariant() : QVariant(rule.bank.trimmed()),
            rule.categoryId};
}

} // namespace

cw::Status RuleStore::check(const CategoryRule& rule) {
    if (rule.pattern.trimmed().isEmpty())
        return cw::Status::error(QStringLiteral("请输入要查找的文字。"));
    // The length is counted in QString characters after trimming, so surrounding spaces never
    // count toward the 255.
    if (rule.pattern.trimmed().size() > 255)
        return cw::Status::error(QStringLiteral("要查找的文字最多 255 个字。"));
    if (rule.categoryId == 0)
        return cw::Status::error(QStringLiteral("请选择规则给出的分类。"));
    if (rule.minAmount && rule.maxAmount && *rule.minAmount > *rule.maxAmount)
        return cw::Status::error(QStringLiteral("金额范围的下限大于上限。"));
    return cw::Status::ok();
}

cw::Status RuleStore::add(CategoryRule rule, bool first, qint64* id) {
    if (cw::Status s = check(rule); !s)
        return s;
    RuleSet rules;
    if (cw::Status s = rules.load(m_connection); !s)
        return s;
    // An empty table starts at 10. With orders 10 to 50, `first` gives 0 and a rule at the end
    // gives 60; several firsts in a row take the order below zero.
    int order = 10;
    if (!rules.isEmpty())
        order = first ? rules.rules().front().sortOrder - 10 : rules.rules().back().sortOrder + 10;
    QVariantList values{order};
    values << columnValues(rule);
    // `id` is written only after the insert succeeds; on any refusal or failure it is left as it
    // was.
    if (cw::Status s = m_connection->execute(
            QStringLiteral(
                "INSERT INTO CategoryRule (SortOrder, Field, MatchKind, Pattern, MinAmount, MaxAmount, "
                "iType, yh, CategoryID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
        !s)
        return s;
    *id = m_connection->lastInsertRowId();
    return cw::Status::ok();
}

cw::Status RuleStore::update(const CategoryRule& rule) {
    if (cw::Status s = check(rule); !s)
        return s;
    QVariantList values = columnValues(rule);
    // The rule's id binds the WHERE clause, after the eight column values.
    values << rule.id;
    return m_connection->execute(
        QStringLiteral("UPDATE CategoryRule SET Field = ?, MatchKind = ?, Pattern = ?, "
                       "MinAmount = ?, MaxAmount = ?, iType = ?, yh = ?, CategoryID = ? "
                       "WHERE ID = ?"),
        values);
}

cw::Status RuleStore::remove(qint64 id) {
    return m_connection->execute(QStringLiteral("DELETE FROM CategoryRule WHERE ID = ?"), {id});
}

cw::Status RuleStore::move(qint64 id, bool up) {
    RuleSet rules;
    if (cw::Status s = rules.load(m_connection); !s)
        return s;
    std::vector<qint64> order;
    for (const CategoryRule& r : rules.rules())
        order.push_back(r.id);
    const auto at = std::find(order.begin(), order.end(), id);
    // An unknown id, or a move past either end, changes nothing and still returns ok.
    if (at == order.end() || (up && at == order.begin()) || (!up && at + 1 == order.end()))
        return cw::Status::ok();
    std::iter_swap(at, up ? at - 1 : at + 1);
    // Numbered again in steps of ten, so that equal orders never tie.
    cw::data::Transaction transaction(m_connection);
    if (!transaction.status())
        return transaction.status();
    // Every rule is written, not only the two swapped: ids A, B, C with B moved up become B=10,
    // A=20, C=30. An early return here skips the commit.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (cw::Status s =
                m_connection->execute(QStringLiteral("UPDATE CategoryRule SET SortOrder = ? WHERE ID = ?"),
                                      {int(i + 1) * 10, order[i]});
            !s)
            return s;
    }
    return transaction.commit();
}

} // namespace cw::categories
