/*
 * Styling helpers that the charts share: the background and legend, margins that keep the top
 * button band free, HTML title lines, flat buttons, bar and line colours, and the two axes.
 * attachAxes sets both axis ranges from the rows' amounts and returns the category axis still
 * without labels, for the caller to fill.
 */
#include "main/charts/ChartLook.h"

#include "main/app/uBase.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLineSeries>
#include <QLinearGradient>
#include <QPushButton>
#include <QValueAxis>
#include <algorithm>
#include <limits>

namespace ChartLook {
namespace {

const QColor kGradientEnd(137, 151, 245); // light blue at the bottom of the background
const QColor kWall(128, 128, 192);        // axes and frame
const QColor kTitle(0, 0, 160);
const QColor kLine(0, 0, 255);

// With more rows than this, a line is drawn without point markers.
constexpr int kMarkedPointsAtMost = 60;

} // namespace

void applyToChart(QChart* chart) {
    // In ObjectBoundingMode, 0 to 1 spans the background's own height, so white runs into
    // kGradientEnd from top to bottom whatever the chart's size.
    QLinearGradient background(0, 0, 0, 1);
    background.setCoordinateMode(QGradient::ObjectBoundingMode);
    background.setColorAt(0, Qt::white);
    background.setColorAt(1, kGradientEnd);
    chart->setBackgroundBrush(background);
    chart->setBackgroundPen(QPen(kWall, 2));
    chart->setBackgroundRoundness(0);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setDropShadowEnabled(false);
    chart->setPlotAreaBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundVisible(true);
    QFont title = TfmBase::ProgramFont(16);
    title.setBold(true);
    chart->setTitleFont(title);
    chart->setTitleBrush(kTitle);
    QLegend* legend = chart->legend();
    legend->setFont(TfmBase::ProgramFont(12));
    legend->setBackgroundVisible(true);
    legend->setBrush(Qt::white);
    legend->setPen(QPen(kWall, 1));
    legend->setShowToolTips(true);
}

void setMargins(QChart* chart, QSize pageSize, int titleLineCount) {
    // The buttons stand in a band at the top. Title lines may fill that band (the empty lines
    // before "我的帐户" do); what they leave of it is kept free above them.
    constexpr int kButtonBand = 6 + 42 + 4;
    // The band is 52 pixels, 42 of them makeButton's height. Two title lines of 20 pixels leave a
    // top margin of 12, and three lines would give -8, which is raised to 6. Each side takes a
    // twentieth of the page width, 40 for a page 800 wide.
    const int titleHeight = titleLineCount * QFontMetrics(chart->titleFont()).lineSpacing();
    const int side = pageSize.width() / 20;
    chart->setMargins(QMargins(side, std::max(6, kButtonBand - titleHeight), side, 6));
}

void setTitleLines(QChart* chart, const QStringList& lines) {
    // An empty list also counts as empty. Empty lines among other lines are kept as blank title
    // lines.
    const bool empty = std::all_of(lines.begin(), lines.end(), [](const QString& l) { return l.isEmpty(); });
    if (empty) {
        chart->setTitle(QString());
        return;
    }
    QStringList html;
    for (const QString& line : lines)
        html.append(line.toHtmlEscaped());
    // Each line is HTML-escaped, so the <br> joins are the title's only markup.
    chart->setTitle(html.join(QStringLiteral("<br>")));
}

void setLegendAt(QChart* chart, Qt::Alignment alignment) {
    chart->legend()->setAlignment(alignment);
    chart->legend()->setVisible(true);
}

QPushButton* makeButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setFlat(true);
    // The height of 42 is the one setMargins leaves room for.
    button->setFixedSize(107, 42);
    QFont font = TfmBase::ProgramFont(16);
    font.setBold(true);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, Qt::blue);
    button->setPalette(palette);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void styleBarSet(QBarSet* set, bool incoming) {
    // Incoming sets are red and the others green, each with a border in a darker shade of its
    // colour.
    const QColor colour = incoming ? QColor(230, 85, 70) : QColor(76, 175, 80);
    set->setColor(colour);
    set->setBorderColor(colour.darker(130));
}

void styleLine(QLineSeries* series, int rowCount) {
    series->setPen(QPen(kLine, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    series->setPointsVisible(rowCount <= kMarkedPointsAtMost);
    series->setMarkerSize(7);
}

QCategoryAxis* attachAxes(QChart* chart, QAbstractSeries* series, const ChartRows& rows, bool fromZero) {
    const QFont font = TfmBase::ProgramFont(12);
    auto* axisX = new QCategoryAxis;
    // Labels stand on values, and the range runs half a row beyond each end, so row n is centred
    // at n.
    axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axisX->setLabelsFont(font);
    axisX->setLinePen(QPen(kWall, 1));
    axisX->setGridLineVisible(false);
    axisX->setStartValue(-0.5);
    axisX->setRange(-0.5, rows.rowCount() - 0.5);
    chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);

    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const QList<cw::Money>& column : rows.columns) {
        for (const cw::Money amount : column) {
            low = std::min(low, amount.toDouble());
            high = std::max(high, amount.toDouble());
        }
    }
    if (fromZero || low < 0) {
        low = std::min(low, 0.0);
        high = std::max(high, 0.0);
    }
    // A flat range, such as every amount being 5, widens to 4 to 6.
    if (high - low < 0.01) {
        low -= 1;
        high += 1;
    }
    // Room above the highest (and below the lowest negative) point for its value mark.
    const double room = (high - low) * 0.12;
    high += room;
    // For amounts 40 to 100, not from zero, room is 7.2, giving a top of 107.2 and a bottom of
    // 32.8, never below 0. For -30 to 50, room is 9.6, giving -39.6 to 59.6.
    if (low < 0)
        low -= room;
    else if (!fromZero)
        low = std::max(0.0, low - room);
    auto* axisY = new QValueAxis;
    axisY->setRange(low, high);
    // applyNiceNumbers may round the range out to tidy ticks. The label format is chosen from the
    // span before that rounding: whole-number labels once the span reaches 20.
    axisY->applyNiceNumbers();
    axisY->setLabelFormat(high - low >= 20 ? kWholeAxisLabels : kCentAxisLabels);
    axisY->setLabelsFont(font);
    axisY->setLinePen(QPen(kWall, 1));
    axisY->setMinorTickCount(7);
    axisY->setMinorGridLineVisible(false);
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);
    return axisX;
}

QList<qreal> toDoubles(const QList<cw::Money>& amounts) {
    // One double per amount, in the same order, with room reserved up front.
    QList<qreal> values;
    values.reserve(amounts.size());
    for (const cw::Money amount : amounts)
        values.append(amount.toDouble());
    return values;
}

} // namespace ChartLook
