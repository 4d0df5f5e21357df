/*
 * Starts the command line in processes of its own and compares exit code, standard output and
 * standard error with the expected text. Charts come from a scripted HTTP server on 127.0.0.1. Qt
 * Test calls init() before each test function and each data row, so a test begins with a fresh
 * folder holding the driver's copy, a settings file and two bases, and then alters that folder or
 * the server before it starts a process. check() and history() run the driver, which is handed the
 * server's address as its first argument; runProgram() runs a copy of the program, which learns
 * the address from its settings file. A check is expected to exit with 0 for no change, 1 for
 * changes and 2 for a failure or refusal.
 */
#include "bases/BaseFile.h"
#include "fakes/CheckProcess.h"
#include "fakes/SmallCharts.h"
#include "tools/http/ScriptedHttpServer.h"
#include "watch/CheckResults.h"
#include "watch/WatchedSatellites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;
using http::ScriptedHttpServer;
using http::ScriptedResponse;

namespace {

using test::Run;

} // namespace

// Qt Test runs the private slots as tests, apart from init() and the slots ending in _data, which
// supply the rows for the slot of the same name. The helpers stand under a plain private section
// so that they are not taken for tests.
class CheckCommandTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void check_printsChangesAndExits_data();
    void check_printsChangesAndExits();
    void languagesComeFromTheSettingsFile();
    void noLanguageTicked_checksNothing();
    void twoChecksAndTheWindow_neverReadEachOthersPage();
    void report_inTheLanguageTheSettingsFilePins();
    void layoutProblems_inTheLanguageTheSettingsFilePins();
    void unknownOption_isNamedOnOneLineAsWritten_data();
    void unknownOption_isNamedOnOneLineAsWritten();
    void program_answersWithoutADisplay_data();
    void program_answersWithoutADisplay();
    void program_leavesQtsOwnOptionsToTheWindow_data();
    void program_leavesQtsOwnOptionsToTheWindow();
    void program_checksTheChartSiteOfItsSettingsFile_data();
    void program_checksTheChartSiteOfItsSettingsFile();
    void check_keepsItsHistory();
    void read_printsTheTableAndTheRowsItPassedOver_data();
    void read_printsTheTableAndTheRowsItPassedOver();
    void check_namesTheRowsItPassedOver();
    void window_withoutItsModule_saysWhy();
    void check_goesOnWithoutItsHistory();
    void history_refusesWhatItCannotAnswer_data();
    void history_refusesWhatItCannotAnswer();

private:
    // Kept apart from ended() so that a test can have two processes running at once before it
    // waits for either.
    static void start(QProcess& process, const QString& program, const QStringList& arguments)
    {
        test::startProgram(process, program, arguments);
    }
    // The limit holds for one process and is given in milliseconds: 20000 is twenty seconds.
    static Run ended(QProcess& process, int timeoutMs = 20000) { return test::programEnded(process, timeoutMs); }
    Run run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        start(process, program, arguments);
        return ended(process);
    }
    QStringList checkArguments(const QStringList& arguments) const
    {
        return QStringList{u"http://127.0.0.1:%1"_s.arg(m_server.port()), u"--check"_s} + arguments;
    }
    Run check(const QStringList& arguments) { return run(m_driver, checkArguments(arguments)); }
    // Without arguments the driver lists the satellites its history knows; with one position, and
    // perhaps --since or --until, it tells that satellite's changes.
    Run history(const QStringList& arguments)
    {
        return run(m_driver, QStringList{u"http://127.0.0.1:%1"_s.arg(m_server.port()), u"--history"_s} + arguments);
    }
    // A copy of the program itself in the files folder, which it then keeps its files in; with
    // its window's module beside it, where the window is one.
    QString copyProgram()
    {
        // The name differs from the driver's "veltro", so both can lie in one folder.
        // QFile::copy() does not overwrite, hence the test for an existing file, which lets a test
        // call this more than once. A failure ends the whole test run through qFatal(), because
        // QVERIFY returns without a value and cannot stand in a function that returns one.
        const QString program = m_folder->filePath(u"veltro-program"_s);
        if (!QFile::exists(program) && !QFile::copy(QStringLiteral(VELTRO_PROGRAM), program))
            qFatal("cannot copy the program");
        // Where the window is built into the program the macro is empty, isFile() is false and
        // nothing is copied.
        const QFileInfo module(QStringLiteral(VELTRO_WINDOW_MODULE));
        const QString moduleCopy = m_folder->filePath(module.fileName());
        if (module.isFile() && !QFile::exists(moduleCopy) && !QFile::copy(module.filePath(), moduleCopy))
            qFatal("cannot copy the window's module");
        return program;
    }
    Run runProgram(const QStringList& arguments) { return run(copyProgram(), arguments); }
    // The position has to be one of the satellite list, since the result of the lookup is
    // dereferenced at once. It is the whole number used on the command line and in the chart's
    // address: 13 for 13.0°E, 5 for 4.8°E.
    void saveBase(int position, const QList<ChannelRow>& rows)
    {
        SatelliteCheck check;
        check.satellite = *satelliteAtPosition(position);
        check.scannedRows = rows;
        // The expected reports quote this day as 01.12.2026, so a change here has to be made in
        // them too.
        saveScannedAsBase(m_folder->path() + u'/', check, QDate(2026, 12, 1));
    }

    // Adds to the settings file of the program's copy.
    void addSettings(const QByteArray& lines) { test::addSettings(m_folder->path(), lines); }

    // A description of the user's own in the program's "Layouts" folder: transponder rows of a
    // frequency and nothing more, channel rows of name, video and audio.
    void addOwnLayout()
    {
        // A QVERIFY that fails in here marks the test as failed but returns from this helper
        // alone; the calling test goes on to its next line.
        QVERIFY(QDir(m_folder->path()).mkpath(u"Layouts"_s));
        QFile description(m_folder->filePath(u"Layouts/own-rows.json"_s));
        QVERIFY(description.open(QIODevice::WriteOnly));
        // Columns count from 0 over the grid, in which a cell with a rowspan also fills its column
        // in the rows below. A channel row of ownLayoutPage() therefore has the frequency's cell
        // in column 0 and its own three cells in 1 to 3: for "E0, FTA, rus" the name is E0, and
        // FTA serves both as encryption and as video. The guard on the frequency is what turns
        // away a transponder row that has "-" there.
        QVERIFY(description.write(R"({
  "name": "own-rows",
  "cells": "grid",
  "transponder": {
    "rows": { "minCells": 4, "ownCells": [0] },
    "fields": { "frequency": 0 },
    "guards": { "frequency": "number" },
    "text": "{frequency}"
  },
  "channel": {
    "rows": { "minCells": 4, "ownCells": [1], "minOwnCells": 3 },
    "fields": { "name": 1, "encryption": 2, "video": 2, "audio": -1 },
    "afterTransponder": true,
    "freeToAir": ["FTA"]
  }
})") > 0);
    }
    // Twelve channels under 11000, then one under a transponder row without a frequency.
    static QByteArray ownLayoutPage()
    {
        // The rowspan is the transponder row plus its channels, 1 + 12 = 13, so it has to change
        // together with the loop's count. The colspan of 3 brings the transponder row to the four
        // cells the description asks for.
        QByteArray rows = "<tr><td rowspan=13>11000</td><td colspan=3>tp</td></tr>";
        for (int i = 0; i < 12; ++i)
            rows += "<tr><td>E" + QByteArray::number(i) + "</td><td>FTA</td><td>rus</td></tr>";
        // The "-" is no number, so this transponder row is passed over, and Lost below it is left
        // without a transponder. One page thus yields both kinds of complaint the tests look for.
        rows += "<tr><td rowspan=2>-</td><td colspan=3>tp</td></tr><tr><td>Lost</td><td>FTA</td><td>rus</td></tr>";
        return "<html><body><table>" + rows + "</table></body></html>";
    }

    // Replaced by init(); destroying the old QTemporaryDir removes its folder with all the files
    // the previous test left there.
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_driver;
    // One server serves the whole run, unlike the folder. An answer set by a test stays until it
    // is set again, which init() does for positions 13, 36 and 5.
    ScriptedHttpServer m_server;
};

// Builds the state the expected texts rest on. A chart and its base have to be changed together,
// or the counts in the reports no longer hold.
void CheckCommandTest::init()
{
    // A copy of the program in a folder of its own keeps its files there, as a portable copy does.
    m_folder = std::make_unique<QTemporaryDir>();
    m_driver = m_folder->filePath(u"veltro"_s);
    // When a QVERIFY fails in init(), Qt Test does not run the test function for that row, so no
    // test starts without its driver.
    QVERIFY(QFile::copy(QStringLiteral(VELTRO_CHECK_DRIVER), m_driver));
    // The texts are compared in Russian, whatever the language of the system the tests run on.
    addSettings("[Options]\r\nLanguage=ru\r\n");
    // In this notation a semicolon parts transponders and a comma parts channels. Against the base
    // saved below, A1 is unchanged, New is added, Gone is missing and Moved went from TP to TQ:
    // new 1, gone 1, moved 1.
    m_server.setResponse("/charts?position=13", ScriptedResponse::ok(test::smallChart("TP:A1,New;TQ:Moved")));
    m_server.setResponse("/charts?position=36", ScriptedResponse::ok(test::smallChart("TP:B1")));
    // Position 5 gets neither a chart nor a base, so a check of it fails. Position 39, which some
    // tests ask for, is in the satellite list but has no base either.
    m_server.setResponse("/charts?position=5", ScriptedResponse::withStatus(404));
    saveBase(13, {test::smallChartRow(u"TP"_s, u"A1"_s), test::smallChartRow(u"TP"_s, u"Gone"_s),
                  test::smallChartRow(u"TP"_s, u"Moved"_s)});
    // The same single channel as in the chart, so a check of 36 finds no change unless a test sets
    // another answer.
    saveBase(36, {test::smallChartRow(u"TP"_s, u"B1"_s)});
}

void CheckCommandTest::check_printsChangesAndExits_data()
{
    QTest::addColumn<QStringList>("positions");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QStringList>("errHolds");

    // A header with the counts, then a line for each change: new, gone, moved. A satellite without
    // changes adds nothing to the output, so the rows that check 36 beside 13 expect this same
    // text.
    const QString hotBird = u"Hot Bird 13.0°E (база от 01.12.2026): новых 1, ушло 1, перемещено 1\n"
                            "+ New | TP | rus\n"
                            "- Gone | TP | rus\n"
                            "> Moved: TP -> TQ\n"_s;
    QTest::newRow("no change") << QStringList{u"36"_s} << 0 << QString() << QStringList{};
    QTest::newRow("changes") << QStringList{u"36"_s, u"13"_s} << 1 << hotBird << QStringList{};
    // No position given stands for the satellites that have a base, here 13 and 36. Position 5 is
    // not among them, which is why its 404 does not turn the exit code into 2.
    QTest::newRow("every satellite with a base, in the list's order") << QStringList{} << 1 << hotBird << QStringList{};
    // The changes found on 13 are still printed; the failure of 5 shows on standard error and in
    // the exit code.
    QTest::newRow("a failure wins over changes")
        << QStringList{u"13"_s, u"5"_s} << 2 << hotBird << QStringList{u"Astra 4A 4.8°E: не проверен"_s};
    QTest::newRow("no base for a position given")
        << QStringList{u"39"_s} << 2 << QString() << QStringList{u"Hellas Sat 2 39°E: не проверен: нет базы"_s};
    // One unknown position refuses the whole command: 13 is valid and has changes, yet nothing is
    // printed for it.
    QTest::newRow("a position the list does not have")
        << QStringList{u"13"_s, u"14"_s} << 2 << QString() << QStringList{u"Неизвестная позиция спутника: 14"_s};
    // A position has to be written as the list's whole number; 13.0 is refused although the report
    // itself shows 13.0°E.
    QTest::newRow("not a number") << QStringList{u"13.0"_s} << 2 << QString()
                                  << QStringList{u"Неизвестная позиция спутника: 13.0"_s};
    QTest::newRow("an unknown option") << QStringList{u"--all"_s} << 2 << QString() << QStringList{u"--all"_s};
}

void CheckCommandTest::check_printsChangesAndExits()
{
    QFETCH(QStringList, positions);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QStringList, errHolds);

    const Run result = check(positions);

    // The text is compared before the exit code because QCOMPARE leaves the function at the first
    // mismatch, and a differing report tells more than a differing number.
    QCOMPARE(result.out, out);
    QCOMPARE(result.exitCode, exitCode);
    for (const QString& text : errHolds)
        QVERIFY2(result.err.contains(text), qPrintable(result.err));
    // An empty list demands an empty standard error; it does not mean that the row leaves it
    // unchecked.
    if (errHolds.isEmpty())
        QCOMPARE(result.err, QString());
    // No window has run in this folder, so a cache.txt could have come only from the check.
    QVERIFY(!QFile::exists(m_folder->filePath(u"cache.txt"_s)));
}

void CheckCommandTest::languagesComeFromTheSettingsFile()
{
    // Russian is switched off and Ukrainian on. The chart set below has B1 in Russian and B2 in
    // Ukrainian, while the base holds the Russian B1. Only B2 is taken from the chart, so B2 is
    // new and B1 counts as gone: the languages narrow the chart, not the base.
    addSettings("[LngCheck]\r\nRus=0\r\nUkr=1\r\n");
    m_server.setResponse("/charts?position=36", ScriptedResponse::ok(test::smallChart("TP:B1,B2/ukr")));

    const Run result = check({u"36"_s});

    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, u"Eutelsat W4W7 36°E (база от 01.12.2026): новых 1, ушло 1, перемещено 0\n"
                         "+ B2 | TP | ukr\n"
                         "- B1 | TP | rus\n"_s);
}

// Every channel of every base would look gone: as in the window, nothing is fetched.
void CheckCommandTest::noLanguageTicked_checksNothing()
{
    addSettings("[LngCheck]\r\nRus=0\r\n");
    // The server outlives the single test and may already have answered others, so the count is
    // compared with its value here and not with zero.
    const qsizetype requestsBefore = m_server.requests().size();

    const Run result = check({u"13"_s});

    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QString());
    QCOMPARE(result.err, u"Не выбран ни один из языков.\n"_s);
    QCOMPARE(m_server.requests().size(), requestsBefore);
}

// A check started by a timer while the window scans, and a second check beside it: each reads
// the page it downloaded, and the window's cache.txt stays as the window left it.
void CheckCommandTest::twoChecksAndTheWindow_neverReadEachOthersPage()
{
    // The three pages differ, so reading a wrong one would show in a report: this page would make
    // Window a new channel, and the page of 13 read for 36 would report A1.
    const QByteArray windowsPage = test::smallChart("TP:Window");
    QFile cache(m_folder->filePath(u"cache.txt"_s));
    QVERIFY(cache.open(QIODevice::WriteOnly) && cache.write(windowsPage) == windowsPage.size());
    cache.close();
    // Bit by bit, so that the two downloads go on at once.
    for (const QByteArray& position : {QByteArray("13"), QByteArray("36")}) {
        // 36 gets a second channel here, because without a change its check would print nothing
        // and there would be no text to compare.
        ScriptedResponse answer =
            ScriptedResponse::ok(test::smallChart(position == "13" ? "TP:A1,New;TQ:Moved" : "TP:B1,B2"));
        answer.pieceSize = 16;
        m_server.setResponse("/charts?position=" + position, answer);
    }

    QProcess first;
    QProcess second;
    // Both are started before either is waited for; waiting for the first in between would run the
    // checks one after the other and prove nothing.
    start(first, m_driver, checkArguments({u"13"_s}));
    start(second, m_driver, checkArguments({u"36"_s}));
    const Run hotBird = ended(first);
    const Run eutelsat = ended(second);

    QVERIFY2(hotBird.err.isEmpty(), qPrintable(hotBird.err));
    QCOMPARE(hotBird.out, u"Hot Bird 13.0°E (база от 01.12.2026): новых 1, ушло 1, перемещено 1\n"
                          "+ New | TP | rus\n"
                          "- Gone | TP | rus\n"
                          "> Moved: TP -> TQ\n"_s);
    QVERIFY2(eutelsat.err.isEmpty(), qPrintable(eutelsat.err));
    QCOMPARE(eutelsat.out, u"Eutelsat W4W7 36°E (база от 01.12.2026): новых 1, ушло 0, перемещено 0\n"
                           "+ B2 | TP | rus\n"_s);
    QVERIFY(cache.open(QIODevice::ReadOnly));
    QCOMPARE(cache.readAll(), windowsPage);
    // The complete list of files is compared, hidden ones included, so a temporary download or a
    // database journal left behind fails the test. The sort by name is case-sensitive and puts
    // MyIni.ini first. Folders are not listed.
    const QStringList left = QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // And the pages both kept for the next check, with their validators in one file.
    QCOMPARE(left,
             (QStringList{u"MyIni.ini"_s, u"cache.txt"_s, u"history.sqlite"_s, u"validators.json"_s, u"veltro"_s}));
}

// The report is for people: it follows the window's language, the satellite names do not.
void CheckCommandTest::report_inTheLanguageTheSettingsFilePins()
{
    // Opening for writing empties the file, so Language=ru from init() is gone. addSettings()
    // would have added to it instead.
    QFile settings(m_folder->filePath(u"MyIni.ini"_s));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    QVERIFY(settings.write("[Options]\r\nLanguage=EN\r\n") > 0);
    settings.close();

    const Run result = check({u"13"_s, u"39"_s});

    // The missing base of 39 decides the exit code, while the changes of 13 are printed all the
    // same.
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, u"Hot Bird 13.0°E (base of 01.12.2026): new 1, gone 1, moved 1\n"
                         "+ New | TP | rus\n"
                         "- Gone | TP | rus\n"
                         "> Moved: TP -> TQ\n"_s);
    QCOMPARE(result.err, u"Hellas Sat 2 39°E: not checked: no base\n"_s);
}

// The descriptions of the "Layouts" folder and the one the settings file pins are read once the
// language is known: what is wrong with them is said in it too.
void CheckCommandTest::layoutProblems_inTheLanguageTheSettingsFilePins()
{
    // Two separate problems are set up: a pinned layout name that no description has, and a
    // description file that is not complete JSON. Both have to be reported in one run.
    QFile settings(m_folder->filePath(u"MyIni.ini"_s));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    QVERIFY(settings.write(u"[Options]\r\nLanguage=EN\r\n[Sites]\r\nChartSite=http://127.0.0.1:%1\r\n"
                           "Layout=no-such-layout\r\n"_s.arg(m_server.port()).toUtf8()) > 0);
    // QFile buffers what it writes, so the files are closed before the program starts and reads
    // them.
    settings.close();
    QVERIFY(QDir(m_folder->path()).mkpath(u"Layouts"_s));
    QFile broken(m_folder->filePath(u"Layouts/broken.json"_s));
    QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("{") == 1);
    broken.close();

    const Run result = runProgram({u"--check"_s, u"13"_s});

    // Neither problem stops the check: it still reads the chart of 13 and exits with 1 for its
    // changes.
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(u"The page layout description "_s) && result.err.contains(u"broken.json"_s),
             qPrintable(result.err));
    QVERIFY2(result.err.contains(u"names the page layout description “no-such-layout”"_s), qPrintable(result.err));
    // The range is the Cyrillic block. A single Russian letter on standard error would mean that a
    // message was worded before the language was read from the settings.
    static const QRegularExpression cyrillic(u"[\\x{0400}-\\x{04FF}]"_s);
    QVERIFY2(!result.err.contains(cyrillic), qPrintable(result.err));
}

void CheckCommandTest::unknownOption_isNamedOnOneLineAsWritten_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("option");

    QTest::newRow("a misspelt option") << QStringList{u"--chek"_s} << u"--chek"_s;
    // The value stays part of the name in the message, which is what "as written" asks for.
    QTest::newRow("an option with a value") << QStringList{u"13"_s, u"--all=yes"_s} << u"--all=yes"_s;
    // The single dash has to survive too. Without --check the program hands this same option to
    // the window instead of refusing it.
    QTest::newRow("Qt's option, which only the window takes")
        << QStringList{u"-platform"_s, u"offscreen"_s} << u"-platform"_s;
}

void CheckCommandTest::unknownOption_isNamedOnOneLineAsWritten()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, option);

    const Run result = check(arguments);

    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QString());
    // Exactly one line break, and that at the end: the message is one whole line, with no usage
    // text after it.
    QVERIFY2(result.err.endsWith(u'\n') && result.err.count(u'\n') == 1, qPrintable(result.err));
    // The space before and the full stop after pin the option's exact spelling. For "-platform" a
    // message with "--platform" would not match.
    QVERIFY2(result.err.contains(u' ' + option + u'.'), qPrintable(result.err));
}

void CheckCommandTest::program_answersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("outHolds");
    QTest::addColumn<QString>("errHolds");

    QTest::newRow("--help") << QStringList{u"--help"_s} << 0 << u"--check"_s << QString();
    QTest::newRow("--version") << QStringList{u"--version"_s} << 0 << u"veltro 2.0"_s << QString();
    QTest::newRow("--help-all") << QStringList{u"--help-all"_s} << 0 << u"--check"_s << QString();
    // The same command as in the first row, since a row can name only one text to look for.
    QTest::newRow("--help names --scan") << QStringList{u"--help"_s} << 0 << u"--scan"_s << QString();
    QTest::newRow("--scan without a position")
        << QStringList{u"--scan"_s} << 2 << QString() << u"Укажите позиции спутников"_s;
    QTest::newRow("an unknown option with --check")
        << QStringList{u"--check"_s, u"--chek"_s} << 2 << QString() << u"--chek"_s;
}

// The program itself, with no display to open a window on.
void CheckCommandTest::program_answersWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, outHolds);
    QFETCH(QString, errHolds);

    const Run result = runProgram(arguments);

    QCOMPARE(result.exitCode, exitCode);
    // Each string contains the empty one, so an empty column checks nothing here, other than in
    // check_printsChangesAndExits().
    QVERIFY2(result.out.contains(outHolds), qPrintable(result.out));
    QVERIFY2(result.err.contains(errHolds), qPrintable(result.err));
}

void CheckCommandTest::program_leavesQtsOwnOptionsToTheWindow_data()
{
    QTest::addColumn<QStringList>("arguments");

    // These are options QGuiApplication and QApplication take for themselves. The program's own
    // command line has to let them pass instead of answering that they are unknown.
    QTest::newRow("a session to restore") << QStringList{u"-session"_s, u"abc"_s};
    QTest::newRow("the platform") << QStringList{u"-platform"_s, u"offscreen"_s};
    QTest::newRow("the style") << QStringList{u"-style"_s, u"Fusion"_s};
    QTest::newRow("right to left") << QStringList{u"-reverse"_s};
}

// The window is up and running rather than a command ending at once: it runs until it is
// closed, and the command line's help is not offered.
void CheckCommandTest::program_leavesQtsOwnOptionsToTheWindow()
{
    QFETCH(QStringList, arguments);

    const QString program = copyProgram();
    // Started directly and not through runProgram(), because the environment is set per row and
    // the process is expected not to end.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s})
        environment.remove(name);
    // The window needs a display; the row that names the platform itself brings its own.
    if (arguments.contains(u"-platform"_s))
        environment.remove(u"QT_QPA_PLATFORM"_s);
    else
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    QVERIFY(process.waitForStarted());

    // The timeout is the good outcome: a false result after three seconds means the window is
    // still open. Each passing row therefore takes those three seconds.
    const bool ended = process.waitForFinished(3000);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    // Ended before the comparisons, which leave the function when they fail. For a process that
    // has already ended by itself kill() does nothing, so the message below gives its own exit
    // code.
    process.kill();
    process.waitForFinished();
    QVERIFY2(!ended, qPrintable(u"exit %1: %2"_s.arg(process.exitCode()).arg(err)));
    QVERIFY2(!err.contains(u"--help"_s), qPrintable(err));
}

void CheckCommandTest::program_checksTheChartSiteOfItsSettingsFile_data()
{
    // The %1 in this column is filled with the server's port by the test function, as the rows are
    // made without it.
    QTest::addColumn<QString>("sites");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("outHolds");
    QTest::addColumn<QString>("errHolds");

    QTest::newRow("the local chart site")
        << u"ChartSite=http://127.0.0.1:%1"_s << 1 << u"+ New | TP | rus"_s << QString();
    // Host and port are usable; it is the scheme alone that gets the address refused.
    QTest::newRow("not a web address") << u"ChartSite=ftp://127.0.0.1:%1"_s << 2 << QString()
                                       << u"ключ ChartSite задаёт"_s;
    QTest::newRow("no section: the build's placeholder")
        << QString() << 2 << QString() << u"Сайт с таблицами каналов не указан"_s;
}

// The program itself takes its chart site from MyIni.ini beside it, and asks nothing of a site
// it cannot use.
void CheckCommandTest::program_checksTheChartSiteOfItsSettingsFile()
{
    QFETCH(QString, sites);
    QFETCH(int, exitCode);
    QFETCH(QString, outHolds);
    QFETCH(QString, errHolds);

    // An empty text leaves the [Sites] section out altogether, so the program falls back to the
    // address built into it. Otherwise the inner arg() puts in the port and the outer one sets the
    // line under its section.
    if (!sites.isEmpty())
        addSettings(u"[Sites]\n%1\n"_s.arg(sites.arg(m_server.port())).toUtf8());
    const Run result = runProgram({u"--check"_s, u"13"_s});

    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.out.contains(outHolds), qPrintable(result.out));
    QVERIFY2(result.err.contains(errHolds), qPrintable(result.err));
    // init() writes the settings with \r\n line ends, and no carriage return from them may end up
    // in a message.
    QVERIFY(!result.err.contains(u'\r'));
}

// The first check takes the bases in as the history's start, then records what it read; the
// history then tells the same changes the check printed.
void CheckCommandTest::check_keepsItsHistory()
{
    // Asking before there is a history is no failure: the exit code is 0 and a line on standard
    // error says so.
    const Run before = history({});
    QCOMPARE(before.exitCode, 0);
    QVERIFY2(before.err.contains(u"Истории ещё нет"_s), qPrintable(before.err));

    QCOMPARE(check({u"13"_s}).exitCode, 1);
    const Run listed = history({});
    QCOMPARE(listed.err, QString());
    QCOMPARE(listed.exitCode, 0);
    const QStringList lines = listed.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2); // both bases, and the check of one
    // The number at the end of a line counts what was recorded. Satellite 13 has its base and the
    // check, so 2; 36 was not checked and has its base alone, so 1.
    QVERIFY2(lines.at(0).startsWith(u"13 Hot Bird 13.0°E: с "_s), qPrintable(listed.out));
    QVERIFY2(lines.at(0).endsWith(u"запусков: 2"_s), qPrintable(listed.out));
    QVERIFY2(lines.at(1).endsWith(u"запусков: 1"_s), qPrintable(listed.out));

    // Two forms of one day: the report prints it as dd.MM.yyyy, while --since and --until take the
    // ISO form yyyy-MM-dd.
    const QString today = QDate::currentDate().toString(u"dd.MM.yyyy"_s);
    const Run events = history({u"13"_s, u"--since"_s, QDate::currentDate().toString(Qt::ISODate)});
    QCOMPARE(events.exitCode, 0);
    QCOMPARE(events.err, QString());
    const QStringList eventLines = events.out.split(u'\n', Qt::SkipEmptyParts);
    // One header and three changes. The base that began the history is not told as an event of its
    // own.
    QCOMPARE(eventLines.size(), 4);
    QVERIFY2(eventLines.at(0).startsWith(u"Hot Bird 13.0°E, "_s + today), qPrintable(events.out));
    QVERIFY2(eventLines.at(0).endsWith(u": новых 1, ушло 1, перемещено 1"_s), qPrintable(events.out));
    QCOMPARE(eventLines.mid(1), (QStringList{u"+ New | TP | rus"_s, u"- Gone | TP | rus"_s, u"> Moved: TP -> TQ"_s}));
    // Nothing happened on it before the check.
    const Run earlier = history({u"13"_s, u"--until"_s, QDate::currentDate().addDays(-1).toString(Qt::ISODate)});
    // An empty period of a known satellite is answered with silence, unlike a satellite without
    // any record, which gets a line below.
    QCOMPARE(earlier.exitCode, 0);
    QCOMPARE(earlier.out, QString());
    QCOMPARE(earlier.err, QString());
    // A satellite of the list that neither a base nor a check brought in: said, in one line.
    const Run none = history({u"39"_s});
    QCOMPARE(none.exitCode, 0);
    QCOMPARE(none.out, QString());
    QCOMPARE(none.err, u"Hellas Sat 2 39°E: в истории ещё нет ни одного сканирования или проверки этого спутника.\n"_s);
    QFile settings(m_folder->filePath(u"MyIni.ini"_s));
    QVERIFY(settings.open(QIODevice::WriteOnly) && settings.write("[Options]\r\nLanguage=EN\r\n") > 0);
    settings.close();
    QCOMPARE(history({u"39"_s}).err, u"Hellas Sat 2 39°E: no scan or check of this satellite has been recorded yet.\n"_s);
}

// A history that cannot be written is said in one line, and the check is the same without it.
void CheckCommandTest::check_goesOnWithoutItsHistory()
{
    // An SQLite database begins with a fixed header, so 4096 times the letter x cannot be opened
    // as one.
    QFile file(m_folder->filePath(u"history.sqlite"_s));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(4096, 'x')) == 4096);
    file.close();
    const Run result = check({u"13"_s, u"36"_s});
    QCOMPARE(result.exitCode, 1);
    QVERIFY(result.out.startsWith(u"Hot Bird 13.0°E (база от 01.12.2026): новых 1, ушло 1, перемещено 1\n"_s));
    QCOMPARE(result.err.count(u'\n'), 2); // the problem, and that the rest goes on
    QVERIFY2(result.err.contains(u"повреждён"_s), qPrintable(result.err));
    // The damaged file still has its size: the check neither deletes it nor starts a new one in
    // its place.
    QCOMPARE(QFileInfo(file).size(), 4096);
}

void CheckCommandTest::history_refusesWhatItCannotAnswer_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<QString>("errHolds");
    QTest::newRow("unknown position") << QStringList{u"999"_s} << false << u"Неизвестная позиция спутника: 999"_s;
    // Other than --check, which takes several positions, the history answers for one at a time.
    QTest::newRow("two positions") << QStringList{u"13"_s, u"36"_s} << false << u"одну позицию"_s;
    // The form is right but there is no month 13, so the date itself is tested and not just its
    // pattern.
    QTest::newRow("no date") << QStringList{u"13"_s, u"--since"_s, u"2026-13-01"_s} << false
                             << u"--since: дата должна быть в виде ГГГГ-ММ-ДД, а не 2026-13-01"_s;
    // What is a mere notice for a check is a refusal here, because the history is the very thing
    // asked for.
    QTest::newRow("damaged file") << QStringList{} << true << u"повреждён"_s;
}

void CheckCommandTest::history_refusesWhatItCannotAnswer()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, damaged);
    QFETCH(QString, errHolds);
    // The file object lives in this block, so it is closed and its bytes are on disk before the
    // driver starts.
    if (damaged) {
        QFile file(m_folder->filePath(u"history.sqlite"_s));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(4096, 'x')) == 4096);
    }
    const Run result = history(arguments);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QString());
    QVERIFY2(result.err.contains(errHolds), qPrintable(result.err));
}


void CheckCommandTest::read_printsTheTableAndTheRowsItPassedOver_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("outHolds");
    QTest::addColumn<QStringList>("errHolds");

    // Parts of the message that follow from the page's last two rows: the transponder row with "-"
    // for a frequency, counted once, and the channel Lost below it.
    const QStringList passedOver{u"не прочитан"_s, u"строка транспондера без «frequency» (строк: 1)"_s,
                                 u"канал без транспондера"_s};
    // No format is named, so this row also fixes JSON as the default. Lost is expected in the
    // table although its transponder could not be read.
    QTest::newRow("json") << QStringList{u"--languages"_s, u"rus"_s} << 0
                          << QStringList{u"\"name\": \"E0\""_s, u"\"name\": \"Lost\""_s} << passedOver;
    QTest::newRow("csv") << QStringList{u"--languages"_s, u"rus"_s, u"--format"_s, u"csv"_s} << 0
                         << QStringList{u"E11"_s, u"Lost"_s} << passedOver;
    // The table comes out without channels, yet the exit code is 0 and the complaints are the
    // same: they concern the rows' structure and not their language.
    QTest::newRow("a language the page does not speak")
        << QStringList{u"--languages"_s, u"ukr"_s} << 0 << QStringList{} << passedOver;
    // An unknown layout named on the command line ends the command, whereas one pinned in the
    // settings file only draws a message from a check.
    QTest::newRow("a description that is no chart's")
        << QStringList{u"--languages"_s, u"rus"_s, u"--layout"_s, u"no-such-layout"_s} << 2 << QStringList{}
        << QStringList{u"no-such-layout"_s};
}

// A saved page read as the window reads it: the table on standard output, the rows it could not
// read on standard error, by reason.
void CheckCommandTest::read_printsTheTableAndTheRowsItPassedOver()
{
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QStringList, outHolds);
    QFETCH(QStringList, errHolds);
    // The first three rows do not name this layout; the program has to find it in its folder and
    // see that it fits the page.
    addOwnLayout();
    QFile page(m_folder->filePath(u"saved page.html"_s));
    QVERIFY(page.open(QIODevice::WriteOnly) && page.write(ownLayoutPage()) > 0);
    page.close();

    // fileName() returns the full path the QFile was made with. Its space is no trouble, as
    // QProcess passes each list entry as one argument.
    const Run result = runProgram(QStringList{u"--read"_s, page.fileName()} + options);

    QCOMPARE(result.exitCode, exitCode);
    for (const QString& text : outHolds)
        QVERIFY2(result.out.contains(text), qPrintable(result.out));
    // For a table expected to be empty, the absence of the first channel stands for the absence of
    // the others. The row that exits with 2 is left out of this.
    if (outHolds.isEmpty() && exitCode == 0)
        QVERIFY2(!result.out.contains(u"E0"_s), qPrintable(result.out));
    for (const QString& text : errHolds)
        QVERIFY2(result.err.contains(text), qPrintable(result.err));
}

// A check reads a chart in part as the window does; which rows it passed over goes to standard
// error, under the satellite's name, and the changes to standard output as ever.
void CheckCommandTest::check_namesTheRowsItPassedOver()
{
    addOwnLayout();
    // The layout is pinned by name here, along with the site.
    addSettings(u"[Sites]\r\nChartSite=http://127.0.0.1:%1\r\nLayout=own-rows\r\n"_s.arg(m_server.port()).toUtf8());
    m_server.setResponse("/charts?position=13", ScriptedResponse::ok(ownLayoutPage()));

    const Run result = runProgram({u"--check"_s, u"13"_s});

    // None of the page's thirteen channels is in the base of 13, and none of the base's three is
    // on the page, so there are changes to report.
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.out.contains(u"+ Lost | "_s), qPrintable(result.out));
    QVERIFY2(result.err.startsWith(u"Hot Bird 13.0°E: "_s), qPrintable(result.err));
    QVERIFY2(result.err.contains(u"строка транспондера без «frequency» (строк: 1)"_s), qPrintable(result.err));
    // The reasons share one line behind the satellite's name, rather than taking a line each.
    QCOMPARE(result.err.count(u'\n'), 1);
}

// A program whose window cannot be loaded says why and ends, rather than crash or hang.
void CheckCommandTest::window_withoutItsModule_saysWhy()
{
    if (QStringLiteral(VELTRO_WINDOW_MODULE).isEmpty())
        QSKIP("the window is built into the program here");
    // Copies the module as well, so that removing it leaves the program as the one thing that
    // differs from a working folder.
    const QString program = copyProgram();
    QVERIFY(QFile::remove(m_folder->filePath(QFileInfo(QStringLiteral(VELTRO_WINDOW_MODULE)).fileName())));

    // run() and not runProgram(): the latter calls copyProgram() again, which would put the
    // removed module back.
    const Run result = run(program, {});

    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(u"Не удалось открыть окно программы"_s), qPrintable(result.err));
    QVERIFY2(result.err.contains(QFileInfo(QStringLiteral(VELTRO_WINDOW_MODULE)).fileName()), qPrintable(result.err));
}

// The test itself needs no display, so its main() makes a QCoreApplication. As the Q_OBJECT class
// is defined in a .cpp file, the code moc generates for it has to be included after the class.
QTEST_GUILESS_MAIN(CheckCommandTest)
#include "CheckCommandTest.moc"
