#pragma once

#include "main/search/AccountNames.h"
#include "main/search/EntrySearch.h"

#include <QAbstractTableModel>
#include <QWidget>

class QLabel;
class QTableView;

// Entries found in the book, one per row: 日期, 帐户, 分类, 摘要, 收入, 支出 (amounts in the
// program's money format, an empty side left blank). Read-only.
class FoundEntriesModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Date, Account, Category, Summary, Income, Spending, ColumnCount };

    explicit FoundEntriesModel(QObject* parent = nullptr);
    void setEntries(const EntrySearch::Result& result, const AccountNames& accounts);
    const EntrySearch::Result& result() const { return m_result; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    EntrySearch::Result m_result;
    AccountNames m_accounts;
};

// The found entries in a grid with "共 N 条，收入 x，支出 y" below it. Enter or a double click on
// an entry asks to open it in its journal page.
class FoundEntriesView final : public QWidget {
    Q_OBJECT
public:
    explicit FoundEntriesView(QWidget* parent = nullptr);
    void setEntries(const EntrySearch::Result& result, const AccountNames& accounts);
    // "共 N 条，收入 x，支出 y" for `result`.
    static QString TotalText(const EntrySearch::Result& result);

    QTableView* grid;
    QLabel* total;

signals:
    void openRequested(int code, qint64 id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openRow(int row);
    FoundEntriesModel* m_model;
};
