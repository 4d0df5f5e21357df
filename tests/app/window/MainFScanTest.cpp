// The scan through the real window, offscreen, against servers on 127.0.0.1: the sample chart
// site for whole scans, a scripted server for the ways a download goes wrong.

#include "app/AppConfig.h"
#include "app/settings/SettingsFile.h"
#include "app/ui/QtTranslations.h"
#include "app/window/MainF.h"
#include "fakes/FakeLanguageChoice.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/MainWindow.h"
#include "fakes/ScanWindowKit.h"
#include "fakes/WebEngineTestMain.h"
#include "history/HistoryStore.h"
#include "platform/desktop/Shell.h"
#include "scan/ChartParser.h"
#include "scan/ScanJob.h"
#include "table/ChannelTableModel.h"
#include "tools/http/ScriptedHttpServer.h"
#include "tools/sample-chart-site/SampleChartSite.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace veltro;
using http::ScriptedHttpServer;
using http::ScriptedResponse;

namespace {

// An index into the satellite list, not a position: entry 5 is requested as position 13.
constexpr int HotBird = 5;  // "Hot Bird 13.0°E", chart position 13
constexpr int Eutelsat = 7; // "Eutelsat W4W7 36°E": the sample site's large page
// In milliseconds, and an upper limit: the waits end as soon as their condition holds.
constexpr int ScanTimeout = 20000;

using test::channelRow;
using test::chartPage;
using test::NoOpener;
using test::transponderRow;

// Number, transponder, name, audio, video and coding cells of every row, "|"-joined, with the
// two pictures.
QStringList tableRows(const ChannelTableModel& table)
{
    QStringList rows;
    for (int i = 0; i < table.count(); ++i) {
        const ChannelRow& row = table.row(i);
        // One string per row, so that comparing two tables also covers the mark and the pictures.
        // A row whose pictures are numbered 1 and 0 ends in "#10".
        rows.append(row.mark + u'#' + row.cells.join(u'|') + u'#' + QString::number(int(row.picture(NameCell))) +
                    QString::number(int(row.picture(CodingCell))));
    }
    return rows;
}

QWidget* progressWindow()
{
    // The progress window is a top-level window of its own, so looking among the main window's
    // children would not be enough. The result is null when there is none.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->objectName() == u"FormLoadURL"_s)
            return window;
    }
    return nullptr;
}

QByteArray resource(const QString& path)
{
    QFile file(path);
    // Ends the whole program instead of failing one test, since without the resource the expected
    // table could not be built.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing resource %s", qPrintable(path));
    return file.readAll();
}

} // namespace

// Each test sets the server's answer, builds a window on it with makeWindow(), chooses a satellite
// and clicks the scan button, then waits for scanEnded() while the event loop runs. The results
// are read from the table, the controls, the collected message boxes and the list of requests.
class MainFScanTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void scan_fillsTheTableSortedAndNumbered();
    void scan_withoutALanguage_isRefused();
    void scan_onlyOtherLanguageWithEmptyCode_stillRuns();
    void scan_ofThePlaceholder_downloadsNothing();
    void scan_withAnAddressItCannotUse_requestsNothing_data();
    void scan_withAnAddressItCannotUse_requestsNothing();
    void scan_ofAPageWithoutChartRows_saysItIsNotAChart_data();
    void scan_ofAPageWithoutChartRows_saysItIsNotAChart();
    void scan_ofAChartWithoutYourLanguages_endsQuietlyWithItsCounts();
    void scan_ofAPageWithEmptyCells_recordsItsRunQuietly();
    void openSavedPage_readsItAsTheChosenSatellitesScan();
    void scan_asRoot_loadsNoWebEngineAndKeepsTheStillBanner();
    void scan_requestsThePositionOfTheChosenEntry_data();
    void scan_requestsThePositionOfTheChosenEntry();
    void download_showsTheProgressWindowAndHoldsTheMainWindow();
    void failedDownload_leavesTheProgramReadyForAnotherScan_data();
    void failedDownload_leavesTheProgramReadyForAnotherScan();
    void pageLargerThanAnyChart_isRefused();
    void secondScan_showsOnlyItsOwnRows();
    void controls_areHeldBackDuringTheScanAndRestoredAfter();
    void languageBoxes_stayLiveWhileTheRowsAreRead();
    void closingMidScan_endsCleanly_data();
    void closingMidScan_endsCleanly();

private:
    // The adjustment is applied to the configuration before the window is built from it, so a test
    // can change addresses or flags that the window starts with.
    void makeWindow(const QUrl& chartSite, const std::function<void(AppConfig&)>& adjust = {});
    template <typename W = QWidget> W* control(const QString& name) const
    {
        return test::controlOf<W>(*m_window, name);
    }
    void choose(int entry) { control<QComboBox>(u"CmbBoxURL"_s)->setCurrentIndex(entry); }
    // A mouse click and not a direct call, so a disabled button would ignore it as it does for a
    // user.
    void clickScan() { QTest::mouseClick(control<QPushButton>(u"BitBtnGo"_s), Qt::LeftButton); }
    bool scanEnded() const { return test::scanEnded(*m_window); }
    QString cacheFile() const { return m_config.programFolder + u"cache.txt"_s; }
    ChannelTableModel& table() { return m_window->channelTable(); }
    // Leaves one old row, by which a test tells a refused scan, which keeps it, from a started
    // one, which clears it.
    void putRowsInTheTable();

    std::unique_ptr<QTemporaryDir> m_folder;
    AppConfig m_config;
    test::FakeMessageBoxes m_messages;
    NoOpener m_opener;
    // Started once and kept through all tests, unlike the scripted server, which is new for each
    // test and so begins without requests or answers.
    SampleChartSite m_site;
    std::unique_ptr<ScriptedHttpServer> m_server;
    // Comes after the servers, the boxes and the opener, so it is destroyed before them.
    test::MainWindow m_window;
    // The application does not own the translators installed in it; they have to be held here for
    // as long as the texts are needed.
    std::vector<std::unique_ptr<QTranslator>> m_texts;
};

// The counts' plural forms come from the program's Russian catalogue, as in the program; Qt's
// own texts stay as the other tests of the window see them.
void MainFScanTest::initTestCase()
{
    // An empty folder in place of Qt's catalogues, so none of them is found there.
    const QTemporaryDir noQtCatalogues;
    m_texts = installTranslations(WindowLanguage::Russian, noQtCatalogues.path());
}

void MainFScanTest::init()
{
    // init() runs before every test, but the sample site needs to be started only the first time.
    if (!m_site.isListening())
        QVERIFY2(m_site.listen(), qPrintable(m_site.errorString()));
    m_server = std::make_unique<ScriptedHttpServer>();
    QVERIFY(m_server->isListening());
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_messages.clear();
}

void MainFScanTest::cleanup()
{
    // The window may still hold a connection to the server and files in the folder, so it goes
    // before both.
    m_window.reset();
    m_server.reset();
    m_folder.reset();
}

void MainFScanTest::makeWindow(const QUrl& chartSite, const std::function<void(AppConfig&)>& adjust)
{
    // The one second given here is the limit that the case of a silent server reports as 1000 мс.
    // The banner's address is on the sample site even when the charts come from the scripted
    // server.
    m_config = test::scanWindowConfig(chartSite, m_site.baseAddress(), m_folder->path(),
                                      QString::fromUtf8(VELTRO_BANNER_PLUGIN), std::chrono::seconds(1));
    // The default is an empty function, and calling that would throw.
    if (adjust)
        adjust(m_config);
    m_window = test::makeMainWindow(m_config, m_messages, m_opener);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void MainFScanTest::putRowsInTheTable()
{
    ChannelRow row;
    row.cells = {u"1"_s, u"old transponder"_s, u"Old channel"_s, u"rus"_s, u"MPEG-2"_s, u"идет открыто"_s};
    table().appendRow(row);
}

void MainFScanTest::scan_fillsTheTableSortedAndNumbered()
{
    // The only scan here that reads charts from the sample site; the others take scripted pages.
    makeWindow(m_site.baseAddress());
    choose(Eutelsat);
    // The window clicks this button itself when a scan starts, so the number of clicks tells
    // whether a scan got that far.
    QSignalSpy banner(control<QPushButton>(u"Button1"_s), &QPushButton::clicked);
    clickScan();
    QTRY_VERIFY_WITH_TIMEOUT(scanEnded(), ScanTimeout);

    // What the window shows is the page read straight into a table and sorted by transponder.
    test::FakeLanguageChoice russianOnly;
    // Russian is the language ticked in a new window, so the same choice is used for the expected
    // table.
    russianOnly.rus = true;
    ChannelTableModel expected;
    ChartParser parser(expected, russianOnly);
    ParseChartPage(parser, resource(u":/sample-chart-site/charts/36.html"_s));
    // The page holds more channels than were kept, so the language filter did leave some out.
    QVERIFY(parser.pageCounts().channelRows > expected.count());
    // The window sorts by transponder once the rows are read, so the expected table has to be
    // sorted the same way before the two are compared.
    expected.sortByColumn(ChannelTableModel::TransponderColumn);
    QVERIFY(expected.count() > 1000);
    QCOMPARE(tableRows(table()), tableRows(expected));
    for (int i = 0; i < table().count(); ++i)
        QCOMPARE(table().cell(i, NumberCell), QString::number(i + 1));

    QCOMPARE(control<QGroupBox>(u"GroupBoxTabl"_s)->title(), u"Eutelsat W4W7 36°E"_s);
    const QString counts = control<QLabel>(u"LabelChannels"_s)->text();
    // Large numbers are grouped in the Russian manner, so the expected text is formatted by the
    // same locale. Matching only the beginning "канал" leaves the plural ending open.
    const QLocale russian(QLocale::Russian);
    QVERIFY2(counts.startsWith(russian.toString(parser.pageCounts().channelRows) + u" канал"_s), qPrintable(counts));
    QVERIFY2(counts.endsWith(u", %1 на ваших языках"_s.arg(russian.toString(expected.count()))), qPrintable(counts));
    QCOMPARE(banner.count(), 1);
    QVERIFY(m_messages.messages().isEmpty());
    // Once the scan is over its cache file is gone and the progress bar is back at zero.
    QVERIFY(!QFile::exists(cacheFile()));
    QCOMPARE(control<QProgressBar>(u"ProgressBarReadCash"_s)->value(), 0);
    for (const char* name : {"BitBtnGo", "BitBtnExp", "BitBtnOpen", "BitBtnSave", "CmbBoxURL", "CheckBoxFilterON"})
        QVERIFY2(control(QString::fromLatin1(name))->isEnabled(), name);
    // The provider boxes follow the filter box, which is off in a new window.
    QVERIFY(!control(u"CheckBoxNTV"_s)->isEnabled());
}

void MainFScanTest::scan_withoutALanguage_isRefused()
{
    makeWindow(m_server->url(QString()));
    // Russian is the only box ticked at the start, so this leaves no language at all.
    control<QCheckBox>(u"CheckBoxRus"_s)->setChecked(false);
    choose(HotBird);
    putRowsInTheTable();
    QSignalSpy banner(control<QPushButton>(u"Button1"_s), &QPushButton::clicked);
    clickScan();

    // The caption changes to the chosen satellite although the scan is then refused and the old
    // row stays.
    QCOMPARE(control<QGroupBox>(u"GroupBoxTabl"_s)->title(), u"Hot Bird 13.0°E"_s);
    QCOMPARE(m_messages.messages(), (QList<test::FakeMessageBoxes::Message>{
                                        {test::FakeMessageBoxes::Kind::Warning, u"Не выбран ни один из языков."_s}}));
    QCOMPARE(banner.count(), 0);
    QVERIFY(control(u"BitBtnGo"_s)->isEnabled());
    QCOMPARE(table().count(), 1);
    // A request would arrive only through the event loop, so it is given a moment before its
    // absence is checked.
    QTest::qWait(50);
    QVERIFY(m_server->requests().isEmpty());
}

void MainFScanTest::scan_onlyOtherLanguageWithEmptyCode_stillRuns()
{
    m_server->setDefaultResponse(ScriptedResponse::ok(chartPage(transponderRow("12345") + channelRow("A"))));
    makeWindow(m_server->url(QString()));
    putRowsInTheTable();
    control<QCheckBox>(u"CheckBoxRus"_s)->setChecked(false);
    // A ticked box counts as a chosen language even when its code is empty, so the scan is not
    // refused; the code then matches no row.
    control<QCheckBox>(u"CheckBoxOth"_s)->setChecked(true);
    choose(HotBird);
    clickScan();
    QTRY_VERIFY_WITH_TIMEOUT(scanEnded(), ScanTimeout);

    QCOMPARE(m_server->requests().size(), 1);
    // first() needs a list that is not empty, which is why the text is chosen by a condition.
    QVERIFY2(m_messages.messages().isEmpty(), qPrintable(m_messages.messages().isEmpty() ? QString() : m_messages.messages().first().text));
    // The old row is gone as well: the table was cleared when the scan began.
    QCOMPARE(table().count(), 0); // an empty code matches nothing
    QVERIFY(control(u"BitBtnOpen"_s)->isEnabled());
    QVERIFY(control(u"BitBtnExp"_s)->isEnabled());
    QVERIFY(!control(u"BitBtnSave"_s)->isEnabled()); // no row was appended
}

void MainFScanTest::scan_ofThePlaceholder_downloadsNothing()
{
    makeWindow(m_server->url(QString()));
    putRowsInTheTable();
    control<QGroupBox>(u"GroupBoxTabl"_s)->setTitle(u"Amos 4.0°W"_s);
    // Entry 0 is the prompt to choose a satellite and has no page of its own.
    choose(0);
    QSignalSpy banner(control<QPushButton>(u"Button1"_s), &QPushButton::clicked);
    clickScan();

    QCOMPARE(control<QGroupBox>(u"GroupBoxTabl"_s)->title(), u"Выберите спутник"_s);
    // The banner is clicked here, unlike in a scan refused for lack of a language, yet the table
    // keeps its row and nothing is requested.
    QCOMPARE(banner.count(), 1);
    QVERIFY(control(u"BitBtnGo"_s)->isEnabled());
    QCOMPARE(table().count(), 1);
    QVERIFY(m_messages.messages().isEmpty());
    QTest::qWait(50);
    QVERIFY(m_server->requests().isEmpty());
}

void MainFScanTest::scan_withAnAddressItCannotUse_requestsNothing_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("saying");

    const QString none = u"Сайт с таблицами каналов не указан"_s;
    const QString notAUrl = u"не полный адрес http:// или https://"_s;
    QTest::newRow("placeholder chart site") << u"ChartSite"_s << u"http://chart-site.example"_s << none;
    // An empty address and the placeholder give the same message, that no site has been set.
    QTest::newRow("empty chart site") << u"ChartSite"_s << QString() << none;
    QTest::newRow("chart site not a URL") << u"ChartSite"_s << u"charts"_s << notAUrl;
    // A complete address, but only http and https are accepted.
    QTest::newRow("banner page not a URL") << u"BannerPage"_s << u"ftp://makers.test/reklama.html"_s << notAUrl;
}

// Said at the scan, before anything is requested, the banner page included.
void MainFScanTest::scan_withAnAddressItCannotUse_requestsNothing()
{
    QFETCH(QString, key);
    QFETCH(QString, address);
    QFETCH(QString, saying);

    makeWindow(m_server->url(QString()), [&](AppConfig& config) {
        // Both addresses are usable at first, and the next line spoils just the one under test.
        // The message can then have only that one cause.
        config.sites.bannerPage = m_server->url(u"/reklama.html"_s);
        (key == u"ChartSite"_s ? config.sites.chartSite : config.sites.bannerPage) = QUrl(address);
    });
    choose(HotBird);
    putRowsInTheTable();
    QSignalSpy banner(control<QPushButton>(u"Button1"_s), &QPushButton::clicked);
    clickScan();

    QCOMPARE(m_messages.messages().size(), 1);
    const test::FakeMessageBoxes::Message message = m_messages.messages().constFirst();
    QCOMPARE(message.kind, test::FakeMessageBoxes::Kind::Error);
    QVERIFY2(message.text.contains(saying), qPrintable(message.text));
    // The box names both the setting and the full path of the file that holds it, so the user
    // knows what to change and where.
    QVERIFY2(message.text.contains(key), qPrintable(message.text));
    QVERIFY2(message.text.contains(QDir::toNativeSeparators(m_config.programFolder + u"MyIni.ini"_s)),
             qPrintable(message.text));
    QCOMPARE(banner.count(), 0);
    QVERIFY(control(u"BitBtnGo"_s)->isEnabled());
    // Refused before the table is cleared.
    QCOMPARE(table().count(), 1);
    QTest::qWait(50);
    QVERIFY(m_server->requests().isEmpty());
}

// A page saved from a browser is read as the chosen satellite's scan, without a request, and the
// rows that could not be read are counted beside the table.
void MainFScanTest::openSavedPage_readsItAsTheChosenSatellitesScan()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"saved.html"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // All ten channels share one transponder, so sorting cannot tell them apart and B has to stay
    // ahead of A, as on the page.
    QByteArray rows = transponderRow("12345");
    for (const QByteArray name : {"B", "A", "C", "D", "E", "F", "G", "H", "I", "J"})
        rows += channelRow(name);
    file.write(chartPage(rows));
    file.close();
    makeWindow(m_server->url(QString()));
    choose(HotBird);
    // Replaces the file dialog, which would otherwise wait for a user.
    m_window->setSavedPageChooser([path] { return path; });
    QTest::keyClick(m_window.get(), Qt::Key_O, Qt::ControlModifier);

    // Checked without waiting: a page this small has been read by the time the key press returns.
    QCOMPARE(table().count(), 10);
    QCOMPARE(table().row(0).cells.at(1), u"45"_s);
    QCOMPARE(table().row(0).cells.at(2), u"B"_s);
    QCOMPARE(control<QGroupBox>(u"GroupBoxTabl"_s)->title(), control<QComboBox>(u"CmbBoxURL"_s)->currentText());
    QVERIFY(control(u"BitBtnSave"_s)->isEnabled());
    QVERIFY(m_messages.messages().isEmpty());
    QVERIFY(m_server->requests().isEmpty());
}

void MainFScanTest::scan_ofAPageWithoutChartRows_saysItIsNotAChart_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::newRow("an empty answer") << QByteArray();
    QTest::newRow("a page of another layout") << QByteArray(
        "<html><body><h1>Charts</h1><table><tr><th>Channel</th><th>Audio</th></tr>"
        "<tr><td>Первый канал</td><td>rus</td></tr></table><div class=\"row\">12345 H</div></body></html>");
    // Ten cells are too few for a channel row even with a language in each. A row of eleven, as in
    // the test of empty cells, is read as a channel.
    QTest::newRow("rows of ten cells only") << chartPage("<tr>" + QByteArray("<td>rus</td>").repeated(10) + "</tr>");
}

void MainFScanTest::scan_ofAPageWithoutChartRows_saysItIsNotAChart()
{
    QFETCH(QByteArray, page);
    m_server->setDefaultResponse(ScriptedResponse::ok(page));
    makeWindow(m_server->url(QString()));
    // The old row shows that the table is cleared even though the page turns out not to be a
    // chart.
    putRowsInTheTable();
    choose(HotBird);
    clickScan();
    QTRY_VERIFY_WITH_TIMEOUT(scanEnded(), ScanTimeout);

    const QString address = m_server->url(u"/charts?position=13"_s).toDisplayString();
    QCOMPARE(m_messages.messages().size(), 1);
    QCOMPARE(m_messages.messages().constFirst().kind, test::FakeMessageBoxes::Kind::Error);
    // What the page held, and where a description of one's own goes.
    const QStringList lines = m_messages.messages().constFirst().text.split(u'\r');
    // The lines of a box are separated by a carriage return, so the text is split on it. The first
    // line says what is wrong, the second gives the address and the last names the Layouts folder.
    QVERIFY(lines.size() >= 4);
    QVERIFY2(lines.at(0).startsWith(u"Загруженная страница не похожа на таблицу каналов, которую программа умеет читать"_s),
             qPrintable(lines.at(0)));
    QCOMPARE(lines.at(1), address);
    QVERIFY2(lines.constLast().contains(QDir::toNativeSeparators(QDir(m_config.programFolder).absoluteFilePath(u"Layouts"_s))),
             qPrintable(lines.constLast()));
    QCOMPARE(table().count(), 0);
    // No counts are shown for a page that was not recognised, unlike for a chart without the
    // chosen languages.
    QCOMPARE(control<QLabel>(u"LabelChannels"_s)->text(), QString());
    QVERIFY(!control(u"BitBtnSave"_s)->isEnabled());
}

void MainFScanTest::scan_ofAChartWithoutYourLanguages_endsQuietlyWithItsCounts()
{
    // Three channels under two transponders, none in Russian. The page is a real chart, so the
    // empty table is a valid result and no box appears.
    m_server->setDefaultResponse(
        ScriptedResponse::ok(chartPage(transponderRow("11727 V") + channelRow("A", "deu") + channelRow("B", "eng") +
                                       transponderRow("11766 H") + channelRow("C", "fra"))));
    makeWindow(m_server->url(QString()));
    choose(HotBird);
    clickScan();
    QTRY_VERIFY_WITH_TIMEOUT(scanEnded(), ScanTimeout);

    QVERIFY(m_messages.messages().isEmpty());
    QCOMPARE(table().count(), 0);
    QCOMPARE(control<QLabel>(u"LabelChannels"_s)->text(), u"3 канала, 0 на ваших языках"_s);
    // The counts are the scan's; a stored base shown instead has none.
    choose(Eutelsat);
    QCOMPARE(control<QLabel>(u"LabelChannels"_s)->text(), QString());
}

// Rows without an encryption text or without video, a transponder row without its text: ordinary
// on real charts, and the run goes into the history like any other.
void MainFScanTest::scan_ofAPageWithEmptyCells_recordsItsRunQuietly()
{
    // Twelve cells against the eleven of the next row, but the language stands in the tenth cell
    // of both, so both are read.
    const QByteArray twelveCells = "<tr><td></td><td>1</td><td>B</td><td>TV</td><td></td><td></td><td></td><td></td>"
                                   "<td>MPEG-4</td><td>rus</td><td></td><td></td></tr>";
    const QByteArray noVideo = "<tr><td></td><td>2</td><td>C</td><td>TV</td><td>FTA</td><td></td><td></td>"
                               "<td></td><td></td><td>rus</td><td></td></tr>";
    // The first transponder row has no text, and the last channel no encryption text. All three
    // channels must still reach the table and the history.
    m_server->setDefaultResponse(ScriptedResponse::ok(chartPage(transponderRow("") + twelveCells + noVideo +
                                                                transponderRow("11727 V") + channelRow("A", "rus", ""))));
    makeWindow(m_server->url(QString()));
    choose(HotBird);
    clickScan();
    QTRY_VERIFY_WITH_TIMEOUT(scanEnded(), ScanTimeout);
    QCOMPARE(table().count(), 3);

    // The history may be written after the scan has ended, so it is polled. A store that cannot be
    // opened yet counts as zero runs and not as a failure.
    auto recordedRuns = [&] {
        history::HistoryStore store;
        if (!store.open(m_config.programFolder, history::HistoryStore::Access::ReadOnly))
            return qsizetype(0);
        return store.counts(13).size();
    };
    // A message box ends the wait too, so an error is reported with its own text at once instead
    // of as a timeout.
    QTRY_VERIFY_WITH_TIMEOUT(recordedRuns() == 1 || !m_messages.messages().isEmpty(), ScanTimeout);
    const auto messages = m_messages.messages();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.isEmpty() ? QString() : messages.first().text));
    history::HistoryStore store;
    // The history is kept by chart position, so Hot Bird is looked up under 13 and not under its
    // index 5.
    QVERIFY(store.open(m_config.programFolder, history::HistoryStore::Access::ReadOnly));
    QCOMPARE(store.chartAt(13, QDate::currentDate()).size(), 3);
}

// The web engine ends the process when the superuser starts it: the banner keeps its still
// picture, and the scan goes on as ever.
void MainFScanTest::scan_asRoot_loadsNoWebEngineAndKeepsTheStillBanner()
{
    m_server->setDefaultResponse(ScriptedResponse::ok(chartPage(transponderRow("12345") + channelRow("A"))));
    makeWindow(m_server->url(QString()), [](AppConfig& config) {
        // The flag in the configuration decides, so the test does not have to run as the
        // superuser.
        config.runsAsRoot = true;
        config.bannerPlugin = u"/nonexistent/plugin.so"_s; // would be said in a box if it were tried
    });
    choose(HotBird);
    clickScan();
    QTRY_VERIFY_WITH_TIMEOUT(scanEnded(), ScanTimeout);

    QVERIFY(m_messages.messages().isEmpty());
    QCOMPARE(table().count(), 1);
    QVERIFY(control(u"sPanel1"_s)->isVisible());
    QVERIFY(control(u"BannerStill"_s)->isVisible());
    // The browser widget was never created, and not merely hidden behind the still picture.
    QVERIFY(!m_window->findChild<QWidget*>(u"WebBrowser1"_s));
    QCOMPARE(m_server->requests().size(), 1);
}

void MainFScanTest::scan_requestsThePositionOfTheChosenEntry_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QByteArray>("target");
    // Positions run eastward round the full circle, so 0.8°W is 360 minus 0.8, or 359.2, and is
    // requested as 359.
    QTest::newRow("Thor 6 0.8°W") << 2 << QByteArray("/charts?position=359");
    QTest::newRow("Astra 4A 4.8°E") << 3 << QByteArray("/charts?position=5");
    // 4.8 is requested as 5 but 96.5 as 96, so rounding a half upwards would ask for the wrong
    // page.
    QTest::newRow("Exspress AM33 96.5°E") << 18 << QByteArray("/charts?position=96");
}

void MainFScanTest::scan_requestsThePositionOfTheChosenEntry()
{
    QFETCH(int, entry);
    QFETCH(QByteArray, target);
    m_server->setDefaultResponse(ScriptedResponse::ok(chartPage(channelRow("A"))));
    makeWindow(m_server->url(QString()));
    choose(entry);
    clickScan();
    QTRY_VERIFY_WITH_TIMEOUT(scanEnded(), ScanTimeout);
    // Compared as a whole list, which also rules out a second request.
    QCOMPARE(m_server->requests(), QList<QByteArray>{target});
}

void MainFScanTest::download_showsTheProgressWindowAndHoldsTheMainWindow()
{
    QByteArray rows = transponderRow("12345");
    for (int i = 0; i < 400; ++i)
        rows += channelRow("Channel " + QByteArray::number(i));
    ScriptedResponse response = ScriptedResponse::ok(chartPage(rows));
    response.pieceSize = 16 * 1024; // arrives bit by bit, so progress is reported on the way
    m_server->setDefaultResponse(response);
    makeWindow(m_server->url(QString()));
    // The progress window exists, hidden, before any scan, so it can be watched from the start.
    QWidget* progress = progressWindow();
    QVERIFY(progress);
    auto* status = progress->findChild<QLabel*>(u"LabelStatus"_s);
    QVERIFY(status);
    QCOMPARE(status->text(), u"Загрузка страницы: 0 Kb -/-"_s);

    QStringList seen;
    // Can only turn false, and only while the progress window is visible. It means something only
    // together with the check that seen is not empty.
    bool mainWindowHeld = true;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        if (progress->isVisible()) {
            // Keeps a text only when it differs from the last one, as the timer fires far more
            // often than the text changes.
            if (seen.isEmpty() || seen.constLast() != status->text())
                seen.append(status->text());
            mainWindowHeld = mainWindowHeld && !m_window->isEnabled();
        }
    });
    watch.start(1);
    choose(HotBird);
    clickScan();
    QTRY_VERIFY_WITH_TIMEOUT(scanEnded(), ScanTimeout);
    watch.stop();

    QVERIFY(!seen.isEmpty());
    QVERIFY(mainWindowHeld);
    // The initial "-/-" is never seen by the user: by the time the window shows, the text already
    // ends in 1/1.
    for (const QString& text : std::as_const(seen))
        QVERIFY2(text.startsWith(u"Загрузка страницы: "_s) && text.endsWith(u" Kb 1/1"_s), qPrintable(text));
    QVERIFY(!progress->isVisible());
    QCOMPARE(table().count(), 400);
}

void MainFScanTest::failedDownload_leavesTheProgramReadyForAnotherScan_data()
{
    QTest::addColumn<ScriptedResponse>("failure");
    QTest::addColumn<QString>("reason");
    QTest::newRow("404") << ScriptedResponse::withStatus(404, "no such chart") << u"Сервер ответил: 404 Not Found."_s;
    ScriptedResponse cut = ScriptedResponse::ok(chartPage(channelRow("A") + channelRow("B")));
    // The answer announces the whole page but stops after 60 bytes, and the message gives that
    // number as received.
    cut.bodyBytesSent = 60;
    QTest::newRow("body cut short") << cut
                                    << u"Соединение закрылось раньше, чем пришла вся страница; получено байт: 60."_s;
    // Nothing is ever sent, so the download ends by the one-second limit set in makeWindow().
    QTest::newRow("never answers") << ScriptedResponse::silence()
                                   << u"Время ожидания истекло, данные не приходили 1000 мс."_s;
}

void MainFScanTest::failedDownload_leavesTheProgramReadyForAnotherScan()
{
    QFETCH(ScriptedResponse, failure);
    QFETCH(QString, reason);
    m_server->setDefaultResponse(failure);
    makeWindow(m_server->url(QString()));
    putRowsInTheTable();
    choose(HotBird);
    clickScan();
    QTRY_VERIFY_WITH_TIMEOUT(scanEnded(), ScanTimeout);

    // The four lines as they always were, then the address and the reason.
    const QString expected = QString(24, u' ') + u"Невозможно загрузить страницу.\r\r  "_s +
                             u"Возможно не установлено соединение с Internet или сайт недоступен.\r"_s +
                             QString(12, u' ') + u"(проверьте настройки соединения в Internet Explorer)"_s + u"\r\r"_s +
                             m_server->url(u"/charts?position=13"_s).toDisplayString() + u'\r' + reason;
    QCOMPARE(m_messages.messages().size(), 1);
    // Compared line by line, so a failure points at the line that differs.
    QCOMPARE(m_messages.messages().constFirst().text.split(u'\r'), expected.split(u'\r'));
    QCOMPARE(m_messages.messages().constFirst().kind, test::FakeMessageBoxes::Kind::Error);
    QCOMPARE(table().count(), 0);
    // There is nothing to compare or export after a failed download, but the satellite list is
    // free again for another try.
    QVERIFY(!control(u"BitBtnOpen"_s)->isEnabled());
    QVERIFY(!control(u"BitBtnExp"_s)->isEnabled());
    QVERIFY(control(u"CmbBoxURL"_s)->isEnabled());
    QVERIFY(!QFile::exists(cacheFile()));

    // The program goes on: the next scan of a good page succeeds.
    m_messages.clear();
    m_server->setDefaultResponse(ScriptedResponse::ok(chartPage(transponderRow("12345") + channelRow("A"))));
    // The same window and the same satellite as before, so anything the failure left behind would
    // show here.
    clickScan();
    QTRY_VERIFY_WITH_TIMEOUT(scanEnded(), ScanTimeout);
    QVERIFY(m_messages.messages().isEmpty());
    QCOMPARE(table().count(), 1);
    QCOMPARE(table().cell(0, NameCell), u"A"_s);
}

void MainFScanTest::pageLargerThanAnyChart_isRefused()
{
    // One byte above the limit. No body is sent, so the refusal must rest on the announced length
    // alone.
    ScriptedResponse huge = ScriptedResponse::ok(QByteArray(qsizetype(MaxPageBytes) + 1, 'x'));
    huge.bodyBytesSent = 0; // announced, never sent
    m_server->setDefaultResponse(huge);
    makeWindow(m_server->url(QString()));
    choose(HotBird);
    clickScan();
    QTRY_VERIFY_WITH_TIMEOUT(scanEnded(), ScanTimeout);

    QCOMPARE(m_messages.messages().size(), 1);
    const QString text = m_messages.messages().constFirst().text;
    QVERIFY2(text.contains(u"64 МБ"_s) && text.endsWith(u"/charts?position=13"_s), qPrintable(text));
    QCOMPARE(table().count(), 0);
    QVERIFY(!QFile::exists(cacheFile()));
}

void MainFScanTest::secondScan_showsOnlyItsOwnRows()
{
    // Each satellite gets an answer of its own, so a row that stayed from the first scan could not
    // be taken for one of the second.
    m_server->setResponse("/charts?position=13", ScriptedResponse::ok(chartPage(channelRow("First"))));
    m_server->setResponse("/charts?position=5",
                          ScriptedResponse::ok(chartPage(channelRow("Second B") + channelRow("Second A"))));
    makeWindow(m_server->url(QString()));
    choose(HotBird);
    clickScan();
    QTRY_VERIFY_WITH_TIMEOUT(scanEnded(), ScanTimeout);
    choose(3);
    clickScan();
    QTRY_VERIFY_WITH_TIMEOUT(scanEnded(), ScanTimeout);

    QCOMPARE(table().count(), 2);
    QCOMPARE(table().cell(0, NameCell), u"Second B"_s); // equal transponders keep the page's order
    QCOMPARE(table().cell(1, NameCell), u"Second A"_s);
    QCOMPARE(control<QGroupBox>(u"GroupBoxTabl"_s)->title(), u"Astra 4A 4.8°E"_s);
}

void MainFScanTest::controls_areHeldBackDuringTheScanAndRestoredAfter()
{
    m_server->setDefaultResponse(ScriptedResponse::ok(chartPage(channelRow("A"))));
    makeWindow(m_server->url(QString()));
    auto* filterOn = control<QCheckBox>(u"CheckBoxFilterON"_s);
    // The provider boxes are enabled only with the filter on. It is switched on first, so that
    // holding them back and restoring them can be seen.
    filterOn->click();
    QVERIFY(control(u"CheckBoxNTV"_s)->isEnabled());

    const QStringList held = {u"CmbBoxURL"_s,   u"CheckBoxFilterON"_s, u"CheckBoxNTV"_s,
                              u"CheckBoxTri"_s, u"BitBtnSave"_s,       u"BitBtnOpen"_s,
                              u"BitBtnExp"_s,   u"BitBtnGo"_s,         u"BitBtnWatch"_s};
    // The language boxes are not held back, because a change made while rows are being read still
    // takes effect.
    const QStringList live = {u"CheckBoxRus"_s, u"CheckBoxUkr"_s, u"CheckBoxBel"_s, u"CheckBoxOth"_s};
    bool heldThroughout = true;
    bool sawTheScan = false;
    // The request reaches the server in the middle of the scan, which makes its arrival a sure
    // moment to look at the controls.
    connect(m_server.get(), &ScriptedHttpServer::requestReceived, this, [&] {
        sawTheScan = true;
        for (const QString& name : held)
            heldThroughout = heldThroughout && !control(name)->isEnabled();
        // Asks whether the box is enabled apart from its window. The main window is disabled
        // during the download, so isEnabled() would be false for every control in it.
        for (const QString& name : live)
            heldThroughout = heldThroughout && control(name)->isEnabledTo(m_window.get());
    });
    control<QComboBox>(u"CmbBoxURL"_s)->setCurrentIndex(HotBird);
    clickScan();
    QTRY_VERIFY_WITH_TIMEOUT(scanEnded(), ScanTimeout);

    QVERIFY(sawTheScan);
    QVERIFY(heldThroughout);
    // Includes the save button, as the scan did append a row.
    for (const QString& name : held)
        QVERIFY2(control(name)->isEnabled(), qPrintable(name));

    // Switched off, the provider boxes follow the filter box again.
    filterOn->setChecked(false);
    m_server->setDefaultResponse(ScriptedResponse::ok(chartPage(QByteArray())));
    clickScan();
    QTRY_VERIFY_WITH_TIMEOUT(scanEnded(), ScanTimeout);
    QVERIFY(!control(u"CheckBoxNTV"_s)->isEnabled());
    QVERIFY(!control(u"CheckBoxTri"_s)->isEnabled());
    QVERIFY(control(u"BitBtnSave"_s)->isEnabled()); // kept from the scan before, which appended rows
}

void MainFScanTest::languageBoxes_stayLiveWhileTheRowsAreRead()
{
    // Rows are read in slices between which the window serves its events: a box ticked after
    // the first slice applies to the rows that follow.
    QByteArray rows = transponderRow("12345");
    // Enough rows to need many slices, all of them in a language that is not ticked at first.
    for (int i = 0; i < 20000; ++i)
        rows += channelRow("U" + QByteArray::number(i), "ukr");
    m_server->setDefaultResponse(ScriptedResponse::ok(chartPage(rows)));
    makeWindow(m_server->url(QString()));
    auto* bar = control<QProgressBar>(u"ProgressBarReadCash"_s);
    auto* ukr = control<QCheckBox>(u"CheckBoxUkr"_s);
    // The progress bar moves as the rows are read, so a value above zero tells that the first
    // slice is done.
    connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
        if (value > 0 && !ukr->isChecked())
            QTimer::singleShot(0, ukr, [ukr] { ukr->setChecked(true); });
    });
    choose(HotBird);
    clickScan();
    QTRY_VERIFY_WITH_TIMEOUT(scanEnded(), ScanTimeout);

    QVERIFY(ukr->isChecked());
    // Rows read before the box was ticked are left out and those after it are kept, so the count
    // lies strictly between none and all 20000.
    QVERIFY2(table().count() > 0 && table().count() < 20000, qPrintable(QString::number(table().count())));
}

void MainFScanTest::closingMidScan_endsCleanly_data()
{
    QTest::addColumn<bool>("whileDownloading");
    QTest::newRow("during the download") << true;
    QTest::newRow("while the rows are read") << false;
}

void MainFScanTest::closingMidScan_endsCleanly()
{
    QFETCH(bool, whileDownloading);
    QByteArray rows = transponderRow("12345");
    // Long enough that the reading cannot finish before the window is closed.
    for (int i = 0; i < 30000; ++i)
        rows += channelRow("C" + QByteArray::number(i));
    ScriptedResponse response = ScriptedResponse::ok(chartPage(rows));
    if (whileDownloading) {
        // The answer stops after 1000 bytes with the connection open, so the download is still
        // under way when the window closes.
        response.bodyBytesSent = 1000;
        response.stallAfterSending = true;
    }
    m_server->setDefaultResponse(response);
    makeWindow(m_server->url(QString()));
    choose(HotBird);
    bool scanRunning = false;
    bool closing = false;
    // Refers to local variables, so the queued call must have run before the test returns; the
    // wait for the window to be gone sees to that.
    auto closeNow = [&] {
        // Noted before the window is destroyed. The disabled scan button shows that closing really
        // did interrupt a scan.
        scanRunning = !control(u"BitBtnGo"_s)->isEnabled();
        m_window->close();
        m_window.reset();
    };
    if (!whileDownloading) {
        // Closed from the event loop between two slices of rows.
        connect(control<QProgressBar>(u"ProgressBarReadCash"_s), &QProgressBar::valueChanged, this, [&](int value) {
            // The bar may move again before the queued call runs. A second call would find no
            // window left.
            if (value > 0 && !closing) {
                closing = true;
                // Queued because closeNow destroys the window together with the progress bar whose
                // signal is being handled here.
                QMetaObject::invokeMethod(this, closeNow, Qt::QueuedConnection);
            }
        });
    }
    clickScan();
    if (whileDownloading) {
        // The main window is disabled while the download lasts, which shows that it has begun.
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isEnabled(), ScanTimeout);
        closeNow();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!m_window, ScanTimeout);
    QVERIFY(scanRunning);
    // Gives anything the scan left in the event loop time to run without its window.
    QTest::qWait(50);

    // Even an interrupted scan leaves no cache file, still has the settings saved on closing and
    // shows no box.
    QVERIFY(!QFile::exists(cacheFile()));
    QVERIFY(QFile::exists(m_config.programFolder + SettingsFile::fileName()));
    QVERIFY(m_messages.messages().isEmpty());
}

VELTRO_WEBENGINE_TEST_MAIN(MainFScanTest)

#include "MainFScanTest.moc"
