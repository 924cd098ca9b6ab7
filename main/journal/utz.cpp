#include "main/journal/utz.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

EntryDialogShape InvestmentDialog() {
    return {
        QStringLiteral("fmtz"),
        QStringLiteral("dbmmomm"),
        270,
        true,
        {
            {QStringLiteral("lbl6"), QStringLiteral("投资金额："), QStringLiteral("jfother"), 0, 1, false,
             false},
            {QStringLiteral("lbl1"), QStringLiteral("投资收益："), QStringLiteral("jf"), 1, 0, true, false},
            {QStringLiteral("lbl2"), QStringLiteral("投资损益："), QStringLiteral("df"), 1, 1, true, true},
        },
        QString()};
}

} // namespace

Tfmtz::Tfmtz(QWidget* parent)
    : TfmEntryDialog(parent, InvestmentDialog()), dbmmomm(memo), lbl6(AmountLabel(QStringLiteral("jfother"))),
      jfother(AmountBox(QStringLiteral("jfother"))), lbl1(AmountLabel(QStringLiteral("jf"))),
      jf(AmountBox(QStringLiteral("jf"))), lbl2(AmountLabel(QStringLiteral("df"))),
      df(AmountBox(QStringLiteral("df"))) {
    SetFocusOrder({jf, df, jfother, dtp1, dbmmomm, zy});
}
