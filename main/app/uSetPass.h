#pragma once

#include "main/app/uBase.h"

#include <QDialog>

class QLabel;
class TPimEdit;
class TPimSpeedButton;

// The password change: the old password must match the stored one (exactly; an empty one when
// none is set), the new one be typed twice alike. "确定" stores the new password's hash (blanks
// only store "no password") and closes with Accepted; each failed check says why and keeps the
// dialog open with what was typed. "取消", Escape and the close box change nothing.
class TfmSetPass final : public QDialog, public TfmBase {
    Q_OBJECT
public:
    explicit TfmSetPass(QWidget* parent = nullptr);

    QLabel* img1;
    QLabel* lbl1;
    TPimEdit* PimEdit1;
    QLabel* lbl2;
    TPimEdit* PimEdit2;
    QLabel* lbl3;
    TPimEdit* PimEdit3;
    TPimSpeedButton* pimlog;
    TPimSpeedButton* pimcancel;

private:
    void pimlogClick();
    void pimcancelClick();
};
