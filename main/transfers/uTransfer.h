#pragma once

#include "main/transfers/TransferPair.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

// The 转账 dialog: from account (and bank), to account (and bank), amount, date and 摘要. 确定
// is taken only for a sound transfer (an amount above zero, two different accounts); what is
// wrong is said in the dialog. The bank boxes offer the book's banks and are enabled for the
// deposit account only.
class TfmTransfer final : public QDialog {
    Q_OBJECT
public:
    // Starts from the account `fromCode` (a journal page's own), dated today.
    explicit TfmTransfer(int fromCode, QWidget* parent = nullptr);

    // The transfer as the boxes hold it; empty text when it is sound, else why not.
    QString Read(TransferPair::Transfer* transfer) const;

    QComboBox* cbbFrom;
    QComboBox* cbbFromBank;
    QComboBox* cbbTo;
    QComboBox* cbbToBank;
    QLineEdit* edtAmount;
    QDateEdit* dtpDate;
    QLineEdit* edtSummary;
    QLabel* lblError;
    QDialogButtonBox* buttons;

    void accept() override;
};
