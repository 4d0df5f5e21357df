/*
 * Tests the banner with the real web engine, against pages from a scripted local server. For each
 * test init makes a panel, a still picture and a banner; a click then makes the browser through
 * RecordingFactory, which notes every event together with the state of the panel. The tests
 * compare those notes with the expected order and read the page's look by script. The engine
 * answers through the event loop, so results are waited for or polled. Tests that only run scripts
 * on a page share one banner, made on first use.
 */
#include "app/banner/Banner.h"
#include "app/banner/BannerPlugin.h"
#include "app/banner/BannerStyling.h"
#include "fakes/WebEngineTestMain.h"

#include "tools/http/ScriptedHttpServer.h"

#include <QApplication>
#include <QTcpServer>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using veltro::Banner;
using veltro::BannerBrowser;
using veltro::BannerBrowserFactory;
using veltro::http::ScriptedHttpServer;
using veltro::http::ScriptedResponse;

namespace {

// The web engine's first start takes a while on a loaded machine.
constexpr int LoadTimeout = 60000;

// The page starts with a border, scrolling and content far larger than the browser, the opposite
// of what the styling sets, so the styled look cannot appear by itself.
const QByteArray BannerPage = "<html><head><title>Banner</title></head>"
                              "<body style=\"border: 3px solid red; overflow: scroll\">"
                              "<div style=\"width: 2000px; height: 2000px\">Реклама</div></body></html>";

// What the styling leaves on the page, read in the page's own world.
const QString LookScript = u"JSON.stringify([document.bgColor, document.body.style.overflowX,"
                           u" document.body.style.overflowY, document.body.style.borderStyle,"
                           u" document.body.style.borderColor])"_s;
// Compared as text, so the form matters: bgColor reads back as a hex value, while the style's
// border colour reads back as rgb().
const QString StyledLook = u"[\"#acdde9\",\"hidden\",\"hidden\",\"none\",\"rgb(100, 149, 237)\"]"_s;

// Makes an asynchronous script call look like a plain one by running the event loop until the
// answer comes. The page must not be null. The result is shared with the callback, because an
// answer after the timeout would otherwise write to a local variable that is gone. Other events,
// the banner's included, may be handled while this waits.
QVariant evaluate(QWebEnginePage* page, const QString& script)
{
    auto result = std::make_shared<std::optional<QVariant>>();
    page->runJavaScript(script, [result](const QVariant& value) { *result = value; });
    (void)QTest::qWaitFor([&] { return result->has_value(); }, LoadTimeout);
    return result->value_or(QVariant(u"<no answer>"_s));
}

// Runs the script and tells whether it threw.
QString runsCleanly(QWebEnginePage* page, const QString& script)
{
    // The value of the try block is that of its last statement, so a script that runs to its end
    // gives 'ok' and one that throws gives the error's text.
    return evaluate(page, u"try { %1; 'ok'; } catch (e) { 'threw: ' + e; }"_s.arg(script)).toString();
}

// The page that the browser shows; the plugin's browser is a web view.
QWebEnginePage* pageOf(BannerBrowser* browser)
{
    // Null when there is no browser yet or its widget is not a web view; callers that go on to run
    // scripts need a page.
    auto* view = browser ? qobject_cast<QWebEngineView*>(browser->widget()) : nullptr;
    return view ? view->page() : nullptr;
}

// The browsers of the built plugin, whose events the test also hears, after the banner's
// handlers, so that it sees the panel as those left it.
class RecordingFactory : public BannerBrowserFactory
{
public:
    // May be empty, in which case events pass through unrecorded. It gets the panel because one
    // factory serves several banners.
    std::function<void(QWidget* panel, const QString& event)> record;

    BannerBrowser* createBrowser(QWidget* parent, BannerBrowser::Events events) override
    {
        // Wraps a handler whatever its arguments are: the pack takes none or some and passes them
        // on. The wrapper keeps a pointer to this factory, so the factory must outlive the
        // browsers it made.
        const auto then = [this, parent](auto handler, QString name) {
            return [this, parent, handler = std::move(handler), name = std::move(name)](auto... loaded) {
                handler(loaded...);
                if (record)
                    record(parent, name);
            };
        };
        BannerBrowserFactory& plugin = veltro::loadBannerBrowserFactory(QString::fromUtf8(VELTRO_BANNER_PLUGIN));
        // The wrapped handlers are given by position, so their order must follow the fields of
        // Events.
        return plugin.createBrowser(parent, {then(std::move(events.beforeNavigate), u"before"_s),
                                             then(std::move(events.navigateComplete), u"navigate"_s),
                                             then(std::move(events.documentComplete), u"document"_s)});
    }
};

} // namespace

// Qt Test calls init and cleanup around every test and data row, so the panel and banner are new
// each time, while the server, its request log and the styled banner last for the whole run.
class BannerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Must stay the first test: it expects an empty request log, and the log is not cleared
    // between tests.
    void beforeFirstClick_noBrowserAndPanelHidden();
    void firstClick_createsBrowserLoadsAndStylesPage();
    void laterClick_hidesPanelAndReloads();
    void navigationBeforeBodyExists_showsPanelQuietly();
    void documentWithoutBody_stylingDoesNothing();
    void failedNavigation_stillCompletesAndShowsPanel();
    void pageThatDoesNotLoad_keepsTheStillPicture_data();
    void pageThatDoesNotLoad_keepsTheStillPicture();
    void withoutWebEngine_showsTheStillPictureAndRequestsNothing();
    void borderOperations_data();
    void borderOperations();
    void jsString_survivesAnyText_data();
    void jsString_survivesAnyText();

private:
    void click() { m_banner->Button1Click(); }
    bool waitForEvents(const QStringList& expected);
    std::unique_ptr<Banner> makeBanner(QWidget* panel, const QUrl& page);
    // One banner, loaded and styled once, for the tests that only run scripts on its page.
    BannerBrowser* styledBrowser();

    ScriptedHttpServer m_server;
    // Declared before the banners, so it is destroyed after them; their browsers' handlers point
    // back to it.
    RecordingFactory m_factory;
    std::unique_ptr<QWidget> m_panel;
    // Owned by m_panel as its child, so it goes when the panel is reset and must not be deleted by
    // itself.
    QWidget* m_still = nullptr;
    std::unique_ptr<Banner> m_banner;
    // Each entry is the event's name and whether the panel was hidden or shown once the banner had
    // handled it, such as "navigate shown".
    QStringList m_events;
    // Whether the still picture covered the browser after each event.
    QStringList m_stills;
    // Declared before the banner it carries, so that the banner is destroyed first.
    std::unique_ptr<QWidget> m_styledPanel;
    std::unique_ptr<Banner> m_styledBanner;
};

void BannerTest::initTestCase()
{
    QVERIFY(m_server.isListening());
    m_server.setResponse("/reklama.html", ScriptedResponse::ok(BannerPage));
}

void BannerTest::init()
{
    m_panel = std::make_unique<QWidget>();
    m_panel->setObjectName(u"sPanel1"_s);
    m_panel->resize(362, 92);
    m_still = new QWidget(m_panel.get());
    // Set again for every test, because pageThatDoesNotLoad_keepsTheStillPicture replaces this
    // response with a failing one.
    m_server.setResponse("/reklama.html", ScriptedResponse::ok(BannerPage));
    // Shown before the banner is made, so that a panel found hidden afterwards was hidden by the
    // banner.
    m_panel->show();
    m_banner = makeBanner(m_panel.get(), m_server.url(u"/reklama.html"_s));
    m_events.clear();
    m_stills.clear();
    m_factory.record = [this](QWidget* panel, const QString& event) {
        // Events of the shared styled banner come here too and are dropped. This also guards the
        // use of m_still below, which belongs to the current panel alone.
        if (panel != m_panel.get())
            return;
        m_events.append(event + (panel->isHidden() ? u" hidden"_s : u" shown"_s));
        // Being visible is not enough, as the browser may lie on top. childAt gives the topmost
        // child at the picture's centre, which must be the picture itself.
        const bool covered = !m_still->isHidden() && m_panel->childAt(m_still->geometry().center()) == m_still;
        m_stills.append(event + (covered ? u" still"_s : u" page"_s));
    };
}

void BannerTest::cleanup()
{
    // The banner was given the panel and the still picture, so it goes before them.
    m_banner.reset();
    m_panel.reset();
}

std::unique_ptr<Banner> BannerTest::makeBanner(QWidget* panel, const QUrl& page)
{
    // The still picture is a child of the current panel, so the banner on any other panel is made
    // without one.
    QWidget* still = panel == m_panel.get() ? m_still : nullptr;
    return std::make_unique<Banner>(panel, still, page, [this]() -> BannerBrowserFactory& { return m_factory; });
}

bool BannerTest::waitForEvents(const QStringList& expected)
{
    (void)QTest::qWaitFor([&] { return m_events.size() >= expected.size(); }, LoadTimeout);
    // The wait ends at the expected number of events, right or wrong, so a wrong order fails at
    // once instead of using up the timeout. An event that comes later is not seen here; a test
    // that cares waits and compares again.
    if (m_events != expected) {
        qWarning() << "events:" << m_events << "expected:" << expected;
        return false;
    }
    return true;
}

BannerBrowser* BannerTest::styledBrowser()
{
    // Made at the first call and kept. If the styled look does not appear in time the banner is
    // dropped, so this call answers null and the next one tries afresh.
    if (!m_styledBanner) {
        m_styledPanel = std::make_unique<QWidget>();
        m_styledBanner = makeBanner(m_styledPanel.get(), m_server.url(u"/reklama.html"_s));
        m_styledBanner->Button1Click();
        QWebEnginePage* page = pageOf(m_styledBanner->browser());
        const bool styled =
            page && QTest::qWaitFor([&] { return evaluate(page, LookScript).toString() == StyledLook; }, LoadTimeout);
        if (!styled)
            m_styledBanner.reset();
    }
    return m_styledBanner ? m_styledBanner->browser() : nullptr;
}

void BannerTest::beforeFirstClick_noBrowserAndPanelHidden()
{
    QVERIFY(!m_banner->browser());
    QVERIFY(m_panel->isHidden());
    QVERIFY(!m_panel->findChild<QWidget*>(u"WebBrowser1"_s));
    // Gives a request that should not happen the time to reach the server.
    QTest::qWait(100);
    QVERIFY(m_server.requests().isEmpty());
}

void BannerTest::firstClick_createsBrowserLoadsAndStylesPage()
{
    // The log also holds the requests of earlier tests, so the test counts what is added.
    const qsizetype requestsBefore = m_server.requests().count("/reklama.html");
    click();
    BannerBrowser* browser = m_banner->browser();
    QVERIFY(browser);
    QWidget* widget = browser->widget();
    QCOMPARE(m_panel->findChild<QWidget*>(u"WebBrowser1"_s), widget);
    QCOMPARE(widget->parentWidget(), m_panel.get());
    QCOMPARE(widget->geometry(), QRect(6, 6, 347, 83));

    // The panel is hidden while the navigation starts, shows once it completes, and stays shown
    // when the document is ready.
    QVERIFY(waitForEvents({u"before hidden"_s, u"navigate shown"_s, u"document shown"_s}));
    // The still picture covers the browser until the document has loaded, so the panel is already
    // visible for a while with the picture on it.
    QCOMPARE(m_stills, (QStringList{u"before still"_s, u"navigate still"_s, u"document page"_s}));
    // The test gave the picture no geometry, so it must have been laid over the browser's place by
    // the banner.
    QCOMPARE(m_still->geometry(), QRect(6, 6, 347, 83));
    QCOMPARE(pageOf(browser)->url(), m_server.url(u"/reklama.html"_s));
    // Polled, because the styling script may still be running in the page when the last event is
    // recorded.
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(pageOf(browser), LookScript).toString(), StyledLook, LoadTimeout);
    QCOMPARE(m_server.requests().count("/reklama.html"), requestsBefore + 1);
}

void BannerTest::laterClick_hidesPanelAndReloads()
{
    const qsizetype requestsBefore = m_server.requests().count("/reklama.html");
    click();
    QVERIFY(waitForEvents({u"before hidden"_s, u"navigate shown"_s, u"document shown"_s}));
    BannerBrowser* browser = m_banner->browser();
    // The page's own look comes back with the reload; the styling must set it again.
    QVERIFY(evaluate(pageOf(browser), u"document.body.style.borderStyle = 'dotted'; 1"_s).isValid());
    // Forgets the first load, so the same three events must come again from the second click.
    m_events.clear();

    click();
    QCOMPARE(m_banner->browser(), browser);
    QVERIFY(waitForEvents({u"before hidden"_s, u"navigate shown"_s, u"document shown"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(pageOf(browser), LookScript).toString(), StyledLook, LoadTimeout);
    QCOMPARE(m_server.requests().count("/reklama.html"), requestsBefore + 2);
    // The second click must use the browser it has: one view in the panel, and two requests from
    // the two clicks.
    QCOMPARE(m_panel->findChildren<QWebEngineView*>().size(), 1);
}

void BannerTest::navigationBeforeBodyExists_showsPanelQuietly()
{
    // The head arrives, the rest never does: the document exists, its body does not.
    ScriptedResponse stalled = ScriptedResponse::ok(BannerPage);
    // Cuts the body of the response just before "<body". With the stall after it the connection
    // stays open, so the engine goes on waiting for the rest.
    stalled.bodyBytesSent = BannerPage.indexOf("<body");
    stalled.stallAfterSending = true;
    m_server.setResponse("/stalled.html", stalled);
    m_banner = makeBanner(m_panel.get(), m_server.url(u"/stalled.html"_s));

    click();
    QVERIFY(waitForEvents({u"before hidden"_s, u"navigate shown"_s}));
    QWebEnginePage* page = pageOf(m_banner->browser());
    // Makes sure that the case is the intended one before the styling script is tried on it.
    QCOMPARE(evaluate(page, u"document.body === null"_s), QVariant(true));
    QCOMPARE(runsCleanly(page, veltro::BannerStyling::stylingScript()), u"ok"_s);
    // Time for a document event that must not come while the page is still loading; the full list
    // is then compared again.
    QTest::qWait(200);
    QCOMPARE(m_events, (QStringList{u"before hidden"_s, u"navigate shown"_s}));
    QVERIFY(!m_panel->isHidden());
}

void BannerTest::documentWithoutBody_stylingDoesNothing()
{
    // An SVG image loaded as a page completes like any other but is a document without a body, so
    // the scripts meet a null body after the last event, too.
    m_server.setResponse("/logo.svg", ScriptedResponse::ok("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" "
                                                           "height=\"10\"><rect width=\"10\" height=\"10\"/></svg>",
                                                           "image/svg+xml"));
    m_banner = makeBanner(m_panel.get(), m_server.url(u"/logo.svg"_s));

    click();
    QVERIFY(waitForEvents({u"before hidden"_s, u"navigate shown"_s, u"document shown"_s}));
    QWebEnginePage* page = pageOf(m_banner->browser());
    QCOMPARE(evaluate(page, u"document.body === null"_s), QVariant(true));
    QCOMPARE(runsCleanly(page, veltro::BannerStyling::stylingScript()), u"ok"_s);
    QCOMPARE(runsCleanly(page, veltro::BannerStyling::body3DBorderScript(1)), u"ok"_s);
}

void BannerTest::failedNavigation_stillCompletesAndShowsPanel()
{
    // A port that was just given up: nobody answers there.
    QTcpServer closed;
    // Listening without a port number lets the system pick a free one. Closing the server then
    // leaves a port where a connection is refused quickly.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    m_banner = makeBanner(m_panel.get(), QUrl(u"http://127.0.0.1:%1/reklama.html"_s.arg(port)));

    click();
    // A failed load must give the same three events as a good one, or the panel would stay hidden.
    QVERIFY(waitForEvents({u"before hidden"_s, u"navigate shown"_s, u"document shown"_s}));
    QVERIFY(!m_panel->isHidden());
}

void BannerTest::pageThatDoesNotLoad_keepsTheStillPicture_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("404 with a page of its own") << 404;
    QTest::newRow("500") << 500;
    // 0 is no HTTP status but this test's own mark for a connection that is reset.
    QTest::newRow("no answer at all") << 0;
}

// The engine's broken-page picture never shows: the still picture stays, and comes back
// when a banner that did load fails to load again.
void BannerTest::pageThatDoesNotLoad_keepsTheStillPicture()
{
    QFETCH(int, status);
    click();
    QVERIFY(waitForEvents({u"before hidden"_s, u"navigate shown"_s, u"document shown"_s}));
    // The first load must succeed and uncover the page; otherwise a picture seen after the second
    // load would prove nothing.
    QCOMPARE(m_stills.last(), u"document page"_s);
    m_events.clear();
    m_stills.clear();

    if (status == 0) {
        m_server.setResponse("/reklama.html", ScriptedResponse::connectionReset());
    } else {
        m_server.setResponse("/reklama.html",
                             ScriptedResponse::withStatus(status, "<html><body>Not here</body></html>"));
    }
    click();
    QVERIFY(waitForEvents({u"before hidden"_s, u"navigate shown"_s, u"document shown"_s}));
    // The last entry is what differs from a good load: the document completes, yet the picture
    // stays on top, even for a 404 that brings a page of its own.
    QCOMPARE(m_stills, (QStringList{u"before still"_s, u"navigate still"_s, u"document still"_s}));
    QVERIFY(!m_panel->isHidden());
}

void BannerTest::withoutWebEngine_showsTheStillPictureAndRequestsNothing()
{
    // Hidden first, so that the visible panel checked below is the result of the clicks.
    m_panel->hide();
    const qsizetype requestsBefore = m_server.requests().size();
    // An empty factory source leaves the banner nowhere to get a browser from. This banner
    // replaces the one from init, which was never clicked and so asked the server for nothing.
    m_banner = std::make_unique<Banner>(m_panel.get(), m_still, m_server.url(u"/reklama.html"_s),
                                        Banner::BrowserFactorySource());
    click();
    click();
    QVERIFY(!m_banner->browser());
    QVERIFY(!m_panel->isHidden());
    QVERIFY(!m_still->isHidden());
    QVERIFY(!m_panel->findChild<QWebEngineView*>());
    QTest::qWait(100);
    QCOMPARE(m_server.requests().size(), requestsBefore);
}

void BannerTest::borderOperations_data()
{
    QTest::addColumn<std::function<void(BannerBrowser&)>>("operation");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");

    using Operation = std::function<void(BannerBrowser&)>;
    // 0 gives the style "none", while 1 and 7 both clear it to an empty string: the number acts as
    // a switch, not as a width.
    QTest::newRow("3D border 0 removes it")
        << Operation([](BannerBrowser& b) { veltro::SetBody3DBorder(b, 0); }) << u"borderStyle"_s << u"none"_s;
    QTest::newRow("3D border 1 clears the style")
        << Operation([](BannerBrowser& b) { veltro::SetBody3DBorder(b, 1); }) << u"borderStyle"_s << u""_s;
    QTest::newRow("3D border 7 clears the style")
        << Operation([](BannerBrowser& b) { veltro::SetBody3DBorder(b, 7); }) << u"borderStyle"_s << u""_s;
    QTest::newRow("border style") << Operation([](BannerBrowser& b) { veltro::SetBodyBorderStyle(b, u"dashed"); })
                                  << u"borderStyle"_s << u"dashed"_s;
    // The colour goes in as hex and is read back as decimal parts: #010203 becomes rgb(1, 2, 3).
    QTest::newRow("border color") << Operation([](BannerBrowser& b) { veltro::SetBodyBorderColor(b, u"#010203"); })
                                  << u"borderColor"_s << u"rgb(1, 2, 3)"_s;
}

void BannerTest::borderOperations()
{
    QFETCH(std::function<void(BannerBrowser&)>, operation);
    QFETCH(QString, property);
    QFETCH(QString, value);

    BannerBrowser* browser = styledBrowser();
    QVERIFY(browser);
    // The page is shared by the rows, so each starts from the same border. Solid and green differ
    // from every expected value, so the check below cannot pass before the operation has taken
    // effect.
    QVERIFY(evaluate(pageOf(browser), u"document.body.style.border = '2px solid green'; 1"_s).isValid());

    operation(*browser);
    const QString read = u"document.body.style.%1"_s.arg(property);
    // The operation returns nothing to wait on, so the property is read until it has the expected
    // value.
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(pageOf(browser), read).toString(), value, LoadTimeout);
}

void BannerTest::jsString_survivesAnyText_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("quotes and backslash") << u"a\"b'c\\d"_s;
    // Besides the usual line breaks, U+2028 ended a line inside a string literal in older
    // JavaScript, so it is tested as well.
    QTest::newRow("line breaks") << u"a\r\nb\u2028c"_s;
    QTest::newRow("script end tag") << u"</script><b>"_s;
    QTest::newRow("Cyrillic") << u"Реклама"_s;
}

void BannerTest::jsString_survivesAnyText()
{
    QFETCH(QString, text);

    BannerBrowser* browser = styledBrowser();
    QVERIFY(browser);
    // The result of jsString is run as a whole script, so it must be a complete literal with its
    // quotes; its value has to be the very text that went in.
    QCOMPARE(evaluate(pageOf(browser), veltro::BannerStyling::jsString(text)).toString(), text);
}

VELTRO_WEBENGINE_TEST_MAIN(BannerTest)

#include "BannerTest.moc"
