// The chart page: statements, series, the running balance kept in tj, self-closing, the view
// toggle, and readability on long books (axis labels, value marks, hover texts).
#include "main/charts/uImgTab.h"
#include "main/app/uDm.h"
#include "main/charts/ChartAnnotations.h"
#include "main/charts/DensePlot.h"
#include "main/charts/PieLabels.h"
#include "platform/core/MoneyText.h"
#include "platform/data/Query.h"
#include "platform/widgets/MessageBox.h"
#include "tests/support/TempInstall.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QTest>
#include <QHelpEvent>
#include <QToolTip>
#include <QValueAxis>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Parses a decimal literal and dereferences the result unchecked, so it takes only texts known to
// parse, such as "150.55".
cw::Money money(const char* text) {
    return *cw::Money::parse(QString::fromLatin1(text));
}

// A row of a sum statement or of tj: the amount and the date or caption it belongs to.
struct SumRow {
    cw::Money amount;
    QString label;
    // The defaulted == compares amount and label, letting EXPECT_EQ compare whole lists of rows.
    bool operator==(const SumRow&) const = default;
};

// gtest finds this through argument-dependent lookup, so a failing comparison prints each row as
// its label and plain amount.
void PrintTo(const SumRow& row, std::ostream* os) {
    *os << row.label.toStdString() << " " << row.amount.toPlainString().toStdString();
}

// What a result set of the page holds, from its first row: the sum in `amount` and "sDate".
QList<SumRow> resultRows(cw::data::Query* resultSet, const QString& amount) {
    // Walks from the first row until eof. A failing first() or next() ends the walk early, since
    // the Status is tested as a bool. The walk moves the set's cursor.
    QList<SumRow> rows;
    for (cw::Status moved = resultSet->first(); moved && !resultSet->eof(); moved = resultSet->next())
        rows.append({resultSet->fieldByName(amount).asMoney(),
                     resultSet->fieldByName(QStringLiteral("sDate")).asString()});
    return rows;
}

class ChartPageTest : public ::testing::Test {
protected:
    // Recorded boxes are cleared so each test counts only its own. The data module is made before
    // the page and published through the global fmdm, which trendRows reads.
    void SetUp() override {
        cw::MessageBox::clearShown();
        dm = std::make_unique<Tfmdm>();
        fmdm = dm.get();
        page = std::make_unique<TfmimgTab>();
    }
    // Hiding the tooltip keeps a text left by one test from answering the next test's visibility
    // checks. The page is destroyed before the data module, the reverse of their creation.
    void TearDown() override {
        QToolTip::hideText();
        page.reset();
        dm.reset();
        cw::MessageBox::clearShown();
    }

    // One journal row; amounts in the order jf, df, jfother, dfother.
    void addRow(int code, const QString& date, const QString& amounts = QStringLiteral("0,0,0,0")) {
        // The four amounts are spliced in verbatim as column values, so texts like 1e300 or 0.0001
        // reach the table as written. The two-argument arg fills %2 and %3 in one pass, so nothing
        // in the date is substituted again.
        install.exec(QStringLiteral(
                         "INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother) VALUES (%1, '%2', %3)")
                         .arg(code)
                         .arg(date, amounts));
    }
    // An event row: its amounts are empty.
    void addEvent(int code, const QString& date) {
        // The amount columns are not named, so they take the table's defaults.
        install.exec(QStringLiteral("INSERT INTO jz (iType, WriteDate, Caption) VALUES (%1, '%2', '事件')")
                         .arg(code)
                         .arg(date));
    }
    // `days` consecutive dates of code 11 from 1990-01-01, one row each, amounts cycling.
    void addManyDates(int days) {
        // The recursive CTE numbers rows 0 to days-1; e.g. 1000 days run from 1990-01-01 to
        // 1992-09-26. jf is 0 whenever i % 7 is 0, and df is 0 whenever i % 5 is 0.
        install.exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i+1<%1) "
                           "INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother) "
                           "SELECT 11, date('1990-01-01', '+' || i || ' days'), (i % 7) * 100.5, "
                           "(i % 5) * 80.25, 0, 0 FROM n")
                .arg(days));
    }

    // Reads tj straight through the data module's connection in ID order, so it checks what the
    // page stored, apart from the chart drawn from it.
    QList<SumRow> trendRows() const {
        cw::data::Query query(fmdm->SysConn);
        query.setSql(QStringLiteral("select ye, WriteDate from tj order by ID"));
        EXPECT_TRUE(query.open().isOk());
        QList<SumRow> rows;
        for (cw::Status moved = query.first(); moved && !query.eof(); moved = query.next())
            rows.append({query.field(0)->asMoney(), query.field(1)->asString()});
        return rows;
    }

    // The page's queries, as the base form made them: qryBase1, qryBase2, qryBase3.
    cw::data::Query* query(int number) const {
        // Assumes the three queries are the page's direct Query children in creation order, so 1
        // gives qryBase1.
        return page->findChildren<cw::data::Query*>(Qt::FindDirectChildrenOnly).at(number - 1);
    }

    QChart* chart() const { return page->dbcht1->chart(); }
    QList<QAbstractSeries*> series() const { return chart()->series(); }
    // Each accessor looks only at the first series. qobject_cast gives null when that series is of
    // another type, and value(0) gives null when there is none; this is how the tests tell which
    // chart was drawn.
    QBarSeries* bars() const { return qobject_cast<QBarSeries*>(series().value(0)); }
    QLineSeries* line() const { return qobject_cast<QLineSeries*>(series().value(0)); }
    QPieSeries* pie() const { return qobject_cast<QPieSeries*>(series().value(0)); }
    QCategoryAxis* axisX() const {
        const auto axes = chart()->axes(Qt::Horizontal);
        return axes.isEmpty() ? nullptr : qobject_cast<QCategoryAxis*>(axes.first());
    }

    // Moves the mouse to `at` in the chart view's viewport.
    void moveMouse(QPoint at) {
        // Kept so a later tooltip request can be sent at the same point.
        lastMouse = at;
        // A move with no button pressed is a hover. It is delivered at once to the viewport, where
        // the view receives mouse events.
        QMouseEvent move(QEvent::MouseMove, at, page->dbcht1->viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(page->dbcht1->viewport(), &move);
    }
    // The tooltip shown with the mouse over the middle of `row` of `rowCount`, at `height` of the
    // plot from its top.
    QString hoverAt(int row, int rowCount, double height) {
        // The earlier tooltip is hidden and waited out, so the previous case's text cannot be read
        // as this one's.
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
        const QRectF plot = chart()->plotArea();
        // x is the middle of the row's share of the plot width; e.g. row 1 of 3 lands at left +
        // 0.5 × width. The point is then mapped from chart to scene to view coordinates.
        const QPointF inChart(plot.left() + (row + 0.5) / rowCount * plot.width(), plot.top() + height * plot.height());
        moveMouse(page->dbcht1->mapFromScene(chart()->mapToScene(inChart)));
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    // 757 by 542 is the size the layout checks below expect. processEvents lets the layout settle
    // before anything is measured.
    void showPage(QSize size = QSize(757, 542)) {
        page->resize(size);
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        QCoreApplication::processEvents();
    }

    // Rows written through install.exec are the ones the page's statements read.
    cw::test::TempInstall install;
    QPoint lastMouse;
    std::unique_ptr<Tfmdm> dm;
    std::unique_ptr<TfmimgTab> page;
};

// Rows of all five codes share one date, so a sum that let another code's rows in would show.
// Incoming is jf plus jfother, code + 0.5, and outgoing is df plus dfother, 2 × code + 0.25; e.g.
// code 13 gives 13.5 and 26.25.
TEST_F(ChartPageTest, BarsSumTheChosenSidesOfTheirKindTitledByIt) {
    // Every kind tells its sides apart: incoming code + 0.5, outgoing 2 * code + 0.25.
    for (const int code : {11, 12, 13, 14, 15})
        addRow(code, QStringLiteral("2026-01-05"), QStringLiteral("%1,%2,0.5,0.25").arg(code).arg(2 * code));
    struct Case {
        int code;
        int direction;
        QStringList titles;
    };
    const Case cases[] = {
        {11, 0, {QStringLiteral("现金收入金额"), QStringLiteral("现金支出金额")}},
        {11, 1, {QStringLiteral("现金收入金额")}},
        {11, 2, {QStringLiteral("现金支出金额")}},
        {13, 0, {QStringLiteral("存款+利息收益金额"), QStringLiteral("取款+扣除手续费金额")}},
        {13, 2, {QStringLiteral("取款+扣除手续费金额")}},
        {14, 0, {QStringLiteral("投资+投资收益金额"), QStringLiteral("投资损益金额")}},
        {15, 1, {QStringLiteral("借入金额")}},
        {15, 0, {QStringLiteral("借入金额"), QStringLiteral("借出金额")}},
        {12, 0, {QStringLiteral("其他收入金额"), QStringLiteral("其他支出金额")}},
        {12, 1, {QStringLiteral("其他收入金额")}},
        {12, 2, {QStringLiteral("其他支出金额")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << "/" << c.direction);
        page->ShowChart(c.code, TfmimgTab::kBars, c.direction);
        const cw::Money incoming = *cw::Money::parse(QStringLiteral("%1.5").arg(c.code));
        const cw::Money outgoing = *cw::Money::parse(QStringLiteral("%1.25").arg(2 * c.code));
        // The direction picks the incoming column, the outgoing one, or both in that order.
        const QList<QList<cw::Money>> sides =
            c.direction == TfmimgTab::kIncoming   ? QList<QList<cw::Money>>{{incoming}}
            : c.direction == TfmimgTab::kOutgoing ? QList<QList<cw::Money>>{{outgoing}}
                                                  : QList<QList<cw::Money>>{{incoming}, {outgoing}};
        const ChartRows& rows = page->Annotations().rows();
        EXPECT_EQ(rows.columns, sides);
        EXPECT_EQ(rows.labels, QStringList{QStringLiteral("2026-01-05")});
        ASSERT_EQ(series().size(), 1);
        ASSERT_TRUE(bars());
        QStringList titles;
        QList<double> drawn;
        // Each bar set holds one bar for the single date; its label is the title and its value the
        // drawn amount.
        for (const QBarSet* set : bars()->barSets()) {
            titles.append(set->label());
            drawn.append(set->at(0));
        }
        EXPECT_EQ(titles, c.titles);
        ASSERT_EQ(drawn.size(), sides.size());
        for (qsizetype side = 0; side < sides.size(); ++side)
            EXPECT_DOUBLE_EQ(drawn[side], sides[side].first().toDouble());
        // The toggle names the view it would switch to; from bars that is 走势图.
        EXPECT_EQ(page->btn2->text(), QStringLiteral("走势图"));
    }
    // None of the eleven charts may show a box.
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
}

TEST_F(ChartPageTest, BarsSumEachDateExactlyAndLabelEveryEntryDate) {
    // Traced for code 13: 2026-01-05 takes in 100 + 50.25 + 0.1 + 0.2 = 150.55 and pays 30.
    // 2026-03-02 takes in 0 and pays 5 + 0.0001 = 5.0001. The code 11 row and the event on
    // 2026-02-01 belong to other codes and add no date.
    addRow(13, QStringLiteral("2026-03-02"), QStringLiteral("0,5,0,0.0001"));
    addRow(13, QStringLiteral("2026-01-05"), QStringLiteral("100,0,50.25,0"));
    addRow(13, QStringLiteral("2026-01-05"), QStringLiteral("0.1,30,0.2,0"));
    addRow(11, QStringLiteral("2026-02-01"), QStringLiteral("999,0,0,0")); // another kind
    addEvent(51, QStringLiteral("2026-02-01"));

    page->ShowChart(13, TfmimgTab::kBars, TfmimgTab::kBothSides);
    ASSERT_TRUE(bars());
    const ChartRows& rows = page->Annotations().rows();
    // Dates without entries do not appear: consecutive points are consecutive entry dates.
    EXPECT_EQ(rows.labels, (QStringList{QStringLiteral("2026-01-05"), QStringLiteral("2026-03-02")}));
    EXPECT_EQ(rows.columns,
              (QList<QList<cw::Money>>{{money("150.55"), money("0")}, {money("30"), money("5.0001")}}));
    const QBarSet* incoming = bars()->barSets().at(0);
    const QBarSet* outgoing = bars()->barSets().at(1);
    ASSERT_EQ(incoming->count(), 2);
    EXPECT_DOUBLE_EQ(incoming->at(0), 150.55);
    EXPECT_DOUBLE_EQ(outgoing->at(1), 5.0001);
    ASSERT_TRUE(axisX());
    EXPECT_EQ(axisX()->categoriesLabels(), rows.labels);
    EXPECT_TRUE(chart()->legend()->isVisible());
}

TEST_F(ChartPageTest, RunningBalanceFillsTjWithExactTotalsInDateOrder) {
    // Traced: the changes are 100.1 + 0.2 = 100.3 on the 5th, 0.0001 on the 6th and −300.3 on the
    // 7th, giving balances 100.3, 100.3001 and −199.9999. The code 14 row is left out, and tj's
    // older row 42 must be gone afterwards.
    addRow(11, QStringLiteral("2026-01-07"), QStringLiteral("0,300.3,0,0"));
    addRow(11, QStringLiteral("2026-01-05"), QStringLiteral("100.1,0,0,0"));
    addRow(11, QStringLiteral("2026-01-05"), QStringLiteral("0.2,0,0,0"));
    addRow(11, QStringLiteral("2026-01-06"), QStringLiteral("0.0001,0,0,0"));
    addRow(14, QStringLiteral("2026-01-06"), QStringLiteral("5000,0,0,0")); // another kind
    install.exec(
        QStringLiteral("INSERT INTO tj (ye, WriteDate) VALUES (42, '2020-01-01')")); // an older chart's

    page->ShowChart(11, TfmimgTab::kBalance, TfmimgTab::kBothSides);
    // The change of each date of the kind, then the balances as stored and read back for the line.
    EXPECT_EQ(resultRows(query(2), QStringLiteral("ssye")),
              (QList<SumRow>{{money("100.3"), QStringLiteral("2026-01-05")},
                             {money("0.0001"), QStringLiteral("2026-01-06")},
                             {money("-300.3"), QStringLiteral("2026-01-07")}}));
    const QList<SumRow> expected = {
        {money("100.3"), QStringLiteral("2026-01-05")},
        {money("100.3001"), QStringLiteral("2026-01-06")},
        {money("-199.9999"), QStringLiteral("2026-01-07")},
    };
    EXPECT_EQ(trendRows(), expected);
    EXPECT_EQ(resultRows(query(3), QStringLiteral("ssye")), expected);

    ASSERT_EQ(series().size(), 1);
    ASSERT_TRUE(line());
    EXPECT_EQ(line()->name(), QStringLiteral("走势图分析"));
    // The line is drawn in pure blue, two pixels wide.
    EXPECT_EQ(line()->pen().color(), QColor(0, 0, 255));
    EXPECT_EQ(line()->pen().width(), 2);
    ASSERT_EQ(line()->count(), 3);
    EXPECT_DOUBLE_EQ(line()->at(2).y(), -199.9999);
    EXPECT_EQ(page->Annotations().rows().labels,
              (QStringList{QStringLiteral("2026-01-05"), QStringLiteral("2026-01-06"),
                           QStringLiteral("2026-01-07")}));
    // From a balance line the toggle offers 直方图.
    EXPECT_EQ(page->btn2->text(), QStringLiteral("直方图"));

    // A negative balance is drawn below the zero line.
    showPage();
    // Screen y grows downward, so the negative third point lies below the zero line and the
    // positive first one above it.
    const double zeroY = chart()->mapToPosition(QPointF(0, 0), line()).y();
    EXPECT_GT(chart()->mapToPosition(line()->at(2), line()).y(), zeroY);
    EXPECT_LT(chart()->mapToPosition(line()->at(0), line()).y(), zeroY);
}

TEST_F(ChartPageTest, TotalRunningBalanceCountsEveryKindButEvents) {
    // Traced: 100 on 01-05. −40 on 01-20, without the code 51 row. The code 59 row alone on 01-21
    // adds no date. The code 60 row on 01-25 adds a date with change 0, and the code 52 event adds
    // nothing. 10 − 2.5 = 7.5 on 02-01. Running balances: 100, 60, 60, 67.5.
    addRow(13, QStringLiteral("2026-02-01"), QStringLiteral("0,0,10,2.5"));
    addRow(11, QStringLiteral("2026-01-05"), QStringLiteral("100,0,0,0"));
    addRow(12, QStringLiteral("2026-01-20"), QStringLiteral("0,40,0,0"));
    addRow(51, QStringLiteral("2026-01-20"), QStringLiteral("1000,0,0,0")); // never counted
    addRow(59, QStringLiteral("2026-01-21"), QStringLiteral("1000,0,0,0")); // nor any other event code
    addEvent(52, QStringLiteral("2026-01-25"));                             // adds no date
    addRow(60, QStringLiteral("2026-01-25"), QStringLiteral("0,0,0,0"));    // past the events: counted

    page->ShowChart(TfmimgTab::kAllAccounts, TfmimgTab::kTotalBalance, TfmimgTab::kBothSides);
    EXPECT_EQ(resultRows(query(2), QStringLiteral("ssYe")),
              (QList<SumRow>{{money("100"), QStringLiteral("2026-01-05")},
                             {money("-40"), QStringLiteral("2026-01-20")},
                             {cw::Money(), QStringLiteral("2026-01-25")},
                             {money("7.5"), QStringLiteral("2026-02-01")}}));
    const QList<SumRow> expected = {
        {money("100"), QStringLiteral("2026-01-05")},
        {money("60"), QStringLiteral("2026-01-20")},
        {money("60"), QStringLiteral("2026-01-25")},
        {money("67.5"), QStringLiteral("2026-02-01")},
    };
    EXPECT_EQ(trendRows(), expected);
    ASSERT_TRUE(line());
    EXPECT_EQ(line()->count(), 4);
    // From the total balance the toggle offers 饼状图.
    EXPECT_EQ(page->btn2->text(), QStringLiteral("饼状图"));
}

TEST_F(ChartPageTest, FailureInTheMiddleOfTheFillIsToldOnceAndLeavesTjAsItWas) {
    for (int day = 1; day <= 6; ++day)
        addRow(11, QStringLiteral("2026-01-0%1").arg(day), QStringLiteral("10,0,0,0"));
    // Six dates of 10 each, over two older tj rows. The trigger refuses any insert once tj holds
    // three rows, so a fill that first clears the older two fails on its fourth row.
    install.exec(
        QStringLiteral("INSERT INTO tj (ye, WriteDate) VALUES (1, '2020-01-01'), (2, '2020-01-02')"));
    // The fourth row of a fill fails as a full disk would.
    install.exec(
        QStringLiteral("CREATE TRIGGER tj_full BEFORE INSERT ON tj WHEN (SELECT count(*) FROM tj) >= 3 "
                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));

    // The two older rows must come back, so the clearing and the three rows written are undone
    // together. Nothing is drawn, and query 3 is not opened.
    page->ShowChart(11, TfmimgTab::kBalance, TfmimgTab::kBothSides);
    EXPECT_EQ(trendRows(), (QList<SumRow>{{money("1"), QStringLiteral("2020-01-01")},
                                          {money("2"), QStringLiteral("2020-01-02")}}));
    EXPECT_TRUE(series().isEmpty());
    EXPECT_FALSE(query(3)->isOpen());
    // Told once with its reason, the engine's words among the details, and the page does not
    // close itself: it stays empty.
    ASSERT_EQ(cw::MessageBox::shown().size(), 1);
    EXPECT_TRUE(cw::MessageBox::shown().first().details.contains(QStringLiteral("database or disk is full")))
        << cw::MessageBox::shown().first().details.toStdString();
    showPage();
    EXPECT_TRUE(page->isVisible());

    // Once the table takes rows again the same chart draws.
    install.exec(QStringLiteral("DROP TRIGGER tj_full"));
    // With the trigger gone, the fill writes all six dates, the last balance being 6 × 10 = 60.
    page->ShowChart(11, TfmimgTab::kBalance, TfmimgTab::kBothSides);
    EXPECT_EQ(trendRows().size(), 6);
    EXPECT_EQ(trendRows().last().amount, money("60"));
}

// Bars are drawn first, so the later failure must also clear what was there; renaming ToolsList
// makes the pie's statement fail.
TEST_F(ChartPageTest, FailingStatementIsShownAndTheChartStaysEmpty) {
    addRow(11, QStringLiteral("2026-01-05"), QStringLiteral("1,0,0,0"));
    addRow(11, QStringLiteral("2026-01-06"), QStringLiteral("1,0,0,0"));
    page->ShowChart(11, TfmimgTab::kBars, TfmimgTab::kBothSides); // something drawn before
    install.exec(QStringLiteral("ALTER TABLE ToolsList RENAME TO ToolsList_old"));

    page->ShowChart(TfmimgTab::kAllAccounts, TfmimgTab::kPie, TfmimgTab::kBothSides);
    ASSERT_EQ(cw::MessageBox::shown().size(), 1);
    EXPECT_EQ(cw::MessageBox::shown().at(0).caption, QStringLiteral("SQL执行错误！"));
    // The reason names what is missing; the engine's words are the box's details.
    EXPECT_TRUE(cw::MessageBox::shown().at(0).text.contains(QStringLiteral("数据库缺少数据表“ToolsList”")))
        << cw::MessageBox::shown().at(0).text.toStdString();
    EXPECT_EQ(cw::MessageBox::shown().at(0).details, QStringLiteral("no such table: ToolsList"));
    EXPECT_TRUE(series().isEmpty());
    showPage();
    // The page does not close itself after the failure.
    EXPECT_TRUE(page->isVisible());
}

// Amounts no amount can hold never reach the chart as wrapped numbers: the failure is said once
// and nothing is drawn, and tj keeps what it had.
TEST_F(ChartPageTest, AmountsOutOfRangeAreToldOnceAndNothingIsDrawn) {
    const struct {
        const char* name;
        // kind is the chart kind. In the third case each day's 9e14 is accepted alone, but their
        // running sum of 1.8e15 on 2026-01-06 is refused and the box names that date, so the limit
        // lies between 9e14 and 1.8e15.
        int kind;
        const char* firstDay; // amounts of the rows of 2026-01-05 and 2026-01-06
        const char* secondDay;
        const char* named; // what the one box names
    } cases[] = {
        {"bars over a stored 1e300", TfmimgTab::kBars, "1e300,0,0,0", "1,0,0,0", "金额超出可记录的范围"},
        {"balance over a stored 9e15", TfmimgTab::kBalance, "9e15,0,0,0", "1,0,0,0", "金额超出可记录的范围"},
        {"a running balance leaving the range", TfmimgTab::kBalance, "900000000000000,0,0,0",
         "900000000000000,0,0,0", "到 2026-01-06 为止的累计余额超出可记录的范围"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty jz and a tj holding only the row 7, which every case
        // expects to find unchanged.
        install.exec(QStringLiteral(
            "DELETE FROM jz; DELETE FROM tj; INSERT INTO tj (ye, WriteDate) VALUES (7, '2020-01-01')"));
        addRow(11, QStringLiteral("2026-01-05"), QString::fromLatin1(c.firstDay));
        addRow(11, QStringLiteral("2026-01-06"), QString::fromLatin1(c.secondDay));
        // Cleared per case so the count covers only this chart.
        cw::MessageBox::clearShown();
        page->ShowChart(11, c.kind, TfmimgTab::kBothSides);
        ASSERT_EQ(cw::MessageBox::shown().size(), 1);
        EXPECT_TRUE(cw::MessageBox::shown().at(0).text.contains(QString::fromUtf8(c.named)))
            << cw::MessageBox::shown().at(0).text.toStdString();
        EXPECT_FALSE(cw::MessageBox::shown().at(0).caption.isEmpty());
        EXPECT_TRUE(series().isEmpty());
        EXPECT_EQ(trendRows(), (QList<SumRow>{{money("7"), QStringLiteral("2020-01-01")}}));
    }
}

// Each case has too little to draw: no rows, only events for the pie, or a single date, which
// makes no line.
TEST_F(ChartPageTest, ClosesItselfOnceShownWhenThereIsNothingToDraw) {
    struct Case {
        const char* what;
        int code;
        int kind;
        std::function<void()> rows;
    };
    const Case cases[] = {
        {"bars without rows", 11, TfmimgTab::kBars, [] {}},
        {"pie without rows", TfmimgTab::kAllAccounts, TfmimgTab::kPie, [] {}},
        {"pie of events only", TfmimgTab::kAllAccounts, TfmimgTab::kPie,
         [this] {
             addEvent(51, QStringLiteral("2026-01-05"));
             addEvent(52, QStringLiteral("2026-01-05"));
             addEvent(59, QStringLiteral("2026-01-06"));
         }},
        {"balance of one date", 11, TfmimgTab::kBalance,
         [this] {
             addRow(11, QStringLiteral("2026-01-05"), QStringLiteral("1,0,0,0"));
             addRow(11, QStringLiteral("2026-01-05"), QStringLiteral("2,0,0,0"));
         }},
        {"total balance of one date", TfmimgTab::kAllAccounts, TfmimgTab::kTotalBalance,
         [this] { addRow(13, QStringLiteral("2026-01-05"), QStringLiteral("1,0,0,0")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        install.exec(QStringLiteral("DELETE FROM jz"));
        c.rows();
        // The page must still be visible right after show and hide itself only once queued events
        // run, so the self-close waits for the event loop.
        page->hide();
        page->ShowChart(c.code, c.kind, TfmimgTab::kBothSides);
        EXPECT_TRUE(series().isEmpty());
        page->show(); // the owner shows the page after asking for the chart
        EXPECT_TRUE(page->isVisible());
        QCoreApplication::processEvents();
        EXPECT_FALSE(page->isVisible());
    }
    // One date still makes bars.
    addRow(11, QStringLiteral("2026-01-05"), QStringLiteral("1,0,0,0"));
    page->ShowChart(11, TfmimgTab::kBars, TfmimgTab::kBothSides);
    page->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->isVisible());
    ASSERT_TRUE(bars());
    EXPECT_EQ(bars()->barSets().at(0)->count(), 1);
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
}

// The code 13 chart has nothing to draw and queues a close. The code 11 chart that follows has a
// row and must cancel that close before events run.
TEST_F(ChartPageTest, LaterChartWithRowsCancelsAPendingSelfClose) {
    addRow(11, QStringLiteral("2026-01-05"), QStringLiteral("1,0,0,0"));
    page->ShowChart(13, TfmimgTab::kBars, TfmimgTab::kBothSides); // nothing to draw
    page->ShowChart(11, TfmimgTab::kBars, TfmimgTab::kBothSides);
    page->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->isVisible());
}

TEST_F(ChartPageTest, PieHasASliceForEveryCodeButTheEventCodes) {
    // Each slice is jf + jfother − df − dfother of its code: 11 gives 200, 12 gives 50, 13 gives
    // −500.25, 14 gives 10 counted twice (20), and 99 gives 7 under an empty caption. The code 51
    // row and the events add nothing. The whole is 200 + 50 + 20 + 7 = 277, leaving the negative
    // slice out.
    addRow(11, QStringLiteral("2026-01-05"), QStringLiteral("300,100,0,0"));
    addRow(12, QStringLiteral("2026-01-05"), QStringLiteral("50,0,0,0"));
    addRow(13, QStringLiteral("2026-01-06"), QStringLiteral("0,500,0,0.25"));
    addRow(14, QStringLiteral("2026-01-06"), QStringLiteral("10,0,0,0"));
    addRow(51, QStringLiteral("2026-01-06"), QStringLiteral("999,0,0,0"));
    addEvent(51, QStringLiteral("2026-01-06"));
    for (int code = 52; code <= 59; ++code)
        addEvent(code, QStringLiteral("2026-01-07"));
    addRow(99, QStringLiteral("2026-01-07"), QStringLiteral("7,0,0,0")); // no navigation row
    // Two navigation rows of one code count its rows twice.
    install.exec(
        QStringLiteral("INSERT INTO ToolsList (ID, PID, Caption, iType) VALUES (150, 1, '投资帐户', 14)"));

    // The line is appended after two empty title lines already present, as TitleLines shows below.
    page->AddTitleLine(QStringLiteral("我的帐户"));
    page->ShowChart(TfmimgTab::kAllAccounts, TfmimgTab::kPie, TfmimgTab::kBothSides);
    ASSERT_EQ(series().size(), 1);
    ASSERT_TRUE(pie());
    EXPECT_EQ(pie()->name(), QStringLiteral("饼状图分析"));
    const ChartRows& rows = page->Annotations().rows();
    // No event kind shows up as an account.
    EXPECT_EQ(rows.labels, (QStringList{QStringLiteral("现金帐户"), QStringLiteral("其他帐户"),
                                        QStringLiteral("银行存款"), QStringLiteral("投资帐户"), QString()}));
    ASSERT_EQ(pie()->count(), 5); // 11, 12, 13, 14, 99
    const QList<QPieSlice*> slices = pie()->slices();
    EXPECT_DOUBLE_EQ(slices[0]->value(), 200);
    EXPECT_DOUBLE_EQ(slices[3]->value(), 20);
    // A negative balance is drawn as nothing but keeps its entry.
    EXPECT_EQ(rows.columns.first().at(2), money("-500.25"));
    // A negative balance is drawn as exactly 0, so an exact comparison holds.
    EXPECT_EQ(slices[2]->value(), 0);
    EXPECT_DOUBLE_EQ(slices[4]->value(), 7);
    // Each slice is named once with its amount and its share of the pie's whole (277.00): on the
    // pie when it is large enough, else in the legend, which lists only those.
    const QStringList texts{QStringLiteral("现金帐户：200.00（72.2%）"), QStringLiteral("其他帐户：50.00（18.1%）"),
                            QStringLiteral("银行存款：-500.25"), QStringLiteral("投资帐户：20.00（7.2%）"),
                            QStringLiteral("：7.00（2.5%）")};
    // Each share is the amount over 277: 200 gives 72.2%, 50 gives 18.1%, 20 gives 7.2%, 7 gives
    // 2.5%. The negative slice shows no share. The 7.2% slice is labelled on the pie, while the
    // 2.5% slice and the negative one go to the legend.
    const QList<bool> onThePie{true, true, false, true, false};
    const QList<QLegendMarker*> markers = chart()->legend()->markers(pie());
    ASSERT_EQ(markers.size(), 5);
    showPage();
    for (int i = 0; i < slices.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slices[i]->label(), texts[i]);
        EXPECT_EQ(slices[i]->isLabelVisible(), onThePie[i]);
        EXPECT_EQ(markers[i]->label(), texts[i]);
        // A legend marker shows exactly when its slice's label is not on the pie.
        EXPECT_EQ(markers[i]->isVisible(), !onThePie[i]);
    }
    EXPECT_TRUE(chart()->legend()->isVisible());
    // The colours of neighbouring slices differ.
    for (int i = 1; i < slices.size(); ++i)
        EXPECT_NE(slices[i]->color(), slices[i - 1]->color());
    EXPECT_EQ(page->btn2->text(), QStringLiteral("走势图"));
    EXPECT_EQ(page->TitleLines(), (QStringList{QString(), QString(), QStringLiteral("我的帐户")}));
    // The title joins the lines with <br> and adds the total line 合计 277.00.
    EXPECT_EQ(chart()->title(), QStringLiteral("<br><br>我的帐户<br>合计 277.00"));
    EXPECT_EQ(page->dbcht1->accessibleName(), QStringLiteral("图表分析"));
    // The description names the title, the measure and the number of slices.
    EXPECT_EQ(page->dbcht1->accessibleDescription(), QStringLiteral("我的帐户，余额，5 项"));
}

// Many slices of about the same size: labels that would run into each other go to the legend,
// and every slice is named exactly once, on the pie or in the legend.
TEST_F(ChartPageTest, PieLabelsThatWouldOverlapGoToTheLegend) {
    // Calls PieLabels::Fill on a standalone view, without the page.
    QChartView view;
    view.resize(757, 542);
    QList<PieLabels::Part> parts;
    // Parts 100 to 119 sum to 20 × 100 + 190 = 2190, the whole passed to Text; 119 of 2190 is
    // 5.4%.
    for (int i = 0; i < 20; ++i)
        parts.append({QStringLiteral("分类%1").arg(i), cw::Money::fromInteger(100 + i)});
    // addSeries hands the series to the chart, which deletes it with the view.
    auto* series = new QPieSeries;
    view.chart()->addSeries(series);
    PieLabels::Fill(view.chart(), series, parts);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QList<QLegendMarker*> markers = view.chart()->legend()->markers(series);
    ASSERT_EQ(markers.size(), 20);
    int labelled = 0;
    for (int i = 0; i < 20; ++i) {
        const QPieSlice* slice = series->slices().at(i);
        // The two bools must differ: each slice is named in exactly one place.
        EXPECT_NE(slice->isLabelVisible(), markers[i]->isVisible()) << i;
        EXPECT_EQ(slice->label(), PieLabels::Text(parts[i], cw::Money::fromInteger(2190)));
        labelled += slice->isLabelVisible() ? 1 : 0;
    }
    // Some labels fit on the pie and some do not: more than three, but not all twenty.
    EXPECT_GT(labelled, 3);
    EXPECT_LT(labelled, 20);
    EXPECT_EQ(series->slices().at(19)->label(), QStringLiteral("分类19：119.00（5.4%）"));
    EXPECT_TRUE(view.chart()->legend()->isVisible());
}

// Two dates give the total balance two rows in tj. btn2 is made visible by hand so it can be
// clicked.
TEST_F(ChartPageTest, ToggleAlternatesPieAndTotalBalanceNamingTheNextView) {
    addRow(11, QStringLiteral("2026-01-05"), QStringLiteral("100,0,0,0"));
    addRow(15, QStringLiteral("2026-01-06"), QStringLiteral("0,30,0,0"));
    page->ShowChart(TfmimgTab::kAllAccounts, TfmimgTab::kPie, TfmimgTab::kBothSides);
    page->btn2->setVisible(true);
    showPage();
    EXPECT_EQ(page->btn2->text(), QStringLiteral("走势图"));

    struct Step {
        int kind;
        QString caption;
        int toggle;
    };
    const Step steps[] = {
        {TfmimgTab::kTotalBalance, QStringLiteral("饼状图"), 1},
        {TfmimgTab::kPie, QStringLiteral("走势图"), 0},
        {TfmimgTab::kTotalBalance, QStringLiteral("饼状图"), 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.kind);
        // Each click switches between the pie and the total balance over all accounts. ToggleState
        // goes 1, 0, 1, and the button names the view that would follow this one.
        QTest::mouseClick(page->btn2, Qt::LeftButton);
        EXPECT_EQ(page->ChartKind, step.kind);
        EXPECT_EQ(page->PageCode, TfmimgTab::kAllAccounts);
        EXPECT_EQ(page->btn2->text(), step.caption);
        EXPECT_EQ(page->ToggleState, step.toggle);
        EXPECT_EQ(series().size(), 1);
        EXPECT_EQ(step.kind == TfmimgTab::kPie ? bool(pie()) : bool(line()), true);
    }
    EXPECT_EQ(trendRows().size(), 2);
    QCoreApplication::processEvents();
    // Switching views must not leave a self-close pending.
    EXPECT_TRUE(page->isVisible());
}

TEST_F(ChartPageTest, CloseButtonHidesThePageForTheNextUse) {
    addRow(11, QStringLiteral("2026-01-05"), QStringLiteral("1,0,0,0"));
    page->ShowChart(11, TfmimgTab::kBars, TfmimgTab::kBothSides);
    showPage();
    // For a single-kind bar chart the toggle stays hidden.
    EXPECT_FALSE(page->btn2->isVisible());
    EXPECT_EQ(page->btn1->text(), QStringLiteral("关闭"));
    // The close button stays at the right edge.
    EXPECT_EQ(page->btn1->geometry().right(), page->width() - 7);
    // Clicking close hides the page rather than destroying it, so the same page shows the next
    // chart.
    QTest::mouseClick(page->btn1, Qt::LeftButton);
    EXPECT_FALSE(page->isVisible());

    page->SetTitleLines({QStringLiteral("现金帐户")});
    page->ShowChart(11, TfmimgTab::kBars, TfmimgTab::kIncoming);
    page->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->isVisible());
    // With one title line set, the bar chart's title is that line alone, without a total.
    EXPECT_EQ(chart()->title(), QStringLiteral("现金帐户"));
}

// A few dates answer hover as many do: anywhere over the plot, not only on a bar or the line,
// the date under the mouse shows with its amounts.
TEST_F(ChartPageTest, HoverOverFewDatesShowsTheDateUnderTheMouseWithItsAmounts) {
    // Balances run 1234.5678, then 1214.5678 after paying 20, then 1219.5678 after 5 on 01-09. The
    // expected texts show 1,234.5678 with its four decimals and 0.00 with two.
    addRow(11, QStringLiteral("2026-01-05"), QStringLiteral("1234.5678,0,0,0"));
    addRow(11, QStringLiteral("2026-01-06"), QStringLiteral("0,20,0,0"));
    addRow(11, QStringLiteral("2026-01-09"), QStringLiteral("5,0,0,0"));
    showPage();
    struct Case {
        int kind;
        int row;
        double height; // where over the plot, from its top (0) to its bottom (1)
        QString text;
    };
    const Case cases[] = {
        {TfmimgTab::kBars, 0, 0.05, QStringLiteral("2026-01-05\n现金收入金额：1,234.5678\n现金支出金额：0.00")},
        {TfmimgTab::kBars, 1, 0.5, QStringLiteral("2026-01-06\n现金收入金额：0.00\n现金支出金额：20.00")},
        {TfmimgTab::kBalance, 1, 0.95, QStringLiteral("2026-01-06\n余额：1,214.5678")},
        {TfmimgTab::kBalance, 2, 0.05, QStringLiteral("2026-01-09\n余额：1,219.5678")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        page->ShowChart(11, c.kind, TfmimgTab::kBothSides);
        QCoreApplication::processEvents();
        EXPECT_EQ(page->Dense().columns().size(), 0) << "few dates are drawn by the chart component";
        // Points near the top, middle and bottom of the plot all answer with the date under the
        // mouse.
        EXPECT_EQ(hoverAt(c.row, 3, c.height), c.text);
        // The mouse rests: the scene's own tooltip request keeps the text rather than hiding it.
        QHelpEvent rest(QEvent::ToolTip, lastMouse, page->dbcht1->viewport()->mapToGlobal(lastMouse));
        QCoreApplication::sendEvent(page->dbcht1->viewport(), &rest);
        QTest::qWait(600); // past the delay of a tooltip being hidden
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), c.text);
    }
    // Off the plot, nothing is shown.
    const QPoint outside = page->dbcht1->mapFromScene(chart()->mapToScene(chart()->plotArea().topLeft() - QPointF(20, 20)));
    moveMouse(outside);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

TEST_F(ChartPageTest, HoverOverAPieSliceShowsItsCaptionAndAmount) {
    addRow(11, QStringLiteral("2026-01-05"), QStringLiteral("1234.5678,20,0,0"));
    showPage();
    page->ShowChart(TfmimgTab::kAllAccounts, TfmimgTab::kPie, TfmimgTab::kBothSides);
    // The hover signal is emitted directly, as Qt signals can be emitted from outside their class.
    // The balance shown is 1234.5678 − 20.
    emit pie()->hovered(pie()->slices().at(0), true);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("现金帐户\n余额：1,214.5678"));
}

// With 1000 dates the page draws the plot itself: two sets of pixel columns for bars, one for the
// line.
TEST_F(ChartPageTest, HoverOverDenseBarsAndLineShowsTheRowUnderTheMouse) {
    addManyDates(1000);
    showPage();
    for (const int kind : {TfmimgTab::kBars, TfmimgTab::kBalance}) {
        SCOPED_TRACE(kind);
        page->ShowChart(11, kind, TfmimgTab::kBothSides);
        QCoreApplication::processEvents();
        ASSERT_EQ(page->Dense().columns().size(), kind == TfmimgTab::kBars ? 2 : 1);
        const QRectF plot = chart()->plotArea();
        const int row = 500;
        // Aims at the middle of row 500's slice of the plot width.
        const QPointF inChart(plot.left() + (row + 0.5) / 1000 * plot.width(), plot.center().y());
        const QPoint at = page->dbcht1->mapFromScene(chart()->mapToScene(inChart));
        QMouseEvent move(QEvent::MouseMove, at, page->dbcht1->viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(page->dbcht1->viewport(), &move);
        // The mouse lands on a whole pixel: the row under it is 500 or a neighbour.
        const QPointF landed = chart()->mapFromScene(page->dbcht1->mapToScene(at));
        // int() truncates, giving the row whose slice holds the x where the mouse landed.
        const int shown = int((landed.x() - plot.left()) / plot.width() * 1000);
        EXPECT_NEAR(shown, row, 1);
        const ChartRows& rows = page->Annotations().rows();
        // The expected text is the date, then each column's title and MoneyText amount, each on
        // its own line.
        QString expected = rows.labels.at(shown);
        for (int column = 0; column < rows.columns.size(); ++column)
            expected += QLatin1Char('\n') + rows.titles.at(column) + QStringLiteral("：") +
                        cw::MoneyText(rows.columns[column][shown]);
        EXPECT_EQ(QToolTip::text(), expected);
        // 500 days after 1990-01-01 is 1991-05-16.
        EXPECT_EQ(rows.labels.at(500), QStringLiteral("1991-05-16"));
    }
    // The last chart drawn is the balance, titled 余额.
    EXPECT_EQ(page->Annotations().rows().titles, QStringList{QStringLiteral("余额")});
}

TEST_F(ChartPageTest, DenseLinePassesThroughEveryPointWithoutGaps) {
    addManyDates(1000);
    showPage();
    page->ShowChart(11, TfmimgTab::kBalance, TfmimgTab::kBothSides);
    QCoreApplication::processEvents();
    ASSERT_EQ(page->Dense().columns().size(), 1);
    // The line's shapes, one per column of pixels.
    const QList<QRectF> columns = page->Dense().columns().first();
    const QRectF plot = chart()->plotArea();
    const auto* axisY = qobject_cast<QValueAxis*>(chart()->axes(Qt::Vertical).value(0));
    ASSERT_NE(axisY, nullptr);
    const ChartRows& rows = page->Annotations().rows();
    // Every point lies inside the column of pixels under it, at the height the axis gives it.
    for (int row = 0; row < rows.rowCount(); ++row) {
        // x is the middle of the row's slice. y is the row's value scaled between the axis minimum
        // and maximum, measured up from the plot's bottom. The 1e-6 margin absorbs rounding on the
        // edges.
        const double x = plot.left() + (row + 0.5) / rows.rowCount() * plot.width();
        const double y = plot.bottom() - (rows.columns[0][row].toDouble() - axisY->min()) /
                                             (axisY->max() - axisY->min()) * plot.height();
        const bool covered = std::any_of(columns.begin(), columns.end(), [&](const QRectF& column) {
            return column.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(QPointF(x, y));
        });
        ASSERT_TRUE(covered) << "row " << row;
    }
    // Side by side, a pixel wide each, and each reaching the next: the line has no gap.
    for (qsizetype i = 1; i < columns.size(); ++i) {
        EXPECT_DOUBLE_EQ(columns[i].left(), columns[i - 1].right());
        EXPECT_LE(columns[i].top(), columns[i - 1].bottom());
        EXPECT_GE(columns[i].bottom(), columns[i - 1].top());
    }
}

TEST_F(ChartPageTest, DenseBarsReachEveryBarOfTheirColumnOfPixelsAndNoHigher) {
    addManyDates(1000);
    showPage();
    page->ShowChart(11, TfmimgTab::kBars, TfmimgTab::kBothSides);
    QCoreApplication::processEvents();
    const QList<QList<QRectF>> sides = page->Dense().columns();
    ASSERT_EQ(sides.size(), 2);
    const ChartRows& rows = page->Annotations().rows();
    // The pixel height of value 0, where every bar must stand.
    const double zeroY = chart()->mapToPosition(QPointF(0, 0), bars()).y();
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        double highest = 0;
        for (int row = 0; row < rows.rowCount(); ++row) {
            // The row index is the bar's category on the x axis, as mapToPosition uses it below.
            const double value = rows.columns[side][row].toDouble();
            highest = std::max(highest, value);
            // Rows of 0, such as every seventh incoming row, have no bar to find.
            if (value == 0)
                continue;
            // A bar of the column of pixels under the row (whole pixels: the one beside it, at
            // most) stands from zero to at least the row's value.
            const QPointF at = chart()->mapToPosition(QPointF(row, value), bars());
            const bool covered = std::any_of(sides[side].begin(), sides[side].end(), [&](const QRectF& bar) {
                return bar.left() - 1 <= at.x() && at.x() <= bar.right() + 1 && bar.top() <= at.y() + 1e-6 &&
                       std::abs(bar.bottom() - zeroY) < 1e-6;
            });
            ASSERT_TRUE(covered) << "row " << row;
        }
        // None stands higher than the highest bar.
        const double top = chart()->mapToPosition(QPointF(0, highest), bars()).y();
        for (const QRectF& bar : sides[side])
            EXPECT_GE(bar.top(), top - 1e-6);
    }
}

// Overlap of neighbouring boxes, for labels and marks laid out left to right.
bool anyOverlap(const QList<QRectF>& boxes) {
    // Only neighbours are compared, so the boxes must come in left-to-right order.
    for (qsizetype i = 1; i < boxes.size(); ++i)
        if (boxes[i].intersects(boxes[i - 1]))
            return true;
    return false;
}

// Copies each mark's box in the order marks() gives them.
QList<QRectF> markBoxes(const ChartAnnotations& annotations) {
    QList<QRectF> boxes;
    for (const ChartAnnotations::Mark& mark : annotations.marks())
        boxes.append(mark.box);
    return boxes;
}

TEST_F(ChartPageTest, SmallBookShowsEveryLabelAndEveryValueMark) {
    // Day d takes in 10·d and pays d, a change of 9·d, giving running balances 9, 27, 54, 90 and
    // 135.
    for (int day = 1; day <= 5; ++day)
        addRow(11, QStringLiteral("2026-01-0%1").arg(day),
               QStringLiteral("%1,%2,0,0").arg(day * 10).arg(day));
    showPage();
    for (const int kind : {TfmimgTab::kBars, TfmimgTab::kBalance}) {
        SCOPED_TRACE(kind);
        page->ShowChart(11, kind, TfmimgTab::kBothSides);
        QCoreApplication::processEvents();
        const ChartAnnotations& annotations = page->Annotations();
        EXPECT_EQ(annotations.labelStep(), 1);
        EXPECT_EQ(axisX()->categoriesLabels().size(), 5);
        // Bars get a mark for each side of each of the 5 dates, 10 in all; the line gets one per
        // date, 5.
        const int expectedMarks = kind == TfmimgTab::kBars ? 10 : 5;
        EXPECT_EQ(annotations.marks().size(), expectedMarks);
        EXPECT_FALSE(anyOverlap(markBoxes(annotations)));
        if (kind == TfmimgTab::kBalance) {
            EXPECT_EQ(annotations.marks().first().text, QStringLiteral("9.00"));
            EXPECT_EQ(annotations.marks().last().text, QStringLiteral("135.00"));
        }
    }
}

TEST_F(ChartPageTest, TenThousandDatesThinLabelsAndMarksUntilNothingOverlaps) {
    // Far more dates than the plot has pixels across.
    addManyDates(10000);
    showPage();
    for (const int kind : {TfmimgTab::kBars, TfmimgTab::kBalance}) {
        SCOPED_TRACE(kind);
        page->ShowChart(11, kind, TfmimgTab::kBothSides);
        QCoreApplication::processEvents();
        const ChartAnnotations& annotations = page->Annotations();
        ASSERT_EQ(annotations.rows().rowCount(), 10000);
        // The dense plot draws every date; the series keep their legend entries and no values.
        const int points =
            kind == TfmimgTab::kBars ? int(bars()->barSets().at(0)->count()) : int(line()->count());
        EXPECT_EQ(points, 0);
        QStringList legend;
        for (const QLegendMarker* marker : chart()->legend()->markers())
            if (marker->isVisible())
                legend.append(marker->label());
        const QStringList entries = kind == TfmimgTab::kBars ? QStringList{QStringLiteral("现金收入金额"),
                                                                           QStringLiteral("现金支出金额")}
                                                             : QStringList{QStringLiteral("走势图分析")};
        EXPECT_EQ(legend, entries);

        // labelStep is the n in "every n-th date is labelled".
        const int step = annotations.labelStep();
        EXPECT_GT(step, 1);
        const QStringList labels = axisX()->categoriesLabels();
        ASSERT_GE(labels.size(), 3);
        const QFontMetricsF metrics(axisX()->labelsFont());
        QList<QRectF> boxes;
        for (qsizetype i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i], annotations.rows().labels.at(i * step)); // every n-th date
            const QRectF plot = chart()->plotArea();
            const double x = plot.left() + (i * step + 0.5) / 10000 * plot.width();
            const double width = metrics.horizontalAdvance(labels[i]);
            // Only horizontal overlap matters, as all labels share one row; the height 10 is
            // arbitrary.
            boxes.append(QRectF(x - width / 2, 0, width, 10));
        }
        EXPECT_FALSE(anyOverlap(boxes));
        // Not thinned more than needed: twice as many labels would overlap.
        EXPECT_GT(boxes[1].left() - boxes[0].left(), 0);
        // Half the spacing is less than a label's width, so halving the step would make neighbours
        // overlap.
        EXPECT_LT((boxes[1].left() - boxes[0].left()) / 2, boxes[0].width());

        // Bars and a line this dense are drawn by the page, one column of pixels at a time, one
        // shape per side or for the line.
        const QList<QList<QRectF>> dense = page->Dense().columns();
        EXPECT_EQ(dense.size(), kind == TfmimgTab::kBars ? 2 : 1);
        for (const QList<QRectF>& columns : dense) {
            // At most two shapes per pixel of plot width, each within the plot, allowing a pixel
            // for rounding.
            EXPECT_LE(columns.size(), 2 * int(chart()->plotArea().width()));
            for (const QRectF& column : columns)
                EXPECT_TRUE(chart()->plotArea().adjusted(-1, -1, 1, 1).contains(column));
        }

        // Marks stand over a line of ten thousand points where they fit; dense bars get none.
        if (kind == TfmimgTab::kBars)
            EXPECT_TRUE(annotations.marks().isEmpty());
        else
            EXPECT_GE(annotations.marks().size(), 3);
        EXPECT_FALSE(anyOverlap(markBoxes(annotations)));
        // Every mark must fit wholly inside the plot.
        for (const ChartAnnotations::Mark& mark : annotations.marks())
            EXPECT_TRUE(chart()->plotArea().contains(mark.box));
    }

    // A wider page has room for more labels.
    const int narrowStep = page->Annotations().labelStep();
    // The resize is processed before the step is read again; the page must have recomputed it for
    // the new width.
    page->resize(1500, 542);
    QCoreApplication::processEvents();
    EXPECT_LT(page->Annotations().labelStep(), narrowStep);
}

} // namespace
