#pragma once

#include "app/AppConfig.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace veltro {

// What "veltro --history" was asked: at most one position, and the dates as typed ("YYYY-MM-DD",
// empty when not given).
struct HistoryRequest
{
    QStringList positions;
    QString since;
    QString until;
};

// "veltro --history": without a position the satellites that have history, with their first and
// last run; with one, its events between the dates, in the form the check prints changes (a line
// per run with changes, then a line per channel). Problems go to err. Returns the exit status:
// 0, or 2 when the request is not understood or the history cannot be read.
int printHistory(const AppConfig& config, const HistoryRequest& request, QTextStream& out, QTextStream& err);

} // namespace veltro
