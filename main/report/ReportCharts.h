#pragma once

#include "main/charts/ChartRows.h"
#include "main/report/IncomeReport.h"

#include <QTabWidget>

class QLabel;
QT_BEGIN_NAMESPACE
class QAbstractSeries;
class QChart;
class QChartView;
QT_END_NAMESPACE

// The charts beside the report: 支出构成 (each spending category's share of the period, largest
// first, with its amount), 收支对比 (income against spending per month), and 分类走势 (the
// months of the line chosen in the table). Hovering a slice shows its amount and share; hovering
// anywhere over the months shows the month under the mouse with its amounts; both in a tooltip
// and in the line beside the charts' tabs.
class ReportCharts final : public QTabWidget {
    Q_OBJECT
public:
    explicit ReportCharts(QWidget* parent = nullptr);
    void setReport(const IncomeReport::Report& report);
    // The trend of `line` (of the report last set).
    void showTrend(const IncomeReport::Line& line);

    QChartView* spendingView;
    QChartView* monthsView;
    QChartView* trendView;
    QLabel* lblHover;

    // The texts hovering shows for each slice of 支出构成 and each month of 收支对比, in order.
    QStringList SliceTexts() const { return m_sliceTexts; }
    QStringList BarTexts() const { return m_barTexts; }

private:
    void hovered(const QString& text, bool state);
    // Hovering the plot of `series` on `chart` shows the month under the mouse, from `rows`.
    void hoverBy(QChart* chart, QAbstractSeries* series, ChartRows rows);
    QStringList m_sliceTexts;
    QStringList m_barTexts;
    IncomeReport::Report m_report;
};
