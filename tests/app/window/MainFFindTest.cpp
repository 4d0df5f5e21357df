/*
 * Drives the main window's search field with real key and mouse events and checks the result on
 * two levels: the view's own model gives the rows shown, while table() gives the whole channel
 * table behind them. scan() fills the table without a download, and find() opens the field with
 * Ctrl+F and types into it. Each test starts from a window that init() has built, shown and made
 * active with the focus in the table. That order matters, because Ctrl+F is sent to whichever
 * widget holds the focus.
 */
#include "app/AppConfig.h"
#include "app/window/MainF.h"
#include "bases/BaseFile.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/MainWindow.h"
#include "fakes/ScanWindowKit.h"
#include "fakes/TableRows.h"
#include "fakes/WindowTestMain.h"
#include "table/ChannelTableModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

// Serves both as the caption that scan() sets and as the name given to basePath(), so the file
// measured after a save is the one for this satellite.
const QString Amos = u"Amos 4.0°W"_s;

// The first cell is left empty because renumber() or a sort fills in the number later.
ChannelRow channel(const QString& transponder, const QString& name, const QString& audio = u"rus"_s)
{
    ChannelRow row;
    row.cells = {QString(), transponder, name, audio, u"MPEG-2"_s, u"идет открыто"_s};
    return row;
}

// Five channels, two of them with "спорт" in the name.
QList<ChannelRow> fiveChannels()
{
    // The transponders are out of order on purpose of comparison: as text they sort 110:V, 12:H,
    // 40:H, 75:V, 90:H, so a sort moves rows. Only Мир has ukr audio, which gives a search
    // something to find outside the name.
    return {channel(u"40:H"_s, u"Матч! Спорт"_s), channel(u"110:V"_s, u"Первый"_s), channel(u"12:H"_s, u"Евроспорт"_s),
            channel(u"75:V"_s, u"Мир"_s, u"ukr"_s), channel(u"90:H"_s, u"Zoo"_s)};
}

// Every control of the window but the find bar, with its place.
QMap<QString, QRect> placesOfControls(const QWidget& window)
{
    QMap<QString, QRect> places;
    // The bar has to exist even while it is hidden, since the first snapshot is taken before
    // Ctrl+F.
    const QWidget* bar = window.findChild<QWidget*>(u"FindBar"_s);
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        if (widget == bar || bar->isAncestorOf(widget))
            continue;
        // Unnamed widgets share an empty name, so the address keeps their keys apart. Comparing
        // two maps therefore also shows a control that was added or removed.
        places.insert(widget->objectName() + u'@' + QString::number(quintptr(widget), 16), widget->geometry());
    }
    return places;
}

// Types the text key by key, Cyrillic included, which QTest::keyClicks knows no keys for.
void type(QWidget* widget, const QString& text)
{
    // The field takes its input from the event's text, so the unknown key code does no harm. Each
    // QChar is sent alone, which suits Cyrillic but would split a character outside the basic
    // plane.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// Q_OBJECT inside a .cpp file is what makes the .moc include at the end necessary.
class MainFFindTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void ctrlF_showsTheFieldOverTheTableAndMovesNoControl();
    void typing_showsTheRowsFoundAndCountsThem_escShowsAllAgain();
    void ctrlF_whileOpen_selectsTheText();
    void newRows_areFilteredAndCountedWhileTheFieldIsOpen();
    void headerClick_whileFiltered_sortsAndNumbersTheWholeTable();
    void saveExportCompare_whileFiltered_actOnTheWholeTable();

private:
    template <typename W = QWidget> W* control(const QString& name) const
    {
        return test::controlOf<W>(*m_window, name);
    }
    // The whole table, whatever the search hides; view()->model() is the filtered side.
    ChannelTableModel& table() { return m_window->channelTable(); }
    QTableView* view() const { return control<QTableView>(u"ListViewNew"_s); }
    QLineEdit* findField() const { return control<QLineEdit>(u"EditFind"_s); }
    QString count() const { return control<QLabel>(u"LabelFound"_s)->text(); }
    // The names the table shows, top to bottom.
    QStringList shownNames() const;

    // What a scan of the satellite leaves: its name as the caption, the numbered rows, Save,
    // Compare and Export enabled.
    void scan(const QString& satellite, const QList<ChannelRow>& rows);
    // Needs a focused widget in the window, which init() provides and Escape gives back.
    void pressFind() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier); }
    void find(const QString& text);

    std::unique_ptr<QTemporaryDir> m_folder;
    AppConfig m_config;
    test::FakeMessageBoxes m_messages;
    test::NoOpener m_opener;
    // Declared last, so it is destroyed before the configuration, message boxes and opener it was
    // made with.
    test::MainWindow m_window;
};

void MainFFindTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // No scan runs here: the sites are never asked.
    m_config = test::scanWindowConfig(QUrl(u"http://charts.test"_s), QUrl(u"http://makers.test"_s), m_folder->path(),
                                      QString(), std::chrono::seconds(1));
    // A fixed day, because the text of the comparison box contains the date.
    m_config.today = [] { return QDate(2026, 1, 5); };
    m_config.locale = QLocale(QLocale::Russian, QLocale::Russia);
    m_window = test::makeMainWindow(m_config, m_messages, m_opener);
    m_window->show();
    // Active and not merely exposed: without an active window QApplication::focusWidget() has
    // nothing to return.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    view()->setFocus();
}

void MainFFindTest::cleanup()
{
    // The window goes first, as its configuration points into the folder removed next.
    m_window.reset();
    m_folder.reset();
}

QStringList MainFFindTest::shownNames() const
{
    QStringList names;
    // Row numbers here are positions among the rows shown, not in the whole table.
    const QAbstractItemModel* shown = view()->model();
    for (int row = 0; row < shown->rowCount(); ++row)
        names.append(shown->index(row, ChannelTableModel::NameColumn).data().toString());
    return names;
}

void MainFFindTest::scan(const QString& satellite, const QList<ChannelRow>& rows)
{
    control<QGroupBox>(u"GroupBoxTabl"_s)->setTitle(satellite);
    // Clearing first lets one test call scan() twice and see the second set replace the first.
    table().clear();
    for (const ChannelRow& row : rows)
        table().appendRow(row);
    table().renumber();
    // click() does nothing on a disabled button, and no real scan runs here to enable these.
    for (const QString& name : {u"BitBtnSave"_s, u"BitBtnOpen"_s, u"BitBtnExp"_s})
        control<QAbstractButton>(name)->setEnabled(true);
}

void MainFFindTest::find(const QString& text)
{
    pressFind();
    // A failed check leaves only this helper; the calling test goes on to its next line.
    QVERIFY(findField()->isVisible());
    type(findField(), text);
}

void MainFFindTest::ctrlF_showsTheFieldOverTheTableAndMovesNoControl()
{
    scan(Amos, fiveChannels());
    // Taken before the bar opens, so the comparison at the end shows whether opening it shifted
    // anything.
    const QMap<QString, QRect> before = placesOfControls(*m_window);
    QVERIFY(!control(u"FindBar"_s)->isVisible());

    pressFind();
    QWidget* bar = control(u"FindBar"_s);
    QVERIFY(bar->isVisible());
    QCOMPARE(QApplication::focusWidget(), findField());
    QCOMPARE(findField()->placeholderText(), u"Найти"_s);
    // Over the table's rows, at their top-right corner.
    const QRect rows(view()->viewport()->mapTo(m_window.get(), QPoint(0, 0)), view()->viewport()->size());
    // Both rectangles are mapped to the window's coordinates, as the bar and the viewport may have
    // different parents.
    const QRect placed(bar->mapTo(m_window.get(), QPoint(0, 0)), bar->size());
    QVERIFY2(rows.contains(placed),
             qPrintable(u"%1 outside %2"_s.arg(QVariant(placed).toString(), QVariant(rows).toString())));
    QVERIFY(rows.right() - placed.right() < 10);
    QCOMPARE(placesOfControls(*m_window), before);
}

void MainFFindTest::typing_showsTheRowsFoundAndCountsThem_escShowsAllAgain()
{
    scan(Amos, fiveChannels());
    // Upper case finds both "Спорт" and the "спорт" inside "Евроспорт", so the search ignores case
    // in Cyrillic too.
    find(u"СПОРТ"_s);
    QCOMPARE(shownNames(), (QStringList{u"Матч! Спорт"_s, u"Евроспорт"_s}));
    QCOMPARE(count(), u"2 из 5"_s);

    // Clearing the field by hand shows every row while the field stays open.
    findField()->clear();
    QCOMPARE(view()->model()->rowCount(), 5);
    QCOMPARE(count(), QString());
    // Matches the audio cell of Мир, not a name.
    type(findField(), u"ukr"_s);
    QCOMPARE(shownNames(), QStringList{u"Мир"_s});
    QCOMPARE(count(), u"1 из 5"_s);

    QTest::keyClick(findField(), Qt::Key_Escape);
    QVERIFY(!control(u"FindBar"_s)->isVisible());
    QCOMPARE(view()->model()->rowCount(), 5);
    QCOMPARE(QApplication::focusWidget(), view());
    pressFind();
    QCOMPARE(findField()->text(), QString());
}

void MainFFindTest::ctrlF_whileOpen_selectsTheText()
{
    scan(Amos, fiveChannels());
    find(u"мир"_s);
    // With the selection dropped first, only the second Ctrl+F can bring it back.
    findField()->deselect();
    pressFind();
    QCOMPARE(findField()->selectedText(), u"мир"_s);
    QCOMPARE(QApplication::focusWidget(), findField());
}

void MainFFindTest::newRows_areFilteredAndCountedWhileTheFieldIsOpen()
{
    scan(Amos, fiveChannels());
    find(u"спорт"_s);
    // The filter stays set while the table is cleared and refilled: of three new rows only "Спорт
    // 1" matches.
    scan(Amos, {channel(u"1:H"_s, u"Спорт 1"_s), channel(u"2:H"_s, u"Кино"_s), channel(u"3:H"_s, u"Новости"_s)});
    QCOMPARE(shownNames(), QStringList{u"Спорт 1"_s});
    QCOMPARE(count(), u"1 из 3"_s);
    // A single row appended later is filtered and counted at once, from 1 of 3 to 2 of 4.
    table().appendRow(channel(u"4:H"_s, u"Евроспорт 2"_s));
    QCOMPARE(count(), u"2 из 4"_s);
}

void MainFFindTest::headerClick_whileFiltered_sortsAndNumbersTheWholeTable()
{
    scan(Amos, fiveChannels());
    find(u"спорт"_s);
    QHeaderView* header = view()->horizontalHeader();
    // The position is in the header viewport's coordinates, ten pixels inside the column's left
    // edge, so the click must go to the viewport as well.
    const QPoint onTransponder(header->sectionViewportPosition(ChannelTableModel::TransponderColumn) + 10,
                               header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onTransponder);

    // 110:V, 12:H, 40:H, 75:V, 90:H: the whole table is sorted and numbered 1 to 5.
    QCOMPARE(test::markedRows(table()),
             (QStringList{u"|1|110:V|Первый|rus|MPEG-2|идет открыто"_s, u"|2|12:H|Евроспорт|rus|MPEG-2|идет открыто"_s,
                          u"|3|40:H|Матч! Спорт|rus|MPEG-2|идет открыто"_s, u"|4|75:V|Мир|ukr|MPEG-2|идет открыто"_s,
                          u"|5|90:H|Zoo|rus|MPEG-2|идет открыто"_s}));
    QCOMPARE(shownNames(), (QStringList{u"Евроспорт"_s, u"Матч! Спорт"_s}));
    // The second row shown keeps its number in the whole table, 3, not its place in the filtered
    // list.
    QCOMPARE(view()->model()->index(1, ChannelTableModel::NumberColumn).data().toString(), u"3"_s);
    QCOMPARE(count(), u"2 из 5"_s);
}

void MainFFindTest::saveExportCompare_whileFiltered_actOnTheWholeTable()
{
    scan(Amos, fiveChannels());
    find(u"мир"_s);
    QCOMPARE(view()->model()->rowCount(), 1);

    control<QAbstractButton>(u"BitBtnSave"_s)->click();
    QVERIFY(m_messages.messages().isEmpty());
    // Five records of 476 bytes make 2380; saving just the shown row would give 476.
    QCOMPARE(QFileInfo(basePath(m_config.programFolder, Amos)).size(), 5 * 476);

    control<QAbstractButton>(u"BitBtnExp"_s)->click();
    QFile exported(m_config.programFolder + u"exsport.csv"_s);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    QCOMPARE(exported.readAll().count("\r\n"), 5);

    // Against a base of the same five rows nothing has changed: no shown row came, none hidden went.
    m_messages.clear();
    // Has to follow the save above, which wrote the base that the table is now compared with.
    control<QAbstractButton>(u"BitBtnOpen"_s)->click();
    QCOMPARE(m_messages.texts(), QStringList{u"Сравнение завершено.\r(сравнивался с датой: 05.01.2026г.)\r\r"
                                             u"Изменений не обнаружено."_s});
    QCOMPARE(table().count(), 5);
    QCOMPARE(count(), u"1 из 5"_s);
}

VELTRO_WINDOW_TEST_MAIN(MainFFindTest)
#include "MainFFindTest.moc"
