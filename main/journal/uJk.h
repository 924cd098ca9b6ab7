#pragma once

#include "main/journal/uEntryDialog.h"

// The entry dialog of the loan account: borrowed and lent. Both boxes stay in opening-balance
// mode.
class Tfmjk final : public TfmEntryDialog {
    Q_OBJECT
public:
    explicit Tfmjk(QWidget* parent = nullptr);

    QPlainTextEdit* const dbmmomem;
    QLabel* lbljf;
    QLineEdit* jf;
    QLabel* lbldf;
    QLineEdit* df;
};
