// One chart page turned into a sorted table in a fresh process, as the first scan after a
// start does: bench/cold-page runs it under /usr/bin/time for the page faults and the peak
// memory. Prints the milliseconds from the page in memory to the sorted table.
//
// veltro_cold_page <chart page file>

#include "ChartPages.h"

#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: veltro_cold_page <chart page file>\n");
        return 2;
    }
    const QByteArray page = veltro::bench::readFile(QString::fromLocal8Bit(argv[1]));
    QElapsedTimer timer;
    timer.start();
    const int rows = veltro::bench::pageToSortedTable(page);
    std::printf("%.1f ms, %d rows\n", double(timer.nsecsElapsed()) / 1e6, rows);
    return 0;
}
