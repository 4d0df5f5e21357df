// Fault drills through the real window, offscreen: the chart server misbehaves on purpose. Each
// drill ends with a message that names the address and the reason, the program ready for the
// next scan, and nothing in the program folder changed.

#include "app/AppConfig.h"
#include "app/window/FaultDrills.h"
#include "app/window/MainF.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/MainWindow.h"
#include "fakes/ScanWindowKit.h"
#include "fakes/WebEngineTestMain.h"
#include "scan/ScanJob.h"
#include "table/ChannelTableModel.h"
#include "tools/http/ScriptedHttpServer.h"
#include "tools/sample-chart-site/SampleChartSite.h"

#include <QComboBox>
#include <QDirIterator>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using namespace veltro;
using http::ScriptedHttpServer;
using http::ScriptedResponse;
using Kind = test::FakeMessageBoxes::Kind;

namespace {

constexpr int HotBird = 5; // "Hot Bird 13.0°E", chart position 13
constexpr int ScanTimeout = 20000;
const int MaxRedirects = DownloadOptions().maxRedirects;

const QString FourLines = QString(24, u' ') + u"Невозможно загрузить страницу.\r\r  "_s +
                          u"Возможно не установлено соединение с Internet или сайт недоступен.\r"_s +
                          QString(12, u' ') + u"(проверьте настройки соединения в Internet Explorer)"_s;

// Largest file under `folder` whose name starts with "cache.txt": the page on its way in.
qint64 largestCacheFile(const QString& folder)
{
    qint64 largest = 0;
    QDirIterator it(folder, {u"cache.txt*"_s}, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        largest = std::max(largest, it.fileInfo().size());
    }
    return largest;
}

} // namespace

class FaultDrillsNetworkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void serverFault_namesTheAddressAndTheReason_data();
    void serverFault_namesTheAddressAndTheReason();
    void pageOverTheLimit_isRefusedWithoutFillingTheDisk_data();
    void pageOverTheLimit_isRefusedWithoutFillingTheDisk();

private:
    void makeWindow();
    template <typename W = QWidget> W* control(const QString& name) const
    {
        return test::controlOf<W>(*m_window, name);
    }
    void scanHotBird();
    bool scanEnded() const { return test::scanEnded(*m_window); }
    QString chartAddress() const { return m_server->url(u"/charts?position=13"_s).toDisplayString(); }
    void verifyTheNextScanSucceeds();

    std::unique_ptr<QTemporaryDir> m_folder;
    AppConfig m_config;
    test::FakeMessageBoxes m_messages;
    test::NoOpener m_opener;
    SampleChartSite m_site;
    std::unique_ptr<ScriptedHttpServer> m_server;
    test::MainWindow m_window;
    QMap<QString, QByteArray> m_before;
};

void FaultDrillsNetworkTest::init()
{
    if (!m_site.isListening())
        QVERIFY2(m_site.listen(), qPrintable(m_site.errorString()));
    m_server = std::make_unique<ScriptedHttpServer>();
    QVERIFY(m_server->isListening());
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_messages.clear();

    // A stored base and an earlier export, which no download may touch.
    const QString folder = m_folder->path() + u'/';
    QVERIFY(QDir().mkpath(folder + u"Base"_s));
    QFile base(folder + u"Base/Hot Bird 13.0°E.rec"_s);
    QVERIFY(base.open(QIODevice::WriteOnly));
    base.write(QByteArray(2 * 476 + 100, 'b'));
    base.close();
    QFile csv(folder + u"exsport.csv"_s);
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("earlier;export\r\n");
    csv.close();
    makeWindow();
    m_before = test::folderSnapshot(m_folder->path());
}

void FaultDrillsNetworkTest::cleanup()
{
    m_window.reset();
    m_server.reset();
    m_folder.reset();
}

void FaultDrillsNetworkTest::makeWindow()
{
    // Long enough that the 65 MB answer, sent by this same thread, is never taken for a stall.
    m_config = test::scanWindowConfig(m_server->url(QString()), m_site.baseAddress(), m_folder->path(),
                                      QString::fromUtf8(VELTRO_BANNER_PLUGIN), std::chrono::seconds(10));
    m_window = test::makeMainWindow(m_config, m_messages, m_opener);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_messages.clear();
}

void FaultDrillsNetworkTest::scanHotBird()
{
    control<QComboBox>(u"CmbBoxURL"_s)->setCurrentIndex(HotBird);
    QTest::mouseClick(control<QPushButton>(u"BitBtnGo"_s), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(scanEnded(), ScanTimeout);
}

void FaultDrillsNetworkTest::verifyTheNextScanSucceeds()
{
    QCOMPARE(test::folderSnapshot(m_folder->path()), m_before);
    m_messages.clear();
    m_server->setDefaultResponse(
        ScriptedResponse::ok(test::chartPage(test::transponderRow("12345") + test::channelRow("A"))));
    scanHotBird();
    QCOMPARE(m_messages.texts(), QStringList());
    QCOMPARE(m_window->channelTable().count(), 1);
    QCOMPARE(test::folderSnapshot(m_folder->path()), m_before);
}

void FaultDrillsNetworkTest::serverFault_namesTheAddressAndTheReason_data()
{
    QTest::addColumn<ScriptedResponse>("fault");
    QTest::addColumn<bool>("listening");
    QTest::addColumn<QString>("reason"); // the last line of the message

    QTest::newRow("nothing listens") << ScriptedResponse() << false << u"Connection refused."_s;
    QTest::newRow("reset before answering")
        << ScriptedResponse::connectionReset() << true
        << u"Соединение закрылось раньше, чем пришла вся страница; получено байт: 0."_s;
    ScriptedResponse resetMidBody = ScriptedResponse::ok(test::chartPage(QByteArray(100000, ' ')));
    resetMidBody.bodyBytesSent = 50000;
    resetMidBody.resetConnection = true;
    QTest::newRow("reset mid-body") << resetMidBody << true
                                    << u"Соединение закрылось раньше, чем пришла вся страница; получено байт: 50000."_s;
    QTest::newRow("redirect loop") << ScriptedResponse::redirect(302, "/charts?position=13") << true
                                   << u"Too many redirects."_s;
}

void FaultDrillsNetworkTest::serverFault_namesTheAddressAndTheReason()
{
    QFETCH(ScriptedResponse, fault);
    QFETCH(bool, listening);
    QFETCH(QString, reason);
    const quint16 port = m_server->port();
    const QString address = chartAddress();
    if (!listening)
        m_server->close();
    m_server->setDefaultResponse(fault);
    scanHotBird();
    QCOMPARE(m_messages.messages().size(), 1);
    QCOMPARE(m_messages.messages().constFirst().kind, Kind::Error);
    const QString text = m_messages.messages().constFirst().text;
    const QString head = FourLines + u"\r\r"_s + address + u'\r';
    QVERIFY2(text.startsWith(head), qPrintable(text));
    QCOMPARE(text.sliced(head.size()), reason);
    // A loop ends once the redirect cap is reached, not when the scan gives up waiting. Qt may
    // send a request once more when the server closes the connection as it sends it (seen on a
    // busy Windows).
    QVERIFY2(m_server->requests().size() <= MaxRedirects + 2, qPrintable(QString::number(m_server->requests().size())));
    QCOMPARE(m_window->channelTable().count(), 0);

    if (!listening)
        QVERIFY(m_server->listen(port));
    verifyTheNextScanSucceeds();
}

void FaultDrillsNetworkTest::pageOverTheLimit_isRefusedWithoutFillingTheDisk_data()
{
    QTest::addColumn<ScriptedResponse>("page");
    // Announced, with only a little of it sent: refused before anything is stored.
    ScriptedResponse announced = ScriptedResponse::ok(QByteArray(64 * 1024, 'x'));
    announced.announcedLength = qint64(2) * 1024 * 1024 * 1024;
    QTest::newRow("Content-Length of 2 GB") << announced;
    // Not announced: refused once the bytes that arrived pass the limit.
    ScriptedResponse unannounced = ScriptedResponse::ok(QByteArray(qsizetype(MaxPageBytes) + 1024 * 1024, 'x'));
    unannounced.chunked = true;
    unannounced.chunkSize = 1024 * 1024;
    QTest::newRow("chunked past the limit") << unannounced;
}

void FaultDrillsNetworkTest::pageOverTheLimit_isRefusedWithoutFillingTheDisk()
{
    QFETCH(ScriptedResponse, page);
    m_server->setDefaultResponse(page);
    qint64 largest = 0;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] { largest = std::max(largest, largestCacheFile(m_folder->path())); });
    watch.start(1);
    scanHotBird();
    watch.stop();

    QVERIFY2(quint64(largest) <= MaxPageBytes, qPrintable(QString::number(largest)));
    QCOMPARE(m_messages.messages().size(), 1);
    const QString text = m_messages.messages().constFirst().text;
    QVERIFY2(text.contains(u"64 МБ"_s) && text.endsWith(u'\r' + chartAddress()), qPrintable(text));
    QCOMPARE(m_window->channelTable().count(), 0);
    verifyTheNextScanSucceeds();
}

VELTRO_WEBENGINE_TEST_MAIN(FaultDrillsNetworkTest)

#include "FaultDrillsNetworkTest.moc"
