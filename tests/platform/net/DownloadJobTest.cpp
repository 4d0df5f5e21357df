/*
 * Follows single downloads from a scripted HTTP server to their end: success, failure, abort, loss
 * of the network manager, or deletion of the job. A recording observer and the done callback write
 * into one log, so a test can compare the order of notifications as one list. The tests also look
 * at the target folder, where a failed download must leave an older file untouched and no partial
 * file behind. Tests that act in the middle of a transfer first bring it to a known standstill at
 * 400 bytes.
 */
#include "platform/net/DownloadJob.h"
#include "platform/net/DownloadObserver.h"
#include "tools/http/ScriptedHttpServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using veltro::DownloadJob;
using veltro::DownloadOptions;
using veltro::DownloadResult;
using veltro::http::ScriptedHttpServer;
using veltro::http::ScriptedResponse;

namespace {

// Notifications and the done callback in one log; runs of progress reports show as one entry.
class RecordingObserver : public veltro::DownloadObserver
{
public:
    void downloadStarted() override { events << u"started"_s; }
    // The number of reports depends on how the data arrives. Folding a run into one event lets
    // tests compare the log exactly, while progress keeps each byte count for closer checks.
    void downloadProgress(quint64 bytesReceived) override
    {
        progress << bytesReceived;
        if (events.isEmpty() || events.last() != u"progress"_s)
            events << u"progress"_s;
    }
    void downloadStopped(bool succeeded) override { events << (succeeded ? u"stopped(true)"_s : u"stopped(false)"_s); }

    QStringList events;
    QList<quint64> progress;
};

// One DownloadURL call and everything it reported.
struct Download
{
    RecordingObserver observer;
    // Turns null when the job is deleted, which is how the tests see that a finished job has gone
    // away.
    QPointer<DownloadJob> job;
    DownloadResult result;
    // A counter instead of a flag, so that a second done call would show.
    int doneCalls = 0;
    bool doneInsideCall = false;

    void start(QNetworkAccessManager& network, const QUrl& url, const QString& fileName,
               const DownloadOptions& options = {})
    {
        job = veltro::DownloadURL(network, url, fileName, options, &observer, [this](const DownloadResult& r) {
            ++doneCalls;
            result = r;
            observer.events << u"done"_s;
        });
        // No event loop has run since DownloadURL was called, so a count above zero here means the
        // callback ran before the call returned.
        doneInsideCall = doneCalls > 0;
    }
    bool waitDone(int timeoutMs = 5000)
    {
        return QTest::qWaitFor([this] { return doneCalls > 0; }, timeoutMs);
    }
};

// Builds a repeatable body in which lost or shifted pieces are likely to show. The letters repeat
// every 26 bytes, and i / 251 moves the pattern on by one letter after each 251 bytes. At i = 251
// the sum is 1757 + 1 = 1758, remainder 16, giving 'q' where the plain pattern would give 'p'. The
// array can start uninitialized because the loop writes each byte.
QByteArray patternBody(qsizetype size)
{
    QByteArray body(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        body[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return body;
}

// A file that cannot be opened reads the same as an empty one, so tests that care whether it
// exists also check folderEntries.
QByteArray readFile(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed when the function returns, so the content is in place before a download
// starts.
void writeFile(const QString& fileName, const QByteArray& data)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

// Hidden entries are included so that a leftover temporary file with a dot name is noticed too.
QStringList folderEntries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Port 0 lets the system pick a free port. Once the probe is closed nothing listens there, and a
// connection to it is refused.
quint16 unusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort(); // closed again when probe goes
}

const QByteArray olderContent = "older page, kept on failure";

// A page of 1000 bytes that stops coming after 400, so that a test can act mid-download.
ScriptedResponse stalledAfter400Bytes()
{
    ScriptedResponse response = ScriptedResponse::ok(patternBody(1000));
    response.bodyBytesSent = 400;
    response.stallAfterSending = true;
    return response;
}

// A download that has received 400 of its 1000 bytes and waits for more, for tests that act
// in the middle of one.
struct StalledDownload
{
    ScriptedHttpServer server;
    QTemporaryDir dir;
    // Initialized from dir, so dir must stay declared above it.
    QString fileName = dir.filePath(u"cache.txt"_s);
    Download download;

    // Returns true once exactly 400 bytes have been reported. Waiting for the first report would
    // not do, since progress begins with 0. An older file has to be written before this call,
    // while the download has not yet started.
    bool start(QNetworkAccessManager& network)
    {
        if (!server.isListening())
            return false;
        server.setResponse("/page", stalledAfter400Bytes());
        download.start(network, server.url(u"/page"_s), fileName);
        return QTest::qWaitFor(
            [this] { return !download.observer.progress.isEmpty() && download.observer.progress.last() == 400; });
    }
};

} // namespace

class DownloadJobTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void download_succeeds_data();
    void download_succeeds();
    void download_fails_leavesNoFile_data();
    void download_fails_leavesNoFile();
    void unwritableTarget_failsWithoutObserverCalls();
    void abort_failsAndKeepsOlderFile();
    void managerDestroyed_failsWithoutCrash();
    void jobDestroyed_dropsTransferSilently();

private:
    // Held by pointer so that a test can destroy the manager while a transfer is running; init()
    // supplies a new one for the next test.
    std::unique_ptr<QNetworkAccessManager> m_network;
};

void DownloadJobTest::init()
{
    m_network = std::make_unique<QNetworkAccessManager>();
    // Proxies from the environment must not get between the test and its own server.
    m_network->setProxy(QNetworkProxy::NoProxy);
}

void DownloadJobTest::download_succeeds_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("chunked");
    QTest::addColumn<bool>("viaRedirect");

    QTest::newRow("small page") << u"<table><tr><td>Первый канал</td></tr></table>"_s.toUtf8() << false << false;
    // Even with nothing to receive, a progress report of 0 is expected, and an empty file must
    // appear.
    QTest::newRow("empty body") << QByteArray() << false << false;
    // Large enough to pass the 1 MB mark above which the test also demands several progress
    // reports.
    QTest::newRow("3 MB body") << patternBody(3 * 1024 * 1024) << false << false;
    QTest::newRow("3 MB chunked") << patternBody(3 * 1024 * 1024) << true << false;
    QTest::newRow("after a redirect") << QByteArray("<p>moved here</p>") << false << true;
}

void DownloadJobTest::download_succeeds()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, chunked);
    QFETCH(bool, viaRedirect);

    ScriptedHttpServer server;
    QVERIFY(server.isListening());
    ScriptedResponse page = ScriptedResponse::ok(body);
    page.chunked = chunked;
    page.chunkSize = 64 * 1024;
    page.pieceSize = 64 * 1024;
    if (viaRedirect) {
        server.setResponse("/charts?position=13", ScriptedResponse::redirect(302, "/final"));
        server.setResponse("/final", page);
    } else {
        server.setResponse("/charts?position=13", page);
    }
    QTemporaryDir dir;
    const QString fileName = dir.filePath(u"cache.txt"_s);

    Download download;
    download.start(*m_network, server.url(u"/charts?position=13"_s), fileName);
    // The callback must come later from the event loop, so a caller can finish its own setup after
    // the call returns.
    QVERIFY(!download.doneInsideCall);
    QVERIFY(download.waitDone());

    QVERIFY2(download.result.succeeded, qPrintable(download.result.errorText));
    QVERIFY(download.result.errorText.isEmpty());
    QCOMPARE(readFile(fileName), body);
    // Exactly one entry: the finished file is there under its final name and no temporary file
    // remains beside it.
    QCOMPARE(folderEntries(dir), QStringList{u"cache.txt"_s});
    // The observer hears of the end before the done callback runs.
    QCOMPARE(download.observer.events, (QStringList{u"started"_s, u"progress"_s, u"stopped(true)"_s, u"done"_s}));

    const QList<quint64>& progress = download.observer.progress;
    QCOMPARE(progress.first(), 0u);
    QCOMPARE(progress.last(), quint64(body.size()));
    // Counts may repeat but must not fall, and the last one equals the body size.
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));
    if (body.size() > 1024 * 1024)
        QVERIFY2(progress.size() > 3, "a large body arrives, and is written, in pieces");
    if (viaRedirect)
        QCOMPARE(server.requests(), (QList<QByteArray>{"/charts?position=13", "/final"}));

    // The job deletes itself some time after done, so this waits for it. The count is checked
    // again afterwards to catch a late second call.
    QTRY_VERIFY(download.job.isNull());
    QCOMPARE(download.doneCalls, 1);
}

void DownloadJobTest::download_fails_leavesNoFile_data()
{
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<bool>("nothingListening");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<bool>("olderFile");
    QTest::addColumn<quint64>("maxBytes");

    const QByteArray body = patternBody(1000);
    ScriptedResponse cut = ScriptedResponse::ok(body);
    cut.bodyBytesSent = 500;
    // Copied after bodyBytesSent was set, so the chunked variant and the stalled one below both
    // keep the 500-byte cut.
    ScriptedResponse chunkedCut = cut;
    chunkedCut.chunked = true;
    chunkedCut.chunkSize = 100;
    ScriptedResponse stalled = cut;
    stalled.stallAfterSending = true;
    // The target is the very path being requested, so only the redirect limit set in the test ends
    // the chain.
    const ScriptedResponse loop = ScriptedResponse::redirect(302, "/charts?position=13");
    // Sends no body at all, so the download has to be refused on the announced size alone: 1000 is
    // over the limit of 600.
    ScriptedResponse announcedLarge = ScriptedResponse::ok(body);
    announcedLarge.bodyBytesSent = 0;
    announcedLarge.stallAfterSending = true;
    // A chunked answer announces no total size, so the limit has to be applied while counting.
    // With chunks of 100 bytes, the seventh brings the count to 700, past 600.
    ScriptedResponse growsLarge = ScriptedResponse::ok(body);
    growsLarge.chunked = true;
    growsLarge.chunkSize = 100;

    struct Case
    {
        const char* name;
        ScriptedResponse response;
        bool nothingListening;
        int timeoutMs;
        // An empty text is contained in every string, so those rows check only that the message
        // starts with the address.
        QString expectedText;
        // Rows that leave this out get 0, for which the test expects tooLarge to stay false.
        quint64 maxBytes = 0;
    };
    const QList<Case> cases{
        {"404", ScriptedResponse::withStatus(404, "no such chart"), false, 10000, u"404"_s},
        {"500", ScriptedResponse::withStatus(500, "broken"), false, 10000, u"500"_s},
        {"304 not followed", ScriptedResponse::withStatus(304), false, 10000, u"304"_s},
        {"Content-Length body cut short", cut, false, 10000, QString()},
        {"chunked body cut short", chunkedCut, false, 10000, QString()},
        {"redirect loop", loop, false, 10000, QString()},
        {"connection refused", {}, true, 10000, u"refused"_s},
        {"no answer within the timeout", ScriptedResponse::silence(), false, 300, u"время ожидания истекло"_s},
        {"stalls mid-body", stalled, false, 300, u"время ожидания истекло"_s},
        {"announced larger than the limit", announcedLarge, false, 10000, u"страница больше"_s, 600},
        {"chunked past the limit", growsLarge, false, 10000, u"страница больше"_s, 600},
    };
    // Each case runs twice, into an empty folder and over an older file, so the 11 cases make 22
    // rows.
    for (const Case& c : cases) {
        QTest::addRow("%s", c.name) << c.response << c.nothingListening << c.timeoutMs << c.expectedText << false
                                    << c.maxBytes;
        QTest::addRow("%s, older file", c.name)
            << c.response << c.nothingListening << c.timeoutMs << c.expectedText << true << c.maxBytes;
    }
}

void DownloadJobTest::download_fails_leavesNoFile()
{
    QFETCH(ScriptedResponse, response);
    QFETCH(bool, nothingListening);
    QFETCH(int, timeoutMs);
    QFETCH(QString, expectedText);
    QFETCH(bool, olderFile);
    QFETCH(quint64, maxBytes);

    ScriptedHttpServer server;
    QVERIFY(server.isListening());
    server.setResponse("/charts?position=13", response);
    QUrl url = server.url(u"/charts?position=13"_s);
    // The scripted server keeps running; only the address is pointed at a port where nobody
    // answers.
    if (nothingListening)
        url.setPort(unusedPort());

    QTemporaryDir dir;
    const QString fileName = dir.filePath(u"cache.txt"_s);
    if (olderFile)
        writeFile(fileName, olderContent);

    DownloadOptions options;
    options.transferTimeout = std::chrono::milliseconds(timeoutMs);
    // Keeps the redirect loop short; the other rows do not redirect.
    options.maxRedirects = 3;
    options.maxBytes = maxBytes;
    QElapsedTimer clock;
    clock.start();
    Download download;
    download.start(*m_network, url, fileName, options);
    QVERIFY(!download.doneInsideCall);
    QVERIFY(download.waitDone());
    if (timeoutMs < 1000)
        QVERIFY2(clock.elapsed() < 5000, "a timed-out download ends within bounded time");

    QVERIFY(!download.result.succeeded);
    const QString& text = download.result.errorText;
    // The message names the address as requested, before any redirect.
    QVERIFY2(text.startsWith(url.toDisplayString()), qPrintable(text));
    QVERIFY2(text.contains(expectedText, Qt::CaseInsensitive), qPrintable(text));
    QCOMPARE(download.result.tooLarge, maxBytes != 0);
    // The same sequence holds for each kind of failure: even a refused connection gives a progress
    // entry between started and stopped(false).
    QCOMPARE(download.observer.events, (QStringList{u"started"_s, u"progress"_s, u"stopped(false)"_s, u"done"_s}));
    if (olderFile) {
        QCOMPARE(readFile(fileName), olderContent);
        QCOMPARE(folderEntries(dir), QStringList{u"cache.txt"_s});
    } else {
        QCOMPARE(folderEntries(dir), QStringList());
    }

    QTRY_VERIFY(download.job.isNull());
    QCOMPARE(download.doneCalls, 1);
}

// The parent folder does not exist, so the file cannot be created. The failure has to come before
// any request is sent: the server sees nothing and the observer hears nothing, yet the done
// callback still arrives, and only after the call has returned.
void DownloadJobTest::unwritableTarget_failsWithoutObserverCalls()
{
    ScriptedHttpServer server;
    QVERIFY(server.isListening());
    server.setResponse("/page", ScriptedResponse::ok("never fetched"));
    QTemporaryDir dir;
    const QString fileName = dir.filePath(u"missing-folder/cache.txt"_s);

    Download download;
    download.start(*m_network, server.url(u"/page"_s), fileName);
    QVERIFY(!download.doneInsideCall);
    QVERIFY(download.waitDone());

    QVERIFY(!download.result.succeeded);
    QVERIFY2(download.result.errorText.startsWith(u"Не удалось записать файл "_s),
             qPrintable(download.result.errorText));
    QVERIFY2(download.result.errorText.contains(QDir::toNativeSeparators(fileName)),
             qPrintable(download.result.errorText));
    QCOMPARE(download.observer.events, QStringList{u"done"_s});
    QVERIFY(server.requests().isEmpty());
    QCOMPARE(folderEntries(dir), QStringList());
    QTRY_VERIFY(download.job.isNull());
}

void DownloadJobTest::abort_failsAndKeepsOlderFile()
{
    StalledDownload stalled;
    writeFile(stalled.fileName, olderContent);
    QVERIFY(stalled.start(*m_network));
    Download& download = stalled.download;
    QVERIFY(download.job);
    // Unlike the other endings, abort() reports before it returns: the checks below run with no
    // event loop in between.
    download.job->abort();

    QCOMPARE(download.doneCalls, 1);
    QVERIFY(!download.result.succeeded);
    QVERIFY2(download.result.errorText.contains(u"загрузка прервана"_s), qPrintable(download.result.errorText));
    QCOMPARE(download.observer.events, (QStringList{u"started"_s, u"progress"_s, u"stopped(false)"_s, u"done"_s}));
    QCOMPARE(readFile(stalled.fileName), olderContent);
    QCOMPARE(folderEntries(stalled.dir), QStringList{u"cache.txt"_s});
    QTRY_VERIFY(download.job.isNull());
    // Counted again once the job is gone, because the end of the aborted transfer must not bring a
    // second done call.
    QCOMPARE(download.doneCalls, 1);
}

void DownloadJobTest::managerDestroyed_failsWithoutCrash()
{
    StalledDownload stalled;
    QVERIFY(stalled.start(*m_network));
    Download& download = stalled.download;
    // Destroying the manager also takes its unfinished replies with it. The job must outlast that
    // and report an ordinary failure, with its partial file removed.
    m_network.reset();

    QVERIFY(download.waitDone());
    QVERIFY(!download.result.succeeded);
    QCOMPARE(download.observer.events, (QStringList{u"started"_s, u"progress"_s, u"stopped(false)"_s, u"done"_s}));
    QCOMPARE(folderEntries(stalled.dir), QStringList());
    QTRY_VERIFY(download.job.isNull());
    QCOMPARE(download.doneCalls, 1);
}

// Deleting the job is the quiet way to drop a transfer: the observer gets no stopped call to match
// its started, and done is never called. The partial file must already be gone when delete
// returns, since nothing here waits before looking at the folder.
void DownloadJobTest::jobDestroyed_dropsTransferSilently()
{
    StalledDownload stalled;
    QVERIFY(stalled.start(*m_network));
    Download& download = stalled.download;
    delete download.job.data();

    QCOMPARE(download.doneCalls, 0);
    QCOMPARE(download.observer.events, (QStringList{u"started"_s, u"progress"_s}));
    QCOMPARE(folderEntries(stalled.dir), QStringList());
}

QTEST_GUILESS_MAIN(DownloadJobTest)
#include "DownloadJobTest.moc"
