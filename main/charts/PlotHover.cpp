#include "main/charts/PlotHover.h"

#include "main/charts/PlotScale.h"

#include <QChart>
#include <QGraphicsSceneHoverEvent>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kHoverZ = 1001; // over the series, the dense plot and the value marks

} // namespace

PlotHover::PlotHover(QChart* chart) : QGraphicsObject(chart), m_chart(chart) {
    setZValue(kHoverZ);
    setAcceptHoverEvents(true);
    setVisible(false);
    connect(m_chart, &QChart::plotAreaChanged, this, &PlotHover::relayout);
}

void PlotHover::show(QAbstractSeries* series, ChartRows rows) {
    m_series = series;
    m_rows = std::move(rows);
    m_shownRow = -1;
    setVisible(m_rows.rowCount() > 0);
    relayout();
}

void PlotHover::clear() {
    if (m_shownRow >= 0)
        QToolTip::hideText();
    m_series = nullptr;
    m_rows = ChartRows();
    m_shownRow = -1;
    setVisible(false);
    relayout();
}

void PlotHover::relayout() {
    prepareGeometryChange();
    m_plot = m_series ? m_chart->plotArea() : QRectF();
}

QRectF PlotHover::boundingRect() const {
    return m_plot;
}

void PlotHover::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

int PlotHover::rowAt(QPointF chartPos) const {
    const int rowCount = m_rows.rowCount();
    if (!m_series || rowCount == 0 || !m_plot.contains(chartPos))
        return -1;
    const PlotScale scale(m_chart, m_series);
    const double left = scale.x(-0.5);
    const double right = scale.x(rowCount - 0.5);
    if (right <= left)
        return -1;
    const double across = (chartPos.x() - left) / (right - left);
    return std::clamp(int(std::floor(across * rowCount)), 0, rowCount - 1);
}

void PlotHover::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
    // The item is the chart's child: its coordinates are the chart's.
    const int row = rowAt(event->pos());
    if (row < 0) {
        hoverLeaveEvent(event);
        return;
    }
    const QString text = m_rows.hoverText(row);
    // The scene answers the tooltip request of a resting mouse with the tooltip of the item under
    // it: without one of its own, it would hide the text shown here.
    setToolTip(text);
    QToolTip::showText(event->screenPos(), text, event->widget());
    if (row != m_shownRow) {
        m_shownRow = row;
        emit hovered(text);
    }
}

void PlotHover::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    setToolTip(QString());
    QToolTip::hideText();
    if (m_shownRow >= 0) {
        m_shownRow = -1;
        emit hovered(QString());
    }
}
