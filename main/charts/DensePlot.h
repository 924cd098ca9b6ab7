#pragma once

#include "main/charts/ChartRows.h"

#include <QColor>
#include <QGraphicsObject>
#include <QList>
#include <QPointer>
#include <QRectF>

QT_BEGIN_NAMESPACE
class QAbstractSeries;
class QBarSeries;
class QChart;
class QLineSeries;
QT_END_NAMESPACE

// Bars or a line of more rows than the chart component draws in good time (it makes an item of
// every bar and strokes every segment): drawn over the plot one column of pixels at a time.
// - bars: per column of pixels and bar set, a bar as high as the highest bar falling into it and
//   one as low as the lowest, in the set's colour (the second set shows the first through it);
// - line: per column of pixels, from the lowest to the highest point the whole line would cover
//   there, the way from the column before included, so that it has no gaps.
// The series given stays on the chart's axes without values: it keeps the legend entry, and the
// chart component maps rows and values onto the plot for it. Laid out again whenever the plot
// area changes size.
class DensePlot final : public QGraphicsObject {
    Q_OBJECT
public:
    // More rows than this are drawn here.
    static constexpr int kDenseFrom = 400;

    // An item of `chart`, hidden until it has rows to draw.
    explicit DensePlot(QChart* chart);

    // Draws one column of `rows` per bar set of `series`, in the set's colour.
    void showBars(QBarSeries* series, ChartRows rows);
    // Draws the one column of `rows` with the pen of `series`.
    void showLine(QLineSeries* series, ChartRows rows);
    // Draws nothing; call before the chart's series go.
    void clear();

    // The columns of pixels drawn, per bar set or for the line, in the chart's coordinates.
    QList<QList<QRectF>> columns() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    struct Shape {
        QList<QRectF> pixels;
        QColor colour;
    };
    enum class Kind { None, Bars, Line };

    void show(Kind kind, QAbstractSeries* series, ChartRows rows);
    void relayout();
    void layOutBars();
    void layOutLine();
    void setShapes(QList<Shape> shapes);

    QChart* m_chart;
    Kind m_kind = Kind::None;
    QPointer<QAbstractSeries> m_series;
    ChartRows m_rows;
    QRectF m_plot;
    QRectF m_bounds;
    QList<Shape> m_shapes;
};
