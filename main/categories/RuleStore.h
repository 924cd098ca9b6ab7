#pragma once

#include "main/categories/CategoryRules.h"
#include "platform/core/Status.h"

namespace cw::data {
class Connection;
}

namespace cw::categories {

// Writes the category rules, each change in one step. A rule must look for some text and give a
// category, and its amount range must not be upside down: a refusal says why and writes nothing.
class RuleStore {
public:
    explicit RuleStore(cw::data::Connection* connection) : m_connection(connection) {}

    // A new rule after every other (`first`: before every other, as a learned rule stands).
    [[nodiscard]] cw::Status add(CategoryRule rule, bool first, qint64* id);
    [[nodiscard]] cw::Status update(const CategoryRule& rule);
    [[nodiscard]] cw::Status remove(qint64 id);
    // Swaps the rule with the one before (up) or after it; at either end nothing changes.
    [[nodiscard]] cw::Status move(qint64 id, bool up);

    // Why `rule` cannot be kept, or ok.
    static cw::Status check(const CategoryRule& rule);

private:
    cw::data::Connection* m_connection;
};

} // namespace cw::categories
