/*
 * A table model over one Statement with eight columns per row. Ticks live in m_ticked beside the
 * rows. Every tick change goes through count(), which keeps the ticked count and the income and
 * spending sums in 128-bit units, and then emits totalsChanged. Categories are held in
 * m_categories: setStatement fills it using the list and rules from setCategoryBook, so that call
 * must come first for categories to apply. The 分类 cells refresh whenever categories are chosen or
 * rules are applied.
 */
#include "main/journal/import/ImportRowsModel.h"

#include "platform/core/MoneyText.h"

#include "main/statements/DuplicateCheck.h"
#include "main/statements/JournalEntryOf.h"

#include <limits>

namespace cw::import {

namespace {

// Titles in column order; headerData indexes this array directly by section.
const char* const kTitles[] = {"导入", "日期", "收/支", "金额", "摘要", "分类", "状态", "说明"};

// Sums are kept in 128 bits so that adding up many rows cannot overflow. A total that does not fit
// Money's 64-bit units is shown as absent.
std::optional<cw::Money> heldByMoney(__int128 units) {
    if (units > std::numeric_limits<std::int64_t>::max() || units < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return cw::Money::fromUnits(std::int64_t(units));
}

QString flowText(Flow flow) {
    switch (flow) {
    case Flow::In:
        return QStringLiteral("收入");
    case Flow::Out:
        return QStringLiteral("支出");
    case Flow::Neutral:
        break;
    }
    return QStringLiteral("不计收支");
}

// A row marked as an own transfer counts as a transfer whatever its direction, and so does a
// neutral row.
cw::categories::CategoryKind kindShown(const StatementRow& row) {
    if (row.ownTransfer)
        return cw::categories::CategoryKind::Transfer;
    switch (row.flow) {
    case Flow::In:
        return cw::categories::CategoryKind::Income;
    case Flow::Out:
        return cw::categories::CategoryKind::Spending;
    case Flow::Neutral:
        break;
    }
    return cw::categories::CategoryKind::Transfer;
}

} // namespace

ImportRowsModel::ImportRowsModel(QObject* parent) : QAbstractTableModel(parent) {}

void ImportRowsModel::setCategoryBook(const cw::categories::CategoryList* categories,
                                      const cw::categories::RuleSet* rules, int pageCode) {
    // Kept as pointers and read only by setStatement, so they must be set before it to take
    // effect.
    m_categoryList = categories;
    m_rules = rules;
    m_pageCode = pageCode;
}

void ImportRowsModel::chooseCategory(const std::vector<int>& rows, const QString& name) {
    m_categories.choose(rows, name);
    // Only the 分类 cells of the given rows are refreshed, not the whole table.
    categoriesChanged(rows);
}

void ImportRowsModel::applyRules(const cw::categories::RuleSet& rules) {
    // applyRules returns the rows whose category changed, and only those cells are refreshed.
    categoriesChanged(m_categories.applyRules(rules));
}

void ImportRowsModel::categoriesChanged(const std::vector<int>& rows) {
    for (const int row : rows) {
        const QModelIndex cell = index(row, kCategory);
        emit dataChanged(cell, cell);
    }
}

void ImportRowsModel::setStatement(Statement statement) {
    beginResetModel();
    m_statement = std::move(statement);
    // A new statement drops all earlier ticks and totals, and rebuilds them from its rows' skip
    // reasons.
    m_ticked.assign(m_statement.rows.size(), false);
    m_tickedCount = 0;
    m_income = 0;
    m_expense = 0;
    std::vector<cw::categories::PreviewRow> categoryRows;
    categoryRows.reserve(m_statement.rows.size());
    for (size_t i = 0; i < m_statement.rows.size(); ++i) {
        const StatementRow& row = m_statement.rows[i];
        // Rows with no skip reason start ticked and counted. Rows already imported or marked as
        // possible duplicates start unticked.
        if (row.skipReason.isEmpty()) {
            m_ticked[i] = true;
            count(row, 1);
        }
        // The rules see the entry the row becomes, with the counterparty as the file gives it.
        const ImportedEntry entry = JournalEntryOf(row);
        // Each preview row carries the row's category, the kind shown, the entry's summary and
        // memo, the counterparty, the amount and the page code.
        categoryRows.push_back({row.category,
                                kindShown(row),
                                {entry.zy, row.counterparty, entry.memo, row.amount, m_pageCode, QString()},
                                row.ownTransfer});
    }
    static const cw::categories::CategoryList kNoCategories;
    static const cw::categories::RuleSet kNoRules;
    m_categories.assign(m_categoryList ? *m_categoryList : kNoCategories, m_rules ? *m_rules : kNoRules,
                        categoryRows);
    endResetModel();
    // Emitted after the reset, so listeners that read totals() see the new statement.
    emit totalsChanged();
}

void ImportRowsModel::count(const StatementRow& row, int sign) {
    // The sign is +1 or −1. Neutral rows change the ticked count but neither sum. Ticking a
    // spending row of 1230 units adds 1230 to m_expense, and unticking it takes the 1230 away
    // again.
    m_tickedCount += sign;
    if (row.flow == Flow::In)
        m_income += sign * __int128(row.amount.units());
    else if (row.flow == Flow::Out)
        m_expense += sign * __int128(row.amount.units());
}

bool ImportRowsModel::isTicked(int row) const {
    // Out-of-range rows read as unticked instead of failing.
    return row >= 0 && size_t(row) < m_ticked.size() && m_ticked[size_t(row)];
}

void ImportRowsModel::setTicked(int row, bool ticked) {
    // Setting a tick to the value it already has does nothing, so the totals are never counted
    // twice.
    if (row < 0 || size_t(row) >= m_statement.rows.size() || isTicked(row) == ticked)
        return;
    m_ticked[size_t(row)] = ticked;
    count(m_statement.rows[size_t(row)], ticked ? 1 : -1);
    const QModelIndex tick = index(row, kTick);
    emit dataChanged(tick, tick, {Qt::CheckStateRole});
    emit totalsChanged();
}

std::vector<std::size_t> ImportRowsModel::tickedRows() const {
    std::vector<std::size_t> ticked;
    // Rows come back in ascending order. The reserve uses the running count, which matches the
    // number of ticked entries.
    ticked.reserve(size_t(m_tickedCount));
    for (size_t i = 0; i < m_ticked.size(); ++i) {
        if (m_ticked[i])
            ticked.push_back(i);
    }
    return ticked;
}

ImportTotals ImportRowsModel::totals() const {
    // Income, spending and net are each narrowed on their own. The net is worked out in 128 bits
    // before narrowing, so it can be shown even when one of the sums cannot.
    return {m_tickedCount, heldByMoney(m_income), heldByMoney(m_expense), heldByMoney(m_income - m_expense)};
}

int ImportRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_statement.rows.size());
}

int ImportRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant ImportRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || size_t(index.row()) >= m_statement.rows.size())
        return {};
    const StatementRow& row = m_statement.rows[size_t(index.row())];
    // The tick column answers only with its check state, plus 导入 or 不导入 for tooltips and assistive
    // text.
    if (index.column() == kTick) {
        if (role == Qt::CheckStateRole)
            return isTicked(index.row()) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
            return isTicked(index.row()) ? QStringLiteral("导入") : QStringLiteral("不导入");
        return {};
    }
    if (role == Qt::TextAlignmentRole && index.column() == kAmount)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    // The other columns give the same text for display, tooltip and accessible roles.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    case kDate:
        // Seconds are shown only when SaysTimeOfDay holds for the row; otherwise only the date is
        // shown.
        return row.time.toString(SaysTimeOfDay(row) ? QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                                    : QStringLiteral("yyyy-MM-dd"));
    case kFlow:
        return flowText(row.flow);
    case kAmount:
        return cw::MoneyText(row.amount);
    case kSummary:
        // What the entry's 摘要 will say.
        return JournalEntryOf(row).zy;
    case kCategory: {
        // A row with no category shows kUncategorized. A name that does not exist yet is shown
        // with （新）.
        const QString name = m_categories.nameAt(index.row());
        if (name.isEmpty())
            return cw::categories::kUncategorized;
        return m_categories.isNewAt(index.row()) ? name + QStringLiteral("（新）") : name;
    }
    case kStatus:
        return row.status;
    case kReason:
        return reasonText(row);
    default:
        return {};
    }
}

QString ImportRowsModel::reasonText(const StatementRow& row) const {
    // The name of the page a row went to is appended only when the row was already imported and
    // its page is known.
    if (row.skipReason == kAlreadyImported && row.importedPage != 0)
        return row.skipReason + QStringLiteral("到") + m_pageNames.name(row.importedPage);
    return row.skipReason;
}

bool ImportRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only the tick's check state can be written. The call reports success even when the tick was
    // already at that value.
    if (!index.isValid() || index.column() != kTick || role != Qt::CheckStateRole)
        return false;
    setTicked(index.row(), static_cast<Qt::CheckState>(value.toInt()) == Qt::Checked);
    return true;
}

QVariant ImportRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || section < 0)
        return {};
    // Vertical headers are 1-based row numbers.
    if (orientation == Qt::Vertical)
        return section + 1;
    return section < kColumnCount ? QString::fromUtf8(kTitles[section]) : QVariant();
}

Qt::ItemFlags ImportRowsModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No cell is editable; only the tick cell is user-checkable.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == kTick)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

} // namespace cw::import
