#include "main/charts/PieLabels.h"

#include "main/app/uBase.h"
#include "platform/core/MoneyText.h"

#include <QChart>
#include <QFontMetricsF>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QRectF>
#include <QtMath>
#include <algorithm>
#include <numeric>

namespace PieLabels {
namespace {

// Twelve colours far enough apart that neighbouring slices never look alike.
const QColor kSliceColours[] = {
    QColor(230, 85, 70),  QColor(66, 133, 214),  QColor(250, 188, 45),  QColor(76, 175, 80),
    QColor(156, 96, 205), QColor(38, 182, 200),  QColor(240, 128, 180), QColor(140, 110, 80),
    QColor(255, 140, 40), QColor(120, 144, 156), QColor(175, 205, 60),  QColor(90, 90, 200),
};

// Labels are chosen once, for a pie of this radius in pixels (a small window's): on a larger pie
// the labels stand further apart, never closer.
constexpr double kRadius = 110;
constexpr double kArm = 0.15; // the chart component's arm, as a share of the radius
constexpr double kGap = 3;    // pixels kept between two labels

QString ShareText(double share) {
    return QString::number(share * 100, 'f', 1) + QLatin1Char('%');
}

// Where the chart component puts the label of a slice whose middle is `angle` degrees clockwise
// from twelve o'clock: at the end of its arm, to the right of it on the right half of the pie and
// to the left on the left half, its baseline on the arm.
QRectF LabelBox(double angle, const QString& text, const QFontMetricsF& metrics) {
    const double radians = qDegreesToRadians(angle);
    const double reach = kRadius * (1 + kArm);
    const QPointF end(std::sin(radians) * reach, -std::cos(radians) * reach);
    const double width = metrics.horizontalAdvance(text);
    const double left = angle < 180 ? end.x() : end.x() - width;
    return QRectF(left, end.y() - metrics.height(), width, metrics.height()).adjusted(-kGap, -kGap, kGap, kGap);
}

} // namespace

cw::Money Whole(const QList<Part>& parts) {
    cw::Money whole;
    for (const Part& part : parts)
        if (part.amount > cw::Money())
            whole += part.amount;
    return whole;
}

QString Text(const Part& part, cw::Money whole) {
    const QString amount = part.name + QStringLiteral("：") + cw::MoneyText(part.amount);
    if (part.amount <= cw::Money() || whole <= cw::Money())
        return amount;
    return amount + QStringLiteral("（%1）").arg(ShareText(part.amount.toDouble() / whole.toDouble()));
}

void Fill(QChart* chart, QPieSeries* series, const QList<Part>& parts) {
    const cw::Money whole = Whole(parts);
    const QFont font = TfmBase::ProgramFont(12);
    const QFontMetricsF metrics(font);
    // Where each slice stands: its middle, in degrees clockwise from twelve o'clock.
    QList<double> middles;
    double start = 0;
    for (const Part& part : parts) {
        const double sweep = part.amount > cw::Money() ? 360 * part.amount.toDouble() / whole.toDouble() : 0;
        middles.append(start + sweep / 2);
        start += sweep;
    }
    // The largest slices are labelled first; a smaller one whose label would touch a label
    // already placed goes to the legend.
    QList<int> bySize(parts.size());
    std::iota(bySize.begin(), bySize.end(), 0);
    std::stable_sort(bySize.begin(), bySize.end(),
                     [&](int a, int b) { return parts[a].amount > parts[b].amount; });
    QList<bool> labelled(parts.size(), false);
    QList<QRectF> placed;
    for (const int i : std::as_const(bySize)) {
        if (parts[i].amount <= cw::Money() || parts[i].amount.toDouble() < kLabelledFrom * whole.toDouble())
            continue;
        const QRectF box = LabelBox(middles[i], Text(parts[i], whole), metrics);
        if (std::any_of(placed.begin(), placed.end(), [&](const QRectF& p) { return p.intersects(box); }))
            continue;
        placed.append(box);
        labelled[i] = true;
    }
    for (qsizetype i = 0; i < parts.size(); ++i) {
        auto* slice = new QPieSlice(Text(parts[i], whole), std::max(0.0, parts[i].amount.toDouble()));
        const QColor colour = kSliceColours[i % std::size(kSliceColours)];
        slice->setColor(colour);
        slice->setBorderColor(Qt::white);
        slice->setLabelFont(font);
        slice->setLabelColor(QColor(40, 40, 40));
        slice->setLabelVisible(labelled[i]);
        series->append(slice);
    }
    const QList<QLegendMarker*> markers = chart->legend()->markers(series);
    bool listed = false;
    for (qsizetype i = 0; i < markers.size() && i < parts.size(); ++i) {
        markers[i]->setVisible(!labelled[i]);
        listed = listed || !labelled[i];
    }
    chart->legend()->setVisible(listed);
}

} // namespace PieLabels
