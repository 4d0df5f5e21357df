#pragma once

#include "history/HistoryStore.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>

#include <memory>

namespace veltro::history {

// Writes runs to the history on a thread of its own, so that a run of many thousand channels,
// or a file another program holds for a moment, never stops the window. At the start it opens
// the file and, when the file is new, takes the bases in as the first runs.
//
// A history that cannot be written is said once (unavailable()); every later run is tried
// again all the same, and whatever else the program does goes on as before.
class HistoryRecorder : public QObject
{
    Q_OBJECT

public:
    HistoryRecorder(QString filesFolder, QList<SeedBase> seeds, QObject* parent = nullptr);
    // Waits for the runs given to be written.
    ~HistoryRecorder() override;

    // The run is written after those given before it; a run of a failed scan is never given.
    void record(RunRecord run);
    // A check of the satellite found its chart as the last run left it (the site said it had not
    // changed): a run at `at` with the last run's channels, counts and language choice, so that
    // it opens and closes no interval and the plot keeps its line. Nothing when the history has
    // no run of the satellite yet.
    void recordUnchanged(int position, const QString& satelliteName, const QDateTime& at);
    // Waits until every run given has been written, then stops the thread: for the command line,
    // which ends right after. Runs given later are dropped.
    void finish();

    // The first problem met, in words the user can read; empty while there was none.
    QString problem() const;

Q_SIGNALS:
    // The first problem met, once; delivered from the event loop of the recorder's thread.
    void unavailable(const QString& message);
    // A run of that satellite is in the history.
    void recorded(int position);

private:
    class Writer;
    void report(const QString& error);

    QThread m_thread;
    Writer* m_writer = nullptr; // lives in m_thread
    mutable QMutex m_mutex;
    QString m_problem;
    bool m_finished = false;
};

} // namespace veltro::history
