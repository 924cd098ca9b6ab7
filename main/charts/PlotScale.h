#pragma once

#include <QChart>
#include <QPointF>

// Where a row and a value stand on the plot, in the chart's coordinates, as the chart component
// maps them for `series`: the mapping is linear, so two points of it give every other one
// without asking the component thousands of times.
class PlotScale final {
public:
    PlotScale(QChart* chart, QAbstractSeries* series)
        : m_origin(chart->mapToPosition(QPointF(0, 0), series)),
          m_unit(chart->mapToPosition(QPointF(1, 1), series) - m_origin) {}

    // `row` may be fractional: the bars of a group stand beside their row.
    double x(double row) const { return m_origin.x() + row * m_unit.x(); }
    double y(double value) const { return m_origin.y() + value * m_unit.y(); }

private:
    QPointF m_origin;
    QPointF m_unit;
};
