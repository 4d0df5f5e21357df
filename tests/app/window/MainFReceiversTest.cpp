// The table written for a receiver through the window's menu: each format into the file or
// folder the user picks, a table loaded from a base refused, the SAT>IP server asked for once and
// kept in MyIni.ini, and failures that leave nothing half-written.

#include "app/AppConfig.h"
#include "app/settings/IniFile.h"
#include "app/window/MainF.h"
#include "app/window/ReceiverExportCommand.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/MainWindow.h"
#include "fakes/ScanWindowKit.h"
#include "fakes/WindowTestMain.h"
#include "receivers/ReceiverFormat.h"
#include "receivers/ReceiverRows.h"
#include "table/ChannelTableModel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace veltro;
using Kind = test::FakeMessageBoxes::Kind;

namespace {

// The position in the name carries into the results: 13.0°E becomes 130e in the bouquet's file
// name, and 4.0°W becomes 40w.
const QString HotBird = u"Hot Bird 13.0°E"_s;
const QString Amos = u"Amos 4.0°W"_s;

// A file that cannot be opened reads as empty, so a missing file fails any comparison with real
// content instead of stopping the test.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if every byte was taken; QFile's destructor then closes the file, so it can be read as
// soon as this returns.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A row as a base gives it back: cells, no tuning fields.
ChannelRow baseRow(const QString& name)
{
    ChannelRow row;
    // The second cell spells out frequency, polarisation and symbol rate, but only as text. The
    // formats that need tuning fields must still refuse such a row.
    row.cells = {u"1"_s, u"11727:H:DVB-S2:8PSK:27500:3/4:x:y:Irdeto"_s, name, u"rus"_s, u"MPEG-2"_s, FreeToAirCoding};
    return row;
}

QStringList filesIn(const QString& folder)
{
    // Folders and hidden files are listed too, so a leftover of any kind shows up. Sorting by name
    // makes two listings comparable.
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

// The window's questions to the user are replaced by functions that record what was suggested and
// return the prepared answers. A test prepares files and answers, calls makeWindow() and scan(),
// triggers an action, and then looks at the boxes, the output folder and the settings file.
class MainFReceiversTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void menu_isEnabledOnlyWhileTheTableHasRows();
    void eachFormat_writesTheTableWhereTheUserChose_data();
    void eachFormat_writesTheTableWhereTheUserChose();
    void baseTable_formatsOfTuningFields_sayToScanFirst_data();
    void baseTable_formatsOfTuningFields_sayToScanFirst();
    void cancelledChooser_writesNothing();
    void satIp_serverAskedOnceAndKeptInTheSettingsFile();
    void satIp_answer_isCheckedBeforeItIsKept_data();
    void satIp_answer_isCheckedBeforeItIsKept();
    void failure_leavesNothingHalfWritten_data();
    void failure_leavesNothingHalfWritten();

private:
    // Kept apart from init() so that a test can put a settings file in place before the window
    // exists.
    void makeWindow();
    // What a scan of the satellite leaves: its name as the caption and the rows.
    void scan(const QString& satellite, const QList<ChannelRow>& rows);
    void trigger(const QString& action) { test::controlOf<QAction>(*m_window, action)->trigger(); }
    // Relies on programFolder ending with a slash.
    QString settingsPath() const { return m_config.programFolder + u"MyIni.ini"_s; }

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_out; // where the choosers point
    AppConfig m_config;
    test::FakeMessageBoxes m_messages;
    test::NoOpener m_opener;
    test::MainWindow m_window;

    // What the choosers were offered, and what they answer.
    QStringList m_suggested;
    // An empty path stands for a chooser the user cancelled; the same holds for the folder below.
    QString m_chosenFile;
    QString m_chosenFolder;
    // Used up from the front, one per question. When the list is empty the question counts as
    // cancelled.
    QList<std::optional<SatIpAnswer>> m_satIpAnswers;
    int m_satIpAsked = 0;
};

// Qt Test runs every test and data row on the same object, so whatever an earlier one left in the
// members has to be reset here.
void MainFReceiversTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // Separate from the program folder, so that listing it shows exported files only and never the
    // settings file.
    m_out = m_folder->path() + u"/out"_s;
    QVERIFY(QDir().mkpath(m_out));
    QVERIFY(QDir().mkpath(m_folder->path() + u"/program"_s));
    m_config = AppConfig();
    m_config.sites.chartSite = QUrl(u"http://charts.test"_s);
    m_config.sites.bannerPage = QUrl(u"http://makers.test/reklama.html"_s);
    m_config.programFolder = m_folder->path() + u"/program/"_s;
    m_messages.clear();
    m_suggested.clear();
    m_chosenFile.clear();
    // The folder chooser accepts the output folder by default, while the file chooser starts out
    // cancelled. A test that exports to a single file must set m_chosenFile.
    m_chosenFolder = m_out;
    m_satIpAnswers.clear();
    m_satIpAsked = 0;
}

void MainFReceiversTest::cleanup()
{
    // Destroying the window before its folder lets it finish with its files while they still
    // exist.
    m_window.reset();
    m_folder.reset();
}

void MainFReceiversTest::makeWindow()
{
    m_window = test::makeMainWindow(m_config, m_messages, m_opener);
    // The export command is a child object of the window, which is how the test reaches it to
    // replace its questions.
    auto* command = m_window->findChild<ReceiverExportCommand*>();
    QVERIFY(command);
    // The order is the file chooser, the folder chooser, then the question about the SAT>IP
    // server. The functions hold this object by pointer, which is sound because cleanup() destroys
    // the window first.
    command->setAsking({[this](const QString& suggested) {
                            m_suggested.append(suggested);
                            return m_chosenFile;
                        },
                        [this](const QString& suggested) {
                            m_suggested.append(suggested);
                            return m_chosenFolder;
                        },
                        [this]() -> std::optional<SatIpAnswer> {
                            // Counted even when no answer is left, so a question that should not
                            // have been asked is still noticed.
                            ++m_satIpAsked;
                            return m_satIpAnswers.isEmpty() ? std::nullopt : m_satIpAnswers.takeFirst();
                        }});
}

void MainFReceiversTest::scan(const QString& satellite, const QList<ChannelRow>& rows)
{
    // The caption is where the satellite's name goes; a table loaded from a base is given an empty
    // one.
    test::controlOf<QGroupBox>(*m_window, u"GroupBoxTabl"_s)->setTitle(satellite);
    ChannelTableModel& table = m_window->channelTable();
    table.clear();
    for (const ChannelRow& row : rows)
        table.appendRow(row);
}

// Ctrl+E and the context menus open the menu only when there is something to write.
void MainFReceiversTest::menu_isEnabledOnlyWhileTheTableHasRows()
{
    makeWindow();
    auto* menu = test::controlOf<QMenu>(*m_window, u"MenuReceiverExport"_s);
    const auto actions = menu->actions();
    QCOMPARE(actions.size(), 5);
    // Counts afresh at each call, so one function serves before, during and after the table has
    // rows.
    const auto enabled = [&] {
        return std::count_if(actions.cbegin(), actions.cend(), [](QAction* action) { return action->isEnabled(); });
    };
    QCOMPARE(enabled(), 0);
    // With an empty table the action that opens the menu does nothing.
    trigger(u"ActionReceiverExport"_s);
    QVERIFY(!menu->isVisible());

    // Putting rows into the model is enough to enable the five formats; no scan has to end first.
    scan(HotBird, test::goldenRows());
    QCOMPARE(enabled(), 5);
    trigger(u"ActionReceiverExport"_s);
    QTRY_VERIFY(menu->isVisible());
    menu->close();

    m_window->channelTable().clear();
    QCOMPARE(enabled(), 0);
}

void MainFReceiversTest::eachFormat_writesTheTableWhereTheUserChose_data()
{
    QTest::addColumn<QString>("satellite");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("suggested");  // in the program folder
    QTest::addColumn<QStringList>("golden"); // hand-written files, else the writer's own bytes
    QTest::addColumn<QString>("message");    // %1: the file or folder

    // An empty golden list means the files are compared with the bytes the writer itself returns,
    // and an empty message means the text of the box is not checked.
    const auto row = [](const char* name, const QString& satellite, ReceiverFormat format, const QString& suggested,
                        const QStringList& golden, const QString& message) {
        QTest::newRow(name) << satellite << int(format) << suggested << golden << message;
    };
    // Four channels listed and two left out account for the six golden rows. The suggested name is
    // empty because this format asks for a folder, starting from the program folder itself.
    row("Enigma2 at 13.0E", HotBird, ReceiverFormat::Enigma2, QString(),
        {u"enigma2-13.0e.lamedb"_s, u"userbouquet.veltro_130e.tv"_s},
        u"В папке %1 созданы файлы:\rlamedb, userbouquet.veltro_130e.tv\rКаналов в списке: 4.\r"
        "Пропущено каналов: 2. Причины:\r– 1: нет данных для настройки (строки из базы)\r– 1: нет SID, TSID или "
        "ONID\r\r"
        "Чтобы букет появился в приёмнике, добавьте в файл bouquets.tv строку:\r"
        "#SERVICE 1:7:1:0:0:0:0:0:0:0:FROM BOUQUET \"userbouquet.veltro_130e.tv\" ORDER BY bouquet"_s);
    row("Enigma2 at 4.0W", Amos, ReceiverFormat::Enigma2, QString(),
        {u"enigma2-4.0w.lamedb"_s, u"userbouquet.veltro_40w.tv"_s}, QString());
    // VDR leaves out only the row without tuning data, so five are listed and one skipped. The row
    // missing an identifier, which Enigma2 cannot use, is kept.
    row("VDR at 13.0E", HotBird, ReceiverFormat::Vdr, u"channels.conf"_s, {u"vdr-13.0e.conf"_s},
        u"Создан файл:\r%1\rКаналов в списке: 5.\r"
        "Пропущено каналов: 1. Причины:\r– 1: нет данных для настройки (строки из базы)"_s);
    row("VDR at 4.0W", Amos, ReceiverFormat::Vdr, u"channels.conf"_s, {u"vdr-4.0w.conf"_s}, QString());
    row("SAT>IP", Amos, ReceiverFormat::SatIp, u"veltro_40w.m3u"_s, {}, QString());
    row("dvbv5", HotBird, ReceiverFormat::Dvbv5, u"dvb_channel.conf"_s, {}, QString());
    // JSON needs no tuning fields, so all six rows are written and the message has no list of
    // skipped ones.
    row("JSON", HotBird, ReceiverFormat::Json, u"veltro.json"_s, {}, u"Создан файл:\r%1\rКаналов в списке: 6."_s);
}

void MainFReceiversTest::eachFormat_writesTheTableWhereTheUserChose()
{
    QFETCH(QString, satellite);
    QFETCH(int, format);
    QFETCH(QString, suggested);
    QFETCH(QStringList, golden);
    QFETCH(QString, message);
    const auto receiver = ReceiverFormat(format);
    const SatIpSettings server{u"192.168.1.10"_s, 2};
    // Written before the window is made, with the same values as server above. The SAT>IP case
    // then has its answer already and must not ask.
    QVERIFY(writeFile(settingsPath(), "[Receivers]\r\nSatIpServer=192.168.1.10\r\nSatIpSource=2\r\n"));
    makeWindow();
    scan(satellite, test::goldenRows());
    m_chosenFile = m_out + u"/list.txt"_s;
    // The names are looked up by the format's number, so their order has to follow the values of
    // ReceiverFormat. A new format needs its name at the matching index.
    trigger(u"ActionExport"_s + QStringList{u"Enigma2"_s, u"Vdr"_s, u"SatIp"_s, u"Dvbv5"_s, u"Json"_s}.at(format));

    QCOMPARE(m_satIpAsked, 0);
    QCOMPARE(m_suggested, QStringList{m_config.programFolder + suggested});
    // The writer is called directly with the same rows and position to get the expected files. The
    // satellite's name must hold a position that can be read, since the result is dereferenced.
    const ReceiverExport expected =
        exportChannels(receiver, test::goldenRows(), {*positionFromName(satellite), server});
    const bool folder = writesFolder(receiver);
    QStringList names;
    for (qsizetype i = 0; i < expected.files.size(); ++i) {
        // A format that writes a folder keeps its own file names; one that writes a single file
        // takes the name the user chose.
        const QString name = folder ? expected.files.at(i).name : u"list.txt"_s;
        names.append(name);
        const QByteArray written = readFile(m_out + u'/' + name);
        // The golden list runs parallel to the writer's files, so a case that names any must name
        // one for each, in the same order.
        QCOMPARE(written, golden.isEmpty() ? expected.files.at(i).content : test::goldenFile(golden.at(i)));
    }
    // Exactly these files and no temporary ones. The writer's order has to be alphabetical for
    // this to match, as lamedb before userbouquet is.
    QCOMPARE(filesIn(m_out), names);
    QCOMPARE(m_messages.messages().size(), 1);
    QCOMPARE(m_messages.messages().at(0).kind, Kind::Information);
    // The box names the folder or the file, depending on the format, in the platform's own path
    // style.
    if (!message.isEmpty())
        QCOMPARE(m_messages.messages().at(0).text,
                 message.arg(QDir::toNativeSeparators(folder ? m_out : m_chosenFile)));
}

void MainFReceiversTest::baseTable_formatsOfTuningFields_sayToScanFirst_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("refused");
    QTest::newRow("Enigma2") << u"ActionExportEnigma2"_s << true;
    QTest::newRow("VDR") << u"ActionExportVdr"_s << true;
    // The refusal has to come before the question about the server; the test checks that the
    // question was never put.
    QTest::newRow("SAT>IP, before the server is asked for") << u"ActionExportSatIp"_s << true;
    QTest::newRow("dvbv5") << u"ActionExportDvbv5"_s << true;
    QTest::newRow("JSON writes what the table shows") << u"ActionExportJson"_s << false;
}

void MainFReceiversTest::baseTable_formatsOfTuningFields_sayToScanFirst()
{
    QFETCH(QString, action);
    QFETCH(bool, refused);
    makeWindow();
    // Loaded from a base: no caption, the satellite chosen.
    scan(QString(), {baseRow(u"Первый"_s), baseRow(u"Zoo"_s)});
    // Choosers would succeed if they were reached, so an empty output folder comes from the
    // refusal and not from a cancelled choice.
    m_chosenFile = m_out + u"/list"_s;
    trigger(action);

    QCOMPARE(m_satIpAsked, 0);
    if (refused) {
        QCOMPARE(m_messages.messages(),
                 (QList<test::FakeMessageBoxes::Message>{
                     {Kind::Warning, u"В таблице нет данных для настройки приёмника: она загружена из базы, а базы их "
                                     "не хранят.\rСначала выполните сканирование спутника, затем экспорт."_s}}));
        // Refused before any chooser opens, not after the user has picked a place.
        QVERIFY(m_suggested.isEmpty());
        QVERIFY(filesIn(m_out).isEmpty());
    } else {
        // The name is found as UTF-8 text in quotes, taken from the cells alone.
        QVERIFY(readFile(m_chosenFile).contains("\"Первый\""));
        QCOMPARE(m_messages.messages().at(0).kind, Kind::Information);
    }
}

void MainFReceiversTest::cancelledChooser_writesNothing()
{
    makeWindow();
    scan(HotBird, test::goldenRows());
    // The file chooser is already cancelled by init(), so after this line both are.
    m_chosenFolder.clear();
    for (const QString& action : {u"ActionExportVdr"_s, u"ActionExportEnigma2"_s})
        trigger(action);
    // Two suggestions show that each format did reach its chooser and stopped there without a box.
    QCOMPARE(m_suggested.size(), 2);
    QVERIFY(m_messages.messages().isEmpty());
    QVERIFY(filesIn(m_out).isEmpty());
}

void MainFReceiversTest::satIp_serverAskedOnceAndKeptInTheSettingsFile()
{
    // A comment and two sections that have nothing to do with receivers, to be found unchanged
    // after the server has been added.
    QVERIFY(writeFile(settingsPath(), "; mine\r\n[Mine]\r\nKey=1\r\n[LngCheck]\r\nUkr=1\r\n"));
    makeWindow();
    scan(HotBird, test::goldenRows());
    // The spaces around the address are trimmed before it is used and kept. Only one answer is
    // prepared: a second question would raise the count and be taken as cancelled.
    m_satIpAnswers = {SatIpAnswer{u" satip.local:554 "_s, u"3"_s}};
    m_chosenFile = m_out + u"/first.m3u"_s;
    trigger(u"ActionExportSatIp"_s);
    m_chosenFile = m_out + u"/second.m3u"_s;
    trigger(u"ActionExportSatIp"_s);

    QCOMPARE(m_satIpAsked, 1);
    for (const QString& name : {u"first.m3u"_s, u"second.m3u"_s}) {
        const QByteArray list = readFile(m_out + u'/' + name);
        // The second list carries the server and source as well, though nothing was asked for it.
        QVERIFY2(list.contains("\nrtsp://satip.local:554/?src=3&freq=11766&pol=h&msys=dvbs2"), list.constData());
    }
    // Kept at once, and the window's closing keeps it with the rest of the file.
    m_window->close();
    const QByteArray settings = readFile(settingsPath());
    // The earlier lines stay at the front byte for byte, and the new section comes after them.
    QVERIFY2(settings.startsWith("; mine\r\n[Mine]\r\nKey=1\r\n[LngCheck]\r\nUkr=1\r\n"), settings.constData());
    const IniFile ini = IniFile::fromBytes(settings);
    QCOMPARE(ini.value(u"Receivers", u"SatIpServer"), u"satip.local:554"_s);
    QCOMPARE(ini.value(u"Receivers", u"SatIpSource"), u"3"_s);
}

void MainFReceiversTest::satIp_answer_isCheckedBeforeItIsKept_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("problem"); // empty: taken

    const QString noAddress = u"Укажите только имя или адрес сервера и, если нужно, порт (например, 192.168.1.10 или "
                              "satip.local:554), без rtsp:// и пути."_s;
    const QString badPort = u"Это не имя сервера и не адрес с портом (например, 192.168.1.10 или satip.local:554)."_s;
    const QString badSource = u"Номер входа сервера (src) должен быть числом от 1 до 255."_s;
    QTest::newRow("address with scheme") << u"rtsp://satip.local/"_s << u"1"_s << noAddress;
    QTest::newRow("path") << u"satip.local/desc.xml"_s << u"1"_s << noAddress;
    // A name before @, a path and a scheme are all turned down with the same text.
    QTest::newRow("user") << u"me@satip.local"_s << u"1"_s << noAddress;
    QTest::newRow("space inside") << u"sat ip"_s << u"1"_s << u"В имени сервера не должно быть пробелов."_s;
    // Spaces alone are trimmed away and count as no server, unlike "sat ip", where the space
    // stands inside the name.
    QTest::newRow("empty") << u"  "_s << u"1"_s << u"Не указан сервер SAT>IP."_s;
    QTest::newRow("port not a number") << u"satip.local:x"_s << u"1"_s << badPort;
    QTest::newRow("port 0") << u"satip.local:0"_s << u"1"_s << badPort;
    // Sources run from 1 to 255: 0 and 256 lie just outside and are refused, while 255 is accepted
    // further down.
    QTest::newRow("source 0") << u"satip.local"_s << u"0"_s << badSource;
    QTest::newRow("source 256") << u"satip.local"_s << u"256"_s << badSource;
    QTest::newRow("source a word") << u"satip.local"_s << u"two"_s << badSource;
    QTest::newRow("IPv4 and the top source") << u"192.168.1.10"_s << u"255"_s << QString();
    // The brackets keep the colons of the address apart from the one before the port.
    QTest::newRow("IPv6 with a port") << u"[fe80::1]:554"_s << u"1"_s << QString();
}

void MainFReceiversTest::satIp_answer_isCheckedBeforeItIsKept()
{
    QFETCH(QString, server);
    QFETCH(QString, source);
    QFETCH(QString, problem);
    makeWindow();
    scan(HotBird, test::goldenRows());
    m_satIpAnswers = {SatIpAnswer{server, source}};
    m_chosenFile = m_out + u"/list.m3u"_s;
    trigger(u"ActionExportSatIp"_s);

    // Read while the window is still open, so an accepted server must be in the file already and
    // not only after closing.
    const IniFile ini = IniFile::load(settingsPath());
    if (problem.isEmpty()) {
        QCOMPARE(ini.value(u"Receivers", u"SatIpServer"), server);
        // The & after the source makes the match cover the whole number, so 25 would not pass for
        // 255.
        QVERIFY(readFile(m_chosenFile).contains("rtsp://" + server.toUtf8() + "/?src=" + source.toUtf8() + "&"));
        return;
    }
    // Every refusal adds the same closing line, that no file was created.
    QCOMPARE(m_messages.messages(),
             (QList<test::FakeMessageBoxes::Message>{{Kind::Warning, problem + u"\rФайл не создан."_s}}));
    QVERIFY(!ini.contains(u"Receivers", u"SatIpServer"));
    // A bad answer ends the export before the file chooser opens.
    QVERIFY(m_suggested.isEmpty());
    QVERIFY(filesIn(m_out).isEmpty());
}

void MainFReceiversTest::failure_leavesNothingHalfWritten_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("chosen");  // the file or folder chosen, in the output folder
    // New content first goes to a file with .veltro-new added to its name. A folder already
    // standing at that name makes the opening fail.
    QTest::addColumn<QString>("blocked"); // a folder where a new file is to be written first
    QTest::addColumn<QString>("earlier"); // a list of an earlier export, which stays as it was
    QTest::addColumn<QString>("named");   // the file the error box names
    QTest::newRow("VDR") << u"ActionExportVdr"_s << u"list.txt"_s << u"list.txt.veltro-new"_s << u"list.txt"_s
                         << u"list.txt"_s;
    // Here lamedb can be written and only the bouquet after it fails. The earlier lamedb must
    // survive, so no old file may be replaced until every new one has been written.
    QTest::newRow("Enigma2: the bouquet fails after lamedb")
        << u"ActionExportEnigma2"_s << QString() << u"userbouquet.veltro_130e.tv.veltro-new"_s << u"lamedb"_s
        << u"userbouquet.veltro_130e.tv"_s;
    // The folder is never created, so the very first file, lamedb, fails and is the one named.
    QTest::newRow("Enigma2: the folder went away")
        << u"ActionExportEnigma2"_s << u"gone"_s << QString() << QString() << u"gone/lamedb"_s;
    QTest::newRow("VDR: the folder went away")
        << u"ActionExportVdr"_s << u"gone/list.txt"_s << QString() << QString() << u"gone/list.txt"_s;
}

void MainFReceiversTest::failure_leavesNothingHalfWritten()
{
    QFETCH(QString, action);
    QFETCH(QString, chosen);
    QFETCH(QString, blocked);
    QFETCH(QString, earlier);
    QFETCH(QString, named);
    if (!blocked.isEmpty())
        QVERIFY(QDir().mkpath(m_out + u'/' + blocked));
    if (!earlier.isEmpty())
        QVERIFY(writeFile(m_out + u'/' + earlier, "earlier\n"));
    // Taken after the blocking folder and the earlier file are in place, so both belong to the
    // expected listing.
    const QStringList before = filesIn(m_out);
    makeWindow();
    scan(HotBird, test::goldenRows());
    m_chosenFile = m_out + u'/' + chosen;
    // Only one of the two choices is used, depending on the action. An empty name means the output
    // folder itself.
    m_chosenFolder = chosen.isEmpty() ? m_out : m_out + u'/' + chosen;
    trigger(action);

    QCOMPARE(m_messages.messages().size(), 1);
    QCOMPARE(m_messages.messages().at(0).kind, Kind::Error);
    const QString text = m_messages.messages().at(0).text;
    // Only the start is compared, since the reason after the colon may differ between systems.
    QVERIFY2(text.startsWith(u"Не удалось записать файл "_s + QDir::toNativeSeparators(m_out + u'/' + named) + u": "_s),
             qPrintable(text));
    // An equal listing also means that no .veltro-new file stayed behind.
    QCOMPARE(filesIn(m_out), before);
    if (!earlier.isEmpty())
        QCOMPARE(readFile(m_out + u'/' + earlier), QByteArray("earlier\n"));
}

VELTRO_WINDOW_TEST_MAIN(MainFReceiversTest)

#include "MainFReceiversTest.moc"
