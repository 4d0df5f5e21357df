/*
 * Runs the main window against the banner plugin as a separate library. One test clicks the button
 * with the built plugin and expects the browser, one page request and the shared drawing context.
 * The other feeds paths that cannot be loaded as the plugin, clicks three times and expects a
 * single error message and a hidden panel. Both get their window from makeWindow, which also
 * empties the shared message list.
 */
#include "app/AppConfig.h"
#include "app/window/MainF.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/MainWindow.h"
#include "fakes/ScanWindowKit.h"
#include "fakes/WebEngineTestMain.h"
#include "platform/desktop/Shell.h"
#include "tools/http/ScriptedHttpServer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QOpenGLContext>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace veltro;
using veltro::http::ScriptedHttpServer;
using veltro::http::ScriptedResponse;

using test::NoOpener;

namespace {

// The web engine's first start takes a while on a loaded machine.
constexpr int LoadTimeout = 60000;

} // namespace

// The window as the program makes it: the web engine is not linked and is loaded by the first
// scan, long after the application object exists.
class BannerPluginTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void builtPlugin_loadedAtFirstClickShowsBanner();
    void unloadablePlugin_saidOnceAndBannerStaysHidden_data();
    void unloadablePlugin_saidOnceAndBannerStaysHidden();

private:
    test::MainWindow makeWindow(const QString& plugin, const QUrl& bannerPage);

    // The program folder of each window, and the place of the false plugin file that some rows
    // write.
    QTemporaryDir m_folder;
    test::FakeMessageBoxes m_messages;
    NoOpener m_opener;
};

test::MainWindow BannerPluginTest::makeWindow(const QString& plugin, const QUrl& bannerPage)
{
    AppConfig config;
    config.sites.bannerPage = bannerPage;
    config.bannerPlugin = plugin;
    config.programFolder = m_folder.path() + u'/';
    // The list is shared by all tests and rows, so it is emptied before the window exists; what it
    // holds afterwards came from this window.
    m_messages.clear();
    auto window = test::makeMainWindow(config, m_messages, m_opener);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the window was not shown");
    return window;
}

void BannerPluginTest::builtPlugin_loadedAtFirstClickShowsBanner()
{
    ScriptedHttpServer server;
    QVERIFY(server.isListening());
    server.setResponse("/reklama.html", ScriptedResponse::ok("<html><body>Реклама</body></html>"));
    const test::MainWindow window =
        makeWindow(QString::fromUtf8(VELTRO_BANNER_PLUGIN), server.url(u"/reklama.html"_s));
    auto* panel = window->findChild<QWidget*>(u"sPanel1"_s);
    QVERIFY(panel);

    window->findChild<QPushButton*>(u"Button1"_s)->click();
    // Looked up straight after the click, with no waiting: the plugin must be loaded and the
    // browser made inside the click itself. The panel shows later, from the event loop, hence the
    // waits below.
    auto* browser = panel->findChild<QWidget*>(u"WebBrowser1"_s);
    QVERIFY(browser);
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isHidden(), LoadTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(server.requests().count("/reklama.html"), 1, LoadTimeout);
    // The engine shares its drawing through the application's global context; the program
    // does not ask for one at start-up, so the plugin made it.
    QVERIFY(QOpenGLContext::globalShareContext());
    QVERIFY(m_messages.messages().isEmpty());
}

void BannerPluginTest::unloadablePlugin_saidOnceAndBannerStaysHidden_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QByteArray>("content"); // written to the file unless null
    QTest::addColumn<QString>("reason");     // a part of the error's text

    // The first two rows share this path. The first leaves the file absent, the second fills it
    // with text.
    const QString inFolder = m_folder.filePath(u"veltro_banner_plugin.so"_s);
    QTest::newRow("missing file") << inFolder << QByteArray() << u"was not found"_s;
    QTest::newRow("not a library") << inFolder << QByteArray("just text\n") << u"not a valid ELF object"_s;
    const QString otherPlugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/platforms/libqoffscreen.so"_s;
    // The row needs a real library that loads but is not the banner's plugin, so it is added only
    // where Qt's offscreen platform plugin is installed.
    if (QFile::exists(otherPlugin))
        QTest::newRow("another Qt plugin") << otherPlugin << QByteArray() << u"не тот, что показывает баннер"_s;
    QTest::newRow("no file named") << QString() << QByteArray() << u"не полный путь к файлу"_s;
}

void BannerPluginTest::unloadablePlugin_saidOnceAndBannerStaysHidden()
{
    QFETCH(QString, plugin);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QVERIFY(m_folder.isValid());
    // Removes what an earlier row wrote, so that a row without content finds no file.
    QFile::remove(m_folder.filePath(u"veltro_banner_plugin.so"_s));
    // Null, not empty, marks a row that writes nothing; this also keeps the test from opening the
    // other Qt plugin or an empty path for writing.
    if (!content.isNull()) {
        QFile file(plugin);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }

    const test::MainWindow window = makeWindow(plugin, QUrl(u"http://127.0.0.1:9/reklama.html"_s));
    auto* button1 = window->findChild<QPushButton*>(u"Button1"_s);
    auto* panel = window->findChild<QWidget*>(u"sPanel1"_s);
    QVERIFY(button1 && panel);

    // As every scan does.
    button1->click();
    button1->click();
    button1->click();
    // Lets the event loop run, so that a message or browser that comes late would still be caught
    // below.
    QTest::qWait(50);

    QCOMPARE(m_messages.messages().size(), 1);
    const test::FakeMessageBoxes::Message said = m_messages.messages().constFirst();
    QCOMPARE(said.kind, test::FakeMessageBoxes::Kind::Error);
    // The message must name the path in the platform's own form; the reason after it is checked
    // separately, by a part of its text.
    QVERIFY2(said.text.startsWith(u"Не удалось загрузить модуль баннера %1: "_s.arg(QDir::toNativeSeparators(plugin))),
             qPrintable(said.text));
    QVERIFY2(said.text.contains(reason), qPrintable(said.text));
    QVERIFY(panel->isHidden());
    // A failed load must leave no browser widget behind and the window usable.
    QVERIFY(!window->findChild<QWidget*>(u"WebBrowser1"_s));
    QVERIFY(window->isEnabled());
}

VELTRO_WEBENGINE_TEST_MAIN(BannerPluginTest)

#include "BannerPluginTest.moc"
