#pragma once

#include "main/charts/ChartRows.h"
#include "main/charts/PlotHover.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>

class QGraphicsRectItem;
class QWidget;

QT_BEGIN_NAMESPACE
class QAbstractSeries;
class QBarSeries;
class QCategoryAxis;
class QChart;
class QLineSeries;
class QPieSeries;
QT_END_NAMESPACE

// Keeps a chart readable whatever the number of rows, without changing what it draws:
// - the category axis under bars and lines labels every n-th row, n being the smallest step at
//   which no two labels overlap at the current plot width;
// - value marks stand over (under, for negative amounts) the bars and points, but only where a
//   mark does not overlap the one before it and stays inside the plot;
// - hovering anywhere over the plot of bars or a line shows the label and amounts of the row
//   under the mouse (PlotHover), whether its bars are wide or a pixel thin; hovering a pie slice
//   shows its row's label and amount.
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

    // Annotates `chart` (not owned); tooltips show over `view`.
    ChartAnnotations(QChart* chart, QWidget* view);
    ~ChartAnnotations() override;

    // Takes over the rows of a chart just built. Bars: one bar set per column of `rows`, in
    // order; line: the one column; pie: one slice per row. `axis` is the x axis spanning -0.5 to
    // rowCount - 0.5 that the series is attached to. Bars `tooClose` to tell apart get no marks.
    void attachBars(QBarSeries* series, QCategoryAxis* axis, ChartRows rows, bool tooClose);
    void attachLine(QLineSeries* series, QCategoryAxis* axis, ChartRows rows);
    void attachPie(QPieSeries* series, ChartRows rows);
    // Forgets the rows and removes the marks; call before the chart's series go.
    void clear();

    const ChartRows& rows() const { return m_rows; }
    // Every n-th row carries an axis label; 0 without an axis.
    int labelStep() const { return m_labelStep; }
    const QList<Mark>& marks() const { return m_marks; }
    const PlotHover& hover() const { return *m_hover; }

    static QFont markFont();

private:
    enum class Shape { None, Bars, Line, Pie };

    void attach(Shape shape, QAbstractSeries* series, QCategoryAxis* axis, ChartRows rows, bool marked);
    void relayout();
    void updateAxisLabels();
    void placeMarks();
    void removeMarks();
    double columnOffset(int column) const;
    void showTip(bool shown, int column, int row);

    QChart* m_chart;
    QPointer<QWidget> m_view;
    Shape m_shape = Shape::None;
    QAbstractSeries* m_series = nullptr;
    QCategoryAxis* m_axis = nullptr;
    ChartRows m_rows;
    bool m_marked = false;
    int m_labelStep = 0;
    QList<Mark> m_marks;
    QList<QGraphicsRectItem*> m_markItems;
    // The chart's child: it goes with the chart, possibly before this object.
    QPointer<PlotHover> m_hover;
    bool m_inLayout = false;
};
