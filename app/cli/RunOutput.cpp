/*
 * Shared error-output helpers for commands that use a CheckRun: one passes the run's signals on as
 * text while it works, the other closes the history afterwards and tells its problem.
 */
#include "app/cli/RunOutput.h"

#include "app/HistoryRuns.h"
#include "watch/CheckRun.h"

#include <QCoreApplication>

namespace veltro {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(RunOutput)
};

} // namespace

void sayRunNotes(const CheckRun& run, const QObject* context, QTextStream& err)
{
    // Both lambdas keep err by reference, so the stream must outlive context, whose destruction
    // ends the connections.
    QObject::connect(&run, &CheckRun::waiting, context, [&err](const QString& name, int seconds) {
        err << Texts::tr("%1: сайт просит подождать, повторю через %2 с").arg(name).arg(seconds) << Qt::endl;
    });
    QObject::connect(&run, &CheckRun::note, context, [&err](const QString& text) { err << text << Qt::endl; });
}

void finishHistory(history::HistoryRecorder* history, QTextStream& err)
{
    if (!history)
        return;
    history->finish();
    if (const QString problem = history->problem(); !problem.isEmpty())
        err << QString(historyProblem(problem)).replace(u'\r', u'\n') << Qt::endl;
}

} // namespace veltro
