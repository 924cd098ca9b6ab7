#include "main/journal/uck.h"

#include "main/app/MessageBoxes.h"
#include "main/app/SqlRunner.h"
#include "platform/data/DataSource.h"
#include "platform/widgets/ErrorBarrier.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

namespace {

EntryDialogShape DepositDialog() {
    return {
        QStringLiteral("fmck"),
        QStringLiteral("dbmmoMM"),
        285,
        false,
        {
            {QStringLiteral("lbl1"), QStringLiteral("存入金额："), QStringLiteral("jf"), 0, 0, true, false},
            {QStringLiteral("lbl2"), QStringLiteral("取出金额："), QStringLiteral("df"), 0, 1, true, true},
            {QStringLiteral("lbl6"), QStringLiteral("利息收入："), QStringLiteral("jfother"), 1, 0, true,
             true},
            {QStringLiteral("lbl7"), QStringLiteral("扣除手续费："), QStringLiteral("dfother"), 1, 1, true,
             true},
        },
        QStringLiteral("jf")};
}

} // namespace

Tfmck::Tfmck(QWidget* parent)
    : TfmEntryDialog(parent, DepositDialog()), dbmmoMM(memo), lbl1(AmountLabel(QStringLiteral("jf"))),
      jf(AmountBox(QStringLiteral("jf"))), lbl2(AmountLabel(QStringLiteral("df"))),
      df(AmountBox(QStringLiteral("df"))), lbl6(AmountLabel(QStringLiteral("jfother"))),
      jfother(AmountBox(QStringLiteral("jfother"))), lbl7(AmountLabel(QStringLiteral("dfother"))),
      dfother(AmountBox(QStringLiteral("dfother"))) {
    lbl8 = new QLabel(QStringLiteral("请选择银行:"), this);
    lbl8->setObjectName(QStringLiteral("lbl8"));
    cbb1 = new QComboBox(this);
    cbb1->setObjectName(QStringLiteral("cbb1"));
    cbb1->setEditable(true);
    // The list is the bank table's; a new name reaches it through the journal page, not Enter.
    cbb1->setInsertPolicy(QComboBox::NoInsert);
    cbb1->setFixedSize(121, dtp1->height());
    lbl8->setBuddy(cbb1);
    DateRow()->addWidget(lbl8);
    DateRow()->addWidget(cbb1);
    connect(cbb1, &QComboBox::editTextChanged, this, cw::guarded(this, [this] { cbb1Change(); }));

    yh = new QLineEdit(this);
    yh->setObjectName(QStringLiteral("yh"));
    yh->hide();
    AddBinding(yh, QStringLiteral("yh"));

    SetFocusOrder({zy, dbmmoMM, dtp1, jf, df, jfother, dfother, cbb1});
}

void Tfmck::EntryBound() {
    ShowRowBank();
}

void Tfmck::FormShow() {
    const QScopedValueRollback<bool> fromCode(m_settingBank, true);
    // Shown again, the dialog offers the table as it is now, once.
    cbb1->clear();
    if (ExecSql(qryBase1, QStringLiteral("select * from yh order by ID"))) {
        for (cw::Status moved = cw::Status::ok(); moved && !qryBase1->eof(); moved = qryBase1->next())
            cbb1->addItem(qryBase1->fieldByName(QStringLiteral("yh")).asString());
    }
    ShowRowBank();
}

void Tfmck::ShowRowBank() {
    const cw::data::Query* rows = Source() ? Source()->dataSet() : nullptr;
    if (!rows)
        return;
    const QScopedValueRollback<bool> fromCode(m_settingBank, true);
    const QString bank = rows->fieldByName(QStringLiteral("yh")).asString();
    // The arrow keys then walk the list from the row's bank, or from its top.
    cbb1->setCurrentIndex(cbb1->findText(bank));
    cbb1->setEditText(bank);
}

void Tfmck::cbb1Change() {
    // Filling the list and showing the row's bank are not the person's changes.
    if (m_settingBank)
        return;
    if (cw::Status s = WriteColumn(QStringLiteral("yh"), cbb1->currentText()); !s)
        MsgInfo(s.message(), 2, QString(), this);
}
