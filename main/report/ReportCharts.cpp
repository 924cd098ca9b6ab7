/*
 * Draws three chart tabs from a report: a pie of top-level spending lines, bars of monthly income
 * and spending totals, and a line of one report line's months. setReport stores a copy of the
 * report and rebuilds every chart. Each rebuild replaces a view's chart, so old series and hover
 * helpers go with it. showTrend takes its axis from the stored report's months, so it follows
 * setReport. Hover texts go to a tooltip and to the tab-corner label, and the slice and bar texts
 * are kept as lists.
 */
#include "main/report/ReportCharts.h"

#include "platform/core/MoneyText.h"
#include "main/charts/ChartLook.h"
#include "main/charts/PieLabels.h"
#include "main/charts/PlotHover.h"
#include "main/report/ReportModel.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QLabel>
#include <QLineSeries>
#include <QPieSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

using IncomeReport::Line;

namespace {

// Each tab starts with an empty styled chart that renew later replaces.
QChartView* chartPage(QTabWidget* tabs, const QString& caption) {
    auto* view = new QChartView(new QChart, tabs);
    view->setRenderHint(QPainter::Antialiasing);
    view->setAccessibleName(caption);
    ChartLook::applyToChart(view->chart());
    tabs->addTab(view, caption);
    return view;
}

// A fresh chart for `view`, the old one going with its series.
QChart* renew(QChartView* view, const QString& title) {
    // The new chart is set on the view before the old one is deleted, so the view never holds a
    // deleted chart; the old chart's series, axes and PlotHover child go with it.
    auto* chart = new QChart;
    ChartLook::applyToChart(chart);
    chart->setTitle(title);
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
    return chart;
}

// Axis labels such as "2024-03", zero-padded; hover rows use ReportModel::monthName instead.
QStringList monthLabels(const QVector<QDate>& months) {
    QStringList labels;
    for (const QDate& month : months)
        labels << QStringLiteral("%1-%2").arg(month.year()).arg(month.month(), 2, 10, QLatin1Char('0'));
    return labels;
}

} // namespace

ReportCharts::ReportCharts(QWidget* parent) : QTabWidget(parent) {
    spendingView = chartPage(this, QStringLiteral("支出构成"));
    monthsView = chartPage(this, QStringLiteral("收支对比"));
    trendView = chartPage(this, QStringLiteral("分类走势"));
    lblHover = new QLabel(this);
    lblHover->setObjectName(QStringLiteral("lblHover"));
    setCornerWidget(lblHover, Qt::TopRightCorner);
}

// Leaving a slice or plot clears the corner label and hides the tooltip.
void ReportCharts::hovered(const QString& text, bool state) {
    lblHover->setText(state ? text : QString());
    if (state)
        QToolTip::showText(QCursor::pos(), text, this);
    else
        QToolTip::hideText();
}

// Both text lists start empty each time, so they describe only this report.
void ReportCharts::setReport(const IncomeReport::Report& report) {
    m_report = report;
    m_sliceTexts.clear();
    m_barTexts.clear();

    QChart* pie = renew(spendingView, QStringLiteral("支出构成"));
    QVector<const Line*> spending;
    const Line* spendingTotal = report.find(Line::SpendingTotal);
    // Only depth-0 spending categories and 未分类 with a positive total; sub-categories are already
    // inside their parent, and a net refund cannot be a slice.
    for (const Line& line : report.lines)
        if (line.section == 2 && line.depth == 0 &&
            (line.kind == Line::Category || line.kind == Line::UncategorizedSpending) &&
            line.total > cw::Money())
            spending.append(&line);
    // stable_sort keeps report order among equal totals.
    std::stable_sort(spending.begin(), spending.end(),
                     [](const Line* a, const Line* b) { return a->total > b->total; });
    QList<PieLabels::Part> parts;
    for (const Line* line : spending)
        parts.append({line->name, line->total});
    auto* slices = new QPieSeries;
    slices->setPieSize(0.62);
    pie->addSeries(slices);
    ChartLook::setLegendAt(pie, Qt::AlignRight);
    PieLabels::Fill(pie, slices, parts);
    const cw::Money whole = PieLabels::Whole(parts);
    // Slice i is taken to be part i. Hovering explodes the slice and shows that part's amount and
    // share text.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QPieSlice* slice = slices->slices().at(i);
        const QString text = PieLabels::Text(parts[i], whole);
        connect(slice, &QPieSlice::hovered, this, [this, slice, text](bool state) {
            slice->setExploded(state);
            hovered(text, state);
        });
        m_sliceTexts << text;
    }
    if (spendingTotal)
        pie->setTitle(QStringLiteral("支出构成（合计 %1）").arg(cw::MoneyText(spendingTotal->total)));

    QChart* bars = renew(monthsView, QStringLiteral("收支对比"));
    auto* series = new QBarSeries;
    const Line* income = report.find(Line::IncomeTotal);
    ChartRows barRows;
    for (const QDate& month : report.months)
        barRows.labels << ReportModel::monthName(month);
    // Income then spending; a missing total adds no bar set.
    for (const Line* line : {income, spendingTotal}) {
        if (!line)
            continue;
        auto* set = new QBarSet(line == income ? QStringLiteral("收入") : QStringLiteral("支出"));
        ChartLook::styleBarSet(set, line == income);
        set->append(ChartLook::toDoubles(line->months));
        barRows.columns.append(line->months);
        barRows.titles.append(set->label());
        series->append(set);
    }
    // One hover text per month row, kept for BarTexts.
    for (int m = 0; m < barRows.rowCount(); ++m)
        m_barTexts << barRows.hoverText(m);
    bars->addSeries(series);
    auto* months = new QBarCategoryAxis;
    months->append(monthLabels(report.months));
    bars->addAxis(months, Qt::AlignBottom);
    series->attachAxis(months);
    auto* amounts = new QValueAxis;
    amounts->setLabelFormat(ChartLook::kWholeAxisLabels);
    bars->addAxis(amounts, Qt::AlignLeft);
    series->attachAxis(amounts);
    hoverBy(bars, series, std::move(barRows));

    // Children follow their parent, so the first spending category line is a top-level one; with
    // none, the trend tab gets an empty chart.
    const Line* first = nullptr;
    for (const Line& line : report.lines)
        if (line.kind == Line::Category && line.section == 2) {
            first = &line;
            break;
        }
    if (first)
        showTrend(*first);
    else
        renew(trendView, QStringLiteral("分类走势"));
}

void ReportCharts::showTrend(const Line& line) {
    // Headings have no months, so the current trend chart stays.
    if (line.kind == Line::Heading)
        return;
    QChart* chart = renew(trendView, QStringLiteral("分类走势：%1").arg(line.name));
    auto* series = new QLineSeries;
    series->setName(line.name);
    series->setPointsVisible(true);
    // x is the month index, which the category axis built from the stored report's months labels.
    for (int m = 0; m < line.months.size(); ++m)
        series->append(m, line.months[m].toDouble());
    chart->addSeries(series);
    auto* months = new QBarCategoryAxis;
    months->append(monthLabels(m_report.months));
    chart->addAxis(months, Qt::AlignBottom);
    series->attachAxis(months);
    auto* amounts = new QValueAxis;
    amounts->setLabelFormat(ChartLook::kWholeAxisLabels);
    chart->addAxis(amounts, Qt::AlignLeft);
    series->attachAxis(amounts);
    chart->legend()->hide();
    ChartRows rows;
    for (const QDate& month : m_report.months)
        rows.labels << ReportModel::monthName(month);
    rows.columns = {line.months};
    rows.titles = {line.name};
    hoverBy(chart, series, std::move(rows));
}

void ReportCharts::hoverBy(QChart* chart, QAbstractSeries* series, ChartRows rows) {
    // The chart's child: it goes with the chart when the next report renews it.
    auto* hover = new PlotHover(chart);
    hover->show(series, std::move(rows));
    // Hover text may span lines; newlines become two spaces for the one-line corner label.
    connect(hover, &PlotHover::hovered, lblHover,
            [this](const QString& text) { lblHover->setText(QString(text).replace(QLatin1Char('\n'), QStringLiteral("  "))); });
}
