// Many scans in a row through the real window, offscreen, of the 10,000-channel page from a
// local server, with a comparison and an export after each: scripts/soak runs it in an
// optimised build for the memory figures and under the sanitizers for their reports.
//
// veltro_soak <chart page file> [scans]: prints the resident memory every ten scans, and
// fails when a scan or a command goes wrong or, in a build without AddressSanitizer, the
// memory after the last scan is more than 10 % above the memory after the tenth.

#include "app/AppConfig.h"
#include "app/window/MainF.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/MainWindow.h"
#include "fakes/ScanWindowKit.h"
#include "platform/desktop/Shell.h"
#include "table/ChannelTableModel.h"
#include "tools/http/ScriptedHttpServer.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr bool BuiltWithAddressSanitizer = true;
#else
constexpr bool BuiltWithAddressSanitizer = false;
#endif

constexpr int Eutelsat = 7; // any entry with a position will do: the server gives one page

using test::NoOpener;

qint64 residentKiB()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "soak: %s\n", qPrintable(what));
    std::exit(1);
}

class Soak
{
public:
    Soak(const QByteArray& page, const QString& folder)
    {
        m_server.setDefaultResponse(http::ScriptedResponse::ok(page));
        // No banner: the web engine has a soak of its own to answer for.
        m_config = test::scanWindowConfig(m_server.url(QString()), m_server.url(QString()), folder,
                                          folder + u"/no-banner-plugin"_s, std::chrono::seconds(30));
        m_window = test::makeMainWindow(m_config, m_messages, m_opener);
        m_window->show();
        m_window->findChild<QComboBox*>(u"CmbBoxURL"_s)->setCurrentIndex(Eutelsat);
    }

    void scan(int number)
    {
        click(u"BitBtnGo"_s);
        QElapsedTimer timer;
        timer.start();
        while (!(button(u"BitBtnGo"_s)->isEnabled() && m_window->isEnabled())) {
            if (timer.elapsed() > 120'000)
                fail(u"scan %1 did not end"_s.arg(number));
            QTest::qWait(5);
        }
        if (m_window->channelTable().count() < 1000)
            fail(u"scan %1 gave %2 rows"_s.arg(number).arg(m_window->channelTable().count()));
    }

    void saveBase()
    {
        click(u"BitBtnSave"_s);
        expectOnly(test::FakeMessageBoxes::Kind::Error, 0, u"save"_s);
    }

    void exportAndCompare(int number)
    {
        m_messages.clear();
        // In this order: a comparison holds the export back until the next scan.
        click(u"BitBtnExp"_s);
        click(u"BitBtnOpen"_s);
        expectOnly(test::FakeMessageBoxes::Kind::Information, 2, u"export and comparison after scan %1"_s.arg(number));
    }

    void forgetMessages() { m_messages.clear(); }

private:
    QPushButton* button(const QString& name) const
    {
        auto* button = m_window->findChild<QPushButton*>(name);
        if (!button)
            fail(u"no button "_s + name);
        return button;
    }
    void click(const QString& name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    void expectOnly(test::FakeMessageBoxes::Kind kind, int count, const QString& after)
    {
        int matching = 0;
        for (const test::FakeMessageBoxes::Message& message : m_messages.messages()) {
            if (message.kind != kind)
                fail(after + u": unexpected box: "_s + message.text);
            ++matching;
        }
        if (matching != count)
            fail(after + u": %1 boxes, %2 expected"_s.arg(matching).arg(count));
    }

    http::ScriptedHttpServer m_server;
    AppConfig m_config;
    test::FakeMessageBoxes m_messages;
    NoOpener m_opener;
    test::MainWindow m_window;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc < 2)
        fail(u"usage: veltro_soak <chart page file> [scans]"_s);
    QFile pageFile(QString::fromLocal8Bit(argv[1]));
    if (!pageFile.open(QIODevice::ReadOnly))
        fail(u"cannot read "_s + pageFile.fileName());
    const QByteArray page = pageFile.readAll();
    const int scans = argc > 2 ? std::atoi(argv[2]) : 200;
    QTemporaryDir folder;

    Soak soak(page, folder.path());
    qint64 afterTenth = -1;
    for (int number = 1; number <= scans; ++number) {
        soak.scan(number);
        if (number == 1) {
            // The banner's plugin is missing on purpose: its one box comes with the first scan.
            soak.forgetMessages();
            soak.saveBase();
        }
        soak.exportAndCompare(number);
        if (number % 10 == 0) {
            const qint64 resident = residentKiB();
            std::printf("scan %3d: resident %lld KiB\n", number, static_cast<long long>(resident));
            std::fflush(stdout);
            if (number == 10)
                afterTenth = resident;
        }
    }
    const qint64 last = residentKiB();
    if (afterTenth > 0 && scans > 10) {
        const double growth = 100.0 * double(last - afterTenth) / double(afterTenth);
        std::printf("after scan %d: %lld KiB, %+.1f %% against scan 10\n", scans, static_cast<long long>(last), growth);
        // Under AddressSanitizer freed memory waits in its quarantine, hundreds of MB of it:
        // the figures of that build say nothing about the program's own.
        if (growth > 10.0 && !BuiltWithAddressSanitizer)
            fail(u"the resident memory grew by more than 10 %"_s);
    }
    return 0;
}
