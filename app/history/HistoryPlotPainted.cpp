#include "app/history/HistoryPlot.h"

#include "app/window/Theme.h"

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
constexpr qint64 LongSpanDays = 180;
constexpr int Margin = 8;

// A step of 1, 2 or 5 times a power of ten that divides the range into about `ticks` parts.
double niceStep(double range, int ticks)
{
    const double rough = range / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough)
            return factor * power;
    }
    return 10.0 * power;
}

} // namespace

struct HistoryPlot::Parts
{
    std::array<QList<QPointF>, 3> lines;
    double firstX = 0;
    double lastX = 1;
    double top = 10;
    bool longSpan = false;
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
    QDateTime first = counts.first().at;
    QDateTime last = counts.last().at;
    // A single run still gets a day either side, so that its point is not on the frame.
    if (first == last) {
        first = first.addDays(-1);
        last = last.addDays(1);
    }
    m_parts->firstX = double(first.toMSecsSinceEpoch());
    m_parts->lastX = double(last.toMSecsSinceEpoch());
    m_parts->longSpan = first.daysTo(last) > LongSpanDays;
    const double step = niceStep(std::max(1.0, highest * Headroom), ValueTicks);
    m_parts->top = std::ceil(std::max(1.0, highest * Headroom) / step) * step;
    update();
}

void HistoryPlot::clear()
{
    for (QList<QPointF>& line : m_parts->lines)
        line.clear();
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    m_parts->firstX = double(today.addDays(-30).toMSecsSinceEpoch());
    m_parts->lastX = double(today.toMSecsSinceEpoch());
    m_parts->longSpan = false;
    m_parts->top = 10;
    update();
}

QList<QPointF> HistoryPlot::points(Line line) const
{
    return m_parts->lines[std::size_t(line)];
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
        x += 20;
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(x, Margin + metrics.ascent(), lineName(line));
        x += metrics.horizontalAdvance(lineName(line)) + 16;
    }

    const QString widest = QString::number(qint64(m_parts->top));
    const QRectF area(Margin + metrics.horizontalAdvance(widest) + 6, Margin + lineHeight * 2,
                      width() - 2 * Margin - metrics.horizontalAdvance(widest) - 6 - metrics.horizontalAdvance(u"00.00.0000"_s) / 2,
                      height() - 2 * Margin - lineHeight * 3 - 4);
    if (area.width() < 10 || area.height() < 10)
        return;
    const double spanX = std::max(1.0, m_parts->lastX - m_parts->firstX);
    auto place = [&](const QPointF& point) {
        return QPointF(area.left() + (point.x() - m_parts->firstX) / spanX * area.width(),
                       area.bottom() - point.y() / m_parts->top * area.height());
    };

    // The grid and its labels.
    const QColor grid = palette().color(QPalette::Mid);
    const double step = niceStep(m_parts->top, ValueTicks);
    for (double value = 0; value <= m_parts->top + step / 2; value += step) {
        const double y = area.bottom() - value / m_parts->top * area.height();
        painter.setPen(QPen(grid, 0, value == 0 ? Qt::SolidLine : Qt::DotLine));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(palette().color(QPalette::Text));
        const QString label = QString::number(qint64(value));
        painter.drawText(QPointF(area.left() - 4 - metrics.horizontalAdvance(label), y + metrics.ascent() / 2.0), label);
    }
    const QString format = m_parts->longSpan ? u"MM.yyyy"_s : u"dd.MM.yyyy"_s;
    for (int tick = 0; tick < DateTicks; ++tick) {
        const double at = m_parts->firstX + spanX * tick / (DateTicks - 1);
        const double px = area.left() + area.width() * tick / (DateTicks - 1);
        painter.setPen(QPen(grid, 0, tick == 0 ? Qt::SolidLine : Qt::DotLine));
        painter.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
        painter.setPen(palette().color(QPalette::Text));
        const QString label = QDateTime::fromMSecsSinceEpoch(qint64(at)).toString(format);
        painter.drawText(QPointF(px - metrics.horizontalAdvance(label) / 2.0, area.bottom() + 4 + metrics.ascent()), label);
    }

    for (const Line line : Lines) {
        const QList<QPointF>& points = m_parts->lines[std::size_t(line)];
        QPolygonF polyline;
        polyline.reserve(points.size());
        for (const QPointF& point : points)
            polyline.append(place(point));
        painter.setPen(QPen(lineColour(line), 2.0));
        painter.drawPolyline(polyline);
    }
}

} // namespace veltro
