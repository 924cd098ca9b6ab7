#pragma once

#include "main/charts/ChartRows.h"

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <Qt>

class QPushButton;
class QWidget;
QT_BEGIN_NAMESPACE
class QAbstractSeries;
class QBarSet;
class QCategoryAxis;
class QChart;
class QLineSeries;
QT_END_NAMESPACE

// The look of the chart page: a white-to-light-blue background, a white plot with blue-grey
// axes, a bold blue title of several lines, a framed legend, and the page's flat bold blue
// buttons. Everything here is appearance; what is drawn is decided by the chart page.
namespace ChartLook {

// Label formats of a value axis, whole numbers or cents, thousands grouped as amounts are
// ("1,000,000"): the "'" flag of the chart component's printf-style formats.
inline const QString kWholeAxisLabels = QStringLiteral("%'.0f");
inline const QString kCentAxisLabels = QStringLiteral("%'.2f");

// Background, border, plot area and title font of a new chart.
void applyToChart(QChart* chart);
// Margins: a twentieth of the page's width at each side, and above the title room for the
// page's buttons where the title's `titleLineCount` lines do not already give it.
void setMargins(QChart* chart, QSize pageSize, int titleLineCount);
// One title line per entry; empty entries are empty lines. No lines, or only empty ones, leave
// the title empty.
void setTitleLines(QChart* chart, const QStringList& lines);
void setLegendAt(QChart* chart, Qt::Alignment alignment);
// A flat button, 107 x 42, bold blue 16-pixel caption.
QPushButton* makeButton(const QString& caption, QWidget* parent);

// Incoming sums are drawn red, outgoing ones green.
void styleBarSet(QBarSet* set, bool incoming);
// Blue, 2 pixels, solid; points are marked while there are few enough to tell apart.
void styleLine(QLineSeries* series, int rowCount);

// Attaches to `series` a category x axis spanning the rows (its labels are set by the chart's
// annotations) and a value y axis that fits every column of `rows` with room for the value
// marks, including zero when `fromZero` or when an amount is negative. Returns the x axis.
QCategoryAxis* attachAxes(QChart* chart, QAbstractSeries* series, const ChartRows& rows, bool fromZero);

QList<qreal> toDoubles(const QList<cw::Money>& amounts);

} // namespace ChartLook
