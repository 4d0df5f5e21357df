/*
 * Drives the program's main window through Qt Test and compares what it shows, stores and opens
 * with fixed expectations. Before a test function or data row runs, a fresh temporary folder, a
 * reset configuration and emptied recorders are prepared; the test then adjusts the configuration
 * if it needs to and builds the window from it. Widgets are found by object name, so those names
 * are part of what is tested. Settings travel through a file in the temporary folder: it is
 * written before the window is built, and closing the window writes it again. Configuration
 * changes have to come before the window is made, and the window is released before its folder.
 */
#include "app/AppConfig.h"
#include "app/kit/ChannelTableView.h"
#include "app/kit/HintTimingStyle.h"
#include "app/kit/Theme.h"
#include "app/settings/IniFile.h"
#include "app/settings/SettingsFile.h"
#include "app/window/MainF.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/MainWindow.h"
#include "fakes/ScanWindowKit.h"
#include "fakes/WindowTestMain.h"
#include "platform/desktop/Shell.h"
#include "table/ChannelTableModel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

// Keeps the addresses it is asked to open, in order of arrival, so a test can compare the whole
// list and no browser starts.
class RecordingOpener : public AddressOpener
{
public:
    void open(const QUrl& address) override { opened.append(address); }
    QList<QUrl> opened;
};

// Reads the caption of a widget whatever its class, so one data table can cover them all. A widget
// of another class, such as a frame, gives an empty string, which matches the rows whose text is
// {}.
QString textOf(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    return {};
}

// The colour a widget shows a few pixels inside its right edge, halfway down.
QColor shownColour(QWidget* widget)
{
    // grab() renders the widget into a pixmap, so the colour comes from real painting, style and
    // palette included, and not from a property.
    const QImage image = widget->grab().toImage();
    // The point is derived from the image and not from the widget, because a grabbed image is
    // measured in device pixels, which differ from widget units on a scaled screen.
    return image.pixelColor(image.width() - 4, image.height() / 2);
}

// Builds a row in which only transponder and name vary. The first cell starts empty; the
// transponder is the second, which the tests read back through TransponderCell.
ChannelRow plainRow(const QString& transponder, const QString& name)
{
    ChannelRow row;
    row.cells = {QString(), transponder, name, u"rus"_s, u"MPEG-2"_s, u"идет открыто"_s};
    return row;
}

} // namespace

// One fixture object serves all the tests, so its members outlive a single test and have to be
// brought back to a known state between them.
class MainFTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test knows init and cleanup by name: they run around each test function, and again for
    // each row of a data-driven one.
    void init();
    void cleanup();

    // A slot whose name ends in _data fills the table for the slot with the same name without that
    // ending. Renaming one without the other breaks the pair.
    void controls_startInTheirDesignedState_data();
    void controls_startInTheirDesignedState();
    void scanButton_captionBeginsWithLatinC();
    void satelliteChooser_offersTheNineteenSatellites();
    void hints_stayWhileTheMouseRests();
    void window_cannotBeMadeSmallerThanItsMinimum();
    void resize_movesOnlyTheBottomControlsAndGrowsTheTable();
    void otherLanguageBox_enablesTheCodeFieldAndKeepsItsText();
    void otherLanguageField_refusesAFourthCharacter();
    void languageChoice_readsTheBoxesAtTheMomentOfAsking();
    void settings_areAppliedAtCreation_data();
    void settings_areAppliedAtCreation();
    void settings_surviveARestart();
    void settings_asReadAtStart_areWhatTheWindowApplies();
    void settings_unwritableFolder_showsTheErrorAndCloses();
    void backgroundChooser_changesOnlyTheBackground();
    void addressLabel_isUnderlinedWhileTheMouseIsOverIt();
    void links_openTheirAddresses();
    void links_openNoAddressButAWebOne();
    void firstStart_placesTheWindowWhollyOnTheScreen_data();
    void firstStart_placesTheWindowWhollyOnTheScreen();
    void closing_writesTheSitesSectionBackOnlyWhenItWasThere_data();
    void closing_writesTheSitesSectionBackOnlyWhenItWasThere();
    void headerClick_sortsByThatColumnAndRenumbers();
    void focusOrder_rightGroupFirstThenTheLeft();

private:
    // With the default null argument no settings file is written, so a file already in the folder
    // stays as it is.
    test::MainWindow makeWindow(const QByteArray& settings = {});
    // The two parts are joined without a separator, so programFolder has to end in a slash.
    QString settingsPath() const { return m_config.programFolder + SettingsFile::fileName(); }
    // Looks a widget up in the current window by object name. The window is dereferenced here, so
    // makeWindow() has to come first.
    template <typename W = QWidget> W* control(const QString& name) const
    {
        return test::controlOf<W>(*m_window, name);
    }

    // Held by pointer so that each test can have a new directory; QTemporaryDir removes the
    // directory when it is destroyed.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Tests edit this before calling makeWindow(), and some compare the results with it
    // afterwards.
    AppConfig m_config;
    test::FakeMessageBoxes m_messages;
    RecordingOpener m_opener;
    // Declared after the configuration, message boxes and opener it is built from. Members are
    // destroyed in reverse order, so the window would go before them even without cleanup().
    test::MainWindow m_window;
};

void MainFTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    // A failure here makes Qt Test skip the test function, so no test runs without a folder.
    QVERIFY(m_folder->isValid());
    // Starts from defaults again, because earlier tests change the hint times, the screen area,
    // the sites or the folder.
    m_config = AppConfig();
    // The addresses differ from one another, if only by a final slash, so a link that opened the
    // wrong one would be noticed.
    m_config.sites.chartSite = QUrl(u"http://charts.test"_s);
    m_config.sites.chartHome = QUrl(u"http://charts.test/"_s);
    m_config.sites.makersSite = QUrl(u"http://makers.test"_s);
    m_config.sites.bannerPage = QUrl(u"http://makers.test/reklama.html"_s);
    // The final slash matters: settingsPath() appends the file name directly.
    m_config.programFolder = m_folder->path() + u'/';
    // The recorders are plain members and would otherwise carry entries over from the previous
    // test.
    m_messages.clear();
    m_opener.opened.clear();
}

void MainFTest::cleanup()
{
    // The window goes first, while the folder that holds its settings file still exists.
    m_window.reset();
    m_folder.reset();
}

// Optionally plants a settings file, then builds the window without showing it. The fixture is
// written byte for byte, so a test controls line ends and missing keys exactly.
test::MainWindow MainFTest::makeWindow(const QByteArray& settings)
{
    // Null and empty are different here: null means no file is written, while an empty but
    // non-null array would create an empty file.
    if (!settings.isNull()) {
        QFile file(settingsPath());
        // QVERIFY is meant for functions returning void, so a failed write stops the whole run
        // instead. The file object ends with this block, which flushes and closes the file before
        // the window is built.
        if (!file.open(QIODevice::WriteOnly) || file.write(settings) != settings.size())
            qFatal("cannot write the settings fixture");
    }
    return test::makeMainWindow(m_config, m_messages, m_opener);
}

// Lists the expected first look of the controls, one row per object name. Places are x, y, width
// and height relative to the parent widget, not to the window.
void MainFTest::controls_startInTheirDesignedState_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("checked"); // -1: not a check box
    QTest::addColumn<QRect>("place"); // null: placed by a layout

    const QString toSite = u"Перейти на сайт"_s;
    // Fixes the order and types of the values, which have to match the columns above. The object
    // name doubles as the row's tag, so a failure report names the control.
    auto row = [](const QString& name, const QString& text, const QString& hint, bool enabled, bool shown, int checked,
                  QRect place) {
        QTest::newRow(qPrintable(name)) << name << text << hint << enabled << shown << checked << place;
    };
    row(u"GroupBox1"_s, u"Критерии поиска"_s, {}, true, true, -1, {0, 0, 169, 464});
    row(u"Label1"_s, u"Название спутника:"_s, {}, true, true, -1, {8, 24, 102, 13});
    row(u"CmbBoxURL"_s, u"Выберите спутник"_s, u"Список спутников"_s, true, true, -1, {3, 40, 162, 22});
    row(u"Bevel1"_s, {}, {}, true, true, -1, {8, 72, 153, 9});
    row(u"Label2"_s, u"Каналы:"_s, {}, true, true, -1, {8, 80, 42, 13});
    row(u"sLabel1"_s, u"Фон списка"_s, {}, true, true, -1, {68, 80, 62, 13});
    row(u"CheckBoxRus"_s, u"Rus"_s, u"Русские"_s, true, true, 1, {3, 99, 44, 19});
    row(u"Image2"_s, {}, {}, true, true, -1, {47, 103, 24, 18});
    row(u"sComboBoxColor"_s, u"Панель"_s, {}, true, true, -1, {68, 99, 97, 22});
    row(u"CheckBoxUkr"_s, u"Ukr"_s, u"Украинские"_s, true, true, 0, {3, 119, 42, 19});
    row(u"Image3"_s, {}, {}, true, true, -1, {47, 123, 24, 17});
    row(u"CheckBoxBel"_s, u"Bel"_s, u"Белорусские"_s, true, true, 0, {3, 143, 40, 19});
    row(u"Image4"_s, {}, {}, true, true, -1, {47, 144, 22, 18});
    row(u"CheckBoxOth"_s, {}, u"Другой язык"_s, true, true, 0, {3, 168, 17, 15});
    // Disabled because its box, CheckBoxOth in the row above, starts unticked.
    row(u"EditOther"_s, {}, u"Здесь можно указать любой другой язык"_s, false, true, -1, {24, 168, 33, 21});
    row(u"Bevel2"_s, {}, {}, true, true, -1, {3, 191, 153, 9});
    row(u"CheckBoxFilterON"_s, u"Применить фильтр"_s, {}, true, true, 0, {8, 196, 122, 19});
    row(u"CheckBoxNTV"_s, u"НТВ"_s, {}, false, true, 0, {24, 215, 47, 19});
    row(u"CheckBoxTri"_s, u"Триколор"_s, {}, false, true, 0, {24, 238, 74, 19});
    row(u"Image1"_s, {}, {}, true, true, -1, {0, 261, 163, 51});
    // The text is the makersSite address that init() puts into the configuration, so the two have
    // to be changed together.
    row(u"LabelURL"_s, u"http://makers.test"_s, toSite, true, true, -1, {38, 299, 147, 13});
    row(u"sLabel2"_s, u"Информация предоставлена"_s, {}, true, true, -1, {17, 318, 149, 21});
    row(u"Image5"_s, {}, toSite, true, true, -1, {42, 331, 88, 31});
    row(u"Bevel4"_s, {}, {}, true, true, -1, {13, 384, 153, 9});
    row(u"ProgressBarReadCash"_s, {}, {}, true, true, -1, {11, 399, 152, 15});
    row(u"BitBtnGo"_s, u"Cканирование"_s, {}, true, true, -1, {12, 420, 153, 36});
    // Begins where GroupBox1 ends: 169 + 681 = 850, the width of the window at its first size.
    row(u"GroupBoxTabl"_s, {}, {}, true, true, -1, {169, 0, 681, 464});
    row(u"ListViewNew"_s, {}, {}, true, true, -1, {});
    row(u"Panel1"_s, {}, {}, true, true, -1, {});
    row(u"BitBtnSave"_s, u"Сохранить"_s, u"Сохранить таблицу"_s, false, true, -1, {4, 48, 96, 37});
    row(u"BitBtnOpen"_s, u"Сравнить"_s, u"Сравнить эти значения с предыдущими"_s, false, true, -1, {106, 48, 96, 37});
    row(u"BitBtnExp"_s, u"Экспорт"_s, u"Экспортировать в файл"_s, false, true, -1, {208, 47, 96, 37});
    row(u"Bevel3"_s, {}, {}, true, true, -1, {310, 6, 5, 80});
    row(u"BitBtnWatch"_s, u"Проверить базы"_s, u"Что изменилось на спутниках, чьи базы сохранены"_s, true, true, -1,
        {156, 6, 148, 37});
    // This and sPanel1 exist in the window but are hidden, hence false for shown although they are
    // enabled.
    row(u"Button1"_s, u"Button1"_s, {}, true, false, -1, {240, 0, 75, 25});
    row(u"sPanel1"_s, u"sPanel1"_s, {}, true, false, -1, {315, 0, 362, 92});
    row(u"LabelChannels"_s, {}, {}, true, true, -1, {4, 6, 92, 37});
    // Waits for the history, which the program's start hands over.
    row(u"BitBtnHistory"_s, u"История"_s, u"Как менялись каналы спутника: график и события"_s, false, true, -1,
        {100, 6, 52, 37});
}

// Runs once per row, with a new window each time, so no row can depend on what another one did.
void MainFTest::controls_startInTheirDesignedState()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QFETCH(bool, enabled);
    QFETCH(bool, shown);
    QFETCH(int, checked);
    QFETCH(QRect, place);

    m_window = makeWindow();
    m_window->show();
    // Waiting until the window is exposed lets the layouts settle before any geometry is read.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    QWidget* widget = control(name);
    QCOMPARE(textOf(widget), text);
    QCOMPARE(widget->toolTip(), hint);
    QCOMPARE(widget->isEnabled(), enabled);
    // isVisibleTo() asks whether the control would be seen with the window shown, so it reports
    // controls hidden on purpose.
    QCOMPARE(widget->isVisibleTo(m_window.get()), shown);
    // With -1 the cast is not attempted; it would give null for a widget that is not a check box.
    if (checked >= 0)
        QCOMPARE(qobject_cast<QCheckBox*>(widget)->isChecked(), checked == 1);
    // A default QRect is null, which is how a row says that a layout decides the place and it is
    // not checked.
    if (!place.isNull())
        QCOMPARE(widget->geometry(), place);
}

// The Latin C and the Cyrillic letter of the same shape look alike on screen, so the first
// character is compared by its code, U+0043, and only the rest as Cyrillic text.
void MainFTest::scanButton_captionBeginsWithLatinC()
{
    m_window = makeWindow();
    const QString caption = control<QAbstractButton>(u"BitBtnGo"_s)->text();
    QCOMPARE(caption.at(0).unicode(), char16_t(0x0043));
    QCOMPARE(caption.mid(1), u"канирование"_s);
    QVERIFY(!control<QAbstractButton>(u"BitBtnGo"_s)->icon().isNull());
}

// The list is compared in full, so order and spelling both count. Its nineteen entries are the
// prompt at index 0 and eighteen satellites after it.
void MainFTest::satelliteChooser_offersTheNineteenSatellites()
{
    m_window = makeWindow();
    const QStringList expected = {
        u"Выберите спутник"_s,   u"Amos 4.0°W"_s,        u"Thor 6 0.8°W"_s,         u"Astra 4A 4.8°E"_s,
        u"Eurobird 9A 9.0E"_s,   u"Hot Bird 13.0°E"_s,   u"Astra 1G 31.5°E"_s,      u"Eutelsat W4W7 36°E"_s,
        u"Hellas Sat 2 39°E"_s,  u"Express AM1 40.0E"_s, u"Yamal 202 49.0°E"_s,     u"Express AM22 53°E"_s,
        u"Bonum1 56°E"_s,        u"Intelsat 904 60°E"_s, u"ABS 1 75.0°E"_s,         u"Exspress DM1 80°E"_s,
        u"Intelsat 15 85.2°E"_s, u"Yamal 201 90°E"_s,    u"Exspress AM33 96.5°E"_s,
    };
    auto* chooser = control<QComboBox>(u"CmbBoxURL"_s);
    QStringList entries;
    for (int i = 0; i < chooser->count(); ++i)
        entries.append(chooser->itemText(i));
    QCOMPARE(entries, expected);
    QCOMPARE(chooser->currentIndex(), 0);
    // Fourteen rows are shown at once, so the nineteen entries need scrolling.
    QCOMPARE(chooser->maxVisibleItems(), 14);
    QVERIFY(!chooser->isEditable());
}

void MainFTest::hints_stayWhileTheMouseRests()
{
    // Has to be set before the window is built. A large, unusual value shows that the duration
    // comes from the configuration and not from Qt, whose default of -1 derives it from the text
    // length.
    m_config.hints.hidePause = std::chrono::milliseconds(999999);
    m_window = makeWindow();
    for (const QWidget* widget : m_window->findChildren<QWidget*>()) {
        if (!widget->toolTip().isEmpty())
            QCOMPARE(widget->toolTipDuration(), 999999);
    }
    // The delay before a hint appears is a matter of the style, not of a widget, so the style is
    // built and asked directly.
    const HintTimingStyle style(m_config.hints);
    QCOMPARE(style.styleHint(QStyle::SH_ToolTip_WakeUpDelay), 1);
}

void MainFTest::window_cannotBeMadeSmallerThanItsMinimum()
{
    m_window = makeWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(m_window->size(), QSize(850, 464));
    m_window->resize(100, 100);
    // The minimum applies to the outer size, frame included: 100 x 100 was asked for and 587 x 347
    // is what results.
    QCOMPARE(m_window->frameGeometry().size(), QSize(587, 347));
}

// Compares the geometry of the left column's direct children before and after growing the window
// from 850 x 464 to 1000 x 600, a gain of 150 in width and 136 in height.
void MainFTest::resize_movesOnlyTheBottomControlsAndGrowsTheTable()
{
    m_window = makeWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    auto* column = control(u"GroupBox1"_s);
    QHash<QString, QRect> before;
    for (const QWidget* child : column->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        before.insert(child->objectName(), child->geometry());
    const QSize tableBefore = control(u"ListViewNew"_s)->size();

    m_window->resize(1000, 600);
    // These three keep their distance to the bottom edge and so move down by 600 - 464 = 136; the
    // other children of the column must not move at all.
    const QSet<QString> following = {u"Bevel4"_s, u"ProgressBarReadCash"_s, u"BitBtnGo"_s};
    for (const QWidget* child : column->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect was = before.value(child->objectName());
        const int drop = following.contains(child->objectName()) ? 136 : 0;
        QCOMPARE(child->geometry(), was.translated(0, drop));
    }
    // The column takes the extra height but none of the extra width.
    QCOMPARE(column->geometry(), QRect(0, 0, 169, 600));
    // The table takes the whole gain in both directions.
    QCOMPARE(control(u"ListViewNew"_s)->size(), tableBefore + QSize(150, 136));
    auto* panel = control(u"Panel1"_s);
    QCOMPARE(panel->height(), 92);
    // The hidden panel follows the right edge: its left side is the panel's width less its own
    // 362.
    QCOMPARE(control(u"sPanel1"_s)->geometry(), QRect(panel->width() - 362, 0, 362, 92));
    QCOMPARE(control(u"BitBtnSave"_s)->geometry(), QRect(4, 48, 96, 37));
}

// The field has three looks: white at first, the edit colour once enabled, and the form colour
// after being disabled again. The last differs from the first although the field is disabled in
// both.
void MainFTest::otherLanguageBox_enablesTheCodeFieldAndKeepsItsText()
{
    m_window = makeWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    auto* box = control<QCheckBox>(u"CheckBoxOth"_s);
    auto* field = control<QLineEdit>(u"EditOther"_s);
    QCOMPARE(shownColour(field), theme::whiteBackground());

    // Setting the state the box already has is no change: the field keeps its first look.
    box->setChecked(false);
    QCOMPARE(shownColour(field), theme::whiteBackground());
    QVERIFY(!field->isEnabled());

    // A real click, unlike setChecked() above, changes the state and so starts the switch of
    // colour and enabling.
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->isChecked());
    QVERIFY(field->isEnabled());
    QCOMPARE(shownColour(field), theme::editBackground());
    field->setText(u"deu"_s);

    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!box->isChecked());
    QVERIFY(!field->isEnabled());
    QCOMPARE(shownColour(field), theme::formBackground());
    // Unticking the box disables the field but must not empty it.
    QCOMPARE(field->text(), u"deu"_s);
}

// The file ticks the box so that the field is enabled and takes typed keys. Typing is used because
// it passes through the length limit: of four characters only the first three remain.
void MainFTest::otherLanguageField_refusesAFourthCharacter()
{
    m_window = makeWindow("[LngCheck]\r\nOth=1\r\n");
    auto* field = control<QLineEdit>(u"EditOther"_s);
    QTest::keyClicks(field, u"deuX"_s);
    QCOMPARE(field->text(), u"deu"_s);
}

// The reference is fetched once and kept while the boxes change, so the later checks pass only if
// the choice looks at the controls on each question and holds no copy.
void MainFTest::languageChoice_readsTheBoxesAtTheMomentOfAsking()
{
    m_window = makeWindow();
    const LanguageChoice& choice = m_window->languages();
    QVERIFY(choice.isTicked(Language::Rus));
    QVERIFY(!choice.isTicked(Language::Ukr));
    // The channel's languages are separated by a colon. With only Rus ticked, neither eng nor ukr
    // matches; ticking Ukr below is enough to turn the answer round.
    QVERIFY(!CheckLang(u"eng:ukr", choice));

    control<QCheckBox>(u"CheckBoxUkr"_s)->setChecked(true);
    QVERIFY(CheckLang(u"eng:ukr", choice));

    control<QCheckBox>(u"CheckBoxOth"_s)->setChecked(true);
    // Typed only after the box is ticked, as the field is disabled until then.
    QTest::keyClicks(control<QLineEdit>(u"EditOther"_s), u"deu"_s);
    QVERIFY(choice.isTicked(Language::Other));
    QCOMPARE(choice.otherCode(), u"deu"_s);
    QVERIFY(CheckLang(u"deu", choice));
}

// Each row pairs the bytes of a settings file with the window they should give. The boxes are in
// the order Rus, Ukr, Bel, Oth.
void MainFTest::settings_areAppliedAtCreation_data()
{
    QTest::addColumn<QByteArray>("file"); // null: no file
    QTest::addColumn<QList<bool>>("boxes");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("codeEnabled");
    QTest::addColumn<QSize>("size");

    // Shows the defaults, which also stand in for single keys that a file leaves out: the row for
    // another language names no Rus, yet Rus is ticked.
    QTest::newRow("no file") << QByteArray() << QList<bool>{true, false, false, false} << QString() << false
                             << QSize(850, 464);
    QTest::newRow("Ukrainian only") << QByteArray("[LngCheck]\r\nRus=0\r\nUkr=1\r\n")
                                    << QList<bool>{false, true, false, false} << QString() << false << QSize(850, 464);
    QTest::newRow("other language") << QByteArray("[LngCheck]\r\nOth=1\r\nOthText=deu\r\n")
                                    << QList<bool>{true, false, false, true} << u"deu"_s << true << QSize(850, 464);
    // Whether the code is stored and whether its field is enabled are separate: with Oth=0 the
    // text still arrives.
    QTest::newRow("stored code kept while cleared")
        << QByteArray("[LngCheck]\r\nOth=0\r\nOthText=fra\r\n") << QList<bool>{true, false, false, false} << u"fra"_s
        << false << QSize(850, 464);
    // The limit of three characters holds for a stored code as well as for a typed one.
    QTest::newRow("long code cut") << QByteArray("[LngCheck]\r\nOth=1\r\nOthText=abcdef\r\n")
                                   << QList<bool>{true, false, false, true} << u"abc"_s << true << QSize(850, 464);
    // A stored size below the minimum is raised to 587 x 347 instead of being refused.
    QTest::newRow("too small") << QByteArray("[Size]\r\nWh=100\r\nHh=100\r\n") << QList<bool>{true, false, false, false}
                               << QString() << false << QSize(587, 347);
    QTest::newRow("stored size") << QByteArray("[Size]\r\nTop=10\r\nLeft=20\r\nWh=700\r\nHh=400\r\n")
                                 << QList<bool>{true, false, false, false} << QString() << false << QSize(700, 400);
}

void MainFTest::settings_areAppliedAtCreation()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<bool>, boxes);
    QFETCH(QString, code);
    QFETCH(bool, codeEnabled);
    QFETCH(QSize, size);

    m_window = makeWindow(file);
    const QList<bool> ticked = {
        control<QCheckBox>(u"CheckBoxRus"_s)->isChecked(), control<QCheckBox>(u"CheckBoxUkr"_s)->isChecked(),
        control<QCheckBox>(u"CheckBoxBel"_s)->isChecked(), control<QCheckBox>(u"CheckBoxOth"_s)->isChecked()};
    QCOMPARE(ticked, boxes);
    QCOMPARE(control<QLineEdit>(u"EditOther"_s)->text(), code);
    QCOMPARE(control<QLineEdit>(u"EditOther"_s)->isEnabled(), codeEnabled);
    // Wh and Hh are outer sizes, so they are compared with the frame geometry.
    QCOMPARE(m_window->frameGeometry().size(), size);
    // Neither a missing file nor values that had to be cut or raised may bring up a message box.
    QVERIFY(m_messages.messages().isEmpty());
}

// The program reads the settings file once, at start; the window applies that reading and asks
// the disk no more.
void MainFTest::settings_asReadAtStart_areWhatTheWindowApplies()
{
    // The reading in the configuration and the file on disk disagree on Rus and Ukr, so the ticks
    // below show which of the two was used.
    m_config.settingsFile = IniFile::fromBytes("[LngCheck]\r\nRus=0\r\nUkr=1\r\nOth=1\r\nOthText=deu\r\n");
    m_window = makeWindow("[LngCheck]\r\nRus=1\r\nUkr=0\r\n");

    QVERIFY(!control<QCheckBox>(u"CheckBoxRus"_s)->isChecked());
    QVERIFY(control<QCheckBox>(u"CheckBoxUkr"_s)->isChecked());
    QVERIFY(control<QCheckBox>(u"CheckBoxOth"_s)->isChecked());
    QCOMPARE(control<QLineEdit>(u"EditOther"_s)->text(), u"deu"_s);
}

// Changes the controls, closes the window, checks the file and then builds a second window from
// that file.
void MainFTest::settings_surviveARestart()
{
    m_window = makeWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    control<QCheckBox>(u"CheckBoxRus"_s)->setChecked(false);
    control<QCheckBox>(u"CheckBoxBel"_s)->setChecked(true);
    control<QCheckBox>(u"CheckBoxOth"_s)->setChecked(true);
    control<QLineEdit>(u"EditOther"_s)->setText(u"deu"_s);
    // resize() takes the inner size, while the file stores the outer one. Taking the frame off
    // first makes the outer size exactly 700 x 400 whatever the frame measures.
    const QSize frame = m_window->frameGeometry().size() - m_window->size();
    m_window->resize(QSize(700, 400) - frame);
    QVERIFY(m_window->close());
    QVERIFY(QFile::exists(settingsPath()));

    // Read with QSettings and not with the program's own reader, so an error shared by its reading
    // and writing could not hide.
    QSettings written(settingsPath(), QSettings::IniFormat);
    QCOMPARE(written.value(u"Size/Wh"_s).toString(), u"700"_s);
    QCOMPARE(written.value(u"Size/Hh"_s).toString(), u"400"_s);
    QCOMPARE(written.value(u"LngCheck/Rus"_s).toString(), u"0"_s);
    QCOMPARE(written.value(u"LngCheck/Bel"_s).toString(), u"1"_s);
    QCOMPARE(written.value(u"LngCheck/Oth"_s).toString(), u"1"_s);
    QCOMPARE(written.value(u"LngCheck/OthText"_s).toString(), u"deu"_s);

    // No settings are passed, so the file written by the first window is left in place for this
    // one to read.
    m_window = makeWindow();
    QVERIFY(!control<QCheckBox>(u"CheckBoxRus"_s)->isChecked());
    QVERIFY(control<QCheckBox>(u"CheckBoxBel"_s)->isChecked());
    QVERIFY(control<QLineEdit>(u"EditOther"_s)->isEnabled());
    QCOMPARE(control<QLineEdit>(u"EditOther"_s)->text(), u"deu"_s);
    // The stored size is the outer one: it still is once the window has its frame.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(m_window->frameGeometry().size(), QSize(700, 400));
    QVERIFY(m_messages.messages().isEmpty());
}

void MainFTest::settings_unwritableFolder_showsTheErrorAndCloses()
{
    // This subfolder is never created, so the settings file cannot be opened for writing there.
    m_config.programFolder = m_folder->path() + u"/missing/"_s;
    m_window = makeWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // A failed write must not keep the window open: closing is still accepted.
    QVERIFY(m_window->close());

    // The history, which cannot be kept there either, has said so on its own at the start.
    QList<test::FakeMessageBoxes::Message> settings;
    // Only messages that name the settings file are counted, so that other messages do not disturb
    // the check for exactly one.
    for (const test::FakeMessageBoxes::Message& message : m_messages.messages()) {
        if (message.text.contains(u"MyIni.ini"_s))
            settings.append(message);
    }
    QCOMPARE(settings.size(), 1);
    const test::FakeMessageBoxes::Message shown = settings.first();
    QCOMPARE(shown.kind, test::FakeMessageBoxes::Kind::Error);
    QVERIFY2(shown.text.startsWith(u"Unable to write to "_s),
             qPrintable(shown.text));
    QVERIFY(shown.text.endsWith(u'.'));
    QVERIFY(!m_window->isVisible());

    // Ending the program afterwards does not write, nor report, a second time.
    const qsizetype said = m_messages.messages().size();
    m_window->FormDestroy();
    QCOMPARE(m_messages.messages().size(), said);
}

// Changes the colour with rows and a selection in place, then checks that the view, its rows and
// the selection are the same as before.
void MainFTest::backgroundChooser_changesOnlyTheBackground()
{
    m_window = makeWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    ChannelTableModel& table = m_window->channelTable();
    table.appendRow(plainRow(u"12015 H"_s, u"Первый"_s));
    table.appendRow(plainRow(u"11900 V"_s, u"Второй"_s));
    auto* view = control<QTableView>(u"ListViewNew"_s);
    view->selectRow(1);
    auto* chooser = control<QComboBox>(u"sComboBoxColor"_s);
    QCOMPARE(shownColour(view->viewport()), theme::panelBackground());

    // Entry 1 is the one chosen at the start, so it comes last; beginning with it would change
    // nothing and test nothing.
    const QList<std::pair<int, QColor>> choices = {
        {0, theme::whiteBackground()}, {2, theme::formBackground()}, {1, theme::panelBackground()}};
    // Collects the colours to prove that the three differ. If two were equal, the comparison in
    // the loop could pass without any change of background.
    QSet<QRgb> seen;
    for (const auto& [entry, colour] : choices) {
        chooser->setCurrentIndex(entry);
        QCOMPARE(shownColour(view->viewport()), colour);
        seen.insert(colour.rgb());
        // The same pointer means that the view was recoloured and not replaced by a new one.
        QCOMPARE(m_window->findChild<QTableView*>(u"ListViewNew"_s), view);
        QCOMPARE(table.count(), 2);
        QCOMPARE(table.cell(0, TransponderCell), u"12015 H"_s);
        QCOMPARE(view->selectionModel()->selectedRows().value(0).row(), 1);
    }
    QCOMPARE(seen.size(), 3);
}

// The enter and leave events are sent by hand, so the result does not depend on where the real
// mouse pointer is.
void MainFTest::addressLabel_isUnderlinedWhileTheMouseIsOverIt()
{
    m_window = makeWindow();
    auto* label = control<QLabel>(u"LabelURL"_s);
    QVERIFY(!label->font().underline());
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(label, &enter);
    QVERIFY(label->font().underline());
    QVERIFY(!label->font().bold() && !label->font().italic());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(label, &leave);
    QVERIFY(!label->font().underline());
    // Hovering alone must not open the address.
    QVERIFY(m_opener.opened.isEmpty());
}

void MainFTest::links_openTheirAddresses()
{
    m_window = makeWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    for (const QString& name : {u"LabelURL"_s, u"Image1"_s, u"Image5"_s}) {
        QWidget* link = control(name);
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        // The click lands in the middle, three pixels above the lower edge: for Image5, 88 x 31 in
        // size, that is the point (44, 28).
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(link->width() / 2, link->height() - 3));
    }
    // The order follows the loop: the label and Image1 both lead to the makers' site, Image5 to
    // the chart home.
    QCOMPARE(m_opener.opened,
             (QList<QUrl>{m_config.sites.makersSite, m_config.sites.makersSite, m_config.sites.chartHome}));
}

// One address has the file scheme and the other has no scheme at all; neither may reach the
// opener. The click handlers are called directly, so the window need not be shown.
void MainFTest::links_openNoAddressButAWebOne()
{
    m_config.sites.makersSite = QUrl(u"file:///etc/passwd"_s);
    m_config.sites.chartHome = QUrl(u"charts.test"_s);
    m_window = makeWindow();
    m_window->Image1Click();
    m_window->LabelURLClick();
    m_window->Image5Click();
    QVERIFY(m_opener.opened.isEmpty());
}

// The expected place centres the window's outer size in the available area, counted from that
// area's own corner, which need not be at 0, 0.
void MainFTest::firstStart_placesTheWindowWhollyOnTheScreen_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QRect>("expected"); // the window's outer place and size

    // 2000 x 1300 pixels at a device pixel ratio of 2, less a panel at the top.
    QTest::newRow("scaled screen, no settings file")
        << QRect(0, 32, 1000, 618) << QByteArray() << QRect(75, 109, 850, 464);
    // Across: 1920 + (1280 - 850) / 2 = 2135. Leaving out the area's left edge would put the
    // window on the first screen.
    QTest::newRow("a second screen to the right")
        << QRect(1920, 0, 1280, 800) << QByteArray() << QRect(2135, 168, 850, 464);
    // A size without Top and Left is used, but the place is still worked out: (1000 - 900) / 2 =
    // 50 and (650 - 600) / 2 = 25.
    QTest::newRow("size stored without a place")
        << QRect(0, 0, 1000, 650) << QByteArray("[Size]\r\nWh=900\r\nHh=600\r\n") << QRect(50, 25, 900, 600);
    // Centring would give a negative place, (800 - 850) / 2 = -25, and push the title bar off the
    // screen, so the corner of the area is used.
    QTest::newRow("too small a screen: its top left corner")
        << QRect(0, 0, 800, 400) << QByteArray() << QRect(0, 0, 850, 464);
}

void MainFTest::firstStart_placesTheWindowWhollyOnTheScreen()
{
    QFETCH(QRect, screen);
    QFETCH(QByteArray, settings);
    QFETCH(QRect, expected);

    // Replaces the query for the real screen, which makes the result independent of the machine.
    // The rectangle is captured by value, so the function stays valid on its own.
    m_config.screenArea = [screen] { return screen; };
    // An empty value is turned into a null one, because makeWindow() would write a file for an
    // array that is empty but not null.
    m_window = makeWindow(settings.isEmpty() ? QByteArray() : settings);
    QCOMPARE(m_window->frameGeometry(), expected);
}

// The section has to come back byte for byte, even where a value is not an address, so it cannot
// have been rebuilt from parsed URLs.
void MainFTest::closing_writesTheSitesSectionBackOnlyWhenItWasThere_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("sitesAfter"); // the section "Sites" of the file; empty: none

    QTest::newRow("no file") << QByteArray() << QByteArray();
    QTest::newRow("no section") << QByteArray("[LngCheck]\r\nRus=1\r\n") << QByteArray();
    QTest::newRow("section as written, not a URL included")
        << QByteArray("[Sites]\r\nChartSite=http://127.0.0.1:8351\r\nBannerPage=banner\r\n")
        << QByteArray("[Sites]\r\nChartSite=http://127.0.0.1:8351\r\nBannerPage=banner\r\n");
}

void MainFTest::closing_writesTheSitesSectionBackOnlyWhenItWasThere()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, sitesAfter);

    m_window = makeWindow(before.isEmpty() ? QByteArray() : before);
    // Closing is what writes the file; it does so even though the window was never shown.
    m_window->close();
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    const qsizetype sites = after.indexOf("[Sites]");
    // The section ends where a line break is followed by the next opening bracket. When there is
    // no such section the search result is not used.
    const qsizetype next = after.indexOf("\r\n[", sites);
    // The 2 keeps the section's last line break. For a section at 0 whose final break stands at
    // 59, the length is 59 + 2 - 0 = 61. Without a following section, -1 takes the rest of the
    // file.
    QCOMPARE(sites < 0 ? QByteArray() : after.mid(sites, next < 0 ? -1 : next + 2 - sites), sitesAfter);
    // The language section is written in every row, also when the file was missing or held only
    // the sites.
    QVERIFY(after.contains("[LngCheck]"));
}

// The values are chosen so that text order and number order differ: as text 110 V, 12 H, 40 H; by
// number it would be 12, 40, 110.
void MainFTest::headerClick_sortsByThatColumnAndRenumbers()
{
    m_window = makeWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    ChannelTableModel& table = m_window->channelTable();
    table.appendRow(plainRow(u"40 H"_s, u"Zoo"_s));
    table.appendRow(plainRow(u"110 V"_s, u"apple"_s));
    table.appendRow(plainRow(u"12 H"_s, u"Мир"_s));
    // Numbers the rows before sorting, which gives 40 H the number 1 and makes a later renumbering
    // visible.
    table.renumber();

    QHeaderView* header = control<QTableView>(u"ListViewNew"_s)->horizontalHeader();
    QVERIFY(!header->isSortIndicatorShown());
    // Ten pixels into the section keeps the click away from its border, where a header takes a
    // press as resizing.
    const QPoint onTransponder(header->sectionViewportPosition(ChannelTableModel::TransponderColumn) + 10,
                               header->height() / 2);
    // The header is a scroll area, so the mouse event has to go to its viewport.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onTransponder);
    QCOMPARE(table.cell(0, TransponderCell), u"110 V"_s);
    QCOMPARE(table.cell(1, TransponderCell), u"12 H"_s);
    QCOMPARE(table.cell(2, TransponderCell), u"40 H"_s);
    // The row numbered 1 before is now third and reads 3, so numbers follow the position and do
    // not travel with the row.
    QCOMPARE(table.cell(2, NumberCell), u"3"_s);
    QCOMPARE(table.sortCell(), int(TransponderCell));
}

// First walks the focus chain itself, which includes disabled widgets, then presses Tab once to
// see where the focus really goes.
void MainFTest::focusOrder_rightGroupFirstThenTheLeft()
{
    m_window = makeWindow();
    const QStringList expected = {u"ListViewNew"_s, u"BitBtnSave"_s,       u"BitBtnOpen"_s,    u"BitBtnExp"_s,
                                  u"CmbBoxURL"_s,   u"CheckBoxRus"_s,      u"CheckBoxUkr"_s,   u"CheckBoxBel"_s,
                                  u"CheckBoxOth"_s, u"EditOther"_s,        u"BitBtnGo"_s,      u"CheckBoxNTV"_s,
                                  u"CheckBoxTri"_s, u"CheckBoxFilterON"_s, u"sComboBoxColor"_s};
    QStringList order;
    QWidget* widget = control(u"ListViewNew"_s);
    do {
        // The chain also holds widgets that are not listed, such as inner parts of controls; they
        // are passed over, and a name is taken only at its first appearance.
        if (expected.contains(widget->objectName()) && !order.contains(widget->objectName()))
            order.append(widget->objectName());
        // The chain is a ring, so the walk ends when it comes back to the table.
        widget = widget->nextInFocusChain();
    } while (widget != control(u"ListViewNew"_s));
    QCOMPARE(order, expected);

    // Tab skips what is disabled: from the table straight to the satellite chooser.
    m_window->show();
    // Keyboard focus needs an active window; being exposed, which is enough for the other tests,
    // is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    control(u"ListViewNew"_s)->setFocus();
    QTest::keyClick(m_window.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control(u"CmbBoxURL"_s));
}

// The .moc file is included below because a class with Q_OBJECT is defined in this source file and
// not in a header; without it the class's meta-object code would be missing at link time.
VELTRO_WINDOW_TEST_MAIN(MainFTest)
#include "MainFTest.moc"
