// The history window through its controls, opened by the main window's History button, against
// a history held in memory: the plot's lines, the events narrowed by days and by a text, the
// table of two days, an empty history, and the window's texts in Russian and in English.

#include "app/history/HistoryEventModel.h"
#include "app/history/HistoryPlot.h"
#include "app/history/HistoryWindow.h"
#include "app/ui/QtTranslations.h"
#include "app/window/MainF.h"
#include "fakes/FakeHistorySource.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/MainWindow.h"
#include "fakes/ScanWindowKit.h"
#include "fakes/WindowTestMain.h"
#include "scan/SatelliteTable.h"
#include "table/ChannelTableModel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;
using namespace veltro;
using history::EventKind;
using test::controlOf;
using test::FakeHistorySource;
using test::FakeSatelliteHistory;
using test::historyChannel;
using test::historyEvent;

namespace {

// Milliseconds. The waits end as soon as their condition holds, so a generous limit costs time
// only when a test fails.
constexpr int Patience = 5000;
// Both positions must be in satelliteTable(), or entryOf() stops the program. Degrees run
// eastwards round the circle, so 4.0°W is 360 - 4 = 356.
constexpr int HotBirdPosition = 13;
constexpr int AmosPosition = 356;

// The frequencies differ on purpose: searching for 11034 finds Was and not Now, which shows
// whether a moved channel is also found by the transponder it left.
const QString Was = u"11034 V:27500:3/4:DVB-S2:8PSK"_s;
const QString Now = u"11137 H:27500:3/4:DVB-S2:8PSK"_s;

// The hour is the same for every run, since the tests tell runs apart by their days.
history::RunCounts run(QDate day, int all, int inLanguages, int freeToAir)
{
    return history::RunCounts{QDateTime(day, QTime(7, 0)), all, inLanguages, freeToAir, {u"rus"_s}};
}

// Four runs of Hot Bird a month apart and an event at each.
FakeSatelliteHistory hotBirdHistory()
{
    FakeSatelliteHistory hotBird;
    // The span's days and number of runs are left blank here. What the tests expect of the window
    // agrees with the counts below: 10.01.2026 to 01.04.2026.
    hotBird.span = {HotBirdPosition, u"Hot Bird 13.0°E"_s, {}, {}, 0};
    hotBird.counts = {run(QDate(2026, 1, 10), 3000, 400, 120), run(QDate(2026, 2, 1), 3010, 399, 121),
                      run(QDate(2026, 3, 5), 3012, 399, 121), run(QDate(2026, 4, 1), 3020, 400, 122)};
    // The expected rows lean on these differences: Sport HD is the one encrypted channel, News 24
    // the one with eng audio, and the moved channel has the one Cyrillic name and the only former
    // transponder. Each event falls on the day of a run.
    hotBird.events = {
        historyEvent(QDate(2026, 1, 10), EventKind::Appeared, historyChannel(u"Pervyi kanal"_s, Was)),
        historyEvent(QDate(2026, 2, 1), EventKind::Gone, historyChannel(u"Sport HD"_s, Now, u"rus"_s, false)),
        historyEvent(QDate(2026, 3, 5), EventKind::Moved, historyChannel(u"Ёлка ТВ"_s, Now), Was),
        historyEvent(QDate(2026, 4, 1), EventKind::Appeared, historyChannel(u"News 24"_s, Now, u"eng"_s)),
    };
    return hotBird;
}

// The same, and two runs of Amos.
FakeHistorySource twoSatellites()
{
    FakeSatelliteHistory amos;
    amos.span = {AmosPosition, u"Amos 4.0°W"_s, {}, {}, 0};
    // Amos has runs but no events, and its 800 and 801 cannot be mistaken for Hot Bird's counts of
    // 3000 and more.
    amos.counts = {run(QDate(2026, 3, 1), 800, 90, 40), run(QDate(2026, 3, 2), 801, 90, 40)};
    FakeHistorySource source;
    source.add(hotBirdHistory());
    source.add(amos);
    return source;
}

// Returns the place in the satellite table, which open() uses as the index in the main window's
// satellite box. The two must therefore be in the same order.
int entryOf(int position)
{
    const auto& satellites = satelliteTable();
    for (int entry = 0; entry < int(satellites.size()); ++entry) {
        if (satellites.at(std::size_t(entry)).position == position)
            return entry;
    }
    // qFatal() ends the program, so the function needs no return value after it.
    qFatal("no satellite at %d", position);
}

// Reads the rows from the top down, so comparing the result checks the order of the events as well
// as which of them are shown.
QStringList shownNames(const QAbstractItemModel& events)
{
    QStringList names;
    for (int row = 0; row < events.rowCount(); ++row)
        names.append(events.index(row, HistoryEventModel::NameColumn).data().toString());
    return names;
}

bool hasCyrillic(const QString& text)
{
    // Compiled once, at the first call. The script property also covers Ё, which lies outside the
    // range from А to я.
    static const QRegularExpression cyrillic(u"\\p{Cyrillic}"_s);
    return text.contains(cyrillic);
}

} // namespace

// The tests drive the real windows through their named controls and change the history only in the
// fake source. Except for the button's own test, each makes a source first and gets its window
// from open(), which builds a new main window every time.
class HistoryWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void historyButton_waitsForAHistory();
    void plot_showsTheChosenSatellitesRuns();
    void events_narrowedByDaysAndText_data();
    void events_narrowedByDaysAndText();
    void changesBetweenTwoDays_areCompareTable();
    void export_writesTheShownEventsAsTheChecksReport();
    void emptyHistory_saysSoAndOffersNothing();
    void newRuns_areTakenInWhileOpen();
    void longHistory_isReadInSlices();
    void texts_followTheWindowsLanguage_data();
    void texts_followTheWindowsLanguage();

private:
    // Opens the window from the main window with `position` chosen there, and waits for its events.
    HistoryWindow& open(const HistorySource& source, int position);

    QTemporaryDir m_folder;
    test::FakeMessageBoxes m_messages;
    test::NoOpener m_opener;
    // Declared last and so destroyed first, while the folder, the message boxes and the opener it
    // was made with still exist.
    test::MainWindow m_main;
};

// The source is handed over by its address, so it must stay alive as long as the window reads from
// it; the callers keep it in a local variable. Failures end the program through qFatal(), because
// QVERIFY returns without a value and cannot be used in a function that returns a reference.
HistoryWindow& HistoryWindowTest::open(const HistorySource& source, int position)
{
    m_messages.clear();
    AppConfig config = test::scanWindowConfig(QUrl(u"http://127.0.0.1:9"_s), QUrl(u"http://127.0.0.1:9"_s),
                                              m_folder.path(), QString(), std::chrono::seconds(1));
    config.runsAsRoot = true;
    m_main = test::makeMainWindow(config, m_messages, m_opener);
    // Has to come before the click: without a source the History button is disabled and would
    // ignore it.
    m_main.windows().setHistorySource(&source);
    m_main->show();
    // The satellite chosen here is the one the history window should start with. A negative
    // position picks the first entry.
    controlOf<QComboBox>(*m_main, u"CmbBoxURL"_s)->setCurrentIndex(position < 0 ? 0 : entryOf(position));
    QTest::mouseClick(controlOf<QToolButton>(*m_main, u"BitBtnHistory"_s), Qt::LeftButton);
    auto* window = m_main->findChild<HistoryWindow*>();
    // findChild() sees only what the main window owns. The loop also finds a history window that
    // stands on its own, by its object name; if it is of another class, the cast gives null and
    // the check below stops the test.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == u"FormHistory"_s)
            window = qobject_cast<HistoryWindow*>(top);
    }
    if (!window)
        qFatal("the history window did not open");
    QSignalSpy loaded(window, &HistoryWindow::eventsLoaded);
    // The events may already be in when the click returns. Waiting then would sit out the whole
    // limit for a signal that has gone by, so isLoading() is asked first.
    if (window->isLoading() && !loaded.wait(Patience))
        qFatal("the history did not load");
    return *window;
}

void HistoryWindowTest::historyButton_waitsForAHistory()
{
    AppConfig config = test::scanWindowConfig(QUrl(u"http://127.0.0.1:9"_s), QUrl(u"http://127.0.0.1:9"_s),
                                              m_folder.path(), QString(), std::chrono::seconds(1));
    // Built directly and not with open(), which sets the source before anything can be looked at.
    // Here the button is seen both before and after.
    ProgramWindows windows(config, m_messages, m_opener);
    MainF& main = windows.mainWindow();
    auto* button = controlOf<QToolButton>(main, u"BitBtnHistory"_s);
    QVERIFY(!button->isEnabled());
    const FakeHistorySource source = twoSatellites();
    windows.setHistorySource(&source);
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), u"История"_s);
}

void HistoryWindowTest::plot_showsTheChosenSatellitesRuns()
{
    const FakeHistorySource source = twoSatellites();
    HistoryWindow& window = open(source, AmosPosition);
    auto* chooser = controlOf<QComboBox>(window, u"CmbBoxHistorySatellite"_s);
    // The chooser offers the satellites that have a history, two here, and not the whole satellite
    // table.
    QCOMPARE(chooser->count(), 2);
    QCOMPARE(chooser->currentText(), u"Amos 4.0°W"_s);
    auto* plot = controlOf<HistoryPlot>(window, u"ChartHistory"_s);
    QCOMPARE(plot->points(HistoryPlot::Line::All).count(), 2);
    QCOMPARE(plot->points(HistoryPlot::Line::All).at(1).y(), 801.0);

    chooser->setCurrentIndex(chooser->findText(u"Hot Bird 13.0°E"_s));
    QTRY_COMPARE_WITH_TIMEOUT(plot->points(HistoryPlot::Line::All).count(), 4, Patience);
    // Each run gives one point to every line, so all lines have as many points as there are runs.
    // The values after this are picked from different runs and lines, so that a swapped line or a
    // wrong order shows.
    for (const HistoryPlot::Line line : HistoryPlot::Lines)
        QCOMPARE(plot->points(line).count(), 4);
    QCOMPARE(plot->points(HistoryPlot::Line::All).at(3).y(), 3020.0);
    QCOMPARE(plot->points(HistoryPlot::Line::InLanguages).at(1).y(), 399.0);
    QCOMPARE(plot->points(HistoryPlot::Line::FreeToAir).at(0).y(), 120.0);
    // A point's x is the run's moment in milliseconds since the epoch and its y the count. Index 2
    // is the third run, that of 5 March.
    QCOMPARE(QDateTime::fromMSecsSinceEpoch(qint64(plot->points(HistoryPlot::Line::All).at(2).x())).date(),
             QDate(2026, 3, 5));
    // Until the user narrows them, the days span the history from its first run to its last.
    QCOMPARE(controlOf<QDateEdit>(window, u"DateEditHistorySince"_s)->date(), QDate(2026, 1, 10));
    QCOMPARE(controlOf<QDateEdit>(window, u"DateEditHistoryUntil"_s)->date(), QDate(2026, 4, 1));
}

// The names are expected in time order. The days and the text narrow together: an event must
// satisfy both to be shown.
void HistoryWindowTest::events_narrowedByDaysAndText_data()
{
    QTest::addColumn<QDate>("since");
    QTest::addColumn<QDate>("until");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");

    const QDate first(2026, 1, 10);
    const QDate last(2026, 4, 1);
    QTest::newRow("whole history") << first << last << QString()
                                   << QStringList{u"Pervyi kanal"_s, u"Sport HD"_s, u"Ёлка ТВ"_s, u"News 24"_s};
    QTest::newRow("both days included") << QDate(2026, 2, 1) << QDate(2026, 3, 5) << QString()
                                        << QStringList{u"Sport HD"_s, u"Ёлка ТВ"_s};
    QTest::newRow("one day") << QDate(2026, 4, 1) << last << QString() << QStringList{u"News 24"_s};
    // Since later than until is no error and the two are not swapped: nothing lies between them,
    // so the list is empty.
    QTest::newRow("days before the second") << last << first << QString() << QStringList{};
    QTest::newRow("name, any case, е for ё") << first << last << u"елка"_s << QStringList{u"Ёлка ТВ"_s};
    QTest::newRow("audio") << first << last << u"ENG"_s << QStringList{u"News 24"_s};
    // Pervyi kanal is on this transponder, while Ёлка ТВ is on the other one now and matches by
    // the one it moved from.
    QTest::newRow("transponder, the one left too")
        << first << last << u"11034 V"_s << QStringList{u"Pervyi kanal"_s, u"Ёлка ТВ"_s};
    // Pervyi kanal has the same transponder but appeared on 10 January, before the first day, so
    // the text finds only the moved channel.
    QTest::newRow("text within the days") << QDate(2026, 2, 1) << last << u"11034"_s << QStringList{u"Ёлка ТВ"_s};
    QTest::newRow("nothing found") << first << last << u"Discovery"_s << QStringList{};
}

void HistoryWindowTest::events_narrowedByDaysAndText()
{
    QFETCH(QDate, since);
    QFETCH(QDate, until);
    QFETCH(QString, text);
    QFETCH(QStringList, names);

    const FakeHistorySource source = twoSatellites();
    HistoryWindow& window = open(source, HotBirdPosition);
    QSignalSpy loaded(&window, &HistoryWindow::eventsLoaded);
    controlOf<QDateEdit>(window, u"DateEditHistorySince"_s)->setDate(since);
    controlOf<QDateEdit>(window, u"DateEditHistoryUntil"_s)->setDate(until);
    // Changing a day may start a new reading, so the text is set and the rows are compared only
    // once that has ended. The text itself filters at once and needs no wait.
    QTRY_VERIFY_WITH_TIMEOUT(!window.isLoading(), Patience);
    // As typed; keyClicks knows no Cyrillic keys.
    controlOf<QLineEdit>(window, u"EditHistoryFind"_s)->setText(text);

    const QAbstractItemModel& shown = *controlOf<QAbstractItemView>(window, u"ListViewHistoryEvents"_s)->model();
    QCOMPARE(shownNames(shown), names);
    // The label is checked only where a text finds something; it then begins with the number of
    // events found, 2 for "11034 V".
    if (!text.isEmpty() && !names.isEmpty())
        QVERIFY(controlOf<QLabel>(window, u"LabelHistoryFound"_s)->text().startsWith(QString::number(names.size())));
}

void HistoryWindowTest::export_writesTheShownEventsAsTheChecksReport()
{
    const FakeHistorySource source = twoSatellites();
    HistoryWindow& window = open(source, HotBirdPosition);
    // These days leave out the events of 10 January and 1 April, so the report must hold the
    // middle two and not the whole history.
    controlOf<QDateEdit>(window, u"DateEditHistorySince"_s)->setDate(QDate(2026, 2, 1));
    controlOf<QDateEdit>(window, u"DateEditHistoryUntil"_s)->setDate(QDate(2026, 3, 31));
    QTRY_VERIFY_WITH_TIMEOUT(!window.isLoading(), Patience);
    // Forgets what was shown before, so that the comparison below sees the export's message alone.
    m_messages.clear();
    QTest::mouseClick(controlOf<QAbstractButton>(window, u"BtnHistoryExport"_s), Qt::LeftButton);

    const QString path = m_folder.path() + u"/history.csv"_s;
    QCOMPARE(m_messages.messages(), (QList<test::FakeMessageBoxes::Message>{
                                        {test::FakeMessageBoxes::Kind::Information,
                                         u"Создан файл:\r"_s + QDir::toNativeSeparators(path)}}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Splitting at CR LF checks the line ends too, as lines ended by LF alone would stay in one
    // piece. The last line is ended like the others, which leaves the empty string at the end of
    // the list. Only the moved channel fills the last column.
    QCOMPARE(QString::fromUtf8(file.readAll()).split(u"\r\n"_s),
             (QStringList{u"Спутник;Дата;Изменение;Транспондер;Наименование канала;Аудио;Video;Кодировка;"
                          u"Прежний транспондер"_s,
                          u"Hot Bird 13.0°E;01.02.2026;Ушел;"_s + Now + u";Sport HD;rus;MPEG-4;Irdeto;"_s,
                          u"Hot Bird 13.0°E;05.03.2026;Перемещен;"_s + Now + u";Ёлка ТВ;rus;MPEG-4;идет открыто;"_s + Was,
                          QString()}));
}

void HistoryWindowTest::changesBetweenTwoDays_areCompareTable()
{
    const FakeHistorySource source = twoSatellites();
    HistoryWindow& window = open(source, HotBirdPosition);
    // Neither day has a run of its own. The events between them are those of 1 February and 5
    // March; the channel that came on 10 January is there on both days and must not be listed.
    controlOf<QDateEdit>(window, u"DateEditHistorySince"_s)->setDate(QDate(2026, 1, 31));
    controlOf<QDateEdit>(window, u"DateEditHistoryUntil"_s)->setDate(QDate(2026, 3, 31));
    QTest::mouseClick(controlOf<QAbstractButton>(window, u"BtnHistoryCompare"_s), Qt::LeftButton);

    auto* tabs = controlOf<QTabWidget>(window, u"TabHistory"_s);
    QCOMPARE(tabs->currentWidget()->objectName(), u"PageHistoryChanges"_s);
    const auto* table = qobject_cast<const ChannelTableModel*>(
        controlOf<QAbstractItemView>(window, u"ListViewHistoryChanges"_s)->model());
    QVERIFY(table);
    QStringList rows;
    // A moved channel makes two rows, a plus on its new transponder and a minus on its old one.
    // With Sport HD gone, that gives the one new and two gone of the label below.
    for (int row = 0; row < table->count(); ++row)
        rows.append(table->mark(row) + table->cell(row, NameCell) + u' ' + table->cell(row, TransponderCell));
    QCOMPARE(rows, (QStringList{u"-Sport HD "_s + Now, u"+Ёлка ТВ "_s + Now, u"-Ёлка ТВ "_s + Was}));
    QCOMPARE(table->row(0).picture(CodingCell), CellPicture::Encrypted);
    QCOMPARE(controlOf<QLabel>(window, u"LabelHistoryChanges"_s)->text(),
             u"31.03.2026 против 31.01.2026: новых 1, ушло 2."_s);

    // Another satellite is another history: the table of the last one goes.
    auto* chooser = controlOf<QComboBox>(window, u"CmbBoxHistorySatellite"_s);
    chooser->setCurrentIndex(chooser->findText(u"Amos 4.0°W"_s));
    // The model fetched earlier is still the one in use: it is emptied, not replaced.
    QCOMPARE(table->count(), 0);
    QCOMPARE(tabs->currentIndex(), 0);
}

void HistoryWindowTest::emptyHistory_saysSoAndOffersNothing()
{
    const FakeHistorySource source;
    HistoryWindow& window = open(source, HotBirdPosition);
    // The main window had Hot Bird chosen, but a satellite without a history is not taken over:
    // the position is -1.
    QCOMPARE(window.position(), -1);
    QCOMPARE(controlOf<QComboBox>(window, u"CmbBoxHistorySatellite"_s)->count(), 0);
    QVERIFY(controlOf<QLabel>(window, u"LabelHistorySpan"_s)->text().startsWith(u"Истории пока нет"_s));
    QCOMPARE(controlOf<HistoryPlot>(window, u"ChartHistory"_s)->points(HistoryPlot::Line::All).count(), 0);
    QCOMPARE(controlOf<QAbstractItemView>(window, u"ListViewHistoryEvents"_s)->model()->rowCount(), 0);
    for (const QString& name :
         {u"DateEditHistorySince"_s, u"DateEditHistoryUntil"_s, u"EditHistoryFind"_s, u"BtnHistoryCompare"_s})
        QVERIFY2(!controlOf(window, name)->isEnabled(), qPrintable(name));
    // The lack of a history is told in the label alone, without a message box to close.
    QVERIFY(m_messages.messages().isEmpty());
}

// Runs written while the window is open: the chooser learns of a satellite new to the history,
// and the satellite shown is read again, its days reaching to the new run while they reach to
// the last one; the find text stays.
void HistoryWindowTest::newRuns_areTakenInWhileOpen()
{
    // Not const, unlike in the other tests: satellites are added to it while the window holds its
    // address.
    FakeHistorySource source = twoSatellites();
    HistoryWindow& window = open(source, HotBirdPosition);
    auto* chooser = controlOf<QComboBox>(window, u"CmbBoxHistorySatellite"_s);
    auto* until = controlOf<QDateEdit>(window, u"DateEditHistoryUntil"_s);
    auto* plot = controlOf<HistoryPlot>(window, u"ChartHistory"_s);
    const QAbstractItemModel& shown = *controlOf<QAbstractItemView>(window, u"ListViewHistoryEvents"_s)->model();
    // Of the four names only Sport HD has a Latin o. Voice, added further down, has one too, so it
    // shows that the text is applied to events read later.
    controlOf<QLineEdit>(window, u"EditHistoryFind"_s)->setText(u"o"_s);
    QCOMPARE(shownNames(shown), QStringList{u"Sport HD"_s});

    FakeSatelliteHistory astra;
    astra.span = {192, u"Astra 19.2°E"_s, {}, {}, 0};
    astra.counts = {run(QDate(2026, 4, 2), 1500, 100, 60)};
    source.add(astra);
    // The source counts the times it is asked for events. A run of a satellite that is not shown
    // must extend the chooser without another question.
    const int questions = source.eventQuestions;
    window.runRecorded(192);
    QCOMPARE(chooser->count(), 3);
    QCOMPARE(chooser->currentText(), u"Hot Bird 13.0°E"_s);
    QVERIFY(!window.isLoading());
    QCOMPARE(source.eventQuestions, questions);

    FakeSatelliteHistory hotBird = hotBirdHistory();
    hotBird.counts.append(run(QDate(2026, 5, 1), 3021, 401, 122));
    hotBird.events.append(historyEvent(QDate(2026, 5, 1), EventKind::Appeared, historyChannel(u"Voice"_s, Now)));
    // Adding a satellite again stands in for its earlier history: the plot then has five points,
    // not four and five together.
    source.add(hotBird);
    QSignalSpy loaded(&window, &HistoryWindow::eventsLoaded);
    window.runRecorded(HotBirdPosition);
    QVERIFY(loaded.wait(Patience));
    QCOMPARE(plot->points(HistoryPlot::Line::All).count(), 5);
    // The last day stood on the last run, 1 April, so it moves on to the new one.
    QCOMPARE(until->date(), QDate(2026, 5, 1));
    QCOMPARE(shownNames(shown), (QStringList{u"Sport HD"_s, u"Voice"_s}));
    QVERIFY(controlOf<QLabel>(window, u"LabelHistorySpan"_s)->text().contains(u"по 01.05.2026, записей: 5"_s));

    // Days the user narrowed stay as they are.
    until->setDate(QDate(2026, 3, 31));
    // The reading started by the new day must end first. Otherwise the wait further down could
    // take its signal for that of the next run.
    QTRY_VERIFY_WITH_TIMEOUT(!window.isLoading(), Patience);
    hotBird.counts.append(run(QDate(2026, 6, 1), 3022, 402, 123));
    source.add(hotBird);
    window.runRecorded(HotBirdPosition);
    QVERIFY(loaded.wait(Patience));
    // The plot takes the sixth run although the days end on 31 March: they narrow the events, not
    // the lines.
    QCOMPARE(plot->points(HistoryPlot::Line::All).count(), 6);
    QCOMPARE(until->date(), QDate(2026, 3, 31));
    QCOMPARE(shownNames(shown), QStringList{u"Sport HD"_s});
}

// Three years of daily runs come in a couple of months per question, each at its own turn of
// the event loop; all of them arrive, in time order.
void HistoryWindowTest::longHistory_isReadInSlices()
{
    FakeHistorySource source;
    source.add(test::dailyHistory(HotBirdPosition, u"Hot Bird 13.0°E"_s, QDate(2024, 1, 1), 1100, 3000));
    HistoryWindow& window = open(source, HotBirdPosition);
    // The number of slices, rounded up so that a last partial one counts. With 60 days a slice,
    // for instance, 1100 days would take 18 full ones and one of 20 days: 1159 / 60 = 19. open()
    // has waited for the end, so the count is final.
    QCOMPARE(source.eventQuestions, (1100 + HistoryWindow::SliceDays - 1) / HistoryWindow::SliceDays);
    const QAbstractItemModel& shown = *controlOf<QAbstractItemView>(window, u"ListViewHistoryEvents"_s)->model();
    QCOMPARE(shown.rowCount(), 3000);
    QCOMPARE(shown.index(0, HistoryEventModel::DateColumn).data().toString(), u"01.01.2024"_s);
    // The last of 1100 days is 1099 days after 1 January 2024: 366 + 365 + 365 = 1096 lead to 1
    // January 2027, and three more to the 4th.
    QCOMPARE(shown.index(2999, HistoryEventModel::DateColumn).data().toString(), u"04.01.2027"_s);
}

void HistoryWindowTest::texts_followTheWindowsLanguage_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("eventsTab");
    QTest::newRow("Russian") << false << u"История"_s << u"События"_s;
    QTest::newRow("English") << true << u"History"_s << u"Events"_s;
}

// Every text the window words itself: in English, none is Russian. The channels' names are data
// and stay as they are: the fixture's are Latin but for one.
void HistoryWindowTest::texts_followTheWindowsLanguage()
{
    QFETCH(bool, english);
    QFETCH(QString, title);
    QFETCH(QString, eventsTab);
    // Keeps the translators alive for the whole test. A destroyed QTranslator is taken out of the
    // application, so English does not carry over into other tests.
    std::vector<std::unique_ptr<QTranslator>> translators;
    if (english)
        translators = installTranslations(WindowLanguage::English);

    const FakeHistorySource source = twoSatellites();
    HistoryWindow& window = open(source, HotBirdPosition);
    // Makes the comparison, so that its summary label has a text to be checked with the rest.
    QTest::mouseClick(controlOf<QAbstractButton>(window, u"BtnHistoryCompare"_s), Qt::LeftButton);
    QCOMPARE(window.windowTitle(), title);
    auto* tabs = controlOf<QTabWidget>(window, u"TabHistory"_s);
    QCOMPARE(tabs->tabText(0), eventsTab);
    QCOMPARE(controlOf<QToolButton>(*m_main, u"BitBtnHistory"_s)->text(), title);

    QStringList texts{window.windowTitle(), tabs->tabText(0), tabs->tabText(1)};
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        texts.append(widget->toolTip());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts.append(button->text());
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts.append(label->text());
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            texts.append(edit->placeholderText());
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
            const QAbstractItemModel& model = *view->model();
            for (int column = 0; column < model.columnCount(); ++column)
                texts.append(model.headerData(column, Qt::Horizontal).toString());
        }
    }
    const QAbstractItemModel& events = *controlOf<QAbstractItemView>(window, u"ListViewHistoryEvents"_s)->model();
    // The kind of change and the coding are cells the window words itself, unlike the names beside
    // them, which are not gathered.
    for (int row = 0; row < events.rowCount(); ++row) {
        texts.append(events.index(row, HistoryEventModel::EventColumn).data().toString());
        texts.append(events.index(row, HistoryEventModel::CodingColumn).data().toString());
    }
    for (const HistoryPlot::Line line : HistoryPlot::Lines)
        texts.append(HistoryPlot::lineName(line));
    texts.removeAll(u"Ёлка ТВ"_s);
    if (english) {
        for (const QString& text : std::as_const(texts))
            QVERIFY2(!hasCyrillic(text), qPrintable(text));
    } else {
        // One text of the window and one of an event's cells must be among those gathered. This
        // shows that the list the English row checks is not simply empty.
        QVERIFY(texts.contains(u"Что изменилось между датами"_s));
        QVERIFY(texts.contains(u"Перемещен"_s));
    }
    // Closes the windows while the source and the translators they use still exist; both are
    // locals and go when the test returns.
    m_main.reset();
}

VELTRO_WINDOW_TEST_MAIN(HistoryWindowTest)
#include "HistoryWindowTest.moc"
