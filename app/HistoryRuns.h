#pragma once

#include "app/AppConfig.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"
#include "scan/ChartParser.h"
#include "scan/LanguageFilter.h"
#include "scan/SatelliteTable.h"
#include "watch/SatelliteCheck.h"

#include <QDateTime>

#include <memory>

namespace veltro {

class ChannelTableModel;

// The satellites of the list, as the history takes their bases in at its start.
QList<history::SeedBase> historySeeds();

// The recorder of the files folder's history, started on its thread.
std::unique_ptr<history::HistoryRecorder> startHistory(const AppConfig& config);

// The run of a scan that ended with its table: the satellite, the chart's counts, the kept rows.
history::RunRecord scanRun(const Satellite& satellite, const LanguageChoice& languages, const ChartCounts& counts,
                           const ChannelTableModel& table, const QDateTime& at);

// The run of a satellite a check read (a failed one has none: check before asking).
history::RunRecord checkRun(const SatelliteCheck& check, const QDateTime& at);

// Keeps a satellite a check read in the history: its run, or, when its chart had not changed, a
// run that repeats the last; nothing of a check that failed or whose page is not trusted.
void recordCheck(history::HistoryRecorder& history, const SatelliteCheck& check, const QDateTime& at);

// Keeps a satellite that "veltro --scan" read in the history as a scan, as the window's scan keeps
// its table; nothing of a satellite that failed.
void recordScan(history::HistoryRecorder& history, const SatelliteCheck& scan, const QDateTime& at);

// What the window and the command line say when the history cannot be written: the problem, and
// that the rest of the program goes on.
QString historyProblem(const QString& error);

} // namespace veltro
