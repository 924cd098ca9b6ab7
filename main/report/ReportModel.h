#pragma once

#include "main/report/IncomeReport.h"

#include <QAbstractTableModel>

// The report as a table: 分类, one column per month, 合计 and 占比; one row per line of the
// report. Headings and totals are bold; a sub-category is indented under its parent.
class ReportModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReportModel(QObject* parent = nullptr);
    void setReport(const IncomeReport::Report& report);
    const IncomeReport::Report& report() const { return m_report; }

    // Column of month `m`; the 合计 and 占比 columns.
    static int monthColumn(int m) { return 1 + m; }
    int totalColumn() const { return 1 + int(m_report.months.size()); }
    int shareColumn() const { return totalColumn() + 1; }
    // The month index of a column (-1 for 合计), or nothing for the other columns.
    std::optional<int> monthOf(int column) const;

    // The texts of a cell and a title as shown (money in the program's format).
    QString cellText(int row, int column) const;
    QString titleText(int column) const;
    // "2026年5月", and a period "2026年1月至2026年5月" (one month named once).
    static QString monthName(const QDate& month);
    static QString periodName(const QVector<QDate>& months);
    // A share as a percentage with one decimal: "12.5%".
    static QString shareText(double share);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    IncomeReport::Report m_report;
};
