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

    // Lists the page code's events of `date` (when `byDate`) or all of them, as the list pages
    // load (TfmListPage::LoadList).
    void LoadEvents(bool byDate, const QDate& date = QDate());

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
    // The editor TfmNoteSetUp over the pending row; on "确定" its two dates (and, for a new
    // event, the page code) are written into the row.
    cw::Status ShowRowDialog(bool adding, bool* confirmed) override;
    void ListLoaded() override;
    QString DeleteQuestion() const override;

private:
    void FormShow() override;
    void cal1Click();
    void aShowallExecute();
    void actChooseExecute();
    void aShowCurrExecute();
    void qry1AfterInsert();
};
