#pragma once

#include "main/categories/CategoryRules.h"
#include "platform/core/Status.h"

#include <QDate>
#include <QString>
#include <vector>

namespace cw::data {
class Connection;
}

namespace cw::categories {

// A journal entry as the rules see it, with what identifies it to a person.
struct RuledEntry {
    qint64 id = 0;
    int page = 0;
    QDate day;
    QString summary;
    cw::Money amount;
};

// The entries of the journal pages (11 to 15) that `rule` catches, in date order, whatever their
// category: what 试一试 shows. `count` gets how many there are; `shown` at most `limit` of them.
[[nodiscard]] cw::Status EntriesCaughtBy(cw::data::Connection* connection, const CategoryRule& rule,
                                         int limit, int* count, std::vector<RuledEntry>* shown);

// The categories 重新分类 gave: each entry with the category it got.
struct Reclassified {
    std::vector<std::pair<qint64, qint64>> entries; // entry ID, category ID
};

// Gives each entry of page `page` that is still 未分类 the category of the first rule that
// catches it, in one transaction. Entries that a person classified keep their category.
[[nodiscard]] cw::Status ReclassifyPage(cw::data::Connection* connection, const RuleSet& rules, int page,
                                        Reclassified* done);

// Takes `done` back in one transaction: each entry that still has the category 重新分类 gave it
// is 未分类 again; an entry changed since keeps the change.
[[nodiscard]] cw::Status UndoReclassify(cw::data::Connection* connection, const Reclassified& done);

} // namespace cw::categories
