// The window's scan as a good citizen of the chart site, offscreen against a scripted server: a
// page the site did not change is read from the copy the last scan kept, a busy site's wait is
// told to the user, and Compare warns before it marks a table that would drop much of the base.
#include "app/ui/QtTranslations.h"
#include "app/window/MainF.h"
#include "bases/BaseFile.h"
#include "bases/BaseRows.h"
#include "fakes/FakeLanguageChoice.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/MainWindow.h"
#include "fakes/ScanWindowKit.h"
#include "fakes/ScriptedAnswers.h"
#include "fakes/WindowTestMain.h"
#include "scan/ChartParser.h"
#include "table/ChannelTableModel.h"
#include "tools/http/ScriptedHttpServer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace veltro;
using http::ScriptedHttpServer;
using http::ScriptedResponse;
using test::channelRow;
using test::chartPage;
using test::transponderRow;

namespace {

// Milliseconds, and only an upper bound: the wait polls, so a scan that ends sooner is not held
// up.
constexpr int Patience = 20000;
const QString HotBird = u"Hot Bird 13.0°E"_s;

// One transponder row, then channels C0, C1 and so on up to count - 1. The names depend on the
// index alone, so the four channels of rowsNamed(4) are also the first four of rowsNamed(20); the
// Compare test gets its 16 missing channels from that.
QByteArray rowsNamed(int count)
{
    QByteArray rows = transponderRow("11000 H");
    for (int i = 0; i < count; ++i)
        rows += channelRow("C" + QByteArray::number(i));
    return rows;
}

} // namespace

class PoliteScanTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void unchangedPage_isReadFromTheKeptCopy();
    void busySite_saysWhenToTryAgain();
    void compare_ofATableDroppingMuchOfTheBase_asksFirst();

private:
    QAbstractButton* button(const QString& name) const { return test::controlOf<QAbstractButton>(*m_window, name); }
    // Keeps the event loop turning until the scan has ended, so the checks after it see the
    // finished table and messages.
    void scan()
    {
        button(u"BitBtnGo"_s)->click();
        QTRY_VERIFY_WITH_TIMEOUT(test::scanEnded(*m_window), Patience);
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ScriptedHttpServer> m_server;
    AppConfig m_config;
    // One test object serves every test, so what is recorded here outlives a test until clear() is
    // called.
    test::FakeMessageBoxes m_messages;
    test::NoOpener m_opener;
    // Declared last, so it is destroyed before the config, message boxes and opener it was made
    // with.
    test::MainWindow m_window;
};

// Each test gets its own server and folder, so request numbers start at 0 again. The order
// matters: the server's address and the folder's path go into the config, and the config must be
// complete before the window is made from it.
void PoliteScanTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_server = std::make_unique<ScriptedHttpServer>();
    m_messages.clear();
    m_config = test::scanWindowConfig(m_server->url(QString()), m_server->url(QString()), m_folder->path(), QString(),
                                      std::chrono::seconds(5));
    m_config.manners.userAgent = "Veltro/2.0 (+http://veltro.example)";
    m_config.webEngine = false; // the banner keeps its still picture: not what is tested here
    m_window = test::makeMainWindow(m_config, m_messages, m_opener);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    auto* chooser = test::controlOf<QComboBox>(*m_window, u"CmbBoxURL"_s);
    // This choice is what makes the scans ask for position=13, the address the tests script.
    chooser->setCurrentIndex(chooser->findText(HotBird));
}

// The window goes first, while the server and folder named in its config still exist.
void PoliteScanTest::cleanup()
{
    m_window.reset();
    m_server.reset();
    m_folder.reset();
}

// The first answer carries the ETag "v1"; the second scan has to send it back as If-None-Match.
// Each scan makes one request, hence the indexes 0 and 1.
void PoliteScanTest::unchangedPage_isReadFromTheKeptCopy()
{
    m_server->setResponse("/charts?position=13",
                          test::answer(200, {{"ETag", "\"v1\""}}, chartPage(rowsNamed(3))));
    scan();
    QCOMPARE(m_window->channelTable().count(), 3);
    QCOMPARE(m_server->requestHeader(0, "User-Agent"), QByteArray("Veltro/2.0 (+http://veltro.example)"));

    // A 304 brings no page, so the rows checked below cannot come from this answer.
    m_server->setResponse("/charts?position=13", test::answer(304, {{"ETag", "\"v1\""}}));
    scan();
    QCOMPARE(m_server->requestHeader(1, "If-None-Match"), QByteArray("\"v1\""));
    QVERIFY2(m_messages.messages().isEmpty(), qPrintable(m_messages.texts().join(u'\n')));
    QCOMPARE(m_window->channelTable().count(), 3);
    QCOMPARE(m_window->channelTable().cell(2, NameCell), u"C2"_s);
}

void PoliteScanTest::busySite_saysWhenToTryAgain()
{
    m_server->setResponse("/charts?position=13", test::answer(429, {{"Retry-After", "600"}}));
    scan();
    QCOMPARE(m_messages.messages().size(), 1);
    const QString text = m_messages.messages().constFirst().text;
    // The phrase stops at the word for "after": the time that follows depends on the clock and is
    // not compared.
    QVERIFY2(text.contains(u"429"_s) && text.contains(u"Сайт просит повторить запрос после "_s), qPrintable(text));
    // A single request shows that the scan did not retry by itself.
    QCOMPARE(m_server->requests().size(), 1);
}

void PoliteScanTest::compare_ofATableDroppingMuchOfTheBase_asksFirst()
{
    {
        test::FakeLanguageChoice russian;
        russian.rus = true;
        ChannelTableModel base;
        ChartParser parser(base, russian);
        ParseChartPage(parser, chartPage(rowsNamed(20)));
        // The base must be on disk under the window's own program folder before Compare is
        // pressed.
        saveTable(basePath(m_config.programFolder, HotBird), base, QDate(2026, 11, 1));
    }
    m_server->setResponse("/charts?position=13", ScriptedResponse::ok(chartPage(rowsNamed(4))));
    scan();
    QCOMPARE(m_window->channelTable().count(), 4);

    // No: nothing is marked, and no comparison is reported.
    button(u"BitBtnOpen"_s)->click();
    // No answer was queued for this click, and the fake then counts as a No.
    QCOMPARE(m_messages.messages().size(), 1);
    QCOMPARE(m_messages.messages().constFirst().kind, test::FakeMessageBoxes::Kind::Confirm);
    // The base holds C0 to C19 and the page C0 to C3, so 20 - 4 = 16 channels would be dropped.
    QVERIFY2(m_messages.texts().constFirst().contains(u"16 из 20"_s), qPrintable(m_messages.texts().constFirst()));
    QCOMPARE(m_window->channelTable().count(), 4);

    // Yes: the comparison as always.
    m_messages.clear();
    // The answer has to be waiting before the click, because the question comes up during it.
    m_messages.enqueueAnswer(true);
    button(u"BitBtnOpen"_s)->click();
    // The 4 scanned rows plus the 16 found only in the base.
    QCOMPARE(m_window->channelTable().count(), 20);
    // The question is recorded first and the report after it, so the report is the last text.
    QVERIFY2(m_messages.texts().constLast().endsWith(u"Найдено 16 новых записей."_s),
             qPrintable(m_messages.texts().join(u'\n')));
}

VELTRO_WINDOW_TEST_MAIN(PoliteScanTest)
#include "PoliteScanTest.moc"
