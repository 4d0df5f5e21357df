/*
 * Runs whole scans against a scripted local server: pages are downloaded in turn, parsed into the
 * table, and the outcome is read from the job's signals. The tests share one network manager,
 * table, parser and set of page counters, while each makes its own ScanJob. Whatever way a scan
 * ends, the table must be out of its batch, and the page file gone where a test looks for it. The
 * tests cover success, two kinds of failure, and destruction halfway through.
 */
#include "scan/ScanJob.h"
#include "fakes/FakeLanguageChoice.h"
#include "platform/net/DownloadObserver.h"
#include "scan/ChartParser.h"
#include "scan/PageCounters.h"
#include "table/ChannelTableModel.h"
#include "tools/http/ScriptedHttpServer.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace veltro;
using http::ScriptedHttpServer;
using http::ScriptedResponse;

namespace {

// Builds a page with one transponder row of 5 cells, then a channel row of 11 cells for each name.
// Names are split at commas, so "A1,A2" gives two channel rows, and a name cannot contain a comma
// itself.
QByteArray chartPage(const QByteArray& names)
{
    QByteArray rows = "<tr><td>p</td><td>123TP</td><td></td><td></td><td></td></tr>";
    for (const QByteArray& name : names.split(','))
        rows += "<tr><td></td><td>1</td><td>" + name +
                "</td><td>TV</td><td>FTA</td><td></td><td></td><td></td><td>V</td><td>rus</td><td></td></tr>";
    return "<table>" + rows + "</table>";
}

// Notes the page counters as each download starts.
struct CounterWatch : DownloadObserver
{
    // Has to be set before the job starts, since downloadStarted() reads through it unchecked.
    const PageCounters* pages = nullptr;
    QStringList seen;
    void downloadStarted() override { seen.append(u"%1/%2"_s.arg(pages->index).arg(pages->count)); }
    void downloadProgress(quint64) override {}
    void downloadStopped(bool) override {}
};

} // namespace

class ScanJobTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void pages_areCountedAndReadInTurn_data();
    void pages_areCountedAndReadInTurn();
    void pageWithoutChartRows_endsTheScanNamingItsAddress();
    void pageOfNoKnownLayout_endsTheScanSayingWhatItHeld();
    void destroyedWhileReadingRows_resumesTheTableAndLeavesNoFile();

private:
    std::unique_ptr<ScanJob> makeJob(DownloadObserver* observer = nullptr)
    {
        // No pause keeps the tests quick. The slice of one millisecond makes a large page take
        // many slices, which the destruction test needs to get in between two of them.
        ScanOptions options;
        options.downloadPause = std::chrono::milliseconds(0);
        options.sliceTime = std::chrono::milliseconds(1);
        return std::make_unique<ScanJob>(m_network, m_parser, m_table, m_pages, m_folder.path() + u'/', options,
                                         observer);
    }

    QTemporaryDir m_folder;
    ScriptedHttpServer m_server;
    QNetworkAccessManager m_network;
    test::FakeLanguageChoice m_languages;
    // The table and the language choice stand before the parser, which is built from both; members
    // are constructed in the order of declaration.
    ChannelTableModel m_table;
    ChartParser m_parser{m_table, m_languages};
    PageCounters m_pages;
};

void ScanJobTest::init()
{
    // The channel rows of chartPage() carry "rus", so with this choice they are all kept.
    m_languages.rus = true;
    m_server.setResponse("/a", ScriptedResponse::ok(chartPage("A1,A2")));
    m_server.setResponse("/b", ScriptedResponse::ok(chartPage("B1")));
    // The table lives as long as the test object, so rows of the previous test would otherwise be
    // counted in the next.
    m_table.clear();
}

void ScanJobTest::pages_areCountedAndReadInTurn_data()
{
    QTest::addColumn<QStringList>("targets"); // the four page addresses, "" for none
    QTest::addColumn<QStringList>("counters");
    QTest::addColumn<QString>("names");
    QTest::newRow("one page") << QStringList{u"/a"_s, {}, {}, {}} << QStringList{u"1/1"_s} << u"A1,A2"_s;
    QTest::newRow("two pages") << QStringList{u"/a"_s, u"/b"_s, {}, {}} << QStringList{u"1/2"_s, u"2/2"_s}
                               << u"A1,A2,B1"_s;
    // Counted by the addresses after the first, read from the first on: a gap hides the last.
    QTest::newRow("a gap") << QStringList{u"/a"_s, {}, u"/b"_s, {}} << QStringList{u"1/2"_s} << u"A1,A2"_s;
}

void ScanJobTest::pages_areCountedAndReadInTurn()
{
    QFETCH(QStringList, targets);
    QFETCH(QStringList, counters);
    QFETCH(QString, names);

    CounterWatch watch;
    watch.pages = &m_pages;
    auto job = makeJob(&watch);
    QSignalSpy finished(job.get(), &ScanJob::finished);
    ChartCounts counts;
    connect(job.get(), &ScanJob::counted, this, [&counts](const ChartCounts& scanned) { counts = scanned; });
    PageUrls urls;
    // The row's target list is indexed up to MaxScanPages, so it must hold an entry, even an empty
    // one, for each possible page.
    for (int i = 0; i < MaxScanPages; ++i)
        urls[i] = targets.at(i).isEmpty() ? QUrl() : m_server.url(targets.at(i));
    job->start(urls);
    // wait() sees only signals that arrive after it is called, so the job must finish from the
    // event loop and not within start().
    QVERIFY(finished.wait(10000));

    QCOMPARE(finished.constFirst().constFirst().toBool(), true);
    QCOMPARE(watch.seen, counters);
    QStringList read;
    for (int i = 0; i < m_table.count(); ++i)
        read.append(m_table.cell(i, NameCell));
    // The order of the names shows that the rows of the second page were appended after those of
    // the first.
    QCOMPARE(read.join(u','), names);
    // One transponder row a page; every channel is Russian.
    QCOMPARE(counts.transponderRows, counters.size());
    QCOMPARE(counts.channelRows, int(read.size()));
    QCOMPARE(counts.channelsKept, int(read.size()));
    QVERIFY(!m_table.isBatching());
    QVERIFY(!QFile::exists(job->cacheFileName()));
}

// The first page is read; the second, of another layout, ends the scan with its address.
void ScanJobTest::pageWithoutChartRows_endsTheScanNamingItsAddress()
{
    m_server.setResponse("/moved", ScriptedResponse::ok("<html><body><p>We have moved</p></body></html>"));
    auto job = makeJob();
    QSignalSpy failed(job.get(), &ScanJob::failed);
    QSignalSpy counted(job.get(), &ScanJob::counted);
    QSignalSpy finished(job.get(), &ScanJob::finished);
    job->start({m_server.url(u"/a"_s), m_server.url(u"/moved"_s), QUrl(), QUrl()});
    QVERIFY(finished.wait(10000));

    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.constFirst().at(0).value<ScanJob::Failure>(), ScanJob::Failure::NotAChart);
    QCOMPARE(failed.constFirst().at(1).toString(), m_server.url(u"/moved"_s).toDisplayString());
    // A failed scan announces no counts, even though its first page was read in full.
    QCOMPARE(counted.size(), 0);
    QCOMPARE(finished.constFirst().constFirst().toBool(), false);
    // The two channels of the first page stay in the table; a failure on a later page does not
    // take them back.
    QCOMPARE(m_table.count(), 2);
    QVERIFY(!m_table.isBatching());
    QVERIFY(!QFile::exists(job->cacheFileName()));
}

// Rows of a chart's sizes whose fields are not a chart's (stream numbers in the audio cells): no
// table of wrong cells, but the message with the address and what the page held.
void ScanJobTest::pageOfNoKnownLayout_endsTheScanSayingWhatItHeld()
{
    QByteArray rows;
    // 14 cells a row, three rows in all; these are the numbers expected in the message below.
    for (int i = 0; i < 3; ++i)
        rows += "<tr><td></td><td></td><td>Name</td><td>DE</td><td>News</td><td></td><td>Clear</td><td>1</td>"
                "<td>160</td><td>5102 rus</td><td>1</td><td>1</td><td></td><td>x</td></tr>";
    m_server.setResponse("/other", ScriptedResponse::ok("<table>" + rows + "</table>"));
    auto job = makeJob();
    QSignalSpy failed(job.get(), &ScanJob::failed);
    QSignalSpy finished(job.get(), &ScanJob::finished);
    job->start({m_server.url(u"/other"_s), QUrl(), QUrl(), QUrl()});
    QVERIFY(finished.wait(10000));

    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.constFirst().at(0).value<ScanJob::Failure>(), ScanJob::Failure::UnknownLayout);
    // For this failure the second argument is a whole message with the address inside, whereas
    // NotAChart passes the address alone.
    const QString message = failed.constFirst().at(1).toString();
    QVERIFY2(message.startsWith(u"Загруженная страница не похожа на таблицу каналов"_s), qPrintable(message));
    // The address stands on a line of its own, set off by carriage returns.
    QVERIFY2(message.contains(u'\r' + m_server.url(u"/other"_s).toDisplayString() + u'\r'), qPrintable(message));
    QVERIFY2(message.contains(u"14 (строк: 3)"_s), qPrintable(message));
    // The message names the layout that was tried and how many rows fitted it: 0 of 3.
    QVERIFY2(message.contains(u"«rows-by-size»: поля похожи на свои лишь в 0 из 3 строк"_s), qPrintable(message));
    QCOMPARE(m_table.count(), 0);
    QVERIFY(!m_table.isBatching());
}

void ScanJobTest::destroyedWhileReadingRows_resumesTheTableAndLeavesNoFile()
{
    QByteArray names = "C0";
    // Together with C0 this makes 20000 names, enough that reading them does not fit into one
    // slice.
    for (int i = 1; i < 20000; ++i)
        names += ",C" + QByteArray::number(i);
    m_server.setResponse("/big", ScriptedResponse::ok(chartPage(names)));
    auto job = makeJob();
    PageUrls urls;
    urls[0] = m_server.url(u"/big"_s);
    // Fetched now, because the job no longer exists when the file is looked for.
    const QString cacheFile = job->cacheFileName();
    // Destroyed from the event loop between two slices of rows, once some rows are in.
    bool wasBatching = false;
    // Also serves as the state: -1 until a row arrives, 0 once the destruction is queued, then the
    // number of rows present when it ran.
    int rowsThen = -1;
    connect(&m_parser, &ChartParser::rowAppended, this, [&] {
        if (rowsThen >= 0 || !job)
            return;
        rowsThen = 0;
        // The signal comes from within the parsing of a row, so resetting the job right here would
        // destroy it while it is still at work. The queued call runs when control is back in the
        // event loop.
        QMetaObject::invokeMethod(
            this,
            [&] {
                // Both values are taken before the reset, whose destructor is what has to end the
                // batch.
                wasBatching = m_table.isBatching();
                rowsThen = m_table.count();
                job.reset();
            },
            Qt::QueuedConnection);
    });
    job->start(urls);
    // Spins the event loop until the queued call has emptied the pointer; no finished signal is
    // waited for.
    QTRY_VERIFY_WITH_TIMEOUT(!job, 10000);

    QVERIFY(wasBatching);
    QVERIFY(!m_table.isBatching());
    // More than none and fewer than all rows proves that the job was destroyed partway through the
    // page.
    QVERIFY(rowsThen > 0 && rowsThen < 20000);
    QVERIFY(!QFile::exists(cacheFile));
}

QTEST_GUILESS_MAIN(ScanJobTest)
#include "ScanJobTest.moc"
