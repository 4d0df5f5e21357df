// gen-history FOLDER [DAYS [LARGEST]]: writes a simulated history.sqlite into FOLDER.
#include "HistorySimulation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream err(stderr);
    // The exit status is 2 for a missing FOLDER, and 1 when the store cannot be opened or written.
    if (arguments.size() < 2) {
        err << "usage: gen-history FOLDER [DAYS [LARGEST]]" << Qt::endl;
        return 2;
    }
    veltro::history::SimulationSize size;
    // An argument left out keeps the default of SimulationSize: 1095 days, 10000 channels.
    if (arguments.size() > 2)
        size.days = arguments.at(2).toInt();
    if (arguments.size() > 3)
        size.largest = arguments.at(3).toInt();
    // A relative FOLDER is resolved against the working directory.
    const QString folder = QDir(arguments.at(1)).absolutePath() + u'/';
    veltro::history::HistoryStore store;
    if (const auto opened = store.open(folder); !opened) {
        err << opened.error << Qt::endl;
        return 1;
    }
    const auto made = veltro::history::simulateHistory(store, size, [&](int day) {
        // Days count from 0, so day 99 is reported as "day 100".
        if ((day + 1) % 100 == 0)
            err << "day " << day + 1 << " of " << size.days << Qt::endl;
    });
    if (!made) {
        err << made.error << Qt::endl;
        return 1;
    }
    // Integer division: the size is in whole KiB, rounded down.
    err << store.path() << ": " << QFileInfo(store.path()).size() / 1024 << " KiB" << Qt::endl;
    return 0;
}
