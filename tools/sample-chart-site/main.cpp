// veltro-sample-chart-site [--port N]: serves the sample chart site on 127.0.0.1 until it is
// ended (SIGTERM or SIGINT end it cleanly).

#include "tools/sample-chart-site/SampleChartSite.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// The port that scripts/run builds Veltro for.
constexpr quint16 DefaultPort = 8351;

void printLine(FILE* stream, const QString& line)
{
    std::fputs(qUtf8Printable(line + u'\n'), stream);
    std::fflush(stream);
}

#ifdef Q_OS_UNIX
// A signal handler may do next to nothing; it writes a byte that the event loop then reads
// and quits on, so the server's sockets are closed by the usual destructors.
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

bool quitOnSignals(QCoreApplication& app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return false;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(signalPipe[1], &byte, 1);
        app.quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}
#endif

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"veltro-sample-chart-site"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Serves Veltro's sample chart site and banner page on 127.0.0.1."_s);
    parser.addHelpOption();
    const QCommandLineOption portOption(
        u"port"_s, u"Port to listen on (default %1; 0: any free port)."_s.arg(DefaultPort), u"N"_s);
    parser.addOption(portOption);
    parser.process(app);

    quint16 port = DefaultPort;
    if (parser.isSet(portOption)) {
        bool ok = false;
        port = parser.value(portOption).toUShort(&ok);
        if (!ok) {
            printLine(stderr, u"veltro-sample-chart-site: not a port number: %1"_s.arg(parser.value(portOption)));
            return 2;
        }
    }

    veltro::SampleChartSite site;
    if (!site.listen(port)) {
        printLine(stderr, u"veltro-sample-chart-site: cannot listen on 127.0.0.1:%1: %2"_s.arg(QString::number(port),
                                                                                               site.errorString()));
        return 1;
    }
#ifdef Q_OS_UNIX
    if (!quitOnSignals(app)) {
        printLine(stderr, u"veltro-sample-chart-site: cannot watch for SIGTERM and SIGINT"_s);
        return 1;
    }
#endif
    printLine(stdout, u"Sample chart site at %1"_s.arg(site.baseAddress().toString()));
    return app.exec();
}
