#include "scan/ScanJob.h"

#include "platform/fs/FileErrorText.h"
#include "scan/ChartLayouts.h"
#include "scan/PageReading.h"
#include "scan/PageReport.h"
#include "scan/ChartParser.h"
#include "scan/LayoutChoice.h"
#include "scan/PageCounters.h"
#include "table/ChannelTableModel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <new>
#include <utility>

namespace veltro {

namespace {

// Rows read between two looks at the clock: a chart row takes a few microseconds.
constexpr int RowsPerClockCheck = 16;

// Memory is the one thing that can run out while a page is read; anything else is a fault of
// the program, named by its own text.
QString pageFailure(const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return ScanJob::tr("Не хватило памяти, чтобы разобрать страницу с таблицей каналов");
    return QString::fromUtf8(error.what());
}

} // namespace

ScanJob::ScanJob(QNetworkAccessManager& network, ChartParser& parser, ChannelTableModel& table, PageCounters& pages,
                 QString programFolder, ScanOptions options, DownloadObserver* observer, QObject* parent)
    : QObject(parent), m_network(network), m_parser(parser), m_table(table), m_pages(pages),
      m_programFolder(std::move(programFolder)), m_options(options), m_observer(observer)
{
    m_pause.setSingleShot(true);
    connect(&m_pause, &QTimer::timeout, this, &ScanJob::afterPause);
    // A zero timer runs once the window has served what is pending: input, paints, timers.
    m_nextSlice.setSingleShot(true);
    m_nextSlice.setInterval(0);
    connect(&m_nextSlice, &QTimer::timeout, this, &ScanJob::readSlice);
}

ScanJob::~ScanJob()
{
    if (m_download)
        delete m_download.data(); // drops the transfer; its unfinished file goes with it
    if (m_running) {
        m_parser.endPage();
        m_table.endBatch();
    }
}

void ScanJob::start(const PageUrls& pageUrls)
{
    if (m_running)
        return;
    m_running = true;
    m_pageUrls = pageUrls;
    m_counts = {};
    m_freshPages.clear();
    m_notModified = false;
    m_readKept = false;
    m_parser.reset();

    m_table.beginBatch();
    m_table.clear();

    m_pages.count = 1;
    for (int entry = 1; entry < MaxScanPages; ++entry) {
        if (!m_pageUrls[entry].isEmpty())
            ++m_pages.count;
    }
    m_pages.index = 1;
    Q_EMIT pagesChanged(m_pages);
    nextPage();
}

// Pages are counted by the addresses after the first, but read from the first on: with
// gaps in between, a later address is not reached, as the scan has always done.
void ScanJob::nextPage()
{
    while (m_pages.index <= m_pages.count) {
        const QUrl& address = m_pageUrls[m_pages.index - 1];
        if (!address.isEmpty()) {
            download(address);
            return;
        }
        ++m_pages.index;
        Q_EMIT pagesChanged(m_pages);
    }
    end(true);
}

void ScanJob::download(const QUrl& address)
{
    m_downloadResult = {};
    m_pageBytes.clear();
    m_freshBytes.clear();
    m_pageFromKept = false;
    m_pageFile = std::make_unique<PageFile>(m_programFolder, m_options.pageFile);
    DownloadOptions download = m_options.download;
    if (m_options.pageMemory)
        download.validators = m_options.pageMemory->validatorsFor(address);
    m_download = new DownloadJob(m_network, address, m_pageFile->fileName(), download, m_observer, this);
    connect(m_download, &DownloadJob::finished, this, &ScanJob::onDownloaded);
    m_download->start();
}

void ScanJob::onDownloaded(const DownloadResult& result)
{
    m_download = nullptr; // deletes itself
    m_downloadResult = result;
    if (result.succeeded) {
        // Read and deleted at once, before the pause, so that nothing that happens meanwhile
        // (the window closed, say) leaves the file behind.
        const QString fileName = m_pageFile->fileName();
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            m_downloadResult.errorText = fileErrorText(FileAccess::Read, fileName, file.errorString());
        } else if (m_options.download.maxBytes != 0 && quint64(file.size()) > m_options.download.maxBytes) {
            m_downloadResult.errorText = tr("Файл %1 больше любой таблицы каналов").arg(fullNativePath(fileName));
        } else {
            m_pageBytes = file.readAll();
            if (file.error() != QFileDevice::NoError)
                m_downloadResult.errorText = fileErrorText(FileAccess::Read, fileName, file.errorString());
        }
        file.close();
        if (m_downloadResult.errorText.isEmpty())
            m_freshBytes = m_pageBytes; // shared, not copied
    } else if (result.notModified && m_options.readKeptPage) {
        readKeptPage();
    }
    m_pageFile.reset(); // deletes the file
    m_pause.start(m_options.downloadPause);
}

// The server has nothing newer than the page we keep: that page is the chart.
void ScanJob::readKeptPage()
{
    const QUrl& address = m_pageUrls[m_pages.index - 1];
    if (std::optional<QByteArray> kept = m_options.pageMemory->keptPage(address)) {
        m_pageBytes = std::move(*kept);
        m_downloadResult.succeeded = true;
        m_readKept = m_pageFromKept = true;
        return;
    }
    // Gone or damaged since the request was made.
    m_downloadResult.errorText =
        tr("%1: сервер ответил, что страница не менялась, но сохранённая копия не читается")
            .arg(address.toDisplayString());
}

void ScanJob::afterPause()
{
    Q_EMIT downloadSettled();
    if (m_downloadResult.notModified && !m_options.readKeptPage) {
        m_notModified = true;
        Q_EMIT notModified();
        end(true);
        return;
    }
    if (!m_downloadResult.succeeded) {
        fail(m_downloadResult.tooLarge ? Failure::TooLarge : Failure::Download, m_downloadResult.errorText);
        return;
    }
    if (!m_downloadResult.errorText.isEmpty()) {
        m_pageBytes.clear();
        fail(Failure::Page, m_downloadResult.errorText);
        return;
    }

    // Decoding and building the element tree take a large page a good part of a second: off
    // this thread, so the window goes on serving its events meanwhile.
    // The layout is chosen there too: it runs every description over all the rows.
    auto promise = std::make_shared<QPromise<std::shared_ptr<ChartReading>>>();
    m_parsing = std::make_unique<QFutureWatcher<std::shared_ptr<ChartReading>>>();
    connect(m_parsing.get(), &QFutureWatcherBase::finished, this, &ScanJob::onPageParsed);
    m_parsing->setFuture(promise->future());
    QThreadPool::globalInstance()->start(
        [promise, bytes = std::exchange(m_pageBytes, {}), layouts = m_parser.layouts()] {
            promise->start();
            try {
                promise->addResult(std::make_shared<ChartReading>(readChartPage(bytes, *layouts)));
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
}

void ScanJob::onPageParsed()
{
    std::shared_ptr<ChartReading> page;
    try {
        page = m_parsing->future().result();
    } catch (const std::exception& error) {
        fail(Failure::Page, pageFailure(error));
        return;
    }
    m_parsing.reset();
    if (!page) {
        fail(Failure::Page, tr("Не удалось разобрать страницу с таблицей каналов"));
        return;
    }
    m_parser.beginPage(std::move(*page));
    readSlice();
}

void ScanJob::readSlice()
{
    QElapsedTimer clock;
    clock.start();
    try {
        while (m_parser.parseRows(RowsPerClockCheck)) {
            if (clock.elapsed() >= m_options.sliceTime.count()) {
                m_nextSlice.start();
                return;
            }
        }
    } catch (const std::exception& error) {
        fail(Failure::Page, pageFailure(error));
        return;
    }
    const ChartCounts page = m_parser.pageCounts();
    const LayoutChoice& choice = m_parser.pageChoice(); // kept by endPage()
    m_parser.endPage();
    if (!page.isChart()) {
        const QString address = m_pageUrls[m_pages.index - 1].toDisplayString();
        // A page of rows that fit no description is told apart from one without any: what the page
        // holds now is in the message; the window words the other itself.
        if (choice.rowsTaken)
            fail(Failure::UnknownLayout, notAChartMessage(choice, address, m_programFolder));
        else
            fail(Failure::NotAChart, address);
        return;
    }
    m_counts += page;
    if (!m_pageFromKept)
        m_freshPages.append(
            {m_pageUrls[m_pages.index - 1], std::exchange(m_freshBytes, {}), m_downloadResult.validators, page.channelRows});
    ++m_pages.index;
    Q_EMIT pagesChanged(m_pages);
    nextPage();
}

void ScanJob::fail(Failure failure, const QString& reason)
{
    Q_EMIT failed(failure, reason);
    end(false);
}

void ScanJob::end(bool succeeded)
{
    if (!m_running)
        return;
    m_running = false;
    m_parser.endPage();
    m_table.endBatch();
    if (succeeded && !m_notModified)
        Q_EMIT counted(m_counts);
    Q_EMIT finished(succeeded);
}

QString ScanJob::keepPages(PageMemory& memory) const
{
    QString problem;
    for (const FreshPage& page : m_freshPages) {
        const QString error = memory.remember(page.address, page.bytes, KeptDownload{page.validators, page.rows});
        if (problem.isEmpty())
            problem = error;
    }
    return problem;
}

} // namespace veltro
