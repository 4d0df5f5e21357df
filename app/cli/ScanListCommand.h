#pragma once

#include "app/AppConfig.h"
#include "app/cli/ScanRequest.h"
#include "receivers/SatelliteChannels.h"
#include "scan/SatelliteTable.h"

#include <QList>
#include <QObject>
#include <QTextStream>

#include <memory>

class QNetworkAccessManager;

namespace veltro {

class CheckRun;
namespace history {
class HistoryRecorder;
}
struct SatelliteCheck;

// "veltro --scan": scans the satellites without a window, as the window's scan does (the same
// polite download, descriptions, language filter and history record), and writes their channels
// in one list, satellite after satellite in the order given, in the plan's format. A satellite
// that cannot be scanned is said on the error output and the others are written; the exit
// status is then 2. Ends the event loop through finished().
class ScanListCommand : public QObject
{
    Q_OBJECT

public:
    ScanListCommand(AppConfig config, QTextStream& out, QTextStream& err, QObject* parent = nullptr);
    ~ScanListCommand() override;

    // finished() follows from the event loop, also when nothing is scanned.
    void start(const QList<Satellite>& satellites, const ScanPlan& plan);

Q_SIGNALS:
    void finished(int exitStatus);

private:
    void onScanned(const SatelliteCheck& scan);
    void onRunFinished();
    void end();

    AppConfig m_config;
    QTextStream& m_out;
    QTextStream& m_err;
    ScanPlan m_plan;
    QList<Satellite> m_satellites; // as given
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<CheckRun> m_run;
    std::unique_ptr<history::HistoryRecorder> m_history;
    QList<SatelliteChannels> m_scanned;
    int m_status = 0;
};

} // namespace veltro
