/*
 * Runs a scan of the chosen satellite, either by downloading its chart through a ScanJob or by
 * parsing a saved page at once. Both ways check for a refusal first, hold the other controls
 * through m_hold while rows go into the shared table, then show the counts and sort by
 * transponder. A download is asynchronous: scan() only starts it, and the job's signals lead to
 * onFailed and onFinished. A saved page is finished when readSavedPage returns. Each
 * m_hold.begin() needs its end(), or the held controls stay disabled.
 */
#include "app/window/ScanCommand.h"

#include "app/AppConfig.h"
#include "app/HistoryRuns.h"
#include "app/SiteRequests.h"
#include "app/kit/ScanMessages.h"
#include "app/ui/ErrorReport.h"
#include "app/ui/MessageBoxes.h"
#include "app/window/BaseCommands.h"
#include "app/window/FormLoadURL.h"
#include "scan/ChartParser.h"
#include "scan/PageReport.h"
#include "scan/SatelliteTable.h"
#include "table/ChannelTableModel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <optional>

namespace veltro {

using namespace Qt::StringLiterals;

// The parser outlives the single scans, so its signals are connected once here and serve
// downloaded and saved pages alike. The signals of a ScanJob are connected in scan(), for each new
// job.
ScanCommand::ScanCommand(const AppConfig& config, MessageBoxes& messages, ScanServices services,
                         const Controls& controls, const ScanHold::Controls& held, BaseCommands& bases)
    : m_config(config), m_messages(messages), m_services(std::move(services)), m_controls(controls), m_bases(bases),
      m_hold(held), m_pageMemory(config.programFolder), m_formLoadURL(std::make_unique<FormLoadURL>(*controls.window))
{
    QProgressBar* progress = m_controls.progress;
    connect(&m_services.parser, &ChartParser::progressRangeChanged, progress, [progress](int rows) {
        // A range of 0 to 0 turns the bar into a busy indicator; a page without rows shows it empty.
        progress->setRange(0, std::max(rows, 1));
    });
    connect(&m_services.parser, &ChartParser::progressChanged, progress, &QProgressBar::setValue);
    connect(&m_services.parser, &ChartParser::rowAppended, this, [this] { m_hold.rowAppended(); });
}

// Defined here because the header only declares FormLoadURL, and unique_ptr needs the whole type
// to delete it.
ScanCommand::~ScanCommand() = default;

// Shows the refusal itself, so a caller that gets true only has to return.
bool ScanCommand::refused()
{
    const std::optional<ScanRefusal> refusal =
        scanRefusal(m_services.languages, m_config.sites, m_config.settingsPath());
    if (refusal)
        scanMessages::showRefusal(m_messages, *refusal);
    return refusal.has_value();
}

void ScanCommand::scan()
{
    if (isRunning())
        return;
    m_controls.tableGroup->setTitle(m_controls.satellites->currentText());
    // Before anything is requested, the banner page included.
    if (refused())
        return;
    // Disabled before the click and the download, so that a second press cannot start another
    // scan; onFinished enables it again.
    m_controls.scanButton->setEnabled(false);
    m_controls.bannerButton->click();
    const int entry = m_controls.satellites->currentIndex();
    // The first entry of the list has no chart to request, so the scan ends before a job is made
    // and before m_hold.begin().
    if (entry == 0) {
        m_controls.scanButton->setEnabled(true);
        return;
    }

    PageUrls pageUrls;
    pageUrls[0] = chartAddress(m_config.sites.chartSite, entry);
    m_scanAddress = pageUrls[0];
    ScanOptions options;
    options.download = chartDownloadOptions(m_config);
    options.downloadPause = m_config.downloadPause;
    // A page the site has not changed since the last scan kept it is read from there.
    options.pageMemory = &m_pageMemory;
    // This replaces the job of the previous scan, which is kept after it finishes because onFailed
    // and onFinished still ask it for its download and pages. The isRunning() check at the top
    // keeps a running job from being replaced.
    m_scan = std::make_unique<ScanJob>(m_services.network, m_services.parser, m_services.table, m_pages,
                                       m_config.programFolder, options, m_formLoadURL.get());
    connect(m_scan.get(), &ScanJob::pagesChanged, m_formLoadURL.get(), &FormLoadURL::setPages);
    connect(m_scan.get(), &ScanJob::downloadSettled, m_formLoadURL.get(), &FormLoadURL::settle);
    // guarded() wraps the handlers that can throw, so that an error ends in m_messages instead of
    // passing through Qt's signal delivery.
    connect(
        m_scan.get(), &ScanJob::failed, this,
        guarded(m_messages, [this](ScanJob::Failure failure, const QString& reason) { onFailed(failure, reason); }));
    // The counts are shown at once and also copied, because onFinished needs them later for the
    // run in the history.
    connect(m_scan.get(), &ScanJob::counted, m_controls.counts, [this](const ChartCounts& counts) {
        m_scanCounts = counts;
        showCounts(counts);
    });
    connect(m_scan.get(), &ScanJob::finished, this,
            guarded(m_messages, [this](bool succeeded) { onFinished(succeeded); }));
    m_controls.counts->clear();
    // Cleared before the start, so that the counts of an earlier scan cannot get into this run's
    // record.
    m_scanCounts = {};
    // Must come before start(): begin() forgets earlier rows and notes the button states, and rows
    // that arrive after it count for Save.
    m_hold.begin();
    m_scan->start(pageUrls);
}

// Says what went wrong, in words that depend on the failure. The scan button and the held controls
// are not touched here; onFinished gives them back.
void ScanCommand::onFailed(ScanJob::Failure failure, const QString& reason)
{
    if (failure == ScanJob::Failure::Download) {
        m_controls.window->setEnabled(true);
        // A site that asks to wait says until when: the user is told when to try again.
        QString message = scanMessages::downloadFailed(m_scanAddress.toDisplayString(), reason);
        // The clock is read once, so both times in the message refer to the same moment. A wait of
        // 120 seconds at 14:00:00 gives 14:02:00.
        if (const std::optional<std::chrono::seconds> wait = m_scan->lastDownload().retryAfter) {
            const QDateTime now = m_services.clock();
            message += u"\r\r"_s + scanMessages::tryAgainAfter(now.addSecs(wait->count()), now);
        }
        m_messages.error(message);
    } else if (failure == ScanJob::Failure::TooLarge) {
        m_controls.window->setEnabled(true);
        m_messages.error(scanMessages::pageTooLarge(m_scanAddress.toDisplayString(), MaxPageBytes));
    } else if (failure == ScanJob::Failure::NotAChart) {
        m_messages.error(notAChartMessage(m_services.parser.pageChoice(), reason, m_config.programFolder));
    } else {
        m_messages.error(withFullStop(reason));
    }
}

// Does the work of a scan in one call, without a ScanJob: the signals of the parser reach the
// progress bar and m_hold through the constructor's connections.
void ScanCommand::readSavedPage(const QString& path)
{
    if (isRunning())
        return;
    m_controls.tableGroup->setTitle(m_controls.satellites->currentText());
    if (refused())
        return;
    QFile file(path);
    const QString where = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        m_messages.error(tr("Не удалось открыть страницу %1: %2.").arg(where, file.errorString()));
        return;
    }
    // The page is in memory before the table is cleared, so a file that cannot be opened leaves
    // the old rows in place.
    const QByteArray page = file.readAll();
    file.close();
    ChartParser& parser = m_services.parser;
    m_services.table.clear();
    m_controls.counts->clear();
    m_hold.begin();
    parser.reset();
    // The rows are appended between beginBatch() and endBatch(), which must stay paired around the
    // parsing.
    m_services.table.beginBatch();
    ParseChartPage(parser, page);
    m_services.table.endBatch();
    // Taken before endPage() closes the page in the parser.
    const ChartCounts counts = parser.pageCounts();
    parser.endPage();
    m_controls.progress->setValue(0);
    if (!counts.isChart()) {
        // The controls are given back before the box is shown. The table has already been cleared,
        // so false leaves Compare and Export as they were before.
        m_hold.end(false);
        m_messages.error(notAChartMessage(parser.pageChoice(), where, m_config.programFolder));
        return;
    }
    showCounts(counts);
    sortByTransponder();
    m_hold.end(true);
}

void ScanCommand::showCounts(const ChartCounts& counts)
{
    QString text = scanMessages::channelCounts(counts.channelRows, counts.channelsKept);
    if (const QString notRead = rowsNotReadText(counts); !notRead.isEmpty())
        text += u", "_s + notRead;
    m_controls.counts->setText(text);
    // Set on each call, so a page without unread rows also clears the reasons of the page before
    // it.
    m_controls.counts->setToolTip(counts.notRead.reasons().join(u'\n'));
}

void ScanCommand::forgetCounts()
{
    m_controls.counts->clear();
}

// Gives the controls back after success and failure alike; only a successful scan is kept, sorted
// and recorded.
void ScanCommand::onFinished(bool succeeded)
{
    m_controls.progress->setValue(0);
    if (succeeded) {
        // Kept for the next scan's "not modified"; a page that cannot be kept costs only a
        // whole download next time, so it is not worth a box.
        m_scan->keepPages(m_pageMemory);
        m_bases.scanned();
        sortByTransponder();
        // The list's entries follow satelliteTable() in order, so the index of one is the index of
        // the other. It is still the satellite scanned because the chooser has been held since
        // begin().
        const Satellite& satellite = satelliteTable().at(std::size_t(m_controls.satellites->currentIndex()));
        m_services.history.record(
            scanRun(satellite, m_services.languages, m_scanCounts, m_services.table, m_services.clock()));
    }
    m_controls.scanButton->setEnabled(true);
    m_hold.end(succeeded);
}

void ScanCommand::sortByTransponder()
{
    m_services.table.sortByColumn(ChannelTableModel::TransponderColumn);
}

// Destroying the job cuts its connections, so none of its page counts can reach the progress
// window after settle(). With no job, reset() does nothing.
void ScanCommand::stop()
{
    m_scan.reset();
    m_formLoadURL->settle();
}

} // namespace veltro
