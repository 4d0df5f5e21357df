// Opening the history window on a long history: three years of daily runs (1,100 points a line)
// and 10,000 events, from a history held in memory. It is opened as the user opens it, by the
// History button of a main window that is already shown, a new main window each time. The time is
// that of the whole opening, from the click until the last event is in the table; "plot_ms" is
// when the plot has its lines, and "longest_gap_ms" the longest time the event loop went without
// serving a 1 ms timer meanwhile: the longest the window stood still ("first_gap_ms" the same for
// the process's first opening, which makes the charts' first plot). A history on disk answers each
// question slower, but the window asks it the same questions, one per turn of the event loop.
// "longest_gap_cpu_ms" is the processor time the thread spent in the longest of those gaps: on a
// machine busy with other work the gaps last longer than the work in them.

#include "app/ProgramWindows.h"
#include "app/history/HistoryPlot.h"
#include "app/history/HistoryWindow.h"
#include "app/window/MainF.h"
#include "fakes/FakeHistorySource.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/ScanWindowKit.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <ctime>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

constexpr int Position = 13;

qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void BM_OpenHistoryWindow(benchmark::State& state)
{
    test::FakeHistorySource source;
    source.add(test::dailyHistory(Position, u"Hot Bird 13.0°E"_s, QDate(2024, 1, 1), int(state.range(0)),
                                  int(state.range(1))));
    test::FakeMessageBoxes messages;
    test::NoOpener opener;
    QTemporaryDir folder;
    AppConfig config = test::scanWindowConfig(QUrl(u"http://127.0.0.1:9"_s), QUrl(u"http://127.0.0.1:9"_s),
                                              folder.path(), QString(), std::chrono::seconds(1));
    config.runsAsRoot = true; // no banner's web engine, which a root run of a benchmark would end

    qint64 longestGapNs = 0;
    qint64 firstGapNs = -1;
    qint64 plotNs = 0;
    qint64 longestGapCpuNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ProgramWindows windows(config, messages, opener);
        windows.setHistorySource(&source);
        MainF& main = windows.mainWindow();
        main.show();
        main.findChild<QComboBox*>(u"CmbBoxURL"_s)->setCurrentIndex(5); // Hot Bird 13.0°E
        QCoreApplication::processEvents();
        state.ResumeTiming();

        qint64 gapNs = 0;
        QElapsedTimer clock;
        QEventLoop loop;
        qint64 lastTick = 0;
        qint64 lastTickCpu = threadCpuNs();
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
            const qint64 now = clock.nsecsElapsed();
            const qint64 cpu = threadCpuNs();
            gapNs = std::max(gapNs, now - lastTick);
            longestGapCpuNs = std::max(longestGapCpuNs, cpu - lastTickCpu);
            lastTick = now;
            lastTickCpu = cpu;
        });

        clock.start();
        lastTickCpu = threadCpuNs();
        ticker.start(1);
        main.BitBtnHistoryClick();
        auto* window = main.findChild<HistoryWindow*>();
        for (QWidget* top : QApplication::topLevelWidgets())
            window = window ? window : qobject_cast<HistoryWindow*>(top);
        QObject::connect(window, &HistoryWindow::eventsLoaded, &loop, &QEventLoop::quit);
        // The plot has its lines when the first tick after them finds them.
        qint64 plottedAt = -1;
        QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
            const HistoryPlot* plot = plottedAt < 0 ? window->findChild<HistoryPlot*>() : nullptr;
            if (plot && plot->points(HistoryPlot::Line::All).count() > 0)
                plottedAt = clock.nsecsElapsed();
        });
        loop.exec();
        ticker.stop();
        const qint64 endedAt = clock.nsecsElapsed();
        gapNs = std::max(gapNs, endedAt - lastTick);
        longestGapNs = std::max(longestGapNs, gapNs);
        if (firstGapNs < 0)
            firstGapNs = gapNs;
        plotNs = std::max(plotNs, plottedAt);
        state.SetIterationTime(double(endedAt) / 1e9);
        const HistoryPlot* plot = window->findChild<HistoryPlot*>();
        if (!plot || plot->points(HistoryPlot::Line::All).count() != state.range(0)) {
            state.SkipWithError("the plot is not whole");
            return;
        }
    }
    state.counters["longest_gap_ms"] = double(longestGapNs) / 1e6;
    state.counters["longest_gap_cpu_ms"] = double(longestGapCpuNs) / 1e6;
    state.counters["first_gap_ms"] = double(firstGapNs) / 1e6;
    state.counters["plot_ms"] = double(plotNs) / 1e6; // the slowest of the openings
}

} // namespace

BENCHMARK(BM_OpenHistoryWindow)->Args({1100, 10000})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The window needs the widgets' application object; with no display it draws offscreen.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
