// The change watch through the real window, offscreen, against a scripted chart server on
// 127.0.0.1: started from the main window's button, a line per satellite in the report window,
// the changed rows of the one selected, saving the ticked ones as new bases, the CSV export,
// and stopping a check half-way.

#include "app/AppConfig.h"
#include "app/watch/ChangeWatchWindow.h"
#include "app/watch/WatchSummaryModel.h"
#include "app/window/MainF.h"
#include "bases/BaseFile.h"
#include "bases/BaseRows.h"
#include "fakes/FakeLanguageChoice.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/MainWindow.h"
#include "fakes/ScanWindowKit.h"
#include "fakes/WindowTestMain.h"
#include "scan/ChartParser.h"
#include "table/ChannelTableModel.h"
#include "tools/http/ScriptedHttpServer.h"
#include "watch/CheckResults.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace veltro;
using http::ScriptedHttpServer;
using http::ScriptedResponse;
using test::channelRow;
using test::chartPage;
using test::FakeMessageBoxes;
using test::transponderRow;

namespace {

// Milliseconds, the upper limit of a wait. The waits end as soon as their condition holds.
constexpr int CheckTimeout = 20000;

// The three satellites in the order in which the check goes through them, which the row numbers 0,
// 1 and 2 below rely on.
const QString Amos = u"Amos 4.0°W"_s;         // position 356
const QString Astra = u"Astra 4A 4.8°E"_s;    // position 5
const QString HotBird = u"Hot Bird 13.0°E"_s; // position 13

// Hot Bird's base: "Два" moves to the other transponder, "Три" goes and "Пять" comes.
const QByteArray HotBirdBefore = chartPage(transponderRow("11000 H") + channelRow("Один") + channelRow("Два") +
                                           channelRow("Три") + transponderRow("12000 V") + channelRow("Четыре"));
// Against the base this gives one new channel, one gone and one moved. "Один" and "Четыре" stay
// where they were and must not appear among the changes.
const QByteArray HotBirdNow = chartPage(transponderRow("11000 H") + channelRow("Один") + channelRow("Пять") +
                                        transponderRow("12000 V") + channelRow("Четыре") + channelRow("Два"));
// Serves both as Astra's base and as the server's answer, so that its check finds no change.
const QByteArray AstraPage =
    chartPage(transponderRow("10700 V") + channelRow("Спорт") + channelRow("Кино", "rus", "Irdeto"));
const QByteArray AmosPage = chartPage(transponderRow("11100 H") + channelRow("Новости"));

// Searches anew on each call and gives null while no such window exists, so a test checks the
// result before it uses the controls.
QWidget* reportWindow()
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->objectName() == u"FormWatch"_s)
            return window;
    }
    return nullptr;
}

// A page's rows as a scan reads them with Russian ticked, and so as Save stores them.
ChannelTableModel* readPage(const QByteArray& page, QObject* owner)
{
    // Russian alone is ticked, so a base made here matches a check that reads the charts with the
    // same choice.
    test::FakeLanguageChoice russian;
    russian.rus = true;
    // Belongs to the owner passed in, which must outlive the use of the table.
    auto* table = new ChannelTableModel(owner);
    ChartParser parser(*table, russian);
    ParseChartPage(parser, page);
    // Callers pick rows by number or compare whole lists of records, so the order of the rows
    // matters.
    table->sortByColumn(ChannelTableModel::TransponderColumn);
    return table;
}

// Mark, name and remark of every row: what tells one change from another.
QStringList marksAndNames(const ChannelTableModel& table)
{
    // A new channel reads "+ Пять | Появился".
    QStringList rows;
    for (int i = 0; i < table.count(); ++i)
        rows.append(table.mark(i) + u' ' + table.cell(i, NameCell) + u" | "_s + table.cell(i, RemarkCell));
    return rows;
}

// Raw bytes with their full length, so that zero bytes inside a record do not end the comparison
// early.
QList<QByteArray> recordBytes(const QList<ChannelRec>& records)
{
    QList<QByteArray> result;
    for (const ChannelRec& record : records)
        result.append(QByteArray(record.bytes.data(), ChannelRec::Size));
    return result;
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ChangeWatchWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void check_showsALinePerSatelliteAndTheSelectedOnesChanges();
    void check_namesEachSatelliteAsItGoesAndStopsWhenCancelled_data();
    void check_namesEachSatelliteAsItGoesAndStopsWhenCancelled();
    void check_readsEveryChartWithTheLanguagesTickedAtItsStart();
    void reportWindow_opensOnTheMainWindowWithReadableColumns();
    void check_withNothingToCheck_saysWhyAndOpensNothing_data();
    void check_withNothingToCheck_saysWhyAndOpensNothing();
    void saveTicked_replacesThoseBasesAndKeepsAnyItCannotWrite();
    void export_writesTheWholeReportAndNamesTheFile();

private:
    // Returns early when the window is not exposed in time, with the test marked as failed. The
    // timeout is how long a silent server holds up one satellite.
    void makeWindow(std::chrono::seconds downloadTimeout = std::chrono::seconds(5));
    void saveBase(const QString& satellite, const QByteArray& page);
    QString basePathOf(const QString& satellite) const { return basePath(m_config.programFolder, satellite); }
    void startCheck() { QTest::mouseClick(test::controlOf<QPushButton>(*m_window, u"BitBtnWatch"_s), Qt::LeftButton); }
    void runWholeCheck();
    // Follows the pointer of the report window without a check, so it may be called only once that
    // window exists.
    template <typename W = QWidget> W* reportControl(const QString& name) const
    {
        return test::controlOf<W>(*reportWindow(), name);
    }
    // Takes the model from the view, so that the tests read what the user is shown.
    WatchSummaryModel& summary() const
    {
        return *qobject_cast<WatchSummaryModel*>(reportControl<QTableView>(u"ListViewWatch"_s)->model());
    }
    ChannelTableModel& changes() const
    {
        return *qobject_cast<ChannelTableModel*>(reportControl<QTableView>(u"ListViewWatchRows"_s)->model());
    }
    QString status() const { return reportControl<QLabel>(u"LabelWatchStatus"_s)->text(); }
    // A disabled Cancel button alone does not count as the end; there must be a status text as
    // well.
    bool checkEnded() const { return reportControl(u"BtnWatchCancel"_s)->isEnabled() == false && !status().isEmpty(); }

    // Held by pointer so that init can give the next test a new folder, as it does with the
    // server.
    std::unique_ptr<QTemporaryDir> m_folder;
    AppConfig m_config;
    FakeMessageBoxes m_messages;
    test::NoOpener m_opener;
    std::unique_ptr<ScriptedHttpServer> m_server;
    // Declared last and therefore destroyed first, before the config, the message boxes and the
    // opener it was made with.
    test::MainWindow m_window;
};

// Sets up one failed, one unchanged and one changed satellite. The order matters: the config needs
// the server's address and the folder, and saving the bases needs the program folder from the
// config. The window is left to the tests, which may still change the answers or the config.
void ChangeWatchWindowTest::init()
{
    m_server = std::make_unique<ScriptedHttpServer>();
    QVERIFY(m_server->isListening());
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_messages.clear();
    m_config = test::scanWindowConfig(m_server->url(QString()), m_server->url(QString()), m_folder->path(), QString(),
                                      std::chrono::seconds(5));
    // A fixed date, so that the date written into a saved base can be compared.
    m_config.today = [] { return QDate(2026, 12, 16); };
    saveBase(Amos, AmosPage);
    saveBase(Astra, AstraPage);
    saveBase(HotBird, HotBirdBefore);
    // Amos has a base but no chart on the server, which makes it the satellite that cannot be
    // checked.
    m_server->setResponse("/charts?position=356", ScriptedResponse::withStatus(404));
    m_server->setResponse("/charts?position=5", ScriptedResponse::ok(AstraPage));
    m_server->setResponse("/charts?position=13", ScriptedResponse::ok(HotBirdNow));
}

// The window goes first, while the server and the folder it works with are still there.
void ChangeWatchWindowTest::cleanup()
{
    m_window.reset();
    m_server.reset();
    m_folder.reset();
}

// Changes to the config are made before this call, as the timeout is here, because the window is
// built from it.
void ChangeWatchWindowTest::makeWindow(std::chrono::seconds downloadTimeout)
{
    m_config.downloadTimeout = downloadTimeout;
    m_window = test::makeMainWindow(m_config, m_messages, m_opener);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// The table belongs to a local owner and goes with it on return. The date is the one the report
// shows as 01.11.2026.
void ChangeWatchWindowTest::saveBase(const QString& satellite, const QByteArray& page)
{
    QObject owner;
    saveTable(basePathOf(satellite), *readPage(page, &owner), QDate(2026, 11, 1));
}

// Leaves the report window open with three finished lines. A check that fails in here ends this
// helper but not the calling test.
void ChangeWatchWindowTest::runWholeCheck()
{
    makeWindow();
    startCheck();
    QVERIFY(reportWindow());
    // The models' signals as the views rely on them, while the lines come in and are chosen.
    new QAbstractItemModelTester(&summary(), QAbstractItemModelTester::FailureReportingMode::QtTest, reportWindow());
    // Both testers have the report window as their parent, so they watch the models for as long as
    // it lives.
    new QAbstractItemModelTester(&changes(), QAbstractItemModelTester::FailureReportingMode::QtTest, reportWindow());
    // Waits for the lines and for the end: the third line alone does not prove that the closing
    // status has been set.
    QTRY_VERIFY_WITH_TIMEOUT(summary().rowCount() == 3 && checkEnded(), CheckTimeout);
}

void ChangeWatchWindowTest::check_showsALinePerSatelliteAndTheSelectedOnesChanges()
{
    runWholeCheck();
    QVERIFY(reportWindow()->isVisible());

    // In the order of the satellite list; counts blank where the satellite could not be checked.
    QStringList lines;
    // A line is joined as name, date of the base, three counts and result. Amos therefore has five
    // bars in a row: the date and the counts are blank.
    for (int row = 0; row < summary().rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < WatchSummaryModel::ColumnCount; ++column)
            cells.append(summary().index(row, column).data().toString());
        lines.append(cells.join(u'|'));
    }
    const QStringList expected = {
        Amos + u"|||||не проверен: "_s,
        Astra + u"|01.11.2026|0|0|0|нет изменений"_s,
        HotBird + u"|01.11.2026|1|1|1|есть изменения"_s,
    };
    QCOMPARE(lines.size(), 3);
    // Only the start is compared, as the reason that follows comes from the download; that it
    // names the 404 is checked on its own.
    QVERIFY2(lines.at(0).startsWith(expected.at(0)), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(0).contains(u"404"_s), qPrintable(lines.at(0)));
    QCOMPARE(lines.mid(1), expected.mid(1));
    QCOMPARE(status(), u"Проверено спутников: 3. С изменениями: 1, не проверено: 1."_s);
    QCOMPARE(reportControl<QProgressBar>(u"ProgressBarWatch"_s)->value(), 3);
    QCOMPARE(reportControl<QProgressBar>(u"ProgressBarWatch"_s)->maximum(), 3);

    // Only satellites that were read can be ticked for saving.
    QVERIFY(!(summary().flags(summary().index(0, 0)) & Qt::ItemIsUserCheckable));
    QVERIFY(summary().flags(summary().index(2, 0)) & Qt::ItemIsUserCheckable);

    // The first line is selected as it comes; choosing another shows its changed channels.
    auto* satellites = reportControl<QTableView>(u"ListViewWatch"_s);
    // Row 0 is Amos, which could not be checked, so there are no channels to show for it.
    QCOMPARE(satellites->currentIndex().row(), 0);
    QCOMPARE(changes().count(), 0);
    // Above the rows, the selected line in full: a reason may be longer than its column.
    const QString failure = reportControl<QLabel>(u"LabelWatchSummary"_s)->text();
    QVERIFY2(failure.startsWith(Amos + u": не проверен: "_s) && failure.endsWith(u"404 Not Found"_s),
             qPrintable(failure));
    // Choosing the line through the view, as a user does, must refill the label, the title of the
    // group and the rows below.
    satellites->setCurrentIndex(summary().index(2, 0));
    QCOMPARE(reportControl<QLabel>(u"LabelWatchSummary"_s)->text(),
             HotBird + u" (база от 01.11.2026): новых 1, ушло 1, перемещено 1"_s);
    QCOMPARE(reportControl<QGroupBox>(u"GroupBoxWatchRows"_s)->title(), u"Изменения: "_s + HotBird);
    // Row 1 of the old base is "Два", after "Один". Its transponder there is what the remark of
    // the moved channel has to name.
    const QString oldTransponder = readPage(HotBirdBefore, this)->cell(1, TransponderCell);
    QCOMPARE(
        marksAndNames(changes()),
        (QStringList{u"+ Пять | Появился"_s, u"> Два | Перемещен, был на "_s + oldTransponder, u"- Три | Ушел"_s}));
    QCOMPARE(changes().cell(2, NumberCell), u"3"_s);

    // The main window is as before: nothing was saved, nothing left behind.
    QVERIFY(m_window->isEnabled());
    QVERIFY(test::controlOf(*m_window, u"BitBtnGo"_s)->isEnabled());
    QVERIFY(test::controlOf(*m_window, u"BitBtnWatch"_s)->isEnabled());
    // The download's temporary file must be gone once the check has ended.
    QVERIFY(!QFile::exists(m_config.programFolder + u"cache.txt"_s));
    QCOMPARE(m_window->channelTable().count(), 0);
    QVERIFY(m_messages.messages().isEmpty());
    QVERIFY(reportControl(u"BtnWatchExport"_s)->isEnabled());
    QVERIFY(!reportControl(u"BtnWatchSave"_s)->isEnabled()); // nothing ticked yet
}

// Over the main window rather than in the screen's corner, and wide enough to read what a
// change is about: the transponder, the audio languages and the video format.
void ChangeWatchWindowTest::reportWindow_opensOnTheMainWindowWithReadableColumns()
{
    // The main window gets its size and place before the check is started, since the report window
    // is placed in relation to it.
    makeWindow();
    m_window->resize(MainF::MinimumOuterSize);
    m_window->move(10, 20);
    startCheck();
    QWidget* report = reportWindow();
    QVERIFY(report);
    // The centre of the main window must lie under the report window, which must also fit on the
    // screen with its frame.
    QVERIFY(report->frameGeometry().contains(m_window->frameGeometry().center()));
    QVERIFY(report->screen()->availableGeometry().contains(report->frameGeometry()));

    auto* rows = reportControl<QTableView>(u"ListViewWatchRows"_s);
    const QFontMetrics text = rows->fontMetrics();
    // Pairs a column with a long text it has to hold. The width is measured in the view's own
    // font, so the test does not depend on a number of pixels.
    for (const auto& [column, widest] : {std::pair{int(ChannelTableModel::TransponderColumn), u"12073 H 27500"_s},
                                         std::pair{int(ChannelTableModel::AudioColumn), u"rus:eng:ukr"_s},
                                         std::pair{int(ChannelTableModel::VideoColumn), u"MPEG-4/HD"_s}})
        QVERIFY2(rows->columnWidth(column) > text.horizontalAdvance(widest), qPrintable(widest));
    // The check has been running all along; letting it end keeps the cleanup from tearing down a
    // window at work.
    QTRY_VERIFY_WITH_TIMEOUT(checkEnded(), CheckTimeout);
}

// Ticking other boxes while a check runs is for the next scan or check: the satellites that follow
// are read as the first one was, and show no channel as new or gone that did not change.
void ChangeWatchWindowTest::check_readsEveryChartWithTheLanguagesTickedAtItsStart()
{
    // The first satellite's page never comes: the check waits on it until its timeout.
    m_server->setResponse("/charts?position=356", ScriptedResponse::silence());
    // One second is enough for Amos to time out, and leaves the check most of its limit to go on
    // with the other two.
    makeWindow(std::chrono::seconds(1));
    startCheck();
    // The status shows that the check has begun, so the boxes change after its start and before
    // the charts of Astra and Hot Bird are read.
    QTRY_COMPARE_WITH_TIMEOUT(status(), u"Проверяется "_s + Amos + u" (1/3)"_s, CheckTimeout);
    test::controlOf<QCheckBox>(*m_window, u"CheckBoxRus"_s)->setChecked(false);
    test::controlOf<QCheckBox>(*m_window, u"CheckBoxUkr"_s)->setChecked(true);

    QTRY_VERIFY_WITH_TIMEOUT(summary().rowCount() == 3 && checkEnded(), CheckTimeout);
    QCOMPARE(summary().check(1).report.gone.size(), 0);
    QCOMPARE(summary().check(1).report.appeared.size(), 0);
    QCOMPARE(summary().check(2).report.gone.size(), 1);
    QCOMPARE(summary().check(2).report.appeared.size(), 1);
}

// Both ways of stopping must lead to the same state, so the test body is shared.
void ChangeWatchWindowTest::check_namesEachSatelliteAsItGoesAndStopsWhenCancelled_data()
{
    QTest::addColumn<bool>("byClosing");
    QTest::newRow("cancel button") << false;
    QTest::newRow("closing the report window") << true;
}

void ChangeWatchWindowTest::check_namesEachSatelliteAsItGoesAndStopsWhenCancelled()
{
    QFETCH(bool, byClosing);
    // Astra gets no answer, which holds the check at the second of three satellites.
    m_server->setResponse("/charts?position=5", ScriptedResponse::silence());
    // Longer than CheckTimeout, so that the download cannot run out by itself before the test
    // cancels it.
    makeWindow(std::chrono::seconds(30));
    startCheck();
    QTRY_COMPARE_WITH_TIMEOUT(status(), u"Проверяется "_s + Astra + u" (2/3)"_s, CheckTimeout);
    // Waits until the request has reached the server, so that the cancelling meets a download
    // under way.
    QTRY_VERIFY(m_server->requests().contains("/charts?position=5"));
    // Amos is finished although it failed, and so it counts in the lines and in the progress.
    QCOMPARE(summary().rowCount(), 1);
    QCOMPARE(reportControl<QProgressBar>(u"ProgressBarWatch"_s)->value(), 1);
    // A scan or a second check would share the download's file: both wait.
    QVERIFY(!test::controlOf(*m_window, u"BitBtnGo"_s)->isEnabled());
    QVERIFY(!test::controlOf(*m_window, u"BitBtnWatch"_s)->isEnabled());
    QVERIFY(!reportControl(u"BtnWatchSave"_s)->isEnabled());
    QVERIFY(!reportControl(u"BtnWatchExport"_s)->isEnabled());

    // The status is read from the report window right after this, so closing must leave the window
    // in existence.
    if (byClosing)
        reportWindow()->close();
    else
        QTest::mouseClick(reportControl<QPushButton>(u"BtnWatchCancel"_s), Qt::LeftButton);

    // Compared without waiting: the cancelling has to be complete when the click or the close
    // returns.
    QCOMPARE(status(), u"Проверка отменена: проверено 1 из 3."_s);
    QVERIFY(test::controlOf(*m_window, u"BitBtnGo"_s)->isEnabled());
    QVERIFY(test::controlOf(*m_window, u"BitBtnWatch"_s)->isEnabled());
    QVERIFY(!QFile::exists(m_config.programFolder + u"cache.txt"_s));
    // Gives a request for Hot Bird time to arrive, should the check have gone on after all.
    QTest::qWait(200);
    QVERIFY(!m_server->requests().contains("/charts?position=13"));
    QCOMPARE(summary().rowCount(), 1);
    QVERIFY(m_messages.messages().isEmpty());

    // The button starts it over, from the first satellite.
    m_server->setResponse("/charts?position=5", ScriptedResponse::ok(AstraPage));
    // Astra answers now, so the second check can run to its end.
    startCheck();
    QVERIFY(reportWindow()->isVisible());
    // Three lines and not four: the line for Amos from the cancelled check must have been cleared.
    QTRY_VERIFY_WITH_TIMEOUT(summary().rowCount() == 3 && checkEnded(), CheckTimeout);
}

// The kind travels as an int and is cast back in the test. Only the start of the text is given,
// which leaves the details that follow it open.
void ChangeWatchWindowTest::check_withNothingToCheck_saysWhyAndOpensNothing_data()
{
    QTest::addColumn<bool>("withBases");
    QTest::addColumn<QString>("chartSite");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("textStart");
    QTest::newRow("no base") << false << QString() << int(FakeMessageBoxes::Kind::Information)
                             << u"Нет ни одной сохранённой базы спутника.\rСначала отсканируйте спутник и сохраните "
                                u"таблицу."_s;
    QTest::newRow("no language") << true << QString() << int(FakeMessageBoxes::Kind::Warning)
                                 << u"Не выбран ни один из языков."_s;
    QTest::newRow("no chart site set") << true << u"http://chart-site.example"_s << int(FakeMessageBoxes::Kind::Error)
                                       << u"Сайт с таблицами каналов не указан"_s;
    QTest::newRow("a chart site that is no web address")
        << true << u"ftp://127.0.0.1"_s << int(FakeMessageBoxes::Kind::Error) << u"В файле настроек\r"_s;
}

void ChangeWatchWindowTest::check_withNothingToCheck_saysWhyAndOpensNothing()
{
    QFETCH(bool, withBases);
    QFETCH(QString, chartSite);
    QFETCH(int, kind);
    QFETCH(QString, textStart);
    // init has saved three bases, so the row without any has to remove the folder first.
    if (!withBases)
        QVERIFY(QDir(m_config.programFolder + u"Base"_s).removeRecursively());
    // Set before the window is made, as the window takes its sites from the config.
    if (!chartSite.isEmpty())
        m_config.sites.chartSite = QUrl(chartSite);
    makeWindow();
    // This holds for the "no language" row alone: the first row has no bases, and the last two set
    // a chart site.
    if (withBases && chartSite.isEmpty())
        test::controlOf<QCheckBox>(*m_window, u"CheckBoxRus"_s)->setChecked(false);
    startCheck();

    QCOMPARE(m_messages.messages().size(), 1);
    QCOMPARE(m_messages.messages().first().kind, FakeMessageBoxes::Kind(kind));
    QVERIFY2(m_messages.messages().first().text.startsWith(textStart), qPrintable(m_messages.messages().first().text));
    // Either outcome will do, a window that was not made or one that is not visible.
    QVERIFY(!reportWindow() || !reportWindow()->isVisible());
    // A short wait for a request sent late; the server must not have been asked at all.
    QTest::qWait(100);
    QVERIFY(m_server->requests().isEmpty());
    QVERIFY(test::controlOf(*m_window, u"BitBtnGo"_s)->isEnabled());
}

void ChangeWatchWindowTest::saveTicked_replacesThoseBasesAndKeepsAnyItCannotWrite()
{
    runWholeCheck();
    // The bytes before any saving, to show that the answer No leaves both files as they were.
    const QByteArray astraBase = fileBytes(basePathOf(Astra));
    const QByteArray hotBirdBase = fileBytes(basePathOf(HotBird));
    // Ticks through the model with the role a view uses for its check boxes.
    summary().setData(summary().index(1, 0), Qt::Checked, Qt::CheckStateRole);
    summary().setData(summary().index(2, 0), Qt::Checked, Qt::CheckStateRole);
    QVERIFY(!summary().setData(summary().index(0, 0), Qt::Checked, Qt::CheckStateRole)); // not checked, no table
    auto* save = reportControl<QPushButton>(u"BtnWatchSave"_s);
    QVERIFY(save->isEnabled());

    // Answered No: nothing is written.
    m_messages.enqueueAnswer(false);
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(m_messages.messages().size(), 1);
    QCOMPARE(m_messages.messages().at(0),
             (FakeMessageBoxes::Message{FakeMessageBoxes::Kind::Confirm,
                                        u"Заменить базы этих спутников сканированными таблицами?\r"_s + Astra + u'\r' +
                                            HotBird}));
    QCOMPARE(fileBytes(basePathOf(Astra)), astraBase);
    QCOMPARE(fileBytes(basePathOf(HotBird)), hotBirdBase);

    // Astra's base cannot be replaced now (a folder stands in its place); Hot Bird's still is.
    QVERIFY(QFile::remove(basePathOf(Astra)));
    // Makes the folder at the base's own path and another inside it, so that the obstacle is not
    // an empty folder.
    QVERIFY(QDir().mkpath(basePathOf(Astra) + u"/inside"_s));
    // Drops the first question, so the messages are counted from the second click: 0 is the
    // question, 1 Astra's error and 2 the report on Hot Bird.
    m_messages.clear();
    m_messages.enqueueAnswer(true);
    QTest::mouseClick(save, Qt::LeftButton);

    const QList<FakeMessageBoxes::Message> messages = m_messages.messages();
    QCOMPARE(messages.size(), 3);
    QCOMPARE(messages.at(1).kind, FakeMessageBoxes::Kind::Error);
    QVERIFY2(messages.at(1).text.startsWith(Astra + u": база не заменена, прежняя осталась.\r"_s),
             qPrintable(messages.at(1).text));
    // The error has to name the file as well as the satellite, so that the user can find what is
    // in the way.
    QVERIFY2(messages.at(1).text.contains(QDir::toNativeSeparators(basePathOf(Astra))),
             qPrintable(messages.at(1).text));
    QCOMPARE(messages.at(2),
             (FakeMessageBoxes::Message{FakeMessageBoxes::Kind::Information, u"Сохранены новые базы:\r"_s + HotBird}));

    // Hot Bird's base is now what the check scanned, as Save stores it, dated today.
    QObject owner;
    const std::optional<BaseContents> stored = readBase(basePathOf(HotBird));
    QVERIFY(stored);
    // The expected records are made from the same page with the fixed date of 16 December 2026. A
    // base left as it was would differ in its channels.
    QCOMPARE(recordBytes(stored->records),
             recordBytes(recordsFromTable(*readPage(HotBirdNow, &owner), QDate(2026, 12, 16))));
    QVERIFY(QFileInfo(basePathOf(Astra)).isDir());
    // What was saved is unticked; what failed stays ticked for another try.
    QCOMPARE(summary().index(2, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    // The tick still stands, so another click on Save would try Astra again.
    QCOMPARE(summary().index(1, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
}

// Nothing is chosen before the click, so the selected line is still Amos, which has no changes.
void ChangeWatchWindowTest::export_writesTheWholeReportAndNamesTheFile()
{
    runWholeCheck();
    QTest::mouseClick(reportControl<QPushButton>(u"BtnWatchExport"_s), Qt::LeftButton);

    const QString path = m_config.programFolder + u"changes.csv"_s;
    QCOMPARE(m_messages.messages(),
             (QList<FakeMessageBoxes::Message>{
                 {FakeMessageBoxes::Kind::Information, u"Создан файл:\r"_s + QDir::toNativeSeparators(path)}}));
    // The expected bytes come from the checks held by the summary, so the file must agree with the
    // report shown in the window.
    QCOMPARE(fileBytes(path), reportCsvContent(summary().checks()));
    // "Пять" belongs to Hot Bird, not to the selected line, so finding it shows that the export is
    // not limited to the selection. The search is for UTF-8 bytes.
    QVERIFY(fileBytes(path).contains(u"Пять"_s.toUtf8()));
}

VELTRO_WINDOW_TEST_MAIN(ChangeWatchWindowTest)
#include "ChangeWatchWindowTest.moc"
