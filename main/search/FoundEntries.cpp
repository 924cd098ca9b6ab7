/*
 * Shows search results in a read-only table. The model keeps a copy of one EntrySearch::Result and
 * the account names, and answers Qt's questions about rows and columns from that copy. The view
 * puts a grid over the model with a total line below it. The view's setEntries is the only way new
 * results get in: it resets the model, rewrites the total and its accessible name, and makes the
 * first row current. Enter (caught by an event filter on the grid) and a double click both go
 * through openRow, which turns a row back into its entry's page code and id for openRequested.
 */
#include "main/search/FoundEntries.h"

#include "platform/core/MoneyText.h"
#include "platform/widgets/WholeTextDelegate.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

FoundEntriesModel::FoundEntriesModel(QObject* parent) : QAbstractTableModel(parent) {}

void FoundEntriesModel::setEntries(const EntrySearch::Result& result, const AccountNames& accounts) {
    // The reset brackets the swap so every attached view drops its old rows, selection and current
    // index before the data changes. Without it, an index into the old result could outlive it.
    beginResetModel();
    m_result = result;
    m_accounts = accounts;
    endResetModel();
}

int FoundEntriesModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent has no children, so only the root has rows.
    return parent.isValid() ? 0 : int(m_result.entries.size());
}

int FoundEntriesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FoundEntriesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // at() trusts that the index came from this model, whose row count is exactly the number of
    // entries.
    const EntrySearch::Entry& entry = m_result.entries.at(index.row());
    // Income and Spending are the last two columns of Column, so ">= Income" right-aligns exactly
    // the two amount columns.
    if (role == Qt::TextAlignmentRole)
        return index.column() >= Income ? int(Qt::AlignRight | Qt::AlignVCenter)
                                        : int(Qt::AlignLeft | Qt::AlignVCenter);
    // Display, accessible text and tooltip all give the same text, so a cell too narrow for a long
    // summary still shows all of it in its tooltip.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case Date:
        return entry.date;
    case Account:
        return m_accounts.name(entry.code);
    case Category:
        // A blank category reads 未分类 only for page codes below 50. For example, an uncategorised
        // entry of code 12 shows 未分类, while one of code 51 stays blank.
        return entry.category.isEmpty() && entry.code < 50 ? QStringLiteral("未分类") : entry.category;
    case Summary:
        return entry.summary;
    case Income:
        // A zero side shows as an empty cell. For example, an entry spending 30 has an empty 收入
        // cell rather than a zero.
        return entry.income.isZero() ? QString() : cw::MoneyText(entry.income);
    case Spending:
        return entry.spending.isZero() ? QString() : cw::MoneyText(entry.spending);
    }
    return {};
}

QVariant FoundEntriesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const titles[] = {"日期", "帐户", "分类", "摘要", "收入", "支出"};
    // The section indexes the array directly, in Column order. A section outside 0..5 gives an
    // empty value instead of reading past the array.
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(titles[section]) : QVariant();
}

FoundEntriesView::FoundEntriesView(QWidget* parent) : QWidget(parent) {
    m_model = new FoundEntriesModel(this);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grdFound"));
    grid->setAccessibleName(QStringLiteral("查找结果"));
    grid->setModel(m_model);
    grid->setItemDelegate(new cw::WholeTextDelegate(grid));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(false);
    // Only Summary stretches, and the last section does not, so Spending keeps its 110 and Summary
    // takes whatever width is left over.
    grid->horizontalHeader()->setSectionResizeMode(FoundEntriesModel::Summary, QHeaderView::Stretch);
    grid->setColumnWidth(FoundEntriesModel::Date, 96);
    grid->setColumnWidth(FoundEntriesModel::Income, 110);
    grid->setColumnWidth(FoundEntriesModel::Spending, 110);
    // The filter sees Enter before the table view does, so the key opens the row instead of only
    // moving the current cell.
    grid->installEventFilter(this);
    connect(grid, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { openRow(index.row()); });
    total = new QLabel(this);
    total->setObjectName(QStringLiteral("lblFoundTotal"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid, 1);
    layout->addWidget(total);
    // Starting from an empty result makes the label read "共 0 条" with zero totals, and sets its
    // accessible name, before any search answers.
    setEntries({}, {});
}

QString FoundEntriesView::TotalText(const EntrySearch::Result& result) {
    return QStringLiteral("共 %1 条，收入 %2，支出 %3")
        .arg(result.entries.size())
        .arg(cw::MoneyText(result.income), cw::MoneyText(result.spending));
}

void FoundEntriesView::setEntries(const EntrySearch::Result& result, const AccountNames& accounts) {
    m_model->setEntries(result, accounts);
    total->setText(TotalText(result));
    // The total is read out as the label's name: a screen reader announces it with the grid.
    total->setAccessibleName(total->text());
    // After the reset no cell is current. Making the first row current lets Enter open it at once;
    // an empty result leaves nothing current, so Enter does nothing.
    if (!result.entries.isEmpty())
        grid->setCurrentIndex(m_model->index(0, 0));
}

bool FoundEntriesView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Answering true swallows the key, so the grid does not also act on it. Without a current
        // cell the key passes through untouched.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && grid->currentIndex().isValid()) {
            openRow(grid->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FoundEntriesView::openRow(int row) {
    // This guard lets a double click on an invalid index (row -1) do nothing.
    if (row < 0 || row >= m_model->result().entries.size())
        return;
    const EntrySearch::Entry& entry = m_model->result().entries.at(row);
    emit openRequested(entry.code, entry.id);
}
