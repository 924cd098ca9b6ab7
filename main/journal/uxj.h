#pragma once

#include "main/journal/uEntryDialog.h"

// The entry dialog of the cash account: income and spending. In opening-balance mode only the
// income box stays, as "期初余额".
class Tfmxj final : public TfmEntryDialog {
    Q_OBJECT
public:
    explicit Tfmxj(QWidget* parent = nullptr);

    QPlainTextEdit* const mm;
    QLabel* lbl1;
    QLineEdit* jf;
    QLabel* lbl2;
    QLineEdit* df;
};
