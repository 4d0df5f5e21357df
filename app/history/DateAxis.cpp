#include "app/history/DateAxis.h"

#include <algorithm>

namespace veltro {

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 LongSpanDays = 180;
constexpr qint64 ShortestSpanMs = 60 * 1000;

} // namespace

QStringList tickLabels(const DateAxis& axis)
{
    // Where a chart's date axis puts its ticks: evenly, counted in milliseconds from its start.
    const auto start = double(axis.first.toMSecsSinceEpoch());
    const double step = axis.ticks > 1 ? double(axis.first.msecsTo(axis.last)) / (axis.ticks - 1) : 0.0;
    QStringList labels;
    labels.reserve(axis.ticks);
    for (int tick = 0; tick < axis.ticks; ++tick)
        labels.append(QDateTime::fromMSecsSinceEpoch(qint64(start + tick * step)).toString(axis.format));
    return labels;
}

DateAxis dateAxis(const QDateTime& first, const QDateTime& last, int most)
{
    // Runs come in the order they were recorded; a clock set back may have them out of time order.
    const auto [earliest, latest] = std::minmax(first, last);
    DateAxis axis{earliest, latest, std::max(2, most), QString(), earliest.msecsTo(latest) < ShortestSpanMs};
    if (axis.widened) {
        axis.first = earliest.addDays(-1);
        axis.last = latest.addDays(1);
    }
    QStringList formats{u"dd.MM.yyyy"_s, u"dd.MM HH:mm"_s};
    // Days are too close together on a plot of years: months then.
    if (axis.first.daysTo(axis.last) > LongSpanDays)
        formats.prepend(u"MM.yyyy"_s);
    // Two ticks a minute or more apart always differ in the last form.
    for (const QString& format : formats) {
        axis.format = format;
        for (axis.ticks = std::max(2, most); axis.ticks >= 2; --axis.ticks) {
            if (tickLabels(axis).removeDuplicates() == 0)
                return axis;
        }
    }
    axis.ticks = 2;
    return axis;
}

} // namespace veltro
