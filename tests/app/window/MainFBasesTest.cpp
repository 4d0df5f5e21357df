/*
 * Drives the main window through its buttons, satellite list and check boxes, then checks the
 * table, the controls, the messages and the files on disk. Each test gets a new temporary folder,
 * configuration and window from init(), with message boxes faked. No real scan runs: scan() fills
 * in its results by hand. The table's caption decides which satellite Save and Compare work on,
 * while choose() picks the base to load, so the two can differ. Where a click will raise a
 * question, its answer has to be queued beforehand.
 */
#include "app/AppConfig.h"
#include "app/window/MainF.h"
#include "bases/BaseFile.h"
#include "bases/FileSizeLimit.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/MainWindow.h"
#include "fakes/ScanWindowKit.h"
#include "fakes/TableRows.h"
#include "fakes/WindowTestMain.h"
#include "platform/desktop/Shell.h"
#include "platform/fs/FilesFolder.h"
#include "table/ChannelTableModel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace veltro;
using Kind = test::FakeMessageBoxes::Kind;

namespace {

using test::NoOpener;

// choose() looks these names up among the list's entries by exact text, so they must match them to
// the letter. They also become the file names of the bases.
const QString Amos = u"Amos 4.0°W"_s;
const QString HotBird = u"Hot Bird 13.0°E"_s;
const QString NineParts = u"11727:H:DVB-S2:8PSK:27500:3/4:x:y:Irdeto"_s;

// The cells follow the table's column order. The first, the number, stays empty until scan() fills
// it in, and the mark is not a cell at all. The default coding text is the one that loads back
// with the free-to-air picture.
ChannelRow channel(const QString& transponder, const QString& name, const QString& coding = u"идет открыто"_s)
{
    ChannelRow row;
    row.cells = {QString(), transponder, name, u"rus"_s, u"MPEG-2"_s, coding};
    return row;
}

// A file that cannot be opened gives the same empty result as an empty file, so existence has to
// be checked separately where it matters.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ReadWrite opens the file without truncating it, so the contents survive the new date. Noon keeps
// the time well away from a change of day. A failure aborts the whole run, because a check inside
// a helper would merely return from the helper.
void setModified(const QString& path, QDate day)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) ||
        !file.setFileTime(QDateTime(day, QTime(12, 0)), QFile::FileModificationTime))
        qFatal("cannot date %s", qPrintable(path));
}

} // namespace

class MainFBasesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void save_thenChoosingTheSatellite_loadsTheRowsBack();
    void save_existingBase_asksBeforeReplacingIt_data();
    void save_existingBase_asksBeforeReplacingIt();
    void save_dropsGoneRowsAndKeepsNewOnesWithoutMarks();
    void save_emptyTable_doesNothing();
    void save_failure_showsTheFileAndReasonAndKeepsTheOldBase_data();
    void save_failure_showsTheFileAndReasonAndKeepsTheOldBase();
    void load_afterAScan_disablesSaveSoTheBaseKeepsItsName();
    void load_missingBase_emptiesTheTableOnly();
    void filter_eachClickReloadsTheBase();
    void compare_earlyMessages_changeNothing();
    void compare_rightAfterSaving_findsNoChange();
    void compare_marksChangesAndCountsThem();
    void compare_emptyBase_namesTheFilesDay();
    void export_writesTheFileAndNamesIt();
    void export_failure_showsTheErrorOnly();
    void nonLatinFolder_keepsBasesAndExportThere_data();
    void nonLatinFolder_keepsBasesAndExportThere();

private:
    // Builds the window from m_config as it is now. A test that changes the configuration has to
    // call this again for the window to follow.
    void makeWindow() { m_window = test::makeMainWindow(m_config, m_messages, m_opener); }
    template <typename W = QWidget> W* control(const QString& name) const
    {
        return test::controlOf<W>(*m_window, name);
    }
    QAbstractButton* button(const QString& name) const { return control<QAbstractButton>(name); }
    ChannelTableModel& table() { return m_window->channelTable(); }
    // Reads the program folder at the time of the call, so the path follows a later change of
    // m_config.
    QString base(const QString& satellite) const { return basePath(m_config.programFolder, satellite); }

    // What a scan of the satellite leaves: its name as the caption, the rows, Save, Compare
    // and Export enabled.
    void scan(const QString& satellite, const QList<ChannelRow>& rows);
    void choose(const QString& satellite);
    void answerNextQuestion(bool yes) { m_messages.enqueueAnswer(yes); }

    std::unique_ptr<QTemporaryDir> m_folder;
    AppConfig m_config;
    test::FakeMessageBoxes m_messages;
    NoOpener m_opener;
    test::MainWindow m_window;
};

void MainFBasesTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // Starts again from defaults, because a test may change the configuration and the test object
    // is shared by them all.
    m_config = AppConfig();
    m_config.sites.chartSite = QUrl(u"http://charts.test"_s);
    m_config.sites.bannerPage = QUrl(u"http://makers.test/reklama.html"_s);
    // The closing slash is needed: paths are made by plain joining, as in programFolder + "Base".
    m_config.programFolder = m_folder->path() + u'/';
    // A fixed day makes the saved dates and the message texts predictable: 05.01.2026 in the
    // expectations below.
    m_config.today = [] { return QDate(2026, 1, 5); };
    m_config.locale = QLocale(QLocale::Russian, QLocale::Russia);
    m_messages.clear();
    makeWindow();
}

void MainFBasesTest::cleanup()
{
    // The window goes first, while its folder still exists; destroying the QTemporaryDir then
    // removes the files in it.
    m_window.reset();
    m_folder.reset();
}

void MainFBasesTest::scan(const QString& satellite, const QList<ChannelRow>& rows)
{
    control<QGroupBox>(u"GroupBoxTabl"_s)->setTitle(satellite);
    table().clear();
    // Rows are taken by value because they are completed here. Numbers start at 1, as the table
    // was cleared just before, and each row gets the television picture that a loaded row is later
    // expected to have.
    for (ChannelRow row : rows) {
        row.cells[NumberCell] = QString::number(table().count() + 1);
        row.pictures[NameCell] = CellPicture::Television;
        table().appendRow(std::move(row));
    }
    for (const QString& name : {u"BitBtnSave"_s, u"BitBtnOpen"_s, u"BitBtnExp"_s})
        button(name)->setEnabled(true);
}

void MainFBasesTest::choose(const QString& satellite)
{
    // Setting the entry that is already current sends no change signal, so choosing the same
    // satellite twice in a row does not load it a second time.
    auto* chooser = control<QComboBox>(u"CmbBoxURL"_s);
    const int entry = chooser->findText(satellite);
    // On failure this leaves choose() alone; the test is marked as failed but its next lines still
    // run.
    QVERIFY(entry >= 0);
    chooser->setCurrentIndex(entry);
}

void MainFBasesTest::save_thenChoosingTheSatellite_loadsTheRowsBack()
{
    scan(Amos, {channel(u"11727:H:DVB-S2"_s, u"Первый"_s), channel(u"12015:V:DVB-S"_s, u"Zoo"_s, u"Irdeto"_s)});
    const QStringList scanned = test::markedRows(table());
    button(u"BitBtnSave"_s)->click();
    QVERIFY(m_messages.messages().isEmpty());
    QVERIFY(!button(u"BitBtnSave"_s)->isEnabled());
    // A record takes 476 bytes and the file has no header, so two rows make 952.
    QCOMPARE(QFileInfo(m_config.programFolder + u"Base/Amos 4.0°W.rec"_s).size(), 2 * 476);

    choose(HotBird); // no base: the table is emptied
    QCOMPARE(table().count(), 0);
    choose(Amos);
    QCOMPARE(test::markedRows(table()), scanned);
    QCOMPARE(table().row(0).picture(NameCell), CellPicture::Television);
    // The pictures follow from the coding text: the open-channel text gives FreeToAir and "Irdeto"
    // gives Encrypted.
    QCOMPARE(table().row(0).picture(CodingCell), CellPicture::FreeToAir);
    QCOMPARE(table().row(1).picture(CodingCell), CellPicture::Encrypted);
    // scan() had switched Compare on, so it was loading the base that switched it off. Export
    // stays available.
    QVERIFY(!button(u"BitBtnOpen"_s)->isEnabled());
    QVERIFY(button(u"BitBtnExp"_s)->isEnabled());
    QCOMPARE(control<QGroupBox>(u"GroupBoxTabl"_s)->title(), Amos);
    QVERIFY(m_messages.messages().isEmpty());
}

void MainFBasesTest::save_existingBase_asksBeforeReplacingIt_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes replaces the base") << true;
    QTest::newRow("No keeps it") << false;
}

void MainFBasesTest::save_existingBase_asksBeforeReplacingIt()
{
    QFETCH(bool, yes);
    scan(Amos, {channel(u"t"_s, u"Old 1"_s), channel(u"t"_s, u"Old 2"_s)});
    button(u"BitBtnSave"_s)->click();
    // The file's day is moved away from the configured today, so the question below proves that it
    // quotes the file's date and not the date stored in the records. The old bytes are read after
    // this step.
    setModified(base(Amos), QDate(2025, 12, 31));
    const QByteArray old = readFile(base(Amos));

    scan(Amos, {channel(u"t"_s, u"New"_s)});
    answerNextQuestion(yes);
    button(u"BitBtnSave"_s)->click();

    QCOMPARE(m_messages.messages(),
             (QList<test::FakeMessageBoxes::Message>{
                 {Kind::Confirm,
                  u"Файл для спутника Amos 4.0°W,\rсозданный 31.12.2025г., уже существует.\rПерезаписать его?"_s}}));
    // Save goes off once the rows are written. After No the rows are still unsaved, so it stays
    // on.
    QCOMPARE(button(u"BitBtnSave"_s)->isEnabled(), !yes);
    if (yes) {
        const std::optional<BaseContents> saved = readBase(base(Amos));
        QCOMPARE(saved->records.size(), 1);
        QCOMPARE(saved->records.at(0).text(RecField::ChName), u"New"_s);
        QCOMPARE(saved->records.at(0).text(RecField::SaveDate), u"05.01.2026"_s);
    } else {
        QCOMPARE(readFile(base(Amos)), old);
    }
}

void MainFBasesTest::save_dropsGoneRowsAndKeepsNewOnesWithoutMarks()
{
    scan(Amos, {channel(u"t"_s, u"Plain"_s), channel(u"t"_s, u"New"_s), channel(u"t"_s, u"Gone"_s)});
    // Puts the table into the state a comparison leaves: a new row with "+" and a gone row with
    // "-", each with an extra cell that names the change.
    table().setMark(1, u"+"_s);
    table().appendCell(1, u"Появился"_s);
    table().setMark(2, u"-"_s);
    table().appendCell(2, u"Ушел"_s);
    button(u"BitBtnSave"_s)->click();

    choose(Amos);
    // The gone row is left out, and the new one comes back without its mark and without the added
    // cell.
    QCOMPARE(test::markedRows(table()),
             (QStringList{u"|1|t|Plain|rus|MPEG-2|идет открыто"_s, u"|2|t|New|rus|MPEG-2|идет открыто"_s}));

    // Only gone rows: an empty base, which loads as an empty table.
    scan(HotBird, {channel(u"t"_s, u"Gone"_s)});
    table().setMark(0, u"-"_s);
    button(u"BitBtnSave"_s)->click();
    QVERIFY(!button(u"BitBtnSave"_s)->isEnabled());
    // No records and no header make a file of zero bytes. It still counts as a base: loading it
    // switches Compare off, which a missing base does not do.
    QCOMPARE(QFileInfo(base(HotBird)).size(), 0);
    choose(HotBird);
    QCOMPARE(table().count(), 0);
    QVERIFY(!button(u"BitBtnOpen"_s)->isEnabled());
}

void MainFBasesTest::save_emptyTable_doesNothing()
{
    scan(Amos, {});
    button(u"BitBtnSave"_s)->click();
    QVERIFY(button(u"BitBtnSave"_s)->isEnabled());
    // Even the Base folder is not made, so the save stops before it touches the disk.
    QVERIFY(!QFile::exists(m_config.programFolder + u"Base"_s));
    QVERIFY(m_messages.messages().isEmpty());
}

void MainFBasesTest::save_failure_showsTheFileAndReasonAndKeepsTheOldBase_data()
{
    // The form of the text chooses the setup: with a slash at the end it becomes a folder,
    // otherwise a plain file. The last row has no path and limits the file size instead.
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("the base is a folder") << u"Base/Amos 4.0°W.rec/"_s;
    QTest::newRow("a file where the Base folder should be") << u"Base"_s;
    QTest::newRow("the disk fills up") << QString();
}

void MainFBasesTest::save_failure_showsTheFileAndReasonAndKeepsTheOldBase()
{
    QFETCH(QString, obstacle);
    QByteArray old;
    std::unique_ptr<test::FileSizeLimit> limit;
    if (obstacle.isEmpty()) {
        scan(Amos, {channel(u"t"_s, u"Old"_s)});
        button(u"BitBtnSave"_s)->click();
        old = readFile(base(Amos));
        QList<ChannelRow> many;
        // Fifty records come to 50 * 476 = 23800 bytes, far beyond the limit of 4096 set below, so
        // the write breaks off partway. The limit is set after the old base has been saved.
        for (int i = 0; i < 50; ++i)
            many.append(channel(u"t"_s, QString::number(i)));
        scan(Amos, many);
        answerNextQuestion(true);
        limit = std::make_unique<test::FileSizeLimit>(4096);
        VELTRO_NEED_FILE_SIZE_LIMIT(*limit);
    } else if (obstacle.endsWith(u'/')) {
        QVERIFY(QDir().mkpath(m_config.programFolder + obstacle));
        scan(Amos, {channel(u"t"_s, u"A"_s)});
    } else {
        QFile file(m_config.programFolder + obstacle);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        scan(Amos, {channel(u"t"_s, u"A"_s)});
    }
    m_messages.clear();
    const bool baseExists = QFileInfo::exists(base(Amos)); // a folder of that name counts
    if (baseExists)
        answerNextQuestion(true);

    button(u"BitBtnSave"_s)->click();
    // The limit has to go before the second save at the end, which must succeed.
    limit.reset();

    const QList<test::FakeMessageBoxes::Message> shown = m_messages.messages();
    // Where something already bears the base's name, the question comes before the error. With a
    // file in place of the Base folder nothing of that name can exist, so the error comes alone.
    QCOMPARE(shown.size(), baseExists ? 2 : 1);
    QCOMPARE(shown.last().kind, Kind::Error);
    const QString expectedStart = u"Не удалось записать файл "_s + QDir::toNativeSeparators(base(Amos)) + u": "_s;
    QVERIFY2(shown.last().text.startsWith(expectedStart), qPrintable(shown.last().text));
    // Something must follow the colon: the reason for the failure.
    QVERIFY(shown.last().text.size() > expectedStart.size() + 1);
    QVERIFY(button(u"BitBtnSave"_s)->isEnabled());
    if (obstacle.isEmpty()) {
        QCOMPARE(readFile(base(Amos)), old);
        // Hidden files are listed too, so a partly written temporary file left behind would show
        // up here.
        QCOMPARE(QDir(m_config.programFolder + u"Base"_s).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"Amos 4.0°W.rec"_s});
    }
    // The program goes on: once the way is clear, the same button saves.
    const QString obstacleBase = m_config.programFolder + u"Base"_s;
    // With the obstacle removed there is no base left and the retry asks nothing. After the full
    // disk the old base is still there, so that retry needs a Yes.
    if (obstacle.endsWith(u'/'))
        QVERIFY(QDir(obstacleBase).removeRecursively());
    else if (!obstacle.isEmpty())
        QVERIFY(QFile::remove(obstacleBase));
    else
        answerNextQuestion(true);
    button(u"BitBtnSave"_s)->click();
    QVERIFY(!button(u"BitBtnSave"_s)->isEnabled());
}

void MainFBasesTest::load_afterAScan_disablesSaveSoTheBaseKeepsItsName()
{
    scan(HotBird, {channel(u"t"_s, u"Hot"_s)});
    button(u"BitBtnSave"_s)->click();
    scan(Amos, {channel(u"t"_s, u"Scanned"_s)});
    QVERIFY(button(u"BitBtnSave"_s)->isEnabled());

    choose(HotBird);
    QCOMPARE(table().cell(0, NameCell), u"Hot"_s);
    // Loading leaves the caption alone, so the table now holds one satellite's rows under the
    // other's name.
    QCOMPARE(control<QGroupBox>(u"GroupBoxTabl"_s)->title(), Amos);
    // Saving now would write Hot Bird's rows as the base of Amos.
    QVERIFY(!button(u"BitBtnSave"_s)->isEnabled());
    QVERIFY(!QFile::exists(base(Amos)));
}

void MainFBasesTest::load_missingBase_emptiesTheTableOnly()
{
    scan(Amos, {channel(u"t"_s, u"A"_s)});
    choose(u"Выберите спутник"_s); // no base of that name either
    choose(HotBird);
    QCOMPARE(table().count(), 0);
    // The buttons stay as scan() left them, unlike after loading a base that exists, which
    // switches Compare off.
    QVERIFY(button(u"BitBtnOpen"_s)->isEnabled());
    QVERIFY(button(u"BitBtnExp"_s)->isEnabled());
    QVERIFY(m_messages.messages().isEmpty());
    QVERIFY(!QFile::exists(m_config.programFolder + u"Base"_s));
}

void MainFBasesTest::filter_eachClickReloadsTheBase()
{
    // The filters look in the transponder text, not in the name. "NTV" is found anywhere in it but
    // case counts, so "NTV+" and "xNTVx" match and "ntv" does not.
    scan(Amos, {channel(u"12226:L:NTV+"_s, u"Plus"_s), channel(u"12226:L:xNTVx"_s, u"Inside"_s),
                channel(u"12226:L:ntv"_s, u"Lower"_s), channel(u"11919:Tricolor"_s, u"Tri"_s),
                channel(u"10000:V"_s, u"None"_s)});
    button(u"BitBtnSave"_s)->click();
    choose(Amos);
    auto* filterOn = control<QCheckBox>(u"CheckBoxFilterON"_s);
    auto* ntv = control<QCheckBox>(u"CheckBoxNTV"_s);
    auto* tri = control<QCheckBox>(u"CheckBoxTri"_s);
    auto names = [this] {
        QStringList result;
        for (int i = 0; i < table().count(); ++i)
            result.append(table().cell(i, NumberCell) + u' ' + table().cell(i, NameCell));
        return result;
    };
    QCOMPARE(names().size(), 5);

    filterOn->click();
    QVERIFY(ntv->isEnabled() && tri->isEnabled());
    // With the filter on and neither box ticked, no row passes.
    QCOMPARE(names(), QStringList());
    ntv->click();
    QCOMPARE(names(), (QStringList{u"1 Plus"_s, u"2 Inside"_s}));
    tri->click();
    // Rows are numbered after filtering: "Tri" was the fourth row saved and is now number 3.
    QCOMPARE(names(), (QStringList{u"1 Plus"_s, u"2 Inside"_s, u"3 Tri"_s}));

    // A click reads the base afresh: a change of the file shows at once.
    scan(Amos, {channel(u"NTV"_s, u"Changed"_s)});
    answerNextQuestion(true);
    button(u"BitBtnSave"_s)->click();
    // This click unticks the box. Only the other filter is left, and the changed row does not
    // match it, so the table empties; the next click ticks it again and brings the row in.
    ntv->click();
    QCOMPARE(names(), QStringList());
    ntv->click();
    QCOMPARE(names(), QStringList{u"1 Changed"_s});

    filterOn->click();
    QVERIFY(!ntv->isEnabled() && !tri->isEnabled());
    // Switching the filter off disables the boxes but keeps their ticks, so they would apply again
    // when it is switched back on.
    QVERIFY(ntv->isChecked() && tri->isChecked());
    QCOMPARE(names(), QStringList{u"1 Changed"_s});
}

void MainFBasesTest::compare_earlyMessages_changeNothing()
{
    // The row goes in without scan(), so the caption keeps the text the window starts with, and
    // the first click is answered as if nothing had been scanned. The second click has a satellite
    // name but no base to compare with.
    table().appendRow(channel(u"t"_s, u"A"_s));
    for (const QString& name : {u"BitBtnOpen"_s, u"BitBtnExp"_s})
        button(name)->setEnabled(true);
    button(u"BitBtnOpen"_s)->click();
    control<QGroupBox>(u"GroupBoxTabl"_s)->setTitle(Amos);
    button(u"BitBtnOpen"_s)->click();
    QCOMPARE(m_messages.messages(),
             (QList<test::FakeMessageBoxes::Message>{
                 {Kind::Information, u"Вы не произвели сканирование каналов."_s},
                 {Kind::Information,
                  u"Для спутника Amos 4.0°W нет более ранних записей.\r(отсутствует файл для сравнения)"_s}}));
    QCOMPARE(test::markedRows(table()), QStringList{u"||t|A|rus|MPEG-2|идет открыто"_s});
    QVERIFY(button(u"BitBtnExp"_s)->isEnabled());
    QVERIFY(button(u"BitBtnOpen"_s)->isEnabled());
}

void MainFBasesTest::compare_rightAfterSaving_findsNoChange()
{
    scan(Amos, {channel(NineParts, u"Первый"_s), channel(NineParts, u"Второй"_s)});
    button(u"BitBtnSave"_s)->click();
    const QStringList saved = test::markedRows(table());
    button(u"BitBtnOpen"_s)->click();
    QCOMPARE(m_messages.texts(), QStringList{u"Сравнение завершено.\r(сравнивался с датой: 05.01.2026г.)\r\r"
                                             u"Изменений не обнаружено."_s});
    QCOMPARE(test::markedRows(table()), saved);
    // Comparing switches Export off even when nothing changed. Compare itself stays on, so it can
    // be repeated.
    QVERIFY(!button(u"BitBtnExp"_s)->isEnabled());
    QVERIFY(button(u"BitBtnOpen"_s)->isEnabled());
    QVERIFY(!button(u"BitBtnSave"_s)->isEnabled());
}

void MainFBasesTest::compare_marksChangesAndCountsThem()
{
    // The base keeps 100 characters of a name, so these 120 come back cut and can never equal the
    // scanned name.
    const QString longName = QString(120, u'Н');
    scan(Amos, {channel(NineParts, u"Kept"_s), channel(NineParts, u"Gone"_s), channel(NineParts, longName)});
    button(u"BitBtnSave"_s)->click();
    // The next scan: one channel went, one came, and the long name never matches its cut copy.
    scan(Amos, {channel(NineParts, u"Kept"_s), channel(NineParts, u"Came"_s), channel(NineParts, longName)});
    button(u"BitBtnOpen"_s)->click();

    const QString fields = u"|rus|MPEG-2|идет открыто"_s;
    // Rows that are new in the table are marked where they stand. Base records that were not found
    // are added at the end, numbered onward from the last row.
    QCOMPARE(test::markedRows(table()), (QStringList{
                                            u"|1|"_s + NineParts + u"|Kept"_s + fields,
                                            u"+|2|"_s + NineParts + u"|Came"_s + fields + u"|Появился"_s,
                                            u"+|3|"_s + NineParts + u'|' + longName + fields + u"|Появился"_s,
                                            u"-|4|"_s + NineParts + u"|Gone"_s + fields + u"|Ушел"_s,
                                            u"-|5|"_s + NineParts + u'|' + longName.left(100) + fields + u"|Ушел"_s,
                                        }));
    // Both kinds of change are counted: two rows marked "+" and two marked "-" make 4.
    QCOMPARE(m_messages.texts(), QStringList{u"Сравнение завершено\r(сравнивался с датой: 05.01.2026г.)\r\r"
                                             u"Найдено 4 новых записей."_s});

    // Again: the gone rows now match, the new ones are counted once more.
    m_messages.clear();
    button(u"BitBtnOpen"_s)->click();
    QCOMPARE(table().count(), 5);
    // A new row had six cells and each comparison adds another "Появился", so after two it has
    // eight. The gone rows already stand in the table and match the base, so none is added.
    QCOMPARE(table().row(1).cells.size(), 8);
    QCOMPARE(m_messages.texts(), QStringList{u"Сравнение завершено\r(сравнивался с датой: 05.01.2026г.)\r\r"
                                             u"Найдено 2 новых записей."_s});
}

void MainFBasesTest::compare_emptyBase_namesTheFilesDay()
{
    scan(Amos, {channel(u"t"_s, u"Gone"_s)});
    table().setMark(0, u"-"_s);
    button(u"BitBtnSave"_s)->click();
    // An empty base has no record to take a save date from, so the message has to fall back on the
    // date of the file.
    setModified(base(Amos), QDate(2025, 3, 7));

    scan(Amos, {});
    button(u"BitBtnOpen"_s)->click();
    QCOMPARE(table().count(), 0);
    QCOMPARE(m_messages.texts(), QStringList{u"Сравнение завершено.\r(сравнивался с датой: 07.03.2025г.)\r\r"
                                             u"Изменений не обнаружено."_s});
}

void MainFBasesTest::export_writesTheFileAndNamesIt()
{
    scan(Amos, {channel(u"a:b:c:d:e:f:g:h:i"_s, u"N"_s), channel(u"11727:H"_s, u"Мир"_s, u"Irdeto"_s)});
    button(u"BitBtnExp"_s)->click();
    const QString path = m_config.programFolder + u"exsport.csv"_s;
    QCOMPARE(m_messages.messages(), (QList<test::FakeMessageBoxes::Message>{
                                        {Kind::Information, u"Создан файл:\r"_s + QDir::toNativeSeparators(path)}}));
    // Parts 1 to 3 of the transponder are joined, as are 4 and 5, and part 9 stands alone; 6 to 8
    // are dropped, so "a:b:c:d:e:f:g:h:i" gives "abc;de;i". Missing parts leave empty columns, as
    // "11727:H" shows. The coding comes before the language here, unlike in the table.
    QCOMPARE(QString::fromUtf8(readFile(path)),
             u"abc;de;i;N;идет открыто;rus;MPEG-2\r\n11727H;;;Мир;Irdeto;rus;MPEG-2\r\n"_s);
    QVERIFY(button(u"BitBtnExp"_s)->isEnabled());
    QCOMPARE(table().count(), 2);
}

void MainFBasesTest::export_failure_showsTheErrorOnly()
{
    const QString path = m_config.programFolder + u"exsport.csv"_s;
    // A folder that already has the export's name makes the write fail on any platform.
    QVERIFY(QDir().mkpath(path));
    scan(Amos, {channel(NineParts, u"N"_s)});
    button(u"BitBtnExp"_s)->click();
    // A single message means that the note about a created file does not follow the error.
    QCOMPARE(m_messages.messages().size(), 1);
    QCOMPARE(m_messages.messages().at(0).kind, Kind::Error);
    QVERIFY2(
        m_messages.messages().at(0).text.startsWith(u"Не удалось записать файл "_s + QDir::toNativeSeparators(path)),
        qPrintable(m_messages.messages().at(0).text));
    QVERIFY(QFileInfo(path).isDir());
    QVERIFY(button(u"BitBtnExp"_s)->isEnabled());
}

// A Windows user's profile folder is often named in Cyrillic; a Russian Windows cannot name
// the Greek and Japanese letters in its ANSI code page at all, so these go through wide paths only.
void MainFBasesTest::nonLatinFolder_keepsBasesAndExportThere_data()
{
    QTest::addColumn<QString>("folderName");
    QTest::newRow("Cyrillic") << u"Пользователь/Спутники"_s;
    QTest::newRow("beyond the ANSI code page") << u"Ελληνικά 日本/Δίσκος"_s;
}

void MainFBasesTest::nonLatinFolder_keepsBasesAndExportThere()
{
    QFETCH(QString, folderName);
    const QString folder = m_folder->path() + u'/' + folderName;
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(filesFolder(folder), folder + u'/');
    // init() has already made a window for the plain temporary folder, so the new folder takes
    // effect only with the window built next.
    m_config.programFolder = folder + u'/';
    makeWindow();

    scan(Amos, {channel(u"11727:H:DVB-S2"_s, u"Первый"_s)});
    const QStringList scanned = test::markedRows(table());
    button(u"BitBtnSave"_s)->click();
    QVERIFY(m_messages.messages().isEmpty());
    QCOMPARE(QFileInfo(folder + u"/Base/Amos 4.0°W.rec"_s).size(), 476);
    // This satellite has no base, so the table empties, and the rows seen after the next choice
    // can have come only from the file.
    choose(HotBird);
    choose(Amos);
    QCOMPARE(test::markedRows(table()), scanned);

    button(u"BitBtnExp"_s)->click();
    const QString exported = folder + u"/exsport.csv"_s;
    QCOMPARE(m_messages.messages(), (QList<test::FakeMessageBoxes::Message>{
                                        {Kind::Information, u"Создан файл:\r"_s + QDir::toNativeSeparators(exported)}}));
    QVERIFY(QString::fromUtf8(readFile(exported)).contains(u"Первый"_s));
}

VELTRO_WINDOW_TEST_MAIN(MainFBasesTest)
#include "MainFBasesTest.moc"
