/*
 * Drives one CheckRun in scan mode and gathers its results into a single list. start() either
 * refuses at once or opens the history and starts the run; each satellite then comes through
 * onScanned(), and onRunFinished() writes what was gathered. Both ways finish in end(), which
 * closes the history and emits the exit status. m_status only moves from 0 to NotChecked, so one
 * failure is remembered to the end.
 */
#include "app/cli/ScanListCommand.h"

#include "app/HistoryRuns.h"
#include "app/SiteRequests.h"
#include "app/cli/CommandLine.h"
#include "app/cli/RunOutput.h"
#include "app/cli/ScanOutput.h"
#include "app/settings/ScanReadiness.h"
#include "receivers/OrbitalPosition.h"
#include "watch/CheckRun.h"
#include "watch/ReportText.h"

#include <QNetworkAccessManager>

#include <algorithm>
#include <iterator>

namespace veltro {

namespace {

// The list's satellites all name their place ("Amos 4.0°W"); the chart's number, counted
// westwards from 360, stands in for a name that would not.
OrbitalPosition orbitalPositionOf(const Satellite& satellite)
{
    if (const std::optional<OrbitalPosition> named = positionFromName(satellite.name))
        return *named;
    // The result is in tenths of a degree, with false for west: 356 gives (360 - 356) * 10 = 40
    // west, that is 4.0°W, and 19 gives 190 east.
    return satellite.position > 180 ? OrbitalPosition{(360 - satellite.position) * 10, false}
                                    : OrbitalPosition{satellite.position * 10, true};
}

} // namespace

ScanListCommand::ScanListCommand(AppConfig config, QTextStream& out, QTextStream& err, QObject* parent)
    : QObject(parent), m_config(std::move(config)), m_out(out), m_err(err),
      m_network(std::make_unique<QNetworkAccessManager>())
{
    CheckOptions options = checkOptionsOf(m_config);
    options.scan = true;
    // The run works on m_network by reference. The member order in the header matters: m_run is
    // declared after m_network and so is destroyed before it.
    m_run = std::make_unique<CheckRun>(*m_network, m_config.programFolder, m_config.sites.chartSite, options);
    connect(m_run.get(), &CheckRun::satelliteChecked, this, &ScanListCommand::onScanned);
    connect(m_run.get(), &CheckRun::finished, this, &ScanListCommand::onRunFinished);
    sayRunNotes(*m_run, this, m_err);
}

// Defined here because the header only forward-declares the types its unique_ptr members delete.
ScanListCommand::~ScanListCommand() = default;

void ScanListCommand::start(const QList<Satellite>& satellites, const ScanPlan& plan)
{
    m_plan = plan;
    m_satellites = satellites;
    for (const QString& problem : m_config.layouts->problems())
        m_err << QString(problem).replace(u'\r', u'\n') << Qt::endl;
    // Before anything is requested, as in the window.
    if (const std::optional<ScanRefusal> refusal =
            scanRefusal(m_plan.languages, m_config.sites, m_config.settingsPath())) {
        m_err << QString(refusal->message).replace(u'\r', u'\n') << Qt::endl;
        m_status = NotChecked;
        // Queued, so that finished() is not emitted inside start(), before the caller's event loop
        // could react to it. The history is not started yet, and end() copes with a null one.
        QMetaObject::invokeMethod(this, &ScanListCommand::end, Qt::QueuedConnection);
        return;
    }
    m_history = startHistory(m_config);
    m_run->start(satellites, m_plan.languages);
}

void ScanListCommand::onScanned(const SatelliteCheck& scan)
{
    if (!scan.succeeded()) {
        m_err << tr("%1: не отсканирован: %2").arg(scan.satellite.name, scan.reason) << Qt::endl;
        m_status = NotChecked;
        return;
    }
    if (const QString notRead = rowsNotReadLine(scan); !notRead.isEmpty())
        m_err << notRead << Qt::endl;
    // Recorded only after the success check above, so a failed satellite leaves no scan in the
    // history.
    recordScan(*m_history, scan, m_config.clock());
    // Each satellite keeps its own SAT>IP input, also when one before it failed.
    const qsizetype given =
        std::distance(m_satellites.cbegin(),
                      std::find_if(m_satellites.cbegin(), m_satellites.cend(), [&](const Satellite& satellite) {
                          return satellite.position == scan.satellite.position;
                      }));
    // The source goes by the place in the list as given, not by the number scanned so far: with
    // sources 3,4 and the first satellite failed, the second still gets 4. Formats without SAT>IP
    // have an empty source list, and value() then gives 1.
    m_scanned.append({orbitalPositionOf(scan.satellite), scan.scannedRows, int(m_plan.satIpSources.value(given, 1))});
}

void ScanListCommand::onRunFinished()
{
    // A run where no satellite could be scanned writes nothing: an empty list would replace the
    // receiver's last good one.
    if (!m_scanned.isEmpty()) {
        const ReceiverExport list = scanList(m_plan, m_scanned);
        // Rows left out are told only when the list was written; after a write problem that
        // message stands alone.
        if (const QString problem = writeScanList(m_plan, list, m_out); !problem.isEmpty()) {
            m_err << QString(problem).replace(u'\r', u'\n') << Qt::endl;
            m_status = NotChecked;
        } else if (const QString leftOut = leftOutLine(list); !leftOut.isEmpty()) {
            m_err << leftOut << Qt::endl;
        }
    }
    end();
}

void ScanListCommand::end()
{
    // The history is finished first, as it may still add a line to err, and the signal comes last,
    // when both streams are flushed and the receiver may quit.
    finishHistory(m_history.get(), m_err);
    m_out.flush();
    m_err.flush();
    Q_EMIT finished(m_status);
}

} // namespace veltro
