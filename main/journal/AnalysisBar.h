#pragma once

#include <QDate>
#include <QString>
#include <optional>

class QWidget;

namespace cw {
class NavBar;
namespace data {
class Query;
}
} // namespace cw

// The journal page's analysis bar (its mpr1), at the right of the list: the running totals of one
// account kind (to last month, to now, this month's net) and the items that open its charts.
namespace AnalysisBar {

// The chart items, by their tags, and the item that lists every entry again.
enum ChartItem : int { aiBars = 100, aiIncoming = 200, aiOutgoing = 300, aiTrend = 400, aiShowAll = 500 };

// An empty bar of the analysis bar's width and colours.
cw::NavBar* NewAnalysisBar(QWidget* parent);
// The bar's width: every sum line keeps to one line for totals up to -99,999,999,999.99, in the
// program's font.
int Width();
// Rebuilds `bar` from fresh sums over all rows of `pageCode`, whatever the list shows, run on
// `sums`. A sum that leaves the range is told once, over `owner`, naming an entry among those
// `entriesSql` lists, and not again while `*told` stays set; another failing sum statement has
// been shown. Either way the bar keeps what was built before the failure.
// When the list shows one day's entries only (`shownDay`), the bar says so above the sums, which
// stay those of all entries, and offers "显示全部记账信息" (aiShowAll).
void Build(cw::NavBar* bar, cw::data::Query* sums, int pageCode, const QString& entriesSql, bool* told,
           QWidget* owner, const std::optional<QDate>& shownDay = std::nullopt);

} // namespace AnalysisBar
