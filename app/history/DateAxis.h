#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace veltro {

// The date axis of the history's plot: from `first` to `last`, with `ticks` ticks spread evenly
// over it (the first at its start, the last at its end), each labelled with its time in `format`.
struct DateAxis
{
    QDateTime first;
    QDateTime last;
    int ticks = 2;
    QString format;
    // The runs were less than a minute apart (a single run): widened to days either side, where a
    // line between them would not show; they are drawn as points.
    bool widened = false;
};

// The axis for runs from `first` to `last`. Runs less than a minute apart (a single run) get a
// day either side, so that their points stand clear of the frame. The labels are days, or months
// over half a year; no two ticks have the same label: there are fewer ticks than `most` when
// they would, and the time of day when even two would (runs of one day).
DateAxis dateAxis(const QDateTime& first, const QDateTime& last, int most);

// The labels under the axis's ticks, from the first to the last.
QStringList tickLabels(const DateAxis& axis);

} // namespace veltro
