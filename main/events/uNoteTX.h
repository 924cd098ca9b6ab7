#pragma once

#include "main/app/uBase.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The reminder pop-up of today's events: a small window above all others, at a fixed place,
// created hidden at start. It lists the rows of the data module's shared query fmdm->qry1, which
// the caller has run (columns ID, Caption, Memo, WriteDate, NoteDate), counts down 15 seconds
// and hides itself; "我已经知道了" moves the listed events' reminder day away from today.
// Closing it by any means only hides it.
class TfmNoteTx final : public QDialog, public TfmBase {
    Q_OBJECT
public:
    static constexpr int kCountdownSeconds = 15;

    explicit TfmNoteTx(QWidget* parent = nullptr);
    // At program end the shared query is closed with the window.
    ~TfmNoteTx() override;

    // Shows the window modeless, which lists the events afresh and restarts the count; a window
    // that is up already is only brought to the front, its list and count going on.
    void ShowReminder();

    // Lists the shared query's rows, re-run for a fresh result: per event the line
    // "[事项日期 day，提醒日期 day]：>>Caption<<" (no reminder day when there is none) and four
    // blanks followed by the memo. Nothing when the query is
    // closed. The cursor ends after the last row.
    void FillReminderList();
    // Sets the reminder day (NoteDate) of every row of the shared query to the zero date-time,
    // all rows or none; a failure is shown. Nothing when the query is closed. True when they are.
    bool AcknowledgeReminders();
    // One second of the countdown: the seconds left show in txt1; the 15th tick hides the window.
    void tmr1Timer();
    // Seconds counted since the window was last shown.
    int CountdownTicks() const { return m_ticks; }

    QLabel* lbl1;
    QPlainTextEdit* mmo1;
    QLabel* img1;
    QCheckBox* chk1;
    QLabel* lbl2;
    QLabel* txt1;
    QPushButton* btn1;
    QTimer* tmr1;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void FormShow() override;
    void btn1Click();
    void chk1Click(bool checked);

    int m_ticks = 0;
};

extern TfmNoteTx* fmNoteTx;
