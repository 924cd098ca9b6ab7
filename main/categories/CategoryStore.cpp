/*
 * Carries out the category window's edits against the database. Each public change first loads a
 * fresh CategoryList from the connection and checks the request against that snapshot. A refusal
 * returns a Chinese message before anything is written; only after the checks does the change run
 * its SQL through run. Changes that touch several rows or tables open a Transaction and stop at
 * the first failing statement, so commit is reached only when every step has succeeded. New and
 * moved categories are placed ten past the highest sort order among their new siblings.
 */
#include "main/categories/CategoryStore.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/Transaction.h"

#include <algorithm>

namespace cw::categories {
namespace {

cw::Status refused(const QString& why) {
    return cw::Status::error(why);
}

// The siblings of `c` in the list's order: the same parent, and at the top level the same kind.
std::vector<const Category*> siblingsOf(const CategoryList& list, const Category& c) {
    std::vector<const Category*> siblings;
    for (const Category& other : list.all()) {
        if (other.parentId == c.parentId && (c.parentId != 0 || other.kind == c.kind))
            siblings.push_back(&other);
    }
    return siblings;
}

} // namespace

cw::Status CategoryStore::load(CategoryList* list) {
    return list->load(m_connection);
}

cw::Status CategoryStore::run(const QString& sql, const QVariantList& values) {
    return m_connection->execute(sql, values);
}

cw::Status CategoryStore::checkName(const CategoryList& list, const QString& name, qint64 except) {
    // Checks the trimmed name, which is also the form add and rename store. `except` lets rename
    // keep a category's own name.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return refused(QStringLiteral("请输入分类名称。"));
    if (trimmed.size() > kCategoryNameLength)
        return refused(QStringLiteral("分类名称最多 %1 个字。").arg(kCategoryNameLength));
    // kUncategorized is the label the delete choices use for "no category" (0), so a real category
    // with that name could not be told apart from it.
    if (trimmed == kUncategorized)
        return refused(QStringLiteral("“未分类”表示没有分类，不能用作分类名称。"));
    if (const Category* same = list.byName(trimmed); same && same->id != except)
        return refused(QStringLiteral("已有名为“%1”的分类。").arg(trimmed));
    return cw::Status::ok();
}

cw::Status CategoryStore::add(const QString& name, CategoryKind kind, qint64 parentId, qint64* id) {
    CategoryList list;
    if (cw::Status s = load(&list); !s)
        return s;
    if (cw::Status s = checkName(list, name, 0); !s)
        return s;
    // Nesting goes one level only: the parent must itself be top-level, and the kind given by the
    // caller is replaced by the parent's.
    if (parentId != 0) {
        const Category* parent = list.byId(parentId);
        if (!parent)
            return refused(QStringLiteral("上级分类已不存在。"));
        if (parent->parentId != 0)
            return refused(QStringLiteral("子分类下不能再建子分类。"));
        kind = parent->kind;
    }
    int last = 0;
    // The maximum covers every category with the same ParentID, which at the top level means every
    // kind. Example: orders 10, 20 and 30 give the new category 40.
    for (const Category& c : list.all()) {
        if (c.parentId == parentId)
            last = std::max(last, c.sortOrder);
    }
    if (cw::Status s =
            run(QStringLiteral("INSERT INTO Category (Name, Kind, ParentID, SortOrder, Hidden) "
                               "VALUES (?, ?, ?, ?, 0)"),
                {name.trimmed(), int(kind), parentId == 0 ? QVariant() : QVariant(parentId), last + 10});
        !s)
        return s;
    *id = m_connection->lastInsertRowId();
    return cw::Status::ok();
}

cw::Status CategoryStore::rename(qint64 id, const QString& name) {
    CategoryList list;
    if (cw::Status s = load(&list); !s)
        return s;
    if (!list.byId(id))
        return refused(QStringLiteral("该分类已不存在。"));
    if (cw::Status s = checkName(list, name, id); !s)
        return s;
    return run(QStringLiteral("UPDATE Category SET Name = ? WHERE ID = ?"), {name.trimmed(), id});
}

cw::Status CategoryStore::move(qint64 id, bool up) {
    CategoryList list;
    if (cw::Status s = load(&list); !s)
        return s;
    const Category* c = list.byId(id);
    if (!c)
        return refused(QStringLiteral("该分类已不存在。"));
    std::vector<const Category*> siblings = siblingsOf(list, *c);
    const auto at = std::find(siblings.begin(), siblings.end(), c);
    // Moving up when already first, or down when already last, succeeds and writes nothing.
    if ((up && at == siblings.begin()) || (!up && at + 1 == siblings.end()))
        return cw::Status::ok();
    // The swap happens in the vector, and the renumbering below writes that new order. Example: A
    // 10, B 10, C 20 with C moved up becomes A, C, B, written as 10, 20, 30.
    std::iter_swap(at, up ? at - 1 : at + 1);
    // The siblings are numbered again in steps of ten, so that equal orders never tie.
    cw::data::Transaction transaction(m_connection);
    if (!transaction.status())
        return transaction.status();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (cw::Status s = run(QStringLiteral("UPDATE Category SET SortOrder = ? WHERE ID = ?"),
                               {int(i + 1) * 10, siblings[i]->id});
            !s)
            return s;
    }
    return transaction.commit();
}

cw::Status CategoryStore::moveUnder(qint64 id, qint64 parentId) {
    CategoryList list;
    if (cw::Status s = load(&list); !s)
        return s;
    const Category* c = list.byId(id);
    if (!c)
        return refused(QStringLiteral("该分类已不存在。"));
    // Asking for the current parent succeeds and writes nothing.
    if (parentId == c->parentId)
        return cw::Status::ok();
    // The checks apply only when moving under a parent. Moving to the top level needs none, and
    // the category keeps its kind.
    if (parentId != 0) {
        const Category* parent = list.byId(parentId);
        if (!parent)
            return refused(QStringLiteral("上级分类已不存在。"));
        if (parentId == id)
            return refused(QStringLiteral("分类不能移到它自己之下。"));
        if (parent->parentId != 0)
            return refused(QStringLiteral("“%1”是子分类，子分类下不能再有子分类。").arg(parent->name));
        const bool hasChildren = std::any_of(list.all().begin(), list.all().end(),
                                             [id](const Category& other) { return other.parentId == id; });
        if (hasChildren)
            return refused(QStringLiteral("“%1”有子分类，不能再成为别的分类的子分类。").arg(c->name));
        if (parent->kind != c->kind)
            return refused(QStringLiteral("“%1”是%2分类，不能移到%3分类“%4”之下。")
                               .arg(c->name, kindName(c->kind), kindName(parent->kind), parent->name));
    }
    // Unlike add, the top-level maximum here counts only categories of the same kind, just as
    // siblingsOf does.
    int last = 0;
    for (const Category& other : list.all()) {
        if (other.parentId == parentId && (parentId != 0 || other.kind == c->kind))
            last = std::max(last, other.sortOrder);
    }
    return run(QStringLiteral("UPDATE Category SET ParentID = ?, SortOrder = ? WHERE ID = ?"),
               {parentId == 0 ? QVariant() : QVariant(parentId), last + 10, id});
}

cw::Status CategoryStore::setHidden(qint64 id, bool hidden) {
    // Unlike the other changes, this one loads and checks no snapshot.
    return run(QStringLiteral("UPDATE Category SET Hidden = ? WHERE ID = ?"), {hidden ? 1 : 0, id});
}

cw::Status CategoryStore::merge(qint64 from, qint64 into) {
    CategoryList list;
    if (cw::Status s = load(&list); !s)
        return s;
    const Category* source = list.byId(from);
    const Category* target = list.byId(into);
    if (!source || !target)
        return refused(QStringLiteral("要合并的分类已不存在。"));
    if (from == into)
        return refused(QStringLiteral("请选择另一个分类。"));
    // If `into` were a child of `from`, newParent would be `from` itself. The third step would
    // then point the children at the row the fourth step deletes.
    if (target->parentId == from)
        return refused(QStringLiteral("不能合并到它自己的子分类。"));
    // Sub-categories stay one level deep, and take the kind of their new parent.
    const qint64 newParent = target->parentId == 0 ? into : target->parentId;
    const int newKind = int(list.byId(newParent)->kind);
    cw::data::Transaction transaction(m_connection);
    if (!transaction.status())
        return transaction.status();
    // This order moves the entries and rules off `from`, and re-parents its children, before the
    // category's own row is deleted.
    const struct {
        const char* sql;
        QVariantList values;
    } steps[] = {
        {"UPDATE jz SET CategoryID = ? WHERE CategoryID = ?", {into, from}},
        {"UPDATE CategoryRule SET CategoryID = ? WHERE CategoryID = ?", {into, from}},
        {"UPDATE Category SET ParentID = ?, Kind = ? WHERE ParentID = ?", {newParent, newKind, from}},
        {"DELETE FROM Category WHERE ID = ?", {from}},
    };
    for (const auto& step : steps) {
        if (cw::Status s = run(QString::fromUtf8(step.sql), step.values); !s)
            return s;
    }
    return transaction.commit();
}

cw::Status CategoryStore::remove(qint64 id, qint64 entriesTo) {
    CategoryList list;
    if (cw::Status s = load(&list); !s)
        return s;
    if (!list.byId(id))
        return refused(QStringLiteral("该分类已不存在。"));
    // The entries may not go to the category being deleted, nor to one missing from the snapshot.
    // 0 is allowed and means no category.
    if (entriesTo == id || (entriesTo != 0 && !list.byId(entriesTo)))
        return refused(QStringLiteral("请为它的记录另选一个分类。"));
    cw::data::Transaction transaction(m_connection);
    if (!transaction.status())
        return transaction.status();
    const struct {
        const char* sql;
        QVariantList values;
    } steps[] = {
        {"UPDATE jz SET CategoryID = ? WHERE CategoryID = ?",
         {entriesTo == 0 ? QVariant() : QVariant(entriesTo), id}},
        {"DELETE FROM CategoryRule WHERE CategoryID = ?", {id}},
        {"UPDATE Category SET ParentID = NULL WHERE ParentID = ?", {id}},
        {"DELETE FROM Category WHERE ID = ?", {id}},
    };
    for (const auto& step : steps) {
        if (cw::Status s = run(QString::fromUtf8(step.sql), step.values); !s)
            return s;
    }
    return transaction.commit();
}

cw::Status CategoryStore::entryCount(qint64 id, qint64* count) {
    cw::data::Query query(m_connection);
    // Gives a single row holding the count, which is 0 when no entry has the category.
    query.setSql(QStringLiteral("select count(*) from jz where CategoryID = %1").arg(id));
    if (cw::Status s = query.open(); !s)
        return s;
    *count = query.valueAt(0, 0).toLongLong();
    return cw::Status::ok();
}

} // namespace cw::categories
