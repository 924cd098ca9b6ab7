/*
 * Builds the 转账 dialog and checks what is typed into it. The constructor fills two account lists
 * through AccountNames and two editable bank lists from the book's yh table. It adds amount, date
 * and 摘要 fields and an error label, and ties each bank box to its account box. Read copies every
 * box into a TransferPair::Transfer, then returns the message of the first check that fails, or
 * empty text. accept runs Read and closes the dialog only when that text is empty; otherwise it
 * shows the message and stays open.
 */
#include "main/transfers/uTransfer.h"

#include "main/app/uDm.h"
#include "main/search/AccountNames.h"
#include "main/statements/AmountText.h"
#include "platform/core/Clock.h"
#include "platform/data/Statement.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Account code of the deposit account: only for this code is a bank box enabled and its text read.
constexpr int kDeposit = 13;

// Each item carries its account code as data, so findData and currentData work with codes, never
// with the shown names.
QComboBox* accountBox(const AccountNames& names, QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (const int code : AccountNames::accountCodes())
        box->addItem(names.name(code), code);
    return box;
}

// Editable, so a bank not in the list can still be typed; index -1 starts the box blank instead of
// on the first bank.
QComboBox* bankBox(const QStringList& banks, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->addItems(banks);
    box->setCurrentIndex(-1);
    return box;
}

// Bank names in the table's ID order, skipping null and blank ones; an empty list when the query
// cannot be prepared. Rows are read until step fails or reports no further row.
QStringList BookBanks() {
    QStringList banks;
    cw::data::Statement statement;
    if (!fmdm->SysConn->prepare(
            QStringLiteral("SELECT yh FROM yh WHERE trim(COALESCE(yh, '')) <> '' ORDER BY ID"), &statement))
        return banks;
    for (bool hasRow = true; statement.step(&hasRow) && hasRow;)
        banks << statement.textAt(0);
    return banks;
}

} // namespace

TfmTransfer::TfmTransfer(int fromCode, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmTransfer"));
    setWindowTitle(QStringLiteral("转账"));
    const AccountNames names(fmdm->SysConn);
    const QStringList banks = BookBanks();
    cbbFrom = accountBox(names, this);
    cbbFrom->setObjectName(QStringLiteral("cbbFrom"));
    cbbFromBank = bankBox(banks, this);
    cbbFromBank->setObjectName(QStringLiteral("cbbFromBank"));
    cbbTo = accountBox(names, this);
    cbbTo->setObjectName(QStringLiteral("cbbTo"));
    cbbToBank = bankBox(banks, this);
    cbbToBank->setObjectName(QStringLiteral("cbbToBank"));
    edtAmount = new QLineEdit(this);
    edtAmount->setObjectName(QStringLiteral("edtAmount"));
    dtpDate = new QDateEdit(cw::Clock::now().date(), this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpDate->setCalendarPopup(true);
    edtSummary = new QLineEdit(QStringLiteral("转账"), this);
    edtSummary->setObjectName(QStringLiteral("edtSummary"));
    lblError = new QLabel(this);
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setStyleSheet(QStringLiteral("color: #b00000"));
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));

    auto* form = new QFormLayout(this);
    const auto row = [form](const QString& caption, QWidget* box) {
        form->addRow(caption, box);
        // The accessible name is the caption without its full-width colon, so "金额：" gives "金额".
        box->setAccessibleName(QString(caption).remove(QStringLiteral("：")));
    };
    row(QStringLiteral("转出帐户："), cbbFrom);
    row(QStringLiteral("转出银行："), cbbFromBank);
    row(QStringLiteral("转入帐户："), cbbTo);
    row(QStringLiteral("转入银行："), cbbToBank);
    row(QStringLiteral("金额："), edtAmount);
    row(QStringLiteral("日期："), dtpDate);
    row(QStringLiteral("摘要："), edtSummary);
    form->addRow(lblError);
    form->addRow(buttons);
    setMinimumWidth(340);

    // Enables a bank box only while its account's code is 13, so the bank is offered for the
    // deposit account alone.
    const auto followKind = [](QComboBox* account, QComboBox* bank) {
        bank->setEnabled(account->currentData().toInt() == kDeposit);
    };
    connect(cbbFrom, &QComboBox::currentIndexChanged, this,
            [this, followKind] { followKind(cbbFrom, cbbFromBank); });
    connect(cbbTo, &QComboBox::currentIndexChanged, this,
            [this, followKind] { followKind(cbbTo, cbbToBank); });
    connect(buttons, &QDialogButtonBox::accepted, this, &TfmTransfer::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfmTransfer::reject);
    // findData gives -1 for a code not in the list, which qMax turns into the first account.
    cbbFrom->setCurrentIndex(qMax(0, cbbFrom->findData(fromCode)));
    // From cash the usual move is to the bank, and back.
    cbbTo->setCurrentIndex(cbbTo->findData(fromCode == kDeposit ? 11 : kDeposit));
    // Called directly because setCurrentIndex emits nothing when the index does not change, e.g.
    // when the first account was already current.
    followKind(cbbFrom, cbbFromBank);
    followKind(cbbTo, cbbToBank);
    edtAmount->setFocus();
}

// Every field is filled before any check, so the transfer is filled in even when a message is
// returned. Checks run in order: empty amount, unparsable amount, amount not above zero, same
// account and bank.
QString TfmTransfer::Read(TransferPair::Transfer* transfer) const {
    transfer->fromCode = cbbFrom->currentData().toInt();
    transfer->toCode = cbbTo->currentData().toInt();
    // A non-deposit account gets an empty bank, so the same-account test below compares banks only
    // where they mean something.
    transfer->fromBank = transfer->fromCode == kDeposit ? cbbFromBank->currentText().trimmed() : QString();
    transfer->toBank = transfer->toCode == kDeposit ? cbbToBank->currentText().trimmed() : QString();
    transfer->date = dtpDate->date();
    transfer->summary = edtSummary->text().trimmed();
    if (edtAmount->text().trimmed().isEmpty())
        return QStringLiteral("请输入转账金额。");
    if (const cw::Status s = ParseAmount(edtAmount->text(), &transfer->amount); !s)
        return s.message();
    if (transfer->amount <= cw::Money())
        return QStringLiteral("转账金额应大于零。");
    // Code 13 with bank A to code 13 with bank B passes; 11 to 11 fails because both banks are
    // empty.
    if (transfer->fromCode == transfer->toCode && transfer->fromBank == transfer->toBank)
        return QStringLiteral("转出和转入应是两个不同的帐户。");
    return QString();
}

void TfmTransfer::accept() {
    TransferPair::Transfer transfer;
    const QString wrong = Read(&transfer);
    // Set even when empty, so a message from an earlier attempt is cleared.
    lblError->setText(wrong);
    if (wrong.isEmpty())
        QDialog::accept();
    else
        edtAmount->setFocus();
}
