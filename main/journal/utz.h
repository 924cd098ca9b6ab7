#pragma once

#include "main/journal/uEntryDialog.h"

// The entry dialog of the investment account: the amount invested beside the date, gains and
// losses below. Opening-balance mode keeps the amount invested and the gain.
class Tfmtz final : public TfmEntryDialog {
    Q_OBJECT
public:
    explicit Tfmtz(QWidget* parent = nullptr);

    QPlainTextEdit* const dbmmomm;
    QLabel* const lbl6;
    QLineEdit* const jfother;
    QLabel* const lbl1;
    QLineEdit* const jf;
    QLabel* const lbl2;
    QLineEdit* const df;
};
