#pragma once

#include "main/lists/uListPage.h"

#include <QDate>

class QCalendarWidget;
class QLabel;

// The event page of one page code (51 to 59): the events of a day, or all of them, in the grid,
// added, changed and deleted through the editor TfmNoteSetUp; a month calendar picks the day,
// and "当天事件提醒" calls up the reminder window for today's events. Events are rows of jz whose
// iType is the page code; their dates are stored at midnight. Every showing lists today's events.
class TfmNote final : public TfmListPage {
    Q_OBJECT
public:
    explicit TfmNote(QWidget* parent = nullptr);

    // Lists the page code's events of `date` (when `byDate`) or all of them, then rebuilds the
    // grid from the page code's configuration; a failing statement has shown its error and leaves
    // the list closed.
    void LoadEvents(bool byDate, const QDate& date = QDate());

    // The code the page was opened with: the iType of its events and its grid configuration.
    int PageCode = 0;

    QLabel* pnl2;
    QWidget* pnl1;
    QLabel* img1;
    QCalendarWidget* cal1;
    QLabel* img2;
    QAction* aShowCurr;
    QAction* aShowall;
    QAction* actChoose;
    cw::data::Query* qry1;

protected:
    void aAddExecute() override;
    void aAeditExecute() override;
    QString DeleteQuestion() const override;
    void ReloadList() override;

private:
    void FormShow() override;
    void cal1Click();
    void aShowallExecute();
    void actChooseExecute();
    void aShowCurrExecute();
    void qry1AfterInsert();
    // Shows the editor over the pending row; on "确定" writes its two dates (and, for a new
    // event, the page code) and posts, otherwise cancels the row.
    void EditPendingRow(bool adding);

    // How the list was last loaded, for a reload after an undone delete.
    bool m_byDate = true;
    QDate m_date;
};
