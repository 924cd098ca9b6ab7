#include "main/journal/uxj.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

EntryDialogShape CashDialog() {
    return {
        QStringLiteral("fmxj"),
        QStringLiteral("mm"),
        263,
        true,
        {
            {QStringLiteral("lbl1"), QStringLiteral("收入金额："), QStringLiteral("jf"), 1, 0, true, false},
            {QStringLiteral("lbl2"), QStringLiteral("支出金额："), QStringLiteral("df"), 1, 1, true, true},
        },
        QStringLiteral("jf")};
}

} // namespace

Tfmxj::Tfmxj(QWidget* parent)
    : TfmEntryDialog(parent, CashDialog()), mm(memo), lbl1(AmountLabel(QStringLiteral("jf"))),
      jf(AmountBox(QStringLiteral("jf"))), lbl2(AmountLabel(QStringLiteral("df"))),
      df(AmountBox(QStringLiteral("df"))) {
    SetFocusOrder({jf, df, dtp1, mm, zy});
}
