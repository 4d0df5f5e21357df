/*
 * Checks that CheckRun is considerate to the chart site and careful with what the site sends. The
 * tests cover conditional requests built from kept validators, waiting when the site says it is
 * busy, the pause between requests, and the refusal to keep a page that lost too many rows. Most
 * of them go through check(), which runs a list of satellites to the end and returns the results.
 * What one run learns reaches the next through the files folder, which PageMemory reads, so the
 * tests look there as well as at the requests the server received.
 */
#include "watch/CheckRun.h"

#include "bases/BaseFile.h"
#include "fakes/FakeLanguageChoice.h"
#include "fakes/ScriptedAnswers.h"
#include "fakes/SmallCharts.h"
#include "tools/http/ScriptedHttpServer.h"
#include "watch/CheckResults.h"
#include "watch/PageTrust.h"
#include "watch/WatchedSatellites.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace veltro;
using http::ScriptedHttpServer;
using http::ScriptedResponse;

namespace {

using Headers = test::HttpHeaders;
using test::answer;
using test::fileBytes;
using test::httpDate;

// As the result is dereferenced unchecked, the position has to be in the satellite table.
Satellite satellite(int position)
{
    return *satelliteAtPosition(position);
}

// Left without headers, the answer carries no ETag or Last-Modified, so the next check has nothing
// to ask with.
ScriptedResponse chart(const QByteArray& layout, Headers headers = {})
{
    ScriptedResponse response = ScriptedResponse::ok(test::smallChart(layout));
    response.headers = std::move(headers);
    return response;
}

// "C0,C1,...": count channels of one transponder.
QByteArray channels(int from, int count)
{
    QByteArrayList names;
    for (int i = from; i < from + count; ++i)
        names.append("C" + QByteArray::number(i));
    return names.join(',');
}

// The names match those of channels(0, count) on the transponder TP. A page with the first 40 of
// 50 therefore leaves exactly C40 to C49 gone.
QList<ChannelRow> rowsOf(int count)
{
    QList<ChannelRow> rows;
    for (int i = 0; i < count; ++i)
        rows.append(test::smallChartRow(u"TP"_s, u"C%1"_s.arg(i)));
    return rows;
}

} // namespace

class PoliteCheckTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void secondRequest_data();
    void secondRequest();
    void siteAsksToWait_data();
    void siteAsksToWait();
    void requestsToOneHost_keepThePause();
    void brokenPage_isNotTrusted_data();
    void brokenPage_isNotTrusted();
    void pageDistrust_data();
    void pageDistrust();
    void twoRunsAtOnce_keepEachOthersValidators();

private:
    // The port is read from the server, so init() must have made it first.
    std::unique_ptr<CheckRun> makeRun(std::chrono::milliseconds pause = 0ms)
    {
        CheckOptions options = defaultCheckOptions(30s);
        options.download.transferTimeout = 2000ms;
        options.download.userAgent = "Veltro/2.0 (+http://veltro.example)";
        options.pause = pause;
        // The limit for a wait the site asks for. A Retry-After of 1 second fits within it and is
        // waited out; 3600 does not and fails the check.
        options.longestWait = 2s;
        return std::make_unique<CheckRun>(m_network, folder(), QUrl(u"http://127.0.0.1:%1"_s.arg(m_server->port())),
                                          options);
    }
    // The spy has to exist before start(). A run that does not finish in time gives just a
    // warning, and the results so far are returned for the caller's own comparisons to judge. The
    // list is returned by value, so it stays valid when the same run is started again.
    QList<SatelliteCheck> check(CheckRun& run, const QList<Satellite>& satellites, int timeoutMs = 15000)
    {
        QSignalSpy finished(&run, &CheckRun::finished);
        run.start(satellites, LanguageSnapshot(m_languages));
        if (!finished.wait(timeoutMs))
            qWarning("the run did not finish");
        return run.results();
    }
    QString folder() const { return m_folder->path() + u'/'; }
    void saveBase(int position, const QList<ChannelRow>& rows)
    {
        SatelliteCheck base;
        base.satellite = satellite(position);
        base.scannedRows = rows;
        saveScannedAsBase(folder(), base, QDate(2026, 12, 1));
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    // Held by pointer so that init() can replace it, which makes request 0 the first request of
    // the current case.
    std::unique_ptr<ScriptedHttpServer> m_server;
    QNetworkAccessManager m_network;
    test::FakeLanguageChoice m_languages;
};

void PoliteCheckTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    // A server of its own for each case: its requests are counted from the first.
    m_server = std::make_unique<ScriptedHttpServer>();
    m_languages.rus = true;
    // With this base, the chart "TP:A1,B1,New" has one new channel and none gone.
    saveBase(13, {test::smallChartRow(u"TP"_s, u"A1"_s), test::smallChartRow(u"TP"_s, u"B1"_s)});
}

// The second check of a satellite, after a first that downloaded its page whole.
void PoliteCheckTest::secondRequest_data()
{
    // An empty ifNoneMatch or ifModifiedSince means that the second request must have no value for
    // that header.
    QTest::addColumn<ScriptedResponse>("first");
    QTest::addColumn<ScriptedResponse>("second");
    QTest::addColumn<QByteArray>("ifNoneMatch");
    QTest::addColumn<QByteArray>("ifModifiedSince");
    QTest::addColumn<bool>("notModified");
    QTest::addColumn<int>("appeared");

    const QByteArray date = "Tue, 15 Dec 2026 10:00:00 GMT";
    // New is on the first page and not in the base, yet appeared is 0 for the second check: after
    // a 304 nothing is compared, so there is nothing to report.
    QTest::newRow("200 with an ETag, then 304") << chart("TP:A1,B1,New", {{"ETag", "\"v1\""}})
                                                << answer(304, {{"ETag", "\"v1\""}}) << QByteArray("\"v1\"")
                                                << QByteArray() << true << 0;
    QTest::newRow("Last-Modified alone, then 304")
        << chart("TP:A1,B1,New", {{"Last-Modified", date}}) << answer(304) << QByteArray() << date << true << 0;
    // The old ETag is still sent, but the server answers with a whole page. It is read as usual,
    // and New and Newer are the two that appeared.
    QTest::newRow("an ETag that changes") << chart("TP:A1,B1", {{"ETag", "\"v1\""}})
                                          << chart("TP:A1,B1,New,Newer", {{"ETag", "\"v2\""}}) << QByteArray("\"v1\"")
                                          << QByteArray() << false << 2;
    QTest::newRow("no validators, nothing asked") << chart("TP:A1,B1,New") << chart("TP:A1,B1,New") << QByteArray()
                                                  << QByteArray() << false << 1;
}

void PoliteCheckTest::secondRequest()
{
    QFETCH(ScriptedResponse, first);
    QFETCH(ScriptedResponse, second);
    QFETCH(QByteArray, ifNoneMatch);
    QFETCH(QByteArray, ifModifiedSince);
    QFETCH(bool, notModified);
    QFETCH(int, appeared);

    auto run = makeRun();
    m_server->setResponse("/charts?position=13", first);
    const QList<SatelliteCheck> before = check(*run, {satellite(13)});
    // The first page must be trusted as well as read, because a page that is not trusted leaves no
    // validators for the second request.
    QVERIFY2(before.constFirst().succeeded() && before.constFirst().trusted(), qPrintable(before.constFirst().reason));
    QCOMPARE(m_server->requestHeader(0, "User-Agent"), QByteArray("Veltro/2.0 (+http://veltro.example)"));
    // Nothing is kept yet, so the first request must be unconditional.
    QCOMPARE(m_server->requestHeader(0, "If-None-Match"), QByteArray());

    m_server->setResponse("/charts?position=13", second);
    const SatelliteCheck after = check(*run, {satellite(13)}).constFirst();
    QCOMPARE(m_server->requests().size(), 2);
    QCOMPARE(m_server->requestHeader(1, "If-None-Match"), ifNoneMatch);
    QCOMPARE(m_server->requestHeader(1, "If-Modified-Since"), ifModifiedSince);
    QVERIFY2(after.succeeded(), qPrintable(after.reason));
    QCOMPARE(after.notModified, notModified);
    QCOMPARE(after.report.appeared.size(), appeared);
    if (notModified) {
        // Nothing read, nothing compared: no table that could replace the base.
        QVERIFY(!after.hasScannedTable());
        QVERIFY(after.report.hasBase);
        QCOMPARE(after.report.baseDate, u"01.12.2026"_s);
        QVERIFY(after.keptSince.isValid());
        QVERIFY(after.scannedRows.isEmpty());
    }
}

void PoliteCheckTest::siteAsksToWait_data()
{
    QTest::addColumn<ScriptedResponse>("busy");
    QTest::addColumn<QList<int>>("waits"); // as told, in seconds
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<QString>("reasonHas");

    // QTest fills this table before the first row runs, and that row waits for a second itself.
    // How much of the two seconds is left for the date row is not fixed, so it lists no expected
    // wait.
    const QDateTime soon = QDateTime::currentDateTimeUtc().addSecs(2);
    QTest::newRow("429 with seconds") << answer(429, {{"Retry-After", "1"}}) << QList<int>{1} << true << QString();
    QTest::newRow("429 with a date") << answer(429, {{"Retry-After", httpDate(soon)}}) << QList<int>{} << true
                                     << QString();
    // With no time given there is nothing to wait for: the check fails at once with the code in
    // its reason.
    QTest::newRow("503 without Retry-After") << answer(503) << QList<int>{} << false << u"503"_s;
    QTest::newRow("429 asking too long") << answer(429, {{"Retry-After", "3600"}}) << QList<int>{} << false
                                         << u"повторить после"_s;
}

// The first request is answered busy, every later one with the chart.
void PoliteCheckTest::siteAsksToWait()
{
    QFETCH(ScriptedResponse, busy);
    QFETCH(QList<int>, waits);
    QFETCH(bool, succeeded);
    QFETCH(QString, reasonHas);

    m_server->setResponse("/charts?position=13", busy);
    // Queued: once the busy answer has gone out.
    connect(
        m_server.get(), &ScriptedHttpServer::requestReceived, this,
        [this] { m_server->setResponse("/charts?position=13", chart("TP:A1,B1")); }, Qt::QueuedConnection);
    auto run = makeRun();
    QSignalSpy waiting(run.get(), &CheckRun::waiting);
    QElapsedTimer clock;
    clock.start();
    const SatelliteCheck result = check(*run, {satellite(13)}).constFirst();

    QCOMPARE(result.succeeded(), succeeded);
    // Each text contains the empty string, so rows without an expected reason pass here.
    QVERIFY2(result.reason.contains(reasonHas), qPrintable(result.reason));
    // A successful row asks twice, once for the busy answer and once after the wait. A failed one
    // must not try again.
    QCOMPARE(m_server->requests().size(), succeeded ? 2 : 1);
    if (succeeded) {
        QCOMPARE(waiting.size(), 1);
        QCOMPARE(waiting.at(0).at(0).toString(), satellite(13).name);
        if (!waits.isEmpty()) {
            QCOMPARE(waiting.at(0).at(1).toInt(), waits.constFirst());
            // The announced wait must also have been kept. The bound of 1000 ms fits the one row
            // that lists a wait, of 1 second.
            QVERIFY(clock.elapsed() >= 1000);
        }
    } else {
        QCOMPARE(waiting.size(), 0);
    }
    disconnect(m_server.get(), nullptr, this, nullptr);
}

// Eighteen satellites of one chart site: no two requests closer than the pause.
void PoliteCheckTest::requestsToOneHost_keepThePause()
{
    constexpr auto Pause = 60ms;
    QList<Satellite> satellites;
    // Entries with a negative position are left out. The others each get a base and a chart with
    // the same single channel, so the reports are plain and the timing is what counts.
    for (const Satellite& s : satelliteTable()) {
        if (s.position < 0)
            continue;
        satellites.append(s);
        saveBase(s.position, {test::smallChartRow(u"TP"_s, u"A1"_s)});
        m_server->setResponse("/charts?position=" + QByteArray::number(s.position), chart("TP:A1"));
    }
    QCOMPARE(satellites.size(), 18);
    // Eighteen requests have seventeen gaps, so the run takes at least 17 * 60 = 1020 ms, far
    // below the 30 seconds allowed.
    auto run = makeRun(Pause);
    // Timed where the requests go out: where they arrive, a connection that takes longer than the
    // one before would shorten the gap seen there.
    QElapsedTimer clock;
    clock.start();
    QList<qint64> sent;
    connect(run.get(), &CheckRun::requesting, this, [&] { sent.append(clock.nsecsElapsed()); });
    const QList<SatelliteCheck> results = check(*run, satellites, 30000);

    QCOMPARE(results.size(), 18);
    QCOMPARE(m_server->requests().size(), 18);
    QCOMPARE(sent.size(), 18);
    // Compared in nanoseconds, 60 ms being 60,000,000, because rounding to milliseconds could hide
    // a gap that is slightly short.
    const qint64 pause = std::chrono::nanoseconds(Pause).count();
    // Starts at 1, as the first request has none before it to keep a distance from.
    for (qsizetype i = 1; i < sent.size(); ++i) {
        QVERIFY2(sent.at(i) - sent.at(i - 1) >= pause,
                 qPrintable(u"%1: %2 ns"_s.arg(i).arg(sent.at(i) - sent.at(i - 1))));
    }
}

void PoliteCheckTest::brokenPage_isNotTrusted_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("trusted");

    QTest::newRow("all its rows") << test::smallChart("TP:" + channels(0, 50)) << true;
    // The base has 50 channels. Here 10 are gone, or 20 %, which is accepted; in the next row 40
    // are gone, or 80 %, which is not.
    QTest::newRow("80 % of its rows") << test::smallChart("TP:" + channels(0, 40)) << true;
    QTest::newRow("20 % of its rows") << test::smallChart("TP:" + channels(0, 10)) << false;
    QTest::newRow("no channel rows")
        << QByteArray("<table><tr><td>p</td><td>123TP</td><td></td><td></td><td></td></tr></table>") << false;
    // The replacement marks the names that have a comma after them, and the last one gets its mark
    // by hand: "C0,C1" becomes "C0/deu,C1/deu". init() switches on rus, so these rows do not count
    // as found.
    QTest::newRow("rows in other languages")
        << test::smallChart("TP:" + channels(0, 50).replace(",", "/deu,") + "/deu") << false;
}

void PoliteCheckTest::brokenPage_isNotTrusted()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, trusted);

    // Replaces the two-channel base from init(), which is too small to show a loss by percentage.
    saveBase(13, rowsOf(50));
    const QByteArray base = fileBytes(basePath(folder(), satellite(13).name));
    ScriptedResponse response = ScriptedResponse::ok(page);
    // The page has an ETag that could be kept. If no validators are found afterwards, the reason
    // is the distrust and not a missing header.
    response.headers = {{"ETag", "\"broken\""}};
    m_server->setResponse("/charts?position=13", response);
    auto run = makeRun();
    const SatelliteCheck result = check(*run, {satellite(13)}).constFirst();

    // A page that is not trusted is still a successful check: it was downloaded, read and
    // compared.
    QVERIFY2(result.succeeded(), qPrintable(result.reason));
    QCOMPARE(result.trusted(), trusted);
    QCOMPARE(fileBytes(basePath(folder(), satellite(13).name)), base);
    // A page not trusted is not kept: the next check asks for the whole page again.
    const PageMemory memory(folder());
    QCOMPARE(memory.validatorsFor(m_server->url(u"/charts?position=13"_s)).isEmpty(), !trusted);
    if (!trusted) {
        // The message must name 50, the size of the base, so that the user can see how large the
        // loss is.
        QVERIFY(result.distrust.contains(u"50"_s));
        // The report stays, for the user to judge.
        QVERIFY(!result.report.gone.isEmpty());
    }
}

void PoliteCheckTest::pageDistrust_data()
{
    // The values are the channels in the base, those gone from it, the rows read now and the rows
    // read last time. The fourth is -1 in the cases that judge the base alone.
    QTest::addColumn<PageLoss>("loss");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("trusted");

    // The limit itself is still allowed: 30 of 100 at 30 % passes and 31 does not.
    QTest::newRow("30 of 100 gone") << PageLoss{100, 30, 0, -1} << 30 << true;
    QTest::newRow("31 of 100 gone") << PageLoss{100, 31, 0, -1} << 30 << false;
    // Half the base is gone, far above 30 %, but five channels are too few to judge by. Six of
    // six, two rows below, are enough.
    QTest::newRow("a handful of a small base") << PageLoss{10, 5, 0, -1} << 30 << true;
    QTest::newRow("the whole small base") << PageLoss{2, 2, 0, -1} << 30 << true;
    QTest::newRow("the whole base of more than a handful") << PageLoss{6, 6, 0, -1} << 30 << false;
    QTest::newRow("no base") << PageLoss{0, 0, 0, -1} << 30 << true;
    // At 100 % even a loss of everything passes, by the base and by the rows of last time.
    QTest::newRow("guard off") << PageLoss{100, 100, 0, 200} << 100 << true;
    // The same limit applies to the row count: 100 - 70 = 30 lost passes, and 100 - 69 = 31 does
    // not.
    QTest::newRow("rows: 70 of 100 last time") << PageLoss{0, 0, 70, 100} << 30 << true;
    QTest::newRow("rows: 69 of 100 last time") << PageLoss{0, 0, 69, 100} << 30 << false;
    QTest::newRow("rows: none of 3 last time") << PageLoss{0, 0, 0, 3} << 30 << true;
    QTest::newRow("rows: none of 6 last time") << PageLoss{0, 0, 0, 6} << 30 << false;
    // Three of four rows are lost, or 75 %, but three is within the handful that is let through.
    QTest::newRow("rows: 1 of 4 last time") << PageLoss{0, 0, 1, 4} << 30 << true;
    // At 0 % the handful is still let through, so the case needs six gone channels to be refused.
    QTest::newRow("strict guard: one channel of many") << PageLoss{100, 6, 0, -1} << 0 << false;
}

void PoliteCheckTest::pageDistrust()
{
    QFETCH(PageLoss, loss);
    QFETCH(int, percent);
    QFETCH(bool, trusted);
    // The name is qualified because the test method pageDistrust would otherwise hide the function
    // of the same name. An empty text means that the page is trusted.
    QCOMPARE(veltro::pageDistrust(loss, percent).isEmpty(), trusted);
}

// Two checks on one folder at once, of different satellites: each keeps its pages' validators,
// and neither loses the other's.
void PoliteCheckTest::twoRunsAtOnce_keepEachOthersValidators()
{
    const QList<int> positions{13, 36, 39, 40, 49, 53};
    for (const int position : positions) {
        saveBase(position, {test::smallChartRow(u"TP"_s, u"A1"_s)});
        // Each page gets its own position as its ETag, so validators stored under the wrong
        // address would show up below.
        m_server->setResponse("/charts?position=" + QByteArray::number(position),
                             chart("TP:A1", {{"ETag", "\"" + QByteArray::number(position) + "\""}}));
    }
    auto first = makeRun();
    auto second = makeRun();
    QSignalSpy firstDone(first.get(), &CheckRun::finished);
    QSignalSpy secondDone(second.get(), &CheckRun::finished);
    // The two lists share no satellite, but both runs write to the same validators file.
    first->start({satellite(13), satellite(39), satellite(49)}, LanguageSnapshot(m_languages));
    second->start({satellite(36), satellite(40), satellite(53)}, LanguageSnapshot(m_languages));
    // Both spies are polled together. Waiting for one and then the other would time out if the
    // second run had finished during the first wait.
    QTRY_VERIFY_WITH_TIMEOUT(firstDone.size() == 1 && secondDone.size() == 1, 15000);

    // Read from the folder once both runs are done, so it shows what survived on disk.
    const PageMemory memory(folder());
    for (const int position : positions) {
        const QUrl address = m_server->url(u"/charts?position=%1"_s.arg(position));
        QCOMPARE(memory.validatorsFor(address).etag, "\"" + QByteArray::number(position) + "\"");
        QVERIFY(memory.keptPage(address).has_value());
    }
    QFile file(memory.validatorsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Six pages must give six entries: fewer would mean that one run had overwritten what the
    // other saved.
    QCOMPARE(QJsonDocument::fromJson(file.readAll()).object().size(), positions.size());
}

QTEST_GUILESS_MAIN(PoliteCheckTest)
#include "PoliteCheckTest.moc"
