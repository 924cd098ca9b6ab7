#pragma once

#include "main/app/uBase.h"

#include <QDialog>

class QFrame;
class QLabel;
class TPimEdit;
class TPimSpeedButton;

// The password prompt shown at start when a password is stored. It closes with Accepted only
// for the right password; "取消", the close key and Escape close it with Rejected. A wrong
// password says so and leaves the window open with the typed text, as often as the user tries.
class TfmLogin final : public QDialog, public TfmBase {
    Q_OBJECT
public:
    explicit TfmLogin(QWidget* parent = nullptr);

    // The product site's address as the site label shows it; a click opens it over http.
    static QString siteAddress();

    QFrame* pnl1;
    QLabel* img1;
    QLabel* lbl2;
    QLabel* lbl3;
    QLabel* lbl4;
    QLabel* lbl1;
    TPimEdit* PimEdit1;
    TPimSpeedButton* pimlog;
    TPimSpeedButton* pimcancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pimlogClick();
    void pimcancelClick();
    void lbl4Click();
};
