#pragma once

#include "history/HistoryTypes.h"
#include "table/ChannelRow.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>
#include <memory>

namespace veltro::history {

// What a step of the history came to: nothing (done), or why not, in words the user can read.
struct Outcome
{
    QString error;

    bool ok() const { return error.isEmpty(); }
    explicit operator bool() const { return ok(); }
};

// Where a run came from; kept with it, so that a base taken in is told from a chart read.
enum class RunSource { Scan = 0, Check = 1, Base = 2 };

// One satellite's chart as a run read it: what the history records.
struct RunRecord
{
    int position = -1;
    QString satelliteName;
    RunSource source = RunSource::Scan;
    RunCounts counts;
    QList<ChannelRow> rows; // the kept channels, in the table's order (sorted by transponder)
};

// A base found in the files folder, as the history takes it in at its start.
struct SeedBase
{
    int position = -1;
    QString satelliteName;
};

// The channel history in "history.sqlite" of the files folder. It keeps the runs (time,
// satellite, language choice, counts) and, per channel, the intervals it was seen in; a channel
// is the change watch's: its transponder up to the fifth ":" and its name, rows of one key
// pairing off in order, a move being a new interval on another transponder with the same name,
// audio and video. One connection of its own: a store is used on the thread that opened it.
// The store opens the file and hands the work to its parts: the catalogue of texts and looks
// (HistoryCatalogue), the writer of runs (RunWriter) and the questions (HistoryQueries).
class HistoryStore
{
public:
    HistoryStore();
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    enum class Access { ReadWrite, ReadOnly };

    // How long a run waits for another Veltro writing the same file before it is said to be
    // locked. Runs are written on a thread of their own, so the wait holds nothing up; a check
    // of several satellites in another program may hold the file for seconds at a time.
    static constexpr std::chrono::milliseconds DefaultLockPatience{30000};
    // For the next open().
    void setLockPatience(std::chrono::milliseconds patience);

    // "history.sqlite" in the files folder (which ends in '/'), made when missing and brought
    // to the current version; an error names the file and what is wrong with it. Read-only, the
    // file must be there and of the current version, and nothing is written to it.
    Outcome open(const QString& filesFolder, Access access = Access::ReadWrite);
    // The database file itself, once opened or tried.
    QString path() const;
    bool isOpen() const;
    // True when open() made the file: the history has no run yet and may be seeded.
    bool isNew() const;

    // Records a run in one transaction: nothing of it is kept when it fails.
    Outcome record(const RunRecord& run);
    // Each base of the list that is in the files folder becomes a first run at its save date.
    Outcome seedFromBases(const QString& filesFolder, const QList<SeedBase>& satellites);

    // The satellites that have history, by position.
    QList<SatelliteSpan> satellites() const;
    // Every run of a satellite, oldest first: the plot's points.
    QList<RunCounts> counts(int position) const;
    // The events of a satellite from `since` to `until`, both days included (a null date leaves
    // that end open), in time order; at each run new, gone and moved in that order.
    QList<HistoryEvent> events(int position, QDate since = {}, QDate until = {}) const;
    // The table Compare gives for the chart of `second` against the chart of `first` as its base.
    QList<ChannelRow> changesBetween(int position, QDate first, QDate second) const;
    // The chart as the last run of that day or before left it, numbered as a scan numbers it;
    // empty before the first run.
    QList<ChannelRow> chartAt(int position, QDate day) const;

    // The schema this build writes.
    static int currentVersion();

private:
    struct State;
    std::unique_ptr<State> d;
};

// The name of the database file in the files folder.
QString historyFileName();

} // namespace veltro::history
