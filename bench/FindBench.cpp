// The find field over the channel table: what one keystroke costs in a table of a large
// satellite's size. BM_FindKeystroke types a name one character at a time into the filter and
// clears it again; its "keystroke" counter is the time of one keystroke. BM_FindFirstKeystroke
// is the first keystroke after a new scan, which folds every row's text before it searches.

#include "table/ChannelTableModel.h"
#include "table/FindFilterModel.h"

#include <benchmark/benchmark.h>

#include <array>

using namespace Qt::StringLiterals;
using namespace veltro;

namespace {

// Names of many kinds, so that a text found in one in ten rows or so narrows as it grows.
ChannelRow channel(int i)
{
    static const std::array<QString, 10> words = {u"Спорт"_s, u"Новости"_s, u"Кино"_s,   u"Музыка"_s,  u"Ёлка"_s,
                                                  u"Sport"_s, u"News"_s,    u"Movies"_s, u"Детский"_s, u"Мир"_s};
    const int transponder = i / 20;
    ChannelRow row;
    row.cells = {
        QString::number(i + 1),
        u"%1:H:DVB-S2:8PSK:27500:3/4:%2:x:Provider"_s.arg(10700 + transponder).arg(transponder % 7),
        u"%1 %2 HD"_s.arg(words.at(std::size_t(i) % words.size())).arg(i),
        u"rus:eng"_s,
        u"MPEG-4 HD"_s,
        i % 3 == 0 ? u"идет открыто"_s : u"Irdeto:Conax"_s,
    };
    return row;
}

void fillTable(ChannelTableModel& table, int rows)
{
    table.clear();
    table.beginBatch();
    for (int i = 0; i < rows; ++i)
        table.appendRow(channel(i));
    table.endBatch();
}

void BM_FindKeystroke(benchmark::State& state)
{
    ChannelTableModel table;
    fillTable(table, int(state.range(0)));
    FindFilterModel filter;
    filter.setSourceModel(&table);
    const QString typed = u"спорт 1"_s;
    filter.setText(typed.left(1)); // the rows are folded once, as by the first keystroke

    for (auto _ : state) {
        for (qsizetype length = 1; length <= typed.size(); ++length) {
            filter.setText(typed.left(length));
            benchmark::DoNotOptimize(filter.rowCount());
        }
        filter.setText(QString());
        benchmark::DoNotOptimize(filter.rowCount());
    }
    state.counters["keystroke"] = benchmark::Counter(
        double(typed.size() + 1), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FindFirstKeystroke(benchmark::State& state)
{
    ChannelTableModel table;
    FindFilterModel filter;
    filter.setSourceModel(&table);
    for (auto _ : state) {
        state.PauseTiming();
        filter.setText(QString());
        fillTable(table, int(state.range(0)));
        state.ResumeTiming();
        filter.setText(u"с"_s);
        benchmark::DoNotOptimize(filter.rowCount());
    }
}

} // namespace

BENCHMARK(BM_FindKeystroke)->Arg(35000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFirstKeystroke)->Arg(35000)->Unit(benchmark::kMillisecond);
