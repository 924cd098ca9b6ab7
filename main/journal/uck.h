#pragma once

#include "main/journal/uEntryDialog.h"

class QComboBox;

// The entry dialog of the bank deposit account: deposited, withdrawn, interest and fees, and the
// bank. The bank combo offers the names of table yh; whatever the person types or picks there is
// the row's bank name at once. A new entry starts with the bank of the book's last deposit entry;
// 确定 without a bank is refused. Opening-balance mode keeps only the deposit box, as "期初余额".
class Tfmck final : public TfmEntryDialog {
    Q_OBJECT
public:
    explicit Tfmck(QWidget* parent = nullptr);

    QPlainTextEdit* const dbmmoMM;
    QLabel* lbl1;
    QLineEdit* jf;
    QLabel* lbl2;
    QLineEdit* df;
    QLabel* lbl6;
    QLineEdit* jfother;
    QLabel* lbl7;
    QLineEdit* dfother;
    QLabel* lbl8;
    QComboBox* cbb1;
    QLineEdit* yh; // hidden; bound to the row's bank name

protected:
    void EntryBound() override;
    bool EntryComplete() override;
    void FormShow() override;

private:
    void cbb1Change();
    void ShowRowBank();
    void OfferLastBank();

    bool m_settingBank = false;
};
