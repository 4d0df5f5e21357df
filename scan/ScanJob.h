#pragma once

#include "platform/net/DownloadJob.h"
#include "platform/net/PageMemory.h"
#include "scan/ChartParser.h"
#include "scan/PageCounters.h"
#include "scan/PageFile.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <array>
#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace veltro {

class ChannelTableModel;
class DownloadObserver;
struct ChartReading;

// The progress window stays up this long after a download has ended, its animation at rest,
// before the scan goes on.
inline constexpr std::chrono::milliseconds DownloadPause{1000};
// Far beyond any chart page (the largest are a few megabytes); a larger answer is not a chart.
inline constexpr quint64 MaxPageBytes = 64 * 1024 * 1024;
// Up to four chart pages a scan; entry 0 here is the first page.
inline constexpr int MaxScanPages = 4;
using PageUrls = std::array<QUrl, MaxScanPages>;

struct ScanOptions
{
    DownloadOptions download;
    std::chrono::milliseconds downloadPause = DownloadPause;
    // The window's scan downloads into cache.txt; a check into a file of its own (see PageFile).
    PageFile::Use pageFile = PageFile::Use::CacheFile;
    // The window serves its events at least this often while the rows are read.
    std::chrono::milliseconds sliceTime{8};
    // When given, a page is asked for only if it changed since the page kept there; a "not
    // modified" answer then reads the kept page, or, with readKeptPage false (a check, which
    // has nothing to do with an unchanged page), ends the scan at once with notModified().
    // The scan keeps nothing itself: keepPages() does, once its caller trusts what it read.
    const PageMemory* pageMemory = nullptr;
    bool readKeptPage = true;
};

// A page a scan downloaded whole and read as a chart, for PageMemory.
struct FreshPage
{
    QUrl address;
    QByteArray bytes;
    HttpValidators validators;
    int rows = 0; // its chart rows
};

// One scan: each chart page is downloaded into a file of the program folder (cache.txt for
// the window's scan, see PageFile), read and deleted, parsed off the GUI thread (the costly
// part, needing nothing of the window), and then its chart rows are read on this thread in
// short slices, so that the window keeps serving its events and the language boxes, read for
// every row, stay live. The table's redrawing is held from the moment it is cleared until the
// scan ends, whichever way.
//
// Driven by the event loop alone: no nested loops. Destroying the job ends the scan at
// once, quietly, with no page file left behind.
class ScanJob : public QObject
{
    Q_OBJECT

public:
    enum class Failure {
        Download,  // the page did not arrive whole; nothing of it was read
        TooLarge,  // the answer is larger than any chart page and was not read
        Page,      // it arrived but could not be read
        NotAChart, // it was read, but holds no chart row at all; the reason is its address
        // it was read, but no layout description fits its rows; the reason is the message that
        // says so, with the address and what the page held
        UnknownLayout,
    };

    ScanJob(QNetworkAccessManager& network, ChartParser& parser, ChannelTableModel& table, PageCounters& pages,
            QString programFolder, ScanOptions options, DownloadObserver* observer, QObject* parent = nullptr);
    ~ScanJob() override;

    // Clears the table and starts on the pages; the signals below follow from the event loop.
    void start(const PageUrls& pageUrls);
    bool isRunning() const { return m_running; }

    // The file the window's scan downloads into while no other program on the folder does.
    QString cacheFileName() const { return m_programFolder + PageFile::CacheFileName; }

Q_SIGNALS:
    // A download has ended and its pause is over: the progress window goes.
    void downloadSettled();
    // The page being read and the pages of the scan, each time they change (before the page's
    // download starts): what the progress window shows.
    void pagesChanged(veltro::PageCounters pages);
    // The scan stops at the first failure; the table's redrawing is resumed after this.
    void failed(veltro::ScanJob::Failure failure, const QString& reason);
    // The scan has read all its pages: what their chart rows held. Just before finished().
    void counted(veltro::ChartCounts counts);
    // The server has nothing newer than the kept page (readKeptPage false): nothing was read,
    // and finished(true) follows without counted().
    void notModified();
    // Last of all, with the redrawing resumed; succeeded is false after failed().
    void finished(bool succeeded);

public:
    // The last download's answer: its status, and how long the server asked to wait.
    const DownloadResult& lastDownload() const { return m_downloadResult; }
    // Whether a page was read from the kept ones, the server having nothing newer.
    bool readKept() const { return m_readKept; }
    // Keeps the pages this scan downloaded and read, with their validators; the first problem,
    // or nothing.
    QString keepPages(PageMemory& memory) const;

private:
    void nextPage();
    void download(const QUrl& address);
    void onDownloaded(const DownloadResult& result);
    void readKeptPage();
    void afterPause();
    void onPageParsed();
    void readSlice();
    void fail(Failure failure, const QString& reason);
    void end(bool succeeded);

    QNetworkAccessManager& m_network;
    ChartParser& m_parser;
    ChannelTableModel& m_table;
    PageCounters& m_pages;
    QString m_programFolder;
    ScanOptions m_options;
    DownloadObserver* m_observer = nullptr;

    PageUrls m_pageUrls;
    QPointer<DownloadJob> m_download;
    std::unique_ptr<PageFile> m_pageFile;
    DownloadResult m_downloadResult;
    QByteArray m_pageBytes;
    QTimer m_pause;
    QTimer m_nextSlice;
    std::unique_ptr<QFutureWatcher<std::shared_ptr<ChartReading>>> m_parsing;
    ChartCounts m_counts;
    QList<FreshPage> m_freshPages;
    QByteArray m_freshBytes; // the page being read, while it came whole from the server
    bool m_notModified = false;
    bool m_readKept = false;
    bool m_pageFromKept = false; // the page being read
    bool m_running = false;
};

} // namespace veltro
