#pragma once

#include "scan/SatelliteTable.h"

#include "history/HistoryStore.h"

#include <QDate>
#include <QList>
#include <QRandomGenerator>

#include <functional>

namespace veltro::history {

// How a simulated history is made: eighteen satellites, the largest with `largest` channels and
// the others ever fewer, one check a day for `days` days, `changePercent` of each chart's
// channels changing a day (new, gone or moved, about 2 : 2 : 1).
struct SimulationSize
{
    int days = 3 * 365;
    int largest = 10000;
    double changePercent = 1.0;
    QDate firstDay{2024, 1, 1};
};

inline constexpr int SimulatedSatellites = 18;

// The satellite the simulation's n-th chart (0: the largest) stands for: the list's satellites in
// turn, so that the simulated history reads as the program's own (veltro --history POSITION).
Satellite simulatedSatellite(int n);

// One satellite's chart changing from day to day, always the same for the same seed.
class SimulatedChart
{
public:
    SimulatedChart(int channels, quint32 seed);

    // The chart of the next day: a scan's rows, sorted by transponder.
    const QList<ChannelRow>& next(double changePercent);
    const QList<ChannelRow>& rows() const { return m_rows; }

private:
    ChannelRow channel();
    QString transponder();

    QRandomGenerator m_random;
    int m_transponders = 1;
    int m_named = 0;
    QList<ChannelRow> m_rows;
};

// The channel counts of the eighteen satellites, largest first.
QList<int> simulatedSizes(int largest);

// Writes the whole history into the store; `progress` hears each day done. An error stops it.
Outcome simulateHistory(HistoryStore& store, const SimulationSize& size,
                        const std::function<void(int day)>& progress = {});

} // namespace veltro::history
