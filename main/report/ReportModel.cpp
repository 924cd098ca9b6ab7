/*
 * Presents a report as a flat table: one row per report line, with column 0 for the name, then the
 * month columns, then 合计 and 占比. setReport copies the report inside a model reset. cellText makes
 * each shown text, which the display, tooltip and accessibility roles wrap. monthOf maps a column
 * back to the month index Entries takes, with −1 for the whole period.
 */
#include "main/report/ReportModel.h"

#include "platform/core/MoneyText.h"

#include <QFont>

using IncomeReport::Line;

ReportModel::ReportModel(QObject* parent) : QAbstractTableModel(parent) {}

void ReportModel::setReport(const IncomeReport::Report& report) {
    beginResetModel();
    m_report = report;
    endResetModel();
}

// Month columns give 0-based indexes and the total column −1; the name column, the share column
// and anything else give none.
std::optional<int> ReportModel::monthOf(int column) const {
    if (column >= 1 && column < totalColumn())
        return column - 1;
    if (column == totalColumn())
        return -1;
    return std::nullopt;
}

QString ReportModel::monthName(const QDate& month) {
    return QStringLiteral("%1年%2月").arg(month.year()).arg(month.month());
}

QString ReportModel::periodName(const QVector<QDate>& months) {
    if (months.isEmpty())
        return QString();
    if (months.size() == 1)
        return monthName(months.first());
    return monthName(months.first()) + QStringLiteral("至") + monthName(months.last());
}

QString ReportModel::shareText(double share) {
    // A share of 0.253 shows as "25.3%".
    return QString::number(share * 100, 'f', 1) + QLatin1Char('%');
}

QString ReportModel::titleText(int column) const {
    if (column == 0)
        return QStringLiteral("分类");
    if (column == totalColumn())
        return QStringLiteral("合计");
    if (column == shareColumn())
        return QStringLiteral("占比");
    // Any column not matched above is a month column, which starts at 1.
    return monthName(m_report.months.value(column - 1));
}

QString ReportModel::cellText(int row, int column) const {
    const Line& line = m_report.lines.at(row);
    if (column == 0)
        return line.name;
    // Headings show only their name.
    if (line.kind == Line::Heading)
        return QString();
    if (column == shareColumn())
        return line.share ? shareText(*line.share) : QString();
    if (column == totalColumn())
        return cw::MoneyText(line.total);
    // Zero months stay blank so nonzero months stand out, while the total column always shows its
    // amount, zero included.
    const cw::Money amount = line.months.value(column - 1);
    return amount.isZero() ? QString() : cw::MoneyText(amount);
}

int ReportModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_report.lines.size());
}

int ReportModel::columnCount(const QModelIndex& parent) const {
    // The share column is the last one.
    return parent.isValid() ? 0 : shareColumn() + 1;
}

QVariant ReportModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Line& line = m_report.lines.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // Two ideographic spaces indent sub-category names on screen only; tooltips and
        // accessibility use the bare name.
        return QString((index.column() == 0 && line.depth > 0 ? QStringLiteral("　　") : QString()) +
                       cellText(index.row(), index.column()));
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        // Read out with its line and column, so that a cell makes sense on its own.
        if (index.column() == 0)
            return line.name;
        // An empty cell reads as, for example, "餐饮，2024年3月：无".
        return QStringLiteral("%1，%2：%3")
            .arg(line.name, titleText(index.column()),
                 cellText(index.row(), index.column()).isEmpty() ? QStringLiteral("无")
                                                                 : cellText(index.row(), index.column()));
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                   : int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        // Bold for every kind not listed: headings, the two totals and 净额.
        if (line.kind != Line::Category && line.kind != Line::UncategorizedIncome &&
            line.kind != Line::UncategorizedSpending && line.kind != Line::TransferIn &&
            line.kind != Line::TransferOut) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant ReportModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return titleText(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
