#pragma once

#include <QObject>
#include <QTextStream>

namespace veltro {

class CheckRun;
namespace history {
class HistoryRecorder;
}

// What the commands that run over the chart site (--check, --scan) say on the error output
// besides their results.

// A site's request to wait and the run's notes, said as they happen: a scheduler's log then
// shows why a run took its time. For as long as `context` lives.
void sayRunNotes(const CheckRun& run, const QObject* context, QTextStream& err);

// Ends the run's history, if it has one, and says in one line when it could not be kept: the
// run's outcome stands whatever became of it.
void finishHistory(history::HistoryRecorder* history, QTextStream& err);

} // namespace veltro
