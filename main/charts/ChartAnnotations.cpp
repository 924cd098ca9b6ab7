#include "main/charts/ChartAnnotations.h"

#include "main/app/uBase.h"
#include "main/charts/PlotScale.h"
#include "platform/core/MoneyText.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QPen>
#include <QPieSeries>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr double kLabelGap = 14;    // pixels between two axis labels
constexpr double kMarkGap = 4;      // pixels between two value marks
constexpr double kMarkPadding = 3;  // pixels between a mark's text and its box
constexpr double kMarkDistance = 3; // pixels between a point and its mark
constexpr qreal kMarkZ = 1000;      // over every series and the dense plot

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
    : QObject(chart), m_chart(chart), m_view(view), m_hover(new PlotHover(chart)) {
    connect(m_chart, &QChart::plotAreaChanged, this, &ChartAnnotations::relayout);
}

ChartAnnotations::~ChartAnnotations() {
    clear();
}

QFont ChartAnnotations::markFont() {
    return TfmBase::ProgramFont(11);
}

void ChartAnnotations::attachBars(QBarSeries* series, QCategoryAxis* axis, ChartRows rows, bool tooClose) {
    attach(Shape::Bars, series, axis, std::move(rows), !tooClose);
    m_hover->show(series, m_rows);
}

void ChartAnnotations::attachLine(QLineSeries* series, QCategoryAxis* axis, ChartRows rows) {
    // A point of a line, however dense, is where its mark points.
    attach(Shape::Line, series, axis, std::move(rows), true);
    m_hover->show(series, m_rows);
}

void ChartAnnotations::attachPie(QPieSeries* series, ChartRows rows) {
    attach(Shape::Pie, series, nullptr, std::move(rows), false);
    connect(series, &QPieSeries::hovered, this, [this, series](QPieSlice* slice, bool state) {
        showTip(state, 0, int(series->slices().indexOf(slice)));
    });
}

void ChartAnnotations::attach(Shape shape, QAbstractSeries* series, QCategoryAxis* axis, ChartRows rows,
                              bool marked) {
    clear();
    m_shape = shape;
    m_marked = marked;
    m_series = series;
    m_axis = axis;
    m_rows = std::move(rows);
    relayout();
}

void ChartAnnotations::clear() {
    if (m_series)
        disconnect(m_series, nullptr, this, nullptr);
    removeMarks();
    if (m_hover)
        m_hover->clear();
    m_marked = false;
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
    if (!m_marked || rowCount == 0 || plot.width() < 1)
        return;
    const PlotScale scale(m_chart, m_series);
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
            const double px = scale.x(row + columnOffset(column));
            if (px - narrowest / 2 < lastRight + kMarkGap)
                continue;
            const cw::Money amount = m_rows.columns[column][row];
            if (m_shape == Shape::Bars && amount.isZero())
                continue; // no bar, nothing to mark
            const QString text = cw::MoneyText(amount);
            const double width = advance(text) + 2 * kMarkPadding;
            if (px - width / 2 < lastRight + kMarkGap)
                continue;
            const double y = scale.y(amount.toDouble());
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

void ChartAnnotations::removeMarks() {
    qDeleteAll(m_markItems);
    m_markItems.clear();
    m_marks.clear();
}

void ChartAnnotations::showTip(bool shown, int column, int row) {
    if (!shown) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(QCursor::pos(), m_rows.hoverText(row, column), m_view);
}
