#pragma once

#include "platform/core/Status.h"

#include <QHash>
#include <QString>
#include <vector>

namespace cw::data {
class Connection;
}

namespace cw::categories {

// What a category counts as: money coming in, money going out, or money moved between the
// person's own accounts (转账), which is counted as neither. The values are the ones stored in
// Category.Kind.
enum class CategoryKind { Income = 1, Spending = 2, Transfer = 3 };

// The name of a kind as the windows show it: 收入, 支出, 转账.
QString kindName(CategoryKind kind);

// What an entry without a category shows (its CategoryID is NULL).
inline const QString kUncategorized = QStringLiteral("未分类");

// The longest name a category keeps (column Category.Name).
inline constexpr int kCategoryNameLength = 50;

struct Category {
    qint64 id = 0;
    QString name;
    CategoryKind kind = CategoryKind::Spending;
    qint64 parentId = 0; // 0: a top-level category
    int sortOrder = 0;
    bool hidden = false;
};

// The book's categories, read once: in the order a list shows them (by kind, 支出 then 收入 then
// 转账, and by their order within it, each sub-category right under its parent), and looked up by
// number or by name. Names are unique in the book: a lookup by name is what an imported 交易分类 and
// a typed 分类 box resolve through.
class CategoryList {
public:
    // Reads the Category table; a failure leaves the list empty.
    [[nodiscard]] cw::Status load(cw::data::Connection* connection);

    // Every category, hidden ones included, in the list's order.
    const std::vector<Category>& all() const { return m_categories; }
    const Category* byId(qint64 id) const;
    // Exact name, the blanks around it ignored; nothing for an unknown or empty name.
    const Category* byName(const QString& name) const;
    // The categories a person may choose for a new entry: not hidden, in the list's order.
    std::vector<const Category*> choosable() const;
    // The sub-categories of `parentId`, in order.
    std::vector<const Category*> childrenOf(qint64 parentId) const;

    // Takes `categories` as read (tests and the windows that build a list by hand): orders them
    // and indexes them.
    void assign(std::vector<Category> categories);

private:
    std::vector<Category> m_categories;
    QHash<qint64, std::size_t> m_byId;
    QHash<QString, std::size_t> m_byName;
};

} // namespace cw::categories
