/*
 * Gives each row of an import preview a category name and records where that name came from, then
 * turns the names into category ids when rows are written. assign sets each row from the file's
 * category or, failing that, from the rules. choose records a person's pick, and applyRules
 * refreshes only the rows that neither a person nor the file named. newCategories and resolve add
 * the names the list lacks and map every written row to an id. The CategoryList given to assign is
 * kept by pointer, so it must outlive this object or be assigned again.
 */
#include "main/categories/PreviewCategories.h"

#include "main/categories/CategoryStore.h"

#include <algorithm>
#include <map>

namespace cw::categories {

namespace {

// 支付宝 gives one 交易分类 to both directions (转账红包 on money sent and on money received):
// a received transfer booked under the spending category of that name would count as negative
// spending, so such a row is left to the rules instead.
bool opposite(CategoryKind category, CategoryKind row) {
    // Only spending against income clashes; a 转账 category, or a row shown as 转账, is never
    // opposite.
    return (category == CategoryKind::Spending && row == CategoryKind::Income) ||
           (category == CategoryKind::Income && row == CategoryKind::Spending);
}

} // namespace

std::optional<CategoryRule> LearnedRule(const QString& counterparty, const QString& item, qint64 categoryId) {
    const QString party = counterparty.trimmed();
    const QString what = item.trimmed();
    const bool usable = [](const QString& text) {
        return !text.isEmpty() && text != QLatin1String("/");
    }(party);
    // The counterparty counts unless it is empty or "/"; without it, the item must be neither
    // empty nor "/", and categoryId 0 never yields a rule. Example: counterparty "/" with item
    // "工资" gives a Summary / Contains rule with pattern "工资".
    if (categoryId == 0 || (!usable && (what.isEmpty() || what == QLatin1String("/"))))
        return std::nullopt;
    CategoryRule rule;
    rule.field = usable ? RuleField::Counterparty : RuleField::Summary;
    rule.match = usable ? MatchKind::Equals : MatchKind::Contains;
    // The pattern is cut to 255 characters, the same length the rule editor's text box allows.
    rule.pattern = (usable ? party : what).left(255);
    rule.categoryId = categoryId;
    return rule;
}

QString LearnedRuleQuestion(const CategoryRule& rule, const QString& categoryName) {
    return QStringLiteral("以后“%1”都记为“%2”？").arg(rule.pattern, categoryName);
}

void PreviewCategories::assign(const CategoryList& categories, const RuleSet& rules,
                               const std::vector<PreviewRow>& rows) {
    m_categories = &categories;
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (const PreviewRow& in : rows) {
        Row row;
        row.kindShown = in.kindShown;
        row.subject = in.subject;
        row.ownTransfer = in.ownTransfer;
        const QString fileName = in.fileCategory.trimmed();
        const Category* known = categories.byName(fileName);
        // A move between own accounts takes the file's name only for a 转账 category.
        if (!fileName.isEmpty() && fileName != QLatin1String("/") && fileName != kUncategorized &&
            !(known && opposite(known->kind, in.kindShown)) &&
            (!row.ownTransfer || !known || known->kind == CategoryKind::Transfer)) {
            // A name the list knows takes the list's own name; an unknown one is cut to
            // kCategoryNameLength and later added by resolve. Example: a file's spending category
            // on a row shown as 收入 fails the opposite() test and goes to the rules instead.
            row.name = known ? known->name : fileName.left(kCategoryNameLength);
            row.source = CategorySource::File;
        } else {
            // The source becomes Rule, or None when no rule gave a name.
            row.name = ruledName(rules, row, &row.source);
        }
        m_rows.push_back(std::move(row));
    }
}

QString PreviewCategories::ruledName(const RuleSet& rules, const Row& row, CategorySource* source) const {
    QString name;
    *source = CategorySource::None;
    // A rule whose category id is no longer in the list gives no name.
    if (const std::optional<qint64> ruled = rules.categoryFor(row.subject)) {
        if (const Category* c = m_categories ? m_categories->byId(*ruled) : nullptr)
            name = c->name;
    }
    // This runs even when no rule matched, so an own transfer with no rule still gets a 转账
    // category if the list has one.
    if (row.ownTransfer)
        name = transferName(name);
    if (!name.isEmpty())
        *source = CategorySource::Rule;
    return name;
}

QString PreviewCategories::transferName(const QString& name) const {
    if (!m_categories)
        return name;
    // The preference order is: the given name when the list does not know it or it is already of
    // kind 转账; then a 转账-kind category named "转账"; then the first 转账-kind category in list order;
    // and last, the name unchanged.
    if (!name.isEmpty()) {
        const Category* known = m_categories->byName(name);
        if (!known || known->kind == CategoryKind::Transfer)
            return name;
    }
    if (const Category* named = m_categories->byName(QStringLiteral("转账"));
        named && named->kind == CategoryKind::Transfer)
        return named->name;
    const auto& all = m_categories->all();
    const auto transfer = std::find_if(all.begin(), all.end(),
                                       [](const Category& c) { return c.kind == CategoryKind::Transfer; });
    return transfer != all.end() ? transfer->name : name;
}

bool PreviewCategories::isNewAt(int row) const {
    const QString& name = m_rows[std::size_t(row)].name;
    // An empty name (未分类) is never new, and without a list nothing counts as new.
    return !name.isEmpty() && m_categories && !m_categories->byName(name);
}

void PreviewCategories::choose(const std::vector<int>& rows, const QString& name) {
    for (const int row : rows) {
        // Out-of-range indexes are skipped without notice.
        if (row < 0 || row >= size())
            continue;
        m_rows[std::size_t(row)].name = name.trimmed();
        // Person makes applyRules leave the row alone from now on; an empty name here keeps 未分类 as
        // the person's choice.
        m_rows[std::size_t(row)].source = CategorySource::Person;
    }
}

std::vector<int> PreviewCategories::applyRules(const RuleSet& rules) {
    std::vector<int> changed;
    for (int i = 0; i < size(); ++i) {
        Row& row = m_rows[std::size_t(i)];
        // Rows with a Rule or None source are recomputed, so a changed rule set can also turn a
        // row back to 未分类.
        if (row.source == CategorySource::Person || row.source == CategorySource::File)
            continue;
        CategorySource source = CategorySource::None;
        const QString name = ruledName(rules, row, &source);
        if (name != row.name) {
            row.name = name;
            changed.push_back(i);
        }
        // The source is updated even when the name stays the same.
        row.source = source;
    }
    return changed;
}

std::vector<PreviewCategories::NewCategory>
PreviewCategories::newCategories(const std::vector<std::size_t>& written) const {
    // The kind most of a name's rows show; in a tie, 支出 before 收入 before 转账.
    std::map<QString, std::map<int, int>> votes;
    std::vector<QString> order;
    for (const std::size_t i : written) {
        if (i >= m_rows.size() || !isNewAt(int(i)))
            continue;
        const Row& row = m_rows[i];
        // A name seen for the first time is appended to `order`, so the added categories follow
        // the order of the written rows.
        if (!votes.count(row.name))
            order.push_back(row.name);
        ++votes[row.name][int(row.kindShown)];
    }
    std::vector<NewCategory> added;
    for (const QString& name : order) {
        CategoryKind best = CategoryKind::Spending;
        // Kinds are tried in the order 支出, 收入, 转账, and only a strictly larger count replaces
        // `best`. Example: two 支出 rows and two 收入 rows give 支出.
        int most = -1;
        for (const CategoryKind kind :
             {CategoryKind::Spending, CategoryKind::Income, CategoryKind::Transfer}) {
            const auto found = votes[name].find(int(kind));
            if (found != votes[name].end() && found->second > most) {
                most = found->second;
                best = kind;
            }
        }
        added.push_back({name, best});
    }
    return added;
}

cw::Status PreviewCategories::resolve(cw::data::Connection* connection,
                                      const std::vector<std::size_t>& written,
                                      std::vector<qint64>* ids) const {
    // The list's names are mapped first, and each new category's id is added on top.
    QHash<QString, qint64> idOf;
    if (m_categories) {
        for (const Category& c : m_categories->all())
            idOf.insert(c.name, c.id);
    }
    CategoryStore store(connection);
    for (const NewCategory& n : newCategories(written)) {
        qint64 id = 0;
        // The first failed add is returned as is, and `ids` is left untouched.
        if (cw::Status s = store.add(n.name, n.kind, 0, &id); !s)
            return s;
        idOf.insert(n.name, id);
    }
    ids->clear();
    ids->reserve(written.size());
    for (const std::size_t i : written)
        ids->push_back(i < m_rows.size() ? idOf.value(m_rows[i].name, 0) : 0);
    return cw::Status::ok();
}

} // namespace cw::categories
