#pragma once

#include "table/ChannelRow.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// What the channel history answers with: plain values, so that the window, the command line
// and the export read the same answers and none of them sees the database.
namespace veltro::history {

// One recorded run of one satellite: a scan in the window, one satellite of a change check,
// or a base taken in as the history's start.
struct RunCounts
{
    QDateTime at;          // when the chart was read (local time as the user saw it)
    int allChannels = 0;   // every channel row the chart page had
    int inLanguages = 0;   // of those, the channels the run kept: in the languages it was run with
    int freeToAir = 0;     // of the kept ones, those free to air
    QStringList languages; // the language choice the run was made with
};

enum class EventKind { Appeared, Gone, Moved };

// A change between two runs that follow each other.
struct HistoryEvent
{
    QDateTime at; // the run that saw it first
    EventKind kind = EventKind::Appeared;
    ChannelRow row;          // the channel as last seen (gone) or as first seen (appeared, moved)
    QString fromTransponder; // a moved channel's transponder before the move; empty otherwise
};

// A satellite that has history, for the list of them.
struct SatelliteSpan
{
    int position = -1; // the chart site's number of the orbital position
    QString satelliteName;
    QDateTime firstRun;
    QDateTime lastRun;
    int runs = 0;
};

} // namespace veltro::history

// A year of a satellite's events is tens of thousands: the list grows by moving their bytes,
// which strings, dates and arrays of flags allow.
Q_DECLARE_TYPEINFO(veltro::history::HistoryEvent, Q_RELOCATABLE_TYPE);
