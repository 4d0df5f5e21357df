#pragma once

#include "platform/net/DownloadJob.h"
#include "scan/LanguageFilter.h"
#include "scan/SatelliteTable.h"
#include "watch/SatelliteCheck.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace veltro {

class ChannelTableModel;
class ChartLayouts;
class ChartParser;
class ScanJob;
struct PageCounters;

struct CheckOptions
{
    // The scan's own limits: its timeout and its largest page (see scan/ScanJob).
    DownloadOptions download;
    // The layouts the charts are read by, as the scan reads them; the built-in ones when none.
    std::shared_ptr<const ChartLayouts> layouts;
};

// The options a check runs with when nothing else is asked for: the scan's limits and timeout,
// and the layouts given (the built-in ones when none).
CheckOptions defaultCheckOptions(std::chrono::seconds downloadTimeout,
                                 std::shared_ptr<const ChartLayouts> layouts = nullptr);

// Checks satellites one after another: downloads each chart with the scan job (into a file of
// its own in the files folder, read and deleted at once; no progress window and no pause after
// the download), reads it with the chart parser and the language choice as it stands, and reports
// it against the satellite's stored base. A satellite that fails is reported with its reason
// and the run goes on with the next one. No base is written.
//
// Driven by the event loop alone. cancel(), or destroying the run, stops it at once, in the
// middle of a download or of a page, leaving no page file behind; no signal follows cancel().
class CheckRun : public QObject
{
    Q_OBJECT

public:
    CheckRun(QNetworkAccessManager& network, QString programFolder, QUrl chartSite, CheckOptions options,
             QObject* parent = nullptr);
    ~CheckRun() override;

    // Starts on the satellites in the order given, reading every chart with these languages;
    // ignored while a run is going on.
    void start(const QList<Satellite>& satellites, const LanguageSnapshot& languages);
    void cancel();
    bool isRunning() const { return m_running; }
    // The satellites checked so far, in order.
    const QList<SatelliteCheck>& results() const { return m_results; }

Q_SIGNALS:
    // Satellite `number` (1-based) of `count` is being checked.
    void satelliteStarted(int number, int count, const QString& name);
    // One per satellite, checked or failed, in the order given.
    void satelliteChecked(const veltro::SatelliteCheck& check);
    // After the last satellite; not after cancel().
    void finished();

private:
    void checkNext();
    void onScanFinished(bool succeeded);
    void finishSatellite(SatelliteCheck check);

    QNetworkAccessManager& m_network;
    LanguageSnapshot m_languages; // the parser reads it
    QString m_programFolder;
    QUrl m_chartSite;
    CheckOptions m_options;

    QList<Satellite> m_satellites;
    QList<SatelliteCheck> m_results;
    SatelliteCheck m_current;
    std::optional<StoredBase> m_currentBase;
    std::unique_ptr<ChannelTableModel> m_table;
    std::unique_ptr<ChartParser> m_parser;
    std::unique_ptr<PageCounters> m_pages;
    std::unique_ptr<ScanJob> m_scan;
    QTimer m_next; // the next satellite, once the event loop has served what is pending
    bool m_running = false;
};

} // namespace veltro
