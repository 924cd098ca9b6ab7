#pragma once

#include "main/search/AccountNames.h"

#include <QWidget>

class AccountChooser;
class FoundEntriesView;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class SearchRunner;

namespace EntrySearch {
struct Criteria;
}

// 查找: one search over every journal of the book. Conditions: a text (within 摘要, 备注, bank
// and category name), an amount or a range ("100-200"), a date range, accounts, a category, and
// whether the event pages are searched too. Results follow the conditions as they are typed (a
// newer search abandons the one running) in a grid with their count and totals below; Enter or
// a double click on one asks to open it in its journal page.
class TfmSearch final : public QWidget {
    Q_OBJECT
public:
    explicit TfmSearch(QWidget* parent = nullptr);
    ~TfmSearch() override;

    // The conditions as the boxes hold them now; false when the amount is no amount or range.
    bool Conditions(EntrySearch::Criteria* criteria) const;
    // True while a search is under way whose result is not shown yet.
    bool Searching() const;

    QLineEdit* edtText;
    QLineEdit* edtAmount;
    QCheckBox* chkDates;
    QDateEdit* dtpFrom;
    QDateEdit* dtpTo;
    AccountChooser* btnAccounts;
    QComboBox* cbbCategory;
    QCheckBox* chkEvents;
    QLabel* lblState;
    FoundEntriesView* found;

signals:
    // An entry chosen in the results, to be shown in its journal page.
    void OpenEntry(int code, qint64 id);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Search();

    AccountNames m_accounts;
    SearchRunner* m_runner;
};
