/*
 * Reads the Category table into a CategoryList and keeps it in display order with two indexes.
 * load reads the rows and hands them to assign. assign repairs parent links and sorts top-level
 * categories and sub-categories by kind, order and ID. It then places each sub-category after its
 * parent and rebuilds m_byId and m_byName as positions in m_categories. The pointers that byId,
 * byName, choosable and childrenOf hand out point into that vector and are invalid after the next
 * assign or load.
 */
#include "main/categories/CategoryList.h"

#include "platform/data/Query.h"

#include <algorithm>

namespace cw::categories {
namespace {

// 支出 first: it is what a person looks for most; 转账 last, since it is counted as neither.
int kindRank(CategoryKind kind) {
    switch (kind) {
    case CategoryKind::Spending:
        return 0;
    case CategoryKind::Income:
        return 1;
    case CategoryKind::Transfer:
        return 2;
    }
    return 3;
}

CategoryKind kindOf(qint64 stored) {
    // A stored Kind of 1 or 3 maps to Income or Transfer. Any other value, including 2, 0 or a
    // NULL read as 0, counts as Spending.
    switch (stored) {
    case 1:
        return CategoryKind::Income;
    case 3:
        return CategoryKind::Transfer;
    default:
        return CategoryKind::Spending;
    }
}

bool before(const Category& a, const Category& b) {
    if (kindRank(a.kind) != kindRank(b.kind))
        return kindRank(a.kind) < kindRank(b.kind);
    if (a.sortOrder != b.sortOrder)
        return a.sortOrder < b.sortOrder;
    // The ID breaks the last tie, so two categories never compare equal and the order does not
    // depend on the order the rows were read in.
    return a.id < b.id;
}

} // namespace

QString kindName(CategoryKind kind) {
    switch (kind) {
    case CategoryKind::Income:
        return QStringLiteral("收入");
    case CategoryKind::Spending:
        return QStringLiteral("支出");
    case CategoryKind::Transfer:
        return QStringLiteral("转账");
    }
    return QString();
}

cw::Status CategoryList::load(cw::data::Connection* connection) {
    // The list is cleared first, so a failed query leaves an empty list rather than the previous
    // one.
    assign({});
    cw::data::Query query(connection);
    query.setSql(QStringLiteral("select ID, Name, Kind, ParentID, SortOrder, Hidden from Category"));
    if (cw::Status s = query.open(); !s)
        return s;
    std::vector<Category> read;
    read.reserve(std::size_t(query.rowCount()));
    for (int row = 0; row < query.rowCount(); ++row) {
        Category c;
        c.id = query.valueAt(row, 0).toLongLong();
        // Names are trimmed here because byName trims what it looks up.
        c.name = query.stringAt(row, 1).trimmed();
        c.kind = kindOf(query.valueAt(row, 2).toLongLong());
        c.parentId = query.valueAt(row, 3).toLongLong();
        c.sortOrder = query.valueAt(row, 4).toInt();
        c.hidden = query.valueAt(row, 5).toLongLong() != 0;
        read.push_back(std::move(c));
    }
    assign(std::move(read));
    return cw::Status::ok();
}

void CategoryList::assign(std::vector<Category> categories) {
    // A sub-category whose parent is gone (or is itself a sub-category) stands at the top level,
    // so that no category is ever out of the list's reach.
    QHash<qint64, qint64> parentOf;
    for (const Category& c : categories)
        parentOf.insert(c.id, c.parentId);
    for (Category& c : categories) {
        const auto parent = parentOf.constFind(c.parentId);
        // The test reads the stored parents before any is changed. Take 1 (top-level), 2 under 1
        // and 3 under 2: category 3 becomes top-level because 2's stored parent is 1, not 0.
        if (parent == parentOf.cend() || c.parentId == c.id || *parent != 0)
            c.parentId = 0;
    }
    std::vector<Category> tops;
    std::vector<Category> subs;
    for (Category& c : categories)
        (c.parentId == 0 ? tops : subs).push_back(std::move(c));
    std::sort(tops.begin(), tops.end(), before);
    std::sort(subs.begin(), subs.end(), before);
    m_categories.clear();
    m_categories.reserve(tops.size() + subs.size());
    for (Category& top : tops) {
        const qint64 id = top.id;
        m_categories.push_back(std::move(top));
        // The subs are already sorted, so each parent's sub-categories follow in their own order.
        for (Category& sub : subs) {
            if (sub.parentId == id)
                m_categories.push_back(sub);
        }
    }
    m_byId.clear();
    m_byName.clear();
    for (std::size_t i = 0; i < m_categories.size(); ++i) {
        m_byId.insert(m_categories[i].id, i);
        // The first of two equal names wins (a book changed by another tool): a lookup stays
        // stable whatever the order the rows were read in.
        if (!m_byName.contains(m_categories[i].name))
            m_byName.insert(m_categories[i].name, i);
    }
}

const Category* CategoryList::byId(qint64 id) const {
    const auto found = m_byId.constFind(id);
    return found == m_byId.cend() ? nullptr : &m_categories[*found];
}

const Category* CategoryList::byName(const QString& name) const {
    const auto found = m_byName.constFind(name.trimmed());
    return found == m_byName.cend() ? nullptr : &m_categories[*found];
}

std::vector<const Category*> CategoryList::choosable() const {
    std::vector<const Category*> shown;
    for (const Category& c : m_categories) {
        const Category* parent = byId(c.parentId);
        // A sub-category under a hidden parent is left out even when it is not hidden itself.
        if (!c.hidden && !(parent && parent->hidden))
            shown.push_back(&c);
    }
    return shown;
}

std::vector<const Category*> CategoryList::childrenOf(qint64 parentId) const {
    std::vector<const Category*> children;
    for (const Category& c : m_categories) {
        // Top-level categories have parent 0, so asking for the children of 0 gives an empty list.
        if (c.parentId == parentId && parentId != 0)
            children.push_back(&c);
    }
    return children;
}

} // namespace cw::categories
