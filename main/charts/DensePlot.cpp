/*
 * Turns the stored rows into rectangles one pixel wide over the chart's plot, and paints them.
 * showBars or showLine store the kind, series and rows and make the item visible. relayout runs
 * then, and again on every plotAreaChanged, and hands off to layOutBars or layOutLine. Both map
 * rows and values through a PlotScale of the series. setShapes keeps the rectangles with their
 * colour and widens the bounds, and paint only fills them.
 */
#include "main/charts/DensePlot.h"

#include "main/charts/PlotScale.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr qreal kDenseZ = 999; // over every series, under the value marks

} // namespace

// The item stays hidden until show, and the connection lays the columns out again whenever the
// chart lays out again.
DensePlot::DensePlot(QChart* chart) : QGraphicsObject(chart), m_chart(chart) {
    setZValue(kDenseZ);
    setVisible(false);
    connect(m_chart, &QChart::plotAreaChanged, this, &DensePlot::relayout);
}

void DensePlot::showBars(QBarSeries* series, ChartRows rows) {
    show(Kind::Bars, series, std::move(rows));
}

void DensePlot::showLine(QLineSeries* series, ChartRows rows) {
    show(Kind::Line, series, std::move(rows));
}

void DensePlot::show(Kind kind, QAbstractSeries* series, ChartRows rows) {
    m_kind = kind;
    m_series = series;
    m_rows = std::move(rows);
    setVisible(true);
    relayout();
}

// With no series or rows left, a later relayout draws nothing, and the empty setShapes also resets
// the bounds.
void DensePlot::clear() {
    m_kind = Kind::None;
    m_series = nullptr;
    m_rows = ChartRows();
    setVisible(false);
    setShapes({});
}

QList<QList<QRectF>> DensePlot::columns() const {
    QList<QList<QRectF>> columns;
    for (const Shape& shape : m_shapes)
        columns.append(shape.pixels);
    return columns;
}

void DensePlot::relayout() {
    // The QPointer turns null once the series is deleted. A plot narrower than a pixel means the
    // chart is not laid out yet, and the next plotAreaChanged tries again.
    if (m_kind == Kind::None || !m_series || m_rows.rowCount() == 0 || m_chart->plotArea().width() < 1) {
        setShapes({});
        return;
    }
    if (m_kind == Kind::Bars)
        layOutBars();
    else
        layOutLine();
}

void DensePlot::layOutBars() {
    const QRectF plot = m_chart->plotArea();
    const PlotScale scale(m_chart, m_series);
    const int rowCount = m_rows.rowCount();
    // Only whole pixels count: a plot 600.7 wide gives 600 columns.
    const int pixels = std::max(1, int(plot.width()));
    const double zeroY = scale.y(0);
    const QList<QBarSet*> sets = static_cast<QBarSeries*>(m_series.data())->barSets();
    QList<Shape> shapes;
    for (int column = 0; column < m_rows.columns.size() && column < sets.size(); ++column) {
        // Per column of pixels, the highest and the lowest bar that falls into it.
        std::vector<double> high(std::size_t(pixels), 0.0);
        // Both start at 0, so a pixel with only positive amounts keeps low at 0, and that value is
        // skipped below.
        std::vector<double> low(std::size_t(pixels), 0.0);
        const QList<cw::Money>& amounts = m_rows.columns[column];
        for (int row = 0; row < rowCount; ++row) {
            // For example, with the plot's left at 50 and its width 600, a row mapped to x 350
            // gives across 0.5 and pixel 300.
            const double across = (scale.x(row) - plot.left()) / plot.width();
            const auto pixel = std::size_t(std::clamp(int(across * pixels), 0, pixels - 1));
            const double value = amounts[row].toDouble();
            high[pixel] = std::max(high[pixel], value);
            low[pixel] = std::min(low[pixel], value);
        }
        QList<QRectF> bars;
        for (int pixel = 0; pixel < pixels; ++pixel) {
            for (const double value : {high[std::size_t(pixel)], low[std::size_t(pixel)]}) {
                // A zero would make a bar with no height. A pixel holding both signs gets one
                // rectangle above the zero line and one below it.
                if (value == 0)
                    continue;
                const double y = scale.y(value);
                // y grows downward, so the top is the smaller of the two y values, whichever side
                // of zero the value is on.
                bars.append(QRectF(plot.left() + pixel, std::min(y, zeroY), 1, std::abs(y - zeroY)));
            }
        }
        QColor colour = sets[column]->color();
        colour.setAlpha(column == 0 ? 255 : 200); // the second side shows through where both stand
        shapes.append(Shape{std::move(bars), colour});
    }
    setShapes(std::move(shapes));
}

void DensePlot::layOutLine() {
    const QRectF plot = m_chart->plotArea();
    const PlotScale scale(m_chart, m_series);
    const int rowCount = m_rows.rowCount();
    // The last column may be a part of a pixel wide: it still holds the last point.
    const int pixels = std::max(1, int(std::ceil(plot.width())));
    const QList<cw::Money>& amounts = m_rows.columns.first();
    const auto xOf = [&](int row) { return scale.x(row) - plot.left(); };
    const auto yOf = [&](int row) { return scale.y(amounts[row].toDouble()); };
    // Per column of pixels, how far up and down the line goes inside it: every segment adds the
    // heights it has where it enters and leaves the column.
    std::vector<double> top(std::size_t(pixels), std::numeric_limits<double>::infinity());
    std::vector<double> bottom(std::size_t(pixels), -std::numeric_limits<double>::infinity());
    const auto cover = [&](double xa, double ya, double xb, double yb) {
        const int first = std::clamp(int(xa), 0, pixels - 1);
        const int last = std::clamp(int(xb), 0, pixels - 1);
        for (int column = first; column <= last; ++column) {
            const auto at = [&](double x) { return xb > xa ? ya + (yb - ya) * (x - xa) / (xb - xa) : ya; };
            // For example, a segment from (2.5, 10) to (4.5, 30) covers columns 2 to 4; column 3
            // enters at x 3 with y 15 and leaves at x 4 with y 25.
            const double enter = at(std::max(xa, double(column)));
            const double leave = at(std::min(xb, double(column + 1)));
            auto& high = top[std::size_t(column)];
            auto& low = bottom[std::size_t(column)];
            // top keeps the smallest y, which is the highest point on screen, and bottom keeps the
            // largest.
            high = std::min({high, enter, leave});
            low = std::max({low, enter, leave});
        }
    };
    // The first point is covered on its own, so a line of one row still fills its column.
    cover(xOf(0), yOf(0), xOf(0), yOf(0));
    for (int row = 1; row < rowCount; ++row)
        cover(xOf(row - 1), yOf(row - 1), xOf(row), yOf(row));
    const QPen pen = static_cast<QLineSeries*>(m_series.data())->pen();
    // Half the pen is added above and below, so each column is as thick as the stroked line.
    const double halfPen = pen.widthF() / 2;
    QList<QRectF> columns;
    for (int column = 0; column < pixels; ++column) {
        const double high = top[std::size_t(column)];
        const double low = bottom[std::size_t(column)];
        // Columns that no segment reached keep their infinities and are skipped. The last column
        // is cut to what is left of the plot's width.
        if (high <= low)
            columns.append(QRectF(plot.left() + column, high - halfPen, std::min(1.0, plot.width() - column),
                                  low - high + 2 * halfPen));
    }
    setShapes({Shape{std::move(columns), pen.color()}});
}

void DensePlot::setShapes(QList<Shape> shapes) {
    // QGraphicsItem requires a change of bounds to be announced before it happens.
    prepareGeometryChange();
    m_shapes = std::move(shapes);
    m_plot = m_shapes.isEmpty() ? QRectF() : m_chart->plotArea();
    m_bounds = m_plot;
    // Half the pen can reach past the plot, so the bounds grow to take in every rectangle.
    for (const Shape& shape : std::as_const(m_shapes))
        for (const QRectF& pixel : shape.pixels)
            m_bounds |= pixel;
    update();
}

QRectF DensePlot::boundingRect() const {
    return m_bounds;
}

void DensePlot::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    // A thousand rectangles cost less to fill one by one than as one shape, and much less than
    // stroking the thousands of segments of a long line; smoothing would only blur them.
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (const Shape& shape : std::as_const(m_shapes))
        for (const QRectF& pixel : shape.pixels)
            painter->fillRect(pixel, shape.colour);
}
