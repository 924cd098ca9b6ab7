/*
 * Builds the journal page's analysis bar from two sum statements over one account kind. Build
 * clears the bar and, when one day is shown, adds a filter group. It then runs the sums before the
 * current month and the sums over all time through OpenSums, adding three lines and a rule for
 * each. The difference of the two balances gives this month's net, and the chart group comes last,
 * so a failing sum leaves the bar without charts. The `told` flag is shared with OpenSums and
 * keeps a range failure from being reported twice.
 */
#include "main/journal/AnalysisBar.h"

#include "main/journal/AmountRange.h"
#include "platform/core/Clock.h"
#include "platform/core/Money.h"
#include "platform/core/MoneyText.h"
#include "platform/data/Query.h"
#include "platform/widgets/NavBar.h"
#include "platform/widgets/ProgramFont.h"

#include <QDate>
#include <optional>

namespace AnalysisBar {
namespace {

// Rows before the current month: any earlier year, or this year with an earlier month. The
// placeholders take the kind code, the year twice and then the month.
const QString kSumsBeforeMonth = QStringLiteral(
    "Select Sum(jf+jfother) as sJf,Sum(df+dfOther) as sDf,sum(jf+jfother-Df-dfOther) as sYe from jz "
    "Where itype=%1 and  ( (Year(WriteDate)<%2) or (Year(writeDate)=%3 and  month(WriteDate)<%4)) ");
const QString kSumsAll =
    QStringLiteral("Select Sum(jf+jfother) as sJf,Sum(df+dfother) as sDf,sum(jf+jfother-Df-"
                   "Dfother) as sYe from jz Where itype=%1  ");

const QString kRule = QStringLiteral("________________");
const QString kSumsOutOfRange = QStringLiteral("金额超出范围，无法合计");
// The margin of the bar's groups.
constexpr int kMargin = 1;

// A colour value of the platform the page was first drawn on: blue in the high byte.
QColor platformColor(unsigned value) {
    // The low byte gives red, the next green, the third blue.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// A sum as a person reads it, nothing when no row contributed.
QString sumText(const cw::data::Field& field) {
    return field.isNull() ? QString() : cw::MoneyText(field.asMoney());
}

struct ChartCaptions {
    int pageCode;
    const char* bars;
    const char* incoming;
    const char* outgoing;
};
// Looked up by page code; a code outside 11 to 15 gets only the trend item.
const ChartCaptions kChartCaptions[] = {
    {11, "现金直方图", "现金收入直方图", "现金支出直方图"},
    {12, "其他帐户直方图", "其他收入直方图", "其他支出直方图"},
    {13, "存款直方图", "存款+利息收入直方图", "取款+扣除手续费直方图"},
    {14, "投资直方图", "投资+收益直方图", "投资损益直方图"},
    {15, "借款直方图", "借入金额直方图", "借出金额直方图"},
};

// The three sums `sums` stands on, under `captions`, and a rule; `balance` receives the last.
void AddSumItems(cw::NavBarGroup* analysis, const cw::data::Query& sums, const QStringList& captions,
                 cw::Money* balance) {
    const char* const columns[] = {"sJf", "sDf", "sYe"};
    for (int i = 0; i < 3; ++i) {
        // Each caption is followed directly by its sum; a null sum (no rows) leaves the caption
        // with nothing after it.
        analysis->addItem(captions[i] + sumText(sums.fieldByName(QLatin1String(columns[i]))), 0,
                          cw::NavBarItem::Kind::Text);
    }
    analysis->addItem(kRule, 0, cw::NavBarItem::Kind::Text);
    *balance = sums.fieldByName(QStringLiteral("sYe")).asMoney();
}

void AddChartItems(cw::NavBar* bar, int pageCode) {
    cw::NavBarGroup* charts = bar->addHeader(QStringLiteral("图 表 分  析"), 0);
    charts->setMargin(kMargin);
    charts->setBackground(Qt::white);
    charts->setExpanded(true);
    const ChartCaptions* captions = nullptr;
    for (const ChartCaptions& c : kChartCaptions) {
        if (c.pageCode == pageCode)
            captions = &c;
    }
    // A kind without bar captions offers no bar items: an item without a caption is a blank line.
    if (captions) {
        charts->addItem(QString::fromUtf8(captions->bars), aiBars);
        charts->addItem(QString::fromUtf8(captions->incoming), aiIncoming);
        charts->addItem(QString::fromUtf8(captions->outgoing), aiOutgoing);
    }
    charts->addItem(QStringLiteral("走势图"), aiTrend);
}

} // namespace

cw::NavBar* NewAnalysisBar(QWidget* parent) {
    auto* bar = new cw::NavBar(parent);
    bar->setFixedWidth(Width());
    bar->setBackground(platformColor(15310715), platformColor(14055268));
    return bar;
}

int Width() {
    cw::NavBar bar;
    bar.setFont(cw::programFont(12));
    // The widest line the bar must fit is measured on a throwaway bar in the program's size-12
    // font; NewAnalysisBar fixes the bar to this width.
    return bar.widthForLine(QStringLiteral("累计到当前余额共：-99,999,999,999.99"), kMargin);
}

void Build(cw::NavBar* bar, cw::data::Query* sums, int pageCode, const QString& entriesSql, bool* told,
           QWidget* owner, const std::optional<QDate>& shownDay) {
    // The bar is rebuilt from nothing each time, so groups from the previous build never pile up.
    bar->clear();
    if (shownDay) {
        cw::NavBarGroup* filter = bar->addHeader(QStringLiteral("筛  选"), 0);
        filter->setMargin(kMargin);
        filter->setBackground(Qt::white);
        filter->setExpanded(true);
        filter->addItem(QStringLiteral("只显示 %1 的记录").arg(shownDay->toString(QStringLiteral("yyyy-MM-dd"))),
                        0, cw::NavBarItem::Kind::Text);
        filter->addItem(QStringLiteral("显示全部记账信息"), aiShowAll);
    }
    cw::NavBarGroup* analysis = bar->addHeader(QStringLiteral("分  析"), 0);
    analysis->setMargin(kMargin);
    analysis->setBackground(Qt::white);
    analysis->setExpanded(true);

    const QDate today = cw::Clock::today().date();
    const QString sumsBeforeMonth =
        kSumsBeforeMonth.arg(pageCode).arg(today.year()).arg(today.year()).arg(today.month());
    // Once a range failure has been told, in this call or earlier in the load, a placeholder line
    // stands in for the sums; the chart group is not added.
    if (!OpenSums(sums, sumsBeforeMonth, entriesSql, told, owner)) {
        if (*told)
            analysis->addItem(kSumsOutOfRange, 0, cw::NavBarItem::Kind::Text);
        return;
    }
    cw::Money beforeMonth;
    AddSumItems(analysis, *sums,
                {QStringLiteral("累计到上月共收入："), QStringLiteral("累计到上月共支出："),
                 QStringLiteral("累计到上月余额共：")},
                &beforeMonth);
    // The second statement reuses the same query, so the before-month lines must already be on the
    // bar; only beforeMonth is kept from the first result.
    if (!OpenSums(sums, kSumsAll.arg(pageCode), entriesSql, told, owner)) {
        if (*told)
            analysis->addItem(kSumsOutOfRange, 0, cw::NavBarItem::Kind::Text);
        return;
    }
    cw::Money total;
    AddSumItems(analysis, *sums,
                {QStringLiteral("累计到当前共收入："), QStringLiteral("累计到当前共支出："),
                 QStringLiteral("累计到当前余额共：")},
                &total);
    // minus answers nothing when the difference leaves the money range; the line then reads 超出范围
    // instead of a number.
    const std::optional<cw::Money> net = total.minus(beforeMonth);
    analysis->addItem(QStringLiteral("本月净收益:") +
                          (net ? cw::MoneyText(*net) : QStringLiteral("超出范围")),
                      0, cw::NavBarItem::Kind::Text);
    // Charts are offered only after both sums succeeded.
    AddChartItems(bar, pageCode);
}

} // namespace AnalysisBar
