#pragma once

#include "main/categories/PreviewCategories.h"
#include "main/search/AccountNames.h"
#include "main/statements/StatementRow.h"
#include "platform/core/Money.h"

#include <QAbstractTableModel>
#include <optional>
#include <vector>

namespace cw::import {

// What the ticked rows of a preview come to. A sum beyond what money holds has no value.
struct ImportTotals {
    int rows = 0;
    std::optional<cw::Money> income;
    std::optional<cw::Money> expense;
    std::optional<cw::Money> net;
};

// The rows of a statement as the preview lists them, each with its tick: 导入 (the tick), 日期,
// 收/支, 金额, 摘要, 分类 (see cw::categories::PreviewCategories; a name the import will add to
// the list is marked "（新）"), 状态 and 说明 (why a row starts unticked; a row the book holds
// names the page it went to: "已导入到现金帐户"). A row starts ticked exactly
// when it has no skip reason; the person may tick any row. Neutral rows count in neither sum, as
// their entries change neither side of the page.
// The totals follow every tick without walking the rows again, so a 100,000-row preview stays
// quick.
class ImportRowsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kTick, kDate, kFlow, kAmount, kSummary, kCategory, kStatus, kReason, kColumnCount };

    explicit ImportRowsModel(QObject* parent = nullptr);

    // The book's categories and rules that give the rows of the next statements their category,
    // on journal page `pageCode`; both must outlive the model. Without them every row is 未分类.
    void setCategoryBook(const cw::categories::CategoryList* categories, const cw::categories::RuleSet* rules,
                         int pageCode);
    const cw::categories::PreviewCategories& categories() const { return m_categories; }
    // The names of the journal pages, for the rows the book already holds.
    void setPageNames(AccountNames names) { m_pageNames = std::move(names); }
    // The person's category for `rows` (a name of the list, or empty for 未分类).
    void chooseCategory(const std::vector<int>& rows, const QString& name);
    // The rules changed (a rule was learned): the rows no person and no file gave a category follow.
    void applyRules(const cw::categories::RuleSet& rules);

    // Lists the rows of `statement` in their order, each ticked unless it has a skip reason.
    void setStatement(Statement statement);
    const Statement& statement() const { return m_statement; }

    bool isTicked(int row) const;
    // Ticks or unticks a row; a row already so, or out of range, changes nothing.
    void setTicked(int row, bool ticked);
    void toggle(int row) { setTicked(row, !isTicked(row)); }
    // The indexes of the ticked rows into statement().rows, in their order.
    std::vector<std::size_t> tickedRows() const;
    ImportTotals totals() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void totalsChanged();

private:
    void count(const StatementRow& row, int sign);
    QString reasonText(const StatementRow& row) const;
    void categoriesChanged(const std::vector<int>& rows);

    Statement m_statement;
    const cw::categories::CategoryList* m_categoryList = nullptr;
    const cw::categories::RuleSet* m_rules = nullptr;
    int m_pageCode = 0;
    cw::categories::PreviewCategories m_categories;
    AccountNames m_pageNames;
    std::vector<bool> m_ticked;
    int m_tickedCount = 0;
    // Wide enough that no number of rows overflows them; shown only when money holds them.
    __int128 m_income = 0;
    __int128 m_expense = 0;
};

} // namespace cw::import
