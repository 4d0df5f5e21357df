/*
 * Makes up a channel history and writes it to a store, one run per satellite and day. Each
 * satellite has a chart that owns its random generator, seeded by the satellite's index, and keeps
 * its rows from one day to the next. Day 0 records the rows as constructed; each later day calls
 * next() once, so a day depends on all the days before it.
 */
#include "HistorySimulation.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace veltro::history {

namespace {

const std::array<QString, 6> Audio{u"rus"_s, u"rus eng"_s, u"ukr"_s, u"rus ukr"_s, u"eng"_s, u"deu"_s};
const std::array<QString, 3> Video{u"MPEG-4 HD"_s, u"MPEG-2 SD"_s, u"HEVC UHD"_s};
const std::array<QString, 4> Coding{FreeToAirCoding, u"Viaccess 5.0"_s, u"Irdeto 2"_s, u"Conax"_s};

} // namespace

SimulatedChart::SimulatedChart(int channels, quint32 seed) : m_random(seed), m_transponders(std::max(1, channels / 15))
{
    m_rows.reserve(channels);
    for (int i = 0; i < channels; ++i)
        m_rows.append(channel());
    // The sort is stable: channels on one transponder keep their earlier order, so the result is
    // fixed by the seed.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const ChannelRow& a, const ChannelRow& b) {
        return a.cell(TransponderCell) < b.cell(TransponderCell);
    });
}

QString SimulatedChart::transponder()
{
    // Number 3 gives "10721 V:…:SID 3". While frequencies have five digits, text order is also
    // frequency order.
    const int number = int(m_random.bounded(m_transponders));
    const int frequency = 10700 + number * 7;
    return u"%1 %2:DVB-S2:8PSK:27500:3/4:SID %3"_s.arg(frequency).arg(number % 2 ? u'V' : u'H').arg(number);
}

ChannelRow SimulatedChart::channel()
{
    ChannelRow row;
    // The counter only goes up, so the name of a removed channel is not used again.
    const QString name = u"Канал %1"_s.arg(++m_named);
    // A braced list is evaluated left to right, which fixes the order of the random draws.
    // Reordering the cells' draws changes every simulated chart.
    row.cells = {QString(),
                 transponder(),
                 name,
                 Audio[m_random.bounded(int(Audio.size()))],
                 Video[m_random.bounded(int(Video.size()))],
                 Coding[m_random.bounded(int(Coding.size()))]};
    return row;
}

const QList<ChannelRow>& SimulatedChart::next(double changePercent)
{
    // Rounded, but at least one: 10000 rows at 1 percent give 100 changes, 120 rows give 1.
    const int changes = std::max(1, int(m_rows.size() * changePercent / 100.0 + 0.5));
    for (int c = 0; c < changes; ++c) {
        const quint32 what = m_random.bounded(5u);
        // An empty chart can only gain a channel, as there is no row to pick.
        if (what < 2 || m_rows.isEmpty()) {
            m_rows.append(channel());
        } else if (what < 4) {
            m_rows.removeAt(m_random.bounded(int(m_rows.size())));
        } else {
            ChannelRow& moved = m_rows[m_random.bounded(int(m_rows.size()))];
            moved.cells[TransponderCell] = transponder();
        }
    }
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const ChannelRow& a, const ChannelRow& b) {
        return a.cell(TransponderCell) < b.cell(TransponderCell);
    });
    return m_rows;
}

Satellite simulatedSatellite(int n)
{
    // Entry 0 of the list is the chooser's prompt, not a satellite.
    return satelliteTable().at(std::size_t(1 + n % SimulatedSatellites));
}

QList<int> simulatedSizes(int largest)
{
    // Few large satellites and many small ones, as on the chart site.
    QList<int> sizes;
    // With 10000 as the largest, the sizes run 10000, 5263, 3571 and so on down to 613; none falls
    // below 50.
    for (int i = 0; i < SimulatedSatellites; ++i)
        sizes.append(std::max(50, int(largest / (1.0 + i * 0.9))));
    return sizes;
}

Outcome simulateHistory(HistoryStore& store, const SimulationSize& size, const std::function<void(int day)>& progress)
{
    const QList<int> sizes = simulatedSizes(size.largest);
    std::vector<SimulatedChart> charts;
    for (int s = 0; s < SimulatedSatellites; ++s)
        charts.emplace_back(sizes.at(s), quint32(1000 + s));
    for (int day = 0; day < size.days; ++day) {
        for (int s = 0; s < SimulatedSatellites; ++s) {
            RunRecord run;
            run.position = simulatedSatellite(s).position;
            run.satelliteName = simulatedSatellite(s).name;
            run.source = RunSource::Check;
            run.rows = day == 0 ? charts[std::size_t(s)].rows() : charts[std::size_t(s)].next(size.changePercent);
            // Runs start 20 seconds apart from 06:00, so the eighteenth is at 06:05:40.
            run.counts.at = QDateTime(size.firstDay.addDays(day), QTime(6, 0).addSecs(s * 20));
            run.counts.allChannels = int(run.rows.size()) * 3;
            run.counts.inLanguages = int(run.rows.size());
            run.counts.freeToAir = int(std::count_if(run.rows.cbegin(), run.rows.cend(), [](const ChannelRow& row) {
                return row.cellView(CodingCell) == FreeToAirCoding;
            }));
            run.counts.languages = {u"rus"_s};
            // The first failed record ends the simulation, without a progress call for that day.
            if (const Outcome recorded = store.record(run); !recorded)
                return recorded;
        }
        if (progress)
            progress(day);
    }
    return {};
}

} // namespace veltro::history
