/*
 * Builds the investment entry dialog. It passes the base dialog its form name, memo name, height
 * and the date's place in the group's first row, then places three amount boxes bound to columns
 * jfother, jf and df.
 */
#include "main/journal/utz.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

Tfmtz::Tfmtz(QWidget* parent)
    : TfmEntryDialog(parent, {.formName = u"fmtz"_s,
                              .memoName = u"dbmmomm"_s,
                              .clientHeight = 270,
                              .datePlace = DatePlace::GroupFirstRow}),
      dbmmomm(memo) {
    // Only the invested box turns enterMovesOn off. The gain box gives no inOpening, so it keeps
    // the base's setting for opening-balance mode.
    PlaceAmounts({
        {.box = {.column = u"jfother"_s, .member = &jfother},
         .label = {.name = u"lbl6"_s, .member = &lbl6, .caption = u"投资金额："_s},
         .at = {.row = 0, .half = RowHalf::Right},
         .enterMovesOn = false,
         .inOpening = InOpening::TakesBalance},
        {.box = {.column = u"jf"_s, .member = &jf},
         .label = {.name = u"lbl1"_s, .member = &lbl1, .caption = u"投资收益："_s},
         .at = {.row = 1, .half = RowHalf::Left}},
        {.box = {.column = u"df"_s, .member = &df},
         .label = {.name = u"lbl2"_s, .member = &lbl2, .caption = u"投资损益："_s},
         .at = {.row = 1, .half = RowHalf::Right},
         .inOpening = InOpening::Hidden},
    });
    // jfother comes before jf in the order because it shares row 0 with the date.
    SetFocusOrder({zy, dbmmomm, dtp1, jfother, jf, df}, jf);
}
