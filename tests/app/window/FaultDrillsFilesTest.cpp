// Fault drills through the real window, offscreen: a program folder that cannot be written, a
// disk that fills up, a base damaged behind the program's back. Each drill ends with a message
// that names the file and the reason, the program ready for the next scan, and every stored
// file byte for byte as it was.

#include "app/AppConfig.h"
#include "app/window/FaultDrills.h"
#include "app/window/MainF.h"
#include "bases/BaseFile.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/MainWindow.h"
#include "fakes/ScanWindowKit.h"
#include "fakes/WebEngineTestMain.h"
#include "table/ChannelTableModel.h"
#include "tools/http/ScriptedHttpServer.h"
#include "tools/sample-chart-site/SampleChartSite.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using namespace veltro;
using http::ScriptedHttpServer;
using http::ScriptedResponse;
using Kind = test::FakeMessageBoxes::Kind;

namespace {

constexpr int AstraA = 3;  // "Astra 4A 4.8°E", which has no base
constexpr int HotBird = 5; // "Hot Bird 13.0°E", which has one
constexpr int ScanTimeout = 20000;
const QString HotBirdBase = u"Base/Hot Bird 13.0°E.rec"_s;

enum class Drill { SettingsAtClose, CacheDuringScan, SaveNewBase, SaveOverBase, Export };
enum class Damage { Folder, Emptied, CutMidRecord, Unreadable };
enum class Command { Load, Compare, SaveOver };

ChannelRec record(const QString& name)
{
    ChannelRec rec;
    rec.setText(RecField::Transp, u"11727:H:DVB-S2:8PSK:27500:3/4:x:y:Irdeto"_s);
    rec.setText(RecField::ChName, name);
    rec.setText(RecField::Audio, u"rus"_s);
    rec.setText(RecField::SaveDate, u"05.01.2026"_s);
    return rec;
}

QByteArray pageOf(int channels)
{
    QByteArray rows = test::transponderRow("11727:H:DVB-S2");
    for (int i = 0; i < channels; ++i)
        rows += test::channelRow("Channel " + QByteArray::number(i));
    return test::chartPage(rows);
}

// Writes until the disk is full, then gives back `spare` bytes: what is written next fails
// part of the way.
bool fillDisk(const QString& path, qint64 spare)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(64 * 1024, 'f');
    while (file.write(block) == block.size()) {
    }
    return file.resize(std::max<qint64>(0, file.size() - spare));
}

} // namespace

class FaultDrillsFilesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void readOnlyFolder_namesTheFileAndTheReason_data();
    void readOnlyFolder_namesTheFileAndTheReason();
    void fullDisk_keepsTheOldFileWhole_data();
    void fullDisk_keepsTheOldFileWhole();
    void damagedBase_data();
    void damagedBase();

private:
    QString folder() const { return m_folder->path() + u'/'; }
    QString native(const QString& relative) const { return QDir::toNativeSeparators(folder() + relative); }
    void plantStoredFiles();
    void makeWindow();
    template <typename W = QWidget> W* control(const QString& name) const
    {
        return test::controlOf<W>(*m_window, name);
    }
    void choose(int entry) { control<QComboBox>(u"CmbBoxURL"_s)->setCurrentIndex(entry); }
    void click(const QString& name) { control<QPushButton>(name)->click(); }
    void scan(int entry);
    bool scanEnded() const { return test::scanEnded(*m_window); }
    void verifyTheLastMessage(Kind kind, const QString& file, const QString& reason);
    void verifyTheNextScanSucceeds();

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<test::SmallDisk> m_disk; // mounted on the program folder by the disk drills
    AppConfig m_config;
    test::FakeMessageBoxes m_messages;
    test::NoOpener m_opener;
    SampleChartSite m_site;
    std::unique_ptr<ScriptedHttpServer> m_server;
    test::MainWindow m_window;
    QMap<QString, QByteArray> m_before;
};

void FaultDrillsFilesTest::init()
{
    if (!m_site.isListening())
        QVERIFY2(m_site.listen(), qPrintable(m_site.errorString()));
    m_server = std::make_unique<ScriptedHttpServer>();
    QVERIFY(m_server->isListening());
    m_server->setDefaultResponse(ScriptedResponse::ok(pageOf(2)));
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_messages.clear();
    plantStoredFiles();
    makeWindow();
}

void FaultDrillsFilesTest::cleanup()
{
    m_window.reset();
    m_disk.reset();
    m_server.reset();
    m_folder.reset();
}

// Two bases and an earlier export, which no drill may change.
void FaultDrillsFilesTest::plantStoredFiles()
{
    writeBase(folder() + HotBirdBase, {record(u"Stored 1"_s), record(u"Stored 2"_s)});
    writeBase(folder() + u"Base/Amos 4.0°W.rec"_s, {record(u"Amos 1"_s)});
    QFile csv(folder() + u"exsport.csv"_s);
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("earlier;export\r\n");
}

void FaultDrillsFilesTest::makeWindow()
{
    m_config = test::scanWindowConfig(m_server->url(QString()), m_site.baseAddress(), folder(),
                                      QString::fromUtf8(VELTRO_BANNER_PLUGIN), std::chrono::seconds(2));
    m_config.today = [] { return QDate(2026, 2, 1); };
    m_window = test::makeMainWindow(m_config, m_messages, m_opener);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The history opens its file on a thread of its own. A drill that takes the folder's write
    // rights away before then makes the history fail to create its log, which is not the fault
    // drilled: wait for the log, after which the history writes only into files that exist.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder() + u"history.sqlite-wal"_s), ScanTimeout);
    m_messages.clear();
}

void FaultDrillsFilesTest::scan(int entry)
{
    choose(entry);
    QTest::mouseClick(control<QPushButton>(u"BitBtnGo"_s), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(scanEnded(), ScanTimeout);
}

// The last message is of this kind and holds the file's full native path and the reason.
void FaultDrillsFilesTest::verifyTheLastMessage(Kind kind, const QString& file, const QString& reason)
{
    QVERIFY(!m_messages.messages().isEmpty());
    const test::FakeMessageBoxes::Message last = m_messages.messages().constLast();
    QCOMPARE(last.kind, kind);
    QVERIFY2(last.text.contains(native(file)), qPrintable(last.text));
    QVERIFY2(last.text.contains(reason), qPrintable(last.text));
}

// Nothing stored has changed and nothing was left behind; a scan then runs as ever.
void FaultDrillsFilesTest::verifyTheNextScanSucceeds()
{
    QCOMPARE(test::folderSnapshot(m_folder->path()), m_before);
    QVERIFY(m_window->isEnabled());
    m_messages.clear();
    m_server->setDefaultResponse(ScriptedResponse::ok(pageOf(2)));
    scan(HotBird);
    QStringList said = m_messages.texts();
    // On a disk still full the channel history says, once, that it cannot record the scan:
    // nothing else may be said.
    said.removeIf([](const QString& text) { return text.startsWith(u"История каналов не записывается"_s); });
    QCOMPARE(said, QStringList());
    QCOMPARE(m_window->channelTable().count(), 2);
    QCOMPARE(test::folderSnapshot(m_folder->path()), m_before);
}

void FaultDrillsFilesTest::readOnlyFolder_namesTheFileAndTheReason_data()
{
    QTest::addColumn<Drill>("drill");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("settings at close") << Drill::SettingsAtClose << u"MyIni.ini"_s << u"Operation not permitted"_s;
    QTest::newRow("cache.txt during a scan")
        << Drill::CacheDuringScan << u"cache.txt"_s << u"Operation not permitted"_s;
    QTest::newRow("save a new base") << Drill::SaveNewBase << u"Base/Astra 4A 4.8°E.rec"_s
                                     << u"Operation not permitted"_s;
    QTest::newRow("save over a base") << Drill::SaveOverBase << HotBirdBase << u"Operation not permitted"_s;
    QTest::newRow("export") << Drill::Export << u"exsport.csv"_s << u"Operation not permitted"_s;
}

void FaultDrillsFilesTest::readOnlyFolder_namesTheFileAndTheReason()
{
    QFETCH(Drill, drill);
    QFETCH(QString, file);
    QFETCH(QString, reason);
    if (drill == Drill::SaveNewBase)
        scan(AstraA);
    else if (drill == Drill::SaveOverBase || drill == Drill::Export)
        scan(HotBird);
    m_messages.clear();
    m_before = test::folderSnapshot(m_folder->path());

    test::Immutable readOnly({folder(), folder() + u"Base"_s});
    if (!readOnly.isActive())
        QSKIP(qPrintable(u"cannot make the program folder read-only: "_s + readOnly.failure()));
    switch (drill) {
    case Drill::SettingsAtClose:
        m_window->close();
        break;
    case Drill::CacheDuringScan:
        scan(HotBird);
        QVERIFY(m_server->requests().isEmpty()); // a file that cannot be written costs no request
        break;
    case Drill::SaveNewBase:
        click(u"BitBtnSave"_s);
        break;
    case Drill::SaveOverBase:
        m_messages.enqueueAnswer(true);
        click(u"BitBtnSave"_s);
        break;
    case Drill::Export:
        click(u"BitBtnExp"_s);
        break;
    }
    readOnly.release();

    verifyTheLastMessage(Kind::Error, file, reason);
    QCOMPARE(m_messages.messages().size(), drill == Drill::SaveOverBase ? 2 : 1); // the question first
    if (drill == Drill::SaveNewBase || drill == Drill::SaveOverBase)
        QVERIFY(control(u"BitBtnSave"_s)->isEnabled()); // the rows are still to be saved
    if (drill == Drill::SettingsAtClose) {
        QCOMPARE(test::folderSnapshot(m_folder->path()), m_before);
        makeWindow(); // the next run of the program
    }
    verifyTheNextScanSucceeds();
}

void FaultDrillsFilesTest::fullDisk_keepsTheOldFileWhole_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");
    QTest::newRow("save over a base") << u"BitBtnSave"_s << HotBirdBase;
    QTest::newRow("export over an earlier one") << u"BitBtnExp"_s << u"exsport.csv"_s;
}

void FaultDrillsFilesTest::fullDisk_keepsTheOldFileWhole()
{
    QFETCH(QString, button);
    QFETCH(QString, file);
    m_window.reset();
    m_disk = std::make_unique<test::SmallDisk>(m_folder->path(), u"2m"_s);
    if (!m_disk->isMounted())
        QSKIP(qPrintable(u"cannot mount a small disk: "_s + m_disk->failure()));
    plantStoredFiles();
    makeWindow();
    // 3000 rows: a base of 1.4 MB and an export of 200 kB, each more than the room left.
    m_server->setDefaultResponse(ScriptedResponse::ok(pageOf(3000)));
    scan(HotBird);
    QCOMPARE(m_window->channelTable().count(), 3000);
    QVERIFY(fillDisk(folder() + u"filler"_s, 32 * 1024));
    m_messages.clear();
    m_before = test::folderSnapshot(m_folder->path());

    m_messages.enqueueAnswer(true); // the save asks before it replaces the base
    click(button);

    verifyTheLastMessage(Kind::Error, file, u"No space left on device"_s);
    QCOMPARE(test::folderSnapshot(m_folder->path()), m_before);
    QVERIFY(QFile::remove(folder() + u"filler"_s));
    m_before = test::folderSnapshot(m_folder->path());
    verifyTheNextScanSucceeds();
}

void FaultDrillsFilesTest::damagedBase_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QList<Kind>>("kinds"); // of the messages shown
    QTest::addColumn<QString>("reason");    // in the last one, with the base's path
    QTest::addColumn<int>("rows");          // in the table afterwards

    const QList<Kind> error{Kind::Error};
    const QString isFolder = u"Не удалось прочитать файл %1: file to open is a directory"_s;
    QTest::newRow("folder, load") << Damage::Folder << Command::Load << error << isFolder << 0;
    QTest::newRow("folder, compare") << Damage::Folder << Command::Compare << error << isFolder << 2;
    QTest::newRow("folder, save over") << Damage::Folder << Command::SaveOver << QList<Kind>{Kind::Confirm, Kind::Error}
                                       << u"Не удалось записать файл %1: "_s << 2;
    const QString denied = u"Не удалось прочитать файл %1: Permission denied"_s;
    QTest::newRow("unreadable, load") << Damage::Unreadable << Command::Load << error << denied << 0;
    QTest::newRow("unreadable, compare") << Damage::Unreadable << Command::Compare << error << denied << 2;
    // A 0-byte base is a valid empty base and a tail shorter than a record is never read:
    // these load and compare as such, without an error.
    QTest::newRow("emptied, load") << Damage::Emptied << Command::Load << QList<Kind>() << QString() << 0;
    QTest::newRow("emptied, compare") << Damage::Emptied << Command::Compare << QList<Kind>{Kind::Information}
                                      << u"Найдено 2 новых записей."_s << 2;
    QTest::newRow("cut mid-record, load") << Damage::CutMidRecord << Command::Load << QList<Kind>() << QString() << 1;
    QTest::newRow("cut mid-record, compare") << Damage::CutMidRecord << Command::Compare
                                             << QList<Kind>{Kind::Information} << u"Найдено 3 новых записей."_s << 3;
}

void FaultDrillsFilesTest::damagedBase()
{
    QFETCH(Damage, damage);
    QFETCH(Command, command);
    QFETCH(QList<Kind>, kinds);
    QFETCH(QString, reason);
    QFETCH(int, rows);
    if (command != Command::Load)
        scan(HotBird); // caption and rows to compare or save
    const QString path = folder() + HotBirdBase;
    switch (damage) {
    case Damage::Folder:
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
        QVERIFY(QFile(path + u"/inside"_s).open(QIODevice::WriteOnly));
        break;
    case Damage::Emptied:
        QVERIFY(QFile::resize(path, 0));
        break;
    case Damage::CutMidRecord:
        QVERIFY(QFile::resize(path, ChannelRec::Size + 200));
        break;
    case Damage::Unreadable:
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        break;
    }
    m_before = test::folderSnapshot(m_folder->path());
    m_messages.clear();
    {
        test::WithoutFileOverride asAnyone;
        if (damage == Damage::Unreadable && QFile(path).open(QIODevice::ReadOnly))
            QSKIP("a file without read permission can still be read here");
        switch (command) {
        case Command::Load:
            choose(HotBird);
            break;
        case Command::Compare:
            click(u"BitBtnOpen"_s);
            break;
        case Command::SaveOver:
            m_messages.enqueueAnswer(true);
            click(u"BitBtnSave"_s);
            break;
        }
    }

    QList<Kind> shown;
    for (const test::FakeMessageBoxes::Message& message : m_messages.messages())
        shown.append(message.kind);
    QCOMPARE(shown, kinds);
    if (!reason.isEmpty()) {
        const QString text = m_messages.messages().constLast().text;
        const QString expected = reason.contains(u"%1"_s) ? reason.arg(QDir::toNativeSeparators(path)) : reason;
        QVERIFY2(text.contains(expected), qPrintable(text));
    }
    QCOMPARE(m_window->channelTable().count(), rows);
    verifyTheNextScanSucceeds();
}

VELTRO_WEBENGINE_TEST_MAIN(FaultDrillsFilesTest)

#include "FaultDrillsFilesTest.moc"
