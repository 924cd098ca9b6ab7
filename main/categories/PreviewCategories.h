#pragma once

#include "main/categories/CategoryList.h"
#include "main/categories/CategoryRules.h"

#include <QHash>
#include <QString>
#include <vector>

namespace cw::data {
class Connection;
}

namespace cw::categories {

// What the import preview knows of a row to give it a category.
struct PreviewRow {
    QString fileCategory; // the file's own category (支付宝's 交易分类); empty when it has none
    CategoryKind kindShown = CategoryKind::Spending; // 收入, 支出, or 转账 for a row counted as neither
    RuleSubject subject;
    // A move between the person's own accounts: its category is of kind 转账 whatever the file or
    // the rules say, unless the person chooses.
    bool ownTransfer = false;
};

// The rule the preview offers to keep when the person gives a row a category: the row's
// counterparty (对方) equal to this one, or for a row without one (a bank's), its 摘要 containing
// the row's item. Nothing when the row has neither, or the choice is 未分类.
std::optional<CategoryRule> LearnedRule(const QString& counterparty, const QString& item, qint64 categoryId);

// The offer itself: "以后“美团”都记为“餐饮美食”？"
QString LearnedRuleQuestion(const CategoryRule& rule, const QString& categoryName);

// Where a preview row's category came from.
enum class CategorySource { None, File, Rule, Person };

// The categories of an import preview's rows. Each row starts with the category of its file's
// own name for it (支付宝's 交易分类 names are the list's) unless that category counts the
// other way (a spending category on money received), else the first rule that catches it,
// else 未分类; a move between own accounts takes the file's or the rule's category only when it is
// of kind 转账, and else the list's 转账 category ("转账" itself before the other 转账 ones). A
// name of the file that the list lacks stays as it is, to be added to the list on import with the
// kind its rows show. The person may choose another for any rows; their choice is final (a rule
// learned later does not move it).
class PreviewCategories {
public:
    void assign(const CategoryList& categories, const RuleSet& rules, const std::vector<PreviewRow>& rows);

    int size() const { return int(m_rows.size()); }
    // The name shown for the row; empty for 未分类.
    QString nameAt(int row) const { return m_rows[std::size_t(row)].name; }
    CategorySource sourceAt(int row) const { return m_rows[std::size_t(row)].source; }
    // Whether the row's name is one the import would add to the list.
    bool isNewAt(int row) const;

    // The person's choice for `rows`: a category of the list, or empty for 未分类.
    void choose(const std::vector<int>& rows, const QString& name);
    // After a rule was added: the rows whose category no person and no file gave take the
    // rules' answer again. Returns the rows that changed.
    std::vector<int> applyRules(const RuleSet& rules);

    // The names to add to the list on import, for the rows `written`, with the kind their rows show.
    struct NewCategory {
        QString name;
        CategoryKind kind;
    };
    std::vector<NewCategory> newCategories(const std::vector<std::size_t>& written) const;

    // Adds the new categories that the rows `written` use and gives the number of each row's
    // category (0 for 未分类), in the caller's transaction.
    [[nodiscard]] cw::Status resolve(cw::data::Connection* connection,
                                     const std::vector<std::size_t>& written, std::vector<qint64>* ids) const;

private:
    struct Row {
        QString name;
        CategorySource source = CategorySource::None;
        CategoryKind kindShown = CategoryKind::Spending;
        RuleSubject subject;
        bool ownTransfer = false;
    };
    // The category the rules give `row`, and for a move between own accounts a 转账 one
    // (transferName); `source` says Rule, or None for 未分类.
    QString ruledName(const RuleSet& rules, const Row& row, CategorySource* source) const;
    // A move between own accounts given `name` by the file or the rules: that name, unless it is a
    // category of the list of another kind than 转账, or none, which give the list's 转账 category.
    QString transferName(const QString& name) const;
    const CategoryList* m_categories = nullptr;
    std::vector<Row> m_rows;
};

} // namespace cw::categories
