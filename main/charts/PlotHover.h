#pragma once

#include "main/charts/ChartRows.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QRectF>

QT_BEGIN_NAMESPACE
class QAbstractSeries;
class QChart;
QT_END_NAMESPACE

// Hovering bars or a line by their dates, however many or few: anywhere over the plot, the row
// whose slot (half a row either side of where the chart component puts it) is under the mouse
// shows its label and every column's amount (ChartRows::hoverText), as a tooltip and through
// `hovered`. A bar too thin or a point too small to aim at is found all the same.
// An item of the chart that draws nothing, over the series and the value marks.
class PlotHover final : public QGraphicsObject {
    Q_OBJECT
public:
    explicit PlotHover(QChart* chart);

    // Answers hover over the plot of `series` with `rows`.
    void show(QAbstractSeries* series, ChartRows rows);
    // Answers nothing; call before the chart's series go.
    void clear();

    // The row whose slot holds `chartPos` (in the chart's coordinates); -1 off the plot.
    int rowAt(QPointF chartPos) const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    // The text shown, or an empty one when the mouse left the plot.
    void hovered(const QString& text);

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    void relayout();

    QChart* m_chart;
    QPointer<QAbstractSeries> m_series;
    ChartRows m_rows;
    QRectF m_plot;
    int m_shownRow = -1;
};
