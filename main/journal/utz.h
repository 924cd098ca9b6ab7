#pragma once

#include "main/journal/uEntryDialog.h"

// The entry dialog of the investment account: the amount invested beside the date, gains and
// losses below. Opening-balance mode keeps the amount invested, labelled "期初余额", and the gain.
class Tfmtz final : public TfmEntryDialog {
    Q_OBJECT
public:
    explicit Tfmtz(QWidget* parent = nullptr);

    QPlainTextEdit* const dbmmomm;
    QLabel* lbl6;
    QLineEdit* jfother;
    QLabel* lbl1;
    QLineEdit* jf;
    QLabel* lbl2;
    QLineEdit* df;
};
