#pragma once

#include "platform/core/Money.h"

#include <QList>
#include <QString>

QT_BEGIN_NAMESPACE
class QChart;
class QPieSeries;
QT_END_NAMESPACE

// A pie that stays readable however many slices it has: each slice is named with its amount and
// its share of the whole ("餐饮美食：1,234.00（12.5%）"). The large slices carry that text as their
// label beside the pie; a slice too small for a label of its own, or whose label would run into
// a larger one's, is named in the legend instead, which lists only those. An amount of nothing or
// less has no slice to draw: the legend names it with its amount alone.
namespace PieLabels {

struct Part {
    QString name;
    cw::Money amount;
};

// A slice smaller than this share of the whole never carries a label.
inline constexpr double kLabelledFrom = 0.04;

// The sum of the amounts above zero: the whole the shares are of.
cw::Money Whole(const QList<Part>& parts);
// "name：amount（share）", or "name：amount" when the part has no share (nothing or less).
QString Text(const Part& part, cw::Money whole);
// Adds one slice per part, in order, to `series` (already on `chart`), labelled or listed in
// the legend as the namespace comment says, in the program's pie colours.
void Fill(QChart* chart, QPieSeries* series, const QList<Part>& parts);

} // namespace PieLabels
