#include "watch/CheckRun.h"

#include "bases/BaseFile.h"
#include "bases/BaseRows.h"
#include "scan/ChartLayouts.h"
#include "scan/ChartParser.h"
#include "scan/PageCounters.h"
#include "scan/ScanJob.h"
#include "table/ChannelTableModel.h"
#include "watch/PageTrust.h"
#include "watch/WatchedSatellites.h"

#include <QFileInfo>
#include <QLocale>

#include <exception>
#include <utility>

namespace veltro {

namespace {

SatelliteCheck::Failure failureOf(ScanJob::Failure failure)
{
    switch (failure) {
    case ScanJob::Failure::Download:
        return SatelliteCheck::Failure::Download;
    case ScanJob::Failure::TooLarge:
        return SatelliteCheck::Failure::TooLarge;
    case ScanJob::Failure::Page:
        return SatelliteCheck::Failure::Page;
    case ScanJob::Failure::NotAChart:
    case ScanJob::Failure::UnknownLayout:
        return SatelliteCheck::Failure::NotAChart;
    }
    return SatelliteCheck::Failure::Page;
}

} // namespace

CheckOptions defaultCheckOptions(std::chrono::seconds downloadTimeout, std::shared_ptr<const ChartLayouts> layouts)
{
    CheckOptions options;
    options.download.transferTimeout = downloadTimeout;
    options.download.maxBytes = MaxPageBytes;
    options.layouts = layouts ? std::move(layouts) : ChartLayouts::builtIn();
    return options;
}

CheckRun::CheckRun(QNetworkAccessManager& network, QString programFolder, QUrl chartSite, CheckOptions options,
                   QObject* parent)
    : QObject(parent), m_network(network), m_programFolder(std::move(programFolder)), m_chartSite(std::move(chartSite)),
      m_options(options), m_table(std::make_unique<ChannelTableModel>()),
      m_parser(std::make_unique<ChartParser>(*m_table, m_languages,
                                             m_options.layouts ? m_options.layouts : ChartLayouts::builtIn())),
      m_pages(std::make_unique<PageCounters>()), m_memory(m_programFolder), m_pacer(m_options.pause)
{
    qRegisterMetaType<SatelliteCheck>();
    // From the event loop, so that a long list never deepens the stack and a cancel() from a
    // listener of satelliteChecked is seen before the next satellite begins.
    m_next.setSingleShot(true);
    m_next.setInterval(0);
    connect(&m_next, &QTimer::timeout, this, &CheckRun::checkNext);
    m_wait.setSingleShot(true);
    // Never early: the pause is the site's due.
    m_wait.setTimerType(Qt::PreciseTimer);
    connect(&m_wait, &QTimer::timeout, this, &CheckRun::startScan);
}

// The scan job goes first: it lets go of the parser and the table it works on.
CheckRun::~CheckRun()
{
    m_scan.reset();
}

void CheckRun::start(const QList<Satellite>& satellites, const LanguageSnapshot& languages)
{
    if (m_running)
        return;
    m_running = true;
    m_satellites = satellites;
    m_languages = languages;
    m_results.clear();
    checkNext();
}

void CheckRun::cancel()
{
    m_scan.reset(); // drops a download or a page in the middle; no page file stays
    m_next.stop();
    m_wait.stop();
    m_running = false;
}

void CheckRun::checkNext()
{
    // A run started again from a listener may find a satellite of its own already under way.
    if (!m_running || m_scan || m_wait.isActive())
        return;
    if (m_results.size() == m_satellites.size()) {
        m_running = false;
        Q_EMIT finished();
        return;
    }
    const int number = int(m_results.size()) + 1;
    m_current = {};
    m_current.satellite = m_satellites.at(number - 1);
    Q_EMIT satelliteStarted(number, int(m_satellites.size()), m_current.satellite.name);
    if (!m_running)
        return; // cancelled by whoever heard it

    // The base is read first: when it cannot be, the chart need not be fetched. A scan compares
    // with nothing, so a damaged base does not stop it.
    m_currentBase.reset();
    if (!m_options.scan) {
        try {
            const QString path = basePath(m_programFolder, m_current.satellite.name);
            if (const std::optional<BaseContents> base = readPresentBase(path))
                m_currentBase = StoredBase{oldRows(base->records), baseDate(base->records, base->lastModified.date())};
        } catch (const std::exception& error) {
            m_current.failure = SatelliteCheck::Failure::UnreadableBase;
            m_current.reason = QString::fromUtf8(error.what());
            finishSatellite(std::move(m_current));
            return;
        }
    }

    PageUrls pages;
    pages[0] = chartAddressOf(m_chartSite, m_current.satellite);
    if (pages[0].isEmpty()) {
        m_current.failure = SatelliteCheck::Failure::Download;
        m_current.reason = tr("Спутника нет в списке");
        finishSatellite(std::move(m_current));
        return;
    }
    m_address = pages[0];
    m_retries = 0;
    request();
}

// After the pause the host is due, at once when it is.
void CheckRun::request()
{
    const std::chrono::milliseconds wait = m_pacer.waitBefore(m_address);
    if (wait.count() > 0)
        m_wait.start(wait);
    else
        startScan();
}

void CheckRun::startScan()
{
    ScanOptions options;
    options.download = m_options.download;
    options.downloadPause = std::chrono::milliseconds(0);
    options.pageFile = PageFile::Use::Own;
    options.pageMemory = &m_memory;
    // A check has nothing to do with an unchanged page; a scan needs its rows all the same.
    options.readKeptPage = m_options.scan;
    m_notModified = false;
    m_scan =
        std::make_unique<ScanJob>(m_network, *m_parser, *m_table, *m_pages, m_programFolder, options, nullptr, this);
    connect(m_scan.get(), &ScanJob::failed, this, [this](ScanJob::Failure failure, const QString& reason) {
        m_current.failure = failureOf(failure);
        // The scan names only the address of a page without chart rows; a report line needs the why.
        m_current.reason = failure == ScanJob::Failure::NotAChart
                               ? tr("Страница не похожа на таблицу каналов (возможно, сайт изменил вид своих "
                                    "страниц): %1")
                                     .arg(reason)
                               // A message of several lines; a report line holds it as one.
                               : QString(reason).replace(u'\r', u' ');
    });
    connect(m_scan.get(), &ScanJob::counted, this, [this](const ChartCounts& counts) {
        m_current.chartChannels = counts.channelRows;
        m_current.notRead = counts.notRead;
    });
    connect(m_scan.get(), &ScanJob::notModified, this, [this] { m_notModified = true; });
    connect(m_scan.get(), &ScanJob::finished, this, &CheckRun::onScanFinished);
    PageUrls pages;
    pages[0] = m_address;
    m_pacer.sent(m_address);
    Q_EMIT requesting(m_address);
    m_scan->start(pages);
}

// A site that asked to wait, not too long and not too often, is asked again when it said. True
// when it will be; otherwise the reason says when to try again, if the site said.
bool CheckRun::retryLater(const DownloadResult& answer)
{
    if (!answer.retryAfter)
        return false;
    const std::chrono::seconds wait = *answer.retryAfter;
    if (m_retries < MaxRetries && wait <= m_options.longestWait) {
        ++m_retries;
        m_current.failure = SatelliteCheck::Failure::None;
        m_current.reason.clear();
        Q_EMIT waiting(m_current.satellite.name, int(wait.count()));
        m_wait.start(std::max<std::chrono::milliseconds>(wait, m_pacer.waitBefore(m_address)));
        return true;
    }
    const QDateTime due = m_options.clock().addSecs(wait.count());
    m_current.reason += u' ' + tr("Сайт просит повторить после %1.").arg(QLocale().toString(due, QLocale::ShortFormat));
    return false;
}

void CheckRun::onScanFinished(bool succeeded)
{
    // The job is done with the table; it goes once this signal has returned.
    ScanJob* scan = m_scan.release();
    scan->deleteLater();
    if (!succeeded && m_current.failure == SatelliteCheck::Failure::Download && retryLater(scan->lastDownload())) {
        m_table->clear();
        return;
    }
    if (m_notModified) {
        m_current.notModified = true;
        m_current.keptSince = QFileInfo(m_memory.pagePath(m_address)).lastModified();
        m_current.report.hasBase = m_currentBase.has_value();
        if (m_currentBase)
            m_current.report.baseDate = m_currentBase->saveDate;
        m_current.languages = tickedCodes(m_languages);
        m_currentBase.reset();
        finishSatellite(std::move(m_current));
        return;
    }
    if (!succeeded) {
        if (m_current.succeeded()) {
            m_current.failure = SatelliteCheck::Failure::Page;
            m_current.reason = tr("Страница не прочитана");
        }
        m_table->clear();
        finishSatellite(std::move(m_current));
        return;
    }

    m_table->sortByColumn(ChannelTableModel::TransponderColumn);
    QList<ChannelRow> scanned;
    scanned.reserve(m_table->count());
    for (int i = 0; i < m_table->count(); ++i)
        scanned.append(m_table->row(i));
    m_table->clear();

    if (!m_options.scan)
        m_current.report = makeChangeReport(scanned, m_currentBase);
    m_current.languages = tickedCodes(m_languages);
    m_current.scannedRows = std::move(scanned);
    judge(*scan);
    m_currentBase.reset();
    finishSatellite(std::move(m_current));
}

// A page that would drop much of the base, or that has far fewer rows than the last one, is not
// trusted; one that is trusted is kept, so that the next check asks only for a change.
void CheckRun::judge(ScanJob& scan)
{
    // A scan has no base to lose: its page is kept as the window's scan keeps it.
    if (m_options.scan) {
        keep(scan);
        return;
    }
    PageLoss loss;
    loss.baseRows = m_currentBase ? m_currentBase->rows.size() : 0;
    loss.goneRows = m_current.report.gone.size();
    loss.chartRows = m_current.chartChannels;
    if (const std::optional<KeptDownload> last = m_memory.find(m_address))
        loss.lastChartRows = last->rows;
    m_current.distrust = pageDistrust(loss, m_options.lossGuardPercent);
    if (!m_current.trusted())
        return;
    keep(scan);
}

void CheckRun::keep(ScanJob& scan)
{
    if (const QString problem = scan.keepPages(m_memory); !problem.isEmpty())
        Q_EMIT note(tr("%1: страница не сохранена для следующей проверки: %2").arg(m_current.satellite.name, problem));
}

void CheckRun::finishSatellite(SatelliteCheck check)
{
    m_results.append(std::move(check));
    Q_EMIT satelliteChecked(m_results.constLast());
    if (m_running)
        m_next.start();
}

} // namespace veltro
