/*
 * Drives CheckRun against a local scripted server and a temporary files folder, and checks its
 * results, its signals and what it leaves on disk. init() gives each test a fresh folder with
 * bases for three satellites and sets the server to answer one with a chart, one with 404 and one
 * with silence. The tests then start a run, wait on its signals, and cancel, restart or destroy it
 * at awkward moments. The server and its list of requests are shared by the tests, so request
 * counts are taken from a starting point.
 */
#include "watch/CheckRun.h"

#include "bases/BaseFile.h"
#include "fakes/FakeLanguageChoice.h"
#include "fakes/SmallCharts.h"
#include "tools/http/ScriptedHttpServer.h"
#include "watch/CheckResults.h"
#include "watch/WatchedSatellites.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;
using namespace veltro;
using http::ScriptedHttpServer;
using http::ScriptedResponse;

namespace {

// The position must be in the satellite table; the result is dereferenced without a check.
Satellite satellite(int position)
{
    return *satelliteAtPosition(position);
}

QStringList namesOf(const QList<ChannelRow>& rows)
{
    QStringList names;
    for (const ChannelRow& row : rows)
        names.append(row.cell(NameCell));
    return names;
}

} // namespace

class CheckRunTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void run_reportsEachSatelliteAndGoesOnAfterFailures();
    void cancelledInADownload_stopsAtOnceAndLeavesNoFile();
    void cancelledByAListener_checksNoFurther();
    void restartedByAListener_runsTheNewListOnce();
    void destroyedAtAnyMoment_leavesNoCacheFile_data();
    void destroyedAtAnyMoment_leavesNoCacheFile();
    void savedAsBase_isWhatTheScanRead();

private:
    std::unique_ptr<CheckRun> makeRun()
    {
        // The short transfer timeout turns the silent answer into a download failure after 300 ms,
        // well inside the waits of the tests. With no pause, satellites follow each other at once.
        CheckOptions options = defaultCheckOptions(std::chrono::seconds(30));
        options.download.transferTimeout = std::chrono::milliseconds(300);
        options.pause = std::chrono::milliseconds(0);
        return std::make_unique<CheckRun>(m_network, folder(), QUrl(u"http://127.0.0.1:%1"_s.arg(m_server.port())),
                                          options);
    }
    QString folder() const { return m_folder->path() + u'/'; }
    // Bases are written by the same function that saves a scan, so they have the real file format.
    // The fixed day comes back in reports as "01.12.2026".
    void saveBase(int position, const QList<ChannelRow>& rows)
    {
        SatelliteCheck check;
        check.satellite = satellite(position);
        check.scannedRows = rows;
        saveScannedAsBase(folder(), check, QDate(2026, 12, 1));
    }
    // The files folder holds the bases, and the pages kept for the next check, and nothing else.
    bool holdsOnlyBases() const
    {
        // Hidden entries are listed too, so a leftover temporary file cannot go unnoticed.
        // removeOne does nothing when a name is absent, so the check also holds before any page
        // has been kept.
        QStringList entries = QDir(m_folder->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
        entries.removeOne(QString::fromLatin1(PageMemory::PagesFolderName));
        entries.removeOne(QString::fromLatin1(PageMemory::ValidatorsFileName));
        return entries == QStringList{u"Base"_s};
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    ScriptedHttpServer m_server;
    // A network manager cannot be copied, so a run works with this very object and must be gone
    // before it. The runs are local to the test functions, which sees to that.
    QNetworkAccessManager m_network;
    test::FakeLanguageChoice m_languages;
};

void CheckRunTest::init()
{
    // QTest calls init() before each test function and each data row, so no base or kept page
    // passes from one to the next.
    m_folder = std::make_unique<QTemporaryDir>();
    m_languages.rus = true;
    // Against the base saved below, A1 stays, New appears, Gone is missing, and Moved goes from TP
    // to TQ: one row of each kind.
    m_server.setResponse("/charts?position=13", ScriptedResponse::ok(test::smallChart("TP:A1,New;TQ:Moved")));
    m_server.setResponse("/charts?position=5", ScriptedResponse::withStatus(404, "no such chart"));
    m_server.setResponse("/charts?position=356", ScriptedResponse::silence());
    saveBase(13, {test::smallChartRow(u"TP"_s, u"A1"_s), test::smallChartRow(u"TP"_s, u"Gone"_s),
                  test::smallChartRow(u"TP"_s, u"Moved"_s)});
    saveBase(5, {test::smallChartRow(u"TP"_s, u"A1"_s)});
    saveBase(356, {test::smallChartRow(u"TP"_s, u"A1"_s)});
}

void CheckRunTest::run_reportsEachSatelliteAndGoesOnAfterFailures()
{
    // A base that is a folder cannot be read; its chart is not even asked for.
    QVERIFY(QDir().mkpath(basePath(folder(), satellite(359).name)));
    QList<Satellite> satellites = satellitesWithBase(folder());
    QCOMPARE(satellites.size(), 3); // the folder is no base
    satellites.append(satellite(359));
    // Taken before the run, to compare byte for byte at the end.
    const QByteArray hotBirdBase = [&] {
        QFile file(basePath(folder(), satellite(13).name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    auto run = makeRun();
    // The spies are attached before start(), so that no early signal is missed.
    QSignalSpy started(run.get(), &CheckRun::satelliteStarted);
    QSignalSpy checked(run.get(), &CheckRun::satelliteChecked);
    QSignalSpy finished(run.get(), &CheckRun::finished);
    run->start(satellites, LanguageSnapshot(m_languages));
    QVERIFY(finished.wait(10000));

    QCOMPARE(started.size(), 4);
    // The arguments are the satellite's number in the list counted from 1, the length of the list,
    // and the name.
    QCOMPARE(started.at(0), (QVariantList{1, 4, u"Amos 4.0°W"_s}));
    QCOMPARE(started.at(3), (QVariantList{4, 4, u"Thor 6 0.8°W"_s}));
    QCOMPARE(checked.size(), 4);
    QVERIFY(!run->isRunning());

    const QList<SatelliteCheck>& results = run->results();
    QCOMPARE(results.size(), 4);
    QCOMPARE(results.at(0).satellite.position, 356); // stalled past its timeout
    QCOMPARE(results.at(0).failure, SatelliteCheck::Failure::Download);
    QVERIFY(!results.at(0).reason.isEmpty());
    QCOMPARE(results.at(1).satellite.position, 5);
    QCOMPARE(results.at(1).failure, SatelliteCheck::Failure::Download);
    // The wording of the reason may give the code or the phrase, so either is accepted.
    QVERIFY2(results.at(1).reason.contains(u"404"_s) ||
                 results.at(1).reason.contains(u"not found"_s, Qt::CaseInsensitive),
             qPrintable(results.at(1).reason));
    QCOMPARE(results.at(3).failure, SatelliteCheck::Failure::UnreadableBase);
    QVERIFY(!results.at(3).reason.isEmpty());

    const SatelliteCheck& hotBird = results.at(2);
    QVERIFY2(hotBird.succeeded(), qPrintable(hotBird.reason));
    QCOMPARE(namesOf(hotBird.report.appeared), QStringList{u"New"_s});
    QCOMPARE(namesOf(hotBird.report.gone), QStringList{u"Gone"_s});
    QCOMPARE(hotBird.report.moved.size(), 1);
    QCOMPARE(hotBird.report.moved.at(0).before.cell(TransponderCell), u"TP"_s);
    QCOMPARE(hotBird.report.moved.at(0).after.cell(TransponderCell), u"TQ"_s);
    QCOMPARE(hotBird.report.unchanged, 1);
    QCOMPARE(hotBird.report.baseDate, u"01.12.2026"_s);
    // As a scan leaves its table: sorted by transponder and numbered.
    QCOMPARE(namesOf(hotBird.scannedRows), (QStringList{u"A1"_s, u"New"_s, u"Moved"_s}));
    QCOMPARE(hotBird.scannedRows.at(2).cell(NumberCell), u"3"_s);

    QVERIFY(!m_server.requests().contains("/charts?position=359"));
    QVERIFY(holdsOnlyBases());
    QFile file(basePath(folder(), satellite(13).name)); // no base is written by a check
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), hotBirdBase);
}

void CheckRunTest::cancelledInADownload_stopsAtOnceAndLeavesNoFile()
{
    auto run = makeRun();
    QSignalSpy checked(run.get(), &CheckRun::satelliteChecked);
    QSignalSpy finished(run.get(), &CheckRun::finished);
    QSignalSpy requested(&m_server, &ScriptedHttpServer::requestReceived);
    // The first satellite gets no answer, so once its request has arrived the run is surely still
    // inside the download.
    run->start({satellite(356), satellite(13)}, LanguageSnapshot(m_languages));
    QVERIFY(requested.wait(5000));

    run->cancel();
    QVERIFY(!run->isRunning());
    // The timeout is 300 ms. A timer or reply still alive after cancel() would have reported by
    // now and shown up in the spies.
    QTest::qWait(500); // past the timeout the download would have had

    QCOMPARE(checked.size(), 0);
    QCOMPARE(finished.size(), 0);
    QCOMPARE(requested.size(), 1);
    QVERIFY(holdsOnlyBases());
}

void CheckRunTest::cancelledByAListener_checksNoFurther()
{
    auto run = makeRun();
    // cancel() is called from inside the run's own signal, so the run has to notice on return that
    // it must not go on to the next satellite.
    connect(run.get(), &CheckRun::satelliteChecked, run.get(), [&] { run->cancel(); });
    QSignalSpy finished(run.get(), &CheckRun::finished);
    const qsizetype requestsBefore = m_server.requests().size();
    run->start({satellite(13), satellite(5)}, LanguageSnapshot(m_languages));
    // A cancelled run does not emit finished, so the state is polled instead. The extra 100 ms
    // gives an unwanted second request time to arrive.
    QTRY_VERIFY_WITH_TIMEOUT(!run->isRunning(), 5000);
    QTest::qWait(100);

    QCOMPARE(run->results().size(), 1);
    QCOMPARE(finished.size(), 0);
    QCOMPARE(m_server.requests().mid(requestsBefore), QList<QByteArray>{"/charts?position=13"});
}

void CheckRunTest::restartedByAListener_runsTheNewListOnce()
{
    auto run = makeRun();
    bool restarted = false;
    connect(run.get(), &CheckRun::satelliteChecked, run.get(), [&] {
        // exchange returns the old value, so the body runs for the first result alone. Without the
        // flag, each result of the new list would start the list over again.
        if (std::exchange(restarted, true))
            return;
        run->cancel();
        run->start({satellite(36), satellite(13)}, LanguageSnapshot(m_languages));
    });
    QSignalSpy started(run.get(), &CheckRun::satelliteStarted);
    QSignalSpy finished(run.get(), &CheckRun::finished);
    // Satellite 5 of this list must never start: the restart happens while 13 is being reported.
    run->start({satellite(13), satellite(5)}, LanguageSnapshot(m_languages));
    QVERIFY(finished.wait(10000));
    QTest::qWait(100);

    QCOMPARE(started.size(), 3); // 13, then the new list's 36 and 13, each once
    QCOMPARE(finished.size(), 1);
    QCOMPARE(run->results().size(), 2);
    QCOMPARE(run->results().at(0).satellite.position, 36);
    QCOMPARE(run->results().at(1).satellite.position, 13);
}

void CheckRunTest::destroyedAtAnyMoment_leavesNoCacheFile_data()
{
    QTest::addColumn<int>("afterMs");
    // The delays spread the destruction over different stages of the run, from before its first
    // events are handled to well into its work.
    for (const int ms : {0, 2, 5, 10, 20, 40, 80})
        QTest::addRow("%d ms in", ms) << ms;
}

void CheckRunTest::destroyedAtAnyMoment_leavesNoCacheFile()
{
    QFETCH(int, afterMs);
    // Twenty thousand channels, C0 to C19999, sent in pieces, make the download and the reading
    // long enough to be interrupted.
    QByteArray names = "C0";
    for (int i = 1; i < 20000; ++i)
        names += ",C" + QByteArray::number(i);
    ScriptedResponse big = ScriptedResponse::ok(test::smallChart("TP:" + names));
    big.pieceSize = 64 * 1024;
    m_server.setResponse("/charts?position=13", big);

    auto run = makeRun();
    run->start({satellite(13), satellite(13)}, LanguageSnapshot(m_languages));
    QTest::qWait(afterMs);
    // Destroyed without cancel(), so the destructor itself must clear up. The short wait after it
    // lets events still queued run against the destroyed object's leftovers.
    run.reset();
    QTest::qWait(20);

    QVERIFY(holdsOnlyBases());
}

void CheckRunTest::savedAsBase_isWhatTheScanRead()
{
    auto run = makeRun();
    QSignalSpy finished(run.get(), &CheckRun::finished);
    run->start({satellite(13)}, LanguageSnapshot(m_languages));
    QVERIFY(finished.wait(10000));
    // Replaces the base of 1 December with the rows just scanned. The second run reads the same
    // chart, so A1, New and Moved are the three unchanged rows, and the new date shows that the
    // new base was used.
    saveScannedAsBase(folder(), run->results().constFirst(), QDate(2026, 12, 16));

    run->start({satellite(13)}, LanguageSnapshot(m_languages));
    // The same spy serves both runs, since wait() returns on the next emission and not on one
    // already counted.
    QVERIFY(finished.wait(10000));
    const ChangeReport& report = run->results().constFirst().report;
    QVERIFY(!report.hasChanges());
    QCOMPARE(report.unchanged, 3);
    QCOMPARE(report.baseDate, u"16.12.2026"_s);
}

QTEST_GUILESS_MAIN(CheckRunTest)
#include "CheckRunTest.moc"
