#pragma once

#include "watch/SatelliteCheck.h"

#include <QString>
#include <QStringList>

namespace veltro {

// The one-line summary of a satellite's check: "Hot Bird 13.0°E (база от 01.12.2026): новых 2,
// ушло 1, перемещено 1", "...: без изменений", "...: без изменений: страница не менялась с ...", or
// the name and why it could not be checked; a page not trusted adds why after its counts.
QString checkSummary(const SatelliteCheck& check);

// The plain-text report of one satellite, as the command line prints it: for a satellite with
// changes, its summary and then one line per changed channel ("+ name | transponder | audio" new,
// "- name | transponder | audio" gone, "> name: old transponder -> new transponder" moved), new,
// gone and moved in that order, each in the report's order. Nothing for a satellite without change,
// that failed, or whose page is not trusted (those go to the error output as checkSummary).
QStringList changeLines(const SatelliteCheck& check);

// "Hot Bird 13.0°E: 3 строк не прочитано: reason (строк: 2); reason (строк: 1)", for the error
// output; empty when every row of the chart was read.
QString rowsNotReadLine(const SatelliteCheck& check);

// The pieces of those reports, for other lists of changes (the history's): "head: новых 2, ушло 1,
// перемещено 1", a new ('+') or gone ('-') channel's line, and a moved channel's line.
QString changeCounts(const QString& head, qsizetype appeared, qsizetype gone, qsizetype moved);
QString channelLine(QChar sign, const ChannelRow& row);
QString movedLine(const QString& name, const QString& fromTransponder, const QString& toTransponder);

} // namespace veltro
