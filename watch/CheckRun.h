#pragma once

#include "platform/clock/Clock.h"
#include "platform/net/DownloadJob.h"
#include "platform/net/HostPacer.h"
#include "platform/net/PageMemory.h"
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
    // At least this long between two requests to one host.
    std::chrono::milliseconds pause{2000};
    // A 429 or 503 that asks to wait up to this long is waited for, at most MaxRetries times a
    // satellite; one that asks for longer, or a third, fails the satellite with when to try again.
    std::chrono::seconds longestWait{300};
    // The share of a base a page may drop and still be trusted (see PageTrust).
    int lossGuardPercent = 30;
    // When a site that asks for a wait too long for the run may be asked again.
    Clock clock = systemClock();
    // A scan rather than a check ("veltro --scan"): every satellite gives its rows, as the
    // window's scan does. A chart the site has not changed is read from the page kept of it, no
    // base is read or compared, and a page is kept without being judged against one.
    bool scan = false;
};

inline constexpr int MaxRetries = 2;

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
// A good citizen of the chart site: requests to it are a pause apart, a chart is asked for only
// if it changed since the page kept of it (PageMemory; a "not modified" is reported as such,
// with nothing read), and a site that asks to wait (429, 503 with Retry-After) is waited for,
// within a limit. A page that would drop much of a base is reported as not trusted, and is not
// kept: the next check asks for the whole page again.
//
// With CheckOptions::scan the same run scans instead: each satellite's rows come in its
// SatelliteCheck (scannedRows), with no report.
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
    // A chart is asked for now (again, after a wait a site asked for).
    void requesting(const QUrl& address);
    // The site asked to wait before asking again: the satellite's chart is asked for again then.
    void waiting(const QString& name, int seconds);
    // Something that does not change the report but that the user should know (a page that
    // could not be kept), in one line.
    void note(const QString& text);

private:
    void checkNext();
    void request();
    void startScan();
    bool retryLater(const DownloadResult& answer);
    void onScanFinished(bool succeeded);
    void judge(ScanJob& scan);
    void keep(ScanJob& scan);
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
    PageMemory m_memory;
    HostPacer m_pacer;
    QUrl m_address; // the current satellite's chart
    int m_retries = 0;
    bool m_notModified = false;
    QTimer m_next; // the next satellite, once the event loop has served what is pending
    QTimer m_wait; // the pause before a request, or the wait a site asked for
    bool m_running = false;
};

} // namespace veltro
