#pragma once

#include "main/categories/CategoryList.h"
#include "platform/core/Status.h"

namespace cw::data {
class Connection;
}

namespace cw::categories {

// The changes 分类管理 makes to the category list, each in one transaction, each checked first
// so that a refusal (a name taken, a sub-category under a sub-category) says why in Chinese and
// writes nothing. Entries and rules refer to a category by its number: a rename keeps them all.
class CategoryStore {
public:
    explicit CategoryStore(cw::data::Connection* connection) : m_connection(connection) {}

    // A new category at the end of its parent's (or its kind's) list; `parentId` 0 for the top
    // level. A sub-category takes its parent's kind.
    [[nodiscard]] cw::Status add(const QString& name, CategoryKind kind, qint64 parentId, qint64* id);
    [[nodiscard]] cw::Status rename(qint64 id, const QString& name);
    // Swaps the category with the one before (up) or after it among its siblings of the same kind;
    // at either end nothing changes.
    [[nodiscard]] cw::Status move(qint64 id, bool up);
    // Puts the category under `parentId` (0: back to the top level), at the end of its new
    // siblings; its entries and rules keep it. Refused: a parent that is itself a sub-category
    // (one level only), a category that has sub-categories of its own, a parent of another kind.
    [[nodiscard]] cw::Status moveUnder(qint64 id, qint64 parentId);
    [[nodiscard]] cw::Status setHidden(qint64 id, bool hidden);
    // Puts every entry and rule of `from` under `into`, and `from`'s sub-categories under `into`
    // (under its parent when `into` is itself a sub-category), then deletes `from`.
    [[nodiscard]] cw::Status merge(qint64 from, qint64 into);
    // Deletes the category: its entries go to `entriesTo` (0: 未分类), its rules go with it (a
    // rule needs a category), its sub-categories to the top level.
    [[nodiscard]] cw::Status remove(qint64 id, qint64 entriesTo);

    // How many entries have the category.
    [[nodiscard]] cw::Status entryCount(qint64 id, qint64* count);

private:
    cw::Status load(CategoryList* list);
    cw::Status checkName(const CategoryList& list, const QString& name, qint64 except);
    cw::Status run(const QString& sql, const QVariantList& values);

    cw::data::Connection* m_connection;
};

} // namespace cw::categories
