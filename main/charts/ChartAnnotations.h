#pragma once

#include "main/charts/ChartRows.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>

class PixelColumnsItem;
class QGraphicsRectItem;
class QWidget;

QT_BEGIN_NAMESPACE
class QAbstractSeries;
class QBarSeries;
class QCategoryAxis;
class QColor;
class QChart;
class QLineSeries;
class QPieSeries;
QT_END_NAMESPACE

// Keeps a chart readable whatever the number of rows, without changing what it draws:
// - the category axis under bars and lines labels every n-th row, n being the smallest step at
//   which no two labels overlap at the current plot width;
// - value marks stand over (under, for negative amounts) the bars and points, but only where a
//   mark does not overlap the one before it and stays inside the plot;
// - hovering a bar, a point of the line or a pie slice shows its row's label and exact amount;
// - bars and lines too many to draw one by one (more than kDenseFrom dates) are drawn here, one
//   column of pixels at a time: each bar as high as the highest bar that falls into it, the line
//   from the lowest to the highest point in the column (and the way from the column before), as
//   the whole line would cover it; the series keeps every value but is parked outside the plot,
//   and hovering shows the row under the mouse.
// All is laid out again whenever the plot area changes size.
class ChartAnnotations final : public QObject {
    Q_OBJECT
public:
    // A value mark as placed: the row and column it belongs to, its text and its box in the
    // chart's coordinates.
    struct Mark {
        int column;
        int row;
        QString text;
        QRectF box;
    };

    static constexpr int kDenseFrom = 400;

    // Annotates `chart` (not owned); tooltips show over `view`.
    ChartAnnotations(QChart* chart, QWidget* view);
    ~ChartAnnotations() override;

    // Takes over the rows of a chart just built. Bars: one bar set per column of `rows`, in
    // order; line: the one column; pie: one slice per row. `axis` is the x axis spanning -0.5 to
    // rowCount - 0.5 that the series is attached to, unless `dense`, when the series is parked
    // and drawn here.
    void attachBars(QBarSeries* series, QCategoryAxis* axis, ChartRows rows, bool dense);
    void attachLine(QLineSeries* series, QCategoryAxis* axis, ChartRows rows, bool dense);
    void attachPie(QPieSeries* series, ChartRows rows);
    // Forgets the rows and removes the marks; call before the chart's series go.
    void clear();

    const ChartRows& rows() const { return m_rows; }
    // Every n-th row carries an axis label; 0 without an axis.
    int labelStep() const { return m_labelStep; }
    const QList<Mark>& marks() const { return m_marks; }
    // The columns of pixels drawn here, per bar set or for the line, in the chart's coordinates;
    // empty unless the chart is dense.
    QList<QList<QRectF>> denseColumns() const;
    // What hovering shows for a row of a column: the row's label, then the column's title (when
    // it has one) and the exact amount.
    QString hoverText(int column, int row) const;

    static QFont markFont();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Shape { None, Bars, Line, Pie };

    void attach(Shape shape, QAbstractSeries* series, QCategoryAxis* axis, ChartRows rows, bool dense);
    void relayout();
    void updateAxisLabels();
    void placeMarks();
    void removeMarks();
    void drawDenseBars();
    void drawDenseLine();
    void addPixelColumns(QList<QRectF> columns, const QColor& colour);
    QString rowText(int row) const;
    // Where a value stands on the plot, in the chart's coordinates.
    double valueY(double value) const;
    double columnOffset(int column) const;
    void showTip(bool shown, int column, int row);

    QChart* m_chart;
    QPointer<QWidget> m_view;
    Shape m_shape = Shape::None;
    QAbstractSeries* m_series = nullptr;
    QCategoryAxis* m_axis = nullptr;
    ChartRows m_rows;
    int m_labelStep = 0;
    QList<Mark> m_marks;
    QList<QGraphicsRectItem*> m_markItems;
    bool m_dense = false;
    QList<PixelColumnsItem*> m_denseItems;
    QList<QMetaObject::Connection> m_seriesConnections;
    bool m_inLayout = false;
};
