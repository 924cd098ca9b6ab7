#include "main/journal/uJk.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

EntryDialogShape LoanDialog() {
    return {
        QStringLiteral("fmjk"),
        QStringLiteral("dbmmomem"),
        270,
        true,
        {
            {QStringLiteral("lbljf"), QStringLiteral("借入金额："), QStringLiteral("jf"), 1, 0, true, false},
            {QStringLiteral("lbldf"), QStringLiteral("借出金额："), QStringLiteral("df"), 1, 1, true, false},
        },
        QString()};
}

} // namespace

Tfmjk::Tfmjk(QWidget* parent)
    : TfmEntryDialog(parent, LoanDialog()), dbmmomem(memo), lbljf(AmountLabel(QStringLiteral("jf"))),
      jf(AmountBox(QStringLiteral("jf"))), lbldf(AmountLabel(QStringLiteral("df"))),
      df(AmountBox(QStringLiteral("df"))) {
    SetFocusOrder({jf, df, dtp1, dbmmomem, zy});
}
