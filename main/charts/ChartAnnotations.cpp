#include "main/charts/ChartAnnotations.h"

#include "main/app/uBase.h"

#include <QBarSeries>
#include <QBarSet>
#include <QBrush>
#include <QCategoryAxis>
#include <QChart>
#include <QCursor>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QPieSeries>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr double kLabelGap = 14;    // pixels between two axis labels
constexpr double kMarkGap = 4;      // pixels between two value marks
constexpr double kMarkPadding = 3;  // pixels between a mark's text and its box
constexpr double kMarkDistance = 3; // pixels between a point and its mark
constexpr qreal kMarkZ = 1000;      // over every series

} // namespace

// Columns of pixels filled without smoothing: a thousand rectangles cost less to fill one by one
// than as one shape, and much less than stroking the thousands of segments of a long line.
class PixelColumnsItem final : public QGraphicsItem {
public:
    PixelColumnsItem(QList<QRectF> bars, const QColor& colour, QGraphicsItem* parent)
        : QGraphicsItem(parent), m_bars(std::move(bars)), m_colour(colour) {
        for (const QRectF& bar : std::as_const(m_bars))
            m_bounds |= bar;
    }
    const QList<QRectF>& bars() const { return m_bars; }
    QRectF boundingRect() const override { return m_bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->setRenderHint(QPainter::Antialiasing, false);
        for (const QRectF& bar : std::as_const(m_bars))
            painter->fillRect(bar, m_colour);
    }

private:
    QList<QRectF> m_bars;
    QColor m_colour;
    QRectF m_bounds;
};

namespace {

// The smallest step, from `from` on, at which labels of `labelWidth` every step-th row of
// `rowCount` keep apart on a plot `width` wide. The chart component also gives each label no
// more than an equal share of the axis (with padding on both sides) and cuts a longer one short.
int StepFor(int rowCount, double width, double labelWidth, int from) {
    constexpr double kAxisPadding = 2 * 5 + 4;
    const double slot = width / rowCount;
    int step = std::max(from, int(std::ceil((labelWidth + kLabelGap) / slot)));
    while (step < rowCount) {
        const int labels = (rowCount + step - 1) / step;
        if (width / (labels + 1) - kAxisPadding >= labelWidth)
            break;
        ++step;
    }
    return step;
}

} // namespace

ChartAnnotations::ChartAnnotations(QChart* chart, QWidget* view)
    : QObject(chart), m_chart(chart), m_view(view) {
    connect(m_chart, &QChart::plotAreaChanged, this, &ChartAnnotations::relayout);
}

ChartAnnotations::~ChartAnnotations() {
    clear();
}

QFont ChartAnnotations::markFont() {
    return TfmBase::ProgramFont(11);
}

void ChartAnnotations::attachBars(QBarSeries* series, QCategoryAxis* axis, ChartRows rows, bool dense) {
    attach(Shape::Bars, series, axis, std::move(rows), dense);
    connect(series, &QBarSeries::hovered, this, [this, series](bool status, int index, QBarSet* set) {
        showTip(status, int(series->barSets().indexOf(set)), index);
    });
}

void ChartAnnotations::attachLine(QLineSeries* series, QCategoryAxis* axis, ChartRows rows, bool dense) {
    attach(Shape::Line, series, axis, std::move(rows), dense);
    // The line reports the point of the curve under the mouse; its row is the nearest category.
    connect(series, &QLineSeries::hovered, this, [this](const QPointF& point, bool state) {
        showTip(state, 0, std::clamp(int(std::lround(point.x())), 0, m_rows.rowCount() - 1));
    });
}

void ChartAnnotations::attachPie(QPieSeries* series, ChartRows rows) {
    attach(Shape::Pie, series, nullptr, std::move(rows), false);
    connect(series, &QPieSeries::hovered, this, [this, series](QPieSlice* slice, bool state) {
        showTip(state, 0, int(series->slices().indexOf(slice)));
    });
}

void ChartAnnotations::attach(Shape shape, QAbstractSeries* series, QCategoryAxis* axis, ChartRows rows,
                              bool dense) {
    clear();
    m_shape = shape;
    m_dense = dense;
    m_series = series;
    m_axis = axis;
    m_rows = std::move(rows);
    // What is drawn here has no items of its own to hover: the row under the mouse is found here.
    if (auto* view = qobject_cast<QGraphicsView*>(m_view.data()); dense && view)
        view->viewport()->installEventFilter(this);
    relayout();
}

void ChartAnnotations::clear() {
    if (m_series)
        disconnect(m_series, nullptr, this, nullptr);
    if (auto* view = qobject_cast<QGraphicsView*>(m_view.data()))
        view->viewport()->removeEventFilter(this);
    removeMarks();
    qDeleteAll(m_denseItems);
    m_denseItems.clear();
    m_dense = false;
    m_shape = Shape::None;
    m_series = nullptr;
    m_axis = nullptr;
    m_rows = ChartRows();
    m_labelStep = 0;
}

void ChartAnnotations::relayout() {
    // New axis labels may move the plot area, which lays out again; once is enough.
    if (m_inLayout || m_shape == Shape::None)
        return;
    m_inLayout = true;
    updateAxisLabels();
    qDeleteAll(m_denseItems);
    m_denseItems.clear();
    drawDenseBars();
    drawDenseLine();
    placeMarks();
    m_inLayout = false;
}

void ChartAnnotations::updateAxisLabels() {
    const int rowCount = m_rows.rowCount();
    if (!m_axis || rowCount == 0)
        return;
    // Before the first layout the plot area is empty; the chart's width is a fair guess then.
    double width = m_chart->plotArea().width();
    if (width < 1)
        width = m_chart->size().width() * 0.8;
    if (width < 1)
        width = 600;
    const QFontMetricsF metrics(m_axis->labelsFont());
    // Measuring ten thousand labels costs more than the rest of the chart: the step is first
    // found from a sample, then widened until the labels it picks fit.
    double labelWidth = 0;
    const int sampleStep = std::max(1, rowCount / 64);
    for (int row = 0; row < rowCount; row += sampleStep)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(m_rows.labels.at(row)));
    int step = 1;
    for (;;) {
        step = StepFor(rowCount, width, labelWidth, step);
        double widest = 0;
        for (int row = 0; row < rowCount; row += step)
            widest = std::max(widest, metrics.horizontalAdvance(m_rows.labels.at(row)));
        if (widest <= labelWidth)
            break;
        labelWidth = widest;
    }
    if (step == m_labelStep)
        return;
    m_labelStep = step;
    for (const QString& label : m_axis->categoriesLabels())
        m_axis->remove(label);
    m_axis->setStartValue(-0.5);
    for (int row = 0; row < rowCount; row += step)
        m_axis->append(m_rows.labels.at(row), row);
    m_axis->setRange(-0.5, rowCount - 0.5);
}

double ChartAnnotations::columnOffset(int column) const {
    if (m_shape != Shape::Bars)
        return 0;
    // A group of bars is centred on its category; each set takes an equal share of its width.
    const double groupWidth = static_cast<QBarSeries*>(m_series)->barWidth();
    const int sets = int(m_rows.columns.size());
    return -groupWidth / 2 + (column + 0.5) * groupWidth / sets;
}

void ChartAnnotations::placeMarks() {
    removeMarks();
    const int rowCount = m_rows.rowCount();
    const QRectF plot = m_chart->plotArea();
    // Dense bars stand a fraction of a pixel apart: a mark could not say which one it belongs to.
    // A point of a line, dense or not, is where its mark points.
    const bool marked = m_shape == Shape::Line || (m_shape == Shape::Bars && !m_dense);
    if (!marked || rowCount == 0 || plot.width() < 1)
        return;
    const QFont font = markFont();
    const QFontMetricsF metrics(font);
    const double height = metrics.height() + kMarkPadding;
    const double narrowest = metrics.horizontalAdvance(QStringLiteral("0")) + 2 * kMarkPadding;
    // A long book tries thousands of candidate marks; shaping each text costs more than the rest
    // of the chart. Marks are digits, separators and a sign, which fonts set without kerning: the
    // advances of their characters add up to the text's width.
    std::array<double, 128> asciiAdvance;
    asciiAdvance.fill(-1);
    const auto advance = [&](const QString& text) {
        double width = 0;
        for (const QChar c : text) {
            if (c.unicode() >= asciiAdvance.size())
                return metrics.horizontalAdvance(text);
            double& known = asciiAdvance[c.unicode()];
            if (known < 0)
                known = metrics.horizontalAdvance(c);
            width += known;
        }
        return width;
    };
    double lastRight = -std::numeric_limits<double>::infinity();
    // Left to right, a mark is placed when it clears the last one placed; most rows of a long
    // book fail the cheap test on their position before any text is made.
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < m_rows.columns.size(); ++column) {
            const double x = row + columnOffset(column);
            const double px = plot.left() + (x + 0.5) / rowCount * plot.width();
            if (px - narrowest / 2 < lastRight + kMarkGap)
                continue;
            const cw::Money amount = m_rows.columns[column][row];
            if (m_shape == Shape::Bars && amount.isZero())
                continue; // no bar, nothing to mark
            const QString text = ChartRows::markText(amount);
            const double width = advance(text) + 2 * kMarkPadding;
            if (px - width / 2 < lastRight + kMarkGap)
                continue;
            const double y = valueY(amount.toDouble());
            const double top = amount.units() < 0 ? y + kMarkDistance : y - kMarkDistance - height;
            // A mark at either end of the plot moves inward rather than stick out.
            const double left = std::clamp(px - width / 2, plot.left(), plot.right() - width);
            const QRectF box(left, top, width, height);
            if (left < lastRight + kMarkGap || !plot.contains(box))
                continue;
            lastRight = box.right();
            m_marks.append(Mark{column, row, text, box});
            auto* item = new QGraphicsRectItem(box, m_chart);
            item->setZValue(kMarkZ);
            item->setPen(QPen(QColor(160, 160, 160), 1));
            item->setBrush(QColor(255, 255, 225));
            auto* label = new QGraphicsSimpleTextItem(text, item);
            label->setFont(font);
            label->setPos(box.left() + kMarkPadding, box.top() + kMarkPadding / 2);
            m_markItems.append(item);
        }
    }
}

void ChartAnnotations::addPixelColumns(QList<QRectF> columns, const QColor& colour) {
    auto* item = new PixelColumnsItem(std::move(columns), colour, m_chart);
    item->setZValue(kMarkZ - 1); // under the marks, over every series
    m_denseItems.append(item);
}

void ChartAnnotations::drawDenseBars() {
    const QRectF plot = m_chart->plotArea();
    const int rowCount = m_rows.rowCount();
    if (!m_dense || m_shape != Shape::Bars || rowCount == 0 || plot.width() < 1)
        return;
    const int pixels = std::max(1, int(plot.width()));
    const double zeroY = valueY(0);
    const QList<QBarSet*> sets = static_cast<QBarSeries*>(m_series)->barSets();
    for (int column = 0; column < m_rows.columns.size() && column < sets.size(); ++column) {
        // Per column of pixels, the highest and the lowest bar that falls into it.
        std::vector<double> high(std::size_t(pixels), 0.0);
        std::vector<double> low(std::size_t(pixels), 0.0);
        const QList<cw::Money>& amounts = m_rows.columns[column];
        for (int row = 0; row < rowCount; ++row) {
            const auto pixel = std::size_t(std::min(pixels - 1, int((row + 0.5) / rowCount * pixels)));
            const double value = amounts[row].toDouble();
            high[pixel] = std::max(high[pixel], value);
            low[pixel] = std::min(low[pixel], value);
        }
        QList<QRectF> bars;
        for (int pixel = 0; pixel < pixels; ++pixel) {
            for (const double value : {high[std::size_t(pixel)], low[std::size_t(pixel)]}) {
                if (value == 0)
                    continue;
                const double y = valueY(value);
                bars.append(QRectF(plot.left() + pixel, std::min(y, zeroY), 1, std::abs(y - zeroY)));
            }
        }
        QColor colour = sets[column]->color();
        colour.setAlpha(column == 0 ? 255 : 200); // the second side shows through where both stand
        addPixelColumns(std::move(bars), colour);
    }
}

void ChartAnnotations::drawDenseLine() {
    const QRectF plot = m_chart->plotArea();
    const int rowCount = m_rows.rowCount();
    if (!m_dense || m_shape != Shape::Line || rowCount == 0 || plot.width() < 1)
        return;
    // The last column may be a part of a pixel wide: it still holds the last point.
    const int pixels = std::max(1, int(std::ceil(plot.width())));
    const QList<cw::Money>& amounts = m_rows.columns.first();
    const auto xOf = [&](int row) { return (row + 0.5) / rowCount * plot.width(); }; // from the plot's left
    const auto yOf = [&](int row) { return valueY(amounts[row].toDouble()); };
    // Per column of pixels, how far up and down the line goes inside it: every segment adds the
    // heights it has where it enters and leaves the column.
    std::vector<double> top(std::size_t(pixels), std::numeric_limits<double>::infinity());
    std::vector<double> bottom(std::size_t(pixels), -std::numeric_limits<double>::infinity());
    const auto cover = [&](double xa, double ya, double xb, double yb) {
        const int first = std::clamp(int(xa), 0, pixels - 1);
        const int last = std::clamp(int(xb), 0, pixels - 1);
        for (int column = first; column <= last; ++column) {
            const auto at = [&](double x) { return xb > xa ? ya + (yb - ya) * (x - xa) / (xb - xa) : ya; };
            const double enter = at(std::max(xa, double(column)));
            const double leave = at(std::min(xb, double(column + 1)));
            auto& high = top[std::size_t(column)];
            auto& low = bottom[std::size_t(column)];
            high = std::min({high, enter, leave});
            low = std::max({low, enter, leave});
        }
    };
    cover(xOf(0), yOf(0), xOf(0), yOf(0));
    for (int row = 1; row < rowCount; ++row)
        cover(xOf(row - 1), yOf(row - 1), xOf(row), yOf(row));
    const auto* series = static_cast<QLineSeries*>(m_series);
    const double halfPen = series->pen().widthF() / 2;
    QList<QRectF> columns;
    for (int column = 0; column < pixels; ++column) {
        const double high = top[std::size_t(column)];
        const double low = bottom[std::size_t(column)];
        if (high <= low)
            columns.append(QRectF(plot.left() + column, high - halfPen, std::min(1.0, plot.width() - column),
                                  low - high + 2 * halfPen));
    }
    addPixelColumns(std::move(columns), series->pen().color());
}

double ChartAnnotations::valueY(double value) const {
    // The visible value axis, not the series: a dense series is parked on hidden axes.
    const QRectF plot = m_chart->plotArea();
    for (QAbstractAxis* axis : m_chart->axes(Qt::Vertical)) {
        const auto* values = qobject_cast<QValueAxis*>(axis);
        if (values && values->isVisible() && values->max() > values->min())
            return plot.bottom() - (value - values->min()) / (values->max() - values->min()) * plot.height();
    }
    return plot.bottom();
}

QList<QList<QRectF>> ChartAnnotations::denseColumns() const {
    QList<QList<QRectF>> bars;
    for (const PixelColumnsItem* item : m_denseItems)
        bars.append(item->bars());
    return bars;
}

bool ChartAnnotations::eventFilter(QObject* watched, QEvent* event) {
    // Dense bars have no items of their own to hover: the row under the mouse is found here.
    if (event->type() == QEvent::HoverMove || event->type() == QEvent::MouseMove) {
        auto* view = qobject_cast<QGraphicsView*>(m_view.data());
        const QPoint at = static_cast<QSinglePointEvent*>(event)->position().toPoint();
        const QPointF point = view ? m_chart->mapFromScene(view->mapToScene(at)) : QPointF();
        const QRectF plot = m_chart->plotArea();
        if (view && plot.contains(point) && m_rows.rowCount() > 0) {
            const int row = std::min(m_rows.rowCount() - 1,
                                     int((point.x() - plot.left()) / plot.width() * m_rows.rowCount()));
            QToolTip::showText(view->mapToGlobal(at), rowText(row), view);
        } else {
            QToolTip::hideText();
        }
    }
    return QObject::eventFilter(watched, event);
}

QString ChartAnnotations::rowText(int row) const {
    QStringList lines{m_rows.labels.value(row)};
    for (int column = 0; column < m_rows.columns.size(); ++column) {
        const QString title = m_rows.titles.value(column);
        const QString amount = ChartRows::exactAmount(m_rows.columns[column].value(row));
        lines.append(title.isEmpty() ? amount : title + QStringLiteral("：") + amount);
    }
    return lines.join(QLatin1Char('\n'));
}

void ChartAnnotations::removeMarks() {
    qDeleteAll(m_markItems);
    m_markItems.clear();
    m_marks.clear();
}

QString ChartAnnotations::hoverText(int column, int row) const {
    if (column < 0 || column >= m_rows.columns.size() || row < 0 || row >= m_rows.rowCount())
        return QString();
    const QString title = m_rows.titles.value(column);
    const QString amount = ChartRows::exactAmount(m_rows.columns[column][row]);
    return m_rows.labels[row] + QLatin1Char('\n') +
           (title.isEmpty() ? amount : title + QStringLiteral("：") + amount);
}

void ChartAnnotations::showTip(bool shown, int column, int row) {
    if (!shown) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(QCursor::pos(), hoverText(column, row), m_view);
}
