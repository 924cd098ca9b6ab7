/*
 * Builds the loan account's entry dialog on the common entry frame, with the date in the group
 * box's first row and 借入金额 and 借出金额 side by side on row 1.
 */
#include "main/journal/uJk.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

Tfmjk::Tfmjk(QWidget* parent)
    : TfmEntryDialog(parent, {.formName = u"fmjk"_s,
                              .memoName = u"dbmmomem"_s,
                              .clientHeight = 270,
                              .datePlace = DatePlace::GroupFirstRow}),
      dbmmomem(memo) {
    PlaceAmounts({
        {.box = {.column = u"jf"_s, .member = &jf},
         .label = {.name = u"lbljf"_s, .member = &lbljf, .caption = u"借入金额："_s},
         .at = {.row = 1, .half = RowHalf::Left}},
        {.box = {.column = u"df"_s, .member = &df},
         .label = {.name = u"lbldf"_s, .member = &lbldf, .caption = u"借出金额："_s},
         .at = {.row = 1, .half = RowHalf::Right}},
    });
    // Tab runs 摘要, remarks, date, then both amounts; a new entry starts in jf.
    SetFocusOrder({zy, dbmmomem, dtp1, jf, df}, jf);
}
