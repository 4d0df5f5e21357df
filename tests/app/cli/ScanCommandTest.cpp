/*
 * Runs a copy of the driver program as a child process against a scripted HTTP server on this
 * machine, then compares its exit code, standard output, standard error and files with what a scan
 * should give. QtTest calls init() before each test function and each data row, so every run
 * starts in a new folder with Russian settings and the same three charts. The server is one object
 * for the whole class and its list of requests outlives a row, so tests count requests from where
 * the list stood. Within a test, one run hands state to the next only through the folder.
 */
#include "fakes/CheckProcess.h"
#include "fakes/SmallCharts.h"
#include "tools/http/ScriptedHttpServer.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;
using http::ScriptedHttpServer;
using http::ScriptedResponse;
using test::Run;

namespace {

// The export file's lines of smallChart("TP:A1,B2/ukr;TQ:C3") read in Russian: B2 is left out.
const QString HotBirdCsv = u"TP;;;A1;идет открыто;rus;V\r\nTQ;;;C3;идет открыто;rus;V\r\n"_s;
// The one row of position 36, whose chart is smallChart("TP:E1"). Lists of several satellites are
// checked by joining these two strings in the order of the positions given.
const QString EutelsatCsv = u"TP;;;E1;идет открыто;rus;V\r\n"_s;

// A chart of the first layout whose rows give what a receiver needs: the transponder's lines
// and a channel's SID, video and audio PIDs.
QByteArray tunedChart(const QByteArray& frequency, const QByteArray& name, const QByteArray& sid)
{
    // Two table rows: the first is the transponder, the second its one channel. Only frequency,
    // name and SID vary, so two satellites' charts share NID 318, TID 5400, video PID 1210 and
    // audio PID 1220, and a test tells them apart by the other three. The audio cell names rus and
    // eng but there is one audio PID, which the JSON row expects to be paired with rus.
    return "<html><body><table><tr><td>pos</td><td>Tp " + frequency +
           "<br>V<br>tp 4<br>DVB-S2<br>8PSK<br>SR 27500<br>FEC 3/4<br>Europe<br>NTV+<br>NID 318<br>TID 5400</td>"
           "<td></td><td></td><td></td></tr><tr><td></td><td>" +
           sid + "</td><td>" + name +
           "</td><td>TV</td><td>FTA</td><td>RU</td><td>3</td><td>1210</td><td>H.264</td><td>rus<br>eng</td>"
           "<td>1220</td><td>01.01.2026</td></tr></table></body></html>";
}

// A missing or wrongly typed "channels" reads as an empty array and a channel without a name as an
// empty string, so malformed output shows up as a failed comparison in the caller.
QStringList channelNames(const QJsonObject& satellite)
{
    QStringList names;
    for (const QJsonValue& channel : satellite.value(u"channels"_s).toArray())
        names.append(channel.toObject().value(u"name"_s).toString());
    return names;
}

} // namespace

class ScanCommandTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void scan_writesTheChannelsOfTheSatellitesGiven_data();
    void scan_writesTheChannelsOfTheSatellitesGiven();
    void scan_asJson_oneObjectPerSatelliteInTheOrderGiven();
    void request_thatCannotBeDone_asksNothingOfTheSite_data();
    void request_thatCannotBeDone_asksNothingOfTheSite();
    void output_isWrittenWholeOrNotAtAll();
    void enigma2_writesItsFilesIntoTheFolder();
    void unchangedChart_stillGivesItsChannels();
    void baseThatCannotBeRead_doesNotStopAScan();
    void scan_isRecordedInTheHistoryAsAScan();
    void receiverFormats_carryTheChartsTuning_data();
    void receiverFormats_carryTheChartsTuning();

private:
    // Blocks until the program has ended. The driver takes the address off the front, so the
    // command line proper begins with --scan and the caller's arguments follow it. Each call is a
    // process of its own, which makes two calls in one test equal to two separate runs by a
    // scheduler.
    Run scan(const QStringList& arguments)
    {
        QProcess process;
        test::startProgram(process, m_driver,
                           QStringList{u"http://127.0.0.1:%1"_s.arg(m_server.port()), u"--scan"_s} + arguments);
        return test::programEnded(process);
    }
    void addSettings(const QByteArray& lines) { test::addSettings(m_folder->path(), lines); }

    // Held by pointer so that init() can replace it; the old folder is deleted with its
    // QTemporaryDir.
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_driver;
    ScriptedHttpServer m_server;
};

// Setting the three responses again matters as much as the new folder: the server is shared, and
// other tests replace these answers with a 304 or with tuned charts.
void ScanCommandTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_driver = m_folder->filePath(u"veltro"_s);
    // The program is copied into the folder because the tests look for its settings, bases and
    // history beside it. A failure here makes QtTest skip the test function instead of running it
    // without a program.
    QVERIFY(QFile::copy(QStringLiteral(VELTRO_CHECK_DRIVER), m_driver));
    // The expected rows and messages are Russian text, so the language is fixed here and does not
    // depend on the machine.
    addSettings("[Options]\r\nLanguage=ru\r\n");
    // Channels in two transponders, given out of order, so that the list shows the table's order.
    m_server.setResponse("/charts?position=13", ScriptedResponse::ok(test::smallChart("TQ:C3;TP:A1,B2/ukr")));
    m_server.setResponse("/charts?position=36", ScriptedResponse::ok(test::smallChart("TP:E1")));
    // Position 5 is the satellite that fails: it is in the program's list, so the request is
    // accepted, but its page is never there.
    m_server.setResponse("/charts?position=5", ScriptedResponse::withStatus(404));
}

// An empty errHolds is a claim too: standard error must then be empty.
void ScanCommandTest::scan_writesTheChannelsOfTheSatellitesGiven_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("errHolds");

    QTest::newRow("csv, the default") << QStringList{u"13"_s} << 0 << HotBirdCsv << QString();
    QTest::newRow("csv") << QStringList{u"13"_s, u"--format"_s, u"csv"_s} << 0 << HotBirdCsv << QString();
    QTest::newRow("two satellites, in the order given")
        << QStringList{u"36"_s, u"13"_s} << 0 << EutelsatCsv + HotBirdCsv << QString();
    // Of A1, B2/ukr and C3 only B2 is marked ukr, so the option replaces the usual choice of
    // languages and does not add to it.
    QTest::newRow("languages given") << QStringList{u"13"_s, u"--languages"_s, u"ukr"_s} << 0
                                     << u"TP;;;B2;идет открыто;ukr;V\r\n"_s << QString();
    // The failing satellite stands in the middle to show that the ones after it are still scanned.
    // The exit code is 2 although both other lists are written in full.
    QTest::newRow("a satellite that fails: the others are written")
        << QStringList{u"13"_s, u"5"_s, u"36"_s} << 2 << HotBirdCsv + EutelsatCsv
        << u"Astra 4A 4.8°E: не отсканирован: "_s;
    QTest::newRow("every satellite fails: nothing is written")
        << QStringList{u"5"_s} << 2 << QString() << u"Astra 4A 4.8°E: не отсканирован: "_s;
}

void ScanCommandTest::scan_writesTheChannelsOfTheSatellitesGiven()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, errHolds);

    const Run result = scan(arguments);

    QCOMPARE(result.out, out);
    QCOMPARE(result.exitCode, exitCode);
    // Exactly one line break means one line for the one failed satellite, with nothing else said
    // about those that succeeded.
    if (errHolds.isEmpty())
        QCOMPARE(result.err, QString());
    else
        QVERIFY2(result.err.startsWith(errHolds) && result.err.count(u'\n') == 1, qPrintable(result.err));
    // The pages went into files of the scan's own, and none stayed.
    QVERIFY(!QFile::exists(m_folder->filePath(u"cache.txt"_s)));
}

void ScanCommandTest::scan_asJson_oneObjectPerSatelliteInTheOrderGiven()
{
    // One satellite is written as a bare object and several as an array. object() gives an empty
    // object for an array, so the position check below also fails if the single result were
    // wrapped.
    const Run one = scan({u"13"_s, u"--format"_s, u"json"_s});
    QCOMPARE(one.exitCode, 0);
    const QJsonObject hotBird = QJsonDocument::fromJson(one.out.toUtf8()).object();
    QCOMPARE(hotBird.value(u"position"_s).toString(), u"13.0E"_s);
    QCOMPARE(channelNames(hotBird), (QStringList{u"A1"_s, u"C3"_s}));

    const Run two = scan({u"36"_s, u"13"_s, u"--format"_s, u"json"_s});
    QCOMPARE(two.exitCode, 0);
    const QJsonArray satellites = QJsonDocument::fromJson(two.out.toUtf8()).array();
    QCOMPARE(satellites.size(), 2);
    QCOMPARE(satellites.at(0).toObject().value(u"position"_s).toString(), u"36.0E"_s);
    QCOMPARE(channelNames(satellites.at(0).toObject()), QStringList{u"E1"_s});
    // Compares the whole object with the one from the first run: a satellite's JSON must not
    // depend on how many others were asked for or on its place among them.
    QCOMPARE(satellites.at(1).toObject(), hotBird);
}

// Each row breaks one rule of the command line or settings. Where a good position is given as
// well, as 13 beside 14, the whole request is still refused.
void ScanCommandTest::request_thatCannotBeDone_asksNothingOfTheSite_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("errHolds");

    QTest::newRow("no position") << QStringList{u"--format"_s, u"csv"_s} << QByteArray()
                                 << u"Укажите позиции спутников"_s;
    QTest::newRow("a position the list does not have")
        << QStringList{u"13"_s, u"14"_s} << QByteArray() << u"Неизвестная позиция спутника: 14"_s;
    QTest::newRow("an unknown format") << QStringList{u"13"_s, u"--format"_s, u"xml"_s} << QByteArray()
                                       << u"Неизвестный формат «xml»"_s;
    QTest::newRow("enigma2 without a folder")
        << QStringList{u"13"_s, u"--format"_s, u"enigma2"_s} << QByteArray() << u"--output ПАПКА"_s;
    QTest::newRow("m3u without a server")
        << QStringList{u"13"_s, u"--format"_s, u"m3u"_s} << QByteArray() << u"Для списка SAT>IP нужен сервер"_s;
    // The server's name goes into an rtsp address before "?src=". A name with a path and a query
    // of its own would bring its own src, so it is refused.
    QTest::newRow("m3u, a server that would change the address")
        << QStringList{u"13"_s, u"--format"_s, u"m3u"_s, u"--satip-server"_s, u"box/x?src=9"_s} << QByteArray()
        << u"Сервер SAT>IP «box/x?src=9» не подходит"_s;
    // The server comes from the settings file and no --satip-source is given, which counts as one
    // source; two satellites would need two.
    QTest::newRow("m3u, one source for two satellites")
        << QStringList{u"13"_s, u"36"_s, u"--format"_s, u"m3u"_s} << QByteArray("[Receivers]\r\nSatIpServer=box\r\n")
        << u"Спутников 2, а источников SAT>IP 1"_s;
    QTest::newRow("m3u, a source that is no number")
        << QStringList{u"13"_s, u"--format"_s, u"m3u"_s, u"--satip-server"_s, u"box"_s, u"--satip-source"_s, u"a"_s}
        << QByteArray() << u"Источник SAT>IP «a» не подходит"_s;
    QTest::newRow("codes that are no languages")
        << QStringList{u"13"_s, u"--languages"_s, u"russian"_s} << QByteArray() << u"Код языка «russian»"_s;
    // Without --languages the choice comes from the settings file, and clearing Rus leaves no
    // language at all.
    QTest::newRow("no language ticked in the settings file")
        << QStringList{u"13"_s} << QByteArray("[LngCheck]\r\nRus=0\r\n") << u"Не выбран ни один из языков."_s;
}

void ScanCommandTest::request_thatCannotBeDone_asksNothingOfTheSite()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, settings);
    QFETCH(QString, errHolds);
    addSettings(settings);
    // Earlier tests and rows have left their requests on the shared server, so only the difference
    // is meaningful. An equal count after the run proves the refusal came before any download.
    const qsizetype requestsBefore = m_server.requests().size();

    const Run result = scan(arguments);

    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QString());
    QVERIFY2(result.err.contains(errHolds), qPrintable(result.err));
    QCOMPARE(m_server.requests().size(), requestsBefore);
}

// A cron job's list is replaced only by a whole new one: a run that scanned nothing, or a file
// that cannot be written, leaves the last one as it was.
void ScanCommandTest::output_isWrittenWholeOrNotAtAll()
{
    // Three runs in order: a good one that creates the file, one that scans nothing and must leave
    // it alone, and one whose target folder does not exist.
    const QString path = m_folder->filePath(u"channels.csv"_s);
    const Run written = scan({u"13"_s, u"36"_s, u"--output"_s, path});
    QCOMPARE(written.exitCode, 0);
    QCOMPARE(written.out, QString());
    QCOMPARE(written.err, QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), HotBirdCsv + EutelsatCsv);
    // Closed before the next run, because some systems do not let another process replace an open
    // file, and because the same QFile is opened again below.
    file.close();

    const Run failed = scan({u"5"_s, u"--output"_s, path});
    QCOMPARE(failed.exitCode, 2);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), HotBirdCsv + EutelsatCsv);
    file.close();

    const QString nowhere = m_folder->filePath(u"no such folder/channels.csv"_s);
    const Run unwritable = scan({u"13"_s, u"--output"_s, nowhere});
    QCOMPARE(unwritable.exitCode, 2);
    QVERIFY2(unwritable.err.contains(QDir::toNativeSeparators(nowhere)), qPrintable(unwritable.err));
    QVERIFY(!QFile::exists(nowhere));
    const QStringList left = QDir(m_folder->path()).entryList(QDir::Files, QDir::Name);
    // The dot after the name is what is looked for: a temporary file named "channels.csv." plus a
    // suffix would match, while the finished channels.csv does not.
    QVERIFY2(!left.join(u' ').contains(u"channels.csv."_s), qPrintable(left.join(u' ')));
}

// The folder gets lamedb and a bouquet per satellite; the lines for the box's own bouquets.tv
// are printed, and the rows that are not in the list are counted.
void ScanCommandTest::enigma2_writesItsFilesIntoTheFolder()
{
    const QString folder = m_folder->filePath(u"enigma2"_s);
    // The folder is made beforehand and is empty, so the exact listing below also shows that
    // nothing besides the three files is left in it.
    QVERIFY(QDir().mkpath(folder));

    const Run result = scan({u"13"_s, u"36"_s, u"--format"_s, u"enigma2"_s, u"--output"_s, folder});

    // Channels left out for want of tuning do not make the run a failure: they are reported on
    // standard error and the exit code stays 0.
    QCOMPARE(result.exitCode, 0);
    // The number in a bouquet's file name is the position in tenths of a degree: 13.0E gives 130e
    // and 36.0E gives 360e.
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
             (QStringList{u"lamedb"_s, u"userbouquet.veltro_130e.tv"_s, u"userbouquet.veltro_360e.tv"_s}));
    QCOMPARE(result.out,
             u"#SERVICE 1:7:1:0:0:0:0:0:0:0:FROM BOUQUET \"userbouquet.veltro_130e.tv\" ORDER BY bouquet\n"
             "#SERVICE 1:7:1:0:0:0:0:0:0:0:FROM BOUQUET \"userbouquet.veltro_360e.tv\" ORDER BY bouquet\n"_s);
    // The small chart gives no tuning fields: none of its three channels can be tuned.
    QVERIFY2(result.err.startsWith(u"Не записано каналов: 3 ("_s), qPrintable(result.err));
}

// A weekly run against a site that has not changed its chart still writes the channels.
void ScanCommandTest::unchangedChart_stillGivesItsChannels()
{
    // The first run has to come before the 304 is set: it is the one that stores the ETag and what
    // the second run repeats.
    ScriptedResponse first = ScriptedResponse::ok(test::smallChart("TQ:C3;TP:A1,B2/ukr"));
    first.headers = {{"ETag", "\"v1\""}};
    m_server.setResponse("/charts?position=13", first);
    QCOMPARE(scan({u"13"_s}).out, HotBirdCsv);

    // A 304 has no page with it, so the channels of the second run can only come from what the
    // first left in the folder.
    m_server.setResponse("/charts?position=13", ScriptedResponse::withStatus(304));
    const Run again = scan({u"13"_s});

    // The last request is the second run's. The ETag must come back exactly as sent, quotes
    // included.
    QCOMPARE(m_server.requestHeader(m_server.requests().size() - 1, "If-None-Match"), QByteArray("\"v1\""));
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(again.out, HotBirdCsv);
    QCOMPARE(again.err, QString());
}

// A scan compares with nothing: unlike a check, it has no use for the satellite's base.
void ScanCommandTest::baseThatCannotBeRead_doesNotStopAScan()
{
    // Makes a folder where the base file would be, so opening that path as a file fails on every
    // system without changing permissions.
    QVERIFY(QDir(m_folder->path()).mkpath(u"Base/Hot Bird 13.0°E.rec"_s));

    const Run result = scan({u"13"_s});

    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, HotBirdCsv);
    QCOMPARE(result.err, QString());
}

void ScanCommandTest::scan_isRecordedInTheHistoryAsAScan()
{
    // The exit code is 2 because position 5 fails, yet position 13 must still be recorded.
    QCOMPARE(scan({u"13"_s, u"5"_s}).exitCode, 2);

    {
        // The inner block ends the life of the database and query objects before removeDatabase();
        // Qt requires that no object still uses a connection when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"history"_s);
        db.setDatabaseName(m_folder->filePath(u"history.sqlite"_s));
        QVERIFY(db.open());
        QSqlQuery runs(db);
        QVERIFY(runs.exec(u"SELECT position, source, all_channels, in_languages FROM runs ORDER BY id"_s));
        QVERIFY(runs.next());
        QCOMPARE(runs.value(0).toInt(), 13);
        QCOMPARE(runs.value(1).toInt(), 0); // a scan, as the window's
        // All channels are A1, B2 and C3; in the chosen languages are A1 and C3, as B2 is
        // Ukrainian.
        QCOMPARE(runs.value(2).toInt(), 3);
        QCOMPARE(runs.value(3).toInt(), 2);
        QVERIFY(!runs.next()); // nothing of the satellite that failed
    }
    QSqlDatabase::removeDatabase(u"history"_s);
}

// Each format writes the same chart values its own way: FEC 3/4 is fec=34 in m3u, while dvbv5
// gives 11766 as 11766000 and 27500 as 27500000. In the m3u row sources 1,2,3 pair with positions
// 13,5,36, so the second channel listed has src=3, not 2.
void ScanCommandTest::receiverFormats_carryTheChartsTuning_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("outHolds");

    // Position 5 fails: the satellites after it keep their own SAT>IP sources.
    QTest::newRow("m3u") << QStringList{u"13"_s, u"5"_s, u"36"_s, u"--format"_s, u"m3u"_s, u"--satip-server"_s,
                                        u"10.0.0.2"_s, u"--satip-source"_s, u"1,2,3"_s}
                         << QStringList{u"#EXTM3U\n"_s, u"#EXTINF:-1,Первый\n"_s,
                                        u"rtsp://10.0.0.2/?src=1&freq=11766&pol=v&msys=dvbs2&mtype=8psk&sr=27500&fec=34"_s,
                                        u"#EXTINF:-1,Второй\n"_s, u"rtsp://10.0.0.2/?src=3&freq=12130&pol=v"_s};
    QTest::newRow("vdr") << QStringList{u"13"_s, u"36"_s, u"--format"_s, u"vdr"_s}
                         << QStringList{u"Первый;NTV+:11766:"_s, u":S13.0E:27500:1210"_s, u":1210=27:1220=rus:0:0:"_s,
                                        u":1201:318:5400:"_s, u"Второй;NTV+:12130:"_s, u":S36.0E:"_s};
    QTest::newRow("dvbv5") << QStringList{u"13"_s, u"--format"_s, u"dvbv5"_s}
                           << QStringList{u"[Первый]"_s, u"SERVICE_ID = 1201"_s, u"FREQUENCY = 11766000"_s,
                                          u"DELIVERY_SYSTEM = DVBS2"_s, u"SYMBOL_RATE = 27500000"_s};
    QTest::newRow("json") << QStringList{u"13"_s, u"--format"_s, u"json"_s}
                          << QStringList{u"\"sid\":1201"_s, u"\"tsid\":5400"_s, u"{\"pid\":1220,\"language\":\"rus\"}"_s};
}

// What a receiver needs comes from the chart through the scan into each list.
void ScanCommandTest::receiverFormats_carryTheChartsTuning()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, outHolds);
    // Replaces the charts from init(), which have no tuning fields and would leave these formats
    // without usable channels.
    m_server.setResponse("/charts?position=13", ScriptedResponse::ok(tunedChart("11766", "Первый", "1201")));
    m_server.setResponse("/charts?position=36", ScriptedResponse::ok(tunedChart("12130", "Второй", "1301")));

    const Run result = scan(arguments);

    // contains() compares whole arguments, so only the row that really asks for position 5 expects
    // 2; "1,2,3" or "36" cannot match by accident.
    QCOMPARE(result.exitCode, arguments.contains(u"5"_s) ? 2 : 0);
    // The pieces are looked for one by one; their order in the output is not checked.
    for (const QString& piece : outHolds)
        QVERIFY2(result.out.contains(piece), qPrintable(piece + u"\n--- in ---\n"_s + result.out));
}

// Starts the tests with a QCoreApplication, so no display is needed. The .moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(ScanCommandTest)
#include "ScanCommandTest.moc"
