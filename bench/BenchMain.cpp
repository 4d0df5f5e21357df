#include <benchmark/benchmark.h>

#include <QCoreApplication>

// Some benchmarks run the event loop, which needs the application object.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
