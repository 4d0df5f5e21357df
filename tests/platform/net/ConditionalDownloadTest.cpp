/*
 * Runs downloads against a scripted HTTP server to check conditional requests, the wait taken from
 * Retry-After, and the pause kept between requests to one host. The two download tests are
 * table-driven and share one helper that turns the callback-style call into a returned result. The
 * conditional test passes the validators of a first result into the options of a second request,
 * then compares the headers the server recorded. The pacer test needs no network and runs on a
 * clock it moves by hand.
 */
#include "platform/net/DownloadJob.h"
#include "platform/net/HostPacer.h"
#include "platform/net/RetryAfter.h"
#include "fakes/ScriptedAnswers.h"
#include "tools/http/ScriptedHttpServer.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using veltro::DownloadJob;
using veltro::DownloadOptions;
using veltro::DownloadResult;
using veltro::HttpValidators;
using veltro::http::ScriptedHttpServer;
using veltro::http::ScriptedResponse;
namespace test = veltro::test;

namespace {

using test::answer;
using test::httpDate;

} // namespace

class ConditionalDownloadTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void secondAnswer_data();
    void secondAnswer();
    void retryAfter_data();
    void retryAfter();
    void pacer_keepsEachHostAPauseApart();

private:
    DownloadResult download(const QUrl& address, const DownloadOptions& options);

    std::unique_ptr<QNetworkAccessManager> m_network;
    QTemporaryDir m_dir;
};

// Qt Test runs this before each data row as well as each test, so no row reuses a connection
// opened by the row before.
void ConditionalDownloadTest::init()
{
    m_network = std::make_unique<QNetworkAccessManager>();
    m_network->setProxy(QNetworkProxy::NoProxy);
}

// Waits by running the event loop until the callback sets done, for at most 5 seconds. After a
// timeout the caller gets a default-constructed result, so its own checks have to notice. Each
// call targets the same page.html, which means the second download of a pair meets the file left
// by the first.
DownloadResult ConditionalDownloadTest::download(const QUrl& address, const DownloadOptions& options)
{
    DownloadResult result;
    bool done = false;
    veltro::DownloadURL(*m_network, address, m_dir.filePath(u"page.html"_s), options, nullptr,
                        [&](const DownloadResult& r) {
                            result = r;
                            done = true;
                        });
    if (!QTest::qWaitFor([&] { return done; }, 5000))
        qWarning("no answer");
    return result;
}

// Each row: what the server answers the first request with, and the second request, sent with
// the validators of the first; what the second request carried and came to.
void ConditionalDownloadTest::secondAnswer_data()
{
    QTest::addColumn<ScriptedResponse>("first");
    QTest::addColumn<ScriptedResponse>("second");
    // An empty array in this column or the next expects the second request to show no value for
    // that header.
    QTest::addColumn<QByteArray>("sentIfNoneMatch");
    QTest::addColumn<QByteArray>("sentIfModifiedSince");
    QTest::addColumn<bool>("secondSucceeded");
    QTest::addColumn<bool>("secondNotModified");
    QTest::addColumn<QByteArray>("secondEtag");

    const QByteArray page = "<table><tr><td>page</td></tr></table>";
    const QByteArray lastModified = "Tue, 15 Dec 2026 10:00:00 GMT";
    // A 304 counts as neither success nor error: succeeded is false and notModified is true. The
    // expected ETag is empty although this 304 repeats "v1".
    QTest::newRow("200 with an ETag, then 304")
        << answer(200, {{"ETag", "\"v1\""}}, page) << answer(304, {{"ETag", "\"v1\""}}) << QByteArray("\"v1\"")
        << QByteArray() << false << true << QByteArray();
    QTest::newRow("Last-Modified alone, then 304")
        << answer(200, {{"Last-Modified", lastModified}}, page) << answer(304, {}) << QByteArray() << lastModified
        << false << true << QByteArray();
    // The weak tag has to go back byte for byte, with its W/ prefix and quotes, and the date is
    // sent alongside it.
    QTest::newRow("both, then 304") << answer(200, {{"ETag", "W/\"v1\""}, {"Last-Modified", lastModified}}, page)
                                    << answer(304, {}) << QByteArray("W/\"v1\"") << lastModified << false << true
                                    << QByteArray();
    // The second 200 must replace the validator: "v1" goes out in the request, "v2" comes back in
    // the result.
    QTest::newRow("an ETag that changes") << answer(200, {{"ETag", "\"v1\""}}, page)
                                          << answer(200, {{"ETag", "\"v2\""}}, page + "<p>more</p>")
                                          << QByteArray("\"v1\"") << QByteArray() << true << false
                                          << QByteArray("\"v2\"");
    QTest::newRow("no validators: nothing sent") << answer(200, {}, page) << answer(200, {}, page) << QByteArray()
                                                 << QByteArray() << true << false << QByteArray();
}

void ConditionalDownloadTest::secondAnswer()
{
    QFETCH(ScriptedResponse, first);
    QFETCH(ScriptedResponse, second);
    QFETCH(QByteArray, sentIfNoneMatch);
    QFETCH(QByteArray, sentIfModifiedSince);
    QFETCH(bool, secondSucceeded);
    QFETCH(bool, secondNotModified);
    QFETCH(QByteArray, secondEtag);

    ScriptedHttpServer server;
    server.setResponse("/charts?position=13", first);
    DownloadOptions options;
    options.userAgent = "Veltro/2.0 (+http://veltro.example)";
    const DownloadResult full = download(server.url(u"/charts?position=13"_s), options);
    QVERIFY2(full.succeeded, qPrintable(full.errorText));
    QCOMPARE(full.httpStatus, 200);
    QCOMPARE(server.requestHeader(0, "User-Agent"), options.userAgent);
    // The first options hold default validators, so the first request must be unconditional. Index
    // 0 is the first request the server recorded, index 1 the second.
    QCOMPARE(server.requestHeader(0, "If-None-Match"), QByteArray());

    // The same path gets its next answer only after the first download has ended, otherwise the
    // first request could receive it.
    server.setResponse("/charts?position=13", second);
    options.validators = full.validators;
    const DownloadResult again = download(server.url(u"/charts?position=13"_s), options);
    QCOMPARE(server.requestHeader(1, "If-None-Match"), sentIfNoneMatch);
    QCOMPARE(server.requestHeader(1, "If-Modified-Since"), sentIfModifiedSince);
    QCOMPARE(again.succeeded, secondSucceeded);
    QCOMPARE(again.notModified, secondNotModified);
    // Checked for the 304 rows too: an unchanged page leaves no error text although succeeded is
    // false.
    QVERIFY(again.errorText.isEmpty());
    QCOMPARE(again.validators.etag, secondEtag);
}

void ConditionalDownloadTest::retryAfter_data()
{
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<int>("status");
    QTest::addColumn<std::optional<int>>("waitAtLeast"); // seconds; none: no Retry-After taken
    QTest::addColumn<int>("waitAtMost");

    const QDateTime now = QDateTime::currentDateTimeUtc();
    QTest::newRow("429 with seconds") << answer(429, {{"Retry-After", "120"}}) << 429 << std::optional<int>(120)
                                      << 120;
    // The wait is worked out from the date when the answer arrives, after now was read, so it can
    // fall below 90. The range 85 to 90 allows for that delay and for dates in whole seconds.
    QTest::newRow("429 with a date") << answer(429, {{"Retry-After", httpDate(now.addSecs(90))}}) << 429
                                     << std::optional<int>(85) << 90;
    // A past date gives a wait of exactly zero, not a negative one and not a missing one.
    QTest::newRow("503 with a date gone by") << answer(503, {{"Retry-After", httpDate(now.addSecs(-60))}}) << 503
                                             << std::optional<int>(0) << 0;
    QTest::newRow("503 without Retry-After") << answer(503, {}) << 503 << std::optional<int>() << 0;
    QTest::newRow("503 with nonsense") << answer(503, {{"Retry-After", "soon"}}) << 503 << std::optional<int>()
                                       << 0;
    QTest::newRow("500 with seconds: not a request to wait") << answer(500, {{"Retry-After", "5"}}) << 500
                                                             << std::optional<int>() << 0;
}

void ConditionalDownloadTest::retryAfter()
{
    QFETCH(ScriptedResponse, response);
    QFETCH(int, status);
    QFETCH(std::optional<int>, waitAtLeast);
    QFETCH(int, waitAtMost);

    ScriptedHttpServer server;
    server.setResponse("/charts?position=13", response);
    const DownloadResult result = download(server.url(u"/charts?position=13"_s), {});
    QVERIFY(!result.succeeded);
    QVERIFY(!result.notModified);
    QCOMPARE(result.httpStatus, status);
    QVERIFY(result.errorText.contains(QString::number(status)));
    QCOMPARE(result.retryAfter.has_value(), waitAtLeast.has_value());
    // Without an expected wait, waitAtMost has no meaning and its 0 in the table is not looked at.
    if (waitAtLeast) {
        QVERIFY2(result.retryAfter->count() >= *waitAtLeast, qPrintable(QString::number(result.retryAfter->count())));
        QVERIFY(result.retryAfter->count() <= waitAtMost);
    }
}

void ConditionalDownloadTest::pacer_keepsEachHostAPauseApart()
{
    auto now = std::chrono::steady_clock::time_point(10s);
    // The lambda captures now by reference, so each addition to now below moves the pacer's clock
    // without any real waiting.
    veltro::HostPacer pacer(2000ms, [&] { return now; });
    const QUrl chart(u"http://charts.example/charts?position=13"_s);
    const QUrl otherPage(u"http://CHARTS.example:8080/charts?position=5"_s);
    const QUrl otherHost(u"http://elsewhere.example/charts?position=13"_s);

    QCOMPARE(pacer.waitBefore(chart), 0ms);
    pacer.sent(chart);
    QCOMPARE(pacer.waitBefore(otherPage), 2000ms); // one host, whatever the port and the case
    QCOMPARE(pacer.waitBefore(otherHost), 0ms);
    now += 1500ms;
    // 2000 ms less the 1500 ms gone by leaves 500 ms. Asking does not count as sending: the
    // earlier waitBefore calls have not restarted the pause.
    QCOMPARE(pacer.waitBefore(chart), 500ms);
    now += 500ms;
    QCOMPARE(pacer.waitBefore(chart), 0ms);
    // Sending to the other port restarts the pause for the shared host, so 1 ms later chart has
    // 1999 ms to wait.
    pacer.sent(otherPage);
    now += 1ms;
    QCOMPARE(pacer.waitBefore(chart), 1999ms);

    // With a pause of zero, a request may follow at once even though the clock has not moved since
    // sent.
    veltro::HostPacer noPause(0ms, [&] { return now; });
    noPause.sent(chart);
    QCOMPARE(noPause.waitBefore(chart), 0ms);
}

QTEST_GUILESS_MAIN(ConditionalDownloadTest)
#include "ConditionalDownloadTest.moc"
