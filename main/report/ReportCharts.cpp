#include "main/report/ReportCharts.h"

#include "main/app/MoneyText.h"
#include "main/charts/ChartLook.h"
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
    auto* chart = new QChart;
    ChartLook::applyToChart(chart);
    chart->setTitle(title);
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
    return chart;
}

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

void ReportCharts::hovered(const QString& text, bool state) {
    lblHover->setText(state ? text : QString());
    if (state)
        QToolTip::showText(QCursor::pos(), text, this);
    else
        QToolTip::hideText();
}

void ReportCharts::setReport(const IncomeReport::Report& report) {
    m_report = report;
    m_sliceTexts.clear();
    m_barTexts.clear();

    QChart* pie = renew(spendingView, QStringLiteral("支出构成"));
    QVector<const Line*> spending;
    const Line* spendingTotal = report.find(Line::SpendingTotal);
    for (const Line& line : report.lines)
        if (line.section == 2 && line.depth == 0 &&
            (line.kind == Line::Category || line.kind == Line::UncategorizedSpending) &&
            line.total > cw::Money())
            spending.append(&line);
    std::stable_sort(spending.begin(), spending.end(),
                     [](const Line* a, const Line* b) { return a->total > b->total; });
    auto* slices = new QPieSeries;
    for (const Line* line : spending) {
        const QString share = line->share ? ReportModel::shareText(*line->share) : QString();
        const QString text = QStringLiteral("%1：%2（%3）").arg(line->name, MoneyText(line->total), share);
        QPieSlice* slice = slices->append(line->name + QLatin1Char(' ') + share, line->total.toDouble());
        slice->setLabelVisible(spending.size() <= 12);
        connect(slice, &QPieSlice::hovered, this, [this, slice, text](bool state) {
            slice->setExploded(state);
            hovered(text, state);
        });
        m_sliceTexts << text;
    }
    pie->addSeries(slices);
    pie->legend()->setAlignment(Qt::AlignRight);
    if (spendingTotal)
        pie->setTitle(QStringLiteral("支出构成（合计 %1）").arg(MoneyText(spendingTotal->total)));

    QChart* bars = renew(monthsView, QStringLiteral("收支对比"));
    auto* series = new QBarSeries;
    const Line* income = report.find(Line::IncomeTotal);
    for (const Line* line : {income, spendingTotal}) {
        if (!line)
            continue;
        auto* set = new QBarSet(line == income ? QStringLiteral("收入") : QStringLiteral("支出"));
        ChartLook::styleBarSet(set, line == income);
        for (int m = 0; m < line->months.size(); ++m) {
            *set << line->months[m].toDouble();
            m_barTexts << QStringLiteral("%1 %2：%3")
                              .arg(ReportModel::monthName(report.months[m]), set->label(),
                                   MoneyText(line->months[m]));
        }
        const int first = int(m_barTexts.size()) - int(line->months.size());
        connect(set, &QBarSet::hovered, this,
                [this, first](bool state, int index) { hovered(m_barTexts.value(first + index), state); });
        series->append(set);
    }
    bars->addSeries(series);
    auto* months = new QBarCategoryAxis;
    months->append(monthLabels(report.months));
    bars->addAxis(months, Qt::AlignBottom);
    series->attachAxis(months);
    auto* amounts = new QValueAxis;
    amounts->setLabelFormat(QStringLiteral("%.0f"));
    bars->addAxis(amounts, Qt::AlignLeft);
    series->attachAxis(amounts);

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
    if (line.kind == Line::Heading)
        return;
    QChart* chart = renew(trendView, QStringLiteral("分类走势：%1").arg(line.name));
    auto* series = new QLineSeries;
    series->setName(line.name);
    series->setPointsVisible(true);
    for (int m = 0; m < line.months.size(); ++m)
        series->append(m, line.months[m].toDouble());
    const Line copy = line;
    const QVector<QDate> monthsOfReport = m_report.months;
    connect(series, &QLineSeries::hovered, this,
            [this, copy, monthsOfReport](const QPointF& point, bool state) {
                const int m = qBound(0, qRound(point.x()), int(copy.months.size()) - 1);
                hovered(QStringLiteral("%1 %2：%3")
                            .arg(ReportModel::monthName(monthsOfReport.value(m)), copy.name,
                                 MoneyText(copy.months.value(m))),
                        state);
            });
    chart->addSeries(series);
    auto* months = new QBarCategoryAxis;
    months->append(monthLabels(m_report.months));
    chart->addAxis(months, Qt::AlignBottom);
    series->attachAxis(months);
    auto* amounts = new QValueAxis;
    amounts->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(amounts, Qt::AlignLeft);
    series->attachAxis(amounts);
    chart->legend()->hide();
}
