/*
 * Draws the plot with QPainter alone. setCounts and clear work out the points, the date axis with
 * its labels and the top of the count scale, store them in Parts and ask for a repaint. paintEvent
 * then only maps the stored values to the widget's current size, so a resize needs no new data.
 * The points stay in milliseconds and counts until they are painted.
 */
#include "app/history/HistoryPlot.h"

#include "app/history/DateAxis.h"
#include "app/kit/Theme.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>

namespace veltro {

using namespace Qt::StringLiterals;

namespace {

constexpr double Headroom = 1.08;
constexpr int ValueTicks = 5;
constexpr int DateTicks = 7;
constexpr int Margin = 8;
// A run's point where the lines have no other to join it to.
constexpr double PointRadius = 4.0;

// A step of 1, 2 or 5 times a power of ten that divides the range into about `ticks` parts.
double niceStep(double range, int ticks)
{
    // The range must be above zero for the logarithm. For 108 in 5 parts, rough is 21.6 and power
    // is 10; 10 and 20 fall short, so the step is 50.
    const double rough = range / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough)
            return factor * power;
    }
    // Reached when rough is over five times the power: 300 in 5 parts gives 60, and the step is
    // 100.
    return 10.0 * power;
}

} // namespace

struct HistoryPlot::Parts
{
    // Indexed by the value of Line, so the order of the enum and the order setCounts fills them in
    // must agree.
    std::array<QList<QPointF>, 3> lines;
    DateAxis dates;
    QStringList dateLabels;
    // The count at the upper edge of the plot. paintEvent divides by it, so it has to stay above
    // zero.
    double top = 10;

    void setDates(const DateAxis& axis)
    {
        dates = axis;
        // The labels are made together with the axis, so that the two cannot differ and painting
        // need not format dates.
        dateLabels = tickLabels(axis);
    }
};

HistoryPlot::HistoryPlot(QWidget* parent) : QWidget(parent), m_parts(std::make_unique<Parts>())
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setFont(theme::windowFont());
    clear();
}

HistoryPlot::~HistoryPlot() = default;

void HistoryPlot::setCounts(const QList<history::RunCounts>& counts)
{
    if (counts.isEmpty()) {
        clear();
        return;
    }
    for (QList<QPointF>& line : m_parts->lines) {
        line.clear();
        line.reserve(counts.size());
    }
    int highest = 0;
    for (const history::RunCounts& run : counts) {
        const auto x = double(run.at.toMSecsSinceEpoch());
        m_parts->lines[0].append(QPointF(x, run.allChannels));
        m_parts->lines[1].append(QPointF(x, run.inLanguages));
        m_parts->lines[2].append(QPointF(x, run.freeToAir));
        highest = std::max({highest, run.allChannels, run.inLanguages, run.freeToAir});
    }
    m_parts->setDates(dateAxis(counts.first().at, counts.last().at, DateTicks));
    const double step = niceStep(std::max(1.0, highest * Headroom), ValueTicks);
    // The top is rounded up to a whole number of steps, so that the highest grid line is the
    // frame's upper edge. A highest count of 100 gives 108, a step of 50 and a top of 150; all
    // zeros give a top of 1.
    m_parts->top = std::ceil(std::max(1.0, highest * Headroom) / step) * step;
    update();
}

void HistoryPlot::clear()
{
    for (QList<QPointF>& line : m_parts->lines)
        line.clear();
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    m_parts->setDates(dateAxis(today.addDays(-30), today, DateTicks));
    m_parts->top = 10;
    update();
}

QList<QPointF> HistoryPlot::points(Line line) const
{
    return m_parts->lines[std::size_t(line)];
}

QStringList HistoryPlot::dateLabels() const
{
    return m_parts->dateLabels;
}

void HistoryPlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    const int lineHeight = metrics.height();

    // The legend along the top.
    int x = Margin;
    for (const Line line : Lines) {
        painter.fillRect(QRect(x, Margin + lineHeight / 2 - 1, 16, 3), lineColour(line));
        // 16 pixels of line sample and a gap of 4 before the name.
        x += 20;
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(x, Margin + metrics.ascent(), lineName(line));
        x += metrics.horizontalAdvance(lineName(line)) + 16;
    }

    // The label of the top value sets the room kept on the left for the count labels.
    const QString widest = QString::number(qint64(m_parts->top));
    const QStringList& dateLabels = m_parts->dateLabels;
    // Above the area there is room for the legend, below it for one line of dates. On the right,
    // half of the last date label is kept free, because that label is centred on the right edge.
    const QRectF area(Margin + metrics.horizontalAdvance(widest) + 6, Margin + lineHeight * 2,
                      width() - 2 * Margin - metrics.horizontalAdvance(widest) - 6 -
                          metrics.horizontalAdvance(dateLabels.value(dateLabels.size() - 1)) / 2,
                      height() - 2 * Margin - lineHeight * 3 - 4);
    // In a very small widget only the legend is drawn.
    if (area.width() < 10 || area.height() < 10)
        return;
    const auto firstX = double(m_parts->dates.first.toMSecsSinceEpoch());
    // At least one millisecond, so that place never divides by zero.
    const double spanX = std::max(1.0, double(m_parts->dates.first.msecsTo(m_parts->dates.last)));
    auto place = [&](const QPointF& point) {
        // Widget coordinates grow downwards, so counts are taken off the bottom edge: 0 lies on it
        // and a count equal to top lies on the upper edge.
        return QPointF(area.left() + (point.x() - firstX) / spanX * area.width(),
                       area.bottom() - point.y() / m_parts->top * area.height());
    };

    // The grid and its labels.
    const QColor grid = palette().color(QPalette::Mid);
    const double step = niceStep(m_parts->top, ValueTicks);
    // Half a step beyond the top lets the last line through even when the added steps have
    // gathered a rounding error. A top of 150 gives lines at 0, 50, 100 and 150.
    for (double value = 0; value <= m_parts->top + step / 2; value += step) {
        const double y = area.bottom() - value / m_parts->top * area.height();
        painter.setPen(QPen(grid, 0, value == 0 ? Qt::SolidLine : Qt::DotLine));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(palette().color(QPalette::Text));
        const QString label = QString::number(qint64(value));
        painter.drawText(QPointF(area.left() - 4 - metrics.horizontalAdvance(label), y + metrics.ascent() / 2.0), label);
    }
    for (qsizetype tick = 0; tick < dateLabels.size(); ++tick) {
        // The ticks are spread evenly from edge to edge: seven labels stand a sixth of the width
        // apart. A single label would otherwise divide by zero.
        const double px = area.left() + area.width() * double(tick) / double(std::max<qsizetype>(1, dateLabels.size() - 1));
        painter.setPen(QPen(grid, 0, tick == 0 ? Qt::SolidLine : Qt::DotLine));
        painter.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
        painter.setPen(palette().color(QPalette::Text));
        const QString& label = dateLabels.at(tick);
        painter.drawText(QPointF(px - metrics.horizontalAdvance(label) / 2.0, area.bottom() + 4 + metrics.ascent()), label);
    }

    for (const Line line : Lines) {
        const QList<QPointF>& points = m_parts->lines[std::size_t(line)];
        QPolygonF polyline;
        polyline.reserve(points.size());
        for (const QPointF& point : points)
            polyline.append(place(point));
        painter.setPen(QPen(lineColour(line), 2.0));
        // A line needs two points some way apart; a first run is shown by its points.
        if (m_parts->dates.widened) {
            // The brush fills the points; a polyline is drawn with the pen alone.
            painter.setBrush(lineColour(line));
            for (const QPointF& point : polyline)
                painter.drawEllipse(point, PointRadius, PointRadius);
        } else {
            painter.drawPolyline(polyline);
        }
    }
}

} // namespace veltro
