/*
 * Runs the driver program with --check, --history or --help against a scripted server and checks
 * exit codes, messages and the state left in the files folder. That state is prepared and read
 * back in this process through the program's own functions for bases and page validators, while
 * the checks run as child processes. init() gives every test a new folder, a new server and a base
 * of twenty channels for position 13, against which the pages are measured. A test changes the
 * server's answer between runs to play the next day.
 */
#include "bases/BaseFile.h"
#include "fakes/CheckProcess.h"
#include "fakes/ScriptedAnswers.h"
#include "fakes/SmallCharts.h"
#include "platform/net/PageMemory.h"
#include "tools/http/ScriptedHttpServer.h"
#include "watch/CheckResults.h"
#include "watch/WatchedSatellites.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;
using http::ScriptedHttpServer;
using http::ScriptedResponse;
using test::fileBytes;
using test::Run;

namespace {

// The ETag is sent as given, so callers pass it with its quotes; without one the response has no
// such header and the program has nothing to ask with next time.
ScriptedResponse chart(const QByteArray& layout, const QByteArray& etag = {})
{
    ScriptedResponse response = ScriptedResponse::ok(test::smallChart(layout));
    if (!etag.isEmpty())
        response.headers = {{"ETag", etag}};
    return response;
}

// channels(3) gives "C0,C1,C2". The names are those of the base made in init(), so "TP:" +
// channels(20) is a page without changes.
QByteArray channels(int count)
{
    QByteArrayList names;
    for (int i = 0; i < count; ++i)
        names.append("C" + QByteArray::number(i));
    return names.join(',');
}

} // namespace

// "veltro --check" as a scheduler runs it, day after day: what it asks of the chart site, and what
// it does with answers it should not trust.
class UnattendedCheckTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void unchangedPage_isNotReadAndRepeatsTheLastRun();
    void brokenPage_endsWithThreeAndTouchesNothing_data();
    void brokenPage_endsWithThreeAndTouchesNothing();
    void busySite_isWaitedForOnStandardError();
    void twoChecksAtOnce_keepEachOthersValidators();
    void help_namesEveryExitStatus();

private:
    // The address comes first because the driver removes it. The port is read at each call, since
    // every test has a server of its own.
    QStringList arguments(const QString& command, const QStringList& more) const
    {
        return QStringList{u"http://127.0.0.1:%1"_s.arg(m_server->port()), command} + more;
    }
    Run run(const QString& command, const QStringList& more)
    {
        QProcess process;
        test::startProgram(process, m_driver, arguments(command, more));
        return test::programEnded(process);
    }
    QString folder() const { return m_folder->path() + u'/'; }
    // Writes a base directly, without a check, so that a test starts as if an earlier run had
    // accepted these rows. The position must be one in the program's list, because the lookup's
    // result is dereferenced at once.
    void saveBase(int position, const QList<ChannelRow>& rows)
    {
        SatelliteCheck check;
        check.satellite = *satelliteAtPosition(position);
        check.scannedRows = rows;
        saveScannedAsBase(folder(), check, QDate(2026, 12, 1));
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ScriptedHttpServer> m_server;
    QString m_driver;
};

void UnattendedCheckTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    // A new server for each test makes its request numbers start at 0, which the tests rely on
    // when they read request 0 or 1.
    m_server = std::make_unique<ScriptedHttpServer>();
    m_driver = m_folder->filePath(u"veltro"_s);
    QVERIFY(QFile::copy(QStringLiteral(VELTRO_CHECK_DRIVER), m_driver));
    QFile settings(m_folder->filePath(u"MyIni.ini"_s));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[Options]\r\nLanguage=ru\r\n");
    settings.close();
    QList<ChannelRow> rows;
    // Twenty rows, C0 to C19, so that a page's size is easy to state as a share of the base: four
    // channels are 20 %.
    for (int i = 0; i < 20; ++i)
        rows.append(test::smallChartRow(u"TP"_s, u"C%1"_s.arg(i)));
    saveBase(13, rows);
}

void UnattendedCheckTest::unchangedPage_isNotReadAndRepeatsTheLastRun()
{
    // The page has the base's twenty channels and one more, so the first check finds one change
    // and ends with 1.
    m_server->setResponse("/charts?position=13", chart("TP:" + channels(20) + ",New", "\"v1\""));
    const Run first = run(u"--check"_s, {u"13"_s});
    QCOMPARE(first.exitCode, 1);
    QVERIFY(m_server->requestHeader(0, "User-Agent").startsWith("Veltro/"));

    ScriptedResponse notModified = ScriptedResponse::withStatus(304);
    notModified.headers = {{"ETag", "\"v1\""}};
    m_server->setResponse("/charts?position=13", notModified);
    const Run second = run(u"--check"_s, {u"13"_s});
    QCOMPARE(m_server->requestHeader(1, "If-None-Match"), QByteArray("\"v1\""));
    // Status 0 and no output: the channel found yesterday is not announced again when the page has
    // not changed.
    QCOMPARE(second.exitCode, 0);
    QCOMPARE(second.out, QString());
    QCOMPARE(second.err, QString());

    // A third run, with the plot's counts as the second left them, and no event of its own.
    const Run satellites = run(u"--history"_s, {});
    // The saved base counts as the first run and the two checks as the second and third.
    QVERIFY2(satellites.out.contains(u"запусков: 3"_s), qPrintable(satellites.out));
    const Run events = run(u"--history"_s, {u"13"_s, u"--since"_s, QDate::currentDate().toString(Qt::ISODate)});
    QCOMPARE(events.exitCode, 0);
    QCOMPARE(events.out.split(u'\n', Qt::SkipEmptyParts).size(), 2); // the first check: its summary, one new
}

// The last row joins a page that is not believed with a satellite that gets a 404: status 3 must
// win over the 2 of an ordinary failure.
void UnattendedCheckTest::brokenPage_endsWithThreeAndTouchesNothing_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QStringList>("positions");

    // A transponder row with no channels under it: a table that can be read but offers nothing to
    // compare.
    const QByteArray noChannels = "<table><tr><td>p</td><td>123TP</td><td></td><td></td><td></td></tr></table>";
    QTest::newRow("20 % of its rows") << test::smallChart("TP:" + channels(4)) << QStringList{u"13"_s};
    QTest::newRow("no channel rows") << noChannels << QStringList{u"13"_s};
    QTest::newRow("and a satellite that fails") << test::smallChart("TP:" + channels(4))
                                                << QStringList{u"13"_s, u"5"_s};
}

void UnattendedCheckTest::brokenPage_endsWithThreeAndTouchesNothing()
{
    QFETCH(QByteArray, page);
    QFETCH(QStringList, positions);

    saveBase(5, {test::smallChartRow(u"TP"_s, u"A1"_s)});
    m_server->setResponse("/charts?position=5", ScriptedResponse::withStatus(404));
    ScriptedResponse broken = ScriptedResponse::ok(page);
    // The page carries an ETag so that there is something to store. Had it been kept, the next
    // check could get a 304 and never see the repaired page.
    broken.headers = {{"ETag", "\"broken\""}};
    m_server->setResponse("/charts?position=13", broken);
    // Taken before the run, so that the base can be compared byte for byte afterwards.
    const QByteArray base = fileBytes(basePath(folder(), satelliteAtPosition(13)->name));

    const Run result = run(u"--check"_s, positions);
    QCOMPARE(result.exitCode, 3);
    QCOMPARE(result.out, QString());
    QVERIFY2(result.err.contains(u"Hot Bird 13.0°E"_s) && result.err.contains(u"не вызывает доверия"_s),
             qPrintable(result.err));
    QCOMPARE(fileBytes(basePath(folder(), satelliteAtPosition(13)->name)), base);
    // The history has the bases it started from, and no run of the check.
    const Run satellites = run(u"--history"_s, {});
    // The saved base alone makes one run; a recorded check of position 13 would make it two.
    QVERIFY2(!satellites.out.contains(u"запусков: 2"_s), qPrintable(satellites.out));
    // Nor is the page kept: the next check asks for all of it.
    QVERIFY(PageMemory(folder()).validatorsFor(m_server->url(u"/charts?position=13"_s)).isEmpty());
}

void UnattendedCheckTest::busySite_isWaitedForOnStandardError()
{
    ScriptedResponse busy = ScriptedResponse::withStatus(429);
    busy.headers = {{"Retry-After", "1"}};
    m_server->setResponse("/charts?position=13", busy);
    // The queued connection lets the server finish with the current request before the answer
    // changes, so the first request gets the 429 and the repeat gets the chart. Later requests
    // only set the same chart again.
    connect(
        m_server.get(), &ScriptedHttpServer::requestReceived, this,
        [this] { m_server->setResponse("/charts?position=13", chart("TP:" + channels(20))); },
        Qt::QueuedConnection);
    const Run result = run(u"--check"_s, {u"13"_s});
    QCOMPARE(result.exitCode, 0);
    // Two requests: the refused one and a single repeat after the one second that Retry-After
    // names.
    QCOMPARE(m_server->requests().size(), 2);
    QVERIFY2(result.err.contains(u"Hot Bird 13.0°E: сайт просит подождать, повторю через 1 с"_s),
             qPrintable(result.err));
}

// Two checks started together by two schedulers on one files folder.
void UnattendedCheckTest::twoChecksAtOnce_keepEachOthersValidators()
{
    // Each process gets two of these positions, 13 and 39 against 36 and 40. If one saved only
    // what it knew itself, the other's ETags would be lost.
    const QList<int> positions{13, 36, 39, 40};
    for (const int position : positions) {
        // Replaces the base of twenty for position 13 as well; against that one, a page with a
        // single channel would be too small to be believed.
        saveBase(position, {test::smallChartRow(u"TP"_s, u"C0"_s)});
        m_server->setResponse("/charts?position=" + QByteArray::number(position),
                              chart("TP:C0", "\"" + QByteArray::number(position) + "\""));
    }
    QProcess first;
    QProcess second;
    // Both are started before either is waited for, so that their runs can overlap.
    test::startProgram(first, m_driver, arguments(u"--check"_s, {u"13"_s, u"39"_s}));
    test::startProgram(second, m_driver, arguments(u"--check"_s, {u"36"_s, u"40"_s}));
    QCOMPARE(test::programEnded(first).exitCode, 0);
    QCOMPARE(test::programEnded(second).exitCode, 0);

    // Read only after both processes have ended, so it holds what the two left together.
    const PageMemory memory(folder());
    for (const int position : positions) {
        const QUrl address = m_server->url(u"/charts?position=%1"_s.arg(position));
        QCOMPARE(memory.validatorsFor(address).etag, "\"" + QByteArray::number(position) + "\"");
    }
}

void UnattendedCheckTest::help_namesEveryExitStatus()
{
    const Run help = run(u"--help"_s, {});
    QCOMPARE(help.exitCode, 0);
    // The text " - " after the digit ties it to an entry in the list of statuses, so a number
    // elsewhere in the help does not count.
    for (const QString& status : {u"0 - "_s, u"1 - "_s, u"2 - "_s, u"3 - "_s})
        QVERIFY2(help.out.contains(status), qPrintable(help.out));
}

QTEST_GUILESS_MAIN(UnattendedCheckTest)
#include "UnattendedCheckTest.moc"
