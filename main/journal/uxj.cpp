/*
 * Builds the cash entry dialog: form fmxj with memo mm, height 263 and the date in the group's
 * first row, then the income (jf) and spending (df) boxes side by side in row 1.
 */
#include "main/journal/uxj.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

Tfmxj::Tfmxj(QWidget* parent)
    : TfmEntryDialog(parent, {.formName = u"fmxj"_s,
                              .memoName = u"mm"_s,
                              .clientHeight = 263,
                              .datePlace = DatePlace::GroupFirstRow}),
      mm(memo) {
    // In opening-balance mode jf takes the balance and df is hidden.
    PlaceAmounts({
        {.box = {.column = u"jf"_s, .member = &jf},
         .label = {.name = u"lbl1"_s, .member = &lbl1, .caption = u"收入金额："_s},
         .at = {.row = 1, .half = RowHalf::Left},
         .inOpening = InOpening::TakesBalance},
        {.box = {.column = u"df"_s, .member = &df},
         .label = {.name = u"lbl2"_s, .member = &lbl2, .caption = u"支出金额："_s},
         .at = {.row = 1, .half = RowHalf::Right},
         .inOpening = InOpening::Hidden},
    });
    // Tab runs summary, memo, date, income, spending.
    SetFocusOrder({zy, mm, dtp1, jf, df}, jf);
}
