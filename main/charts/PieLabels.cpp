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

constexpr double kArm = 0.15; // the chart component's arm, as a share of the radius
constexpr double kGap = 3;    // pixels kept between two labels
// The radius assumed before the chart is first laid out.
constexpr double kFirstRadius = 110;

QString ShareText(double share) {
    // A slice too thin for a tenth of a percent is not nothing.
    if (share > 0 && share < 0.0005)
        return QStringLiteral("<0.1%");
    return QString::number(share * 100, 'f', 1) + QLatin1Char('%');
}

// Where the chart component puts the label of a slice whose middle is `angle` degrees clockwise
// from twelve o'clock on a pie of `radius` around `centre`: at the end of its arm, to the right of
// it on the right half of the pie and to the left on the left half, its baseline on the arm.
QRectF LabelBox(QPointF centre, double radius, double angle, const QString& text, const QFontMetricsF& metrics) {
    const double radians = qDegreesToRadians(angle);
    const double reach = radius * (1 + kArm);
    const QPointF end = centre + QPointF(std::sin(radians) * reach, -std::cos(radians) * reach);
    const double width = metrics.horizontalAdvance(text);
    const double left = angle < 180 ? end.x() : end.x() - width;
    return QRectF(left, end.y() - metrics.height(), width, metrics.height()).adjusted(-kGap, -kGap, kGap, kGap);
}

// Decides again which slices carry their label whenever the pie changes size: on a small pie
// fewer labels fit than on a large one.
class Labeller final : public QObject {
public:
    Labeller(QChart* chart, QPieSeries* series, QList<Part> parts)
        : QObject(series), m_chart(chart), m_series(series), m_parts(std::move(parts)) {
        connect(chart, &QChart::plotAreaChanged, this, &Labeller::decide);
        decide();
    }

private:
    void decide() {
        if (m_deciding)
            return;
        m_deciding = true;
        const QList<bool> labelled = choose();
        if (labelled != m_labelled) {
            m_labelled = labelled;
            apply();
        }
        m_deciding = false;
    }

    QList<bool> choose() const {
        const cw::Money whole = Whole(m_parts);
        const QFontMetricsF metrics(m_series->slices().isEmpty() ? TfmBase::ProgramFont(12)
                                                                  : m_series->slices().first()->labelFont());
        const QRectF plot = m_chart->plotArea();
        const bool laidOut = plot.width() >= 1 && plot.height() >= 1;
        const double radius =
            laidOut ? std::min(plot.width(), plot.height()) * m_series->pieSize() / 2 : kFirstRadius;
        const QPointF centre = laidOut ? plot.center() : QPointF();
        // The chart draws its series clipped to the plot area: a label reaching past it loses its
        // text and keeps only its arm. Before the first layout nothing fits.
        const QRectF room = laidOut ? plot : QRectF();
        QList<double> middles;
        double start = 0;
        for (const Part& part : m_parts) {
            const double sweep = part.amount > cw::Money() ? 360 * part.amount.toDouble() / whole.toDouble() : 0;
            middles.append(start + sweep / 2);
            start += sweep;
        }
        // The largest slices are labelled first; a smaller one whose label would touch a label
        // already placed, or leave the chart, goes to the legend.
        QList<int> bySize(m_parts.size());
        std::iota(bySize.begin(), bySize.end(), 0);
        std::stable_sort(bySize.begin(), bySize.end(),
                         [&](int a, int b) { return m_parts[a].amount > m_parts[b].amount; });
        QList<bool> labelled(m_parts.size(), false);
        QList<QRectF> placed;
        for (const int i : std::as_const(bySize)) {
            const Part& part = m_parts[i];
            if (part.amount <= cw::Money() || part.amount.toDouble() < kLabelledFrom * whole.toDouble())
                continue;
            const QRectF box = LabelBox(centre, radius, middles[i], Text(part, whole), metrics);
            if (laidOut && !room.contains(box))
                continue;
            if (std::any_of(placed.begin(), placed.end(), [&](const QRectF& p) { return p.intersects(box); }))
                continue;
            placed.append(box);
            labelled[i] = true;
        }
        return labelled;
    }

    void apply() {
        const QList<QPieSlice*> slices = m_series->slices();
        const QList<QLegendMarker*> markers = m_chart->legend()->markers(m_series);
        bool listed = false;
        for (qsizetype i = 0; i < slices.size() && i < m_labelled.size(); ++i) {
            slices[i]->setLabelVisible(m_labelled[i]);
            if (i < markers.size())
                markers[i]->setVisible(!m_labelled[i]);
            listed = listed || !m_labelled[i];
        }
        m_chart->legend()->setVisible(listed);
    }

    QChart* m_chart;
    QPieSeries* m_series;
    QList<Part> m_parts;
    QList<bool> m_labelled;
    bool m_deciding = false;
};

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
    for (qsizetype i = 0; i < parts.size(); ++i) {
        auto* slice = new QPieSlice(Text(parts[i], whole), std::max(0.0, parts[i].amount.toDouble()));
        const QColor colour = kSliceColours[i % std::size(kSliceColours)];
        slice->setColor(colour);
        slice->setBorderColor(Qt::white);
        slice->setLabelFont(font);
        slice->setLabelColor(QColor(40, 40, 40));
        slice->setLabelVisible(false);
        series->append(slice);
    }
    new Labeller(chart, series, parts);
}

} // namespace PieLabels
